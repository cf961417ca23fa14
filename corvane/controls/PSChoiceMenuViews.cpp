/*
 * Shows a setting in the ribbon as a picture button that opens a popup menu of choices, with an
 * arrow button beside it in one of the two views. setData takes the value and loads the pictures,
 * addSetting shows the buttons when the first setting arrives, and refreshView keeps picture and
 * tip in step with that setting. A click passes through processNotificationEvent to openMenu, and
 * the chosen command returns to processCommandEvent, which stores it and updates the ribbon. The
 * derived views differ in the arrow and in isChoice, which decides what the menu offers.
 */
#include "corvane/PSChoiceMenuViews.h"
#include "core/platform.h"
#include "kestrow/GContext.h"
#include "kestrow/PCButton.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PTooltip.h"
#include "win32/resource.h"
#include <new>

namespace {
// A starting place only: recalculatePosition moves the buttons once the size of the view is known.
constexpr int kPSChoiceMenuViewsX = 35, kPSChoiceMenuViewsY = 4;
constexpr int kPicture = 24;
constexpr int kArrowWidth = 12, kArrowHeight = 24;
constexpr int kArrowResource = 30001;  // the library's own arrow strip
constexpr int kPlaceholderItem = 1;    // the menus' first item, "garbage"
const COLORREF kLightGrey = RGB(192, 192, 192);
const COLORREF kPSChoiceMenuViewsMagenta = RGB(255, 0, 255);

// The library carries its arrow strip, five 12 x 20 pictures.
void addArrowResource() {
    // The static initialiser runs once, so the strip is registered a single time however many
    // views are made.
    static const bool added = [] {
        ResourceBitmap arrows;
        arrows.width = 5 * 12;
        arrows.height = 20;
        arrows.cellWidth = 12;
        platform::resources::addModuleResource(RT_BITMAP, MAKEINTRESOURCE(kArrowResource), &arrows, sizeof arrows);
        return true;
    }();
    (void)added;
}
}  // namespace

PSVIEW_RUNTIME(PSCommandButtonView, "PCommandButtonLabel")
PSVIEW_RUNTIME(PSSequinShowSettingsView, "PSequinShowSettingsLabel")

PSChoiceMenuView::PSChoiceMenuView(const PLabel& label, PWindow* parent, PWindow* designWin, bool withArrow)
    : PSView(label, parent, designWin), withArrow_(withArrow), ownLabel_(&label) {
    // ownLabel_ keeps the address of the caller's label and not a copy, so that label must outlive
    // the view.
    setStyle(WS_CHILD);
    createControls();
}

PSChoiceMenuView::~PSChoiceMenuView() {
    if (tooltip_) tooltip_->shutdown();
}

// Does nothing without a label or when the picture button exists, so a repeated call adds no
// second set. The picture's image list is still empty here, because the resource to load is known
// only from the value that setData takes.
void PSChoiceMenuView::createControls() {
    if (!ownLabel_ || picture_) return;
    look_ = new PCLookXPThemeCImageList(&strip_, 1, GPoint(1, 1));
    look_->setIsFlat(1);
    picture_ = new PCCheck(this, PControl::getUniqueControlId(), kPSChoiceMenuViewsX, kPSChoiceMenuViewsY, kPicture,
                           kPicture, look_);
    picture_->setStyle(WS_CHILD);
    if (withArrow_) {
        addArrowResource();
        GBitmap strip;
        if (strip.load(nullptr, kArrowResource)) arrows_.add(strip, kPSChoiceMenuViewsMagenta);
        auto* arrowLook = new PCLookXPThemeImageList(&arrows_, 1, GPoint(1, 2));
        arrow_ = new PCButton(this, PControl::getUniqueControlId(), kPSChoiceMenuViewsX, kPSChoiceMenuViewsY,
                              kArrowWidth, kArrowHeight, arrowLook);
        arrow_->setStyle(WS_CHILD);
    }
    resizeControl();
}

// Sizes can be set only on buttons that already have a window, so setupWindow calls this again
// after the windows are made.
void PSChoiceMenuView::resizeControl() {
    if (picture_ && picture_->getHWND()) picture_->size(kPicture, kPicture);
    if (arrow_ && arrow_->getHWND()) arrow_->size(kArrowWidth, kArrowHeight);
}

