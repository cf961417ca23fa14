/*
 * Turns mouse, timer and select-message events into button state, repaints and notifications to
 * the parent window. A press goes from the mouse handlers to the virtual activation, where check
 * and radio buttons first change their selection, and then to notifyBar, which sends WM_NOTIFY to
 * a command bar or WM_COMMAND to another parent. While a continuous press lasts, held_ names the
 * mouse button and a timer repeats the action. Painting reduces the flags to one state and hands
 * it to the look, which the button owns.
 */
#include "kestrow/PCButton.h"
#include "kestrow/GContext.h"
#include "kestrow/PCommandBar.h"
#include "kestrow/PImageList.h"
#include "kestrow/PSysColorManager.h"
#include "kestrow/PTooltip.h"
#include "win32/resource.h"
#include <vector>

// ---- looks ----
void PCLookBitmap::setBitmaps(const GBitmap& unselected, const GBitmap& selected, const GBitmap& active) {
    unselected_ = unselected;
    selected_ = selected;
    active_ = active;
}

void PCLookBitmap::draw(HDC dc, const RECT& r, int state, int) const {
    const GBitmap& b = state == 2 ? active_ : state == 1 ? selected_ : unselected_;
    if (!b.isValid()) return;
    int w = r.right - r.left, h = r.bottom - r.top;
    // The part drawn is the smaller of rectangle and picture in each direction: a 24-pixel-wide
    // picture in a 20-pixel-wide rectangle loses its last 4 columns.
    b.drawPart(dc, r.left, r.top, 0, 0, w < b.getWidth() ? w : b.getWidth(), h < b.getHeight() ? h : b.getHeight());
}

void PCLookImageList::draw(HDC dc, const RECT& r, int, int greyed) const {
    if (!list_) return;
    // The rectangle lies inside the 2-pixel edge; an offset counts from the
    // button's own corner.
    int x = hasOffset_ ? r.left - 2 + offset_.x : r.left + (r.right - r.left - list_->getImageWidth()) / 2;
    // Without an offset the image is centred: a 16-pixel-high image in a 20-pixel-high rectangle
    // starts 2 pixels below its top.
    int y = hasOffset_ ? r.top - 2 + offset_.y : r.top + (r.bottom - r.top - list_->getImageHeight()) / 2;
    if (greyed)
        list_->drawGreyed(dc, index_, x, y);
    else
        list_->draw(dc, index_, x, y);
}

void PCLookXPThemeImageList::draw(HDC dc, const RECT& r, int state, int greyed) const {
    // This look gets the full client rectangle, so it fills the face itself and its offset needs
    // no correction for the edge.
    fillSolidRect(dc, r, PSysColorManager::getFace3D());
    if (list_ && greyed)
        list_->drawGreyed(dc, index_, r.left + offset_.x, r.top + offset_.y);
    else if (list_)
        list_->draw(dc, index_, r.left + offset_.x, r.top + offset_.y);
    if (state == 0 && flat_) return;
    if (state != 0)
        draw3DRect(dc, r, PSysColorManager::getShadow3D(), PSysColorManager::getHighlight3D());
    else
        draw3DRect(dc, r, PSysColorManager::getHighlight3D(), PSysColorManager::getShadow3D());
}

int PCLookXPThemeCImageList::loadResourceForImageList(HINSTANCE module, int resourceId, COLORREF transparent) {
    PImageList* list = getImageList();
    if (!list) return 0;
    GBitmap strip;
    // The program's own resources are tried only when a module was given and lacks the strip; on
    // failure the list keeps its pictures.
    if (!strip.load(module, resourceId) && !(module && strip.load(nullptr, resourceId))) return 0;
    // The strip's height serves as both width and height of a picture: a 96 x 16 strip holds six.
    list->reset(strip.getHeight(), strip.getHeight());
    list->add(strip, transparent);
    return 1;
}

