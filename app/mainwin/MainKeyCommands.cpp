// The rows of the main window's key, machine and context command families,
// and the keys that work on the design window under the pointer, on its
// ribbon's navigator and on its hidden segments.
#include "core/platform.h"
#include "corvane/PDockableToolBar.h"
#include "corvane/PTool.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "designwin/DesignWinRibbon.h"
#include "designwin/PCanvas.h"
#include "designwin/WindowKind.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/GContext.h"
#include "mainwin/MainCommandTable.h"
#include "mainwin/MainWindow.h"
#include "mainwin/SettingChange.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "progsettings/ApplyStyleDlg.h"
#include "wexlin/PBoxForm.h"

namespace {

int keyCmdCommandId(const PEvent& e) { return LOWORD(e.getWParam()); }

// The dispatcher's handled exit, for the entries that choose their exit
// themselves.
int keyCmdHandled() {
    clearStatusLine(0);
    clearStatusLine(1);
    clearStatusLine(2);
    return 1;
}

// The exit of the pointer keys without a suitable window: the command still
// reaches the design window.
int keyCmdSection0() {
    clearStatusLine(0);
    return 0;
}

// The navigator keys: which ribbon button, and forward (right click) or back.
struct KeyCmdNavigator {
    int id;
    DesignRibbonButton* (DesignWinRibbon::*button)();
    bool forward;
};
constexpr KeyCmdNavigator kKeyCmdNavigators[] = {
    {372, &DesignWinRibbon::getMoveBy100Button, false},     {373, &DesignWinRibbon::getMoveBy1Button, false},
    {374, &DesignWinRibbon::getMoveBy1Button, true},        {375, &DesignWinRibbon::getMoveBy100Button, true},
    {376, &DesignWinRibbon::getMoveByCommandButton, false}, {377, &DesignWinRibbon::getMoveByCommandButton, true},
    {379, &DesignWinRibbon::getMoveToEndsButton, false},    {380, &DesignWinRibbon::getMoveToEndsButton, true},
    {397, &DesignWinRibbon::getMoveBy1Button, true},        {398, &DesignWinRibbon::getMoveBy10Button, true},
    {399, &DesignWinRibbon::getMoveBy100Button, true},      {400, &DesignWinRibbon::getMoveBy1000Button, true},
    {401, &DesignWinRibbon::getMoveByCommandButton, true},  {402, &DesignWinRibbon::getMoveByColorButton, true},
    {403, &DesignWinRibbon::getMoveToEndsButton, true},     {405, &DesignWinRibbon::getMoveBy1Button, false},
    {406, &DesignWinRibbon::getMoveBy10Button, false},      {407, &DesignWinRibbon::getMoveBy100Button, false},
    {408, &DesignWinRibbon::getMoveBy1000Button, false},    {409, &DesignWinRibbon::getMoveByCommandButton, false},
    {410, &DesignWinRibbon::getMoveByColorButton, false},   {411, &DesignWinRibbon::getMoveToEndsButton, false},
};

// The buttons of the group menu's transformation and artwork commands, with
// the slot of their tool bar among the main window's fourteen.
struct KeyCmdButton {
    int id;
    int slot;
};
constexpr int kKeyCmdTransformationBar = 12, kKeyCmdArtToolsBar = 13;
constexpr KeyCmdButton kKeyCmdButtons[] = {
    {32770, kKeyCmdTransformationBar}, {32775, kKeyCmdTransformationBar}, {32776, kKeyCmdTransformationBar},
    {32803, kKeyCmdTransformationBar}, {32800, kKeyCmdArtToolsBar},       {32806, kKeyCmdArtToolsBar},
};

constexpr int kKeyCmdRotate = 1003;
constexpr int kKeyCmdZoomIn = 384;
constexpr int kKeyCmdHideUnselected = 390, kKeyCmdHideSelected = 391;
// Shift+F: the cross's half length and the largest circle, in pixels.
constexpr int kKeyCmdLocateReach = 200;
// What the pause counts into, so that the count is not left out.
volatile int keyCmdLocatePause = 0;

// Where the pointer is on the window's canvas, in the canvas's client
// pixels and in design units; false outside the canvas.
bool keyCmdPointerOnCanvas(DesignWin* window, GPoint& device, DPoint& design) {
    PCanvas* canvas = window->getCanvas();
    if (!canvas || !canvas->getHWND()) return false;
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(canvas->getHWND(), &p);
    RECT r{};
    GetClientRect(canvas->getHWND(), &r);
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) return false;
    device = GPoint(p.x, p.y);
    DesWinGC gc(window);
    design = gc.deviceToLogical(device);
    return true;
}

