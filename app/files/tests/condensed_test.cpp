// The condensed writer's records and the geometry that feeds them.
#include "core/SafeFile.h"
#include "files/CondensedFile.h"
#include "files/CondensedGeometry.h"
#include "testing/platform/TempDir.h"
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace {

cndrec rec(int b0, int b1, int b2, int b3, int b4) {
    cndrec r;
    const int in[5] = {b0, b1, b2, b3, b4};
    for (int i = 0; i < 5; ++i) r.b[i] = static_cast<uint8_t>(in[i]);
    return r;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(CondensedFile, PointsAreSplitIntoSignBitsAndSevenBitDigitsFromTheFirstPoint) {
    cndFile f;
    f.setRelative(true);
    f.addPoint(1, 50, 70);                        // the origin: (0, 0)
    f.addPoint(1, 51, 70);                        // 1 unit right: X = 6, Y = 0
    f.addPoint(2, 50 - 200.0 / 6, 70 - 1.0 / 6);  // X = -200, Y = -1
    f.addCoordinates(0x13, 0, 5);                 // only the kind's low four bits
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0], rec(0x21, 0, 0, 0, 0));
    EXPECT_EQ(f[1], rec(0x21, 0, 6, 0, 0));
    EXPECT_EQ(f[2], rec(0x42, 1, 72, 0, 1));
    EXPECT_EQ(f[3], rec(0x23, 0, 0, 0, 5));
    EXPECT_FALSE(f.hasRangeFault());
    // A new origin in the middle of an export.
    f.setRelative(true);
    f.addPoint(1, 3, 4);
    EXPECT_EQ(f.back(), rec(0x21, 0, 0, 0, 0));
}

TEST(CondensedFile, ParametersAreWrittenOnlyWhenTheirRoundedValueChanges) {
    cndFile f;
    f.setStitchLength(2.5);
    f.setStitchLength(2.5);
    f.setStitchLength(2.54);
    f.setStitchLength(12.8);
    f.writeStitchLengthRecord(-1);
    f.setDensity(0.4);
    f.setDensity(0.44);
    const std::vector<cndrec> want = {rec(0x87, 20, 0, 0, 25), rec(0x87, 20, 0, 1, 0), rec(0x87, 20, 0, 0x00, 0xFF),
                                      rec(0x87, 19, 0, 0, 4)};
    EXPECT_EQ(static_cast<const std::vector<cndrec>&>(f), want);
    EXPECT_EQ(f.getLastStitchLength(), 128);
    EXPECT_FALSE(f.hasRangeFault());
}

TEST(CondensedFile, TheCatalogueGivesEachRecordItsBytes) {
    struct Case {
        CndRecord record;
        int value;
        cndrec bytes;
    };
    const Case cases[] = {
        {CndRecord::JumpStart, 0, rec(0x87, 9, 0, 0, 0)},
        {CndRecord::JumpEnd, 0, rec(0x87, 10, 0, 0, 0)},
        {CndRecord::Trim, 0, rec(0x87, 13, 7, 10, 0)},
        {CndRecord::ColourChange, 0, rec(0x87, 45, 0, 0, 0)},
        {CndRecord::ColumnDensity, 300, rec(0x87, 7, 4, 2, 44)},
        {CndRecord::ColumnParameter, 0, rec(0x87, 7, 21, 7, 4)},
        {CndRecord::RailFillStart, 0, rec(0x87, 26, 0, 7, 0)},
        {CndRecord::RailFillStyle, 1, rec(0x87, 26, 0, 2, 1)},
        {CndRecord::ComplexBoundary, 3, rec(0x87, 128, 1, 0, 3)},
        {CndRecord::ComplexMarker, 122, rec(0x87, 131, 0, 0, 122)},
        {CndRecord::ComplexEnd, 0, rec(0x87, 132, 0, 0, 0)},
        {CndRecord::ComplexParameters, 0, rec(0x87, 128, 0, 0, 3)},
        {CndRecord::ComplexConstant4, 0, rec(0x86, 24, 2, 9, 9)},
        {CndRecord::ComplexBlockEnd, 0, rec(0x86, 7, 21, 7, 4)},
    };
    for (const Case& c : cases) {
        cndFile f;
        f.addRecord(c.record, c.value);
        ASSERT_EQ(f.size(), 1u) << cndRecordKind(c.record).name;
        EXPECT_EQ(f[0], c.bytes) << cndRecordKind(c.record).name;
        EXPECT_FALSE(f.hasRangeFault()) << cndRecordKind(c.record).name;
    }
}