// ---- buttons ----
PCButton::PCButton(int id, int x, int y, int width, int height, PCLook* look)
    : PWindow(nullptr, PString()), look_(look) {
    setId(id);
    setStyle(WS_CHILD | WS_VISIBLE);
    setInitialRect(x, y, width, height);
}

// standalone_ makes autoCreate answer 1, which sets this button apart from one that waits for its
// bar.
PCButton::PCButton(PWindowObject* parent, int id, int x, int y, int width, int height, PCLook* look)
    : PWindow(parent, PString()), look_(look), standalone_(true) {
    setId(id);
    setStyle(WS_CHILD | WS_VISIBLE);
    setInitialRect(x, y, width, height);
}

PCButton::~PCButton() {
    if (PCommandBar* bar = getBar()) bar->forgetButton(this);
    delete look_;
}

void PCButton::setLook(PCLook* look) {
    // Setting the present look again must stop here, or the delete below would free the look being
    // kept.
    if (look == look_) return;
    delete look_;
    look_ = look;
    repaint(1);
}

// A parent of another type, or none, gives null; notifyBar and PCRadio::select choose their path
// by this.
PCommandBar* PCButton::getBar() const { return dynamic_cast<PCommandBar*>(getParent()); }

void PCButton::setSelectedState(int on) {
    bool v = on != 0;
    if (v == selected_) return;
    selected_ = v;
    // Before the window exists only the flag is kept; the first paint shows it.
    if (getHWND()) repaint(1);
}

void PCButton::select() { setSelectedState(1); }
void PCButton::unselect() { setSelectedState(0); }

void PCButton::setGreyed(int on) {
    greyed_ = on != 0;
    // Greying drops an ordinary press, so its release activates nothing; a continuous one stops
    // repeating at the next timer event.
    if (greyed_) pressed_ = false;
    if (getHWND()) repaint(1);
}

void PCButton::setTipText(const PString& text) {
    tip_ = text;
    if (tipWindow_) tipWindow_->updateTipText(this, text);
}

void PCButton::attachToTip() {
    if (tipWindow_) tipWindow_->addTool(this, tip_);
}

void PCButton::notifyBar(int messageId, const GPoint& location) {
    HWND self = getHWND();
    HWND bar = self ? GetParent(self) : nullptr;
    if (!bar) return;
    if (!getBar()) {
        // A plain parent hears of clicks only, not right clicks. The WORD cast keeps the high half
        // of WPARAM 0, the click code, so an id of 70000 would arrive as 4464.
        if (messageId == 0)
            SendMessage(bar, WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(getId())),
                        reinterpret_cast<LPARAM>(self));
        return;
    }
    // The record lives on the stack and is valid only until SendMessage returns; a receiver must
    // copy what it wants to keep.
    PNotifyData data{messageId, getId(), location};
    SendMessage(bar, WM_NOTIFY, static_cast<WPARAM>(static_cast<WORD>(getId())), reinterpret_cast<LPARAM>(&data));
}

void PCButton::activation() { notifyBar(0, GPoint()); }

void PCButton::rClick(const GPoint& point) {
    // The bar sees the point in its own client coordinates.
    GPoint at = point + getPosition();
    notifyBar(WM_RBUTTONUP, at);
}

int PCButton::processEvent(PEvent& e) {
    if (e.getMessage() == kSelectMessage) {
        if (!greyed_) activation();
        return 1;
    }
    return PWindow::processEvent(e);
}

void PCButton::startHeld(int button) {
    // held_ is set before the first action runs, so code called from it already sees the press
    // through getHeldButton.
    held_ = button;
    repeating_ = false;
    if (HWND h = getHWND()) SetTimer(h, kRepeatTimer, kRepeatDelay, nullptr);
}

void PCButton::endHeld() {
    if (HWND h = getHWND()) KillTimer(h, kRepeatTimer);
    // Cleared before release(), so an override sees no held button any more.
    held_ = 0;
    release();
}

