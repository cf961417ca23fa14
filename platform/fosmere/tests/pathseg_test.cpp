// A path segment's simple-path changes: each memento puts the segment back
// exactly, also when several are undone in reverse order. Which segments a
// laser cuts, on which work area, and which it keeps whole in one field.
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "tamsic/tamsic.h"
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

SimplePath pathsegLine(double x0, double y0, double x1, double y1) {
    SimplePath p;
    p.addTriple(SimplePathVertexTriple(DPoint(x0, y0)));
    p.addTriple(SimplePathVertexTriple(DPoint(x1, y1)));
    return p;
}

// A snapshot of what a change may touch in a segment. Paths are held as pointers, so two states
// are equal only when the same path objects stand in the same order, not merely when their shapes
// agree. The corners count only when both states have an extent, since a segment without one gives
// them no meaning.
struct State {
    std::vector<SimplePath*> paths;
    int outOfDate;
    int hasExtent;
    DPoint lo, hi;
    bool operator==(const State& o) const {
        return paths == o.paths && outOfDate == o.outOfDate && hasExtent == o.hasExtent &&
               (!hasExtent || (lo == o.lo && hi == o.hi));
    }
};

// The answer of getExtent is kept beside the corners it fills, so a change from some extent to
// none shows up as a difference too.
State stateOf(const PathSeg& s) {
    State st{{}, s.isOutOfDate(), 0, {}, {}};
    for (const auto& p : s.getSimplePaths()) st.paths.push_back(p.get());
    st.hasExtent = s.getExtent(st.lo, st.hi);
    return st;
}

// Every step takes a snapshot, makes one change and keeps its memento, so entry i of both vectors
// belongs to step i. Walking back from the last step must then meet each snapshot in turn, among
// them those of steps that left the path list alone.
TEST(PathSeg, ChangesUndoneInReverseRestoreEveryEarlierState) {
    SimplePath a = pathsegLine(0, 0, 10, 0), b = pathsegLine(5, 5, 30, 8), c = pathsegLine(-4, 2, 0, 0);
    UnifiedDesign design;
    PathSeg seg;
    // This path goes in without a memento, so the earliest state undo can reach is {a} and not the
    // empty segment.
    seg.addSimplePath(&a);
    using K = SimplePathChangeInstruction;
    struct Step {
        std::vector<SimplePath*> paths;
        K::Kind kind;
        std::vector<SimplePath*> after;
    };
    // From {a} the list goes to {a, b, c}, stays so when b is added again, drops to {b, c}, stays
    // so when a is removed again, is unchanged by the modification of c, and ends as {b, c, a}. A
    // path that comes back goes to the end and not to its former place, so undoing a removal has
    // to restore the position as well.
    std::vector<Step> steps = {
        {{&b, &c}, K::Added, {&a, &b, &c}}, {{&b}, K::Added, {&a, &b, &c}},           // already there: no second entry
        {{&a}, K::Removed, {&b, &c}},       {{&a}, K::Removed, {&b, &c}},             // not there: nothing to remove
        {{&c}, K::Modified, {&b, &c}},      {{nullptr, &a}, K::Added, {&b, &c, &a}},  // a null entry is skipped
    };
    std::vector<State> before;
    std::vector<std::unique_ptr<PathDesign::Memento>> mementos;
    for (const Step& s : steps) {
        before.push_back(stateOf(seg));
        PathSeg::SimplePathList l;
        for (SimplePath* p : s.paths) l.add(p);
        // The caller owns the memento. The list passed in is gone at the end of this pass while
        // the undo comes after the loop, so the memento must carry all that it needs by itself.
        mementos.emplace_back(seg.notifySimplePathsChanged(design, l, K(s.kind)));
        EXPECT_EQ(stateOf(seg).paths, s.after);
        // Even a step that adds or removes nothing marks the segment out of date.
        EXPECT_EQ(seg.isOutOfDate(), 1);
    }
    // With b, c and a in the list, c gives the smallest x, -4, b gives the largest x and y, 30 and
    // 8, and the smallest y is the 0 that a and c share.
    DPoint lo, hi;
    ASSERT_EQ(seg.getExtent(lo, hi), 1);
    EXPECT_EQ(lo, DPoint(-4, 0));
    EXPECT_EQ(hi, DPoint(30, 8));
    // The design counts notifications and not real changes: six steps give six, though two of them
    // left the list as it was.
    EXPECT_EQ(design.getPathChangeCount(), static_cast<int>(steps.size()));
    // The index is unsigned, so it is tested before it is lowered: the passes run from 5 down to 0
    // and the loop ends without stepping below zero.
    for (size_t i = steps.size(); i-- > 0;) {
        EXPECT_EQ(seg.undoSimplePathsChanged(mementos[i].get()), 0);
        EXPECT_EQ(stateOf(seg), before[i]) << "after undoing step " << i;
    }
}