TEST(CondensedFile, AValueOutsideItsFieldRefusesTheFileAndKeepsTheOldOne) {
    struct Case {
        const char* what;
        void (*add)(cndFile&);
    };
    const Case cases[] = {
        {"X of 32768 file units", [](cndFile& f) { f.addCoordinates(1, 32768, 0); }},
        {"Y of -32768 file units", [](cndFile& f) { f.addCoordinates(1, 0, -32768); }},
        {"a point far out",
         [](cndFile& f) {
             f.addPoint(1, 0, 0);
             f.addPoint(1, 6000, 0);
         }},
        {"a point not a number",
         [](cndFile& f) {
             f.addPoint(1, 0, 0);
             f.addPoint(1, kNaN, 0);
         }},
        {"a stitch length of 4000", [](cndFile& f) { f.setStitchLength(4000); }},
        {"a value of -3300", [](cndFile& f) { f.addValueRecord(0x87, 7, 4, -3300); }},
        {"boundary 200", [](cndFile& f) { f.addRecord(CndRecord::ComplexBoundary, 200); }},
        {"a raw density of 40000", [](cndFile& f) { f.writeDensityRecord(40000); }},
    };
    TempDir dir;
    const std::string path = dir.file("old.cnd");
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::files::writeFileSafely(path, "old"));
        cndFile f;
        f.addPoint(1, 0, 0);
        c.add(f);
        EXPECT_TRUE(f.hasRangeFault()) << c.what;
        EXPECT_FALSE(f.saveToFile(path)) << c.what;
        EXPECT_EQ(readAll(path), "old") << c.what;
    }
    // In range: the records, five bytes each, and nothing else.
    cndFile f;
    f.addCoordinates(1, -32767, 32767);
    f.addRecord(CndRecord::ComplexEnd);
    ASSERT_TRUE(f.saveToFile(path));
    EXPECT_EQ(readAll(path), std::string("\x61\xFF\x7F\xFF\x7F\x87\x84\x00\x00\x00", 10));
    cndFile empty;
    ASSERT_TRUE(empty.saveToFile(path));
    EXPECT_EQ(readAll(path), "");
}

TEST(CondensedGeometry, BezierPathsFlattenToTheirEndsOrToPiecesWithinTheTolerance) {
    const DPoint straight[] = {{0, 0}, {3, 0}, {6, 0}, {10, 0}};
    CndPoints out;
    flattenBezierPath(straight, 4, out, 2.0, false);
    EXPECT_EQ(out, (CndPoints{{0, 0}, {10, 0}}));
    out.clear();
    flattenBezierPath(straight, 4, out, 2.0, true);
    ASSERT_GE(out.size(), 6u);
    for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i - 1].distance(out[i]), 2.0 + 1e-9);
    out.clear();
    flattenBezierPath(straight, 3, out, 2.0, false);
    EXPECT_TRUE(out.empty());
    // A cubic of a zero tolerance, one far out and one with a point not a
    // number end: the first two within the depth bound, the last skipped.
    const DPoint curved[] = {{0, 0}, {0, 1e300}, {1e300, 1e300}, {1e300, 0}, {kNaN, 0}, {5, 5}, {6, 6}};
    out.clear();
    flattenBezierPath(curved, 4, out, 0, true);
    EXPECT_LE(out.size(), (size_t{1} << kMaxSubdivisionDepth) + 2);
    for (const DPoint& p : out) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    out.clear();
    flattenBezierPath(curved, 7, out, 2.0, false);
    for (const DPoint& p : out) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(out.back(), DPoint(6, 6));
}

