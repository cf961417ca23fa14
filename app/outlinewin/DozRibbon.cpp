/*
 * Builds the controls of the outline strip and turns their clicks into changes of the outline
 * window. setupWindow picks the small or large layout once the strip has its window, and
 * createControl makes the control for a layout id and keeps a pointer to it. Most controls look up
 * the outline window through the strip at the moment of the event and do nothing when there is
 * none. The display toggles share one change path that keeps switch, View menu and picture in
 * step, while auto close and autotrace act by handing the current tool a key press. The strip also
 * holds the navigator mode and the link to the needle colour view.
 */
#include "outlinewin/DozRibbon.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PSSimpleViews.h"
#include "corvane/PTool.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "dialogs/RepeatSettingsDlg.h"
#include "fosmere/PBackdrop.h"
#include "kestrow/PControl.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PMenu.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/DozNavigators.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "resources/ToolBarResource.h"
#include "win32/menu.h"

namespace {

// The strip's layout: segment filter; hiding; the display toggles; player
// strip and 3-D; the move buttons; range select; convert; autotrace, so that
// tracing a backdrop is reachable by the pointer as well as by Q.
const ToolBarResource kLayout(DozRibbon::kSmallLayout, DozRibbon::kLargeLayout,
                              {198, 393, 394, 395, 0,   180, 181, 182, 185, 183, 199, 449, 188, 0, 197,
                               186, 0,   397, 398, 399, 400, 401, 402, 403, 0,   404, 0,   386, 0, 416});

PString dozRibbonTip(int stringId) { return getStringResManager()->get(stringId); }

// The cast yields null when the control sits on another kind of strip or on none, so callers must
// test the result. The overload for buttons follows the same rule.
DozWin* outlineOf(const DesignRibbonCheck* c) {
    auto* strip = dynamic_cast<DozRibbon*>(c->getStrip());
    return strip ? strip->getOutlineWindow() : nullptr;
}

DozWin* outlineOf(const DesignRibbonButton* b) {
    auto* strip = dynamic_cast<DozRibbon*>(b->getStrip());
    return strip ? strip->getOutlineWindow() : nullptr;
}

// The design library's tool types that trace a backdrop picture.
bool tracesBackdrop(int type) {
    // The search is linear, and a type missing from this list makes AutotraceCheck switch itself
    // off again, so a new tracing tool has to be added here.
    static const int kTypes[] = {1, 2, 3, 8, 13, 17, 18, 19, 23, 29, 30, 63, 64};
    for (int t : kTypes)
        if (t == type) return true;
    return false;
}

// Windows gives letter keys the code of their capital letter: H is 72 and Q is 81.
constexpr int kVirtualKeyH = 72, kVirtualKeyQ = 81;

}  // namespace

// The events go straight to the tool application instead of through the message queue, so both
// have been dispatched when this returns. A null window is accepted and does nothing.
void giveKeyToCurrentTool(DesignWin* window, int virtualKey) {
    IToolApp* app = getToolApp();
    if (!app || !window) return;
    // The canvas is preferred as target, as typed keys would arrive there; a window without one
    // takes the event itself. The cast gives both branches of the choice a common type.
    PWindowObject* target = window->getCanvas() ? static_cast<PWindowObject*>(window->getCanvas()) : window;
    // The last argument is the key message's lParam: 1 is a repeat count of one, with the
    // previous-state bit clear because the key was up before.
    PKeyboardEvent down(PEvent(target, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1));
    app->dispatchToolEvent(down);
    // 0xC0000001 is again a repeat count of one, plus bit 30 (the key was down before) and bit 31
    // (it is being released), as Windows sends with WM_KEYUP.
    PKeyboardEvent up(PEvent(target, WM_KEYUP, static_cast<WPARAM>(virtualKey), static_cast<LPARAM>(0xC0000001u)));
    app->dispatchToolEvent(up);
}

// ---- display toggles ----

OutlineSwitchCheck::OutlineSwitchCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width,
                                       int height, int tipId, int (DozWin::*get)() const, void (DozWin::*set)(int, int),
                                       int menuItem)
    : DesignRibbonCheck(strip, id, list, imageIndex, 0, 0, width, height, 1),
      get_(get),
      set_(set),
      menuItem_(menuItem) {
    setTipText(dozRibbonTip(tipId));
}

DozWin* OutlineSwitchCheck::getOutlineWindow() const { return outlineOf(this); }

