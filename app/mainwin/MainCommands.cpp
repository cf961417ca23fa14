// The main window's command dispatcher: the steps before every command, the
// id ranges with their two exits, the tool-bar buttons chosen by command,
// the context commands handed to the outline window, the nudge family and
// the File menu.
#include "core/platform.h"
#include "corrith/corrith.h"
#include "corvane/PCommandLog.h"
#include "corvane/PDockableToolBar.h"
#include "corvane/PTool.h"
#include "corvane/PToolBar.h"
#include "corvane/PToolWin.h"
#include "designwin/CalibrateDlg.h"
#include "designwin/MenuPopups.h"
#include "designwin/PCanvas.h"
#include "designwin/POleWin.h"
#include "designwin/WindowKind.h"
#include "dialogs/AppMessageBox.h"
#include "editcmds/ClipboardCmds.h"
#include "exchange/AppliqueCutExport.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PMenu.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/IMainApp.h"
#include "mainwin/MainAutoCommands.h"
#include "mainwin/MainCommandTable.h"
#include "mainwin/MainSeams.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MenuState.h"
#include "mainwin/ToolbarDlg.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "printing/PPrintDialog.h"
#include "printing/Preview.h"
#include "printing/PrintJob.h"
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

using Ranges = std::initializer_list<std::pair<int, int>>;

bool within(int id, Ranges ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [&](auto r) { return id >= r.first && id <= r.second; });
}

// The command families whose handlers live with their own menus: Edit,
// Segment, View, Tools and tool-bar commands, Image, Window, Help, the
// hosted document's menu, the design window's keys, machine commands at the
// current stitch and the context menus.
const Ranges kFamilies = {
    {143, 154},     {155, 179},     {433, 433}, {435, 435}, {445, 445}, {1012, 1012}, {1023, 1023},  {32772, 32773},
    {32796, 32796}, {32799, 32799}, {180, 209}, {449, 449}, {210, 238}, {296, 354},   {421, 421},    {423, 432},
    {434, 434},     {437, 437},     {444, 444}, {450, 450}, {457, 457}, {459, 459},   {3091, 3092},  {240, 245},
    {438, 438},     {267, 276},     {277, 280}, {282, 285}, {288, 288}, {458, 458},   {289, 292},    {294, 294},
    {371, 413},     {440, 443},     {701, 713}, {717, 719}, {724, 743}, {1000, 1093}, {32769, 32806}};

// What the dispatcher never handles, inside the ranges above: the catalog's
// pop-up and its settings item, and the gaps between the families' ids.
const Ranges kNotHandled = {
    {131, 131},    {233, 233},     {246, 266},     {456, 456},     {281, 281},     {293, 293},     {295, 295},
    {302, 302},    {324, 324},     {326, 326},     {331, 332},     {337, 338},     {346, 350},     {355, 366},
    {381, 381},    {387, 389},     {393, 395},     {404, 404},     {414, 420},     {422, 422},     {431, 431},
    {446, 448},    {451, 453},     {461, 700},     {714, 716},     {720, 723},     {744, 999},     {1006, 1006},
    {1008, 1011},  {1013, 1013},   {1024, 1042},   {1044, 1085},   {1087, 1087},   {1090, 1092},   {1094, 3090},
    {3093, 32768}, {32777, 32788}, {32790, 32791}, {32793, 32795}, {32797, 32798}, {32801, 32802}, {32804, 32805}};

// Shortcut Menu (Ctrl+E, the menu key).
constexpr int kCmdShortcutMenu = 154;


// The commands that only choose the button of their own id on a tool bar,
// with the bar's slot among the main window's fourteen (-1: the main window
// has no such bar, the command does nothing).
struct ButtonCommands {
    Ranges ids;
    int slot;
};
const ButtonCommands kButtons[] = {
    {{{103, 103}, {228, 228}}, 1},
    {{{189, 189}, {327, 330}}, 7},
    {{{190, 195}, {210, 210}}, 3},
    {{{296, 301}}, 0},
    {{{325, 325}, {426, 426}}, 11},
    {{{333, 336}}, 4},
    {{{339, 344}, {3091, 3092}}, 5},
    {{{351, 354}, {434, 434}}, -1},
    {{{423, 425}}, 8},
    {{{427, 430}}, 13},
};

