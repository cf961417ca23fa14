/*
 * Cuts the one selected path segment along a line the user draws. workOutMode picks the gesture
 * from the segment's stitch type: press, drag and release between two places of the outline build
 * a SliceCmd, while for the manual type each press adds a point and the right release builds a
 * LightManualBreakupCmd. The finished command waits in pending_ until makeCommand hands it over.
 * Feedback is drawn in XOR, where drawing a shape again erases it, so the stored points must match
 * what is on the screen.
 */
#include "pathtools/PathSegSplitTool.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "editcmds/LightManualBreakupCmd.h"
#include "editcmds/SliceCmds.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "jorlane/StitchClient.h"
#include "kestrow/GDevice.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/UnifiedWindow.h"
#include <memory>

namespace {

constexpr UINT kSplitMoved = 0x601, kSplitLeftDown = 0x602, kSplitLeftUp = 0x603, kSplitRightUp = 0x605;
constexpr int kSplitNoEntryCursor = 32648, kSplitCrossCursor = 32515;
constexpr int kArtworkType = 9, kManualType = 13;
// A pick reaches this far from the outline, and a second point closer than
// this to the first makes no cut (device pixels).
constexpr double kPickPixels = 6, kLeastCutPixels = 5;
// The half size of the marks at the picked places (device pixels).
constexpr double kMarkPixels = 3;

// The window messages of the canvas mean what the pointer events mean.
UINT pointerCode(UINT msg) {
    // Other messages pass through unchanged and match a case of processEvent only if they already
    // are pointer codes.
    switch (msg) {
    case WM_MOUSEMOVE: return kSplitMoved;
    case WM_LBUTTONDOWN: return kSplitLeftDown;
    case WM_LBUTTONUP: return kSplitLeftUp;
    default: return msg;
    }
}

void pathSegSplitToolShowCursor(PWindowObject* w, int id) {
    if (w) PCursor(MAKEINTRESOURCE(id)).set(w);
}

// An XOR context with a white pen on the window.
std::unique_ptr<DozWinGC> xorContext(UnifiedWindow& window) {
    auto gc = std::make_unique<DozWinGC>(&window);
    gc->setXOR(1);
    gc->setPen(GPen(GColor(255, 255, 255), 0, 0));
    return gc;
}

// One stretch of the cut line in XOR; one of no length is not drawn, so
// that drawing it again takes nothing off.
void stretch(GDevice& d, const DPoint& a, const DPoint& b) {
    if (a == b) return;
    d.moveTo(a);
    d.lineTo(b);
}

}  // namespace

PathSegSplitTool::PathSegSplitTool() : DozWinTool(0) {}

PathSegSplitTool::~PathSegSplitTool() { delete pending_; }

// The caller owns the command from here; resetting pending_ keeps clear and the destructor from
// deleting it as well.
PCommand* PathSegSplitTool::makeCommand(PEvent&) {
    PCommand* c = pending_;
    pending_ = nullptr;
    return c;
}

// window_ is compared with the active window before it is used, and the line is erased before its
// points are dropped. Forgetting cachedSelection_ makes the next workOutMode look at the selection
// afresh.
void PathSegSplitTool::clear() {
    if (enteringCutLine_ && window_ && window_ == getActiveDozWin()) {
        if (auto gc = xorContext(*window_)) drawCutLine(*gc);
    }
    enteringCutLine_ = 0;
    cutLine_.clear();
    cachedSelection_ = nullptr;
    pickState_ = 0;
    mode_ = kNoCut;
    segment_ = nullptr;
    delete pending_;
    pending_ = nullptr;
    secondShown_ = 0;
}

