// The roads from a file name to an open design window: File > Open with the
// open dialog, the file type by content, the machine format the design will
// carry, the command line and a second start's hand-over, the batch and the
// recent files.
#include "core/platform.h"
#include "corrith/corrith.h"
#include "corvane/PCommandLog.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "files/CCustomOpenDialog.h"
#include "firrow/MachineFormats.h"
#include "firrow/StitchFile.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "hestor/PProfile.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/ForeignImport.h"
#include "mainwin/MainSeams.h"
#include "mainwin/MainWindow.h"
#include "ostrane/ostrane.h"
#include "outlinewin/UnifiedWindow.h"
#include <cctype>
#include <filesystem>

namespace {

constexpr int kFileOpenCannotCreateDialog = 510, kOpenDesignTitle = 671;
constexpr int kFileOpenCannotReadSource = 501, kCannotOpenSource = 683, kNoStitches = 1842;
constexpr int kStitchesMovedToEdge = 9972, kUnknownMachineCommands = 9973;
constexpr int kFileOpenSnapToGridItem = 200;
constexpr int kFileOpenFirstRecentFile = 132;
const char* const kOpenDialogSection = "Open Dialog";
const char* const kReadOnlyKey = "Read Only";

PString fileOpenText(int id) { return getStringResManager()->get(id); }

// The kinds of file that open as a design of the program: the design file,
// the outline files with and without stored machine settings.
bool isDesignCode(int code) {
    return code == PDFF_TVX || code == PDFF_TVO || code == PDFF_OutlineA || code == PDFF_OutlineB ||
           code == PDFF_OutlineC;
}

// The outline files that keep the machine format they were made for.
bool storesMachineSettings(int code) { return code == PDFF_TVO || code == PDFF_OutlineB || code == PDFF_OutlineC; }

// A window whose file did not load: closed and gone from the frame's
// children (it shows nothing, so nothing asks to keep it).
void discardWindow(UnifiedWindow* window) {
    if (!window->closeWindow()) window->destroy();
    delete window;
}

}  // namespace

int MainWindow::readOnlyDefault() {
    PProfile* state = stateProfile();
    return state ? state->getIntVal(kOpenDialogSection, kReadOnlyKey, 1) : 1;
}

void MainWindow::showMessage(PWindowObject* owner, int stringId, int style) {
    auto* console = dynamic_cast<IConsoleApp*>(getApp());
    PString caption = console ? console->getApplicationName() : getTitle();
    PMessageBox(owner ? owner : this, 0, style).execute(caption, fileOpenText(stringId));
}

int MainWindow::openDesignFiles() {
    if (!openDialog_ || !canOpenDesignWindow(0)) return 0;
    PList<PString> paths;
    PString formatName;
    StitchOptions options;
    int readOnly = 0;
    if (chooseFilesToOpen(paths, formatName, options, readOnly, getHWND()) != 0) return 0;
    return openFilesWithFormat(paths, formatName, options, readOnly) == 0 ? 1 : 0;
}

HRESULT MainWindow::chooseFilesToOpen(PList<PString>& paths, PString& formatName, StitchOptions& options, int& readOnly,
                                      HWND parent) {
    (void)parent;
    paths.clear();
    formatName.empty();
    options = StitchOptions();
    readOnly = 0;
    if (!openDialog_) return kMissingPart;
    PList<PString> filters;
    if (int r = openDialog_->buildFilterList(filters, 0, 0)) return r;
    // The read-only box is shown, as the user last left it.
    openDialog_->m_ofn.Flags &= ~static_cast<DWORD>(OFN_HIDEREADONLY);
    if (readOnlyDefault())
        openDialog_->m_ofn.Flags |= OFN_READONLY;
    else
        openDialog_->m_ofn.Flags &= ~static_cast<DWORD>(OFN_READONLY);
    openDialog_->setMachineFormat(PString(), StitchOptions());
    openDialog_->setTitle(CString(fileOpenText(kOpenDesignTitle).c_str()));
    openDialog_->setFilterList(filters);
    openDialog_->setOpenFlags(1);
    openDialog_->setFileName(PString());
    INT_PTR answer;
    {
        PWaitCursor wait(this);
        answer = openDialog_->DoModal();
    }
    openDialog_->getMachineFormat(formatName, options);
    readOnly = (openDialog_->m_ofn.Flags & OFN_READONLY) ? 1 : 0;
    if (PProfile* state = stateProfile()) state->setIntVal(kOpenDialogSection, kReadOnlyKey, readOnly);
    if (answer == IDOK) {
        openDialog_->getChosenFiles(paths);
        return 0;
    }
    if (answer != IDCANCEL) showMessage(this, kFileOpenCannotCreateDialog, 1);
    return kFailed;
}

