/*
 * Keeps a picture of the whole design current by observing the design. setupWindow attaches the
 * window, update renders again after segment changes, drawContent supplies the stitches and
 * paintEvent lays the frame over the picture. attached_ pairs each attach with one detach,
 * whichever of canClose and the destructor comes first.
 */
#include "designwin/UnifiedPreviewWindow.h"
#include "corvane/PToolWin.h"
#include "corvane/UpdateMsg.h"
#include "designwin/StitchDrawing.h"
#include "fosmere/PDesign.h"
#include "kestrow/GContext.h"
#include "kestrow/PEvent.h"
#include <algorithm>

namespace {
constexpr double kMinWidth = 640, kMinHeight = 480;
}  // namespace

UnifiedPreviewWindow::UnifiedPreviewWindow(PWindowObject* parent, const PString& title, UnifiedDesign* design)
    : PreviewWindow(parent, title), design_(design) {}

UnifiedPreviewWindow::~UnifiedPreviewWindow() {
    detach();
    design_ = nullptr;
}

void UnifiedPreviewWindow::detach() {
    // Clearing the flag below makes a second call harmless, as when the destructor follows
    // canClose.
    if (attached_ && design_) design_->detach(this);
    attached_ = false;
}

int UnifiedPreviewWindow::setupWindow() {
    auto* parent = dynamic_cast<IDesignWin*>(getParent());
    if (parent && parent->isUnified() && design_ && !attached_) {
        design_->attach(this);
        attached_ = true;
    }
    return PreviewWindow::setupWindow();
}

int UnifiedPreviewWindow::canClose() {
    int answer = PreviewWindow::canClose();
    // A refused close keeps the window observing, since it stays open.
    if (answer) detach();
    return answer;
}

// Joins the base's box with the design's, or with the default when the design reports none: a base
// box of (0, 0) to (800, 100) then gives (0, 0) to (800, 480).
GRect UnifiedPreviewWindow::getContentExtent() {
    GRect e = PreviewWindow::getContentExtent();
    DPoint lo, hi;
    if (!design_ || design_->getEntireMinMax(lo, hi) != 0) {
        lo = DPoint(0, 0);
        hi = DPoint(kMinWidth, kMinHeight);
    }
    return GRect(std::min(e.left, lo.x), std::min(e.top, lo.y), std::max(e.right, hi.x), std::max(e.bottom, hi.y));
}

int UnifiedPreviewWindow::paintEvent(PEvent& e) {
    PreviewWindow::paintEvent(e);
    GRect view;
    GContext* gc = e.getContext();
    if (gc && !isPanning() && parentView(view)) {
        // view: left, top (largest y), right, bottom
        gc->moveTo(view.left, view.bottom);
        gc->lineTo(view.right, view.bottom);
        gc->lineTo(view.right, view.top);
        gc->lineTo(view.left, view.top);
        gc->lineTo(view.left, view.bottom);
    }
    return 1;
}

void UnifiedPreviewWindow::drawContent(GDevice& dc) {
    if (!design_) return;
    const PStcDesign& stitches = design_->getStcDesign();
    drawStitchRun(dc, stitches, 0, stitches.getStcNumber() - 1, nullptr, nullptr, design_->getStitchFactor());
}

void UnifiedPreviewWindow::update(PSubject*, const PUpdateMessage& message) {
    // Changes of the segments; not their order, clients or the artwork flag.
    constexpr int kLastSegmentChange = 271, kUnused = 262;
    // Both bounds are inclusive: 271 renders again and 272 does not.
    int id = message.getMessageId();
    if (id >= UUM_SegmentsAdded && id <= kLastSegmentChange && id != kUnused && id != UUM_SegmentsResequenced &&
        id != UUM_StitchClientsChanged && id != UUM_ArtworkHidden)
        renderOffscreen(0);
}