int PCButton::mouseLDownEvent(PEvent&) {
    if (greyed_) return 1;
    pressed_ = true;
    // The capture brings the release here even when the pointer has left the button.
    setMouseCapture();
    repaint(1);
    if (continuous_ && held_ == 0) {
        startHeld(1);
        activation();
    }
    return 1;
}

int PCButton::mouseLUpEvent(PEvent& e) {
    // A continuous press has already acted, so its release only ends it and does not activate
    // again.
    if (held_ == 1) {
        pressed_ = false;
        releaseMouseCapture();
        repaint(1);
        endHeld();
        return 1;
    }
    if (!pressed_) return 1;
    pressed_ = false;
    releaseMouseCapture();
    repaint(1);
    if (greyed_) return 1;
    GPoint p = e.getLocation();
    GPoint sz = getClientSize();
    // A release outside the button cancels the press.
    if (p.x >= 0 && p.y >= 0 && p.x < sz.x && p.y < sz.y) activation();
    return 1;
}

int PCButton::mouseRDownEvent(PEvent& e) {
    // Returning 0 leaves the press unhandled; outside continuous mode the right click is reported
    // on release instead.
    if (greyed_ || !rightContinuous_ || held_ != 0) return 0;
    pressed_ = true;
    setMouseCapture();
    repaint(1);
    startHeld(2);
    rClick(e.getLocation());
    return 1;
}

int PCButton::mouseRUpEvent(PEvent& e) {
    if (held_ == 2) {
        pressed_ = false;
        releaseMouseCapture();
        repaint(1);
        endHeld();
        return 1;
    }
    if (greyed_) return 1;
    rClick(e.getLocation());
    return 1;
}

int PCButton::timerEvent(PEvent& e) {
    if (e.getWParam() != kRepeatTimer) return 0;
    // A tick may still arrive after the hold ended or the button was greyed; it stops the timer
    // and does nothing else.
    if (held_ == 0 || greyed_) {
        if (HWND h = getHWND()) KillTimer(h, kRepeatTimer);
        return 1;
    }
    // Setting the timer again under the same id replaces the first pause with the repeat interval.
    // This tick acts too: a button held for 650 ms acts at about 0, 400, 500 and 600 ms.
    if (!repeating_) {
        repeating_ = true;
        if (HWND h = getHWND()) SetTimer(h, kRepeatTimer, kRepeatInterval, nullptr);
    }
    if (held_ == 1)
        activation();
    else
        rClick(GPoint());
    return 1;
}

int PCButton::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc) return 0;
    HDC dc = gc->getHDC();
    RECT r = getClientArea();
    // Held down outranks selected, so a selected button still shows the press.
    int state = pressed_ ? 2 : selected_ ? 1 : 0;
    if (look_ && look_->drawsWholeButton()) {
        look_->draw(dc, r, state, isGreyed());
        return 1;
    }
    fillSolidRect(dc, r, PSysColorManager::getFace3D());
    // The inset of 2 leaves room for the edge; PCLookImageList::draw subtracts the same 2, so both
    // must change together.
    if (look_) look_->draw(dc, RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, state, isGreyed());
    // A look of an image list draws its own greyed picture; others get the pattern.
    const bool greysItself = dynamic_cast<PCLookImageList*>(look_) || dynamic_cast<PCLookXPThemeImageList*>(look_);
    if (greyed_ && !greysItself) {
        // Greyed: every other pixel in the face colour, over the picture.
        COLORREF face = PSysColorManager::getFace3D();
        // Adding y & 1 shifts odd rows by one pixel and gives a checkerboard: with r.left 0, row 2
        // starts at x = 2 and row 3 at x = 3.
        for (int y = r.top + 2; y < r.bottom - 2; ++y)
            for (int x = r.left + 2 + (y & 1); x < r.right - 2; x += 2) SetPixel(dc, x, y, face);
    }
    if (state != 0)
        draw3DRect(dc, r, PSysColorManager::getShadow3D(), PSysColorManager::getHighlight3D());
    else
        draw3DRect(dc, r, PSysColorManager::getHighlight3D(), PSysColorManager::getShadow3D());
    return 1;
}

