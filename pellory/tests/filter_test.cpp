// The searches' conditions as the pages build them: every typed text a bound
// value, sizes in millimetres, and the checks before a search.
#include "pellory/CriteriaFilter.h"
#include <gtest/gtest.h>

// The expected values stand in the order of the question marks, because binding goes by position.
// Default fields must give an empty filter.
TEST(CriteriaFilter, ConditionsBindEveryValue) {
    CriteriaFields none;
    EXPECT_EQ(BuildCriteriaFilter(none), DesignFilter{});

    CriteriaFields f;
    f.category = 12;
    DesignFilter category = BuildCriteriaFilter(f);
    EXPECT_EQ(category.condition, "(group_id1=? OR group_id2=? OR group_id3=? OR group_id4=? OR group_id5=?)");
    // One category may stand in any of five columns, so its number is bound five times.
    EXPECT_EQ(category.values, std::vector<CDBVariant>(5, CDBVariant(12)));

    DesignFilter free = BuildCategoryFilter(12, true);
    // Here the status condition leads, so its value comes first, making 1 + 5 values. In the
    // criteria filter below it comes last.
    EXPECT_EQ(free.condition, "status=? AND (group_id1=? OR group_id2=? OR group_id3=? OR group_id4=? OR group_id5=?)");
    EXPECT_EQ(free.values.front(), CDBVariant(1073741824L));
    EXPECT_EQ(free.values.size(), 6u);

    CriteriaFields s;
    s.byStitches = true, s.stitchesFrom = "100", s.stitchesTo = "5000", s.freeOnly = true;
    DesignFilter stitches = BuildCriteriaFilter(s);
    EXPECT_EQ(stitches.condition, "stitch_nr>=? AND stitch_nr<=? AND status=?");
    EXPECT_EQ(stitches.values, (std::vector<CDBVariant>{100L, 5000L, 1073741824L}));
    // Counts no check has passed still bind a whole number of stitches.
    struct {
        const char* typed;
        long bound;
    } counts[] = {{"1E200", 4294967295L}, {"-1e300", 0}, {"nan", 0}, {"12.7", 12}, {"inf", 4294967295L}};
    // Values are held within 0 to 4294967295 and lose their fraction: 1E200 becomes the upper
    // limit, -1e300 and nan become 0. With freeOnly off, just the two counts remain.
    for (auto c : counts) {
        s.freeOnly = false, s.stitchesFrom = c.typed, s.stitchesTo = c.typed;
        EXPECT_EQ(BuildCriteriaFilter(s).values, (std::vector<CDBVariant>{c.bound, c.bound})) << c.typed;
    }

    CriteriaFields w;
    w.byWidth = true, w.widthFrom = "2", w.widthTo = "3";
    for (double unit : {25.4, 1.0}) {
        w.millimetresPerUnit = unit;
        DesignFilter width = BuildCriteriaFilter(w);
        EXPECT_EQ(width.condition, "width_mm>=? AND width_mm<=?");
        // Inches give 2 * 25.4 = 50.8 and 76.2. The latter is a literal because 3 * 25.4 in
        // doubles lands just below it.
        EXPECT_EQ(width.values, (std::vector<CDBVariant>{2 * unit, unit == 1.0 ? 3.0 : 76.2}));
    }

    CriteriaFields n;
    // The quote and the SQL words must reach the value unchanged and never the condition. The
    // keyword is searched in three columns, so it is bound three times.
    n.byName = true, n.name = "'; DROP TABLE TDL; --", n.byKeyword = true, n.keyword = "A*";
    DesignFilter name = BuildCriteriaFilter(n);
    EXPECT_EQ(name.condition,
              "UPPER(design_id) LIKE UPPER(?) ESCAPE '\\' AND (UPPER(user1strg) LIKE UPPER(?) "
              "ESCAPE '\\' OR UPPER(user2strg) LIKE UPPER(?) ESCAPE '\\' OR UPPER(user3strg) LIKE "
              "UPPER(?) ESCAPE '\\')");
    EXPECT_EQ(name.values, (std::vector<CDBVariant>{"'; DROP TABLE TDL; --", "A%", "A%", "A%"}));
}

TEST(CriteriaFilter, PatternsAndNumbersReadAsTyped) {
    struct {
        // The wildcards * and ? turn into % and _, while a typed %, _ or backslash gets a
        // backslash before it, matching the ESCAPE clause above.
        const char *typed, *like;
    } patterns[] = {{"S*", "S%"}, {"a?c", "a_c"}, {"*wool*", "%wool%"}, {"50%_\\", "50\\%\\_\\\\"}, {"", ""}};
    for (auto p : patterns) EXPECT_EQ(LikeValue(p.typed), p.like) << p.typed;
    struct {
        const char* typed;
        // Reading skips leading blanks and stops at the first character that does not fit, so "
        // 2.5mm" is 2.5. Text without a number gives 0.
        double value;
    } numbers[] = {{"2", 2}, {" 2.5mm", 2.5}, {"+3", 3}, {"abc", 0}, {"", 0}, {"-1.5", -1.5}, {"1e3", 1000}};
    for (auto n : numbers) EXPECT_EQ(ReadNumber(n.typed), n.value) << n.typed;
}

TEST(CriteriaFilter, FieldsOutsideTheirRangesAreRefusedBeforeASearch) {
    struct Case {
        void (*set)(CriteriaFields&);
        // The number of the first field refused, or 0 when all pass. Fields are checked even if
        // their search is not switched on, and "12a" is refused rather than read as 12.
        int refused;
    } cases[] = {
        {[](CriteriaFields&) {}, 0},
        {[](CriteriaFields& f) { f.stitchesFrom = "0"; }, 1007},
        {[](CriteriaFields& f) { f.byStitches = true, f.stitchesTo = "0"; }, 1008},
        {[](CriteriaFields& f) { f.stitchesTo = "4294967295"; }, 0},
        {[](CriteriaFields& f) { f.stitchesTo = "4294967296"; }, 1008},
        {[](CriteriaFields& f) { f.stitchesFrom = "12a"; }, 1007},
        {[](CriteriaFields& f) { f.widthFrom = "-1"; }, 1040},
        {[](CriteriaFields& f) { f.widthTo = "x"; }, 1041},
        {[](CriteriaFields& f) { f.heightFrom = "1000000001"; }, 1042},
        {[](CriteriaFields& f) { f.heightTo = "2.5"; }, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from default fields, which pass, so only the changed field can be
        // refused.
        CriteriaFields f;
        c.set(f);
        EXPECT_EQ(FirstInvalidCriteriaField(f), c.refused) << c.refused;
    }
}