// An undo answers 1 when it refuses and must then leave the segment alone. The memento of the
// removal is offered to the wrong segment only, so path a has to stay out of both.
TEST(PathSeg, RefusesForeignAndNullMementos) {
    SimplePath a = pathsegLine(0, 0, 1, 1);
    UnifiedDesign design;
    PathSeg one, other;
    one.addSimplePath(&a);
    PathSeg::SimplePathList l;
    l.add(&a);
    std::unique_ptr<PathDesign::Memento> m(
        one.notifySimplePathsChanged(design, l, SimplePathChangeInstruction(SimplePathChangeInstruction::Removed)));
    // A change that names no paths still gives a memento object, one that reports itself as null.
    // Callers can ask it without testing the pointer first, but it cannot be undone.
    std::unique_ptr<PathDesign::Memento> none(
        one.notifySimplePathsChanged(design, PathSeg::SimplePathList(), SimplePathChangeInstruction()));
    EXPECT_NE(none->isNull(), 0);
    EXPECT_EQ(other.undoSimplePathsChanged(m.get()), 1);
    EXPECT_EQ(one.undoSimplePathsChanged(none.get()), 1);
    EXPECT_EQ(one.undoSimplePathsChanged(nullptr), 1);
    // The removal of a still stands: neither refused undo brought it back.
    EXPECT_EQ(one.getSimplePaths().length(), 0);
}

TEST(Designs, UnifiedDesignKeepsItsAnswers) {
    UnifiedDesign d;
    EXPECT_EQ(d.isSEITPlotterOn(), 0);
    // The switch is kept as a yes or no, so 5 reads back as 1.
    d.setSEITPlotterOn(5);
    EXPECT_EQ(d.isSEITPlotterOn(), 1);
    d.setMasterDensity(3.5);
    EXPECT_EQ(d.getMasterDensity(), 3.5);
    EXPECT_EQ(d.getAssignedEffects().length(), 0);
    PList<PString> effects;
    effects.add("Shadow");
    effects.add("Outline");
    d.setAssignedEffects(effects);
    // The design holds a list of its own, so an entry added to the caller's list afterwards does
    // not reach it and the length stays 2.
    effects.add("later");
    EXPECT_EQ(d.getAssignedEffects().length(), 2);
    EXPECT_EQ(d.getAssignedEffects()[1], PString("Outline"));
    // Code that knows the design only by its base type must get the same density.
    PDesign* base = &d;
    EXPECT_EQ(base->getMasterDensity(), 3.5);
}

}  // namespace

namespace {

// Both paths are vertical and run from y 0 to 100, one at x 0 and one at x 50. The point (40, 30)
// is 40 away from the left path and 10 from the right one, so the nearest position has index 1 and
// lies at (50, 30).
TEST(PathSegs, ClientsSeeThePathsAndSnapToTheNearest) {
    SimplePath left, right;
    for (DPoint v : {DPoint(0, 0), DPoint(0, 100)}) left.addTriple(SimplePathVertexTriple(v));
    for (DPoint v : {DPoint(50, 0), DPoint(50, 100)}) right.addTriple(SimplePathVertexTriple(v));
    PathSeg seg;
    // A segment without paths gives no client path at all, so callers must test for null.
    EXPECT_EQ(seg.getStitchClientPath(), nullptr);
    seg.addSimplePath(&left);
    seg.addSimplePath(&right);
    std::unique_ptr<StitchClientPath> path = seg.getStitchClientPath();
    ASSERT_NE(path, nullptr);
    StitchClientPathPosition pos;
    ASSERT_EQ(path->getNearestPosition({40, 30}, pos), 0);
    EXPECT_EQ(pos.getIndex(), 1);
    DPoint p;
    ASSERT_EQ(path->locatePosition(pos, p), 0);
    EXPECT_NEAR(p.x, 50, 1e-9);
    // Along the right path x does not change, but y depends on how closely the search settles on
    // the nearest position, so it is given more room.
    EXPECT_NEAR(p.y, 30, 1e-6);
    // Two paths have the indices 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(path->locatePosition(StitchClientPathPosition(2, pos.getPosition()), p), 1);
    StitchClientPath empty;
    // The position still holds the valid answer from above, which shows that a failed search makes
    // it invalid and does not leave the old one standing.
    EXPECT_EQ(empty.getNearestPosition({0, 0}, pos), 1);
    EXPECT_FALSE(pos.isValid());
}

}  // namespace