TEST(CondensedGeometry, ThinningKeepsTheEndsAndDropsWhatLiesWithinItsThreshold) {
    CndPoints three{{0, 0}, {1, 0}, {2, 0}};
    thinPolyline(three, 0.5);
    EXPECT_EQ(three, (CndPoints{{0, 0}, {2, 0}}));
    CndPoints two{{0, 0}, {1, 0}};
    thinPolyline(two, 0.5);
    EXPECT_EQ(two.size(), 2u);

    setExportScale(1.0);
    CndPoints spaced{{0, 0}, {0.3, 0}, {0.9, 0}, {1.0, 0}};
    thinPolylineBySpacing(spaced);
    EXPECT_EQ(spaced, (CndPoints{{0, 0}, {1.0, 0}}));

    // A line is kept when only one of its ends moved beyond the threshold.
    CndPoints pairs{{0, 0}, {0, 5}, {0.1, 0}, {0.1, 5}, {0.2, 0}, {1.0, 5}};
    thinPairsBySpacing(pairs);
    EXPECT_EQ(pairs, (CndPoints{{0, 0}, {0, 5}, {0.2, 0}, {1.0, 5}}));

    CndPoints none;
    EXPECT_TRUE(appendDistinctPoint(none, {0, 0}));
    EXPECT_FALSE(appendDistinctPoint(none, {0.05, 0}));
    EXPECT_TRUE(appendDistinctPoint(none, {0.1, 0}));
}

TEST(CondensedGeometry, AnglesAndParallelLines) {
    EXPECT_NEAR(angleBetween({0, 1}, {0, 0}, {1, 0}), 6.283185308 / 4, 1e-9);
    EXPECT_EQ(angleBetween({0, 0}, {0, 0}, {1, 0}), 0);
    auto line = [](double direction) {
        // A line (A, B) whose direction from B to A is the given angle.
        return CndPoints{{10 * std::cos(direction), 10 * std::sin(direction)}, {0, 0}};
    };
    auto lines = [&](double a, double b) {
        CndPoints l = line(a), m = line(b);
        l.insert(l.end(), m.begin(), m.end());
        return l;
    };
    EXPECT_TRUE(angleLinesParallel(lines(6.25, 0.02)));
    EXPECT_FALSE(angleLinesParallel(lines(0.0, 0.2)));
    EXPECT_FALSE(angleLinesParallel(CndPoints{{0, 0}}));

    // Rails that start at the exit and end at the entry turn round; when
    // only one end is wrong they stay.
    CndPoints r1{{0, 0}, {10, 0}}, r2{{0, 5}, {10, 5}};
    orientRailsToEntryExit(r1, r2, {10, 2}, {0, 2});
    EXPECT_EQ(r1.front(), DPoint(10, 0));
    CndPoints s1{{0, 0}, {10, 0}}, s2{{0, 5}, {10, 5}};
    orientRailsToEntryExit(s1, s2, {10, 2}, {10, 3});
    EXPECT_EQ(s1.front(), DPoint(0, 0));
}