// ---- the rows' handlers ----

int keyCmdNudge(MainWindow& m, PEvent& e) { return m.nudgeKey(e); }
int keyCmdShowHandles(MainWindow& m, PEvent&) { return m.toggleShowHandles(); }
int keyCmdNavigator(MainWindow& m, PEvent& e) { return m.navigatorKey(keyCmdCommandId(e)); }
int keyCmdSelectHighlighted(MainWindow& m, PEvent&) { return m.selectHighlighted(); }
int keyCmdGuidelines(MainWindow& m, PEvent&) { return m.guidelinesAtPointer(); }
int keyCmdLocate(MainWindow& m, PEvent&) { return m.locatePointer(); }
int keyCmdZoom(MainWindow& m, PEvent& e) { return m.zoomAtPointer(keyCmdCommandId(e) == kKeyCmdZoomIn); }
int keyCmdContextMenu(MainWindow& m, PEvent&) { return m.contextMenuAtSelection(); }
int keyCmdHideShow(MainWindow& m, PEvent& e) { return m.hideOrShowSegments(keyCmdCommandId(e)); }
int keyCmdArtwork(MainWindow& m, PEvent&) { return m.toggleArtworkHidden(); }
int keyCmdSequin(MainWindow& m, PEvent& e) { return m.sequinKey(e); }
int keyCmdMachine(MainWindow& m, PEvent& e) { return m.insertMachineCommand(e); }
int keyCmdForward(MainWindow& m, PEvent& e) { return m.forwardToOutlineWindow(e); }
int keyCmdRotateResize(MainWindow& m, PEvent& e) { return m.rotateOrResize(keyCmdCommandId(e)); }
int keyCmdProperties(MainWindow& m, PEvent&) { return m.segmentProperties(); }
int keyCmdApplyStyle(MainWindow& m, PEvent&) { return m.applyStyleToSelection(); }
int keyCmdButton(MainWindow& m, PEvent& e) { return m.pressToolBarButton(keyCmdCommandId(e)); }

using N = CommandNeed;
using X = CommandExit;

constexpr MainCommandRow kKeyRows[] = {
    {367, 370, N::Nothing, keyCmdNudge, X::Cleared},
    {371, 371, N::Outline, keyCmdShowHandles, X::Cleared},
    {372, 377, N::Nothing, keyCmdNavigator, X::Direct},
    {378, 378, N::Nothing, keyCmdSelectHighlighted, X::Direct},
    {379, 380, N::Nothing, keyCmdNavigator, X::Direct},
    {382, 382, N::Nothing, keyCmdGuidelines, X::Direct},
    {383, 383, N::Nothing, keyCmdLocate, X::Cleared},
    {384, 385, N::Nothing, keyCmdZoom, X::Direct},
    {386, 386, N::WritableOutline, keyCmdContextMenu, X::Cleared},
    {390, 392, N::WritableOutline, keyCmdHideShow, X::Cleared},
    {396, 396, N::Outline, keyCmdArtwork, X::Section0},
    {397, 403, N::Nothing, keyCmdNavigator, X::Direct},
    {405, 411, N::Nothing, keyCmdNavigator, X::Direct},
    {440, 443, N::Nothing, keyCmdSequin, X::Cleared},
};

constexpr MainCommandRow kMachineRows[] = {
    {701, 713, N::Nothing, keyCmdMachine, X::Cleared},
    {717, 719, N::Nothing, keyCmdMachine, X::Cleared},
    {724, 743, N::Nothing, keyCmdMachine, X::Cleared},
};