// The two points are a start and an end in path order, not the corners of a bounding box. The
// third vertex of b shows that the last vertex counts, (9, 10), and not the second one.
TEST(PathSeg, PunchingRunsFromTheFirstPathsFirstVertexToTheLastPathsLastVertex) {
    SimplePath empty, a = pathsegLine(1, 2, 3, 4), b = pathsegLine(5, 6, 7, 8);
    b.addTriple(SimplePathVertexTriple(DPoint(9, 10)));
    struct Case {
        std::vector<SimplePath*> paths;
        int answer;
        DPoint min, max;
    } cases[] = {
        {{&a, &b}, 0, DPoint(1, 2), DPoint(9, 10)},
        {{&empty, &a, &empty}, 0, DPoint(1, 2), DPoint(3, 4)},  // paths without vertices do not count
        {{&empty}, 1, DPoint(-1, -1), DPoint(-1, -1)},
        {{}, 1, DPoint(-1, -1), DPoint(-1, -1)},
    };
    for (const Case& c : cases) {
        PathSeg seg;
        for (SimplePath* p : c.paths) seg.addSimplePath(p);
        // No case has a vertex at (-1, -1), so finding these values afterwards proves that a
        // failing call wrote to neither point.
        DPoint min(-1, -1), max(-1, -1);
        EXPECT_EQ(seg.getZExtents(min, max), c.answer) << c.paths.size();
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
    }
    // Segments of other kinds have no punched points.
    DPoint min, max;
    EXPECT_NE(PStitchSeg(std::vector<PStitch>{PStitch(0, 0), PStitch(5, 5)}).getZExtents(min, max), 0);
    EXPECT_NE(PCmdSeg(1).getZExtents(min, max), 0);
}

namespace {
// A client of one type holding at most one setting.
class SettingClient : public StitchClientBase {
public:
    SettingClient(int type, std::unique_ptr<PSetting> setting) : type_(type), setting_(std::move(setting)) {}
    int getClientType() const override { return type_; }
    // The label is compared by address, so a setting is found only through the very label object
    // it was made with. The client keeps ownership of what it returns.
    const PSetting* getSetting(const PLabel& label) const override {
        return setting_ && setting_->getLabel() == &label ? setting_.get() : nullptr;
    }

private:
    int type_;
    std::unique_ptr<PSetting> setting_;
};
}  // namespace

// The index is the setting's number rounded to the nearest whole, so 2.6 gives 3, and -1 stands
// for no usable area. Text, a negative number, one that is not a number and one too large for an
// int all end as -1. The index does not depend on the laser answer: a run of type 8 is not cut but
// still reports area 2.
TEST(PathSeg, ALaserSegmentNamesTheWorkAreaItsSettingHolds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        int type;
        // Empty means that the client has no such setting, which is not the same as area 0: the
        // first answers -1, the second 0.
        std::optional<PSetting::Value> workArea;
        int laser, index;
    } cases[] = {
        {"laser cut, area 2", 24, PSetting::Value(2.0), 1, 2},
        {"laser fill, whole number", 26, PSetting::Value(3), 1, 3},
        {"nearest whole area", 27, PSetting::Value(2.6), 1, 3},
        {"the default area", 32, PSetting::Value(0.0), 1, 0},
        {"no setting", 33, std::nullopt, 1, -1},
        {"negative", 24, PSetting::Value(-2.0), 1, -1},
        {"not a number", 24, PSetting::Value(nan), 1, -1},
        {"beyond any int", 24, PSetting::Value(1e12), 1, -1},
        {"text", 24, PSetting::Value(PString("two")), 1, -1},
        {"a run with the setting", 8, PSetting::Value(2.0), 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PSetting> setting;
        if (c.workArea) setting = std::make_unique<PSetting>(&gLaserCutWkArea, *c.workArea);
        // The segment is given the address of this client, so the client is declared first and
        // outlives it.
        SettingClient client(c.type, std::move(setting));
        PathSeg seg;
        seg.addStitchClient(&client);
        EXPECT_EQ(seg.isLaser(), c.laser);
        EXPECT_EQ(seg.getSEITWkAreaIndex(), c.index);
        UnifiedDesign design;
        EXPECT_EQ(design.isLaser(), 0);
        // The design gets a copy, so its answer also shows that the copy still has the client that
        // decides whether it is cut.
        design.addSegment(seg.copy());
        EXPECT_EQ(design.isLaser(), c.laser);
    }
    // Without a client nothing is cut, and other kinds of segment never are.
    EXPECT_EQ(PathSeg().isLaser(), 0);
    EXPECT_EQ(PathSeg().getSEITWkAreaIndex(), -1);
    EXPECT_EQ(PStitchSeg().isLaser(), 0);
}

