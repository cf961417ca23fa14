/*
 * Splits the segment that owns the current stitch at that stitch, in a way that depends on what
 * the segment is. Each execution looks up the stitch and its segment afresh, chooses a kind of
 * split, breaks the segment up first when several clients share it, and then runs the handler for
 * that kind. Up to three stages can change the design, in this order: the break-up, a conversion
 * to stitch segments, and the composite holding the split itself. Undo walks them backwards, and
 * an execution that fails takes back the break-up and the conversion it had made.
 */
#include "editcmds/SplitAtStitchCmd.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/EditWindow.h"
#include "editcmds/SliceCmds.h"
#include "fosmere/PSelection.h"
#include "fosmere/SegConvert.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/UnifiedWindow.h"
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The conversion option that turns a segment into stitch segments.
constexpr int kToStitchSegments = 38;
// How near an anchor the stitch must lie, in pixels, for the path to be
// split there without a new vertex.
constexpr double kAnchorPixels = 6.0;
// The ten-digit pi the fill angle is measured with.
constexpr double kFillAnglePi = 3.141592654;

}  // namespace

SplitKind splitKindOfClientType(int clientType) {
    switch (clientType) {
    // Artwork, lasers, rhinestones and boring holes are not cut.
    case 9:
    case 24:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30: return kSplitNone;
    case 0: return kSplitSliceStitch;
    case 1: return kSplitSliceFillAngle;
    case 2:
    case 3:
    case 8:
    case 14:
    case 15:
    case 17:
    case 22: return kSplitPath;
    // Types not named above still get split, but only after the segment has been turned into
    // stitches.
    default: return kSplitConvert;
    }
}

// The direction from q to p in degrees, counter-clockwise where y grows upwards. The arcsine gives
// only the steepness, 0 to 90, and the signs of dx and dy place it in its quadrant: p (0,0) and q
// (1,1) give 45, then 180 + 45 = 225. Equal points have no direction and answer 0, which also
// avoids dividing by zero.
double splitFillAngle(const DPoint& p, const DPoint& q) {
    if (p == q) return 0;
    const double dx = p.x - q.x, dy = p.y - q.y;
    const double e = std::asin(std::fabs(dy) / std::sqrt(dx * dx + dy * dy)) * 180 / kFillAnglePi;
    if (dx >= 0) return dy >= 0 ? e : 360 - e;
    return dy > 0 ? 180 - e : 180 + e;
}

// Turns an angle in degrees into a vector of length 1, using the same pi as splitFillAngle so that
// the two agree.
DVector splitFillDirection(double degrees) {
    const double radians = degrees / 180 * kFillAnglePi;
    return DVector(std::cos(radians), std::sin(radians));
}

SplitAtStitchCmd::SplitAtStitchCmd(IDesignWin* window) : PBaseCmd(window), window_(window) {}

SplitAtStitchCmd::~SplitAtStitchCmd() {
    composite_.clear();
    conversion_.reset();
    breakUp_.reset();
    window_ = nullptr;
}

// Sets stitch_ and segment_ together from the current stitch. Both are overwritten even on
// failure, so no pointer from an earlier run survives.
bool SplitAtStitchCmd::findSplitSegment() {
    PchWin* stitches = editcmds::stitchLayer(window_);
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    segment_ = nullptr;
    stitch_ = stitches ? stitches->getCurrentStitchNode() : nullptr;
    if (!design || !stitch_) return false;
    segment_ = design->getSegment(design->findSegment(stitch_));
    return segment_ != nullptr;
}

// Relies on findSplitSegment having run just before, since it reads segment_ and stitch_.
void SplitAtStitchCmd::chooseKind() {
    client_ = PHashablePointer<StitchClientBase>();
    breakUpFlag_ = 0;
    if (!segment_ || !stitch_) {
        kind_ = kSplitNone;
    } else if (segment_->isStitchSeg()) {
        kind_ = kSplitStitches;
    } else if (segment_->isPathSeg()) {
        auto* path = static_cast<PathSeg*>(segment_);
        const int n = path->getNumClients();
        // With several clients, the one holding the stitch decides the kind; if none holds it,
        // client_ stays null and the kind is kSplitNone.
        if (n >= 2) {
            breakUpFlag_ = 1;
            client_ = path->findStitchInClients(stitch_);
        } else if (n == 1) {
            client_ = path->getClient(0);
        }
        kind_ = client_.get() ? splitKindOfClientType(client_->getClientType()) : kSplitNone;
    } else {
        kind_ = kSplitConvert;
    }
}

