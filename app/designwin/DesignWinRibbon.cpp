/*
 * Builds a design window's strip of toggles from a tool-bar resource, lays it out, draws its
 * etched lines and shows its right-click menus. buildFromToolBar loads the pictures, asks
 * createControl for a control per command id, records each size through addSized, then attaches
 * tips and calls organize. A press on a toggle reaches activation, which flips it and runs the
 * handler that changes the design window. Separators become hidden controls with id 0, and both
 * tip attachment and painting recognise them by that id.
 */
#include "designwin/DesignWinRibbon.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "designwin/DesignWin.h"
#include "kestrow/GContext.h"
#include "kestrow/PControl.h"
#include "kestrow/PMenu.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PSysColorManager.h"
#include "kestrow/PTooltip.h"
#include "win32/menu.h"
#include "win32/resource.h"

namespace {

// "BUTTONMENU": one pop-up holding one separator, which each right-click menu
// replaces with its own items.
const MenuTemplateItem kButtonMenuSeparator[] = {{MF_SEPARATOR, 0, nullptr, nullptr, 0}};
const MenuTemplateItem kButtonMenuBar[] = {{MF_POPUP, 0, "PopUp-DoNotTranslate", kButtonMenuSeparator, 1}};
// Constructing the one static object below registers the template during static initialisation, so
// showButtonMenu can later load it by name.
struct ButtonMenuResource {
    ButtonMenuResource() {
        platform::resources::addMenuTemplate(DesignWinRibbon::kButtonMenuName, MenuTemplate{kButtonMenuBar, 1});
    }
};
const ButtonMenuResource kButtonMenu;

HINSTANCE programModule() {
    IConsoleApp* console = getConsoleApp();
    return console ? console->getInstance() : nullptr;
}

// Picture controls get the picture drawn 2 pixels in from their corner.
PCLook* pictureLook(PImageList* list, int imageIndex) {
    auto* look = new PCLookXPThemeImageList(list, 1, GPoint(2, 2));
    look->setImageIndex(imageIndex);
    return look;
}

PString tipText(int stringId) { return getStringResManager()->get(stringId); }

}  // namespace

// ---- control bases ----

DesignRibbonButton::DesignRibbonButton(DesignWinRibbon* strip, int id, PImageList* list, int imageIndex, int x, int y,
                                       int width, int height)
    : PCButton(id, x, y, width, height, pictureLook(list, imageIndex)), strip_(strip) {}

// Null when the control was made without a strip, which is why the toggle handlers test the result
// before using it.
DesignWin* DesignRibbonButton::getDesignWindow() const { return strip_ ? strip_->getDesignWindow() : nullptr; }

DesignRibbonCheck::DesignRibbonCheck(DesignWinRibbon* strip, int id, PImageList* list, int imageIndex, int x, int y,
                                     int width, int height, int)
    : PCCheck(id, x, y, width, height, pictureLook(list, imageIndex)), strip_(strip) {}

DesignWin* DesignRibbonCheck::getDesignWindow() const { return strip_ ? strip_->getDesignWindow() : nullptr; }

// Flips the look first and then passes the new state to toggled, so a press and a call from the
// window run the same handler. Selecting again inside toggled repeats the state already set here.
void DesignRibbonCheck::activation() {
    if (isSelected())
        unselect();
    else
        select();
    toggled(isSelected());
}

// The look is set before the handler runs, so a handler that asks isSelected sees the new state.
// The handler runs even when the state did not change, so each handler must cope with being told
// what the window already knows.
void DesignRibbonCheck::toggled(int on) {
    if (on) {
        select();
        handleActivation();
    } else {
        unselect();
        handleDeactivation();
    }
}

DesignRibbonRadio::DesignRibbonRadio(DesignWinRibbon* strip, int id, PImageList* list, int imageIndex, int x, int y,
                                     int width, int height, int)
    : PCRadio(id, x, y, width, height, pictureLook(list, imageIndex)), strip_(strip) {}