// Places the buttons at the right edge, one pixel apart and centred in height. For a width of 100
// the arrow stands at 87 and the picture at 62; without an arrow the picture stands at 75.
void PSChoiceMenuView::recalculatePosition(int w, int h) {
    if (picture_ && picture_->getHWND()) {
        int x = w - (kPicture + 1) - (arrow_ ? kArrowWidth + 1 : 0);
        picture_->move(x, (h - picture_->getClientSize().y) / 2);
    }
    if (arrow_ && arrow_->getHWND()) arrow_->move(w - (kArrowWidth + 1), (h - arrow_->getClientSize().y) / 2);
}

PWindow* PSChoiceMenuView::getControlWindow() const { return picture_; }

// The base class goes first: the steps after it skip buttons that have no window yet.
int PSChoiceMenuView::setupWindow() {
    int r = PWindow::setupWindow();
    resizeControl();
    GPoint s = getClientSize();
    recalculatePosition(s.x, s.y);
    return r;
}

int PSChoiceMenuView::resizeEvent(PEvent& e) {
    GPoint s = getClientSize();
    recalculatePosition(s.x, s.y);
    return PWindow::resizeEvent(e);
}

// With the arrow this is 24 + 12 + 4 = 40, otherwise 24.
int PSChoiceMenuView::size() { return kPicture + (arrow_ ? kArrowWidth + 4 : 0); }

// Before openMenu has loaded a menu, the height is one text row plus 2. Afterwards it is the row
// count times the cell height, halved until it fits the screen: 60 rows of 20 make 1200, which
// becomes 600 on a screen 1080 high. An empty menu gives one row.
GPoint PSChoiceMenuView::getInputSize() {
    int w = withArrow_ ? 40 : 28;
    GPoint cell = cellSize();
    if (!menu_.isValid()) return GPoint(w, cell.y + 2);
    int rows = menu_.getMenuItemCount();
    GContext gc(getParent());
    int screen = gc.getDeviceCaps().getRes().y;
    int h = rows * cell.y;
    while (h > screen) h /= 2;
    return GPoint(w, h == 0 ? cell.y : h);
}

int PSChoiceMenuView::isCompatible(const PLabel& label) { return ownLabel_ && *ownLabel_ == label ? 1 : 0; }

const PListData* PSChoiceMenuView::listValue() const { return dynamic_cast<const PListData*>(getValue()); }

void PSChoiceMenuView::setData(const PSetting& setting) {
    // The tooltip is made once and shared by both buttons.
    if (!tooltip_) {
        tooltip_ = new PTooltip(this);
        if (getHWND()) tooltip_->create();
        for (PCButton* b : {static_cast<PCButton*>(picture_), arrow_}) {
            if (!b) continue;
            b->setTipWindow(tooltip_);
            b->attachToTip();
        }
    }
    // The value is taken just once, and only from a setting with this view's label; later calls
    // leave value and pictures alone.
    if (ownLabel_ && setting.getLabel() && *setting.getLabel() == *ownLabel_ && !getValue()) {
        takeValue(setting);
        const PListData* list = listValue();
        if (picture_ && list && list->getData()) {
            HINSTANCE module = getApp() ? getApp()->getInstance() : nullptr;
            look_->loadResourceForImageList(module, list->getData()->getImagesResID(), kLightGrey);
        }
    }
    resizeControl();
}

// Ignores settings with another label. setData runs before the base class records the setting, so
// the value and its pictures are there when the buttons appear. The buttons are prepared for the
// first setting only; further ones are just recorded.
void PSChoiceMenuView::addSetting(PSetting* setting) {
    if (!ownLabel_ || !setting || !setting->getLabel() || !(*setting->getLabel() == *ownLabel_)) return;
    if (!getValue()) setData(*setting);
    PSView::addSetting(setting);
    if (getSettings().length() != 1) return;
    if (picture_) {
        picture_->show();
        picture_->setStrongCheck(0);
        if (const PListData* list = listValue()) look_->setImageIndex(list->getPreferValue());
    }
    if (arrow_) arrow_->show();
}

