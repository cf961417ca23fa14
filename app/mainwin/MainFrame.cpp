// The main window as a frame: its placement and the tool bars' layout in the
// state profile, the autosave files at start and at a normal close, and
// closing under the user's policy of not saving settings.
#include "core/SafeFile.h"
#include "corrith/corrith.h"
#include "corvane/PDockableToolBar.h"
#include "corvane/PTool.h"
#include "corvane/PToolWin.h"
#include "hestor/PProfile.h"
#include "kestrow/PStatusBar.h"
#include "mainwin/MainWindow.h"
#include "mainwin/POutlookDockBar.h"
#include "mainwin/ToolbarDlg.h"
#include "ostrane/StatusLineView.h"
#include "ostrane/ostrane.h"
#include "outlinewin/UnifiedWindow.h"
#include "win32/automation.h"
#include "win32/registry.h"
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr MainWindowPlacement kDefaultPlacement = mainstate::kDefaultPlacement;

// The bars' sections in the state profile, by slot. The Path Edit bar keeps
// the name it had before it was one.
const char* const kBarSections[14] = {
    "Text Toolbar",           "File Toolbar",          "Selection Toolbar",        "Views Toolbar",
    "Chenille Toolbar",       "Path Artwork Toolbar",  "Stitch Edit Toolbar",      "Sequin Toolbar",
    "Auto Boring Toolbar",    "Edit Toolbar",          "Settings Painter Toolbar", "Commands Toolbar",
    "Transformation Toolbar", "Artwork Tools Toolbar",
};

// Whether the user's policy forbids saving settings at close: the value 1
// forbids; a missing key or value allows; a key that cannot be read for
// another reason forbids too, since nothing says the save is wanted.
bool settingsMayBeSaved() {
    DWORD value = 0;
    LONG read = MainWindow::readExplorerPolicy("NoSaveSettings", value);
    return (read == ERROR_SUCCESS && value != 1) || read == ERROR_FILE_NOT_FOUND;
}

// A copy made by one safe write: a kill at any moment leaves the old file or
// the new one whole.
bool copyReplacing(const fs::path& from, const fs::path& to) {
    return platform::files::copyFileSafely(from.string(), to.string());
}

}  // namespace

LONG MainWindow::readExplorerPolicy(const char* name, DWORD& value) {
    HKEY key = nullptr;
    LONG opened = RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer", 0,
                               KEY_READ, &key);
    if (opened != ERROR_SUCCESS) return opened;
    DWORD size = sizeof value, type = 0;
    LONG read = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return read;
}

int MainWindow::readMainWindowPlacement(const PProfile& profile, MainWindowPlacement& placement) {
    placement = mainstate::readPlacement(profile);
    return 0;
}

int MainWindow::writeMainWindowPlacement(PProfile& profile, const MainWindowPlacement& placement) {
    mainstate::writePlacement(profile, placement);
    return 0;
}

void MainWindow::applyPlacement() {
    MainWindowPlacement placement = kDefaultPlacement;
    if (PProfile* state = stateProfile()) readMainWindowPlacement(*state, placement);
    if (placement.visibility == SW_SHOWNORMAL) {
        setInitialRect(placement.x, placement.y, placement.width, placement.height);
        showCommand_ = SW_SHOWNORMAL;
    } else {
        // Minimised is not how a program should come back: it starts normal.
        setInitialRect(kDefaultPlacement.x, kDefaultPlacement.y, kDefaultPlacement.width, kDefaultPlacement.height);
        showCommand_ = placement.visibility == SW_SHOWMINIMIZED ? SW_SHOWNORMAL : placement.visibility;
    }
}

const char* MainWindow::barSection(int slot) { return slot >= 0 && slot < 14 ? kBarSections[slot] : nullptr; }

void MainWindow::restoreDockState() {
    PProfile* state = stateProfile();
    if (!state) return;
    loadRecentFiles(*state);
    for (int slot = 0; slot < 14; ++slot) {
        PDockableToolBar* bar = bars_[slot];
        if (!bar || !state->hasKey(kBarSections[slot], "Docked")) continue;
        bar->setDockState(PDockState(state->getIntVal(kBarSections[slot], "Docked", 1),
                                     state->getIntVal(kBarSections[slot], "Side", 1)));
        storedBarPlaces_[slot] =
            GPoint(state->getIntVal(kBarSections[slot], "X", 0), state->getIntVal(kBarSections[slot], "Y", 0));
        hasStoredPlace_[slot] = true;
        storedHidden_[slot] = state->getIntVal(kBarSections[slot], "Visible", 1) == 0;
    }
}

void MainWindow::restoreBarLayout(int slot) {
    PProfile* state = stateProfile();
    PDockableToolBar* bar = slot >= 0 && slot < 14 ? bars_[slot] : nullptr;
    // The rows and columns the user gave the bar; a bar never stored keeps
    // the layout it was made with.
    if (!state || !bar || !bar->getToolBar() || !state->hasKey(kBarSections[slot], "Rows")) return;
    PTBState layout;
    layout.read(*state, kBarSections[slot]);
    bar->setTBState(layout);
}

