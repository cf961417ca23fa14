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
#include "mainwin/SettingChange.h"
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
#include "progsettings/ApplyStyleDlg.h"
#include "texttools/SemiAutoSequinTool.h"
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

// Rotate and Resize of the group menu and their keys.
constexpr int kCmdRotate = 1003, kCmdResize = 1004;
// Shortcut Menu (Ctrl+E, the menu key).
constexpr int kCmdShortcutMenu = 154;
// Sequin 1, Sequin 2, Sequin 1-2 and Sequin 2-1 (Alt+1 to Alt+4).
constexpr int kCmdSequinType1 = 440, kCmdSequinType21 = 443;

// Where a menu anchored at the design point shows: the point on the
// canvas, or the middle of the canvas when the point lies out of view; in
// screen coordinates.
GPoint shortcutMenuPlace(DesignWin* window, PCanvas* canvas, const DPoint* anchor) {
    RECT r{};
    GetClientRect(canvas->getHWND(), &r);
    GPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    if (anchor) {
        DozWinGC gc(window);
        const GPoint point = gc.logicalToDevice(*anchor);
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) at = point;
    }
    canvas->clientToScreen(at);
    return at;
}

// The menu key. In stitch mode: the stitch menu at the current stitch
// (nothing without one). In outline mode: the group menu of the selection, at the
// middle of the first selected segment's extent; without a selection the
// selected embedded object's menu, at the object's corner. Nothing without
// either.
void showOutlineShortcutMenu(DesignWin* window) {
    auto* outline = dynamic_cast<DozWin*>(window);
    if (!outline || window->isReadOnly()) return;
    PCanvas* canvas = window->getCanvas();
    if (!canvas) return;
    // In stitch mode: the stitch menu of the current stitch, at that stitch.
    if (auto* unified = dynamic_cast<UnifiedWindow*>(window); unified && unified->isInStitchMode()) {
        PStcNode* current = unified->getCurrentStitchNode();
        if (!current || !unified->showStitchMenu()) return;
        const DPoint at(current->getStitch().xval(), current->getStitch().yval());
        outline->trackPopupMenu(shortcutMenuPlace(window, canvas, &at));
        return;
    }
    if (!isInOutlineMode(window)) return;
    if (PSelection* selection = outline->getSelection(0)) {
        GenericSegment* first = selection->getNumSegments() > 0 ? selection->getSegment(0) : nullptr;
        if (!first) return;
        outline->showGroupMenu(first);
        DPoint lo, hi;
        const bool extent = first->getZExtents(lo, hi) == 0;
        const DPoint middle((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
        outline->trackPopupMenu(shortcutMenuPlace(window, canvas, extent ? &middle : nullptr));
        return;
    }
    auto* objects = dynamic_cast<POleWin*>(canvas);
    if (!objects || !objects->hasSelectedSite() || !objects->getObjectMenu()) return;
    const DPoint corner = objects->showObjectMenu();
    PMenu shown;
    shown.attachMenu(GetSubMenu(objects->getObjectMenu(), 0));
    objects->createCoolMenu(&shown);
    // The object's commands (delete, its verbs) are the canvas's own.
    shown.trackMenu(shortcutMenuPlace(window, canvas, &corner), objects);
}
// The outline window's own context commands.
const Ranges kOutlineContext = {{1000, 1002}, {1005, 1005}, {1014, 1022},   {1043, 1043},   {1086, 1086},
                                {1088, 1089}, {1093, 1093}, {32769, 32769}, {32771, 32771}, {32789, 32789}};

// The commands that only choose the button of their own id on a tool bar,
// with the bar's slot among the main window's fourteen (-1: the main window
// has no such bar, the command does nothing).
struct ButtonCommands {
    Ranges ids;
    int slot;
};
const ButtonCommands kButtons[] = {
    {{{148, 149}}, 10},
    {{{156, 157}, {159, 159}, {162, 164}, {433, 433}, {435, 435}}, 2},
    {{{160, 161}}, 6},
    {{{32800, 32800}, {32806, 32806}}, 13},
    {{{32770, 32770}, {32775, 32776}, {32803, 32803}}, 12},
};

// Set Entry and Exit Point (~).
constexpr int kCmdEntryAndExit = 166;

// The one selected segment of an outline window when it is a path segment;
// null otherwise.
PathSeg* singleSelectedPathSeg(DesignWin* window) {
    auto* outline = dynamic_cast<DozWin*>(window);
    if (!outline || !isOutlineWindow(window)) return nullptr;
    PSelection* selection = outline->getSelection(0);
    if (!selection || selection->getSegments().length() != 1) return nullptr;
    return dynamic_cast<PathSeg*>(selection->getSegments()[0]);
}

// Select All, and the Path Edit bar's select tool it makes current.
constexpr int kCmdSelectAll = 155, kCmdSelectTool = 156, kPathEditBar = 2;
constexpr int kCmdUndo = 143, kCmdRedo = 144, kCmdCut = 145, kCmdCopy = 146, kCmdPaste = 147;
constexpr int kFirstNudge = 367, kLastNudge = 370;
// Apply Style... of the group menu and Shift+L.
constexpr int kCmdApplyStyle = 32774;
constexpr int kCmdRemoveTextEdits = 32792;
constexpr int kCmdSegmentSettings = 1007;
constexpr int kCmdGenerateSelection = 1012;
constexpr int kCmdGenerateAll = 179;
// The File bar's Save Design to Font.
constexpr int kCmdSaveDesignToFont = 412;
constexpr int kObjectVerb = POleWin::kObjectCommand, kLastObjectVerb = POleWin::kLastVerbCommand;
constexpr UINT kNudgePeriod = 2000;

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

    if (id >= kFirstNudge && id <= kLastNudge) {
        if (!nudgeTimerId_) nudgeTimerId_ = SetTimer(getHWND(), kNudgeTimer, kNudgePeriod, nullptr);
        nudgeSelection(e);
        return handled();
    }

    if (id == kCmdRotate || id == kCmdResize) {
        // Ctrl+T and Ctrl+R: the design window's own dialogs over its
        // selection, whose answer is this one's; the status line stays.
        auto* unified = dynamic_cast<UnifiedWindow*>(getActiveDesignWin());
        if (unified && unified->getSelection(0))
            return id == kCmdRotate ? unified->rotateSelection() : unified->resizeSelection();
        return handled();
    }
    if (id == kCmdSelectAll) {
        // Every visible segment that is not locked, with the select tool
        // current; the status line keeps the selection's size.
        DesignWin* window = getActiveDesignWin();
        auto* outline = dynamic_cast<DozWin*>(window);
        PDesign* design = outline ? outline->currentDesign() : nullptr;
        if (!outline || !design || window->isReadOnly() || !isOutlineWindow(window)) return handled();
        selectToolBarButton(kCmdSelectTool, getToolBarAt(kPathEditBar));
        auto* selection = new PSelection;
        for (int i = 0; i < design->numSegs(); ++i)
            if (GenericSegment* s = design->segment(i); s && !design->getFilterMap().isHidden(s) && !s->isLocked())
                selection->add(s);
        outline->setSelection(selection, 1);
        return 1;
    }
    if (id == kCmdShortcutMenu) {
        showOutlineShortcutMenu(getActiveDesignWin());
        return handled();
    }
    if (within(id, kOutlineContext)) {
        auto* window = getActiveDesignWin();
        if (auto* outline = dynamic_cast<DozWin*>(window); outline && !window->isReadOnly())
            outline->processCommandEvent(e);
        return handled();
    }

    if (id == kCmdEntryAndExit) {
        // The general entry tool, or for one selected path segment the
        // entry tool of its fill kind's chain; activated also without an
        // outline window.
        if (registry && tools) {
            PTool* tool = registry->getEntryTool();
            if (PathSeg* path = singleSelectedPathSeg(getActiveDesignWin())) {
                if (path->isTatamiSeg()) tool = registry->getTatamiEntryTool();
                if (path->isDogstitchSeg()) tool = registry->getDogstitchEntryTool();
                const int type = path->getStitchClientType();
                if (type == SCT_ComplexFill || type == SCT_ComplexSequinFill || type == SCT_RhinestoneFill)
                    tool = registry->getComplexFillEntryTool();
            }
            if (tool) tools->setCurrentTool(tool);
        }
        return handled();
    }
    if (id >= kCmdSequinType1 && id <= kCmdSequinType21) {
        // Alt+1 to Alt+4 choose the sequin the Freeplace Sequin tool places,
        // while it is the current tool.
        PTool* freeplace = registry ? registry->getFreeplaceSequinTool() : nullptr;
        if (freeplace && tools && tools->getCurrentTool() == freeplace)
            if (auto* sequins = dynamic_cast<SemiAutoSequinTool*>(freeplace)) {
                sequins->setSequinType(id - kCmdSequinType1);
                statusln(sequins->getSequinTypeText().c_str(), 3);
            }
        return handled();
    }
    for (const ButtonCommands& b : kButtons)
        if (within(id, b.ids)) {
            if (b.slot >= 0) selectToolBarButton(id, getToolBarAt(b.slot));
            return handled();
        }

    if (id == kCmdApplyStyle) {
        // The chosen style (or the reset style) goes onto the selection of
        // the active outline window as one undoable step.
        if (auto* outline = dynamic_cast<DozWin*>(getActiveDesignWin()); outline && !outline->isReadOnly()) {
            PString chosen;
            ApplyStyleDlg dialog(&chosen);
            if (dialog.DoModal() == IDOK && chosen.length() > 0) outline->applyStyleByName(chosen);
        }
        return handled();
    }
    if (id == kCmdUndo || id == kCmdRedo) {
        if (id == kCmdUndo)
            undoCommand();
        else
            redoCommand();
        return handled();
    }
    if (id == kCmdCut || id == kCmdCopy || id == kCmdPaste) {
        if (id == kCmdCut)
            cutSelection();
        else if (id == kCmdCopy)
            copySelection();
        else
            pasteClipboard();
        return handled();
    }
    if (id == kCmdSegmentSettings) return segmentSettingsCommand();
    if (id == kCmdGenerateSelection) {
        // The outline window regenerates its own selection.
        DesignWin* window = getActiveDesignWin();
        PDesign* design = window ? window->getDesign() : nullptr;
        if (window && isOutlineWindow(window) && design && design->numSegs() > 0) window->processCommandEvent(e);
        return handled();
    }
    if (id == kCmdGenerateAll) {
        // The active outline window stitches its whole design anew.
        auto* outline = dynamic_cast<DozWin*>(getActiveDesignWin());
        if (outline && outline->generateAll()) return handled();
        return notHandled();
    }
    if (mainauto::runAutoCommand(*this, id)) return handled();
    if (id == kCmdSaveDesignToFont) {
        saveDesignToFont();
        return handled();
    }
    if (id == kCmdRemoveTextEdits) {
        // The outline window takes the edits off its selected lettering.
        DesignWin* window = getActiveDesignWin();
        if (window && isOutlineWindow(window)) window->processCommandEvent(e);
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

int MainWindow::segmentSettingsCommand() {
    DesignWin* active = getActiveDesignWin();
    if (!active) return notHandled();
    auto* outline = dynamic_cast<DozWin*>(active);
    if (!outline || outline->isReadOnly()) return handled();
    // What the person works on: the entry or lettering tool being used,
    // else every selected segment (a group with its members).
    const OutlineSeams& seams = outlineSeams();
    PTool* tool = seams.activePunchTool ? seams.activePunchTool() : nullptr;
    if (!tool && seams.activeTextTool) tool = seams.activeTextTool();
    PList<PSetting*> shown;
    if (tool) {
        tool->getSettingList(shown);
    } else {
        PSelection* selection = outline->getSelection(0);
        if (!selection) return notHandled();
        // Quick lettering takes its settings from its name list.
        if (selection->hasQuickSeg()) return handled();
        for (GenericSegment* segment : selection->getSegments())
            if (segment) segment->getAllSettingList(shown);
    }
    runSegmentSettingsSheet(this, outline, shown);
    return handled();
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

int MainWindow::saveDesignToFont() {
    auto* unified = dynamic_cast<UnifiedWindow*>(getActiveDesignWin());
    return unified ? unified->saveToFont() : 0;
}
