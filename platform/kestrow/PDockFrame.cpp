#include "kestrow/PDockFrame.h"
#include "kestrow/PDockable.h"
#include <algorithm>

namespace {
constexpr int kLeft = 0, kTop = 1, kRight = 2, kDockFrameBottom = 3;
bool horizontal(int side) { return side == kTop || side == kDockFrameBottom; }
}  // namespace

int PDockPort::getThickness() const { return horizontal(side_) ? rect_.bottom - rect_.top : rect_.right - rect_.left; }

void PDockPort::resize() {
    if (frame_) frame_->layoutDockPorts();
}

int PDockPort::place(const std::vector<PDockable*>& docked, int spanStart, int spanEnd, int edge) {
    // Lines run along the port; a dockable that does not fit on the line
    // starts the next one, further from the edge.
    int along = spanStart, line = 0, lineThickness = 0;
    const bool rows = horizontal(side_);
    for (PDockable* d : docked) {
        const GPoint size = d->getWindowSize();
        const int length = rows ? size.x : size.y, thickness = rows ? size.y : size.x;
        if (along > spanStart && along + length > spanEnd) {
            line += lineThickness;
            along = spanStart;
            lineThickness = 0;
        }
        // Lines grow from the frame's edge inwards: downwards from the top,
        // upwards from the bottom, and so on.
        if (side_ == kTop) d->move(along, edge + line);
        if (side_ == kDockFrameBottom) d->move(along, edge - line - thickness);
        if (side_ == kLeft) d->move(edge + line, along);
        if (side_ == kRight) d->move(edge - line - thickness, along);
        along += length;
        lineThickness = std::max(lineThickness, thickness);
    }
    return line + lineThickness;
}

PDockFrame::PDockFrame(PWindowObject* parent, const PString& title, PAppInterface* app)
    : PFrame(parent, title, app),
      ports_{PDockPort(this, kLeft), PDockPort(this, kTop), PDockPort(this, kRight),
             PDockPort(this, kDockFrameBottom)} {}

void PDockFrame::addDockable(PDockable* d) {
    if (d && std::find(dockables_.begin(), dockables_.end(), d) == dockables_.end()) dockables_.push_back(d);
}

void PDockFrame::removeDockable(PDockable* d) {
    dockables_.erase(std::remove(dockables_.begin(), dockables_.end(), d), dockables_.end());
}

std::vector<PDockable*> PDockFrame::dockedOn(int side) const {
    std::vector<PDockable*> r;
    // A bar counts by its own shown state, not by whether the frame shows
    // yet: a frame laid out before it is first shown at the size it was
    // made gets no later size change to lay its bars out again.
    auto shown = [](PDockable* d) { return (GetWindowLong(d->getHWND(), GWL_STYLE) & WS_VISIBLE) != 0; };
    for (PDockable* d : dockables_)
        if (d && d->getHWND() && d->isDocked() && d->getDockState().side == side && shown(d)) r.push_back(d);
    // In the order of their places: line by line, then along the line.
    std::stable_sort(r.begin(), r.end(), [side](PDockable* a, PDockable* b) {
        const GPoint pa = a->getPosition(), pb = b->getPosition();
        return horizontal(side) ? (pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x)
                                : (pa.x != pb.x ? pa.x < pb.x : pa.y < pb.y);
    });
    return r;
}

void PDockFrame::layoutDockPorts() {
    if (layingOut_ || !getHWND()) return;
    layingOut_ = true;
    const RECT client = getClientArea();
    const int width = client.right - client.left;
    const int bottomEdge = client.bottom - ports_[kDockFrameBottom].getBottomFree();
    PDockPort& top = ports_[kTop];
    PDockPort& bottom = ports_[kDockFrameBottom];
    PDockPort& left = ports_[kLeft];
    PDockPort& right = ports_[kRight];

    const int topThickness = top.place(dockedOn(kTop), 0, width, topMargin_);
    top.rect_ = RECT{0, topMargin_, width, topMargin_ + topThickness};
    const int bottomThickness = bottom.place(dockedOn(kDockFrameBottom), 0, width, bottomEdge);
    bottom.rect_ = RECT{0, bottomEdge - bottomThickness, width, bottomEdge};
    const int spanTop = top.rect_.bottom, spanBottom = std::max(spanTop, static_cast<int>(bottom.rect_.top));
    const int leftThickness = left.place(dockedOn(kLeft), spanTop, spanBottom, 0);
    left.rect_ = RECT{0, spanTop, leftThickness, spanBottom};
    const int rightThickness = right.place(dockedOn(kRight), spanTop, spanBottom, width);
    right.rect_ = RECT{width - rightThickness, spanTop, width, spanBottom};

    setTOffset(top.rect_.bottom);
    setBOffset(-(ports_[kDockFrameBottom].getBottomFree() + bottomThickness));
    setLOffset(leftThickness);
    setROffset(-rightThickness);
    layingOut_ = false;
}

int PDockFrame::resizeEvent(PEvent& e) {
    layoutDockPorts();
    return PFrame::resizeEvent(e);
}