int SplitAtStitchCmd::execute() {
    if (!window_) return 0;
    // What an earlier execution (undone since) built goes; everything is
    // worked out again from the current stitch.
    composite_.clear();
    conversion_.reset();
    breakUp_.reset();
    if (!findSplitSegment()) return 0;
    composite_.begin(window_);
    chooseKind();
    int answer = 0;
    // A break-up that fails skips the switch, leaving answer 0 so that the clean-up below runs.
    if (!breakUpFlag_ || breakUp()) {
        switch (kind_) {
        case kSplitStitches: answer = splitStitches(); break;
        case kSplitSliceStitch: answer = sliceAlongStitch(); break;
        case kSplitSliceFillAngle: answer = sliceAlongFillAngle(); break;
        case kSplitPath: answer = splitPath(); break;
        case kSplitConvert: answer = convertToStitches() ? splitStitches() : 0; break;
        default: answer = 0; break;
        }
    }
    if (answer) return answer;
    undoRunSoFar();
    return 0;
}

void SplitAtStitchCmd::undoRunSoFar() {
    composite_.clear();
    // The conversion goes back before the break-up because it was made on top of it.
    if (conversion_) conversion_->undo();
    conversion_.reset();
    if (breakUp_) breakUp_->undo();
    breakUp_.reset();
}

// Newest stage first; a stage that cannot be undone stops the walk, so earlier stages are not
// reverted beneath it.
int SplitAtStitchCmd::undo() {
    int answer = composite_.undo();
    if (answer && conversion_) answer = conversion_->undo();
    if (answer && breakUp_) answer = breakUp_->undo();
    return answer;
}

int SplitAtStitchCmd::canPreserveStcEdits() { return editcmds::selectionKeepsStitchEdits(window_); }

bool SplitAtStitchCmd::stitchPoint(const PStcNode* node, DPoint& p) const {
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!node || !design) return false;
    const PStitch& s = node->getStitch();
    p = design->toDesignPoint(PCoord<short>(s.x, s.y));
    return true;
}

bool SplitAtStitchCmd::convertToStitches() {
    UnifiedWindow* unified = editcmds::unifiedWindow(window_);
    if (!unified || !segment_) return false;
    unified->setSelection(new PSelection(segment_, 0), 1);
    PList<PConversionOption*> options;
    segment_->getConversionList(options);
    bool offered = false;
    for (PConversionOption* o : options) offered = offered || o->getId() == kToStitchSegments;
    // Read before the options are deleted, as it goes into the code below.
    const int present = options.isEmpty() ? 0 : options[0]->getId();
    for (PConversionOption* o : options) delete o;
    if (!offered) return false;
    conversion_ = std::make_unique<PMetaCmd>(window_);
    // The top bit is set, the first option's id fills the next seven bits and the wanted
    // conversion the low byte: an id of 5 gives 0x8526. The mask keeps a larger id out of the top
    // bit.
    const auto code = static_cast<uint16_t>(0x8000 | ((present & 0x7F) << 8) | kToStitchSegments);
    unified->convertSelection(code, 0, conversion_.get());
    if (!conversion_->execute()) {
        // Dropped so that undo does not try to revert a conversion that never ran.
        conversion_.reset();
        return false;
    }
    // The conversion changes the segments, so the stitch and its owner are looked up again;
    // splitStitches checks both for null.
    findSplitSegment();
    client_ = PHashablePointer<StitchClientBase>();
    return true;
}