// Called for events and paints alike, but does its work once for a selection object: the same
// pointer as last time keeps the mode and the running gesture, another one drops both through
// clear.
void PathSegSplitTool::workOutMode(UnifiedWindow& window, PSelection* selection) {
    if (selection == cachedSelection_ && selection) return;
    clear();
    window_ = &window;
    cachedSelection_ = selection;
    std::vector<PathSeg*> paths;
    if (selection)
        for (GenericSegment* s : selection->getSegments())
            if (auto* p = dynamic_cast<PathSeg*>(s)) paths.push_back(p);
    if (paths.size() != 1) {
        pathSegSplitToolShowCursor(window.getCanvas(), kSplitNoEntryCursor);
        return;
    }
    segment_ = paths.front();
    // From here segment_ is set while mode_ is still kNoCut, so press has to test the mode as well
    // as the segment.
    if (segment_->getStitchClients().length() != 1) {
        pathSegSplitToolShowCursor(window.getCanvas(), kSplitNoEntryCursor);
        return;
    }
    const int type = segment_->getStitchClientType();
    if (type == kManualType) {
        mode_ = kBreakUp;
        pathSegSplitToolShowCursor(window.getCanvas(), kSplitCrossCursor);
    } else {
        mode_ = type == kArtworkType ? kArtworkCut : kSliceCut;
        PCursor("PATHSEG_SPLIT1").set(window.getCanvas());
    }
}

// Snaps the point to the stitch client's path; with no path or a failed lookup the point comes
// back unchanged. The lookups answer 0 on success, and the second needs the position the first
// fills in.
DPoint PathSegSplitTool::ontoClientPath(const DPoint& at) const {
    std::unique_ptr<StitchClientPath> path = segment_ ? segment_->getStitchClientPath() : nullptr;
    StitchClientPathPosition pos;
    DPoint on = at;
    if (path && path->getNearestPosition(at, pos) == 0 && path->locatePosition(pos, on) == 0) return on;
    return at;
}

// Tries the anchors first, so that a pick near one lands exactly on it, then the rest of the
// outline. On a miss place may be partly filled, so callers pass a local one and copy it only on
// success.
bool PathSegSplitTool::pickPlace(const DPoint& at, double tol, PathPlace& place) const {
    SimplePath* path = nullptr;
    int vertex = -1;
    if (segment_->pickSimplePathAnchor(at, tol, path, vertex) == 0 && path) {
        place.position = path->getAnchorPosition(vertex);
        if (path->locatePosition(place.position, place.location) != 0) return false;
        // The anchor's location is in the path's own coordinates and has to go through the
        // segment's transform to be comparable with the picked point.
        place.location = XFSimplePathTransform(segment_->getPathTransform()).transform(place.location);
    } else {
        // The client handed back is the one the outline belongs to; a place
        // on a client's own line (a wave) is none of the outline's paths and
        // is taken for a miss below.
        PHashablePointer<StitchClientBase> client;
        // The anchor pick may have set this even though it failed.
        path = nullptr;
        if (segment_->pickSimplePathPosition(at, tol, path, place.position, client) != 0 || !path) return false;
        place.location = at;
    }
    place.path = PHashablePointer<SimplePath>();
    for (const auto& p : segment_->getSimplePaths())
        if (p.get() == path) place.path = p;
    return place.path.get() != nullptr;
}

int PathSegSplitTool::processEvent(PEvent& e, int& done) {
    done = 0;
    UnifiedWindow* window = getEventUnifiedWindow(e);
    if (!window) return 0;
    window_ = window;
    PSelection* selection = window->getSelection(0);
    if (!selection || selection->getSegments().isEmpty()) {
        pathSegSplitToolShowCursor(e.getWindow(), kSplitNoEntryCursor);
        return 0;
    }
    workOutMode(*window, selection);
    const bool twoPoint = mode_ == kArtworkCut || mode_ == kSliceCut;
    switch (pointerCode(e.getMessage())) {
    case kSplitLeftDown: press(e, *window); return 1;
    case kSplitMoved:
        if (twoPoint)
            twoPointMove(e, *window);
        else if (mode_ == kBreakUp)
            cutLineMove(e, *window);
        else
            pathSegSplitToolShowCursor(e.getWindow(), kSplitNoEntryCursor);
        return 1;
    // Ends the drag of a two-point cut; the manual line goes on across left releases until the
    // right button comes up.
    case kSplitLeftUp:
        if (twoPoint) release(e, *window, done);
        return 1;
    case kSplitRightUp:
        if (mode_ == kBreakUp) cutLineFinish(e, *window, done);
        return 1;
    default: return 0;
    }
}