int MainWindow::openFilesWithFormat(const PList<PString>& paths, const PString& formatName,
                                    const StitchOptions& options, int readOnly) {
    for (int i = 0; i < paths.length(); ++i) {
        const PString& path = paths[i];
        const int code = PFileFormat::getFileFormatFromFile(path, 1);
        const int compatibility = code == PDFF_StitchContainer ? PFileFormat::getFileFormatFromTVSFile(path) : code;
        if (options.isCompatible(compatibility))
            openFileOfType(path, readOnly, code, formatName, options, 0);
        else
            openFileWithOwnFormat(path, readOnly, 0);
    }
    return 0;
}

UnifiedWindow* MainWindow::openFileWithOwnFormat(const PString& path, int readOnly, int noRecent) {
    if (!canOpenDesignWindow(0)) return nullptr;
    const int code = PFileFormat::getFileFormatFromFile(path, 1);
    // An outline file that keeps its machine format gives it to the design
    // as the window loads it: the file is read once, not first whole for its
    // format and then again for its design.
    if (storesMachineSettings(code)) return openFileOfType(path, readOnly, code, PString(), StitchOptions(), noRecent);
    PString best;
    StitchOptions bestOptions;
    if (GetBestCompatibleMachineFormat(code, best, bestOptions) == 0 && !best.isEmpty())
        return openFileOfType(path, readOnly, code, best, bestOptions, noRecent);
    return openFileOfType(path, readOnly, code, PString(), StitchOptions(), noRecent);
}

UnifiedWindow* MainWindow::openFileOfType(const PString& path, int readOnly, int code, const PString& formatName,
                                          const StitchOptions& options, int noRecent) {
    PAppInterface* app = getApp();
    if (!app || !canOpenDesignWindow(0)) return nullptr;
    UnifiedWindow* window = nullptr;
    if (code == PDFF_StitchContainer) {
        window = openStitchFile(path, code, formatName, options);
    } else if (isDesignCode(code)) {
        window = new UnifiedWindow(this, path);
        window->setReadOnly(readOnly);
        if (code == PDFF_TVX) window->getUnifiedDesign()->setMachineFormat(formatName, options);
        bool made;
        {
            PWaitCursor wait(this);
            made = app->makeWindow(window) != 0;
        }
        if (!made) {
            delete window;
            return nullptr;
        }
        window->show(SW_SHOW);
        if (window->loadFile(path) != 0) {
            showMessage(this, kFileOpenCannotReadSource, 2);
            discardWindow(window);
            return nullptr;
        }
        if (window->isSnapOn())
            menu_.check(kFileOpenSnapToGridItem);
        else
            menu_.unCheck(kFileOpenSnapToGridItem);
        enableNewDesignCommands();
        window->setUntitled(0);
        activateChild(window);
    } else {
        window = openConvertedFile(code, path, formatName, options);
    }
    if (window && !noRecent) addRecentFile(path, 0);
    return window;
}

UnifiedWindow* MainWindow::openConvertedFile(int code, const PString& path, const PString& formatName,
                                             const StitchOptions& options) {
    switch (code) {
    case PDFF_None: return nullptr;
    case PDFF_Condensed: return importCondensedFile(path, this);
    case PDFF_Proel: return importProelFile(path, this);
    case PDFF_Saurer: return importSaurerFile(path, this);
    default: return openStitchFile(path, code, formatName, options);
    }
}

UnifiedWindow* MainWindow::openStitchFile(const PString& path, int code, const PString& formatName,
                                          const StitchOptions& options) {
    PAppInterface* app = getApp();
    if (!app) return nullptr;
    auto* window = new UnifiedWindow(this, path);
    window->setReadOnly(readOnlyDefault());
    if (!app->makeWindow(window)) {
        delete window;
        return nullptr;
    }
    window->show(SW_SHOW);
    int result;
    {
        PWaitCursor wait(window);
        result = window->loadStitchFile(path, code, formatName, options);
        clearStatusLine(1);
        clearStatusLine(2);
    }
    if (result != 0) {
        showMessage(window, result == PStitchFile::CannotOpen ? kCannotOpenSource : kNoStitches, 2);
        discardWindow(window);
        return nullptr;
    }
    // The design is open; what the file held that the design cannot keep
    // as it was is said.
    if (auto* design = dynamic_cast<UnifiedDesign*>(window->getDesign())) {
        const struct {
            int count, message;
        } notes[] = {{design->getLastClampCount(), kStitchesMovedToEdge},
                     {design->getLastUnknownCommandCount(), kUnknownMachineCommands}};
        auto* console = dynamic_cast<IConsoleApp*>(app);
        const PString caption = console ? console->getApplicationName() : getTitle();
        for (const auto& note : notes)
            if (note.count > 0)
                PMessageBox(window, 0, 1)
                    .execute(caption,
                             getStringResManager()->getFormatMsg(note.message, PString(std::to_string(note.count))));
    }
    // A stitch file is never overwritten by a plain Save.
    window->setUntitled(1);
    window->setInsertMode(0);
    window->setShowStitches(1, 1);
    if (PCanvas* canvas = window->getCanvas()) canvas->setModified(0);
    if (auto* tools = dynamic_cast<IToolApp*>(app)) {
        PTool* tool = tools->getDefaultTool();
        tools->setCurrentTool(tool);
    }
    activateChild(window);
    window->fitDesign();
    return window;
}