TEST(CondensedGeometry, AFillBetweenTwoAngleLinesIsALadderAcrossTheRails) {
    setExportScale(1.0);
    CndPoints out;
    EXPECT_EQ(stepPointsBetween({0, 0}, {5, 0}, out, 3), 1);
    EXPECT_EQ(out.size(), 2u);
    out.clear();
    EXPECT_EQ(stepPointsBetween({0, 0}, {9, 0}, out, 3), 3);
    EXPECT_EQ(out.size(), 4u);
    // A zero step or a far point is bounded.
    out.clear();
    EXPECT_EQ(stepPointsBetween({0, 0}, {9, 0}, out, 0), kMaxStepPoints);
    EXPECT_EQ(out.size(), size_t(kMaxStepPoints) + 1);

    // Two straight rails 10 apart, angle lines across them at x = 0 and 10
    // drawn from the second rail to the first.
    const CndPoints rail1{{0, 0}, {10, 0}}, rail2{{0, 5}, {10, 5}};
    const DPoint angles[] = {{0, 5}, {0, 0}, {10, 5}, {10, 0}};
    CndPoints kept, removed;
    buildFillLines(angles, 4, rail1, rail2, kept, 3, true);
    buildFillLines(angles, 4, rail1, rail2, removed, 3, false);
    EXPECT_EQ(kept.size(), 8u);  // N = 4: both ends and two interior lines
    EXPECT_EQ(removed, (CndPoints{{0, 0}, {0, 5}, {10, 0}, {10, 5}}));

    // Angle lines closer than 1 at their midpoints come back unchanged.
    const DPoint close[] = {{0, 0}, {0, 5}, {0.5, 0}, {0.5, 5}};
    CndPoints same;
    buildFillLines(close, 4, rail1, rail2, same, 3, false);
    EXPECT_EQ(same, CndPoints(close, close + 4));
    CndPoints nothing;
    buildFillLines(angles, 3, rail1, rail2, nothing, 3, false);
    EXPECT_TRUE(nothing.empty());
    // An angle line with a point that is not a number is no interval.
    const DPoint broken[] = {{0, 0}, {0, 5}, {kNaN, 0}, {10, 5}};
    CndPoints skipped;
    buildFillLines(broken, 4, rail1, rail2, skipped, 3, false);
    for (const DPoint& p : skipped) EXPECT_FALSE(std::isnan(p.x));

    // Five evenly spaced rungs between straight rails thin to 0, 2 and 4.
    CndPoints rungs;
    for (int i = 0; i < 5; ++i) rungs.insert(rungs.end(), {DPoint(2.0 * i, 0), DPoint(2.0 * i, 5)});
    thinPairs(rungs, 0.25);
    EXPECT_EQ(rungs, (CndPoints{{0, 0}, {0, 5}, {4, 0}, {4, 5}, {8, 0}, {8, 5}}));

    // A rung whose ends run the other way is turned round.
    CndPoints ladder{{0, 0}, {0, 5}, {2, 5}, {2, 0}, {4, 0}, {4, 5}};
    alignPairOrientation(ladder);
    EXPECT_EQ(ladder, (CndPoints{{0, 0}, {0, 5}, {2, 0}, {2, 5}, {4, 0}, {4, 5}}));
}

TEST(CondensedGeometry, BendsAreMarkedWhereBothSidesTurnGentlyAndNeverOnNeighbours) {
    // A side that turns at its middle point by the given degrees, with a
    // neighbour turning too so that the point is not a lone kink.
    auto sideTurning = [](double degrees) {
        const double r = degrees * 3.14159265358979 / 180;
        CndPoints side{{-10, 0}, {0, 0}, {10 * std::cos(r), 10 * std::sin(r)}};
        side.push_back(side.back() + DPoint(10 * std::cos(2 * r), 10 * std::sin(2 * r)));
        return side;
    };
    struct Case {
        double degrees;
        bool flagged;
    };
    const Case cases[] = {{1.6, true}, {1.4, false}, {49, true}, {51, false}, {-1.6, true}, {-51, false}};
    for (const Case& c : cases) {
        std::vector<bool> flags;
        markBendPoints(sideTurning(c.degrees), flags);
        ASSERT_EQ(flags.size(), 4u);
        EXPECT_EQ(flags[1], c.flagged) << c.degrees;
    }
    // A lone kink is no bend.
    std::vector<bool> flags;
    markBendPoints(CndPoints{{-10, 0}, {0, 0}, {10, 1}, {20, 2}, {30, 3}}, flags);
    EXPECT_FALSE(flags[1]);

    // A ladder that bends gently over five rungs: of the three candidates
    // the first and the third are marked.
    setExportScale(1.0);
    CndPoints pairs;
    for (int i = 0; i < 5; ++i) {
        const double a = i * 10 * 3.14159265358979 / 180;
        pairs.push_back({20 * std::sin(a), 20 * std::cos(a) - 20});
        pairs.push_back({25 * std::sin(a), 25 * std::cos(a) - 20});
    }
    std::vector<FillRung> rungs;
    buildFillRungs(pairs, rungs);
    ASSERT_EQ(rungs.size(), 5u);
    const std::vector<bool> marks{rungs[0].bend, rungs[1].bend, rungs[2].bend, rungs[3].bend, rungs[4].bend};
    EXPECT_EQ(marks, (std::vector<bool>{false, true, false, true, false}));
    // Straight sides mark nothing.
    CndPoints straight;
    for (int i = 0; i < 5; ++i) straight.insert(straight.end(), {DPoint(2.0 * i, 0), DPoint(2.0 * i, 5)});
    std::vector<FillRung> flat;
    buildFillRungs(straight, flat);
    for (const FillRung& r : flat) EXPECT_FALSE(r.bend);
}
