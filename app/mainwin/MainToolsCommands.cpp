// The rows of the main window's tools command family and their commands:
// the tool choices of the Tools menu and the tool bars (each presses its
// button on one of the main window's bars, whose tool becomes current), the
// pattern managers, styles, companion programs, the configuration pop-up,
// the tool-bar dialog, screen calibration and Restore Default Workspace.
#include "corrith/corrith.h"
#include "designwin/CalibrateDlg.h"
#include "dialogs/AppMessageBox.h"
#include "hestor/PProfile.h"
#include "kestrow/PEvent.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/MainCommandTable.h"
#include "mainwin/MainWindow.h"
#include "mainwin/ToolbarDlg.h"
#include "stitchedit/SequinPatternDlg.h"
#include "win32/files.h"
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr int kToolsThreadTablesNeedRestart = 2597, kToolsCalibrateCaption = 2307;
constexpr int kToolsRestoreQuestion = 3995, kToolsRestartNeeded = 3996, kToolsCopyFailed = 3997;
constexpr int kToolsNoSuchFile = 3090;
// The program's name as the restart notice spells it.
constexpr const char* kToolsNoticeName = "Tavik Tessiwarp";

// The tool choices: the command's own button on the bar of the slot.
template <int Slot>
int toolsButton(MainWindow& m, PEvent& e) {
    MainWindow::selectToolBarButton(LOWORD(e.getWParam()), m.getToolBarAt(Slot));
    return 1;
}
constexpr int kToolsTextBar = 0, kToolsFileBar = 1, kToolsViewsBar = 3, kToolsChenilleBar = 4, kToolsArtworkBar = 5,
              kToolsSequinBar = 7, kToolsBoringBar = 8, kToolsCommandsBar = 11, kToolsArtToolsBar = 13;

// The punching, laser and rhinestone items, the pattern managers other than
// sequins, presets, the programs this system does not have and the machine
// configuration items: handled, without effect.
int toolsNoEffect(MainWindow&, PEvent&) { return 1; }
int toolsStyles(MainWindow& m, PEvent&) {
    m.showStyles();
    return 1;
}
int toolsFontwright(MainWindow& m, PEvent& e) { return m.launchFontwright(e); }
int toolsThreadTables(MainWindow& m, PEvent& e) { return m.launchThreadTableEditor(e); }
int toolsHeadmoor(MainWindow& m, PEvent& e) { return m.launchHeadmoor(e); }
int toolsOstravel(MainWindow& m, PEvent&) {
    m.ostravelCommand();
    return 1;
}
int toolsUserSettings(MainWindow& m, PEvent&) {
    m.showUserSettingsSheet();
    return 1;
}
int toolsToolbars(MainWindow& m, PEvent&) { return m.showToolbarsDialog(); }
int toolsRestoreWorkspace(MainWindow& m, PEvent&) { return m.restoreDefaultWorkspace(); }
int toolsCalibrate(MainWindow& m, PEvent&) { return m.showCalibrateScreen(); }
int toolsSequinPatterns(MainWindow& m, PEvent&) { return m.showSequinPatternManager(); }

constexpr MainCommandRow kToolsRows[] = {
    {210, 210, CommandNeed::Nothing, toolsButton<kToolsViewsBar>, CommandExit::Cleared},
    {211, 213, CommandNeed::Nothing, toolsNoEffect, CommandExit::Cleared},
    {214, 214, CommandNeed::Nothing, toolsStyles, CommandExit::Cleared},
    {215, 224, CommandNeed::Nothing, toolsNoEffect, CommandExit::Cleared},
    {225, 225, CommandNeed::Nothing, toolsFontwright, CommandExit::Cleared},
    {226, 226, CommandNeed::Nothing, toolsThreadTables, CommandExit::Cleared},
    {227, 227, CommandNeed::Nothing, toolsOstravel, CommandExit::Cleared},
    {228, 228, CommandNeed::Nothing, toolsButton<kToolsFileBar>, CommandExit::Cleared},
    {229, 231, CommandNeed::Nothing, toolsNoEffect, CommandExit::Cleared},
    {232, 232, CommandNeed::Nothing, toolsUserSettings, CommandExit::Cleared},
    {234, 237, CommandNeed::Nothing, toolsNoEffect, CommandExit::Cleared},
    {238, 238, CommandNeed::Nothing, toolsCalibrate, CommandExit::Cleared},
    {296, 301, CommandNeed::Nothing, toolsButton<kToolsTextBar>, CommandExit::Cleared},
    {303, 323, CommandNeed::Nothing, toolsNoEffect, CommandExit::Cleared},
    {325, 325, CommandNeed::Nothing, toolsButton<kToolsCommandsBar>, CommandExit::Cleared},
    {327, 330, CommandNeed::Nothing, toolsButton<kToolsSequinBar>, CommandExit::Cleared},
    {333, 336, CommandNeed::Nothing, toolsButton<kToolsChenilleBar>, CommandExit::Cleared},
    {339, 344, CommandNeed::Nothing, toolsButton<kToolsArtworkBar>, CommandExit::Cleared},
    {345, 345, CommandNeed::Nothing, toolsNoEffect, CommandExit::Cleared},
    // The main window has no rhinestone bar.
    {351, 354, CommandNeed::Nothing, toolsNoEffect, CommandExit::Cleared},
    {421, 421, CommandNeed::Nothing, toolsToolbars, CommandExit::Cleared},
    {423, 425, CommandNeed::Nothing, toolsButton<kToolsBoringBar>, CommandExit::Cleared},
    {426, 426, CommandNeed::Nothing, toolsButton<kToolsCommandsBar>, CommandExit::Cleared},
    {427, 430, CommandNeed::Nothing, toolsButton<kToolsArtToolsBar>, CommandExit::Cleared},
    {432, 432, CommandNeed::Nothing, toolsNoEffect, CommandExit::Cleared},
    {434, 434, CommandNeed::Nothing, toolsNoEffect, CommandExit::Cleared},
    {437, 437, CommandNeed::Nothing, toolsSequinPatterns, CommandExit::Cleared},
    {444, 444, CommandNeed::Nothing, toolsHeadmoor, CommandExit::Cleared},
    {450, 450, CommandNeed::Nothing, toolsRestoreWorkspace, CommandExit::Cleared},
    {457, 457, CommandNeed::Nothing, toolsNoEffect, CommandExit::Cleared},
    {459, 459, CommandNeed::Nothing, toolsNoEffect, CommandExit::Cleared},
    {3091, 3092, CommandNeed::Nothing, toolsButton<kToolsArtworkBar>, CommandExit::Cleared},
};

