/*
 * Turns stitches back into editable segments. The walker has the recognizer cut the stitches into
 * pieces, takes an outline from each run or satin piece, scales it and hands it to a basic builder
 * set over the window's builder. In the window's builder a path has to be created before anything
 * refers to it, because positions name a path by its place in createdPaths_ and createSegment
 * looks it up there. New segments go to the created list or to the end of the design, and the
 * walker compares the counts before and after each piece to find what was made.
 */
#include "outlinewin/StitchToOutline.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "ostrane/PercentDone.h"
#include "outlinewin/DozWin.h"
#include "tamsic/tamsic.h"
#include "zenmor/PStcRecognizer.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

namespace {

constexpr int kRecognizingText = 1681;
constexpr int kDefiningText = 1682;
constexpr int kMaxRecognizedRun = 32767;
constexpr double kScaleTolerance = 1e-9;

// Null for a missing window and for a design of another class; createPath and createSegment both
// answer 1 then.
UnifiedDesign* unifiedDesignOf(DozWin* window) {
    return window ? dynamic_cast<UnifiedDesign*>(window->currentDesign()) : nullptr;
}

// Exact comparison of every control point with the first one. The curve must hold at least one
// piece, which createPath checks beforehand.
bool standsStill(const PBezierCurve& curve) {
    const DPoint p = curve.getSegments()[0][0];
    for (const PBezier& b : curve.getSegments())
        for (int k = 0; k < 4; ++k)
            if (!(b[k] == p)) return false;
    return true;
}

// The needle a new segment is sewn with: the thread its stitch client's
// segment colour setting names, else the window's current thread (needles
// count from 1, the current needle is a palette entry).
int newSegmentNeedle(const StitchClientBase& client, DozWin& window) {
    const PSetting* colour = client.getSetting(gSegmentColor);
    const auto* thread = colour ? std::get_if<ThreadIdentifier>(&colour->getValue()) : nullptr;
    // A setting without a positive needle falls through to the window's needle.
    if (thread && thread->needle > 0) return thread->needle;
    // Palette entry 4 gives needle 5; a negative entry is raised to 0 first and gives needle 1.
    return std::max(window.getCurrentNeedle(), 0) + 1;
}

// Resizes the curve in place. A factor within the tolerance of 1 leaves the coordinates exactly as
// recognised.
void scaleRecognisedCurve(PBezierCurve& curve, double factor) {
    if (std::fabs(factor - 1.0) > kScaleTolerance) curve.resize(factor, factor);
}

}  // namespace

DozWinStitchClientDesignBuilder::DozWinStitchClientDesignBuilder(DozWin* window, int collect)
    : window_(window), collect_(collect) {}

DozWinStitchClientDesignBuilder::~DozWinStitchClientDesignBuilder() {
    for (GenericSegment* s : created_) delete s;
}

// Turns pieces into vertices: each vertex joins the incoming handle of the piece before it with
// the start and outgoing handle of its own. Two open pieces give three vertices, two closed ones
// give two. The position answered is the start of the new path.
int DozWinStitchClientDesignBuilder::createPath(PBezierCurve& curve, StitchClientPathPosition& position) {
    UnifiedDesign* design = unifiedDesignOf(window_);
    if (!design || curve.numSegments() == 0) return 1;
    const auto& pieces = curve.getSegments();
    auto path = std::make_unique<SimplePath>();
    if (standsStill(curve)) {
        path->addTriple(SimplePathVertexTriple(pieces[0][0]));
    } else {
        const bool closed = curve.strictIsClosed() != 0;
        // A closed curve's first vertex takes its incoming handle from the last piece, so the join
        // is shaped like the others. An open curve has no piece before it and uses the start point
        // itself.
        DPoint in = closed ? pieces.back()[2] : pieces.front()[0];
        for (const PBezier& b : pieces) {
            path->addTriple(SimplePathVertexTriple(in, b[0], b[1], 1));
            in = b[2];
        }
        if (closed)
            path->setClosed(1);
        else
            path->addTriple(SimplePathVertexTriple(in, pieces.back()[3], pieces.back()[3], 1));
    }
    // The design owns the path from here on; the list keeps a plain pointer whose index is what
    // positions carry.
    createdPaths_.push_back(design->adoptSimplePath(std::move(path)));
    position = StitchClientPathPosition(static_cast<int>(createdPaths_.size()) - 1, SimplePathPosition(0, 0));
    return 0;
}

int DozWinStitchClientDesignBuilder::checkPosition(const StitchClientPathPosition& position) {
    return position.getIndex() >= 0 && position.getIndex() < static_cast<int>(createdPaths_.size()) ? 0 : 1;
}

