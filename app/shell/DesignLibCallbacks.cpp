/*
 * Answers the design library when it needs a replacement picture, a design to merge or a condensed
 * file turned into something it can load. Each object registers itself in its constructor and
 * withdraws in its destructor, but only while it is still the registered one, so that a later
 * object's registration survives. The methods ask the user through dialogs or run a converter, and
 * report back as int codes. The filter labels and the merge folder sit in one process-wide store
 * that later calls reuse.
 */
#include "shell/DesignLibCallbacks.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "files/CCustomOpenDialog.h"
#include "fosmere/PDesign.h"
#include "halvane/halvane.h"
#include "hestor/PTemporaryFileManager.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include <string>
#include <vector>

namespace {

// Answers to the design library.
constexpr int kImageChosen = 0;
constexpr int kImageDialogCancelled = 3;
constexpr int kImageNotWanted = 7;
constexpr int kMergeQueryAnswer = 31;
constexpr int kNoLoader = 87;
// Has the same number as kMergeQueryAnswer but belongs to a different method, so the two can
// change independently.
constexpr int kNoDesignWindow = 31;
constexpr int kCndFailed = 22;

// String ids.
constexpr int kOpenImageTitle = 45;
constexpr int kCannotFindImage = 50;
constexpr int kAttachAnother = 51;
constexpr int kMergeTitle = 813;

struct ImageFilter {
    int labelId;
    const char* pattern;
};
// imageFilterLabels() keeps its labels in this same order, and findImageFile pairs label and
// pattern by position.
constexpr ImageFilter kImageFilters[] = {
    {693,
     "*.bmp;*.cal;*.dcx;*.eps;*.img;*.cut;*.ico;*.iff;*.ica;*.jpg;*.lv;*.mac;*.msp;*.pcx;*.psd;*.pcd;*.pct;"
     "*.xpm;*.tga;*.tif;*.wmf"},
    {518, "*.dxf"},
    {522, "*.bmp"},
    {694, "*.cal"},
    {695, "*.dcx"},
    {696, "*.eps"},
    {697, "*.img"},
    {699, "*.cut"},
    {700, "*.ico"},
    {701, "*.iff"},
    {702, "*.ica"},
    {703, "*.jpg"},
    {704, "*.lv"},
    {705, "*.mac"},
    {706, "*.msp"},
    {707, "*.pcx"},
    {708, "*.psd"},
    {709, "*.pcd"},
    {710, "*.pct"},
    {711, "*.xpm"},
    {712, "*.tga"},
    {713, "*.tif"},
    {714, "*.wmf"},
    {716, "*.*"},
};

// Process-wide values kept from their first use until the program ends
// (between tests they start again).
struct Kept {
    bool haveLabels = false;
    std::vector<std::string> labels;
    // A flag of its own, because an empty mergeFolder is also a result to keep: without a
    // workstation context it stays empty and is not asked for again.
    bool haveMergeFolder = false;
    PString mergeFolder;
};
Kept& kept() { return platform::processState<Kept>(); }

PString designLibCallbacksApplicationName() { return appTitle(); }

// The label texts, read once.
const std::vector<std::string>& imageFilterLabels() {
    Kept& k = kept();
    if (!k.haveLabels) {
        // Empty texts are pushed too, which keeps label i in step with kImageFilters[i].
        for (const ImageFilter& f : kImageFilters) k.labels.push_back(getStringResManager()->get(f.labelId).str());
        k.haveLabels = true;
    }
    return k.labels;
}

}  // namespace

// ---- missing image ----
MissingImgFileHandler::MissingImgFileHandler() { setImgFileHandler(this); }

MissingImgFileHandler::~MissingImgFileHandler() {
    // The library must not call an object that is gone.
    if (getImgFileHandler() == this) setImgFileHandler(nullptr);
}