UnifiedWindow* MainWindow::openFileWithWaitCursor(const PString& path) {
    PWaitCursor wait(this);
    return openFileWithOwnFormat(path, 0, 0);
}

DesignWin* MainWindow::openCatalogDesign(const PString& path) {
    if (PProfile* state = stateProfile()) stoOptions_.load(*state, 1);
    arguments_ = PList<PString>();
    arguments_.add(path);
    std::string ext = path.str();
    const size_t dot = ext.rfind('.');
    ext = dot == std::string::npos ? std::string() : ext.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool design = ext == ".tvo" || ext == ".tvx" || ext == ".ped" || ext == ".doz";
    const bool stitches = ext == ".tvs" || ext == ".pch";
    if (!design && !stitches) return nullptr;
    // The file opened is the program's own temporary copy: it is never a
    // recent file, and the design is a new one whose Save asks for a place
    // in the user's design folder.
    UnifiedWindow* window = openFileWithOwnFormat(path, 0, 1);
    if (window) {
        const std::string name = std::filesystem::path(path.str()).filename().string();
        auto* console = dynamic_cast<IConsoleApp*>(getApp());
        PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
        const PString folder = ws ? ws->getDesignPath() : PString();
        window->setFileName(
            PString(folder.isEmpty() ? name : (std::filesystem::path(hostPath(folder)) / name).string()));
        window->setUntitled(1);
        window->updateDesignInfo();
        // The person chose it in the viewer: the program comes to the front
        // with the design in it.
        bringToFront();
    }
    if (window && design) {
        // The catalog design arrives selected and grouped. That is part of
        // opening it, not the person's edit: the design keeps the save
        // points it opened with, so closing it at once asks no more than
        // before (the group stays undoable).
        PCommandLog* log = window->getCommandLog();
        const bool saved = log && !log->isModifiedSinceSave();
        const bool fullSaved = log && !log->isModifiedSinceFullSave();
        sendCommandEvent(155);
        sendCommandEvent(170);
        if (saved) log->markSaved();
        if (fullSaved) log->markFullSaved();
    }
    return window;
}

void MainWindow::showDesignBrowser() {
    catalogBridge_.connect(getHWND());
    catalogBridge_.showViewer();
}

int MainWindow::openCommandLineFiles() {
    // Changes the stitch-to-outline dialogs made to the profile hold from the
    // next opening on.
    if (PProfile* state = stateProfile()) stoOptions_.load(*state, 1);
    int first = 0, noRecent = 0;
    if (arguments_.length() > 0 && arguments_[0] == PString(kBatchToken)) {
        first = 1;
        noRecent = 1;
    }
    int opened = 0;
    for (int i = first; i < arguments_.length(); ++i) {
        const PString path = arguments_[i];
        platform::record("mainwin", "openFile", [&] { return path.str(); });
        if (openFileWithOwnFormat(path, 0, noRecent)) ++opened;
    }
    // A design opened at start-up is worked on at once: a click selects,
    // whatever kind of file it came from.
    if (opened)
        if (auto* tools = dynamic_cast<IToolApp*>(getApp())) {
            PTool* tool = tools->getDefaultTool();
            tools->setCurrentTool(tool);
        }
    return opened;
}

namespace {
// Every path segment of the window that is not artwork, in design order.
void selectAllPathSegments(UnifiedWindow* window) {
    UnifiedDesign* design = window ? window->getUnifiedDesign() : nullptr;
    if (!design) return;
    PSelection* selection = nullptr;
    for (int i = 0; i < design->numSegs(); ++i) {
        GenericSegment* s = design->getSegment(i);
        if (!s || !s->isPathSeg() || static_cast<PathSeg*>(s)->isArtworkSeg()) continue;
        if (!selection) selection = new PSelection();
        selection->add(s);
    }
    window->replaceSelection(selection);
}
}  // namespace

int MainWindow::runBatchGenerate() {
    if (arguments_.isEmpty() || arguments_[0] != PString(kBatchToken)) return 0;
    int processed = 0;
    for (int i = 1; i < arguments_.length(); ++i) {
        const PString path = arguments_[i];
        UnifiedWindow* window = openFileWithOwnFormat(path, 0, 1);
        if (!window) return 0;
        if (UnifiedDesign* design = window->getUnifiedDesign(); design && design->numSegs() > 0) {
            design->generateStitchesCascade(0);
            design->updateStitchDesign();
        }
        selectAllPathSegments(window);
        if (mainSeams().showSequenceView) mainSeams().showSequenceView(*window, 0);
        ++processed;
    }
    return processed;
}

int MainWindow::openRecentFile(int commandId) {
    const int index = commandId - kFileOpenFirstRecentFile;
    if (index < 0 || index >= recentFiles_.length()) return 1;
    const PString path = recentFiles_[index];
    PList<PString> saved = arguments_;
    arguments_.clear();
    arguments_.add(path);
    const int opened = openCommandLineFiles();
    arguments_ = saved;
    addRecentFile(path, opened == 0);
    return 1;
}
