/*
 * Shows a design through a scale and a pan offset, where pixel = design coordinate x scale +
 * offset on both axes. Input handlers change the scale or offset, computeViewWindow derives the
 * visible design rectangle from them, and renderOffscreen draws that rectangle into a memory
 * picture and asks for a repaint. Painting only copies the picture, so a change of view stays
 * unseen until it is rendered again. fitOnResize_ decides whether a resize fits the content again
 * or keeps the user's scale and centre.
 */
#include "designwin/PreviewWindow.h"
#include "core/platform.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "kestrow/GContext.h"
#include "kestrow/GMemoryDevice.h"
#include "kestrow/PEvent.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr int kPreviewWindowWidth = 320, kPreviewWindowHeight = 240;
constexpr double kMargin = 10;  // 5 pixels on each side
constexpr double kZoomStep = 1.5;
// Used with its signs reversed, so that left exceeds right and top exceeds bottom: showView then
// takes each span as 1 and centres on the origin.
constexpr double kEmptyExtent = 214748;
constexpr double kZeroScale = 1e-9;
}  // namespace

PreviewWindow::PreviewWindow(PWindowObject* parent, const PString& title) : PWindow(parent, title) {
    int x = 0, y = 0;
    if (parent && parent->getHWND()) {
        RECT r;
        GetWindowRect(parent->getHWND(), &r);
        // The parent's middle less half the preview's size: a parent from 100 to 900 gives x = 500
        // - 160 = 340. Without a parent window the position stays 0, 0.
        x = r.left + (r.right - r.left) / 2 - kPreviewWindowWidth / 2;
        y = r.top + (r.bottom - r.top) / 2 - kPreviewWindowHeight / 2;
    }
    setInitialRect(x, y, kPreviewWindowWidth, kPreviewWindowHeight);
}

PreviewWindow::~PreviewWindow() = default;

bool PreviewWindow::parentView(GRect& view) {
    auto* design = dynamic_cast<DesignWin*>(getParent());
    if (!design) return false;
    const float* e = design->getViewExtent();
    view = GRect(e[0], e[1], e[2], e[3]);  // left, top (largest y), right, bottom
    return true;
}

GRect PreviewWindow::getContentExtent() { return GRect(kEmptyExtent, kEmptyExtent, -kEmptyExtent, -kEmptyExtent); }

GRect PreviewWindow::getClientRect() {
    RECT r = getClientArea();
    return GRect(r.left, r.top, r.right, r.bottom);
}

// Solves the mapping for the offset that puts the view's middle on the client's middle. It reads
// the old view window with the new scale, so it must run before computeViewWindow. A client 300
// wide, a view from 0 to 100 and scale 2 give an x offset of 150 - 50 x 2 = 50.
void PreviewWindow::centreView() {
    GRect c = getClientRect();
    panOffset_.x = (c.left + c.right) / 2 - (viewXMin_ + viewXMax_) / 2 * scale_;
    panOffset_.y = (c.top + c.bottom) / 2 - (viewYMin_ + viewYMax_) / 2 * scale_;
}

void PreviewWindow::computeViewWindow() {
    // Dividing by a scale near zero would spoil the view window, so the last one is kept.
    if (std::fabs(scale_) < kZeroScale) return;
    GRect c = getClientRect();
    viewXMin_ = (c.left - panOffset_.x) / scale_;
    viewYMin_ = (c.top - panOffset_.y) / scale_;
    viewXMax_ = (c.right - panOffset_.x) / scale_;
    viewYMax_ = (c.bottom - panOffset_.y) / scale_;
}

void PreviewWindow::showView(double left, double bottom, double right, double top, double margin) {
    viewXMin_ = left;
    viewYMin_ = bottom;
    viewXMax_ = right;
    viewYMax_ = top;
    // Spans below 1, inverted ones included, count as 1, which keeps the divisions finite.
    double spanX = std::max(1.0, viewXMax_ - viewXMin_), spanY = std::max(1.0, viewYMax_ - viewYMin_);
    GRect c = getClientRect();
    // The smaller ratio lets both directions fit; computeViewWindow then widens the view in the
    // direction with room to spare.
    scale_ = std::min((c.width() - margin) / spanX, (c.height() - margin) / spanY);
    // Negative when the client area is smaller than the margin.
    if (scale_ < 0) scale_ = 0.1;
    centreView();
    computeViewWindow();
}

void PreviewWindow::fitView() {
    GRect e = getContentExtent();
    // The content's top is its smallest y, which showView takes as bottom.
    showView(e.left, e.top, e.right, e.bottom, kMargin);
}

void PreviewWindow::renderOffscreen(int keepPicture) {
    platform::record("preview", "renderOffscreen", [&] { return std::to_string(keepPicture); });
    if (!keepPicture) {
        // Dropped before the canvas is looked up, so without one no outdated picture is left to
        // paint.
        picture_.reset();
        auto* design = dynamic_cast<DesignWin*>(getParent());
        PCanvas* canvas = design ? design->getCanvas() : nullptr;
        if (!canvas) return;
        GRect c = getClientRect();
        picture_ = std::make_unique<GMemoryDevice>(static_cast<int>(c.width()), static_cast<int>(c.height()));
        picture_->setPen(GPen(GColor(192, 192, 192)));
        picture_->clear(canvas->getBackground());
    }
    if (picture_) {
        // Rounded to 5 decimals, halves away from zero, so that a view that
        // only wobbles in its last digits maps the same.
        auto round5 = [](double v) { return std::trunc(v * 100000 + (v < 0 ? -0.5 : 0.5)) / 100000; };
        picture_->setWindow(round5(viewXMin_), round5(viewXMax_), round5(viewYMax_), round5(viewYMin_));
        drawContent(*picture_);
    }
    repaint(1);
}