int MissingImgFileHandler::findImageFile(PString& path) {
    PAppInterface* app = getApplication();
    if (!app) return kImageNotWanted;
    PStringResManager* res = getStringResManager();
    PString text = res->get(kCannotFindImage) + path + res->get(kAttachAnother);
    PMBYesNo question(app->getMainWindow(), 4, 1);
    if (question.execute(designLibCallbacksApplicationName(), text) != PMessageBox::Yes) return kImageNotWanted;

    // Label, pattern, ... ended by an empty text; an empty label ends the
    // list there.
    const std::vector<std::string>& labels = imageFilterLabels();
    std::vector<const char*> strings;
    // With all 24 labels present this gives 48 pointers plus the end mark; if labels[2] were
    // empty, two pairs and the end mark, 5 in all. The pointers lead into the kept label strings,
    // which outlive the dialog.
    for (size_t i = 0; i < labels.size() && !labels[i].empty(); ++i) {
        strings.push_back(labels[i].c_str());
        strings.push_back(kImageFilters[i].pattern);
    }
    strings.push_back("");

    CCustomFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
    int answer = dialog.chooseFileToOpenFromPairs(path, CString(res->get(kOpenImageTitle).c_str()), strings.data());
    return answer == IDOK ? kImageChosen : kImageDialogCancelled;
}

// ---- merging ----
MergeSegLoader::MergeSegLoader() { setMergeSegLoader(this); }

MergeSegLoader::~MergeSegLoader() {
    if (getMergeSegLoader() == this) setMergeSegLoader(nullptr);
}

int MergeSegLoader::mergeQuery(const PString&, int, int, int, int, void*) { return kMergeQueryAnswer; }

int MergeSegLoader::loadMergeFile(const PString& givenPath, PString& pathOut, PString& format, StitchOptions& options,
                                  IMergeFileLoader* loader) {
    // Tested first, so a missing loader answers 87 even when there is no design window either.
    if (!loader) return kNoLoader;
    PAppInterface* app = getApplication();
    PWindowObject* main = app ? app->getMainWindow() : nullptr;
    // The cast of a null pointer gives null, so the next test covers no application, no main
    // window and a main window that is not a PFrame.
    auto* frame = dynamic_cast<PFrame*>(main);
    if (!frame || !frame->getActiveChild()) return kNoDesignWindow;

    auto* dialog = new CCustomOpenDialog(0, nullptr, 0);
    Kept& k = kept();
    if (!k.haveMergeFolder) {
        IConsoleApp* console = getConsoleApp();
        PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
        k.mergeFolder = ws ? ws->getDesignPath() : PString();
        k.haveMergeFolder = true;
    }
    dialog->setInitialDir(CString(k.mergeFolder.c_str()));
    dialog->setMachineFormat(format, options);
    PList<PString> filters;
    dialog->buildFilterList(filters, 1, 0);
    // Put in before the dialog runs, so that there is a path to load after a cancel too. The
    // format and options are read back from the dialog only after OK.
    pathOut = givenPath;
    if (dialog->chooseFileToOpen(pathOut, CString(getStringResManager()->get(kMergeTitle).c_str()), filters) == IDOK)
        dialog->getMachineFormat(format, options);
    delete dialog;
    return loader->load(pathOut, 1, 0, 1, 0, options);
}

// ---- condensed files ----
LoadCndCallback::LoadCndCallback() { setLoadCndCallback(this); }

LoadCndCallback::~LoadCndCallback() {
    if (getLoadCndCallback() == this) setLoadCndCallback(nullptr);
}

int LoadCndCallback::loadCnd(const PString& path, UnifiedDesign& design, const PString& format,
                             const StitchOptions& options) {
    if (path.isEmpty()) return kCndFailed;
    // Lives until the function returns, and so through both the conversion and the load of the
    // file whose path it supplies.
    PTemporaryFileManager temporary("qrd", 1);
    PString outline = temporary.getFilePathWithExtension(".doz", 1);
    if (outline.isEmpty()) return kCndFailed;
    if (cndtokwk(path.c_str(), 0, outline.c_str()) != 0) return kCndFailed;
    // Both branches read the converted outline, not path itself. Without a format the load gets a
    // header that is dropped afterwards; with one, the caller's format and options go along.
    if (format.isEmpty()) {
        DozHeader header;
        return design.load(outline, header);
    }
    return design.load(outline, PDFF_TVX, format, options, true);
}
