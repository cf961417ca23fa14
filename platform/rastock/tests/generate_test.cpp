// Stitch generation: run, steil and fill follow their algorithms, other types
// run along the outline marked as such, and the design's stitch list joins
// the segments with connection stitches, touching only out-of-date segments.
#include "fosmere/LetteringSegments.h"
#include "rastock/generate.h"
#include "rastock/rastock.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

SimplePath rectangle(double x0, double y0, double x1, double y1) {
    SimplePath p;
    for (DPoint v : {DPoint(x0, y0), DPoint(x1, y0), DPoint(x1, y1), DPoint(x0, y1)})
        p.addTriple(SimplePathVertexTriple(v));
    p.setClosed(1);
    return p;
}

// A segment in a design, with its paths and client kept alive here.
struct Fixture {
    UnifiedDesign design;
    std::vector<std::unique_ptr<SimplePath>> paths;
    std::vector<std::unique_ptr<GenericStitchClient>> clients;

    PathSeg& add(int type, std::vector<SimplePath> outline, int needle = 0, double factor = 1) {
        design.setStitchFactor(factor);
        auto seg = std::make_unique<PathSeg>();
        for (SimplePath& p : outline) {
            paths.push_back(std::make_unique<SimplePath>(p));
            seg->addSimplePath(paths.back().get());
        }
        clients.push_back(std::make_unique<GenericStitchClient>(type));
        seg->addStitchClient(clients.back().get());
        seg->setVirtualNeedle(needle);
        seg->setOutOfDate(1);
        int i = design.addSegment(std::move(seg));
        return static_cast<PathSeg&>(*design.segment(i));
    }
};

bool inside(const PStitch& s, double x0, double y0, double x1, double y1) {
    return s.x >= x0 - 0.5 && s.x <= x1 + 0.5 && s.y >= y0 - 0.5 && s.y <= y1 + 0.5;
}

TEST(Generate, RunStitchesAtTheRunLengthAlongTheOutline) {
    Fixture f;
    PathSeg& seg = f.add(8, {rectangle(0, 0, 100, 50)}, 3);
    f.clients[0]->setEntryPoint({100, 50});
    ASSERT_EQ(generateSegmentStitches(seg), 0);
    const auto& st = seg.getStitches();
    ASSERT_GT(st.size(), 12u);
    EXPECT_EQ(st.front().x, 100);  // starts at the outline's vertex nearest the entry
    EXPECT_EQ(st.front().y, 50);
    EXPECT_TRUE(st.front().isBegin());
    for (size_t i = 1; i < st.size(); ++i) {
        EXPECT_LE(std::hypot(st[i].x - st[i - 1].x, st[i].y - st[i - 1].y), 25.5);
        // In the thread the outline shows: needle 3 is the palette's third
        // thread, colour 2.
        EXPECT_EQ(st[i].getColor(), 2);
        EXPECT_FALSE(st[i].hasMark(PSM_Placeholder));
    }
    EXPECT_EQ(seg.isOutOfDate(), 0);
}

TEST(Generate, SteilZigZagsAcrossTheOutline) {
    Fixture f;
    SimplePath line;
    line.addTriple(SimplePathVertexTriple(DPoint(0, 0)));
    line.addTriple(SimplePathVertexTriple(DPoint(200, 0)));
    PathSeg& seg = f.add(2, {line});
    ASSERT_EQ(generateSegmentStitches(seg), 0);
    const auto& st = seg.getStitches();
    ASSERT_EQ(st.size(), 51u);  // every 4 units along 200
    for (size_t i = 0; i < st.size(); ++i) {
        EXPECT_EQ(st[i].y, i % 2 == 0 ? 15 : -15) << i;
        EXPECT_NEAR(st[i].x, 4.0 * double(i), 0.5);
    }
}