PString toolsText(int id) {
    PStringResManager* strings = getStringResManager();
    return strings ? strings->get(id) : PString();
}

}  // namespace

std::span<const MainCommandRow> toolsCommandRows() { return kToolsRows; }

int MainWindow::launchThreadTableEditor(PEvent& e) {
    launchSkeinery(e);
    // The thread tables are read at start-up: edits take effect only after
    // a restart, and the user is told so whether or not the editor started.
    const PString title = appTitle();
    PStringResManager* strings = getStringResManager();
    PMessageBox(this).execute(title, strings ? strings->getFormatMsg(kToolsThreadTablesNeedRestart, title) : PString());
    return 1;
}

int MainWindow::showToolbarsDialog() {
    ToolbarDlg dialog(this);
    dialog.DoModal();
    return 1;
}

int MainWindow::showCalibrateScreen() {
    CalibrateDlg dialog(this, CString(toolsText(kToolsCalibrateCaption).c_str()));
    dialog.DoModal();
    return 1;
}

int MainWindow::showSequinPatternManager() {
    SequinPatternDlg dialog(1, CWnd::FromHandle(getHWND()));
    dialog.DoModal();
    return 1;
}

int MainWindow::restoreDefaultWorkspace() {
    const PString title = appTitle();
    if (::MessageBox(getHWND(), toolsText(kToolsRestoreQuestion).c_str(), title.c_str(), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return 1;
    PProfile* state = stateProfile();
    if (!state) return 1;
    // The default layout sits beside the state profile under the same name
    // with the extension ".def".
    std::string defaultsName = state->getPath().c_str();
    const size_t slash = defaultsName.find_last_of("\\/");
    const size_t dot = defaultsName.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) defaultsName.erase(dot);
    defaultsName += ".def";
    const fs::path profile(platform::files::hostPath(state->getPath().c_str()));
    const fs::path defaults(platform::files::hostPath(defaultsName));
    PString failure;
    std::error_code ec;
    if (!fs::is_regular_file(defaults, ec)) {
        PStringResManager* strings = getStringResManager();
        const PString shown(defaultsName.c_str());
        failure = strings ? strings->getFormatMsg(kToolsNoSuchFile, shown) : shown;
    } else {
        // Copied beside the profile first, then renamed over it: a copy
        // that fails half-way leaves the profile as it was.
        fs::path temporary = profile;
        temporary += ".tmp";
        const bool copied = fs::copy_file(defaults, temporary, fs::copy_options::overwrite_existing, ec) && !ec;
        if (copied) fs::rename(temporary, profile, ec);
        if (copied && !ec) {
            workspaceRestored_ = 1;
            std::string notice = toolsText(kToolsRestartNeeded).c_str();
            const std::string name = kToolsNoticeName;
            if (const size_t at = notice.find(name); at != std::string::npos)
                notice.replace(at, name.size(), title.c_str());
            ::MessageBox(getHWND(), notice.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
            return 1;
        }
        std::error_code ignored;
        fs::remove(temporary, ignored);
        failure = toolsText(kToolsCopyFailed);
    }
    ::MessageBox(getHWND(), failure.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    return 1;
}
