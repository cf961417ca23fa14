// Automatic break-up through the window's command log: the stitch type's old
// angle and slice lines give way to those of the satin shapes the break-up
// finds, at design size whatever size it worked at; undo and a refused edit
// leave the segment exactly as it was.
#include "app/editcmds/tests/EditFixture.h"
#include "editcmds/AutoBreakUpCmd.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/SliceLinePlaces.h"
#include "rastock/ClientActions.h"
#include "rastock/rastock.h"
#include "tolvex/PAutoBreakUp.h"
#include <gtest/gtest.h>
#include <sstream>

using edittest::EditFixture;

namespace {

// A closed polygon path with its handles on its sides.
std::unique_ptr<SimplePath> autoBreakPolygon(std::initializer_list<DPoint> points) {
    const std::vector<DPoint> v(points);
    const size_t n = v.size();
    auto p = std::make_unique<SimplePath>();
    for (size_t i = 0; i < n; ++i)
        p->addTriple(
            {v[i] + (v[(i + n - 1) % n] - v[i]) * (1.0 / 3), v[i], v[i] + (v[(i + 1) % n] - v[i]) * (1.0 / 3), 1});
    p->setClosed(1);
    return p;
}

// A client that takes every edit but slice lines.
class AutoBreakNoSliceClient : public GenericStitchClient {
public:
    AutoBreakNoSliceClient() : GenericStitchClient(SCT_Tatami) {}
    StitchClientMemento* applyAction(const StitchClientBaseAction& action) override {
        auto* named = dynamic_cast<const NamedClientAction*>(&action);
        if (named && named->getEffect() == ClientActionEffect::SliceAdd) return nullptr;
        return GenericStitchClient::applyAction(action);
    }
};

// Path segments "a", "b", ... on squares of side 100 side by side, each
// with a satin client holding one angle line and one slice line of its own.
struct AutoBreakDesign {
    EditFixture f{0};
    std::vector<PathSeg*> segs;
    std::vector<GenericStitchClient*> clients;