int SplitAtStitchCmd::splitStitches() {
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!design || !segment_ || !composite_.composite() || !stitch_) return 0;
    const int index = design->getSegmentIndex(segment_);
    const int first = design->getSegmentFirstStitch(index);
    // The search covers the whole design, so the segment's first stitch is subtracted: found at
    // 104 with first 100 gives 4. A stitch outside the segment fails the range check below.
    const int at = design->getStcDesign().find(stitch_) - first;
    const StitchRun own = segment_->getStitches();
    if (first < 0 || at < 0 || at >= static_cast<int>(own.size())) return 0;
    // The split stitch ends the first part and starts the second.
    // Each half is copied once, straight into its part: at a million
    // stitches every further copy is fresh memory the system must hand out.
    PList<GenericSegment*> parts;
    // With 10 stitches and at 4, the parts hold stitches 0 to 4 and 4 to 9, 5 and 6 of them.
    for (auto [from, to] : {std::pair(own.begin(), own.begin() + at + 1), std::pair(own.begin() + at, own.end())}) {
        auto* part = new PStitchSeg(std::vector<PStitch>(from, to));
        part->setName(segment_->getName());
        part->setVirtualNeedle(segment_->getVirtualNeedle());
        if (segment_->isLocked()) part->setLocked(1);
        // A new part has no box to put back: no memento (a copy of its
        // stitches) is made.
        part->fitBoxform();
        parts.add(part);
    }
    // The parts go in at the index the old segment had, read before its deletion, so they take its
    // place in the order.
    composite_.add(new PDeleteGroupCmd(window_, PSelection(segment_, 0)), true);
    composite_.add(new AddSegListCmd(window_, index, parts), true);
    return composite_.run();
}

// Moves x to the nearest point y on the outline, then looks around y for an existing vertex and,
// failing that, for a place along a path. The anchor flag is 1 only for a vertex, where pos needs
// no new one.
bool SplitAtStitchCmd::locateOnOutline(const DPoint& x, SimplePath*& path, SimplePathPosition& pos, int& anchor) const {
    anchor = 0;
    if (!segment_ || !segment_->isPathSeg()) return false;
    const auto* seg = static_cast<const PathSeg*>(segment_);
    const std::unique_ptr<StitchClientPath> outline = seg->getStitchClientPath();
    DozWin* layer = editcmds::outlineLayer(window_);
    if (!outline || !layer || !layer->currentDesign()) return false;
    StitchClientPathPosition nearest;
    DPoint y;
    if (outline->getNearestPosition(x, nearest) != 0 || outline->locatePosition(nearest, y) != 0) return false;
    DozWinGC gc(layer);
    // Measured in pixels, so the reach in design units follows the scale of the view.
    const double tolerance = gc.lengthDeviceToLogical(kAnchorPixels);
    int vertex = -1;
    if (seg->pickSimplePathAnchor(y, tolerance, path, vertex) == 0) {
        pos = path->getAnchorPosition(vertex);
        anchor = 1;
        return true;
    }
    PHashablePointer<StitchClientBase> client;
    return seg->pickSimplePathPosition(y, tolerance, path, pos, client) == 0;
}

// Finds the two outermost crossings of the outline with the line through p along v: a lies
// furthest along v, b furthest against it, and crossings between them are passed over.
bool SplitAtStitchCmd::crossingEnds(const DPoint& p, const DVector& v, DPoint& a, DPoint& b) const {
    if (!segment_ || !segment_->isPathSeg()) return false;
    const std::unique_ptr<StitchClientPath> outline = static_cast<const PathSeg*>(segment_)->getStitchClientPath();
    std::vector<StitchClientPathPosition> crossings;
    if (!outline || outline->getLineCrossings(p - DPoint(v.x, v.y), p + DPoint(v.x, v.y), crossings) != 0 ||
        crossings.size() < 2)
        return false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (outline->getBoundingBox(x1, y1, x2, y2) != 0) return false;
    const DPoint centre((x1 + x2) / 2, (y1 + y2) / 2);
    const double bound = x1 * x1 + x2 * x2 + y1 * y1 + y2 * y2;
    double largest = -bound, smallest = bound;
    bool hasA = false, hasB = false;
    for (const StitchClientPathPosition& c : crossings) {
        DPoint point;
        if (outline->locatePosition(c, point) != 0) continue;
        // How far the crossing lies along v from the centre of the box. With v (1,0) and centre x
        // 50, crossings at x 10 and 90 score -40 and 40, so a is the one at 90 and b the one at
        // 10.
        const double f = (point.x - centre.x) * v.x + (point.y - centre.y) * v.y;
        if (f > largest) a = point, largest = f, hasA = true;
        if (f < smallest) b = point, smallest = f, hasB = true;
    }
    return hasA && hasB;
}