// What a person sets on a segment's settings pages (in millimetres) is what
// the stitches follow: the run's stitch length, the steil's density and
// width, the fills' densities, in a design of two stitch units a design unit.
TEST(Generate, ThePageSettingsOfTheSegmentShapeItsStitches) {
    SimplePath line;
    line.addTriple(SimplePathVertexTriple(DPoint(0, 0)));
    line.addTriple(SimplePathVertexTriple(DPoint(400, 0)));
    struct Case {
        const char* what;
        int type;
        const PLabel* label;
        double mm;
        size_t stitches;  // how many the value gives
        double across;    // the steil's half width, design units (0: not looked at)
    };
    const Case cases[] = {
        // Five design units a millimetre, along 400 units.
        {"run, stitch length 5 mm", 8, &gStitchLength, 5.0, 17, 0},
        {"run, stitch length 1 mm", 8, &gStitchLength, 1.0, 81, 0},
        {"steil, density 1 mm", 2, &gTatamiDensity, 1.0, 81, 15},
        {"steil, width 10 mm", 2, &gSteilWidth, 10.0, 101, 25},
        {"satin path, density 2 mm", 0, &gTatamiDensity, 2.0, 0, 0},
        {"fill, density 2 mm", 1, &gFillDensity, 2.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        const bool area = c.type == 0 || c.type == 1;
        PathSeg& seg = f.add(c.type, {area ? rectangle(0, 0, 100, 100) : line}, 0, 0.5);
        PSetting value(c.label, c.mm);
        PList<PSetting*> one;
        one.add(&value);
        f.clients[0]->setSettingList(one);
        ASSERT_EQ(generateSegmentStitches(seg), 0);
        const auto& st = seg.getStitches();
        if (area) {
            // Rows 10 design units apart over 100: ten rows, each sewn from
            // one side to the other.
            std::vector<int> rows;
            for (const PStitch& s : st)
                if (std::find(rows.begin(), rows.end(), s.y) == rows.end()) rows.push_back(s.y);
            EXPECT_EQ(rows.size(), 10u);
            continue;
        }
        EXPECT_EQ(st.size(), c.stitches);
        if (c.across > 0) {
            for (size_t i = 0; i < st.size(); ++i)
                EXPECT_NEAR(std::abs(st[i].y), c.across * 2, 0.5) << i;  // in stitch units
        }
    }
}

// The stitches of the segment made with these settings (numbers as
// doubles, check boxes as the index of their choice), one design unit a
// stitch unit, ten a millimetre.
std::vector<PStitch> sewnWith(int type, const SimplePath& outline,
                              std::initializer_list<std::pair<const PLabel*, PSetting::Value>> settings) {
    Fixture f;
    PathSeg& seg = f.add(type, {outline});
    std::vector<std::unique_ptr<PSetting>> kept;
    PList<PSetting*> list;
    for (const auto& [label, value] : settings) {
        kept.push_back(std::make_unique<PSetting>(label, value));
        list.add(kept.back().get());
    }
    f.clients[0]->setSettingList(list);
    EXPECT_EQ(generateSegmentStitches(seg), 0);
    return seg.getStitches().copy();
}

// The longest step between two stitches of one row (same y).
double longestStepInARow(const std::vector<PStitch>& st) {
    double longest = 0;
    for (size_t i = 1; i < st.size(); ++i)
        if (st[i].y == st[i - 1].y && !st[i].isJump())
            longest = std::max(longest, double(std::abs(st[i].x - st[i - 1].x)));
    return longest;
}

// The angle, the overridden stitch length and the underlay a person sets
// on the fill and satin pages are what Generate sews by.
TEST(Generate, ThePagesFillAngleStitchLengthAndUnderlayShapeTheStitches) {
    const SimplePath square = rectangle(0, 0, 100, 100);
    SimplePath line;
    line.addTriple(SimplePathVertexTriple(DPoint(0, 0)));
    line.addTriple(SimplePathVertexTriple(DPoint(200, 0)));
    using V = PSetting::Value;

    // The fill angle on the page (degrees) turns the rows, whatever angle
    // the client held before.
    const std::vector<PStitch> turned = sewnWith(1, square, {{&gFillStitchAngle, V(90.0)}});
    ASSERT_GT(turned.size(), 2u);
    EXPECT_NEAR(turned[0].x, turned[1].x, 0.5) << "a row at 90 degrees runs up the square";
    EXPECT_NE(turned[0].y, turned[1].y);

    // A stitch length is taken only while its override box is ticked.
    struct Length {
        const char* what;
        int type;
        const PLabel *box, *length;
        int ticked;
        double longest;  // design units
    };
    const Length lengths[] = {
        {"fill, overridden 8 mm", 1, &gIsStitchLengthOverridden, &gOverriddenStitchLength, 1, 80},
        {"fill, 8 mm without the override", 1, &gIsStitchLengthOverridden, &gOverriddenStitchLength, 0, 25},
        {"satin path, overridden 8 mm", 0, &gTatamiIsStitchLengthOverridden, &gTatamiOverriddenStitchLength, 1, 80},
    };
    for (const Length& c : lengths) {
        SCOPED_TRACE(c.what);
        const auto st = sewnWith(c.type, square, {{c.box, V(c.ticked)}, {c.length, V(8.0)}});
        EXPECT_NEAR(longestStepInARow(st), c.longest, 0.6);
    }

    // Each underlay ticked is sewn before the top stitches, which stay as
    // they are without it.
    struct Underlay {
        const char* what;
        int type;
        const PLabel* box;
    };
    const Underlay underlays[] = {
        {"fill, parallel", 1, &gUnderlayParallel},    {"fill, perpendicular", 1, &gUnderlayPerpendicular},
        {"fill, lattice", 1, &gUnderlayLattice},      {"satin path, contour", 0, &gUnderlayContour},
        {"satin path, zig-zag", 0, &gUnderlayZigZag}, {"steil, contour", 2, &gUnderlayContour},
        {"steil, zig-zag", 2, &gUnderlayZigZag},
    };
    for (const Underlay& c : underlays) {
        SCOPED_TRACE(c.what);
        const SimplePath& outline = c.type == 2 ? line : square;
        const auto top = sewnWith(c.type, outline, {{c.box, V(0)}});
        const auto both = sewnWith(c.type, outline, {{c.box, V(1)}});
        ASSERT_GT(both.size(), top.size() + 3) << "underlay stitches were added";
        for (size_t i = 1; i < top.size(); ++i) {
            const PStitch& a = top[i];
            const PStitch& b = both[both.size() - top.size() + i];
            EXPECT_EQ(a.x, b.x) << i;
            EXPECT_EQ(a.y, b.y) << i;
        }
        // A pass that starts away from where the last one ended is reached
        // by a jump, never by a stitch across the shape.
        for (size_t i = 1; i < both.size(); ++i) {
            if (both[i].isJump()) continue;
            EXPECT_LT(std::hypot(both[i].x - both[i - 1].x, both[i].y - both[i - 1].y), 50.0) << i;
        }
        if (c.type == 2) continue;
        for (const PStitch& st : both) EXPECT_TRUE(inside(st, 0, 0, 100, 100)) << st.x << "," << st.y;
    }
    // A density far too fine to sew, as a design file may carry it, is sewn
    // at a tenth of a millimetre: a hundred rows over the square.
    const auto fine = sewnWith(1, square, {{&gUnderlayParallel, V(1)}, {&gParallelDensity, V(1e-4)}});
    EXPECT_LT(fine.size(), 5000u);
}

TEST(Generate, FillRowsStayInsideEvenOddAndJumpBetweenRegions) {
    struct Case {
        const char* name;
        std::vector<SimplePath> outline;
        double angle;
        int jumps;                // at least
        DPoint emptyLo, emptyHi;  // no stitch strictly within
    };
    const Case cases[] = {
        {"square", {rectangle(0, 0, 100, 100)}, 0, 0, {}, {}},
        {"turned square", {rectangle(0, 0, 100, 100)}, 0.6, 0, {}, {}},
        {"frame with a hole", {rectangle(0, 0, 100, 100), rectangle(30, 30, 70, 70)}, 0, 1, {31, 31}, {69, 69}},
        {"two squares", {rectangle(0, 0, 40, 100), rectangle(60, 0, 100, 100)}, 0, 1, {41, -1}, {59, 101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        PathSeg& seg = f.add(0, c.outline);
        f.clients[0]->setFillAngle(c.angle);
        ASSERT_EQ(generateSegmentStitches(seg), 0);
        const auto& st = seg.getStitches();
        ASSERT_GT(st.size(), 25u);
        int jumps = 0;
        for (const PStitch& s : st) {
            EXPECT_TRUE(inside(s, 0, 0, 100, 100)) << s.x << "," << s.y;
            EXPECT_FALSE(s.x > c.emptyLo.x && s.x < c.emptyHi.x && s.y > c.emptyLo.y && s.y < c.emptyHi.y)
                << s.x << "," << s.y;
            jumps += s.isJump();
        }
        EXPECT_GE(jumps, c.jumps);
    }
    // Rows alternate in direction: at angle 0 the first two rows run opposite ways.
    Fixture f;
    PathSeg& seg = f.add(1, {rectangle(0, 0, 100, 100)});
    generateSegmentStitches(seg);
    const auto& st = seg.getStitches();
    EXPECT_LT(st[0].x, st[1].x);
    auto rowTwo = std::find_if(st.begin(), st.end(), [&](const PStitch& s) { return s.y != st[0].y; });
    ASSERT_NE(rowTwo, st.end());
    EXPECT_GT(rowTwo->x, (rowTwo + 1)->x);
}

TEST(Generate, OtherTypesRunAlongTheOutlineMarkedAndArtworkMakesNone) {
    Fixture f;
    PathSeg& moss = f.add(15, {rectangle(0, 0, 50, 50)});
    PathSeg& art = f.add(9, {rectangle(0, 0, 50, 50)});
    ASSERT_EQ(generateSegmentStitches(moss), 0);
    ASSERT_EQ(generateSegmentStitches(art), 0);
    ASSERT_FALSE(moss.getStitches().empty());
    for (const PStitch& s : moss.getStitches()) EXPECT_TRUE(s.hasMark(PSM_Placeholder));
    EXPECT_TRUE(art.getStitches().empty());
    PathSeg bare;
    EXPECT_EQ(generateSegmentStitches(bare), 1);
}

TEST(Generate, TheStitchListConnectsSegmentsAndRegeneratesOnlyOutOfDateOnes) {
    Fixture f;
    PathSeg& a = f.add(8, {rectangle(0, 0, 50, 50)}, 1, 2.0);
    PathSeg& b = f.add(8, {rectangle(200, 200, 250, 250)}, 2, 2.0);
    ASSERT_EQ(generateDesignStitches(f.design), 2);
    // Stitch units are design units / the stitch factor.
    EXPECT_EQ(b.getStitches().front().x, 100);
    const PStcDesign& list = f.design.getStcDesign();
    int expected = a.getNumStitches() + b.getNumStitches() + 2;  // colour change, then a jump
    ASSERT_EQ(list.getStcNumber(), expected);
    const PStitch& cc = list.getStitchNode(a.getNumStitches())->getStitch();
    const PStitch& jump = list.getStitchNode(a.getNumStitches() + 1)->getStitch();
    EXPECT_EQ(cc.flags, PSF_ColorChange);
    EXPECT_EQ(jump.flags, PSF_Jump);
    EXPECT_TRUE(cc.hasMark(PSM_Connection) && jump.hasMark(PSM_Connection));
    EXPECT_EQ(list.getPrev(list.getFirst()), list.getLast());

    // A hand edit of b survives a's regeneration.
    std::vector<PStitch> edited = b.getStitches().copy();
    edited[1].setMark(PSM_HandEdited, 1);
    edited[1].x = 7;
    b.setStitches(edited);
    a.setOutOfDate(1);
    EXPECT_EQ(generateDesignStitches(f.design), 1);
    EXPECT_EQ(b.getStitches()[1].x, 7);
    EXPECT_TRUE(b.getStitches()[1].hasMark(PSM_HandEdited));
}

TEST(Generate, OutOfDateLetteringIsSewnAgainWithTheDesign) {
    Fixture f;
    SimplePath line;
    for (const DPoint& v : {DPoint(0, 0), DPoint(100, 0)}) line.addTriple(SimplePathVertexTriple(v, v, v));
    auto made = std::make_unique<PGTextSeg>(&f.design, "H", line, -1, 0);
    PGTextSeg& text = *made;
    f.design.addSegment(std::move(made));
    ASSERT_EQ(generateDesignStitches(f.design), 1);
    EXPECT_FALSE(text.isOutOfDate());
    const std::vector<PStitch> low = text.getStitches().copy();
    ASSERT_FALSE(low.empty());
    PList<PSetting*> held;
    text.getAllSettingList(held);
    PSetting* height = nullptr;
    for (PSetting* s : held)
        if (*s->getLabel() == gHeightLabel) height = s;
    ASSERT_NE(height, nullptr);
    height->setValue(PSetting(&gHeightLabel, 30.0));
    text.setOutOfDate(1);
    EXPECT_EQ(generateDesignStitches(f.design), 1);
    EXPECT_FALSE(text.isOutOfDate());
    EXPECT_GT(text.getNumStitches(), static_cast<int>(low.size())) << "taller letters take more stitches";
    EXPECT_EQ(generateDesignStitches(f.design), 0) << "up to date, it is left as it is";
}

}  // namespace

// A sequin path's drops along a straight line, by their x in stitch units.
std::vector<int> sequinDrops(const StitchRun& st) {
    std::vector<int> xs;
    for (const PStitch& s : st)
        if (s.flags == PSF_DropSequin) xs.push_back(s.x);
    return xs;
}

TEST(Generate, ASequinPathDropsItsSequinsAlongThePathAtTheSpacing) {
    SimplePath line;
    for (double x : {0.0, 100.0, 400.0}) line.addTriple(SimplePathVertexTriple(DPoint(x, 0)));
    struct Case {
        const char* what;
        double factor;  // design units per tenth of a millimetre
        int fitToLine;
        std::vector<int> drops;  // stitch units
    };
    const Case cases[] = {
        // 5 mm apart on a 40 mm line: nine sequins, both ends included.
        {"ten units a millimetre", 1, 0, {0, 50, 100, 150, 200, 250, 300, 350, 400}},
        // The same line is 80 mm in a design of five units a millimetre.
        {"five units a millimetre",
         0.5,
         0,
         {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800}},
        // "At Anchors": one sequin on each of the three anchors.
        {"at anchors", 1, 4, {0, 100, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        PathSeg& seg = f.add(22, {line}, 0, c.factor);
        PSetting spacing(&gSequinSpacing, 5.0), tack(&gSequinTackDownDiameter, 3.0),
            fit(&gSequinFitToLineType, c.fitToLine), run(&gSequinRunStitchLength, 2.5);
        PList<PSetting*> list;
        for (PSetting* s : {&spacing, &tack, &fit, &run}) list.add(s);
        f.clients[0]->setSettingList(list);
        ASSERT_EQ(generateSegmentStitches(seg), 0);
        const auto& st = seg.getStitches();
        EXPECT_EQ(sequinDrops(st), c.drops);
        // The client keeps the sequins it laid, for the sequin edits.
        EXPECT_EQ(f.clients[0]->getSequinPoints().size(), c.drops.size());
        for (size_t i = 1; i < st.size(); ++i) {
            EXPECT_FALSE(st[i].hasMark(PSM_Placeholder));
            EXPECT_LE(std::abs(st[i].x - st[i - 1].x), 25) << i;  // the run between sequins, 2.5 mm
        }
    }
}

TEST(Generate, SequinsMovedByHandStayUntilThePathChangesAndHandPlacedOnesAreSewnAsPlaced) {
    SimplePath line;
    for (double x : {0.0, 200.0}) line.addTriple(SimplePathVertexTriple(DPoint(x, 0)));
    Fixture f;
    PathSeg& seg = f.add(22, {line});
    PSetting spacing(&gSequinSpacing, 5.0);
    PList<PSetting*> list;
    list.add(&spacing);
    f.clients[0]->setSettingList(list);
    ASSERT_EQ(generateSegmentStitches(seg), 0);
    ASSERT_EQ(sequinDrops(seg.getStitches()), (std::vector<int>{0, 50, 100, 150, 200}));
    // A sequin moved (as Edit Sequins moves it) survives the next generation
    // (the handles sit on the vertices, so t = 0.3 lies at x = 43).
    std::vector<SequinPoint> moved = f.clients[0]->getSequinPoints();
    moved[1].point = StitchClientGenericPoint(StitchClientPathPosition(0, SimplePathPosition(0, 0.3)));
    moved[2].kind = 2;  // both sequins stacked
    f.clients[0]->setSequinPoints(moved);
    ASSERT_EQ(generateSegmentStitches(seg), 0);
    EXPECT_EQ(sequinDrops(seg.getStitches()), (std::vector<int>{0, 43, 100, 100, 150, 200}));  // stacked: two drops
    // Another spacing lays them again.
    spacing.setValue(PSetting(&gSequinSpacing, 10.0));
    f.clients[0]->setSettingList(list);
    ASSERT_EQ(generateSegmentStitches(seg), 0);
    EXPECT_EQ(sequinDrops(seg.getStitches()), (std::vector<int>{0, 100, 200}));
    // Placed by hand: those sequins and no others.
    f.clients[0]->setManualSequin(1);
    f.clients[0]->setManualSequinPoints(
        {SequinPoint{StitchClientGenericPoint(StitchClientPathPosition(0, SimplePathPosition(0, 0.25))), 0},
         SequinPoint{StitchClientGenericPoint(StitchClientPathPosition(0, SimplePathPosition(0, 0.75))), 1}});
    ASSERT_EQ(generateSegmentStitches(seg), 0);
    EXPECT_EQ(sequinDrops(seg.getStitches()), (std::vector<int>{31, 169}));
}
