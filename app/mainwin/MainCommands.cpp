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

// What the dispatcher never handles, inside the families' ranges: the
// catalog's pop-up and its settings item, and the gaps between the ids.
const Ranges kNotHandled = {
    {131, 131},    {233, 233},     {246, 266},     {456, 456},     {281, 281},     {293, 293},     {295, 295},
    {302, 302},    {324, 324},     {326, 326},     {331, 332},     {337, 338},     {346, 350},     {355, 366},
    {381, 381},    {387, 389},     {393, 395},     {404, 404},     {414, 420},     {422, 422},     {431, 431},
    {446, 448},    {451, 453},     {461, 700},     {714, 716},     {720, 723},     {744, 999},     {1006, 1006},
    {1008, 1011},  {1013, 1013},   {1024, 1042},   {1044, 1085},   {1087, 1087},   {1090, 1092},   {1094, 3090},
    {3093, 32768}, {32777, 32788}, {32790, 32791}, {32793, 32795}, {32797, 32798}, {32801, 32802}, {32804, 32805}};

constexpr int kFirstNudge = 367, kLastNudge = 370;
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
    // An id of the families' ranges that no row takes is the design
    // window's to handle, as is every id the dispatcher does not know.
    return notHandled();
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

}  // namespace

void MainWindow::cutSelection() {
    DesignWin* window = getActiveDesignWin();
    if (!window || window->isReadOnly() || toolBusy(*this)) return;
    if (outlineModeWindow(window))
        logOnDesignWindow(window, new PCutOtlCmd(window));
    else if (PchWin* stitches = stitchModeLayer(window))
        stitches->cutStitches();
    else
        MessageBeep(MB_OK);
}

void MainWindow::copySelection() {
    DesignWin* window = getActiveDesignWin();
    if (!window || window->isReadOnly()) return;
    if (outlineModeWindow(window))
        logOnDesignWindow(window, new PCopyOtlCmd(window));
    else if (PchWin* stitches = stitchModeLayer(window))
        stitches->copyStitches();
}

void MainWindow::pasteClipboard() {
    DesignWin* window = getActiveDesignWin();
    if (!window || window->isReadOnly()) return;
    if (outlineModeWindow(window))
        logOnDesignWindow(window, new PPasteOtlCmd(window));
    else if (PchWin* stitches = stitchModeLayer(window))
        stitches->pasteStitches();
}

void MainWindow::closeActiveDesign() {
    DesignWin* active = getActiveDesignWin();
    // Its close road asks about unsaved changes; kept, it stays open.
    if (!active || !active->closeWindow()) return;
    delete active;
    // What lay behind it shows again, the frame's other windows with it.
    RedrawWindow(getHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::exitProgram() { PostMessage(getHWND(), WM_CLOSE, 0, 0); }

int MainWindow::logOnDesignWindow(DesignWin* window, PCommand* command) {
    if (!command) return 0;
    auto* tools = dynamic_cast<IToolApp*>(getApp());
    if (!tools || !window || !window->getCanvas()) {
        delete command;
        return 0;
    }
    tools->logCommand(window->getCanvas(), command);
    return 1;
}

int MainWindow::saveDesignToFont() {
    auto* unified = dynamic_cast<UnifiedWindow*>(getActiveDesignWin());
    return unified ? unified->saveToFont() : 0;
}