// The menu item is set before the switch is compared, so it is brought into line even when the
// window already has the state. With the switch at 1, change(1) ticks the item and returns without
// calling the setter or repainting; change(0) unticks it, calls the setter with 0 and repaints.
void OutlineSwitchCheck::change(int on) {
    DozWin* w = getOutlineWindow();
    // The View menu of the frame the window lives in says what the strip says.
    if (w && menuItem_ && w->getHWND()) {
        // Climbs to the topmost window, since the menu bar belongs to the frame and not to the
        // outline window inside it. A frame without a menu is skipped.
        HWND frame = w->getHWND();
        while (GetParent(frame)) frame = GetParent(frame);
        if (HMENU menu = GetMenu(frame))
            CheckMenuItem(menu, static_cast<UINT>(menuItem_), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    }
    // A refresh from the window's own state changes and stores nothing.
    if (!w || (w->*get_)() == on) return;
    (w->*set_)(on, 1);
    w->repaint();
}

// No menu item is passed, so the default 0 applies and change leaves the View menu alone for dots.
ShowDotsCheck::ShowDotsCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
    : OutlineSwitchCheck(strip, id, list, imageIndex, width, height, 392, &DozWin::isDotsOn, &DozWin::setShowDots) {}

int ShowDotsCheck::rClickEvent() {
    DozWin* w = getOutlineWindow();
    if (!w) return 0;
    // Each entry is a command id, a string id and its tick. The two ticks come from the separate
    // outline and stitch switches, not from isDotsOn, which the button itself shows.
    return getStrip()->showButtonMenu(this, {{1071, 2299, w->isOutlineDotsOn()}, {1072, 2300, w->isStitchDotsOn()}});
}

ShowBeadsCheck::ShowBeadsCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
    : OutlineSwitchCheck(strip, id, list, imageIndex, width, height, 1069, &DozWin::isShowBeadsOn,
                         &DozWin::setShowBeads, DozRibbon::kShowBeadsId) {}

int ShowBeadsCheck::rClickEvent() {
    DozWin* w = getOutlineWindow();
    if (!w) return 0;
    const BeadArray beads = w->getBeadArray();
    // Each row ties a command id and its string to an entry of the bead array. The rows stand in
    // menu order, which is not entry order: 11 comes between 2 and 3.
    struct Item {
        int id, stringId, entry;
    } const items[] = {{1050, 1688, 0}, {1051, 1689, 1},  {1052, 1690, 2}, {32818, 3865, 11},
                       {1053, 1691, 3}, {32809, 3679, 8}, {32804, 3437, 9}};
    std::vector<DesignWinRibbon::MenuItem> menu;
    // Any non-zero entry becomes a tick of exactly 1.
    for (const Item& i : items) menu.push_back({i.id, i.stringId, beads.get(i.entry) ? 1 : 0});
    return getStrip()->showButtonMenu(this, menu);
}

ShowStitchCheck::ShowStitchCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
    : OutlineSwitchCheck(strip, id, list, imageIndex, width, height, 1035, &DozWin::isShowStitchesOn,
                         &DozWin::setShowStitches, DozRibbon::kShowStitchId) {}

int ShowStitchCheck::rClickEvent() {
    DozWin* w = getOutlineWindow();
    if (!w) return 0;
    const BeadArray beads = w->getBeadArray();
    const bool e6 = beads.get(6) != 0, e12 = beads.get(12) != 0, e13 = beads.get(13) != 0;
    // Exactly one of the four choices is ticked, tested from the most specific down. Entry 6
    // decides first: without it the answer is 32821 whatever 12 and 13 hold. With 6 and 12 set it
    // is 32824, and 13 on top of those makes it 32823; 6 and 13 without 12 still give 32822.
    const int shown = e6 && e12 && e13 ? 32823 : e6 && e12 ? 32824 : e6 ? 32822 : 32821;
    return getStrip()->showButtonMenu(this, {{32821, 4145, shown == 32821},
                                             {32822, 4146, shown == 32822},
                                             {32824, 2226, shown == 32824},
                                             {32823, 4147, shown == 32823}});
}

ShowOutlinesCheck::ShowOutlinesCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
    : OutlineSwitchCheck(strip, id, list, imageIndex, width, height, 2725, &DozWin::isShowOutlinesOn,
                         &DozWin::setShowOutlines, DozRibbon::kShowOutlinesId) {}

ShowRepeatsCheck::ShowRepeatsCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
    : OutlineSwitchCheck(strip, id, list, imageIndex, width, height, 3992, &DozWin::isShowDesignRepeatsOn,
                         &DozWin::setShowDesignRepeats, DozRibbon::kShowRepeatsId) {}

int ShowRepeatsCheck::rClickEvent() {
    // Repeat settings need a unified window; on a plain outline window the right click answers 0
    // and opens nothing.
    auto* unified = dynamic_cast<UnifiedWindow*>(getOutlineWindow());
    if (!unified) return 0;
    // Lengths in the user's unit: millimetres (2) or inches (4); 1 without
    // an application.
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    // Metric is the fallback: an application without a user, or a user without unit preferences,
    // gives 2. Only preferences that are present and not metric give 4.
    const int code = !console ? 1 : !units || units->isMetric() ? 2 : 4;
    RepeatSettingsDlg dialog(unified, code);
    dialog.DoModal();
    return 1;
}

ShowSEITLaserBoxesCheck::ShowSEITLaserBoxesCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width,
                                                 int height)
    : OutlineSwitchCheck(strip, id, list, imageIndex, width, height, 3575, &DozWin::isShowSEITLaserBoxesOn,
                         &DozWin::setShowSEITLaserBoxes, DozRibbon::kShowSEITLaserBoxesId) {}