// A segment with a carving client is carvable; its stitch context takes the
// carving its design has set up, any other segment's none. A base length
// or a carving extent that is not finite and positive is refused and
// changes nothing.
TEST(PathSeg, AStitchContextTakesTheDesignsCarvingOnlyForACarvingClient) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        int type;
        int carvable;
    } cases[] = {{"region carving", 10, 1}, {"line carving", 11, 1}, {"complex fill", 1, 0}, {"run", 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingClient client(c.type, nullptr);
        UnifiedDesign design;
        design.addSegment(std::make_unique<PathSeg>());
        // The design owns the segment now, and the call that makes the context is not told of any
        // design, so the segment has to be in one before it can find a carving.
        auto* seg = static_cast<PathSeg*>(design.segment(0));
        seg->addStitchClient(&client);
        EXPECT_EQ(seg->isCarvable(), c.carvable);
        EXPECT_EQ(seg->getStitchContext(), nullptr);
        ASSERT_EQ(design.setupCarving(3000, 4000), 0);
        // The context must be made while the carving is set up. It keeps the extents as its own,
        // which is why 3000 and 4000 are still there after the cleanup.
        ASSERT_EQ(seg->createStitchContext(3), 0);
        design.cleanupCarving();
        EXPECT_EQ(design.isCarvingSetUp(), 0);
        ASSERT_NE(seg->getStitchContext(), nullptr);
        EXPECT_EQ(seg->getStitchContext()->getPointLength(), 3);
        EXPECT_EQ(seg->getStitchContext()->getCarvingX(), c.carvable ? 3000 : 0);
        EXPECT_EQ(seg->getStitchContext()->getCarvingY(), c.carvable ? 4000 : 0);
        EXPECT_EQ(seg->getStitchContext()->getActiveStitch(), -1);
        // Each refused length must leave the context with its point length of 3. For the carving
        // either extent alone is enough to refuse, and no half of it may stay set up.
        for (double bad : {nan, inf, 0.0, -2.0}) {
            EXPECT_EQ(seg->createStitchContext(bad), 1) << bad;
            EXPECT_EQ(seg->getStitchContext()->getPointLength(), 3) << bad;
            EXPECT_EQ(design.setupCarving(bad, 10), 1) << bad;
            EXPECT_EQ(design.setupCarving(10, bad), 1) << bad;
            EXPECT_EQ(design.isCarvingSetUp(), 0) << bad;
        }
        seg->removeStitchClient(&client);
    }
    EXPECT_EQ(PStitchSeg().isCarvable(), 0);
}

// Three things must hold together: a laser type, a setting under this very label, and a value of
// exactly 1. Each failing case breaks one of them, and a plain number 1 counts as much as a choice
// from the list.
TEST(PathSeg, ALaserSegmentSetNotToBeSplitIsALaserFieldGroup) {
    struct Case {
        const char* name;
        int type;
        std::unique_ptr<PSetting> doNotSplit;
        int group;
    } cases[] = {
        {"laser cut, do not split", 24, std::make_unique<PListData>(&gLaserSegDoNotSplit, &gNoYesData, 1), 1},
        {"laser cut run, as read from a file", 32, std::make_unique<PSetting>(&gLaserSegDoNotSplit, 1), 1},
        {"laser cut, may be split", 24, std::make_unique<PListData>(&gLaserSegDoNotSplit, &gNoYesData, 0), 0},
        {"laser fill without the setting", 26, nullptr, 0},
        {"a choice beyond yes", 27, std::make_unique<PSetting>(&gLaserSegDoNotSplit, 2), 0},
        {"the setting as text", 24, std::make_unique<PSetting>(&gLaserSegDoNotSplit, PString("Yes")), 0},
        {"another label's yes", 24, std::make_unique<PListData>(&gLaserPlaceStop, &gNoYesData, 1), 0},
        {"a needle run with the setting", 8, std::make_unique<PListData>(&gLaserSegDoNotSplit, &gNoYesData, 1), 0},
    };
    // The cases are not const because each setting is moved into its client, so a case can be used
    // only once.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingClient client(c.type, std::move(c.doNotSplit));
        PathSeg seg;
        seg.addStitchClient(&client);
        EXPECT_EQ(seg.isLaserFieldGroupSeg(), c.group);
        // A copy is the same kind of segment.
        EXPECT_EQ(seg.copy()->isLaserFieldGroupSeg(), c.group);
    }
    // Other kinds of segment, and a path without a client, never are.
    EXPECT_EQ(PathSeg().isLaserFieldGroupSeg(), 0);
    EXPECT_EQ(PStitchSeg().isLaserFieldGroupSeg(), 0);
    EXPECT_EQ(PGroupSeg().isLaserFieldGroupSeg(), 0);
}