// The Path Edit bar's select tool.
constexpr int kCmdSelectTool = 156;
constexpr int kFirstNudge = 367, kLastNudge = 370;
constexpr int kMainCommandsFirstRecentFile = 132, kLastRecentFile = 141;
// The tool bar's plain New: the default recipe without the dialog.
constexpr int kNewWithoutDialog = 294;
constexpr int kCmdPrintPreview = 108, kCmdPrint = 109, kCmdPrintSetup = 110;
constexpr int kCmdAppliqueCut = 122;
constexpr int kNoDefaultPrinter = 1409, kWarningTitle = 1107;
constexpr int kCmdDesignProperties = 130;
// Tools > Configuration > User Settings...
constexpr int kCmdUserSettings = 232;
constexpr int kCmd3DView = 272;
constexpr int kCmdStyles = 214;
constexpr int kCmdSnapToGrid = 200, kCmdGridSettings = 201;
constexpr int kCmdCascade = 267, kCmdTile = 268, kCmdRefresh = 270;
constexpr int kCmdSegmentList = 275, kCmdElementList = 276;
constexpr int kCmdClose = 107;
// Tools > Calibrate Screen..., its caption, and the File bar's Save Design to Font.
constexpr int kCmdCalibrate = 238, kCalibrateCaption = 2307, kCmdSaveDesignToFont = 412;
// Tools > Configuration > Toolbars...: which tool bars show.
constexpr int kCmdToolbars = 421;
// Image > Load...
constexpr int kCmdLoadImage = 240;
constexpr int kThreadTablesNeedRestart = 2597;
constexpr int kObjectVerb = POleWin::kObjectCommand, kLastObjectVerb = POleWin::kLastVerbCommand;

}  // namespace

MainSeams& mainSeams() { return platform::processState<MainSeams>(); }

void MainWindow::selectToolBarButton(int commandId, PDockableToolBar* bar) {
    if (PChildToolBar* inner = bar ? bar->getToolBar() : nullptr) inner->selectButton(commandId);
}

void MainWindow::enableNewDesignCommands() {
    // A hosted document keeps what its hosting gave these items.
    if (getHostedDocument()) return;
    for (int id : {101, 222, 221}) menu_.enableItem(id);
}

int MainWindow::handled() {
    clearStatusLine(0);
    clearStatusLine(1);
    clearStatusLine(2);
    return 1;
}

int MainWindow::notHandled() {
    statlnClearAll();
    return 0;
}

int MainWindow::runCommandRow(const MainCommandRow& row, PEvent& e) {
    if (!commandNeedMet(*this, row.need)) {
        if (row.exit == CommandExit::Section0) {
            clearStatusLine(0);
            return 0;
        }
        return row.exit == CommandExit::Direct ? 1 : handled();
    }
    const int answer = row.run(*this, e);
    if (row.exit == CommandExit::Direct) return answer;
    return answer ? handled() : notHandled();
}

