// The main window's Edit and Segment menu commands: the rows the dispatcher
// runs for them, and the handlers that work on the active design window.
// Commands that change the design become one undoable command of the
// window's log; selection, tool and lock changes act directly.
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PCommandLog.h"
#include "corvane/PDockableToolBar.h"
#include "corvane/PTool.h"
#include "corvane/PToolWin.h"
#include "designwin/DesignWin.h"
#include "designwin/MenuPopups.h"
#include "designwin/PCanvas.h"
#include "designwin/POleWin.h"
#include "designwin/PchWin.h"
#include "designwin/WindowKind.h"
#include "dialogs/AppMessageBox.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/PGroupSegCmd.h"
#include "editcmds/ResequenceCmds.h"
#include "editcmds/VertexCmds.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PEvent.h"
#include "kestrow/PMenu.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/MainCommandTable.h"
#include "mainwin/MainWindow.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/UnifiedWindow.h"
#include "stitchedit/StitchInsertCmds.h"
#include <climits>

namespace {

// The tool bars whose buttons these commands choose, by their slot.
constexpr int kEditCmdsPathEditBar = 2, kEditCmdsStitchEditBar = 6, kEditCmdsSettingsPainterBar = 10;
// These ids are also written as numbers in the rows below, and the two must agree: selectAll
// presses the button of 156, and escapeCommand sends 158 back through the dispatcher to reach the
// row of emptySelection.
constexpr int kEditCmdsSelectTool = 156, kEditCmdsEmptySelection = 158;
constexpr int kEditCmdsEraseOutline = 151, kEditCmdsEraseStitch = 152, kEditCmdsGroup = 170, kEditCmdsUngroup = 171;
// The strings of the messages and questions.
constexpr int kEditCmdsCannotGroup = 1302, kEditCmdsByColorQuestion = 1578;

// Without a string manager the text is empty, so a message box that uses it still opens, only
// without its words.
PString editCmdsString(int id) {
    PStringResManager* strings = getStringResManager();
    return strings ? strings->get(id) : PString();
}

IToolApp* editCmdsTools(MainWindow& main) { return dynamic_cast<IToolApp*>(main.getApp()); }

// No tool application or no current tool counts as idle, so a command that asks this goes on.
bool editCmdsToolBusy(MainWindow& main) {
    IToolApp* tools = editCmdsTools(main);
    PTool* tool = tools ? tools->getCurrentTool() : nullptr;
    return tool && tool->isToolBusy();
}

// The active window's outline layer when it is an outline window that may
// be changed; null otherwise.
DozWin* editCmdsWritableOutline(MainWindow& main) {
    // Both the class and the window's kind must fit. The outline test comes first because it also
    // proves that window is not null before its read-only state is asked.
    DesignWin* window = main.getActiveDesignWin();
    auto* outline = dynamic_cast<DozWin*>(window);
    return outline && isOutlineWindow(window) && !window->isReadOnly() ? outline : nullptr;
}

// Outline (0) or stitch (1) mode of the window, -1 for neither: a unified
// window by the layer it shows, another by the layer it has.
int editCmdsMode(DesignWin* window) {
    // The window must not be null; deleteSelection tests that before it asks. A unified window is
    // judged by its mode and not by its kind, with stitch mode tested first. With -1
    // deleteSelection builds no command.
    if (window->isUnified()) {
        auto* layer = dynamic_cast<PchWin*>(window);
        if (layer && layer->isInStitchMode()) return 1;
        return isInOutlineMode(window) ? 0 : -1;
    }
    // The outline test comes first, so a window that passes both kind tests counts as outline.
    if (isOutlineWindow(window)) return 0;
    return isStitchWindow(window) ? 1 : -1;
}

// ---- the shortcut menu ----

// Where a menu anchored at the design point shows: the point on the
// canvas, or the middle of the canvas when the point lies out of view; in
// screen coordinates.
GPoint editCmdsMenuPlace(DesignWin* window, PCanvas* canvas, const DPoint* anchor) {
    // The middle is the starting value, and only an anchor in view replaces it. On a canvas of 800
    // by 600 that is (400, 300). An anchor that maps to x = 799 is used, while x = 800 is already
    // outside because the right and bottom edges do not belong to the area.
    RECT r{};
    GetClientRect(canvas->getHWND(), &r);
    GPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    if (anchor) {
        DozWinGC gc(window);
        const GPoint point = gc.logicalToDevice(*anchor);
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) at = point;
    }
    // The point is in canvas coordinates up to here and is converted in place, so the view test
    // above has to come before this step.
    canvas->clientToScreen(at);
    return at;
}