DesignWin* DesignRibbonRadio::getDesignWindow() const { return strip_ ? strip_->getDesignWindow() : nullptr; }

void DesignRibbonRadio::activation() {
    select();
    handleActivation();
}

// ---- the frame's toggles ----

ShowGridCheck::ShowGridCheck(DesignWinRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
    : DesignRibbonCheck(strip, id, list, imageIndex, 0, 0, width, height, 1) {
    setTipText(tipText(391));
}

void ShowGridCheck::handleActivation() {
    DesignWin* w = getDesignWindow();
    // Stopping when the grid is already on keeps a refresh from the window's own state from
    // setting it again and repainting.
    if (!w || w->isGridOn()) return;
    w->setGridOn(1, 1);
    w->repaint();
}

void ShowGridCheck::handleDeactivation() {
    DesignWin* w = getDesignWindow();
    if (!w || !w->isGridOn()) return;
    w->setGridOn(0, 1);
    w->repaint();
}

ShowTrimsCheck::ShowTrimsCheck(DesignWinRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
    : DesignRibbonCheck(strip, id, list, imageIndex, 0, 0, width, height, 1) {
    setTipText(tipText(393));
}

// The commands and 3-D switches change (and are stored) only when they
// differ from the toggle, so a refresh from the window's own state writes
// nothing.
void ShowTrimsCheck::handleActivation() {
    DesignWin* w = getDesignWindow();
    if (!w || w->isTrimOn()) return;
    w->setTrimOn(1, 1);
    w->repaint();
}

void ShowTrimsCheck::handleDeactivation() {
    DesignWin* w = getDesignWindow();
    if (!w || !w->isTrimOn()) return;
    w->setTrimOn(0, 1);
    w->repaint();
}

Show3DStitchesCheck::Show3DStitchesCheck(DesignWinRibbon* strip, int id, PImageList* list, int imageIndex, int width,
                                         int height)
    : DesignRibbonCheck(strip, id, list, imageIndex, 0, 0, width, height, 1) {
    setTipText(tipText(1920));
}

void Show3DStitchesCheck::handleActivation() {
    DesignWin* w = getDesignWindow();
    if (!w || w->is3DViewOn()) return;
    w->set3DViewOn(1, 1);
    w->repaint();
}

void Show3DStitchesCheck::handleDeactivation() {
    DesignWin* w = getDesignWindow();
    if (!w || !w->is3DViewOn()) return;
    w->set3DViewOn(0, 1);
    w->repaint();
}

ShowDrawRibbonCheck::ShowDrawRibbonCheck(DesignWinRibbon* strip, int id, PImageList* list, int imageIndex, int width,
                                         int height)
    : DesignRibbonCheck(strip, id, list, imageIndex, 0, 0, width, height, 1) {
    setTipText(tipText(645));
}

// Unlike the other three toggles, this one compares nothing with the window first: showDrawRibbon
// is called each time the toggle is told it is on.
void ShowDrawRibbonCheck::handleActivation() {
    if (DesignWin* w = getDesignWindow()) w->showDrawRibbon();
}

void ShowDrawRibbonCheck::handleDeactivation() {
    if (DesignWin* w = getDesignWindow()) w->hideDrawRibbon();
}

// ---- the strip ----

int DesignWinRibbon::stripHeight() {
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    PProfileButtonSize* size = ws ? ws->getButtonSize() : nullptr;
    return size && size->isLarge() ? 34 : 25;
}

DesignWinRibbon::DesignWinRibbon(DesignWin* window, PAppInterface* app)
    : PRibbon(window, static_cast<int16_t>(stripHeight()), 2, 0, app), window_(window) {
    setStyle(WS_CHILD | WS_VISIBLE);
    setSingleRow(1);
}

DesignWinRibbon::~DesignWinRibbon() {
    // The tip window is shut down here rather than deleted, and the pointer is cleared so that
    // nothing later reaches it.
    if (tooltip_) tooltip_->shutdown();
    tooltip_ = nullptr;
}

// Everything that can fail is checked before the first control is added, so a return of 0 adds
// none.
int DesignWinRibbon::buildFromToolBar(int resourceNumber) {
    HINSTANCE module = programModule();
    ToolBarData data;
    if (!LoadToolBarData(module, resourceNumber, data)) return 0;
    if (data.imageWidth <= 0 || data.imageHeight <= 0) return 0;
    imageList_.reset(data.imageWidth, data.imageHeight);
    imageList_.addResource(module, resourceNumber, kLightGrey);

    // The 7 extra pixels leave room around the picture: a 16 by 15 picture gives a control of 23
    // by 22, and a spacer beside it is 23 / 3 = 7 wide.
    const int width = data.imageWidth + 7, height = data.imageHeight + 7;
    int image = 0;
    bool afterSeparator = true;  // a leading separator adds nothing
    for (uint16_t id : data.items) {
        if (id != 0) {
            PCButton* control = createControl(id, &imageList_, image, width, height);
            // The picture index advances before the null test because pictures go by position in
            // the layout. With ids 180, 5, 199 the base makes no control for 5, yet the grid
            // toggle still gets picture 2.
            ++image;
            // Leaving afterSeparator alone here means that two separators around an id without a
            // control yield one spacer, not two.
            if (!control) continue;
            addSized(control, controlWidth(id, width), height);
            afterSeparator = false;
        } else if (!afterSeparator) {
            auto* spacer = new PCButton(0, 0, 0, width / 3, height);
            addSized(spacer, width / 3, height);
            // The spacer only reserves room; paintEvent finds it by its id 0 and draws the groove
            // on the strip where it lies.
            spacer->hide();
            afterSeparator = true;
        }
    }
    // Tips are attached by walking the children, so this has to follow the loop that adds them.
    attachToolTips();
    organize();
    return 1;
}

// The size recorded here is what organize uses later, so a control added by another route is laid
// out by its client size instead.
void DesignWinRibbon::addSized(PCButton* control, int width, int height) {
    control->setParent(this);
    sizes_[control] = GPoint(width, height);
    internalAdd(control, width);
}

// Each toggle gets a fresh control id, not its command id, and is remembered in a member for the
// getters. If a layout named the same command twice, the getter would return the later control.
PCButton* DesignWinRibbon::createControl(int commandId, PImageList* list, int imageIndex, int width, int height) {
    switch (commandId) {
    case kShowTrimsId:
        return showTrims_ = new ShowTrimsCheck(this, PControl::getUniqueControlId(), list, imageIndex, width, height);
    case kShow3DStitchesId:
        return show3DStitches_ =
                   new Show3DStitchesCheck(this, PControl::getUniqueControlId(), list, imageIndex, width, height);
    case kShowDrawRibbonId:
        return showDrawRibbon_ =
                   new ShowDrawRibbonCheck(this, PControl::getUniqueControlId(), list, imageIndex, width, height);
    case kShowGridId:
        return showGrid_ = new ShowGridCheck(this, PControl::getUniqueControlId(), list, imageIndex, width, height);
    default: return nullptr;
    }
}

void DesignWinRibbon::organize() {
    int x = getMargin();
    const int rowHeight = getRowHeight();
    for (int i = 0; i < length(); ++i) {
        PWindow* view = getView(i);
        // A view without a window handle takes up no room in the row.
        if (!view || !view->getHWND()) continue;
        auto known = sizes_.find(view);
        GPoint size = known != sizes_.end() ? known->second : view->getClientSize();
        int w = size.x, h = size.y;
        // A control 22 high in a row of 34 starts at y 6; one as tall as the row or taller starts
        // at 0.
        int y = rowHeight > h ? (rowHeight - h) / 2 : 0;
        MoveWindow(view->getHWND(), x, y, w, h, TRUE);
        x += w + getGap();
    }
}

// Can be called again: the previous tip window is shut down before a new one takes its place.
// Spacers and controls with an empty tip text are passed over.
void DesignWinRibbon::attachToolTips() {
    if (tooltip_) tooltip_->shutdown();
    tooltip_ = new PTooltip(this);
    // The tip window is created only once the strip has a window of its own.
    if (getHWND()) tooltip_->create();
    for (PWindowObject* child : getChildren()) {
        auto* control = dynamic_cast<PCButton*>(child);
        if (!control || control->getId() == 0 || control->getTipText().str().empty()) continue;
        control->setTipWindow(tooltip_);
        control->attachToTip();
    }
}

int DesignWinRibbon::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc) return 1;
    HDC dc = gc->getHDC();
    GPoint size = getClientSize();
    auto line = [dc](int x0, int y0, int x1, int y1, COLORREF colour) {
        HPEN pen = CreatePen(PS_SOLID, 1, colour);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, x0, y0, nullptr);
        LineTo(dc, x1, y1);
        // The old pen goes back before the delete, since GDI must not be asked to delete a pen
        // still selected into a context.
        SelectObject(dc, old);
        DeleteObject(pen);
    };
    const COLORREF light = PSysColorManager::getHighlight3D(), shadow = PSysColorManager::getShadow3D();
    line(0, 0, size.x - 1, 0, light);
    line(0, size.y - 1, size.x - 1, size.y - 1, shadow);
    for (PWindowObject* child : getChildren()) {
        auto* control = dynamic_cast<PCButton*>(child);
        if (!control || control->getId() != 0 || !control->getHWND()) continue;
        RECT r;
        // A hidden window still has a rectangle, but in screen coordinates, so both corners are
        // converted to the strip's before drawing.
        GetWindowRect(control->getHWND(), &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ScreenToClient(getHWND(), &corners[0]);
        ScreenToClient(getHWND(), &corners[1]);
        // A dark line with a light one just to its right looks like a groove; at offsets 3 and 4
        // it sits near the middle of a spacer 7 wide.
        line(corners[0].x + 3, corners[0].y, corners[0].x + 3, corners[1].y, shadow);
        line(corners[0].x + 4, corners[0].y, corners[0].x + 4, corners[1].y, light);
    }
    return 1;
}