void PSChoiceMenuView::refreshView() {
    bool blank = PSView::viewShouldBlank() != 0;
    const PListData* value = listValue();
    const PSettingChoices* choices = value ? value->getData() : nullptr;
    // Tip 1 is the usual one. Tip 0 replaces it below when the view is blank or the setting still
    // has its initial value: with an initial value of 0, selection 0 uses tip 0 and selection 2
    // uses tip 1.
    int tipId = choices ? choices->getTooltipID(1) : 0;
    PString label, text;
    auto* first = getSettings().length() > 0 ? dynamic_cast<PListData*>(getSettings()[0]) : nullptr;
    if (value && picture_ && ownLabel_ && first) {
        label = ownLabel_->getLabel();
        const PSettingChoices* own = first->getData();
        // A blank view shows the preferred choice's picture and leaves the tip's value text empty,
        // as there is no single value to name.
        if (blank) {
            look_->setImageIndex(first->getPreferValue());
            if (choices) tipId = choices->getTooltipID(0);
        } else {
            int s = first->getSelectedInd();
            look_->setImageIndex(s);
            if (own && s == own->getInitialValue() && choices) tipId = choices->getTooltipID(0);
            text = first->getString();
        }
    }
    PString tip = getStringResManager()->getFormatMsg(tipId, label, text);
    // The arrow may be missing, so null is skipped. Both buttons follow the value: without one
    // they are hidden.
    for (PCButton* b : {static_cast<PCButton*>(picture_), arrow_}) {
        if (!b) continue;
        b->setTipText(tip);
        b->repaint(1);
        if (value)
            b->show();
        else
            b->hide();
    }
}

int PSChoiceMenuView::processNotificationEvent(PEvent& e) {
    // Notify code 0 is a button click (BN_CLICKED). Either button opens the same menu.
    bool click = e.getNotifyCode() == 0 && ((picture_ && e.getCommandId() == picture_->getId()) ||
                                            (arrow_ && e.getCommandId() == arrow_->getId()));
    if (!click) return PSView::processNotificationEvent(e);
    // The picture is a check button and would stay pressed; releasing it makes it act like a push
    // button.
    if (picture_ && e.getCommandId() == picture_->getId()) picture_->unselect();
    if (!getValue()) return 1;
    if (menuShown_) {
        // The click that dismissed the menu must not open it again.
        menuShown_ = 0;
        return 1;
    }
    openMenu();
    return 1;
}

// Loads the menu of the setting, removes the entries that isChoice rejects and shows the rest
// under the view. It gives up quietly when there are no choices or the menu cannot be loaded.
void PSChoiceMenuView::openMenu() {
    const PListData* value = listValue();
    const PSettingChoices* choices = value ? value->getData() : nullptr;
    if (!choices) return;
    HINSTANCE module = getApp() ? getApp()->getInstance() : nullptr;
    if (!menu_.loadMenu(module, choices->getMenuString())) return;
    PMenu popup;
    popup.attachMenu(menu_.getSubMenu(0));
    if (!popup.isValid()) return;
    int base = choices->getMenuIDBase();
    // Runs from the last entry to the first, because a deletion shifts the positions after it. An
    // entry's index is its command number less the base: with base 100, command 103 is tested as
    // choice 3.
    for (int pos = popup.getMenuItemCount() - 1; pos >= 0; --pos)
        if (!isChoice(popup.getMenuItemID(pos) - base)) popup.deleteMenuByPosition(pos);
    popup.deleteMenuItem(kPlaceholderItem);
    // Set before the menu opens, so that it is already in place when a click closes the menu.
    menuShown_ = 1;
    createCoolMenu(&popup, choices->getImagesResID(), base - 1);
    // The menu's place is given in screen coordinates, so the lower left corner of the view is
    // converted first.
    GPoint corner(0, getClientSize().y);
    clientToScreen(corner);
    popup.trackMenu(corner, this);
}

// Turns the command number back into a choice index by subtracting the base that openMenu used.
// Numbers that are no choice are swallowed with 1, while 0 is returned if there is no list at all.
int PSChoiceMenuView::processCommandEvent(PEvent& e) {
    const PListData* list = listValue();
    if (!list || !list->getData()) return 0;
    int id = e.getCommandId() - list->getData()->getMenuIDBase();
    if (!isChoice(id)) return 1;
    // The value is stored before updateRibbon, which then works with the new choice.
    getValue()->setSelectedInd(id);
    look_->setImageIndex(id);
    if (picture_) {
        picture_->unselect();
        picture_->repaint(1);
    }
    updateRibbon();
    return 1;
}

PSCommandButtonView::PSCommandButtonView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PSChoiceMenuView(label, parent, designWin, true) {}

// Accepts the numbers that the list itself knows, so they need not be consecutive. Without a list
// value nothing is accepted.
bool PSCommandButtonView::isChoice(int id) const {
    auto* list = dynamic_cast<const PListData*>(getValue());
    return list && list->findSettingID(id) != -1;
}

PSSequinShowSettingsView::PSSequinShowSettingsView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PSChoiceMenuView(label, parent, designWin, false) {}

// Accepts plain positions: a list of three takes 0, 1 and 2.
bool PSSequinShowSettingsView::isChoice(int id) const {
    auto* list = dynamic_cast<const PListData*>(getValue());
    return list && list->getData() && id >= 0 && id < list->getData()->length();
}