// ---- buttons ----

DozFilterButton::DozFilterButton(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
    : DesignRibbonButton(strip, id, list, imageIndex, 0, 0, width, height) {
    setTipText(dozRibbonTip(44));
}

// Answers 1 only when the dialog was run and returned 1; the checks and the picture are refreshed
// in that case alone.
int DozFilterButton::handleValidClick() {
    DozWin* w = outlineOf(this);
    if (!w || w->isReadOnly()) return 0;
    PDesign* design = w->designAsPDesign();
    if (!design || design->numSegs() == 0) return 0;
    // The dialog is reached through a replaceable hook, which may be empty; the click then answers
    // 0.
    const auto& run = outlineSeams().runFilterDialog;
    if (!run || run(w) != 1) return 0;
    w->updateRibbonChecks();
    w->repaint();
    return 1;
}

SegmentHidingButton::SegmentHidingButton(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width,
                                         int height, int action)
    : DesignRibbonButton(strip, id, list, imageIndex, 0, 0, width, height), action_(action) {
    // Any action other than 0 and 1 gets the tip for showing all, matching the default branch of
    // the click handler.
    setTipText(dozRibbonTip(action == 0 ? 2726 : action == 1 ? 2727 : 2728));
}

// Answers 1 after the call on any unified window, even if no segment changed its visibility.
int SegmentHidingButton::handleValidClick() {
    auto* unified = dynamic_cast<UnifiedWindow*>(outlineOf(this));
    if (!unified) return 0;
    switch (action_) {
    case 0: unified->hideSelectedSegments(0); break;
    case 1: unified->hideUnselectedSegments(0); break;
    default: unified->showAllHiddenSegments(); break;
    }
    unified->repaint();
    return 1;
}

ConvertMenuButton::ConvertMenuButton(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
    : DesignRibbonButton(strip, id, list, imageIndex, 0, 0, width, height) {
    setTipText(dozRibbonTip(2685));
}

int ConvertMenuButton::handleValidClick() {
    auto* unified = dynamic_cast<UnifiedWindow*>(outlineOf(this));
    if (!unified) return 0;
    auto* conversions = new PMenu;
    PString title;
    unified->buildConversionMenu(*conversions, title, 1);
    // The menu is created here only if filling it has not already done so.
    if (!conversions->isValid()) conversions->create();
    PMenu bar;
    // The conversions are attached to a temporary bar because createCoolMenu is given a bar, while
    // the popup that is tracked is the submenu itself.
    bar.create(0);
    bar.addMenu(conversions, PString());
    // The button's lower-right corner on the screen.
    POINT corner{0, 0};
    // Without a button window the corner stays at 0, 0, the top left of the screen.
    if (HWND h = getHWND()) {
        RECT r;
        GetWindowRect(h, &r);
        corner = POINT{r.right, r.bottom};
    }
    unified->createCoolMenu(&bar);
    conversions->trackMenu(GPoint(corner.x, corner.y), unified);
    delete conversions;
    return 1;
}

SegmentSettingsButton::SegmentSettingsButton(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width,
                                             int height)
    : DesignRibbonButton(strip, id, list, imageIndex, 0, 0, width, height) {
    setTipText(dozRibbonTip(586));
}

int SegmentSettingsButton::handleValidClick() {
    DozWin* w = outlineOf(this);
    // Each step passes null on, so a missing window, application or main window all end in the one
    // test below.
    PAppInterface* app = w ? w->getApp() : nullptr;
    PWindowObject* main = app ? app->getMainWindow() : nullptr;
    if (!w || !main) return 0;
    main->postCommandEvent(1007);
    return 1;
}

EndCloseButton::EndCloseButton(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
    : DesignRibbonButton(strip, id, list, imageIndex, 0, 0, width, height) {
    setTipText(dozRibbonTip(2667));
}

// Answers 1 even when there is no tool application to take the key.
int EndCloseButton::handleValidClick() {
    giveKeyToCurrentTool(getDesignWindow(), kVirtualKeyH);
    return 1;
}

AutotraceCheck::AutotraceCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
    : DesignRibbonCheck(strip, id, list, imageIndex, 0, 0, width, height, 1) {
    setTipText(dozRibbonTip(1154));
}

// The tool is checked first: with none, or one that does not trace, the check is cleared and no
// key is sent.
void AutotraceCheck::handleActivation() {
    DozWin* w = outlineOf(this);
    IToolApp* app = getToolApp();
    if (!w || !app) return;
    PTool* tool = app->getCurrentTool();
    toolType type = 0;
    if (!tool || tool->getToolType(type) != 0 || !tracesBackdrop(type)) {
        unselect();
        return;
    }
    // The backdrop decides only whether the check stays on. The key goes to the tool in either
    // case.
    PBackdrop* backdrop = w->getBackdrop();
    if (!backdrop || !backdrop->isLoaded()) unselect();
    giveKeyToCurrentTool(w, kVirtualKeyQ);
}

// Switching off sends the same Q as switching on, here without looking at the tool's type.
void AutotraceCheck::handleDeactivation() { giveKeyToCurrentTool(outlineOf(this), kVirtualKeyQ); }

// ---- the strip ----

DozRibbon::DozRibbon(DozWin* window) : DesignWinRibbon(window, nullptr), outline_(window) {}

// The window and the colour view are only borrowed, so the pointers are cleared and nothing is
// deleted.
DozRibbon::~DozRibbon() {
    colorView_ = nullptr;
    outline_ = nullptr;
}

// The base class must run first, because the controls need the strip's window; if it made none, no
// layout is built. A strip height of exactly 34 selects the large layout, and any other height the
// small one. The result is the base class's own.
int DozRibbon::setupWindow() {
    int ok = DesignWinRibbon::setupWindow();
    if (getHWND()) buildFromToolBar(stripHeight() == 34 ? kLargeLayout : kSmallLayout);
    return ok;
}

// Replaces the view registered before; null unregisters it. The view is not owned, so it must be
// unregistered before it is destroyed.
IDozRibbon* DozRibbon::setColorView(PSColorView* view) {
    colorView_ = view;
    return this;
}

// The needle is returned unchanged even when nothing was selected.
int DozRibbon::selectNeedle(int needle) {
    if (outline_ && isValidWindow()) outline_->selectVirtualNeedle(needle);
    return needle;
}

void DozRibbon::setColorViewNeedle(int needle) {
    // The needle has to fit in 16 bits, as the cast keeps only the low ones.
    if (colorView_) colorView_->setNeedleNumber(static_cast<uint16_t>(needle));
}

// This is the only way out of mode 1: setNavigatorStep(10) stores step 10 and resets the mode to
// 0, while setNavigatorStep(0) stores step 1 and enters mode 1. The base class never receives a
// step of 0.
void DozRibbon::setNavigatorStep(int step) {
    if (step != 0) {
        DesignWinRibbon::setNavigatorStep(step);
        navigatorMode_ = 0;
    } else {
        navigatorMode_ = 1;
        DesignWinRibbon::setNavigatorStep(1);
    }
}

void DozRibbon::setNavigatorMode(int mode) {
    // Single-point mode is sticky, so other modes are ignored until a non-zero step is set.
    if (navigatorMode_ != 1) navigatorMode_ = mode;
}

// The id selects the control's class and the field that remembers it. A second control for the
// same id replaces the pointer in the field, which is what the getters return.
PCButton* DozRibbon::createControl(int id, PImageList* list, int image, int width, int height) {
    // The control gets a fresh window id of its own, so its control id must not be compared with
    // the layout ids.
    const int fresh = PControl::getUniqueControlId();
    switch (id) {
    case kDozFilterId: return filter_ = new DozFilterButton(this, fresh, list, image, width, height);
    case kShowDotsId: return showDots_ = new ShowDotsCheck(this, fresh, list, image, width, height);
    case kShowBeadsId: return showBeads_ = new ShowBeadsCheck(this, fresh, list, image, width, height);
    case kShowOutlinesId: return showOutlines_ = new ShowOutlinesCheck(this, fresh, list, image, width, height);
    case kShowStitchId: return showStitch_ = new ShowStitchCheck(this, fresh, list, image, width, height);
    case kShowSEITLaserBoxesId:
        return showSEITLaserBoxes_ = new ShowSEITLaserBoxesCheck(this, fresh, list, image, width, height);
    case kShowRepeatsId: return showRepeats_ = new ShowRepeatsCheck(this, fresh, list, image, width, height);
    case kConvertId: return convert_ = new ConvertMenuButton(this, fresh, list, image, width, height);
    case kHideSelectedId: return hideSelected_ = new SegmentHidingButton(this, fresh, list, image, width, height, 0);
    case kHideUnselectedId:
        return hideUnselected_ = new SegmentHidingButton(this, fresh, list, image, width, height, 1);
    case kShowAllHiddenId: return showAllHidden_ = new SegmentHidingButton(this, fresh, list, image, width, height, 2);
    case kSegmentSettingsId:
        return segmentSettings_ = new SegmentSettingsButton(this, fresh, list, image, width, height);
    case kEndCloseId: return endClose_ = new EndCloseButton(this, fresh, list, image, width, height);
    case kAutotraceId: return autotrace_ = new AutotraceCheck(this, fresh, list, image, width, height);
    default: break;
    }
    // The older navigator buttons, 372 to 380.
    struct Older {
        int id, kind;
        DesignRibbonButton* DozRibbon::*slot;
    };
    // The kinds follow the ids except for the highlight pair: 376 is kind 6, backward, and 377 is
    // kind 5, forward. The member pointer names the field each button is stored in.
    static const Older older[] = {
        {372, 1, &DozRibbon::previousGroup_},     {373, 2, &DozRibbon::rewind_},
        {374, 3, &DozRibbon::forward_},           {375, 4, &DozRibbon::nextGroup_},
        {377, 5, &DozRibbon::highlightForward_},  {376, 6, &DozRibbon::highlightBackward_},
        {378, 7, &DozRibbon::selectHighlighted_}, {379, 8, &DozRibbon::jumpToStart_},
        {380, 9, &DozRibbon::jumpToEnd_},
    };
    for (const Older& o : older)
        if (o.id == id) return this->*o.slot = new DozNavigatorButton(this, fresh, list, image, width, height, o.kind);
    if (id >= 387 && id <= 389) {
        // 387, 388 and 389 give steps of 1, 10 and 100.
        const int step = id == 387 ? 1 : id == 388 ? 10 : 100;
        auto* radio = new DozNavigatorSpeedRadio(this, fresh, list, image, width, height, step);
        (id == 387 ? speed1_ : id == 388 ? speed10_ : speed100_) = radio;
        // The radio for step 1 starts out chosen; its field is already filled when select runs.
        if (step == 1) radio->select();
        return radio;
    }
    // The bounds also protect the array: 403 - 397 is 6, the last of the seven places in moveBy_.
    // Id 400 becomes kind 3, a move by 1000, and 401 kind 4, a move by command.
    if (id >= 397 && id <= 403) {
        const int kind = id - 397;
        auto* button = new DozNewNavigatorButton(this, fresh, list, image, width, height, kind);
        moveBy_[kind] = button;
        // The first step move button made is the current one.
        if (kind <= 3 && !currentMoveButton_) currentMoveButton_ = button;
        return button;
    }
    if (id == 404) return rangeSelect_ = new RangeSelectCheck(this, fresh, list, image, width, height);
    // Ids not handled above go to the base class under their own number, such as 180, 186, 197 and
    // 199 from the layout.
    return DesignWinRibbon::createControl(id, list, image, width, height);
}