int PreviewWindow::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc) return 1;
    if (panning_) {
        // During a drag the finished picture is merely shifted by the pointer's distance;
        // panOffset_ does not change until the button is released.
        if (picture_) picture_->copyTo(gc->getHDC(), dragCurrent_.x - dragStart_.x, dragCurrent_.y - dragStart_.y);
        return 1;
    }
    if (picture_) picture_->copyTo(gc->getHDC(), 0, 0);
    gc->setDeviceArea(getClientArea());
    gc->setWindow(viewXMin_, viewXMax_, viewYMax_, viewYMin_);
    gc->setPen(GPen(GColor(255, 255, 255)));
    gc->setXOR(1);
    return 1;
}

int PreviewWindow::setupWindow() {
    // The base set-up comes first because fitting measures the client area.
    int ok = PWindow::setupWindow();
    fitView();
    renderOffscreen(0);
    return ok;
}

int PreviewWindow::resizeEvent(PEvent&) {
    if (fitOnResize_) {
        fitView();
    } else {
        // Keeps the scale and the design point in the middle; the view window grows or shrinks
        // with the client area.
        centreView();
        computeViewWindow();
    }
    renderOffscreen(0);
    return 1;
}

int PreviewWindow::processEvent(PEvent& e) {
    switch (e.getMessage()) {
    case WM_KEYDOWN:
    case WM_KEYUP: {
        bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
        currentCursor_ = ctrl ? (shift ? ZoomOutCursor : ZoomInCursor) : HandCursor;
        return 1;
    }
    // Answered without erasing, since painting copies a picture of the client area's size over it.
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE: {
        GRect c = getClientRect();
        GPoint p = e.getLocation();
        // Moves outside the client area are ignored, so the dragged picture rests at the last
        // place inside.
        if (p.x < c.left || p.x >= c.right || p.y < c.top || p.y >= c.bottom) return 0;
        if (!panning_) return 0;
        dragCurrent_ = p;
        repaint(1);
        return 1;
    }
    case WM_LBUTTONDBLCLK: {
        GRect view;
        if (!parentView(view)) return 0;
        // parentView puts the largest y in top, the reverse of getContentExtent, so bottom and top
        // go in by name here.
        showView(view.left, view.bottom, view.right, view.top, 0);
        renderOffscreen(0);
        return 1;
    }
    default: return PWindow::processEvent(e);
    }
}

int PreviewWindow::mouseLDownEvent(PEvent& e) {
    // A press with Ctrl starts no drag; mouseLUpEvent does the zoom.
    if (e.getWParam() & MK_CONTROL) return 0;
    currentCursor_ = HandCursor;
    fitOnResize_ = 0;
    // Capture keeps moves and the release coming when the pointer leaves the window.
    if (getHWND()) SetCapture(getHWND());
    panning_ = 1;
    dragStart_ = dragCurrent_ = e.getLocation();
    return 1;
}

// Zooms about the view's middle: at scale 2 a client 300 wide shows 150 units, and after a factor
// of 1.5 it shows 100.
void PreviewWindow::zoomBy(double factor) {
    fitOnResize_ = 0;
    scale_ *= factor;
    centreView();
    computeViewWindow();
    renderOffscreen(0);
}

int PreviewWindow::mouseLUpEvent(PEvent& e) {
    // Tested before Ctrl, so a drag that ends with Ctrl held pans and does not zoom.
    if (panning_) {
        panning_ = 0;
        ReleaseCapture();
        GPoint p = e.getLocation();
        int dx = p.x - dragStart_.x, dy = p.y - dragStart_.y;
        // A click without movement leaves the offset alone and saves a render.
        if (std::abs(dx) >= 1 || std::abs(dy) >= 1) {
            panOffset_.x += dx;
            panOffset_.y += dy;
            computeViewWindow();
            renderOffscreen(0);
        }
        return 1;
    }
    if (!(e.getWParam() & MK_CONTROL)) return 0;
    zoomBy(e.getWParam() & MK_SHIFT ? 1 / kZoomStep : kZoomStep);
    return 1;
}

int PreviewWindow::mouseRUpEvent(PEvent&) {
    // Undoes what panning and zooming switched off, so later resizes fit the content again.
    fitOnResize_ = 1;
    fitView();
    renderOffscreen(0);
    return 1;
}

int PreviewWindow::destroyEvent(PEvent&) {
    if (auto* design = dynamic_cast<DesignWin*>(getParent())) design->clearPreviewWindow(this);
    return 0;
}

// The link is cleared first, and nothing of this object is used after closeWindow.
void PreviewWindow::closePreview() {
    if (auto* design = dynamic_cast<DesignWin*>(getParent())) design->clearPreviewWindow(this);
    closeWindow();
}
