/*
 * Moves one window between a floating frame of its own and a side of its parent by reparenting it
 * with SetParent. state_ says which of the two holds. The PDFloatingFrame is made when first
 * needed, hidden on docking and deleted with the dockable. Sizes pass both ways, from dockable to
 * frame through sizeWindowFromDockable and from frame to dockable through the frame's resizeEvent,
 * with a flag to stop the echo. dropDockable also has a PDockFrame parent lay out its ports again.
 */
#include "kestrow/PDockable.h"
#include "core/platform.h"
#include "kestrow/GContext.h"
#include "kestrow/PDockFrame.h"
#include "kestrow/PSysColorManager.h"

PDockable::PDockable(PWindowObject* parent, const PString& name, const GPoint& position, const GPoint& size,
                     PAppInterface* app)
    : PWindow(parent, name, app) {
    setStyle((parent ? WS_CHILD : WS_POPUP) | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE);
    setInitialRect(position.x, position.y, size.x, size.y);
}

// frame_ stays null in the copy, since each dockable deletes its own frame; the copy makes one
// when it needs it.
PDockable::PDockable(const PDockable& o) : PWindow(o), state_(o.state_) {}

PDockable& PDockable::operator=(const PDockable& o) {
    if (this != &o) {
        PWindow::operator=(o);
        state_ = o.state_;
    }
    return *this;
}

PDockable::~PDockable() {
    // The window may sit in the frame: it goes first so the frame's
    // destruction does not take it along unannounced.
    destroy();
    delete frame_;
    frame_ = nullptr;
}

PDFloatingFrame* PDockable::makeFrame() {
    if (frame_ && frame_->getHWND()) return frame_;
    if (!frame_) frame_ = new PDFloatingFrame(this, getApp());
    if (!frame_->create()) return nullptr;
    return frame_;
}

void PDockable::moveIntoFrame() {
    if (!getHWND() || !makeFrame()) return;
    SetParent(getHWND(), frame_->getHWND());
    GPoint o = PDFloatingFrame::getDockableOrigin();
    move(o.x, o.y);
    GPoint s = getClientSize();
    // With frame borders of 4 and a caption of 20, a 100 by 50 dockable goes to (4, 24) and its
    // frame becomes 108 by 78.
    frame_->sizeWindowFromDockable(s + PDFloatingFrame::getFrameExtra());
}

int PDockable::setupWindow() {
    if (state_.docked) return 1;
    // The frame goes where the window was placed, in screen coordinates.
    GPoint at = getPosition();
    if (getParent()) getParent()->clientToScreen(at);
    if (!makeFrame()) return 0;
    frame_->move(at.x, at.y);
    moveIntoFrame();
    frame_->show();
    return 1;
}

void PDockable::setDockState(const PDockState& state) {
    if (!getHWND()) {
        state_ = state;
        return;
    }
    if (state.docked)
        dockWindow(state.side, getPosition());
    else {
        GPoint at = getPosition();
        clientToScreen(at);
        at = at - PDFloatingFrame::getDockableOrigin();
        floatWindow(at);
    }
}

void PDockable::floatWindow(const GPoint& screenPosition) {
    beforeFloatWindow();
    // The state changes before the window moves: naturalResize fits the frame only for a floating
    // state.
    state_ = PDockState::floating();
    if (getHWND() && makeFrame()) {
        frame_->move(screenPosition.x, screenPosition.y);
        moveIntoFrame();
        naturalResize();
        frame_->show();
    }
    afterFloatWindow();
}

void PDockable::dockWindow(int side, const GPoint& position) {
    beforeDockWindow();
    // Set first, because isHorizontal below reads it and the frame's resizeEvent leaves a docked
    // window's size alone.
    state_ = PDockState::dockedOn(side);
    if (getHWND()) {
        HWND parent = getParent() ? getParent()->getHWND() : nullptr;
        SetParent(getHWND(), parent);
        if (frame_) frame_->hide();
        move(position.x, position.y);
        // Side 1 or 3 fixes the height and derives the width; side 0 or 2 does the reverse. A
        // minimum height of 26 gives getWidthFromHeight(26) by 26.
        if (state_.isHorizontal()) {
            int h = getMinimumHeight();
            size(getWidthFromHeight(h), h);
        } else {
            int w = getMinimumWidth();
            size(w, getHeightFromWidth(w));
        }
    }
    afterDockWindow();
}

