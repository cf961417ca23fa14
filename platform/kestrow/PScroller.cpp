/*
 * Keeps a scroll position within a range and mirrors it in a window's scroll bars. Setters that
 * change the range or page go through scrollTo, which holds the position within the new limits and
 * refreshes the bars. User input arrives in scroll(), which works in the bar's direction, converts
 * back to the upward y and reports the movement to scrollWindow.
 */
#include "kestrow/PScroller.h"
#include "core/platform.h"
#include "kestrow/PWindowObject.h"
#include <algorithm>
#include <cmath>
#include <string>

PScroller::PScroller(PWindow* window, int xUnit, int yUnit, long xRange, long yRange)
    : unit_(xUnit, yUnit), range_(static_cast<double>(xUnit) * xRange, static_cast<double>(yUnit) * yRange) {
    setWindow(window);
}

PScroller::~PScroller() { setWindow(nullptr); }

void PScroller::setWindow(PWindow* window) {
    // The old window is released only while it still points here; another scroller may have taken
    // it over.
    if (window_ && window_->getScroller() == this) window_->setScroller(nullptr);
    window_ = window;
    if (window_) window_->setScroller(this);
}

void PScroller::showBoth() {
    if (!window_ || !window_->getHWND()) return;
    ShowScrollBar(window_->getHWND(), SB_BOTH, TRUE);
    showBars();
}

// Range, page and position stay as they are; only the stored unit changes, with 1 as its minimum.
void PScroller::setUnits(int x, int y) { unit_ = DPoint(std::max(1, x), std::max(1, y)); }

void PScroller::setPageSize(int x, int y) {
    page_ = DPoint(std::max(0, x), std::max(0, y));
    scrollTo(pos_.x, pos_.y);
}

GPoint PScroller::getClientPotential() const {
    if (!window_ || !window_->getHWND()) return GPoint();
    GPoint size = window_->getClientSize();
    // The client size already excludes a visible bar, so its thickness is added back.
    if (isVerticalShown()) size.x += getVerticalWidth();
    if (isHorizontalShown()) size.y += getHorizontalHeight();
    return size;
}

int PScroller::getVerticalWidth() const { return GetSystemMetrics(SM_CXVSCROLL); }
int PScroller::getHorizontalHeight() const { return GetSystemMetrics(SM_CYHSCROLL); }

void PScroller::showBar(int bar, int show) {
    if (!window_ || !window_->getHWND()) return;
    ShowScrollBar(window_->getHWND(), bar, show ? TRUE : FALSE);
    if (show) showBars();
}
void PScroller::showHorizontal() { showBar(SB_HORZ, 1); }
void PScroller::showVertical() { showBar(SB_VERT, 1); }
void PScroller::hideHorizontal() { showBar(SB_HORZ, 0); }
void PScroller::hideVertical() { showBar(SB_VERT, 0); }
void PScroller::hideBoth() { showBar(SB_BOTH, 0); }
int PScroller::isHorizontalShown() const {
    // Read from the window style, which ShowScrollBar changes, so no separate flag can fall out of
    // step.
    return window_ && window_->getHWND() && (GetWindowLong(window_->getHWND(), GWL_STYLE) & WS_HSCROLL) ? 1 : 0;
}
int PScroller::isVerticalShown() const {
    return window_ && window_->getHWND() && (GetWindowLong(window_->getHWND(), GWL_STYLE) & WS_VSCROLL) ? 1 : 0;
}

void PScroller::setLines(double x, double y) { lines_ = DPoint(std::max(1.0, x), std::max(1.0, y)); }

void PScroller::setRange(double x, double y) {
    range_ = DPoint(std::max(0.0, x), std::max(0.0, y));
    scrollTo(pos_.x, pos_.y);
}

void PScroller::setPageSize() {
    // Without a window the page is zero, and the position may then run to the full range.
    GPoint size = window_ ? window_->getClientSize() : GPoint();
    page_ = DPoint(size.x, size.y);
    scrollTo(pos_.x, pos_.y);
}

// The furthest position still shows a full page: range 1000 and page 300 give 700. A page larger
// than the range gives 0.
double PScroller::lastX() const { return std::max(0.0, range_.x - page_.x); }
double PScroller::lastY() const { return std::max(0.0, range_.y - page_.y); }

void PScroller::scrollTo(double x, double y) {
    // Beyond the range (or no number at all) is held at its ends.
    auto held = [](double v, double last) { return v > 0 ? std::min(v, last) : 0.0; };
    pos_ = DPoint(held(x, lastX()), held(y, lastY()));
    showBars();
}

void PScroller::showBars() {
    if (!window_ || !window_->getHWND()) return;
    // The bars count in whole pixels within what an int holds.
    auto px = [](double v) { return static_cast<int>(std::clamp(std::lround(v), 0L, 0x3FFFFFFFL)); };
    struct Bar {
        int which;
        double range, page, pos;
    } bars[] = {{SB_HORZ, range_.x, page_.x, pos_.x}, {SB_VERT, range_.y, page_.y, lastY() - pos_.y}};
    for (const Bar& b : bars) {
        // The bar's maximum is inclusive, hence the 1 taken off: with range 1000 and page 300 the
        // thumb stops at 999 - 300 + 1 = 700, the same as lastX().
        SCROLLINFO s{sizeof(SCROLLINFO), SIF_ALL, 0, std::max(0, px(b.range) - 1), static_cast<UINT>(px(b.page)),
                     px(b.pos),          0};
        SetScrollInfo(window_->getHWND(), b.which, &s, TRUE);
    }
}

int PScroller::scroll(unsigned message, int request, int thumb) {
    bool across = message == WM_HSCROLL;
    double line = across ? lines_.x : lines_.y, page = across ? page_.x : page_.y;
    double last = across ? lastX() : lastY();
    // The request in the bar's terms: down the vertical bar is down the design.
    double at = across ? pos_.x : last - pos_.y;
    switch (request) {
    case SB_LINEUP: at -= line; break;
    case SB_LINEDOWN: at += line; break;
    case SB_PAGEUP: at -= page; break;
    case SB_PAGEDOWN: at += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: at = thumb; break;
    case SB_TOP: at = 0; break;
    case SB_BOTTOM: at = last; break;
    // Other requests, such as the end of scrolling, move nothing.
    default: return 1;
    }
    at = std::clamp(at, 0.0, last);
    DPoint before = pos_;
    if (across)
        pos_.x = at;
    else
        pos_.y = last - at;
    showBars();
    GPoint amount(static_cast<int>(std::lround(before.x - pos_.x)), static_cast<int>(std::lround(before.y - pos_.y)));
    // A move that rounds to no whole pixel changes the position without a call.
    if (amount.x || amount.y) scrollWindow(amount);
    return 1;
}

void PScroller::scrollWindow(const GPoint& amount) {
    platform::record("kestrow", "scrollWindow",
                     [&] { return std::to_string(amount.x) + "," + std::to_string(amount.y); });
}
