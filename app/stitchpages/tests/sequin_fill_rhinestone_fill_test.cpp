// The sequin fill and rhinestone fill pages in the real sheet: the fill
// direction that a negative line spacing puts aside (from the segment's
// value, while typing, after the edit is left and after a pasted style), the
// second sequin's heading, the shapes taken from their combos, and style
// mode, where each switch follows its include box.
#include "stitchpages/PSComplexSequinFillPage.h"
#include "stitchpages/tests/PagesFixture.h"
#include "tamsic/Sequins.h"

using namespace pagestest;

namespace {

// The fixed underlying type lets these ids go into the int lists of the helpers without a
// narrowing conversion. An id ending in Include is the box that takes its switch into the style.
enum : int {
    kSfLineSpacing = 5004,
    kSfFillDirection = 50019,
    kSfFillDirectionCaption = 50017,
    kSfLineDirection = 50018,
    kSfEdgeConnection = 5007,
    kSfEdgeConnectionInclude = 50010,
    kSfFitToShape = 50020,
    kSfFitToShapeInclude = 50021,
    kSfShape2 = 5525,
};

// Adds to the bag without emptying it, so a test that runs several cases has to empty it first.
// The directions start at 0 for the line and 1 for the fill, which lets a later change of either
// be seen.
void addSequinFillSegment(PSetBag& bag, double lineSpacing) {
    bag.add(make(gSequinFillType, 0));
    bag.add(make(gSequinLineSpacing, lineSpacing));
    bag.add(make(gUniformFillDirection, 0));
    bag.add(make(gOneDirectionFill, 1));
    bag.add(make(gSequinFillSize, 3));
}

TEST_F(PagesTest, ANegativeSequinFillLineSpacingPutsTheFillDirectionAside) {
    struct Case {
        double spacing;
        bool fillDirection;
    };
    // Within a billionth of a tenth of a millimetre of zero counts as zero.
    const Case cases[] = {{-1.5, false}, {-0.01, false}, {-1e-11, true}, {0, true}, {0.8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        settings.empty();
        addSequinFillSegment(settings, c.spacing);
        sheet([&](ModalDialog& d) {
            ASSERT_NE(goTo<PSComplexSequinFillPage>(d, "Sequin Fill"), nullptr);
            const std::vector<int> expected =
                c.fillDirection ? std::vector<int>{kSfFillDirectionCaption, kSfFillDirection} : std::vector<int>{};
            // The caption is asked for together with its combo, so a rule that disabled one and
            // left the other enabled would fail.
            EXPECT_EQ(enabledOf(d, {kSfFillDirectionCaption, kSfFillDirection}), expected);
            EXPECT_TRUE(enabled(d, kSfLineDirection)) << "the line direction has no such rule";
            d.click(IDCANCEL);
        });
    }
    // The rule follows the typing at once, and the value the edit leaves.
    settings.empty();
    addSequinFillSegment(settings, 1);
    sheet([&](ModalDialog& d) {
        goTo<PSComplexSequinFillPage>(d, "Sequin Fill");
        // The edit takes the focus before the typing so that moving to 5001 further down really
        // leaves it, which is a second occasion for the rule to run.
        d.focus(kSfLineSpacing);
        d.type(kSfLineSpacing, "-2");
        EXPECT_FALSE(enabled(d, kSfFillDirection)) << "while typing";
        // A lone minus sign gives no number, so the rule falls back to the segment's 1 and enables
        // the direction again, although -2 had just disabled it.
        d.type(kSfLineSpacing, "-");
        EXPECT_TRUE(enabled(d, kSfFillDirection)) << "not a number yet: the segment's 1";
        d.type(kSfLineSpacing, "-0.5");
        d.focus(5001);
        EXPECT_FALSE(enabled(d, kSfFillDirection)) << "after leaving the edit";
        d.click(IDOK);
    });
    EXPECT_EQ(out(gSequinLineSpacing), std::vector<std::string>{"-0.5"});
}

TEST_F(PagesTest, ASequinFillStyleLoadedOntoThePageBringsItsDirectionsAndItsRule) {
    addSequinFillSegment(settings, 1);
    // The pasted list reverses what the segment holds: spacing 1 becomes -3, the line direction
    // goes from 0 to 2 and the fill direction from 1 to 0. None of the checks can pass on an old
    // value.
    PSetBag pasted;
    pasted.add(make(gSequinLineSpacing, -3));
    pasted.add(make(gUniformFillDirection, 2));
    pasted.add(make(gOneDirectionFill, 0));
    sheet([&](ModalDialog& d) {
        auto* page = goTo<PSComplexSequinFillPage>(d, "Sequin Fill");
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(enabled(d, kSfFillDirection));
        page->loadSettings(pasted.getSettings());
        EXPECT_EQ(d.selection(kSfLineDirection), 2);
        EXPECT_EQ(d.selection(kSfFillDirection), 0);
        // The fill direction takes its pasted value even though the pasted spacing disables its
        // combo.
        EXPECT_FALSE(enabled(d, kSfFillDirection)) << "the pasted spacing is negative";
        d.click(IDOK);
    });
    EXPECT_EQ(out(gUniformFillDirection), std::vector<std::string>{"Diagonal"});
    EXPECT_EQ(out(gSequinLineSpacing), std::vector<std::string>{"-3"});
}

TEST_F(PagesTest, TheSecondSequinHeadingGoesWithoutASecondSequinAndShapesComeFromTheirCombos) {
    // The shape manager is global. Circle and Star are added with 0 and Drop with 1, the
    // difference that keeps Drop out of the fill's combo.
    gSequinShapeManager.add(PSequinShape("Circle", PGUIDWrapper(), {}, 0));
    gSequinShapeManager.add(PSequinShape("Star", PGUIDWrapper(), {}, 0));
    gSequinShapeManager.add(PSequinShape("Drop", PGUIDWrapper(), {}, 1));
    struct Case {
        const char* what;
        const PLabel* second;  // null: no second-sequin setting
        std::vector<int> visible;
    };
    const Case cases[] = {
        {"no second sequin", nullptr, {5531}},
        {"a second size", &gSequinFill2Size, {5531, 5532}},
        {"a second count alone", &gSequinFill2Number, {5531, 5532}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.empty();
        addSequinFillSegment(settings, 1);
        if (c.second) settings.add(make(*c.second, 2));
        sheet([&](ModalDialog& d) {
            goTo<PSComplexSequinFillPage>(d, "Sequin Fill");
            EXPECT_EQ(visibleOf(d, {5531, 5532}), c.visible);
            // A second size shows box 5464, but a second count alone does not, although both of
            // them bring the heading 5532.
            EXPECT_EQ(visible(d, 5464), c.second == &gSequinFill2Size) << "the base hides the column's boxes";
            d.click(IDCANCEL);
        });
    }
    settings.empty();
    addSequinFillSegment(settings, 1);
    settings.add(new PChoiceStringData(&gSequinFill2Shape, "Circle", &gSequinShapeManager));
    sheet([&](ModalDialog& d) {
        goTo<PSComplexSequinFillPage>(d, "Sequin Fill");
        // The selection by text fails when the combo has no such entry, so false here means that
        // Drop is not offered.
        EXPECT_FALSE(d.select(kSfShape2, std::string("Drop"))) << "the fill's shapes are the regular ones";
        ASSERT_TRUE(d.select(kSfShape2, std::string("Star")));
        d.click(IDOK);
    });
    EXPECT_EQ(out(gSequinFill2Shape), std::vector<std::string>{"Star"});
    // The shapes would otherwise stay in the global manager for tests that run later in the same
    // process.
    gSequinShapeManager.clear();
}

// The segment holds both switches and the style just one, so the style alone decides which box
// starts enabled.
TEST_F(PagesTest, InStyleModeTheFillSwitchesFollowTheirIncludeBoxes) {
    struct Case {
        const char* title;
        const PLabel* inStyle;  // the switch the style holds
        const PLabel* other;    // the one it does not
        int box, include;       // of the one it does not
        int heldBox;            // the box of the one it holds
    };
    // The first two cases swap the roles of the same two switches. The rhinestone case has 0 as
    // its held box, which skips that check.
    const Case cases[] = {
        {"Sequin Fill", &gEdgeConnection, &gAutoFitToShape, kSfFitToShape, kSfFitToShapeInclude, kSfEdgeConnection},
        {"Sequin Fill", &gAutoFitToShape, &gEdgeConnection, kSfEdgeConnection, kSfEdgeConnectionInclude, kSfFitToShape},
        {"Rhinestone Fill", &gRhinestoneLineSpacing, &gRhinestoneAutoFitToShape, 1005, 1006, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        settings.empty();
        style.empty();
        settings.add(make(*c.inStyle, 1));
        settings.add(make(*c.other, 1));
        style.add(make(*c.inStyle, 1));
        sheet(
            [&](ModalDialog& d) {
                ASSERT_NE(goTo<PSPage>(d, c.title), nullptr);
                if (c.heldBox) {
                    EXPECT_TRUE(enabled(d, c.heldBox)) << "in the style";
                }
                EXPECT_FALSE(enabled(d, c.box)) << "not in the style";
                d.click(c.include);
                EXPECT_TRUE(enabled(d, c.box));
                d.click(c.include);
                EXPECT_FALSE(enabled(d, c.box));
                // The third click leaves the include box ticked after on and off have been tried.
                // Without it OK would leave the switch out of the style, and the size check below
                // would fail.
                d.click(c.include);
                d.click(IDOK);
            },
            0, 1);
        EXPECT_EQ(out(*c.other).size(), 1u) << "taken into the style";
    }
}

// Whether each caption no one addresses with the text is visible, in page order.
std::vector<bool> unitCaptionsShown(ModalDialog& d, const std::string& text) {
    std::vector<bool> r;
    // The sheet is asked for the page it shows now, so the caller has to go to the wanted page
    // first.
    auto page = reinterpret_cast<HWND>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
    char buf[64];
    for (HWND h = GetWindow(page, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        GetWindowText(h, buf, sizeof buf);
        const int id = GetDlgCtrlID(h);
        // A caption without an id of its own carries -1, which can also be read back as the 16-bit
        // value 0xFFFF, so both forms are accepted.
        if (text == buf && (id == -1 || id == 0xFFFF)) r.push_back(IsWindowVisible(h) != 0);
    }
    return r;
}

TEST_F(PagesTest, TheRhinestoneUnitsGoWithTheRowsTheyBelongTo) {
    struct Case {
        const char* what;
        bool weldTime, nozzlePressure;
    };
    const Case cases[] = {{"neither", false, false}, {"weld time", true, false}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.empty();
        // The size is there in every case because it alone is enough to keep the Rhinestone page
        // when both optional rows are absent.
        settings.add(make(gRhinestoneSize, 3));
        if (c.weldTime) settings.add(make(gRhinestoneWeldTime, 20));
        if (c.nozzlePressure) settings.add(make(gRhinestoneNozzlePressure, 50));
        sheet([&](ModalDialog& d) {
            ASSERT_NE(goTo<PSPage>(d, "Rhinestone"), nullptr);
            // Comparing with a list of one entry also checks that the page has exactly one such
            // caption, hidden or not.
            EXPECT_EQ(unitCaptionsShown(d, "ms"), std::vector<bool>{c.weldTime});
            EXPECT_EQ(unitCaptionsShown(d, "%"), std::vector<bool>{c.nozzlePressure});
            d.click(IDCANCEL);
        });
    }
}

}  // namespace