void PDockable::hideDockable() {
    hidden_ = 1;
    // Dropping WS_VISIBLE is what keeps a docked window out of PDockFrame's next layout, which
    // tests that style and not hidden_.
    if (getHWND()) ShowWindow(getHWND(), SW_HIDE);
}

void PDockable::showDockable() {
    hidden_ = 0;
    if (getHWND()) ShowWindow(getHWND(), SW_SHOW);
}

void PDockable::naturalResize() {
    resizeState_ = 1;
    size(getNaturalWidth(), getNaturalHeight());
    resizeState_ = 0;
    // The frame fits what the window finally took, which its own resize
    // handling may have adjusted.
    if (!state_.docked && frame_ && frame_->getHWND() && getHWND())
        frame_->sizeWindowFromDockable(getClientSize() + PDFloatingFrame::getFrameExtra());
}

int PDockable::dropDockable(const PDockState& state, const GPoint& position) {
    if (state.docked)
        dockWindow(state.side, position);
    else
        floatWindow(position);
    // A frame with dock ports lays them out again around the change.
    if (auto* frame = dynamic_cast<PDockFrame*>(getParent())) frame->layoutDockPorts();
    return 1;
}

// With these base answers, docking on the top or bottom gives height 0 and on the left or right
// width 0, so a dockable that docks needs minimums of its own.
int PDockable::getMinimumHeight() { return 0; }
int PDockable::getMinimumWidth() { return 0; }
int PDockable::getWidthFromHeight(int) { return getClientSize().x; }
int PDockable::getHeightFromWidth(int) { return getClientSize().y; }
int PDockable::getNaturalHeight() { return getClientSize().y; }
int PDockable::getNaturalWidth() { return getClientSize().x; }

int PDockable::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc) return 0;
    fillSolidRect(gc->getHDC(), getClientArea(), PSysColorManager::getFace3D());
    return 1;
}

int PDockable::mouseLDownEvent(PEvent&) {
    platform::record("kestrow", "PDockable::drag", [&] { return getTitle().str(); });
    return 1;
}

// ---- the floating frame ----
PDFloatingFrame::PDFloatingFrame(PDockable* dockable, PAppInterface* app)
    : PWindow(nullptr, dockable ? dockable->getTitle() : PString(), app), dockable_(dockable) {
    setStyle(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN);
    setExStyle(WS_EX_TOOLWINDOW);
}

GPoint PDFloatingFrame::getFrameExtra() {
    return GPoint(2 * GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME));
}

GPoint PDFloatingFrame::getDockableOrigin() {
    return GPoint(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION));
}

void PDFloatingFrame::sizeWindowFromDockable(const GPoint& s) {
    // size can call resizeEvent before it returns; the flag keeps that call from sizing the
    // dockable again.
    sizingFromDockable_ = true;
    size(s.x, s.y);
    sizingFromDockable_ = false;
}

int PDFloatingFrame::resizeEvent(PEvent& e) {
    if (sizingFromDockable_ || !dockable_ || !dockable_->getHWND() || dockable_->isDocked()) return 0;
    int w = LOWORD(static_cast<uintptr_t>(e.getLParam())), h = HIWORD(static_cast<uintptr_t>(e.getLParam()));
    GPoint extra = getFrameExtra();
    // Anything smaller would give the dockable a negative size. With an extra of (8, 28), 108 by
    // 78 becomes 100 by 50.
    if (w < extra.x || h < extra.y) return 0;
    dockable_->size(w - extra.x, h - extra.y);
    return 1;
}

int PDFloatingFrame::processEvent(PEvent& e) {
    if (e.getMessage() == WM_CLOSE) {
        // Answering here keeps WM_CLOSE from the default handling, which would destroy the frame
        // and the dockable inside it.
        hide();
        return 1;
    }
    return PWindow::processEvent(e);
}

int PDFloatingFrame::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc) return 0;
    HDC dc = gc->getHDC();
    RECT r = getClientArea();
    fillSolidRect(dc, r, PSysColorManager::getFace3D());
    draw3DRect(dc, r, PSysColorManager::getHighlight3D(), PSysColorManager::getDarkShadow3D());
    int fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
    // The strip ends at fy plus the caption height, the y where getDockableOrigin puts the
    // dockable, so the two meet without overlap.
    RECT caption{fx, fy, r.right - fx, fy + GetSystemMetrics(SM_CYCAPTION)};
    fillSolidRect(dc, caption, GetSysColor(COLOR_HIGHLIGHT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    std::string t = getTitle().str();
    DrawText(dc, t.c_str(), static_cast<int>(t.size()), &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return 1;
}