void PCCheck::activation() {
    // The state changes before the report, so a receiver that asks isSelected gets the new state.
    if (strong_) {
        if (isSelected())
            unselect();
        else
            select();
    }
    PCButton::activation();
}

PCRadio::PCRadio(int id, int x, int y, int width, int height, PCLook* look, int groupStart)
    : PCButton(id, x, y, width, height, look) {
    setGroupStart(groupStart);
}

PCRadio::PCRadio(PWindowObject* parent, int id, int x, int y, int width, int height, PCLook* look, int groupStart)
    : PCButton(parent, id, x, y, width, height, look) {
    setGroupStart(groupStart);
}

void PCRadio::select() {
    if (!getBar() && getParent()) {
        // Outside a bar the group is the parent's radio buttons from the
        // last group start before this one to the next.
        std::vector<PCRadio*> group;
        bool mine = false;
        for (PWindowObject* c : getParent()->getChildren()) {
            auto* r = dynamic_cast<PCRadio*>(c);
            if (!r) continue;
            // A group start ends the group being collected: if this button is in it the search is
            // done, otherwise it is dropped. With starts at A and D among A B C D E, selecting E
            // drops A to C and keeps D and E.
            if (r->isGroupStart() && !group.empty()) {
                if (mine) break;
                group.clear();
            }
            group.push_back(r);
            if (r == this) mine = true;
        }
        for (PCRadio* r : group)
            if (r != this) r->unselect();
    }
    if (PCommandBar* bar = getBar()) {
        int me = bar->getButtonIndex(this);
        int n = bar->numButtons();
        // A negative index means the bar does not list this button; then no other button is
        // touched.
        if (me >= 0) {
            // The group: back to its start, forward to the next start.
            int first = me;
            while (first > 0 && !bar->getButtonAtIndex(first)->isGroupStart()) --first;
            // last is one past the group: with five buttons, starts at 0 and 3 and me = 4, the
            // range is first = 3 to last = 5.
            int last = me + 1;
            while (last < n && !bar->getButtonAtIndex(last)->isGroupStart()) ++last;
            for (int i = first; i < last; ++i) {
                // Push and check buttons may stand within the group's range; they keep their
                // state.
                PCButton* b = bar->getButtonAtIndex(i);
                if (b != this && dynamic_cast<PCRadio*>(b)) b->unselect();
            }
        }
    }
    PCButton::select();
}

void PCRadio::activation() {
    // Pressing the radio button already selected leaves it selected and is still reported.
    select();
    PCButton::activation();
}

PCBitmapRadio::PCBitmapRadio(int id, const GBitmap& unselected, const GBitmap& selected, const GBitmap& active, int x,
                             int y, int width, int height, int groupStart)
    : PCRadio(id, x, y, width, height, new PCLookBitmap(unselected, selected, active), groupStart) {}

PCImageListRadio::PCImageListRadio(int id, PImageList* list, int imageIndex, int width, int height, int groupStart)
    : PCRadio(id, 0, 0, width, height, new PCLookImageList(list, imageIndex), groupStart) {}

// The button deletes the look made here, but the look does not own the list, which must outlive
// its use by the button.
PCImageListRadio::PCImageListRadio(PWindowObject* parent, int id, PImageList* list, int imageIndex, int x, int y,
                                   int width, int height, const GPoint& imageOffset)
    : PCRadio(parent, id, x, y, width, height, new PCLookImageList(list, imageIndex, imageOffset)) {}

PCImageListButton::PCImageListButton(PWindowObject* parent, int id, PImageList* list, int imageIndex, int x, int y,
                                     int width, int height, const GPoint& imageOffset)
    : PCButton(parent, id, x, y, width, height, new PCLookImageList(list, imageIndex, imageOffset)) {}