// The group, vertex and envelope menus' commands the dispatcher takes; the
// generate and automatic ones are the Segment menu's, every other id goes
// on to the design window.
constexpr MainCommandRow kContextRows[] = {
    {1000, 1002, N::WritableOutline, keyCmdForward, X::Cleared},
    {1003, 1004, N::Nothing, keyCmdRotateResize, X::Direct},
    {1005, 1005, N::WritableOutline, keyCmdForward, X::Cleared},
    {1007, 1007, N::Nothing, keyCmdProperties, X::Direct},
    {1014, 1022, N::WritableOutline, keyCmdForward, X::Cleared},
    {1043, 1043, N::WritableOutline, keyCmdForward, X::Cleared},
    {1086, 1086, N::WritableOutline, keyCmdForward, X::Cleared},
    {1088, 1089, N::WritableOutline, keyCmdForward, X::Cleared},
    {1093, 1093, N::WritableOutline, keyCmdForward, X::Cleared},
    {32769, 32769, N::WritableOutline, keyCmdForward, X::Cleared},
    {32770, 32770, N::Nothing, keyCmdButton, X::Cleared},
    {32771, 32771, N::WritableOutline, keyCmdForward, X::Cleared},
    {32774, 32774, N::WritableOutline, keyCmdApplyStyle, X::Cleared},
    {32775, 32776, N::Nothing, keyCmdButton, X::Cleared},
    {32789, 32789, N::WritableOutline, keyCmdForward, X::Cleared},
    // Remove Text Edits: the outline window takes the edits off its
    // selected lettering.
    {32792, 32792, N::Outline, keyCmdForward, X::Cleared},
    {32800, 32800, N::Nothing, keyCmdButton, X::Cleared},
    {32803, 32803, N::Nothing, keyCmdButton, X::Cleared},
    {32806, 32806, N::Nothing, keyCmdButton, X::Cleared},
};

}  // namespace

std::span<const MainCommandRow> keyCommandRows() { return kKeyRows; }
std::span<const MainCommandRow> machineCommandRows() { return kMachineRows; }
std::span<const MainCommandRow> contextCommandRows() { return kContextRows; }

int MainWindow::nudgeKey(PEvent& e) {
    if (!nudgeTimerId_) nudgeTimerId_ = SetTimer(getHWND(), kNudgeTimer, 2000, nullptr);
    // Whatever the nudge made of the key, it was the dispatcher's.
    nudgeSelection(e);
    return 1;
}

int MainWindow::toggleShowHandles() {
    auto* outline = dynamic_cast<DozWin*>(getActiveDesignWin());
    if (!outline) return 1;
    outline->setShowHandles(outline->getShowHandlesSetting() ? 0 : 1);
    outline->repaint(1);
    return 1;
}

int MainWindow::navigatorKey(int id) {
    DesignWin* window = getActiveDesignWin();
    if (!window || window->isReadOnly() || !getApp()) return keyCmdHandled();
    DesignWinRibbon* ribbon = window->getRibbon();
    for (const KeyCmdNavigator& n : kKeyCmdNavigators) {
        if (n.id != id) continue;
        DesignRibbonButton* button = ribbon ? (ribbon->*n.button)() : nullptr;
        if (!button) break;
        if (n.forward) {
            button->rClickEvent();
            button->release();
        } else if (button->handleValidClick()) {
            button->release();
        }
        break;
    }
    // The status line keeps what the navigator said.
    return 1;
}

int MainWindow::selectHighlighted() {
    DesignWin* window = getActiveDesignWin();
    auto* unified = dynamic_cast<UnifiedWindow*>(window);
    if (!unified || window->isReadOnly() || !unified->isInStitchMode()) return keyCmdHandled();
    DozRibbon* ribbon = unified->getDozRibbon();
    if (DesignRibbonButton* button = ribbon ? ribbon->getSelectHighlightedButton() : nullptr)
        button->handleValidClick();
    return 1;
}

int MainWindow::guidelinesAtPointer() {
    DesignWin* window = getActiveDesignWin();
    if (!window) return keyCmdSection0();
    window->setFocus();
    GPoint device;
    DPoint at;
    if (!keyCmdPointerOnCanvas(window, device, at)) return keyCmdSection0();
    window->addVerticalGuide(at.x);
    window->addHorizontalGuide(at.y);
    DesWinGC gc(window);
    gc.setPen(GPen(GColor::DarkGrey));
    gc.setXOR(1);
    window->drawVerticalGuide(gc, at.x);
    window->drawHorizontalGuide(gc, at.y);
    gc.setXOR(0);
    return keyCmdHandled();
}

int MainWindow::locatePointer() {
    POINT p{};
    GetCursorPos(&p);
    GContext screen(static_cast<PWindowObject*>(nullptr));
    screen.setPen(GPen(GColor::White, 2));
    screen.setXOR(1);
    const double x = p.x, y = p.y, reach = kKeyCmdLocateReach;
    auto cross = [&] {
        screen.moveTo(x - reach, y);
        screen.lineTo(x + reach, y);
        screen.moveTo(x, y - reach);
        screen.lineTo(x, y + reach);
    };
    cross();
    // Each circle is drawn and, after a pause that shrinks with it, drawn
    // again, which takes it away.
    for (int r = kKeyCmdLocateReach; r >= 0; --r) {
        screen.circle(DPoint(x, y), r);
        for (int wait = 1000; wait >= 5 * r; --wait) keyCmdLocatePause = wait;
        screen.circle(DPoint(x, y), r);
    }
    cross();
    screen.setXOR(0);
    return 1;
}