    explicit AutoBreakDesign(int n, double unitFactor = 1.0, bool refuseSlices = false) {
        f.design().setUnitFactor(unitFactor);
        for (int i = 0; i < n; ++i) {
            const double x = 200.0 * i;
            auto* seg = new PathSeg;
            seg->setName(std::string(1, char('a' + i)).c_str());
            seg->addSimplePath(
                f.design().adoptSimplePath(autoBreakPolygon({{x, 0}, {x + 100, 0}, {x + 100, 100}, {x, 100}})));
            std::unique_ptr<GenericStitchClient> made;
            if (refuseSlices)
                made = std::make_unique<AutoBreakNoSliceClient>();
            else
                made = std::make_unique<GenericStitchClient>(SCT_Tatami);
            auto* client = static_cast<GenericStitchClient*>(f.design().adoptStitchClient(std::move(made)));
            const StitchClientGenericPoint p0(StitchClientPathPosition(0, {0, 0.5})),
                p2(StitchClientPathPosition(0, {2, 0.5}));
            client->setTaggedLines({TaggedLine{p0, p2, LT_AngleLine}});
            client->setSliceLines({TaggedLine{p0, p2, LT_AngleLine}});
            seg->addStitchClient(client);
            f.w->insertSegment(seg, i, 0);
            segs.push_back(seg);
            clients.push_back(client);
        }
    }
    void select(std::initializer_list<int> which) {
        auto* s = new PSelection;
        for (int i : which) s->add(segs[size_t(i)]);
        f.w->setSelectionQuietly(s, 1);
    }
    // A client's lines of one kind as "x,y-x,y" on its segment, rounded;
    // an end on a slice line lies between that line's ends.
    std::string lines(int i, bool slices) const {
        std::unique_ptr<StitchClientPath> path = segs[size_t(i)]->getStitchClientPath();
        const GenericStitchClient& client = *clients[size_t(i)];
        auto locate = [&](const StitchClientPathPosition& pos) {
            DPoint p(-1, -1), a, b;
            if (getPosType(pos) == 0) {
                path->locatePosition(pos, p);
            } else if (size_t(pos.getIndex()) < client.getSliceLines().size()) {
                const TaggedLine& slice = client.getSliceLines()[size_t(pos.getIndex())];
                path->locatePosition(slice.east.getPos(), a);
                path->locatePosition(slice.west.getPos(), b);
                p = a + (b - a) * pos.getPosition().t;
            }
            return p;
        };
        std::ostringstream o;
        const auto& list = slices ? client.getSliceLines() : client.getTaggedLines();
        for (const TaggedLine& l : list) {
            const DPoint a = locate(l.east.getPos()), b = locate(l.west.getPos());
            o << (o.tellp() ? " " : "") << std::lround(a.x) << "," << std::lround(a.y) << "-" << std::lround(b.x) << ","
              << std::lround(b.y);
        }
        return o.str();
    }
};

// A shape on the square (at the size given) between its bottom and its top
// side, with one line across it in the middle.
SatinRenderShape autoBreakBottomTopShape(double size) {
    PBezierCurve bottom({PBezier({0, 0}, {size / 3, 0}, {2 * size / 3, 0}, {size, 0})});
    PBezierCurve top({PBezier({0, size}, {size / 3, size}, {2 * size / 3, size}, {size, size})});
    SatinRenderShape shape(bottom, top);
    shape.addAngleLine({PBezierCurvePosition(0, 0.5), PBezierCurvePosition(0, 0.5)});
    return shape;
}

TEST(AutoBreakUp, ReplacesTheLinesAcrossTheOutlineAndUndoPutsThemBack) {
    AutoBreakDesign d(1);
    d.select({0});
    const GenericStitchClient before = *d.clients[0];
    const std::string oldAngles = d.lines(0, false);
    auto* cmd = new AutoBreakUpCmd(d.f.w, 0, 0);
    EXPECT_EQ(cmd->getRecordCount(), 1);
    d.f.run(cmd);
    EXPECT_EQ(cmd->getState(), 1);
    // The unscripted break-up sews the square between its two halves: its
    // lines run from one half to the other, and no slice line is left.
    const std::string angles = d.lines(0, false);
    EXPECT_NE(angles, oldAngles);
    EXPECT_FALSE(angles.empty());
    EXPECT_EQ(d.lines(0, true), "");
    d.f.log().undo();
    EXPECT_EQ(*d.clients[0], before);
    EXPECT_EQ(cmd->getState(), 2);
    d.f.log().execute();
    EXPECT_EQ(d.lines(0, false), angles);
    EXPECT_EQ(cmd->getState(), 3);
}

// The break-up works at 10 times the unit scale, at least 1; what it
// hands back is brought down to design size before it is placed.
TEST(AutoBreakUp, WorksAtTenTimesTheUnitScaleAndPlacesLinesAtDesignSize) {
    struct Case {
        double unitFactor;  // unit scale 1 / (10 x factor)
        double scale;
    } cases[] = {{2.0, 1.0}, {0.2, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        AutoBreakDesign d(1, c.unitFactor);
        d.select({0});
        tolvex::BreakUpAnswer answer;
        answer.shapes.push_back(autoBreakBottomTopShape(100 * c.scale));
        answer.slices.push_back({DPoint(50 * c.scale, 0), DPoint(50 * c.scale, 100 * c.scale)});
        tolvex::scriptAutoBreakUp(answer);
        auto* cmd = new AutoBreakUpCmd(d.f.w, 0, 0);
        EXPECT_DOUBLE_EQ(cmd->getBreakUpScale(), c.scale);
        ASSERT_FALSE(tolvex::breakUpGroupsSeen().empty());
        DPoint min, max;
        ASSERT_TRUE(tolvex::breakUpGroupsSeen().back().front().getMinMax(min, max));
        EXPECT_NEAR(max.x, 100 * c.scale, 1e-9);
        d.f.run(cmd);
        EXPECT_EQ(d.lines(0, false), "50,0-50,100");
        EXPECT_EQ(d.lines(0, true), "50,0-50,100");
    }
}

// A shape of one closed outline whose lines mostly cross one another keeps
// every line, and the first of those that hold together (cross none of the
// others left) cuts the outline as a slice line too.
TEST(AutoBreakUp, AOneOutlineShapeWhoseLinesMostlyCrossAlsoCutsAtTheFirstThatHolds) {
    AutoBreakDesign d(1);
    d.select({0});
    SatinRenderShape shape = autoBreakBottomTopShape(100);
    shape.setAngleLines({});
    // From the bottom left to the top right and round: every line crosses
    // every other, so three of the five are set aside, leaving the fourth
    // and the fifth.
    for (double x : {0.1, 0.3, 0.5, 0.7, 0.9})
        shape.addAngleLine({PBezierCurvePosition(0, x), PBezierCurvePosition(0, 1 - x)});
    shape.setSingleClosedContour(1);
    tolvex::BreakUpAnswer answer;
    answer.shapes.push_back(shape);
    tolvex::scriptAutoBreakUp(answer);
    d.f.run(new AutoBreakUpCmd(d.f.w, 0, 0));
    EXPECT_EQ(d.lines(0, false), "10,0-90,100 30,0-70,100 50,0-50,100 70,0-30,100 90,0-10,100");
    EXPECT_EQ(d.lines(0, true), "70,0-30,100");
    d.f.log().undo();
    EXPECT_EQ(d.lines(0, true), "50,0-50,100");
}

// A line from the outline to a slice line carries the stitch angle across
// the cut: it ends on the slice line. Next to a shape with fewer than two
// lines of its own, such a line shorter than 0.6 times their mean length is
// left out; next to one with two or more, more than four such lines are
// left out when the slice line is shorter than 120.
TEST(AutoBreakUp, LinesToASliceLineAreAddedUnlessTooShortOrTooManyOnAShortCut) {
    struct Line {
        double first;  // along the left side
        int piece;     // of the other side: 0 the slice line, 1 the top
        double second;
    };
    const Line own1{0.9, 1, 0.5}, own2{0.95, 1, 0.8};  // outline to outline: 65.8 and 86.1 long
    struct Case {
        const char* what;
        std::vector<Line> lines;
        const char* added;
        int onCut;  // of the lines added, those ending on the slice line
    } cases[] = {
        {"one own line: a line to the cut of 30 goes, one of 58.3 stays",
         {own1, {0.2, 0, 0.2}, {0.1, 0, 0.6}},
         "0,90-65,100 0,10-30,60",
         1},
        {"two own lines, four lines to the cut: all stay",
         {own1, own2, {0.05, 0, 0.45}, {0.1, 0, 0.5}, {0.15, 0, 0.55}, {0.2, 0, 0.6}},
         "0,90-65,100 0,95-86,100 0,5-30,45 0,10-30,50 0,15-30,55 0,20-30,60",
         4},
        {"two own lines, five lines to a cut of 100: none stays",
         {own1, own2, {0.05, 0, 0.45}, {0.1, 0, 0.5}, {0.15, 0, 0.55}, {0.2, 0, 0.6}, {0.25, 0, 0.65}},
         "0,90-65,100 0,95-86,100",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoBreakDesign d(1);
        d.select({0});
        // The left side against the slice line at x = 30 and the top beyond it.
        PBezierCurve left({PBezier({0, 0}, {0, 100.0 / 3}, {0, 200.0 / 3}, {0, 100})});
        PBezierCurve cut({PBezier({30, 0}, {30, 100.0 / 3}, {30, 200.0 / 3}, {30, 100}),
                          PBezier({30, 100}, {30 + 70.0 / 3, 100}, {30 + 140.0 / 3, 100}, {100, 100})});
        SatinRenderShape shape(left, cut);
        for (const Line& l : c.lines)
            shape.addAngleLine({PBezierCurvePosition(0, l.first), PBezierCurvePosition(l.piece, l.second)});
        tolvex::BreakUpAnswer answer;
        answer.shapes.push_back(shape);
        answer.slices.push_back({DPoint(30, 0), DPoint(30, 100)});
        tolvex::scriptAutoBreakUp(answer);
        d.f.run(new AutoBreakUpCmd(d.f.w, 0, 0));
        EXPECT_EQ(d.lines(0, false), c.added);
        EXPECT_EQ(d.lines(0, true), "30,0-30,100");
        // An end on the cut names the slice line.
        int onCut = 0;
        for (const TaggedLine& l : d.clients[0]->getTaggedLines())
            if (getPosType(l.west.getPos()) == 1) {
                EXPECT_EQ(l.west.getPos().getIndex(), 0);
                ++onCut;
            }
        EXPECT_EQ(onCut, c.onCut);
    }
}

TEST(AutoBreakUp, OnlyOutlinesWithAStitchTypeThatBreakUpGetRecords) {
    AutoBreakDesign d(3);
    // "a" has no stitch type; "b"'s break-up is refused; "c" breaks up.
    d.segs[0]->removeStitchClient(d.clients[0]);
    tolvex::BreakUpAnswer refused;
    refused.beginAnswer = 0;
    tolvex::scriptAutoBreakUp(refused);
    d.select({0, 1, 2});
    const GenericStitchClient b = *d.clients[1];
    auto* cmd = new AutoBreakUpCmd(d.f.w, 0, 0);
    EXPECT_EQ(cmd->getRecordCount(), 1);
    d.f.run(cmd);
    EXPECT_EQ(*d.clients[1], b);
    EXPECT_EQ(d.lines(2, true), "");
}

TEST(AutoBreakUp, ARefusedEditTakesBackEveryEditBeforeIt) {
    AutoBreakDesign d(2, 1.0, true);
    d.select({0, 1});
    for (int i = 0; i < 2; ++i) {
        tolvex::BreakUpAnswer answer;
        answer.shapes.push_back(autoBreakBottomTopShape(100));
        answer.slices.push_back({DPoint(50 + 200 * i, 0), DPoint(50 + 200 * i, 100)});
        if (i == 0) answer.slices.clear();  // the first segment's edits all go through
        tolvex::scriptAutoBreakUp(answer);
    }
    // The second square's scripted shape lies on the first: its line
    // cannot be placed, but its slice line can and is refused.
    const GenericStitchClient a = *d.clients[0], b = *d.clients[1];
    AutoBreakUpCmd cmd(d.f.w, 0, 0);
    EXPECT_EQ(cmd.getRecordCount(), 2);
    EXPECT_EQ(cmd.execute(), 0);
    EXPECT_EQ(*d.clients[0], a);
    EXPECT_EQ(*d.clients[1], b);
    EXPECT_EQ(cmd.getState(), 0);
}

// Deferred, the analysis waits for the first execute (after whatever ran
// before it in a composite) and runs once: redo replays the same edits.
TEST(AutoBreakUp, DeferredAnalysesAtTheFirstExecuteOnly) {
    AutoBreakDesign d(1);
    d.select({0});
    auto* cmd = new AutoBreakUpCmd(d.f.w, 0, 1);
    EXPECT_EQ(cmd->getRecordCount(), 0);
    EXPECT_TRUE(tolvex::breakUpGroupsSeen().empty());
    d.f.run(cmd);
    EXPECT_EQ(cmd->getRecordCount(), 1);
    const std::string angles = d.lines(0, false);
    d.f.log().undo();
    d.f.log().execute();
    EXPECT_EQ(d.lines(0, false), angles);
    EXPECT_EQ(tolvex::breakUpGroupsSeen().size(), 1u);
}

TEST(AutoBreakUp, NoSelectionChangesNothing) {
    AutoBreakDesign d(1);
    const GenericStitchClient before = *d.clients[0];
    AutoBreakUpCmd cmd(d.f.w, 0, 0);
    EXPECT_EQ(cmd.execute(), 1);
    EXPECT_EQ(cmd.undo(), 1);
    EXPECT_EQ(*d.clients[0], before);
}

}  // namespace