// The menu key. In stitch mode: the stitch menu at the current stitch
// (nothing without one). In outline mode: the group menu of the selection,
// at the middle of the first selected segment's extent; without a selection
// the selected embedded object's menu, at the object's corner. Nothing
// without either.
void editCmdsShortcutMenu(DesignWin* window) {
    // Each of the three menus is prepared first and tracked afterwards, at a place from
    // editCmdsMenuPlace. The stitch branch returns in every case, so a unified window in stitch
    // mode never reaches the outline menus.
    auto* outline = dynamic_cast<DozWin*>(window);
    if (!outline || window->isReadOnly()) return;
    PCanvas* canvas = window->getCanvas();
    if (!canvas) return;
    if (auto* unified = dynamic_cast<UnifiedWindow*>(window); unified && unified->isInStitchMode()) {
        PStcNode* current = unified->getCurrentStitchNode();
        if (!current || !unified->showStitchMenu()) return;
        const DPoint at(current->getStitch().xval(), current->getStitch().yval());
        outline->trackPopupMenu(editCmdsMenuPlace(window, canvas, &at));
        return;
    }
    if (!isInOutlineMode(window)) return;
    // A selection that exists but holds no segment ends here as well: the embedded object's menu
    // is tried only when there is no selection object at all.
    if (PSelection* selection = outline->getSelection(0)) {
        GenericSegment* first = selection->getNumSegments() > 0 ? selection->getSegment(0) : nullptr;
        if (!first) return;
        outline->showGroupMenu(first);
        DPoint lo, hi;
        // An answer of 0 means that lo and hi were filled in. Corners (10, 20) and (30, 60) give
        // the middle (20, 40); without an extent a null anchor is passed and the menu opens in the
        // middle of the canvas.
        const bool extent = first->getZExtents(lo, hi) == 0;
        const DPoint middle((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
        outline->trackPopupMenu(editCmdsMenuPlace(window, canvas, extent ? &middle : nullptr));
        return;
    }
    auto* objects = dynamic_cast<POleWin*>(canvas);
    if (!objects || !objects->hasSelectedSite() || !objects->getObjectMenu()) return;
    const DPoint corner = objects->showObjectMenu();
    PMenu shown;
    // What is tracked is the first submenu of the object menu, not the menu itself. The test above
    // has made sure that the menu exists.
    shown.attachMenu(GetSubMenu(objects->getObjectMenu(), 0));
    objects->createCoolMenu(&shown);
    // The object's commands (delete, its verbs) are the canvas's own.
    shown.trackMenu(editCmdsMenuPlace(window, canvas, &corner), objects);
}

// The one selected segment of an outline window when it is a path segment;
// null otherwise.
PathSeg* editCmdsSinglePathSeg(DesignWin* window) {
    // A null window is accepted, since the cast then gives null. Read-only is not tested, so the
    // entry tool can be chosen by the selected segment in a design that may not be changed.
    auto* outline = dynamic_cast<DozWin*>(window);
    if (!outline || !isOutlineWindow(window)) return nullptr;
    PSelection* selection = outline->getSelection(0);
    if (!selection || selection->getSegments().length() != 1) return nullptr;
    return dynamic_cast<PathSeg*>(selection->getSegments()[0]);
}

// ---- the rows ----

int editRowUndo(MainWindow& m, PEvent&) {
    // undoCommand gives no answer, and does nothing while a tool is busy. The row answers 1 either
    // way, so the dispatcher treats the command as done and does not offer it to the design
    // window. Redo, cut, copy and paste work alike.
    m.undoCommand();
    return 1;
}
int editRowRedo(MainWindow& m, PEvent&) {
    m.redoCommand();
    return 1;
}
int editRowCut(MainWindow& m, PEvent&) {
    m.cutSelection();
    return 1;
}
int editRowCopy(MainWindow& m, PEvent&) {
    m.copySelection();
    return 1;
}
int editRowPaste(MainWindow& m, PEvent&) {
    m.pasteClipboard();
    return 1;
}
// The commands that choose their own button on one of the bars.
template <int Bar>
int editRowButton(MainWindow& m, PEvent& e) {
    // The slot is a template argument because a row holds a plain function pointer, which cannot
    // carry data: each bar gets its own function. The id comes from the event, so one row can
    // serve several buttons, such as 160 and 161. A null bar is ignored by selectToolBarButton.
    MainWindow::selectToolBarButton(e.getCommandId(), m.getToolBarAt(Bar));
    return 1;
}
int editRowDelete(MainWindow& m, PEvent&) { return m.deleteSelection(); }
int editRowGroupOrErase(MainWindow& m, PEvent& e) { return m.groupOrErase(e.getCommandId()); }
int editRowUnlockAll(MainWindow& m, PEvent&) { return m.unlockAllSegments(); }
int editRowShortcutMenu(MainWindow& m, PEvent&) { return m.showShortcutMenu(); }
int editRowSelectAll(MainWindow& m, PEvent&) { return m.selectAll(); }
int editRowEmptySelection(MainWindow& m, PEvent&) { return m.emptySelection(); }
int editRowEscape(MainWindow& m, PEvent& e) { return m.escapeCommand(e); }

// The answer of saveDesignToFont is dropped on purpose of the exit: a 0 under Cleared would clear
// the whole status line and offer the command to the design window.
int editRowSaveDesignToFont(MainWindow& m, PEvent&) {
    m.saveDesignToFont();
    return 1;
}

// A handler whose row is Direct looks after the status line itself: with Cleared, the size that
// Select All leaves there would be wiped at once. Where a Cleared row's need is not met the
// command still counts as handled, so Delete on a read-only design goes no further.
constexpr MainCommandRow kEditRows[] = {
    {143, 143, CommandNeed::Window, editRowUndo, CommandExit::Cleared},
    {144, 144, CommandNeed::Window, editRowRedo, CommandExit::Cleared},
    {145, 145, CommandNeed::Writable, editRowCut, CommandExit::Cleared},
    {146, 146, CommandNeed::Writable, editRowCopy, CommandExit::Cleared},
    {147, 147, CommandNeed::Writable, editRowPaste, CommandExit::Cleared},
    {148, 149, CommandNeed::Nothing, editRowButton<kEditCmdsSettingsPainterBar>, CommandExit::Cleared},
    {150, 150, CommandNeed::Writable, editRowDelete, CommandExit::Cleared},
    {151, 152, CommandNeed::WritableOutline, editRowGroupOrErase, CommandExit::Cleared},
    {153, 153, CommandNeed::Nothing, editRowUnlockAll, CommandExit::Direct},
    {154, 154, CommandNeed::Writable, editRowShortcutMenu, CommandExit::Cleared},
    {155, 155, CommandNeed::Nothing, editRowSelectAll, CommandExit::Direct},
    {156, 157, CommandNeed::Nothing, editRowButton<kEditCmdsPathEditBar>, CommandExit::Cleared},
    {158, 158, CommandNeed::Writable, editRowEmptySelection, CommandExit::Cleared},
    {159, 159, CommandNeed::Nothing, editRowButton<kEditCmdsPathEditBar>, CommandExit::Cleared},
    {160, 161, CommandNeed::Nothing, editRowButton<kEditCmdsStitchEditBar>, CommandExit::Cleared},
    {433, 433, CommandNeed::Nothing, editRowButton<kEditCmdsPathEditBar>, CommandExit::Cleared},
    {413, 413, CommandNeed::Nothing, editRowEscape, CommandExit::Direct},
    // The File bar's Save Design to Font.
    {412, 412, CommandNeed::Nothing, editRowSaveDesignToFont, CommandExit::Cleared},
};

// Answers 1 rather than 0, so that a command without effect ends here and is not offered to the
// design window.
int segmentRowNothing(MainWindow&, PEvent&) { return 1; }
int segmentRowEntryExit(MainWindow& m, PEvent&) { return m.activateEntryExitTool(); }
int segmentRowInsertBefore(MainWindow& m, PEvent&) { return m.insertBefore(); }
int segmentRowInsertAfter(MainWindow& m, PEvent&) { return m.insertAfter(); }
// The formula counts down from kToEnd: 172 gives kToEnd, 173 gives kToEnd - 1 and 175 gives kToEnd
// - 3. It holds only while the targets of ResequenceSegCmd keep that order and spacing, and while
// the row takes just these four ids.
int segmentRowResequence(MainWindow& m, PEvent& e) {
    // 172 to 175: to the end, to the start, later by one, earlier by one.
    return m.resequenceSelection(ResequenceSegCmd::kToEnd - (e.getCommandId() - 172));
}
int segmentRowByColor(MainWindow& m, PEvent&) { return m.resequenceByColor(); }
int segmentRowConsecutively(MainWindow& m, PEvent&) { return m.resequenceConsecutively(); }
int segmentRowGenerateSelection(MainWindow& m, PEvent& e) { return m.generateSelection(e); }
int segmentRowGenerateAll(MainWindow& m, PEvent&) { return m.generateAll(); }
int segmentRowAutoBreakUp(MainWindow& m, PEvent&) { return m.autoBreakUp(); }
int segmentRowAutoStartStop(MainWindow& m, PEvent&) { return m.autoStartStop(); }
int segmentRowAutoSequence(MainWindow& m, PEvent&) { return m.autoSequence(); }
int segmentRowAutoConnect(MainWindow& m, PEvent&) { return m.autoConnect(); }
int segmentRowAutoSatin(MainWindow& m, PEvent& e) { return m.autoSatin(e); }

// Insert Before and Insert After are Direct because their handlers clear the status line
// themselves, and their 0 must pass on without the whole line being cleared. The Unified need does
// not ask for a writable window, so the handlers of 32796 and 32799 test read-only on their own.
constexpr MainCommandRow kSegmentRows[] = {
    {162, 164, CommandNeed::Nothing, editRowButton<kEditCmdsPathEditBar>, CommandExit::Cleared},
    {435, 435, CommandNeed::Nothing, editRowButton<kEditCmdsPathEditBar>, CommandExit::Cleared},
    // Set Design Start/End, Select Laser Boxes, Change Commands and the
    // needle patterns have no effect.
    {165, 165, CommandNeed::Nothing, segmentRowNothing, CommandExit::Cleared},
    {166, 166, CommandNeed::Nothing, segmentRowEntryExit, CommandExit::Cleared},
    {167, 167, CommandNeed::Nothing, segmentRowNothing, CommandExit::Cleared},
    {168, 168, CommandNeed::Nothing, segmentRowInsertBefore, CommandExit::Direct},
    {169, 169, CommandNeed::Nothing, segmentRowInsertAfter, CommandExit::Direct},
    {170, 171, CommandNeed::WritableOutline, editRowGroupOrErase, CommandExit::Cleared},
    {172, 175, CommandNeed::Nothing, segmentRowResequence, CommandExit::Direct},
    {176, 176, CommandNeed::WritableOutline, segmentRowByColor, CommandExit::Cleared},
    {445, 445, CommandNeed::WritableOutline, segmentRowConsecutively, CommandExit::Cleared},
    {177, 178, CommandNeed::Nothing, segmentRowNothing, CommandExit::Cleared},
    {1012, 1012, CommandNeed::Outline, segmentRowGenerateSelection, CommandExit::Cleared},
    {179, 179, CommandNeed::Nothing, segmentRowGenerateAll, CommandExit::Direct},
    {1023, 1023, CommandNeed::WritableOutline, segmentRowAutoBreakUp, CommandExit::Cleared},
    {32772, 32772, CommandNeed::WritableOutline, segmentRowAutoStartStop, CommandExit::Cleared},
    {32773, 32773, CommandNeed::WritableOutline, segmentRowAutoSequence, CommandExit::Cleared},
    {32796, 32796, CommandNeed::Unified, segmentRowAutoConnect, CommandExit::Cleared},
    {32799, 32799, CommandNeed::Unified, segmentRowAutoSatin, CommandExit::Cleared},
};

}  // namespace

// The span covers a constant array that lives for the whole run, so a row pointer found through it
// stays valid. Its length comes from the array, and a new row needs no count changed.
std::span<const MainCommandRow> editCommandRows() { return kEditRows; }
std::span<const MainCommandRow> segmentCommandRows() { return kSegmentRows; }

// Picks at most one command by the window's mode and leaves the deleting to the log, which makes
// it undoable. The answer is 1 even when nothing was deleted, so the design window is not offered
// the command as well.
int MainWindow::deleteSelection() {
    DesignWin* window = getActiveDesignWin();
    if (!window || window->isReadOnly() || editCmdsToolBusy(*this)) return 1;
    const int mode = editCmdsMode(window);
    PCommand* command = nullptr;
    if (mode == 0) {
        auto* outline = dynamic_cast<DozWin*>(window);
        IToolApp* tools = editCmdsTools(*this);
        IToolRegistry* registry = getToolRegistry();
        PTool* vertexTool = registry ? registry->getVertexSelectTool() : nullptr;
        PSelection* selection = outline ? outline->getSelection(0) : nullptr;
        auto* objects = dynamic_cast<POleWin*>(window->getCanvas());
        // The vertex tool goes first and excludes the other cases: while it is current, Delete is
        // about vertices, and the selected segments are not touched even if no command comes back.
        // The embedded object has its turn only without a segment selection.
        if (outline && vertexTool && tools && tools->getCurrentTool() == vertexTool) {
            auto* console = dynamic_cast<IConsoleApp*>(getApp());
            // Without a design context the flag passed on is 0, the same as when generating on
            // node edits is switched off.
            PProfileDesignContext* context = console ? console->getDesignContext() : nullptr;
            command =
                editcmds::makeDeleteSelectedVerticesCmd(outline, context && context->getGenerateOnNodeEdit() ? 1 : 0);
        } else if (selection) {
            command = new PDeleteGroupCmd(window, *selection);
        } else if (objects && objects->hasSelectedSite()) {
            command = new PDeleteOleObjectCmd(window);
        }
    } else if (mode == 1) {
        auto* stitches = dynamic_cast<PchWin*>(window);
        // Selected stitches go before the current stitch, which is deleted only when there is no
        // stitch selection.
        if (PStcSelection* selection = stitches ? stitches->getStitchSelection() : nullptr)
            command = new PDeleteStcGroupCmd(window, *selection);
        else if (PStcNode* current = stitches ? stitches->getCurrentStitchNode() : nullptr)
            command = new PDeleteStcPointCmd(window, current);
    }
    // The command may be null here, which logOnDesignWindow takes as nothing to do. It also
    // deletes a command it cannot log, so the pointer must not be used after this call.
    logOnDesignWindow(window, command);
    return 1;
}

namespace {}  // namespace

// The row is Direct, so each way out settles the status line itself. The 0 clears only section 0
// and lets the command go on to the design window; handled() clears three sections and ends it.
int MainWindow::insertBefore() {
    DesignWin* window = getActiveDesignWin();
    auto* unified = dynamic_cast<UnifiedWindow*>(window);
    if (!unified || window->isReadOnly()) {
        clearStatusLine(0);
        return 0;
    }
    if (unified->isInStitchMode()) {
        // The stitch segment splits at the current stitch.
        unified->splitSegmentAtStitch();
    } else {
        // The argument tells the two insert commands apart: 1 here for before, 2 in insertAfter.
        unified->toggleInsertMode(1);
    }
    return handled();
}

int MainWindow::insertAfter() {
    // The cast narrows a writable outline window to a unified one, and null from either step ends
    // in the same refusal. Unlike insertBefore there is no branch for stitch mode.
    auto* outline = dynamic_cast<UnifiedWindow*>(editCmdsWritableOutline(*this));
    if (!outline) {
        clearStatusLine(0);
        return 0;
    }
    outline->toggleInsertMode(2);
    return handled();
}

// Serves four ids from two rows, both Cleared. A 0 therefore clears the whole status line and
// offers the command to the design window, while a 1 ends it. The erase ids only press a tool
// button, so they are dealt with before a selection is asked for.
int MainWindow::groupOrErase(int commandId) {
    DozWin* outline = editCmdsWritableOutline(*this);
    if (!outline) return 1;
    if (commandId == kEditCmdsEraseOutline || commandId == kEditCmdsEraseStitch) {
        selectToolBarButton(commandId, getToolBarAt(commandId == kEditCmdsEraseOutline ? kEditCmdsPathEditBar
                                                                                       : kEditCmdsStitchEditBar));
        return 1;
    }
    PSelection* selection = outline->getSelection(0);
    if (!selection) return 0;
    if (commandId == kEditCmdsGroup) {
        const PList<GenericSegment*>& segments = selection->getSegments();
        // The test comes before the command is built, so a selection that cannot be grouped leaves
        // nothing in the log. The user gets a message instead.
        if (!canGroupSegments(segments)) {
            PMessageBox(this, 0, 1).execute(appTitle(), editCmdsString(kEditCmdsCannotGroup));
            return 0;
        }
        logOnDesignWindow(outline, new PGroupSegCmd(outline, segments));
        outline->repaint(1);
        return 1;
    }
    // Ungroup works on exactly one selected segment; with two groups selected it answers 0 and
    // neither is taken apart.
    if (commandId != kEditCmdsUngroup || selection->getNumSegments() != 1) return 0;
    // A group is known by its kind: its name is the user's to change, and
    // any segment may carry the name a new group gets.
    GenericSegment* only = selection->getSegment(0);
    // The isGroupSeg test is what permits the static_cast below, which checks nothing at run time.
    // The two must stay together.
    if (!only || !only->isGroupSeg()) return 0;
    logOnDesignWindow(outline, new PUnGroupSegCmd(outline, static_cast<PGroupSeg*>(only)));
    outline->repaint(1);
    return 1;
}

int MainWindow::unlockAllSegments() {
    // Not undoable, and a read-only design may be unlocked too.
    auto* unified = dynamic_cast<UnifiedWindow*>(getActiveDesignWin());
    // The row is Direct, so without a unified window handled() has to clear the status sections
    // here. After an unlocking the line is left as it stands.
    if (!unified) return handled();
    unified->getUnifiedDesign()->unlockSegments();
    return 1;
}

int MainWindow::showShortcutMenu() {
    editCmdsShortcutMenu(getActiveDesignWin());
    return 1;
}

int MainWindow::selectAll() {
    DozWin* outline = editCmdsWritableOutline(*this);
    PDesign* design = outline ? outline->currentDesign() : nullptr;
    // Covers a missing, read-only or non-outline window as well as a window without a design. The
    // row has no need of its own, so all of these cases arrive here.
    if (!design) return handled();
    selectToolBarButton(kEditCmdsSelectTool, getToolBarAt(kEditCmdsPathEditBar));
    auto* selection = new PSelection;
    const PFilterMap& filter = design->getFilterMap();
    // Hidden and locked segments are left out: of ten segments with two hidden and one other
    // locked, seven are selected. If none qualifies, the window is still given a selection, an
    // empty one.
    for (int i = 0; i < design->numSegs(); ++i)
        if (GenericSegment* s = design->segment(i); s && !filter.isHidden(s) && !s->isLocked()) selection->add(s);
    // The new selection is handed to the window and not deleted here.
    outline->setSelection(selection, 1);
    // The status line keeps the selection's size.
    return 1;
}

int MainWindow::emptySelection() {
    IToolApp* tools = editCmdsTools(*this);
    DesignWin* window = getActiveDesignWin();
    if (!tools || !window) return 1;
    PTool* current = tools->getCurrentTool();
    // The current tool is asked first. If it answers that it has used the command for itself, the
    // selection stays as it is, and a second call may then empty it.
    if (current && current->cancelDeselect()) return 1;
    if (auto* outline = dynamic_cast<DozWin*>(window); outline && isOutlineWindow(window)) {
        // The copy has to be saved before the selection is set to null, since afterwards there is
        // nothing left to copy.
        outline->saveSelectionCopy();
        outline->setSelection(nullptr, 1);
    }
    // Activated again, the tool drops what it held of the selection.
    tools->setCurrentTool(current);
    return 1;
}

int MainWindow::escapeCommand(PEvent& e) {
    DesignWin* window = getActiveDesignWin();
    if (!window) return handled();
    // A running stitch drawing takes the key alone.
    if (auto* unified = dynamic_cast<UnifiedWindow*>(window); unified && unified->stopPlayer()) return handled();
    // Escape is turned into command 158 and sent through the dispatcher, not straight to
    // emptySelection. That way it ends nudging and meets the Writable need of its row, so a
    // read-only window keeps its selection. The calls do not go round in a circle, because 158 has
    // a row of its own.
    PEvent empty(e.getWindow(), e.getMessage(), static_cast<WPARAM>(kEditCmdsEmptySelection), e.getLParam());
    processCommandEvent(empty);
    // The design window gets Escape too.
    return 0;
}

int MainWindow::activateEntryExitTool() {
    IToolApp* tools = editCmdsTools(*this);
    IToolRegistry* registry = dynamic_cast<IToolRegistry*>(getApp());
    if (!tools || !registry) return 1;
    // The general entry tool is the default and stays when there is no single selected path
    // segment, or when none of the tests below matches.
    PTool* tool = registry->getEntryTool();
    if (PathSeg* path = editCmdsSinglePathSeg(getActiveDesignWin())) {
        // The later test that matches wins.
        if (path->isTatamiSeg()) tool = registry->getTatamiEntryTool();
        // A segment that passes the tatami test and also has the type SCT_ComplexFill ends with
        // the complex fill tool, because that test comes last. Changing the order changes the tool
        // for such segments.
        if (path->isDogstitchSeg()) tool = registry->getDogstitchEntryTool();
        const int type = path->getStitchClientType();
        if (type == SCT_ComplexFill || type == SCT_ComplexSequinFill || type == SCT_RhinestoneFill)
            tool = registry->getComplexFillEntryTool();
    }
    if (tool) tools->setCurrentTool(tool);
    return 1;
}

int MainWindow::resequenceSelection(int target) {
    DozWin* outline = editCmdsWritableOutline(*this);
    PSelection* selection = outline ? outline->getSelection(0) : nullptr;
    if (!selection) return handled();
    // The -1 stands where resequenceConsecutively passes a position; the targets that come from
    // the row carry none.
    logOnDesignWindow(outline, new ResequenceSegCmd(outline, selection, target, -1));
    return 1;
}

int MainWindow::resequenceByColor() {
    DozWin* outline = editCmdsWritableOutline(*this);
    if (!outline) return 1;
    // Only No stops the command. The question comes before the command is built, so a refusal
    // leaves neither a command to delete nor an entry in the log.
    if (PMBYesNo(this).execute(appTitle(), editCmdsString(kEditCmdsByColorQuestion)) == PMessageBox::No) return 1;
    logOnDesignWindow(outline, new ResequenceByColorCmd(outline));
    return 1;
}

int MainWindow::resequenceConsecutively() {
    DozWin* outline = editCmdsWritableOutline(*this);
    PSelection* selection = outline ? outline->getSelection(0) : nullptr;
    PDesign* design = outline ? outline->currentDesign() : nullptr;
    // Fewer than two segments are already consecutive, so nothing is logged and no empty undo step
    // appears.
    if (!selection || !design || selection->getNumSegments() < 2) return 1;
    // Finds the lowest design index in the selection, whatever order it was selected in: indexes
    // 7, 3 and 9 give 3, the position handed to the command. INT_MAX marks that none was found
    // yet.
    int first = INT_MAX;
    for (GenericSegment* s : selection->getSegments()) {
        // A null segment gets -1, and a negative index is skipped, so it can never become the
        // lowest position.
        const int index = s ? design->getSegmentIndex(s) : -1;
        if (index >= 0 && index < first) first = index;
    }
    if (first == INT_MAX) return 1;
    logOnDesignWindow(outline, new ResequenceSegCmd(outline, selection, ResequenceSegCmd::kToPosition, first));
    return 1;
}

int MainWindow::generateSelection(PEvent& e) {
    // The outline window regenerates its own selection.
    DesignWin* window = getActiveDesignWin();
    PDesign* design = window ? window->getDesign() : nullptr;
    // The event is passed on unchanged and the window's answer is dropped. Returning 1 keeps the
    // dispatcher from offering the same command to the window a second time.
    if (design && design->numSegs() > 0) window->processCommandEvent(e);
    return 1;
}

int MainWindow::generateAll() {
    // Without a writable unified window the design window is offered the
    // command.
    auto* unified = dynamic_cast<UnifiedWindow*>(getActiveDesignWin());
    // Since the row is Direct, this 0 leaves the dispatcher as it is and the status line is kept.
    // The answer of the window's own generateAll is passed on the same way.
    if (!unified || unified->isReadOnly()) return 0;
    return unified->generateAll();
}

int MainWindow::autoSatin(PEvent& e) {
    // The outline layer merges the selection by its intersections.
    auto* unified = dynamic_cast<UnifiedWindow*>(getActiveDesignWin());
    // The qualified name calls the outline layer's handler directly, past any override in
    // UnifiedWindow. The row asks only for a unified window, so read-only is tested here; the
    // answer is 1 even when nothing ran.
    if (unified && !unified->isReadOnly()) unified->DozWin::processCommandEvent(e);
    return 1;
}