int MainWindow::processCommandEvent(PEvent& e) {
    const int id = LOWORD(e.getWParam());
    enableNewDesignCommands();
    // Any command but a nudge ends nudging.
    auto* main = dynamic_cast<IMainApp*>(getApp());
    auto* tools = dynamic_cast<IToolApp*>(getApp());
    auto* registry = dynamic_cast<IToolRegistry*>(getApp());
    if (registry && tools && (id < kFirstNudge || id > kLastNudge)) {
        PTool* nudge = registry->getNudgeTool();
        if (nudge && tools->getCurrentTool() == nudge) {
            PTool* previous = tools->getPreviousTool();
            tools->setCurrentTool(previous);
        }
    }

    // The drawing exchange's commands, its drawing's own menu among them.
    if (corelCommand(id)) return handled();

    if (within(id, kNotHandled) || id < 101 || id > 32806) {
        if (id >= kObjectVerb && id <= kLastObjectVerb) {
            auto* window = getActiveDesignWin();
            auto* canvas = window ? dynamic_cast<POleWin*>(window->getCanvas()) : nullptr;
            if (isOutlineWindow(window) && !window->isReadOnly() && canvas) {
                canvas->doVerb(id - kObjectVerb);
                return handled();
            }
        }
        return notHandled();
    }

    if (const MainCommandRow* row = findMainCommandRow(id)) return runCommandRow(*row, e);

    if (id == kCmdSegmentList || id == kCmdElementList) {
        // The select tool, then the outline window's sequence view on the
        // page of the command.
        auto* outline = dynamic_cast<DozWin*>(getActiveDesignWin());
        if (!outline || !isOutlineWindow(outline)) {
            clearStatusLine(0);
            return 0;
        }
        SendMessage(getHWND(), WM_COMMAND, kCmdSelectTool, 0);
        outline->dockSequenceView(id == kCmdSegmentList ? 0 : 1);
        return handled();
    }
    for (const ButtonCommands& b : kButtons)
        if (within(id, b.ids)) {
            if (b.slot >= 0) selectToolBarButton(id, getToolBarAt(b.slot));
            return handled();
        }

    if (id == kCmdDiagnostics) {
        if (main) main->showDiagnostics(this);
        return handled();
    }
    if (main && main->helpCommand(id, this)) return handled();
    if (id == kCmdCascade || id == kCmdTile) {
        if (id == kCmdCascade)
            cascadeChildren();
        else
            tileChildren();
        return handled();
    }
    if (id == kCmdRefresh) {
        if (DesignWin* window = getActiveDesignWin())
            RedrawWindow(window->getHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return handled();
    }
    if (id == kCmdGridSettings) {
        // The ruler's dialog; the snap item shows what it left.
        if (DesignWin* window = getActiveDesignWin()) {
            window->runGridSettingsDialog();
            if (window->isSnapOn())
                menu_.check(kCmdSnapToGrid);
            else
                menu_.unCheck(kCmdSnapToGrid);
        }
        return handled();
    }
    if (id == kNewWithoutDialog) {
        if (canOpenDesignWindow(1)) newDesign(0);
        return handled();
    }
    if (id == kCmdFontwright) return launchFontwright(e) ? handled() : notHandled();
    if (id == kCmdSkeinery) {
        launchSkeinery(e);
        // The thread tables are read at start-up: edits take effect only
        // after a restart, and the user is told so.
        const PString title = appTitle();
        PStringResManager* strings = getStringResManager();
        PMessageBox(this).execute(title, strings ? strings->getFormatMsg(kThreadTablesNeedRestart, title) : PString());
        return handled();
    }
    if (id == kCmdHeadmoor) return launchHeadmoor(e) ? handled() : notHandled();
    if (id == kCmdDesignProperties) {
        showDesignPropertiesSheet();
        return handled();
    }
    if (id == kCmdUserSettings) {
        showUserSettingsSheet();
        return handled();
    }
    if (id == kCmd3DView) {
        show3DViewWithOptions();
        return handled();
    }
    if (id == kCmdStyles) {
        showStyles();
        return handled();
    }
    if (id == kCmdCalibrate) {
        CalibrateDlg dialog(this, CString(getStringResManager()->get(kCalibrateCaption).c_str()));
        dialog.DoModal();
        return handled();
    }
    if (id == kCmdSaveDesignToFont) {
        saveDesignToFont();
        return handled();
    }
    if (id == kCmdLoadImage) {
        loadImage();
        return handled();
    }
    if (id == kCmdToolbars) {
        ToolbarDlg dialog(this);
        dialog.DoModal();
        return handled();
    }
    if (within(id, kFamilies)) {
        // Their handlers come with their menus; until one is set the command
        // is handled by doing nothing.
        if (mainSeams().familyCommand) {
            int answer = mainSeams().familyCommand(*this, e);
            return answer ? handled() : notHandled();
        }
        return handled();
    }

    return fileCommand(id) ? handled() : notHandled();
}

namespace {
// The active window's log, unless the current tool is busy.
PCommandLog* idleLog(MainWindow& main) {
    auto* tools = dynamic_cast<IToolApp*>(main.getApp());
    PTool* tool = tools ? tools->getCurrentTool() : nullptr;
    if (tool && tool->isToolBusy()) return nullptr;
    DesignWin* active = main.getActiveDesignWin();
    return active ? active->getCommandLog() : nullptr;
}
}  // namespace

void MainWindow::undoCommand() {
    if (PCommandLog* log = idleLog(*this)) log->undo();
}

void MainWindow::redoCommand() {
    if (PCommandLog* log = idleLog(*this)) log->execute();
}

namespace {
bool toolBusy(MainWindow& main) {
    auto* tools = dynamic_cast<IToolApp*>(main.getApp());
    PTool* tool = tools ? tools->getCurrentTool() : nullptr;
    return tool && tool->isToolBusy();
}

// The outline layer of the window when it is in outline mode, else null.
DesignWin* outlineModeWindow(DesignWin* window) {
    return isOutlineWindow(window) && isInOutlineMode(window) ? window : nullptr;
}

// The stitch layer of the window when it is in stitch mode, else null.
PchWin* stitchModeLayer(DesignWin* window) {
    auto* layer = dynamic_cast<PchWin*>(window);
    return layer && isStitchWindow(window) && layer->isInStitchMode() ? layer : nullptr;
}

void logOn(MainWindow& main, DesignWin* window, PCommand* command) {
    auto* tools = dynamic_cast<IToolApp*>(main.getApp());
    if (tools && window->getCanvas())
        tools->logCommand(window->getCanvas(), command);
    else
        delete command;
}
}  // namespace

void MainWindow::cutSelection() {
    DesignWin* window = getActiveDesignWin();
    if (!window || window->isReadOnly() || toolBusy(*this)) return;
    if (outlineModeWindow(window))
        logOn(*this, window, new PCutOtlCmd(window));
    else if (PchWin* stitches = stitchModeLayer(window))
        stitches->cutStitches();
    else
        MessageBeep(MB_OK);
}

void MainWindow::copySelection() {
    DesignWin* window = getActiveDesignWin();
    if (!window || window->isReadOnly()) return;
    if (outlineModeWindow(window))
        logOn(*this, window, new PCopyOtlCmd(window));
    else if (PchWin* stitches = stitchModeLayer(window))
        stitches->copyStitches();
}

void MainWindow::pasteClipboard() {
    DesignWin* window = getActiveDesignWin();
    if (!window || window->isReadOnly()) return;
    if (outlineModeWindow(window))
        logOn(*this, window, new PPasteOtlCmd(window));
    else if (PchWin* stitches = stitchModeLayer(window))
        stitches->pasteStitches();
}

int MainWindow::fileCommand(int id) {
    if (id == 142) {
        exitProgram();
        return 1;
    }
    if (id < 101 || (id > 142 && id != 436 && id != 439 && id != 460)) return 0;
    DesignWin* active = getActiveDesignWin();
    switch (id) {
    case 101:
        if (canOpenDesignWindow(1)) newDesign(1);
        return 1;
    case 102:
        if (canOpenDesignWindow(1)) openDesignFiles();
        return 1;
    case 104:
        if (active && active->isSaveAsOnly())
            saveDesignWindowAs(active, 0, 0);
        else if (active)
            saveDesignWindow(active);
        return 1;
    case 105: saveDesignWindowAs(active, 0, 0); return 1;
    case 106: saveDesignWindowAs(active, 0, 1); return 1;
    case kCmdPrintPreview: openPrintPreview(active); return 1;
    case kCmdPrint:
        if (active && printDialog_) {
            const WorksheetPictures pictures = WorksheetPictures::load();
            printDesignWorksheet(*printDialog_, active, pictures.logo.get(), pictures.stopSign.get(),
                                 pictures.threeStop.get());
        }
        return 1;
    case kCmdPrintSetup:
        if (printDialog_) showPrintSetup(*printDialog_, this);
        return 1;
    case 111: showDesignBrowser(); return 1;
    case kCmdAppliqueCut:
        if (dynamic_cast<UnifiedWindow*>(active)) exportAppliqueCut(active);
        return 1;
    case kCmdClose: closeActiveDesign(); return 1;
    default: break;
    }
    if (id >= kMainCommandsFirstRecentFile && id <= kLastRecentFile) {
        if (canOpenDesignWindow(0)) openRecentFile(id);
        return 1;
    }
    // The File menu's other operations; the machine, disk, export and card
    // items have no effect.
    if (mainSeams().fileCommand) mainSeams().fileCommand(*this, id);
    return 1;
}

void MainWindow::closeActiveDesign() {
    DesignWin* active = getActiveDesignWin();
    // Its close road asks about unsaved changes; kept, it stays open.
    if (!active || !active->closeWindow()) return;
    delete active;
    // What lay behind it shows again, the frame's other windows with it.
    RedrawWindow(getHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::openPrintPreview(DesignWin* active) {
    if (!active || !printDialog_) return;
    if (preview_) {
        if (preview_->isValidWindow()) return;  // one preview at a time
        preview_->deleteWindow();
        preview_ = nullptr;
    }
    // The paper of the printer chosen last; before any, the program's own
    // PDF printer, the default, on A4.
    DPoint size(210, 297), offset(0, 0);
    if (printDialog_->getHDC()) {
        GDeviceCaps caps = printDialog_->getDeviceCaps();
        size = caps.getSize();
        offset = caps.getOffset();
    }
    if (std::abs(size.x * size.y) < 1e-9) {
        PStringResManager* strings = getStringResManager();
        PMessageBox(this).execute(strings ? strings->get(kWarningTitle) : PString(),
                                  strings ? strings->get(kNoDefaultPrinter) : PString());
        return;
    }
    PWaitCursor wait(this);
    preview_ = new Preview(this, active, printDialog_.get(), size, offset);
    PAppInterface* app = getApp();
    if (!app || !app->makeWindow(preview_)) {
        delete preview_;
        preview_ = nullptr;
    }
}

void MainWindow::exitProgram() { PostMessage(getHWND(), WM_CLOSE, 0, 0); }

int MainWindow::saveDesignToFont() {
    auto* unified = dynamic_cast<UnifiedWindow*>(getActiveDesignWin());
    return unified ? unified->saveToFont() : 0;
}
