// The automatic hoop: the smallest hoop of a folder tree that holds the
// design, and the next larger or smaller one of the same folder.
#include "outlinewin/HoopChoice.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/CBrowseForFolder.h"
#include "fosmere/PBackdrop.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/UnifiedWindow.h"
#include "win32/files.h"
#include <algorithm>
#include <cctype>
#include <cfloat>
#include <dirent.h>
#include <sys/stat.h>

namespace {
// Collects the .dxf files below a folder, loads each as a hoop and picks one by comparing sizes.
// autoHoop asks for the folder, chooses the closest hoop that holds the design and stores the
// folder in the backdrop; autoHoopStep reads that folder back and moves to the neighbour in area.
// Both therefore search the same tree, and both load their choice through loadHoopFrame.
constexpr int kMaxDepth = 32;
constexpr int kSelectFolder = 3412, kNoHoop = 3413;
constexpr UINT kBrowseFlags = 5;  // file-system folders only, with the selected folder as status text

// Compares backwards from the ends and ignores case, so "A.DXF" matches ".dxf". The length check
// keeps the comparison inside the name, and the casts are needed because tolower is undefined for
// negative char values.
bool endsWith(const std::string& name, const std::string& extension) {
    if (name.size() < extension.size()) return false;
    return std::equal(extension.rbegin(), extension.rend(), name.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Returns 0 only when this folder cannot be opened. A subfolder that cannot be opened is left out
// without failing the whole listing.
int listFrom(std::vector<std::string>& files, const std::string& folder, const std::string& extension, int depth) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    // Closed before any subfolder is entered, so however deep the tree goes only one directory is
    // open at a time.
    closedir(dir);
    // readdir gives no fixed order. Sorting makes the choice repeatable, since on a tie the
    // callers keep the first file found.
    std::sort(names.begin(), names.end());
    std::vector<std::string> subFolders;
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        struct stat st {};
        // lstat: a link is listed as a link, never walked into.
        if (lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            subFolders.push_back(path);
        else if ((S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) && endsWith(name, extension))
            files.push_back(path);
    }
    // The starting folder has depth 0, so folders down to depth 32 are read and anything deeper is
    // left out.
    if (depth < kMaxDepth)
        for (const std::string& sub : subFolders) listFrom(files, sub, extension, depth + 1);
    return 1;
}

void noHoopMessage(PWindowObject* window) { showAppMessageBox(window, getStringResManager()->get(kNoHoop), 2); }
}  // namespace

int listFilesRecursively(std::vector<std::string>& files, const std::string& folder, const std::string& extension) {
    return listFrom(files, folder, extension, 0);
}

void UnifiedWindow::autoHoop() {
    PWaitCursor wait(this);
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* workstation = console ? console->getWorkstationContext() : nullptr;
    CBrowseForFolder browser(getHWND(), nullptr, kSelectFolder);
    browser.setFlags(kBrowseFlags);
    // The dialog opens where this design's hoop was last chosen from (the
    // design file keeps it), else on the workstation's hoop folder.
    const PBackdrop* kept = getBackdrop();
    const PString start = kept && !kept->getAutoHoopFolder().isEmpty() ? kept->getAutoHoopFolder()
                          : workstation                                ? workstation->getHoopPath()
                                                                       : PString();
    browser.setStartFolder(CString(start.c_str()));
    if (!browser.browse()) return;
    const std::string chosen = browser.getChosenPath().GetString();
    std::vector<std::string> files;
    if (!listFilesRecursively(files, chosen, ".dxf")) return;
    // The design's size from its stitches.
    double w = 0, h = 0;
    // Without an extent both sizes stay 0. The subtraction is done in int, so a span wider than a
    // short can hold still comes out right.
    if (PCoord<short> lo, hi; design_.getStcDesign().getExtent(lo, hi)) {
        w = hi.x - lo.x;
        h = hi.y - lo.y;
    }
    // The distance from the centre to a corner, which a round hoop's radius must exceed. A design
    // of 60 by 80 gives the distance from (30, 40) to (60, 80), which is 50.
    const double halfDiagonal = DPoint(w / 2, h / 2).distance(DPoint(w, h));
    PBackdrop* backdrop = getBackdrop();
    if (!backdrop) return;
    const std::string* best = nullptr;
    double bestScore = DBL_MAX;
    for (const std::string& file : files) {
        PHoopInfo hoop;
        if (!hoop.load(PString(file))) continue;
        const DPoint size = hoop.getSize();
        // The comparisons are strict: a hoop exactly as large as the design is passed over.
        if (hoop.getIsCircle() ? !(hoop.getRadius() > halfDiagonal) : !(size.x > w && size.y > h)) continue;
        // The squared difference of the sizes. For a design of 60 by 80, a hoop of 100 by 100
        // scores 1600 + 400 = 2000 and beats one of 90 by 120 with 900 + 1600 = 2500.
        const double score = (size.x - w) * (size.x - w) + (size.y - h) * (size.y - h);
        if (score < bestScore) {
            bestScore = score;
            best = &file;
        }
    }
    if (!best) {
        noHoopMessage(this);
        return;
    }
    loadHoopFrame(PString(*best), 1);
    // The folder the user chose is stored, not the subfolder the hoop was found in, so later steps
    // cover the whole tree.
    backdrop->setAutoHoopFolder(PString(chosen));
}

void UnifiedWindow::autoHoopStep(int larger) {
    PWaitCursor wait(this);
    PBackdrop* backdrop = getBackdrop();
    if (!backdrop || !backdrop->getHoop()) return;
    const PString current = backdrop->getHoop()->getHoopName();
    const PString folder = backdrop->getAutoHoopFolder();
    std::vector<std::string> files;
    if (!listFilesRecursively(files, folder.str(), ".dxf")) return;
    PHoopInfo now;
    DPoint size;
    if (now.load(current)) size = now.getSize();
    const double area = size.x * size.y;
    const std::string *up = nullptr, *down = nullptr;
    double smallestGain = DBL_MAX, smallestLoss = -DBL_MAX;
    for (const std::string& file : files) {
        if (file == current.str()) continue;
        PHoopInfo hoop;
        if (!hoop.load(PString(file))) continue;
        // From an area of 10000, hoops of 8000, 9000, 12000 and 15000 give -2000, -1000, 2000 and
        // 5000, so 12000 is the step up and 9000 the step down. A hoop of equal area is neither.
        const double d = hoop.getArea() - area;
        if (d > 0 && d < smallestGain) {
            smallestGain = d;
            up = &file;
        } else if (d < 0 && d > smallestLoss) {
            smallestLoss = d;
            down = &file;
        }
    }
    const std::string* next = larger ? up : down;
    if (!next) {
        noHoopMessage(this);
        return;
    }
    loadHoopFrame(PString(*next), 1);
    backdrop->setAutoHoopFolder(folder);
}