// The curve's segment number and t carry over unchanged, since createPath puts vertex k at the
// start of piece k.
int DozWinStitchClientDesignBuilder::createPosition(const PBezierCurvePosition& curvePosition,
                                                    const StitchClientPathPosition& pathPosition,
                                                    StitchClientPathPosition& position) {
    if (checkPosition(pathPosition) != 0) return 1;
    position =
        StitchClientPathPosition(pathPosition.getIndex(), SimplePathPosition(curvePosition.segment, curvePosition.t));
    return 0;
}

int DozWinStitchClientDesignBuilder::createTaggedPosition(int tag, const StitchClientPathPosition& position) {
    (void)tag, (void)position;
    return 1;
}

int DozWinStitchClientDesignBuilder::createSegment(PHashablePointer<StitchClientBase> client,
                                                   const std::list<StitchClientPathPosition>& positions) {
    // Takes ownership at once, so the client is freed on every early return below.
    std::unique_ptr<StitchClientBase> owned(client.get());
    UnifiedDesign* design = unifiedDesignOf(window_);
    if (!design || !owned) return 1;
    // All positions are checked before anything is adopted, so a bad one leaves the design
    // unchanged.
    for (const auto& p : positions)
        if (checkPosition(p) != 0) return 1;
    auto seg = std::make_unique<PathSeg>();
    for (const auto& p : positions) seg->addSimplePath(createdPaths_[static_cast<size_t>(p.getIndex())]);
    // The move empties owned, so the client is reached through the adopted pointer from here on.
    StitchClientBase* adopted = design->adoptStitchClient(std::move(owned));
    seg->addStitchClient(adopted);
    seg->setIndex(design->numSegs());
    seg->setVirtualNeedle(newSegmentNeedle(*adopted, *window_));
    // When collecting, the segment stays out of the design and belongs to created_, which the
    // destructor frees.
    if (collect_) {
        created_.push_back(seg.release());
        return 0;
    }
    PList<GenericSegment*> one;
    one.add(seg.release());
    // At the end of the design, whatever the window's insert mode.
    window_->addSegments(one, design->numSegs(), 1, 0, 1);
    return 0;
}

int DozWinStitchClientDesignBuilder::addStitchSegment(PXArray<PStitch>& stitches, int first, int count) {
    if (count <= 0 || first < 0 || first >= stitches.length()) return 1;
    std::vector<PStitch> part;
    // A count reaching past the end is cut short: first 8 and count 5 on 10 stitches copies
    // stitches 8 and 9. The checks above ensure at least one, which front() below needs.
    for (int i = first; i < first + count && i < stitches.length(); ++i) part.push_back(stitches[i]);
    auto* seg = new PStitchSeg(part);
    seg->setIndex(-1);
    // Stitch colours count from 0 and needles from 1.
    seg->setVirtualNeedle(part.front().getColor() + 1);
    created_.push_back(seg);
    return 0;
}

// About a tenth of the pieces, or a quarter when there are few: 40 pieces give 5, 20 give 6. The
// result is at least 1 even for no pieces, so the walker can divide by it.
int recognizedProgressStep(int n) {
    return n * 0.1 > 3 ? static_cast<int>(n * 0.1) + 1 : static_cast<int>(n * 0.25 + 1);
}

void convertStitchesToClientSegments(DozWin* window, DozWinStitchClientDesignBuilder& builder,
                                     PXArray<PStitch>& stitches, double densityFactor, double sizeFactor,
                                     int outlineOption, double densityOffset, const StoOptions* options) {
    StitchIndexPairs pairs;
    walkRecognizedStitches(window, builder, stitches, densityFactor, sizeFactor, outlineOption, densityOffset, options,
                           pairs);
}