int DesignWinRibbon::showButtonMenu(PCButton* control, const std::vector<MenuItem>& items) {
    DesignWin* w = window_;
    if (!w || !control) return 0;
    PMenu menu;
    if (!menu.loadMenu(programModule(), kButtonMenuName)) return 0;
    HMENU popup = menu.getSubMenu(0);
    if (!popup) return 0;
    // Takes out the placeholder separator, so the pop-up holds just the items appended next.
    RemoveMenu(popup, 0, MF_BYPOSITION);
    for (const MenuItem& item : items)
        AppendMenu(popup, MF_STRING, static_cast<UINT_PTR>(item.commandId),
                   getStringResManager()->get(item.stringId).c_str());
    // Checks are set by command id, so the items must already be in the menu.
    for (const MenuItem& item : items)
        if (item.checked) menu.check(item.commandId);
    // The control's lower-left corner on the screen.
    POINT corner{0, 0};
    if (HWND h = control->getHWND()) {
        RECT wr;
        GetWindowRect(h, &wr);
        // The bottom edge is used so that the menu opens beneath the control; without a window
        // handle the corner stays at the screen's origin.
        corner = POINT{wr.left, wr.bottom};
    }
    w->createCoolMenu(&menu);
    PMenu shown;
    // The pop-up is still part of menu, so menu has to outlive the tracking; both are locals and
    // last until the return.
    shown.attachMenu(popup);
    shown.trackMenu(GPoint(corner.x, corner.y), w);
    return 1;
}
