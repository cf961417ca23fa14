#include "editcmds/SliceCmds.h"
#include "corvane/IOutlineWin.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "corvane/PathSegPathDesign.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/SimplePathOperationCmd.h"
#include "editcmds/BreakupAfterCut.h"
#include "editcmds/EditWindow.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "rastock/rastock.h"

SimplePathPosition clampPathPosition(const SimplePathPosition& pos, const SimplePath& path) {
    SimplePathPosition r = pos;
    const int triples = static_cast<int>(path.getTripleList().size());
    if (r.t > 1) {
        if (r.index + 1 < triples)
            r = SimplePathPosition(r.index + 1, r.t - 1);
        else
            r.t = 1;
    } else if (r.t < 0) {
        if (r.index > 0)
            r = SimplePathPosition(r.index - 1, r.t + 1);
        else
            r.t = 0;
    }
    return r;
}

namespace {

bool positionBefore(const SimplePathPosition& a, const SimplePathPosition& b) {
    return a.index < b.index || (a.index == b.index && a.t < b.t);
}

// The place on the segment's stitch-client path of a position on one of its
// paths: the clients count the paths in the segment's order.
StitchClientGenericPoint clientPlace(const PathSeg& segment, const SimplePath* path, const SimplePathPosition& pos) {
    const int index = segment.getSimplePaths().find(const_cast<SimplePath*>(path));
    return StitchClientGenericPoint(StitchClientPathPosition(index, pos));
}

}  // namespace

SliceCmd::SliceCmd(IDesignWin* window, PathSeg* segment, PHashablePointer<SimplePath> firstPath,
                   const SimplePathPosition& firstPos, PHashablePointer<SimplePath> secondPath,
                   const SimplePathPosition& secondPos, int split, int breakUp)
    : PBaseCmd(window),
      window_(window),
      segment_(segment),
      firstPath_(firstPath),
      firstPos_(firstPos),
      secondPath_(secondPath),
      secondPos_(secondPos),
      splitMode(split),
      breakUpAfter(breakUp) {}

SliceCmd::~SliceCmd() = default;

int SliceCmd::execute() {
    SimplePath* first = firstPath_.get();
    SimplePath* second = secondPath_.get();
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!segment_ || !first || !second || !design) return 0;
    const bool samePath = first == second;
    SimplePathPosition p1 = firstPos_, p2 = secondPos_;
    if (samePath && p1 == p2) return 0;
    if (samePath && positionBefore(p2, p1)) std::swap(p1, p2);
    const int code = segment_->getBreakupCode(1);

    // A fill broken up along the cut keeps its stitch direction on both
    // sides: angle lines just inside (A, B) and just outside (C, D) the
    // stretch between the cut points.
    StitchClientGenericPoint a, b, c, d;
    if (code == 6) {
        SimplePathPosition q1(p1.index, p1.t + 0.01), q2(p2.index, samePath ? p2.t - 0.01 : p2.t + 0.01);
        q1 = clampPathPosition(q1, *first);
        q2 = clampPathPosition(q2, *second);
        a = clientPlace(*segment_, first, q1);
        b = clientPlace(*segment_, second, q2);
        q1.t -= 0.02;
        q2.t += samePath ? 0.02 : -0.02;
        q1 = clampPathPosition(q1, *first);
        q2 = clampPathPosition(q2, *second);
        c = clientPlace(*segment_, first, q1);
        d = clientPlace(*segment_, second, q2);
    }

    // The cut points become vertices; the later operations name the
    // vertices these will make.
    using F = SimplePathOperationFactory;
    std::vector<SimplePathOperation*> operations;
    // A point at the end of a piece (t = 1) is its next vertex already.
    if (p1.t > 0 && p1.t < 1) {
        operations.push_back(F::createAddVertexAtPositionOperation(*first, p1));
        if (samePath && p1.index == p2.index)
            p2 = SimplePathPosition(p2.index + 1, (p2.t - p1.t) / (1 - p1.t));
        else if (samePath)
            p2 = SimplePathPosition(p2.index + 1, p2.t);
        p1 = SimplePathPosition(p1.index + 1, 0);
    }
    if (p2.t > 0 && p2.t < 1) {
        operations.push_back(F::createAddVertexAtPositionOperation(*second, p2));
        p2 = SimplePathPosition(p2.index + 1, 0);
    }
    // Paths a cut makes belong to the design: segments and undo records
    // refer to them beyond this command's life.
    auto newPath = [&] { return design->adoptSimplePath(std::make_unique<SimplePath>()); };
    if (splitMode) {
        if (samePath) p2.index -= p1.index;
        if (samePath && !first->isClosedSimplePath()) {
            SimplePath* x = newPath();
            SimplePath* y = newPath();
            operations.push_back(F::createSplitVertexOperation(*first, p1, x, y));
            operations.push_back(F::createSplitVertexOperation(*y, p2, nullptr, newPath()));
        } else {
            operations.push_back(F::createSplitVertexOperation(*first, p1, nullptr, newPath()));
            operations.push_back(F::createSplitVertexOperation(*second, p2, nullptr, newPath()));
        }
    } else {
        operations.push_back(F::createSlicePathOperation(*first, p1, *second, p2, newPath(), newPath()));
    }

    composite.begin(window_);
    if (code == 6 && !segment_->getStitchClients().isEmpty()) {
        StitchClientBase& client = *segment_->getStitchClients()[0];
        for (auto [from, to] : {std::pair{b, a}, std::pair{d, c}}) {
            StitchClientAngleLineList line{{{from, to}, LT_AngleLine}};
            composite.add(new PathSegStitchClientActionCommand(
                              *window_, *segment_, client, TatamiStitchClient_Factory::createAddAngleLinesAction(line),
                              0, 0, 0, 0),
                          false);
        }
    }
    PathUserConsole* console = window_->getPathUserConsole();
    for (SimplePathOperation* op : operations) composite.addPathOperation(*segment_, *design, op, true);
    // The break-up is decided after the cut, which may be what makes a
    // compound of a single outline; a compound from before must break up.
    if (breakUpAfter && console) composite.add(new CutPiecesBreakupCmd(window_, segment_), code != 0);
    return composite.run();
}

int SliceCmd::undo() { return composite.undo(); }

int SliceCmd::canPreserveStcEdits() { return editcmds::selectionKeepsStitchEdits(window_); }
