// The names a modified backdrop's images are saved under, settled before
// the design is saved: the design library writes each image under the name
// its backdrop carries.
#include "core/platform.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "files/CCustomFileDialog.h"
#include "fosmere/PBackdrop.h"
#include "kestrow/PCursor.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/DozWin.h"
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
constexpr int kSaveImageQuestion = 871, kLoseChangesQuestion = 1008, kSaveAsTitle = 399;
constexpr int kMaxNameLength = 258;

// The image types offered: description string and pattern.
constexpr struct {
    int description;
    const char* pattern;
} kImageTypes[] = {
    {46, "*.bmp"},  {694, "*.cal"}, {695, "*.dcx"}, {696, "*.eps"}, {697, "*.img"}, {699, "*.cut"}, {700, "*.ico"},
    {701, "*.iff"}, {702, "*.ica"}, {703, "*.jpg"}, {704, "*.lv"},  {705, "*.mac"}, {706, "*.msp"}, {707, "*.pcx"},
    {708, "*.psd"}, {709, "*.pcd"}, {710, "*.pct"}, {711, "*.xpm"}, {712, "*.tga"}, {713, "*.tif"}, {714, "*.wmf"},
};

// The table as the file dialog takes it (description, pattern, ..., ""),
// made from the strings once per process.
struct ImageTypeTable {
    std::vector<std::string> texts;
    std::vector<const char*> strings;
};
const char* const* imageTypeTable() {
    ImageTypeTable& table = platform::processState<ImageTypeTable>();
    if (table.strings.empty()) {
        for (const auto& type : kImageTypes) {
            table.texts.push_back(getStringResManager()->get(type.description).str());
            table.texts.push_back(type.pattern);
        }
        table.texts.push_back(std::string());
        for (const std::string& text : table.texts) table.strings.push_back(text.c_str());
    }
    return table.strings.data();
}

// A path's folder (with its separator) and its name without extension.
struct SplitName {
    PString folder, base;
    explicit SplitName(const PString& path) {
        const std::string p = path.str();
        const size_t cut = p.find_last_of("/\\");
        const size_t nameAt = cut == std::string::npos ? 0 : cut + 1;
        folder = PString(p.substr(0, nameAt));
        std::string name = p.substr(nameAt);
        const size_t dot = name.find_last_of('.');
        base = PString(dot == std::string::npos ? name : name.substr(0, dot));
    }
};

int backdropNamesAsk(PWindowObject* window, int question) {
    return showAppMessageBox(window, getStringResManager()->get(question), 2);
}
}  // namespace

int DozWin::backdropCountsAsChanged() const {
    const PBackdrop* backdrop = getBackdrop();
    if (!backdrop) return 0;
    // A changed image, or one only a design file keeps, has no file of its own yet.
    if (backdrop->isModified() || backdrop->isInDesignOnly()) return 1;
    // An image whose file went away since it was loaded lives only here.
    struct stat st {};
    return backdrop->isLoaded() && stat(hostPath(backdrop->filename(0)).c_str(), &st) != 0 ? 1 : 0;
}

int DozWin::chooseBackdropImageNames(const PString& designName) {
    PBackdrop* backdrop = getBackdrop();
    if (!backdrop) return 0;
    const int wantsSave = backdropNamesAsk(this, kSaveImageQuestion) == PMessageBox::Yes;
    if (!wantsSave && backdropNamesAsk(this, kLoseChangesQuestion) != PMessageBox::No) {
        // The images are given up: the save writes none of them.
        for (int i = 0; i < backdrop->getNumImages(); ++i) backdrop->setFilename(i, PString());
        backdrop->setModified(0);
        return 0;
    }
    const char* const* types = imageTypeTable();
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* workstation = console ? console->getWorkstationContext() : nullptr;
    if (!workstation) return -1;
    CCustomFileDialog dialog(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, nullptr, nullptr);
    const SplitName design(designName);
    const PString artwork = workstation->getArtworkPath();
    dialog.setInitialDir(CString((artwork.isEmpty() ? design.folder : artwork).c_str()));
    const CString title(getStringResManager()->get(kSaveAsTitle).c_str());
    const bool perImage = lowerExtension(designName) == PString(".tvx");
    const int passes = perImage ? backdrop->getNumImages() : 1;
    // Shows the dialog proposing the name: its answer, or -1 when it failed
    // or the name in hand is too long to be stored.
    auto run = [&](PString& name) {
        dialog.setFileName(name);
        const int answer = dialog.chooseFileToOpenFromPairs(name, title, types);
        if ((answer != IDOK && answer != IDCANCEL) || name.length() > kMaxNameLength) {
            PCursor().set(this);
            return -1;
        }
        return answer;
    };
    auto store = [&](int image, const PString& name) {
        if (perImage)
            backdrop->setFilename(image, name);
        else
            backdrop->setFilename(name);
        backdrop->setModified(1);
    };
    for (int j = 0; j < passes; ++j) {
        PString name = perImage ? SplitName(backdrop->filename(j)).base : design.base;
        int answer = run(name);
        if (answer < 0) return 1;
        if (answer == IDOK) {
            store(j, name);
            continue;
        }
        if (backdropNamesAsk(this, kLoseChangesQuestion) == PMessageBox::Yes) {
            backdrop->setFilename(PString());
            backdrop->setModified(0);
            continue;
        }
        answer = run(name);
        if (answer < 0) return 1;
        if (answer == IDOK) store(j, name);
    }
    return 0;
}