void PathSegSplitTool::drawMarker(GDevice& d, const DPoint& at) const {
    // Converted from pixels, so the square stays 6 pixels wide whatever the zoom.
    const double h = d.lengthDeviceToLogical(kMarkPixels);
    d.moveTo(DPoint(at.x - h, at.y - h));
    d.lineTo(DPoint(at.x + h, at.y - h));
    d.lineTo(DPoint(at.x + h, at.y + h));
    d.lineTo(DPoint(at.x - h, at.y + h));
    d.lineTo(DPoint(at.x - h, at.y - h));
}

void PathSegSplitTool::drawCutLine(GDevice& d) const {
    // Stretch by stretch, as they were drawn while the line was entered, so
    // that a point where two meet is not left behind.
    for (size_t k = 0; k < cutLine_.size(); ++k)
        stretch(d, cutLine_[k], k + 1 < cutLine_.size() ? cutLine_[k + 1] : bandEnd_);
}

void PathSegSplitTool::press(PEvent& e, UnifiedWindow& window) {
    // pickState_ leaves 0 only in a two-point cut, so a second press during the drag is ignored,
    // while presses of the manual line keep coming through.
    if (!segment_ || pickState_ != 0) return;
    const DPoint at = eventPoint(e);
    if (mode_ == kBreakUp) {
        const PathSeg::SimplePathList& paths = segment_->getMemberSimplePaths();
        if (paths.isEmpty() || !paths[0].get() || paths[0]->numTriples() < 2) {
            pathSegSplitToolShowCursor(e.getWindow(), kSplitNoEntryCursor);
            return;
        }
        auto gc = xorContext(window);
        if (!enteringCutLine_) {
            cutLine_.clear();
            enteringCutLine_ = 1;
        } else {
            // The band becomes the line's last stretch, ending here.
            stretch(*gc, cutLine_.back(), bandEnd_);
            stretch(*gc, cutLine_.back(), at);
        }
        // A new band starts at the point, of no length yet.
        cutLine_.push_back(at);
        bandEnd_ = at;
        return;
    }
    if (mode_ != kArtworkCut && mode_ != kSliceCut) return;
    auto gc = xorContext(window);
    const double tol = gc->lengthDeviceToLogical(kPickPixels);
    PathPlace place;
    // A press off the outline leaves pickState_ at 0, so the moves that follow just set the cursor
    // and the release does nothing.
    if (!pickPlace(ontoClientPath(at), tol, place)) return;
    first_ = place;
    pickState_ = 1;
    drawMarker(*gc, first_.location);
    // Keeps the drag coming when the pointer leaves the window; release gives the capture back.
    if (PWindowObject* w = e.getWindow()) w->setMouseCapture();
    PCursor("PATHSEG_SPLIT2").set(e.getWindow());
}

void PathSegSplitTool::twoPointMove(PEvent& e, UnifiedWindow& window) {
    if (!segment_) return;
    const DPoint at = eventPoint(e);
    if (pickState_ == 0) {
        PCursor("PATHSEG_SPLIT1").set(e.getWindow());
        return;
    }
    PCursor("PATHSEG_SPLIT2").set(e.getWindow());
    auto gc = xorContext(window);
    // Takes off the last line and mark, which has to happen before second_ changes. The mark at
    // the first place stays from press.
    if (secondShown_) {
        gc->moveTo(first_.location);
        gc->lineTo(second_.location);
        drawMarker(*gc, second_.location);
    }
    secondShown_ = 1;
    PathPlace place;
    if (pickPlace(ontoClientPath(at), gc->lengthDeviceToLogical(kPickPixels), place)) {
        second_ = place;
        // State 2 lets the release cut, 1 makes it cancel. The length is measured to the pointer,
        // not to the snapped place: 5 pixels stay at 1, 6 give 2.
        pickState_ = gc->lengthLogicalToDevice(first_.location.distance(at)) > kLeastCutPixels ? 2 : 1;
    } else {
        second_ = PathPlace{PHashablePointer<SimplePath>(), SimplePathPosition(), at};
        pickState_ = 1;
    }
    gc->moveTo(first_.location);
    gc->lineTo(second_.location);
    drawMarker(*gc, second_.location);
}