void MainWindow::saveDockState() {
    if (workspaceRestored_) return;
    PProfile* state = stateProfile();
    if (!state) return;
    MainWindowPlacement placement = kDefaultPlacement;
    WINDOWPLACEMENT wp{};
    placement.visibility = getWindowPlacement(wp) ? static_cast<int>(wp.showCmd) : SW_SHOWNORMAL;
    if (placement.visibility < 1 || placement.visibility > 3) placement.visibility = SW_SHOWNORMAL;
    if (placement.visibility == SW_SHOWNORMAL) {
        placement.x = static_cast<int16_t>(wp.rcNormalPosition.left);
        placement.y = static_cast<int16_t>(wp.rcNormalPosition.top);
        placement.width = static_cast<uint16_t>(wp.rcNormalPosition.right - wp.rcNormalPosition.left);
        placement.height = static_cast<uint16_t>(wp.rcNormalPosition.bottom - wp.rcNormalPosition.top);
    }
    saveRecentFiles(*state);
    for (int slot = 0; slot < 14; ++slot) {
        PDockableToolBar* bar = bars_[slot];
        if (!bar || !bar->getHWND()) continue;
        const PDockState& dock = bar->getDockState();
        state->setIntVal(kBarSections[slot], "Docked", dock.docked);
        state->setIntVal(kBarSections[slot], "Side", dock.side);
        RECT r{};
        GetWindowRect(bar->getHWND(), &r);
        POINT at{r.left, r.top};
        if (dock.docked) ScreenToClient(getHWND(), &at);
        state->setIntVal(kBarSections[slot], "X", at.x);
        state->setIntVal(kBarSections[slot], "Y", at.y);
        // A bar the user hid stays hidden in the next run.
        state->setIntVal(kBarSections[slot], "Visible", ToolbarDlg::isBarShown(bar) ? 1 : 0);
        bar->getTBState().write(*state, kBarSections[slot]);
    }
    if (workspaceBar_ && workspaceBar_->getHWND()) workspaceBar_->saveState(*state, POutlookDockBar::kSection);
    writeMainWindowPlacement(*state, placement);
}

int MainWindow::canClose() {
    // Every design window is asked first (a modified design asks to be
    // saved); one that says no keeps the program open.
    const PList<PChildFrame*> children = getMDIChildren();
    for (int i = 0; i < children.length(); ++i)
        if (children[i] && !children[i]->canClose()) return 0;
    closeCorelDocument();
    if (settingsMayBeSaved()) saveDockState();
    if (getStatusBar() == &statusLine_) setStatusBar(nullptr);
    if (statusBar_ && getStatusLineView() == statusBar_) setStatusLineView(nullptr);
    releaseOnClose();
    return 1;
}

PString MainWindow::dataFile(const char* name) const {
    auto* console = dynamic_cast<IConsoleApp*>(getApp());
    if (!console) return PString();
    PString folder = console->getDataFolder();
    if (folder.isEmpty()) return PString();
    return PString((fs::path(hostPath(folder)) / name).string());
}

void MainWindow::recoverAutosave() {
    const PString autosave = dataFile("autosave.tvx"), backup = dataFile("autosave.bak");
    const PString recover1 = dataFile("recover1.tvx"), recover2 = dataFile("recover2.tvx");
    if (autosave.isEmpty()) return;
    std::error_code ec;
    if (fs::exists(hostPath(backup), ec)) copyReplacing(hostPath(backup), hostPath(recover2));
    if (!fs::exists(hostPath(autosave), ec)) return;
    statusln("Recovering Auto-Save Backup", 0);
    // The autosave goes only once its copy is whole: a failed copy leaves it
    // for the next start.
    if (!copyReplacing(hostPath(autosave), hostPath(recover1))) return;
    fs::remove(hostPath(autosave), ec);
    arguments_.add(recover1);
}

void MainWindow::releaseOnClose() {
    stopNudgeTimer();
    if (autosaveTimer_ && getHWND()) KillTimer(getHWND(), kAutosaveTimer);
    autosaveTimer_ = false;
    const PString autosave = dataFile("autosave.tvx");
    if (autosave.isEmpty()) return;
    std::error_code ec;
    // The last autosave is kept as "lastfile.tvx"; it goes only when that
    // copy is whole.
    if (fs::exists(hostPath(autosave), ec) && copyReplacing(hostPath(autosave), hostPath(dataFile("lastfile.tvx"))))
        fs::remove(hostPath(autosave), ec);
    fs::remove(hostPath(dataFile("autosave.bak")), ec);
}

void MainWindow::autosaveActiveChild() {
    if (autosaving_) return;
    if (auto* tools = dynamic_cast<IToolApp*>(getApp()))
        if (PTool* tool = tools->getCurrentTool(); tool && tool->isToolBusy()) return;
    autosaving_ = true;
    if (auto* window = dynamic_cast<UnifiedWindow*>(getActiveDesignWin())) window->autosave();
    autosaving_ = false;
}
