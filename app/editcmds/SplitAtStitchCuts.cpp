// The cuts of split at stitch that go through a path segment's outline, and
// the break-up of a compound path before a cut.
#include "corvane/PToolWin.h"
#include "editcmds/BreakupAfterCut.h"
#include "editcmds/CompoundPathBreakupCmd.h"
#include "editcmds/CurvedSliceCmd.h"
#include "editcmds/EditWindow.h"
#include "editcmds/SettingHolders.h"
#include "editcmds/SliceCmds.h"
#include "editcmds/SplitAtStitchCmd.h"
#include "outlinewin/UnifiedWindow.h"
#include <cmath>

namespace {
PathSeg* cutPathSeg(GenericSegment* s) { return s && s->isPathSeg() ? static_cast<PathSeg*>(s) : nullptr; }

// The length of the diagonal of the segment's extent.
double extentDiagonal(const GenericSegment& segment) {
    DPoint min, max;
    segment.getMinMax(min, max);
    return min.distance(max);
}
}  // namespace

bool SplitAtStitchCmd::breakUp() {
    PathSeg* seg = cutPathSeg(segment_);
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    PathUserConsole* console = window_ ? window_->getPathUserConsole() : nullptr;
    if (!seg || !design || !console || seg->getBreakupCode(1) == 0) return false;
    auto breakUp = std::make_unique<CompoundPathBreakupCmd>(window_, console, design, seg, 0, 0.0,
                                                            CompoundPathBreakupCmd::kPlainSplit);
    // A break-up that makes no pieces leaves the design as it was.
    if (!breakUp->execute()) return false;
    breakUp_ = std::move(breakUp);
    // The pieces are stitched before the stitch is looked for among them.
    editcmds::generateModifiedSegmentStitches(*design);
    if (!findSplitSegment()) return false;
    chooseKind();
    return true;
}

int SplitAtStitchCmd::splitPath() {
    PathSeg* seg = cutPathSeg(segment_);
    DPoint p;
    if (!seg || !stitchPoint(stitch_, p)) return 0;
    SimplePath* path = nullptr;
    SimplePathPosition pos;
    int anchor = 0;
    if (!locateOnOutline(p, path, pos, anchor)) return 0;
    // A closed outline has no ends to come apart at: its stitches are cut.
    if (path->isClosedSimplePath()) return convertToStitches() ? splitStitches() : 0;
    DozWin* outline = editcmds::outlineLayer(window_);
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!outline || !outline->currentDesign() || !design || !composite_.composite()) return 0;
    if (!anchor) {
        composite_.addPathOperation(*seg, *design,
                                    SimplePathOperationFactory::createAddVertexAtPositionOperation(*path, pos), true);
        pos = SimplePathPosition(pos.index + 1, 0.0);
    }
    // The design keeps the two halves alive while segments refer to them.
    SimplePath* first = design->adoptSimplePath(std::make_unique<SimplePath>());
    SimplePath* second = design->adoptSimplePath(std::make_unique<SimplePath>());
    composite_.addPathOperation(
        *seg, *design, SimplePathOperationFactory::createSplitVertexOperation(*path, pos, first, second), true);
    composite_.add(new CutPiecesBreakupCmd(window_, seg), false);
    return composite_.run();
}

int SplitAtStitchCmd::sliceAlongStitch() {
    PathSeg* seg = cutPathSeg(segment_);
    if (!seg || !stitch_ || !client_.get() || !window_ || !seg->getStitchClientPath()) return 0;
    // The direction of the stitch that ends at the split stitch.
    UnifiedDesign* design = window_->getUnifiedDesign();
    const PStcNode* previous = design ? design->getStcDesign().getPrev(stitch_) : nullptr;
    DPoint p, q;
    if (!previous || !stitchPoint(stitch_, p) || !stitchPoint(previous, q)) return 0;
    DVector v(p.x - q.x, p.y - q.y);
    DPoint a, b;
    if (!crossingEnds(p, v, a, b)) {
        // Not two crossings: half the extent's diagonal either side.
        const double length = std::hypot(v.x, v.y);
        if (!(length > 0)) return 0;
        const double half = extentDiagonal(*seg) / 2 / length;
        a = DPoint(p.x - half * v.x, p.y - half * v.y);
        b = DPoint(p.x + half * v.x, p.y + half * v.y);
    }
    SimplePath *pathA = nullptr, *pathB = nullptr;
    SimplePathPosition posA, posB;
    int anchor = 0;
    if (!locateOnOutline(a, pathA, posA, anchor) || !locateOnOutline(b, pathB, posB, anchor)) return 0;
    // The slice breaks the cut pieces up into separate segments.
    composite_.add(new SliceCmd(window_, seg, pathA, posA, pathB, posB, 0, 1), true);
    return composite_.run();
}

int SplitAtStitchCmd::sliceAlongFillAngle() {
    PathSeg* seg = cutPathSeg(segment_);
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!seg || !stitch_ || !client_.get() || !design) return 0;
    const std::unique_ptr<StitchClientPath> outline = seg->getStitchClientPath();
    if (!outline) return 0;
    // Every member path of the outline is closed before the cut; one that
    // is closed already stays as it is.
    composite_.addPathOperation(
        *seg, *design, SimplePathOperationFactory::createClosePathsOperation(seg->getMemberSimplePaths()), false);
    DPoint p;
    if (!stitchPoint(stitch_, p)) return 0;
    StitchClientGenericPoint east, west;
    StitchClientQuery_GetFillAngleLine line(east, west);
    if (client_->query(line) != 0) return 0;
    DPoint from, to;
    if (outline->locatePosition(east.getPos(), to) != 0 || outline->locatePosition(west.getPos(), from) != 0) return 0;
    const DVector v = splitFillDirection(splitFillAngle(to, from));
    // The full diagonal on each side of the stitch, so the cut crosses the
    // whole shape.
    const double d = extentDiagonal(*seg);
    const DPoint a(p.x - d * v.x, p.y - d * v.y), b(p.x + d * v.x, p.y + d * v.y);
    SimplePath cut;
    cut.addTriple(SimplePathVertexTriple(a, a, a, 1));
    cut.addTriple(SimplePathVertexTriple(b, b, b, 1));
    composite_.add(new CurvedSliceCmd(window_, seg, &cut, 0), true);
    return composite_.run();
}