void PathSegSplitTool::release(PEvent& e, UnifiedWindow& window, int& done) {
    if (pickState_ == 0) return;
    if (PWindowObject* w = e.getWindow()) w->releaseMouseCapture();
    if (pickState_ == 1) {
        // Too short or off the outline: the cut is cancelled.
        clear();
        // clear erases only the manual line, so the marks of the two-point cut go with the
        // repaint.
        window.getCanvas()->repaint(0);
        return;
    }
    if (secondShown_) {
        auto gc = xorContext(window);
        gc->moveTo(first_.location);
        gc->lineTo(second_.location);
        drawMarker(*gc, first_.location);
        drawMarker(*gc, second_.location);
    }
    PCommand* command = nullptr;
    // Both ends at, say, index 3 and t 0.5 of one path leave nothing to cut: no command is made
    // and the tool goes on.
    const bool samePlace = first_.path.get() == second_.path.get() && first_.position.index == second_.position.index &&
                           first_.position.t == second_.position.t;
    if (segment_ && !samePlace) {
        const int splitOpen = PKeyboardEvent(e).isShiftKeyDown() ? 1 : 0;
        command = new SliceCmd(&window, segment_, first_.path, first_.position, second_.path, second_.position,
                               splitOpen, mode_ == kSliceCut ? 1 : 0);
    }
    clear();
    // Set after clear, which deletes whatever pending_ holds.
    pending_ = command;
    done = command ? 1 : 0;
}

void PathSegSplitTool::cutLineMove(PEvent& e, UnifiedWindow& window) {
    pathSegSplitToolShowCursor(e.getWindow(), kSplitCrossCursor);
    if (!enteringCutLine_ || cutLine_.empty()) return;
    auto gc = xorContext(window);
    // Erased with the old bandEnd_ before it takes the new point; the other order would leave the
    // old band on the screen.
    stretch(*gc, cutLine_.back(), bandEnd_);
    bandEnd_ = eventPoint(e);
    stretch(*gc, cutLine_.back(), bandEnd_);
}

void PathSegSplitTool::cutLineFinish(PEvent& e, UnifiedWindow& window, int& done) {
    if (!enteringCutLine_) return;
    {
        // Takes the line drawn during entry off the screen, its band as it
        // was last shown; the release point is none of its points.
        auto gc = xorContext(window);
        drawCutLine(*gc);
    }
    bandEnd_ = eventPoint(e);
    PCommand* command = nullptr;
    UnifiedDesign* design = window.getUnifiedDesign();
    // Without a design the line is dropped and the tool goes on, as done stays 0.
    if (segment_ && design) {
        PList<DPoint> points;
        // Copied in the order of the presses, and before clear empties cutLine_.
        for (const DPoint& p : cutLine_) points.add(p);
        command = new LightManualBreakupCmd(&window, window.getPathUserConsole(), design, segment_, points);
    }
    // The line is off the screen already: nothing left to erase.
    enteringCutLine_ = 0;
    clear();
    pending_ = command;
    done = command ? 1 : 0;
}

int PathSegSplitTool::paintEvent(GContext& gc) {
    UnifiedWindow* window = getContextUnifiedWindow(gc);
    if (!window) return 0;
    window_ = window;
    PSelection* selection = window->getSelection(0);
    if (!selection || selection->getSegments().isEmpty()) {
        pathSegSplitToolShowCursor(window->getCanvas(), kSplitNoEntryCursor);
        return 0;
    }
    workOutMode(*window, selection);
    if (mode_ != kBreakUp) return 1;
    if (!enteringCutLine_) return 0;
    const float* extent = window->getViewExtent();
    gc.setWindow(extent[0], extent[2], extent[1], extent[3]);
    gc.setXOR(1);
    gc.setPen(GPen(GColor(255, 255, 255), 0, 0));
    // Uses the current bandEnd_, so the next move finds on the screen just the band it is about to
    // erase.
    drawCutLine(gc);
    gc.setXOR(0);
    return 1;
}