void walkRecognizedStitches(DozWin* window, DozWinStitchClientDesignBuilder& builder, PXArray<PStitch>& stitches,
                            double densityFactor, double sizeFactor, int outlineOption, double densityOffset,
                            const StoOptions* options, StitchIndexPairs& pairs) {
    PWaitCursor wait(window);
    pairs.clear();
    BasicStitchClientDesignBuilder basic(builder);
    // A type whose factory is not found is simply left unregistered and the walk goes on.
    for (int type : {13, 8, 0}) {
        StitchClientFactory* factory = nullptr;
        if (PathSegGlobals::theSCTFactoryRegistry.getFactory(static_cast<StitchClientType>(type), factory) == 0)
            basic.registerFactory(type, factory);
    }
    // Stitches in stitch units, outlines in design units.
    PDesign* design = window ? window->currentDesign() : nullptr;
    // Both factors go into one scaling: a size factor of 2 with a stitch factor of 0.5 gives 1,
    // and the curves stay as they are.
    const double scale = sizeFactor * (design ? design->getStitchFactor() : 1.0);

    clearPercentDone();
    showPercentDone(0, getStringResManager()->get(kRecognizingText).c_str());
    std::list<PRecognizedStitches*> pieces;
    PStcRecognizer(stitches, kMaxRecognizedRun, options).recognizer(pieces);
    const int n = static_cast<int>(pieces.size());
    const int step = recognizedProgressStep(n);
    const PString defining = getStringResManager()->get(kDefiningText);
    for (int i = 1; i <= n; ++i) {
        // Owned per pass, so the piece is freed on every way out of the loop body.
        std::unique_ptr<PRecognizedStitches> piece(pieces.front());
        pieces.pop_front();
        if (i % step == 0) showPercentDone(i * 100 / n, defining.c_str());
        if (!piece) continue;
        // Both counts are taken before building; the step after the switch compares them to find
        // the new segment.
        const int designCount = design ? design->numSegs() : 0;
        const int createdCount = static_cast<int>(builder.getCreatedSegments().size());
        const int first = piece->getFirst(), last = piece->getLast();
        int made = 0;
        switch (piece->getKind()) {
        case kRecognizedBlock: made = basic.addStitchSegment(stitches, first, last - first + 1) == 0; break;
        case kRecognizedRun: {
            auto* run = static_cast<PRecognizedRun*>(piece.get());
            std::unique_ptr<PBezierCurve> curve;
            // A run of one stitch has no line to outline, so it becomes a curve standing on that
            // point, which createPath turns into a path of one vertex.
            if (first == last && first >= 0 && first < stitches.length()) {
                const DPoint p(stitches[first].x, stitches[first].y);
                curve = std::make_unique<PBezierCurve>(std::vector<PBezier>{PBezier(p, p, p, p)}, 0);
            } else {
                curve = run->createOutline(stitches);
            }
            // Leaves made at 0, so the piece yields neither a segment nor a pair.
            if (!curve || curve->numSegments() == 0) break;
            scaleRecognisedCurve(*curve, scale);
            basic.addRun(piece->getThreadNumber(), run->getStyle(), *curve, run->getStitchLength(stitches),
                         piece->getMachineCommand());
            made = 1;
            break;
        }
        case kRecognizedSatin:
        case kRecognizedTatami: {
            auto* satin = static_cast<PRecognizedSatin*>(piece.get());
            // Measured on the unscaled stitches; the outline is built with this raw value, while
            // the segment gets the adjusted one.
            const double d0 = satin->getDensity(stitches, 1, 1);
            PBezierCurve *side1 = nullptr, *side2 = nullptr;
            std::vector<std::pair<PBezierCurvePosition, PBezierCurvePosition>> positions, extra;
            int flag = 0;
            const int outlined = satin->createOutline(outlineOption, d0, stitches, side1, side2, positions, flag);
            // The outline call hands back plain pointers; they are owned here whether or not both
            // sides came out.
            std::unique_ptr<PBezierCurve> a(side1), b(side2);
            if (a && b && a->numSegments() && b->numSegments()) {
                // The position pairs stay valid, as they name a piece and a t rather than
                // coordinates.
                scaleRecognisedCurve(*a, scale);
                scaleRecognisedCurve(*b, scale);
                // With factor 1.5, own density 4 and offset 1 the segment gets 5.
                const double density = densityFactor * d0 - densityOffset;
                if (satin->isTrueSatin())
                    basic.addSatin(flag, piece->getThreadNumber(), *a, *b, positions, extra, density,
                                   piece->getMachineCommand());
                else
                    basic.addTatami(flag, piece->getThreadNumber(), *a, *b, positions, extra, density,
                                    piece->getMachineCommand(), outlined == 0 ? satin->getConnectionType() : 0);
            }
            // Set even when a side is missing; the counts are then unchanged, so no pair is
            // recorded.
            made = 1;
            break;
        }
        default: break;
        }
        if (!made) continue;
        // Post step: the one new segment keeps the stitches it was made of.
        GenericSegment* segment = nullptr;
        auto& created = builder.getCreatedSegments();
        // Exactly one more is required. The old count is also the new segment's index: with 3
        // before, it sits at 3.
        if (static_cast<int>(created.size()) == createdCount + 1) {
            segment = created.back();
            pairs.push_back({createdCount, {first, last}});
        } else if (design && design->numSegs() == designCount + 1) {
            segment = design->segment(designCount);
            pairs.push_back({designCount, {first, last}});
        }
        // Stitch segments fail the cast and are passed over, since they were built from their
        // stitches already.
        if (auto* path = dynamic_cast<PathSeg*>(segment); path && !path->getStitchClients().isEmpty()) {
            std::vector<PStitch> kept;
            for (int k = first; k <= last && k < stitches.length(); ++k) kept.push_back(stitches[k]);
            path->setStitches(kept);
        }
    }
    clearPercentDone();
}