int MainWindow::zoomAtPointer(int in) {
    DesignWin* window = getActiveDesignWin();
    if (!window) return keyCmdSection0();
    window->setFocus();
    GPoint device;
    DPoint at;
    if (!keyCmdPointerOnCanvas(window, device, at)) return keyCmdSection0();
    if (in)
        zoomViewIn(window, GRect(at.x, at.y, at.x, at.y));
    else
        zoomViewOut(window, at);
    return keyCmdHandled();
}

int MainWindow::contextMenuAtSelection() {
    auto* outline = dynamic_cast<DozWin*>(getActiveDesignWin());
    PSelection* selection = outline ? outline->getSelection(0) : nullptr;
    PCanvas* canvas = outline ? outline->getCanvas() : nullptr;
    if (!selection || !canvas || !canvas->getHWND()) return 1;
    PHandle<PBoxForm> box = selection->getHandles();
    RECT r{};
    GetClientRect(canvas->getHWND(), &r);
    GPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    if (box) {
        const DPoint first = box->getCornerHandle(0), third = box->getCornerHandle(2);
        const DPoint anchor = third.y > first.y ? first : third;
        DozWinGC gc(outline);
        const GPoint point = gc.logicalToDevice(anchor);
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) at = point;
    }
    canvas->clientToScreen(at);
    outline->showGroupMenu(nullptr);
    outline->trackPopupMenu(at);
    return 1;
}

int MainWindow::hideOrShowSegments(int id) {
    auto* outline = dynamic_cast<DozWin*>(getActiveDesignWin());
    if (!outline) return 1;
    int changed = 0;
    if (id == kKeyCmdHideUnselected)
        changed = outline->hideUnselectedSegments(1);
    else if (id == kKeyCmdHideSelected)
        changed = outline->hideSelectedSegments(1);
    else
        changed = outline->showAllHiddenSegments();
    if (changed) outline->repaint(1);
    return 1;
}

int MainWindow::toggleArtworkHidden() {
    if (auto* outline = dynamic_cast<DozWin*>(getActiveDesignWin())) outline->toggleArtworkVisibility();
    return 1;
}

int MainWindow::rotateOrResize(int id) {
    // The design window's own dialogs over its selection, whose answer is
    // this one's; the status line stays.
    auto* unified = dynamic_cast<UnifiedWindow*>(getActiveDesignWin());
    if (!unified || !unified->getSelection(0)) return keyCmdHandled();
    return id == kKeyCmdRotate ? unified->rotateSelection() : unified->resizeSelection();
}

int MainWindow::segmentProperties() {
    DesignWin* active = getActiveDesignWin();
    if (!active) return keyCmdSection0();
    auto* outline = dynamic_cast<DozWin*>(active);
    if (!outline || outline->isReadOnly()) return keyCmdHandled();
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
        if (!selection) return keyCmdSection0();
        // Quick lettering takes its settings from its name list.
        if (selection->hasQuickSeg()) return 1;
        for (GenericSegment* segment : selection->getSegments())
            if (segment) segment->getAllSettingList(shown);
    }
    runSegmentSettingsSheet(this, outline, shown);
    return keyCmdHandled();
}

int MainWindow::applyStyleToSelection() {
    // The chosen style (or the reset style) goes onto the selection of the
    // active outline window as one undoable step.
    auto* outline = dynamic_cast<DozWin*>(getActiveDesignWin());
    if (!outline) return 1;
    PString chosen;
    ApplyStyleDlg dialog(&chosen);
    if (dialog.DoModal() == IDOK && chosen.length() > 0) outline->applyStyleByName(chosen);
    return 1;
}

int MainWindow::forwardToOutlineWindow(PEvent& e) {
    if (auto* outline = dynamic_cast<DozWin*>(getActiveDesignWin())) outline->processCommandEvent(e);
    return 1;
}

int MainWindow::pressToolBarButton(int id) {
    for (const KeyCmdButton& b : kKeyCmdButtons)
        if (b.id == id) selectToolBarButton(id, getToolBarAt(b.slot));
    return 1;
}
