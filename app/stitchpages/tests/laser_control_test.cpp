// The laser control page on a design window of the started program, and
// every page of this file's kind walked as a person does it from the
// settings ribbon: open the sheet on a segment of the page's stitch type,
// change a value, OK, undo. The control page's spin range, its choice
// between editing the current pattern and matching or creating one, the
// pattern shown for a typed number, the match ("********" or the number),
// the new pattern that OK creates in the same undoable step as the
// segments' new number, the refused numbers, and the corner rule.
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "mainwin/Ribbon.h"
#include "outlinewin/DozWin.h"
#include "rastock/rastock.h"
#include "stitchpages/PSControlPage.h"
#include "stitchpages/tests/LaserWindow.h"
#include "stitchpages/tests/PagesFixture.h"
#include "tamsic/WorkAreas.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include <memory>

using namespace pagestest;

namespace {

// Builds a pattern without a place in the design: the caller sets the index before handing it
// over. The oscillator power is the same for all, so two patterns differ only in the four
// arguments, and matching can be tested through the speed alone.
SplitLaserPattern laserPattern(int speed, int repeat, int aspirator, int split) {
    SplitLaserPattern p;
    p.setSpeed(speed);
    p.setRepeat(repeat);
    p.setAspirator(aspirator);
    p.setSplit(split);
    p.getOscillatorPattern().setPower(0, 40);
    return p;
}

// Formats a number the way the setting itself does. Using it both for what is typed and for what
// is expected keeps the comparison independent of units and decimals.
std::string textOf(const PLabel& label, double v) { return PSetting(&label, v).getString().str(); }

// Each case goes the whole way from the ribbon to the segment and back, with exactly one command
// in the log. A page that stored its change in two steps would fail, because one undo would not
// restore everything.
TEST(LaserPagesFromTheRibbon, AValueChangedOnEachPageIsAppliedByOKAndTakenBackByUndo) {
    struct Case {
        int clientType;
        const char* title;
        std::vector<std::pair<const PLabel*, double>> settings;
        const PLabel* changed;
        int control;
        double typed;
    };
    const Case cases[] = {
        {SCT_LaserCut, "Laser Cut", {{&gLaserCutPower, 50}, {&gLaserCutRepeat, 2}}, &gLaserCutRepeat, 40006, 3},
        {SCT_LaserBitmap,
         "Laser Bitmap",
         {{&gLaserBitmapWhitePower, 40}, {&gLaserBitmapBlackPower, 80}, {&gLaserCutHeight, 2}},
         &gLaserBitmapBlackPower,
         40016,
         90},
        {SCT_LaserFill, "Raster", {{&gRasterDistance, 0.5}, {&gRasterAngle, 45}}, &gRasterAngle, 40010, 30},
        {SCT_Run,
         "Connections",
         {{&gConnectionIsTrimAt, 1}, {&gConnectionTrimAtDistance, 3}},
         &gConnectionTrimAtDistance,
         4573,
         5},
        {SCT_LaserCutRun,
         "Laser Control",
         {{&gLaserCutRunEffectiveAngle, 30}, {&gLaserCutRunOvershootJump, 1}},
         &gLaserCutRunOvershootJump,
         5912,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        LaserWindow w;
        double old = 0;
        std::vector<PSetting*> made;
        for (auto [label, v] : c.settings) {
            made.push_back(make(*label, v));
            // Labels are globals, so comparing their addresses finds the changed setting. Its
            // starting value is kept here for the check after undo.
            if (label == c.changed) old = v;
        }
        w.addSegment(c.clientType, made);
        w.forward([&](ModalDialog& d) {
            ASSERT_NE(goTo<PSPage>(d, c.title), nullptr);
            // The focus goes into the field and then to OK, as it would with a person typing.
            // Setting the text alone does not leave the field, and leaving it is when a page can
            // check what was typed.
            d.focus(c.control);
            d.setText(c.control, textOf(*c.changed, c.typed));
            d.focus(IDOK);
            d.click(IDOK);
        });
        EXPECT_EQ(w.value(0, *c.changed), textOf(*c.changed, c.typed));
        ASSERT_EQ(w.log().length(), 1);
        w.log().undo();
        EXPECT_EQ(w.value(0, *c.changed), textOf(*c.changed, old));
    }
}

// The work area is shown by name but stored as a number, so the test checks both sides: the text
// in the combo and the value in the segment before OK, after it and after undo.
TEST(LaserPagesFromTheRibbon, TheWorkAreaIsChosenAmongTheDesignsWorkAreasByName) {
    struct Case {
        int clientType;
        const char* title;
        std::vector<std::pair<const PLabel*, double>> powers;
        int combo;
    };
    const Case cases[] = {
        {SCT_LaserCut, "Laser Cut", {{&gLaserCutPower, 50}}, 40015},
        {SCT_LaserBitmap, "Laser Bitmap", {{&gLaserBitmapWhitePower, 40}, {&gLaserBitmapBlackPower, 80}}, 40017},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        LaserWindow w;
        // The design's work areas are the choices once its window is active.
        PSEITContext& areas = w.design()->getSEITInformation();
        ASSERT_EQ(areas.addWorkArea(SEITWorkArea{7, "Bed A", 500, 300, 1}), 1);
        ASSERT_EQ(areas.addWorkArea(SEITWorkArea{9, "Bed B", 900, 600, 2}), 1);
        // Activation has to follow the adding of the areas, since the list of names is taken from
        // the design of the active window.
        w.window->mdiActivate();
        ASSERT_EQ(getSEITWorkAreaNames().length(), 2);
        std::vector<PSetting*> made;
        for (auto [label, v] : c.powers) made.push_back(make(*label, v));
        // The number is a position in the list, where Default is 0, Bed A is 1 and Bed B is 2. It
        // is not the 7 or 9 with which the areas were made.
        made.push_back(new PSetting(&gLaserCutWkArea, 2));  // stored as a number: the second area
        w.addSegment(c.clientType, made);
        w.forward([&](ModalDialog& d) {
            ASSERT_NE(goTo<PSPage>(d, c.title), nullptr);
            EXPECT_EQ(d.text(c.combo), "Bed B");
            EXPECT_EQ(SendMessage(d.item(c.combo), CB_GETCOUNT, 0, 0), 3) << "Default and the two areas";
            ASSERT_TRUE(d.select(c.combo, "Default"));
            d.click(IDOK);
        });
        const PSetting* stored = w.clients[0]->getSetting(gLaserCutWkArea);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->getValue(), PSetting::Value(0)) << "the default area, still a number";
        ASSERT_EQ(w.log().length(), 1);
        w.log().undo();
        EXPECT_EQ(w.clients[0]->getSetting(gLaserCutWkArea)->getValue(), PSetting::Value(2));
    }
}

// The setting translates between a name and a number. Its setters return 0 when they take a value
// and 1 when they refuse it, and a refused value leaves the old one in place.
TEST(WorkAreaSetting, ShowsAndTakesTheWorkAreasNamesAndKeepsItsNumber) {
    PList<PString> names;
    names.add("Bed A");
    names.add("Bed B");
    // The names are shared by the whole program, so this test must set them first and clear them
    // at its end.
    setSEITWorkAreaNames(names);
    WorkAreaSetting whole(PSetting(&gLaserCutWkArea, 1));
    EXPECT_EQ(whole.getString().str(), "Bed A");
    // Names are matched without regard to case: "bed b" finds the second area and stores 2.
    EXPECT_EQ(whole.setString("bed b"), 0);
    EXPECT_EQ(whole.getValue(), PSetting::Value(2));
    EXPECT_EQ(whole.setString("Default"), 0);
    EXPECT_EQ(whole.getValue(), PSetting::Value(0));
    // A real number, as older settings hold it, stays one.
    WorkAreaSetting real(PSetting(&gLaserCutWkArea, 2.0));
    EXPECT_EQ(real.getString().str(), "Bed B");
    // Choosing entry 1 stores 1.0 and not the whole number 1, because the setting keeps the kind
    // of number it was made with.
    EXPECT_EQ(real.setSelectedInd(1), 0);
    EXPECT_EQ(real.getValue(), PSetting::Value(1.0));
    // Past the areas it shows its number; nothing else is taken.
    EXPECT_EQ(real.setString("5"), 0);
    EXPECT_EQ(real.getString().str(), "5");
    // None of these is an area's name or a whole number the setting can hold, so the 5 taken just
    // before must still be there after each attempt.
    for (const char* refused : {"Bed C", "-1", "1.5", "", "1e12"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(real.setString(refused), 1);
        EXPECT_EQ(real.getValue(), PSetting::Value(5.0));
    }
    EXPECT_EQ(real.setSelectedInd(-1), 1);
    // Half a number lies between two entries, so no entry is selected.
    EXPECT_EQ(WorkAreaSetting(PSetting(&gLaserCutWkArea, 0.5)).getSelectedInd(), -1);
    // Clearing the shared names keeps them out of later tests, and also shows that Default remains
    // as the one choice without any areas.
    setSEITWorkAreaNames(PList<PString>());
    ASSERT_EQ(whole.getPossibleStrings().length(), 1);
    EXPECT_EQ(whole.getPossibleStrings()[0].str(), "Default");
}

// The counts cover a design without patterns, an ordinary one and a full one, where the next
// pattern is refused.
TEST(LaserControlPage, ThePatternSpinReachesTheSmallerOfFiftyAndTheDesignsPatterns) {
    for (int count : {0, 3, 50}) {
        SCOPED_TRACE(count);
        LaserWindow w;
        for (int i = 0; i < count; ++i) {
            SplitLaserPattern p = laserPattern(10 + i, 1, 0, 0);
            p.setIndex(i);
            ASSERT_EQ(w.design()->setSplitLaserPattern(p), 0);
        }
        // Tries one pattern more than the design should have. With 0 or 3 patterns it is accepted
        // and must be removed again, or the spin's upper end would be one too high; with 50 it is
        // refused and there is nothing to remove.
        SplitLaserPattern beyond = laserPattern(1, 1, 0, 0);
        beyond.setIndex(count);
        EXPECT_EQ(w.design()->setSplitLaserPattern(beyond) == 0, count < 50) << "at most fifty patterns";
        if (count < 50) w.design()->removeLastSplitLaserPattern();
        w.addSegment(SCT_LaserCutRun, {make(gLaserCutRunPattern, 1)});
        w.forward([&](ModalDialog& d) {
            goTo<PSPage>(d, "Laser Control");
            const auto range = static_cast<DWORD>(SendMessage(d.item(5902), UDM_GETRANGE, 0, 0));
            // UDM_GETRANGE packs the upper end into the low word and the lower end into the high
            // word. For a design with 3 patterns that is 3 and 1.
            EXPECT_EQ(LOWORD(range), std::min(count, 50));
            EXPECT_EQ(HIWORD(range), 1);
            d.click(IDCANCEL);
        });
    }
}

// Pattern numbers on the page start at 1 while the design's indexes start at 0, so typing 2 shows
// the pattern with index 1 and its speed of 40.
TEST(LaserControlPage, WithoutASelectionTheCurrentPatternIsEditedAndATypedNumberShowsItsPattern) {
    LaserWindow w;
    for (int i : {0, 1}) {
        SplitLaserPattern p = laserPattern(i ? 40 : 20, i ? 3 : 2, i, i);
        p.setIndex(i);
        ASSERT_EQ(w.design()->setSplitLaserPattern(p), 0);
    }
    w.addSegment(SCT_LaserCutRun, {make(gLaserCutRunPattern, 1)}, false);
    // The choice is shared by all sheets. It is set to 0 on purpose, to show that without a
    // selection the page goes back to 1 by itself and locks both buttons.
    PSControlPage::setChoice(0);
    PList<PSetting*> output;
    PSetBag list;
    list.add(make(gLaserCutRunPattern, 1));
    LaserControlTarget target;
    // The sheet gets its settings from the list above and the design's patterns through this
    // window, since no segment is selected to supply them.
    target.designWindow = w.window;
    automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
        goTo<PSPage>(d, "Laser Control");
        EXPECT_EQ(SendMessage(d.item(5903), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_TRUE(enabledOf(d, {5903, 5904}).empty());
        EXPECT_EQ(d.text(5917), "20");
        EXPECT_EQ(d.text(5923), "2");
        EXPECT_EQ(d.text(5938), "The maximum frame speed for RVMQ machines is 83 mm/s.");
        // A number shows its pattern; one with "*", another text or a number
        // outside the patterns shows nothing new.
        struct Step {
            const char* typed;
            const char* speed;
        };
        // The order of the steps matters. The first one brings up 40, the next four must leave it
        // standing, and only the final "1" changes it to 20, which shows that the page still
        // reacts.
        for (const Step& s :
             {Step{"2", "40"}, Step{"1*", "40"}, Step{"x", "40"}, Step{"3", "40"}, Step{"0", "40"}, Step{"1", "20"}}) {
            SCOPED_TRACE(s.typed);
            d.setText(5901, s.typed);
            EXPECT_EQ(d.text(5917), s.speed);
        }
        d.setText(5901, "2");
        EXPECT_EQ(SendMessage(d.item(5935), BM_GETCHECK, 0, 0), BST_CHECKED) << "pattern 2 splits";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(showRibbonSettingsSheet(w.window, &target, list.getSettings(), output, 1.0, 0, 0), 2);
    EXPECT_EQ(PSControlPage::getChoice(), 1);
    // Cancelling leaves no pattern change behind, although several patterns were shown.
    EXPECT_EQ(target.patternChange, nullptr);
}

// In this mode the number follows the values: each edit looks for a pattern with the same values,
// and OK creates one if none is found. The segment's number and the new pattern must be undone and
// redone together, or a segment could point at a pattern that is gone.
TEST(LaserControlPage, MatchingShowsTheNumberOfTheSameValuesAndOKCreatesANewPatternInOneUndoableStep) {
    LaserWindow w;
    for (int i : {0, 1}) {
        SplitLaserPattern p = laserPattern(i ? 40 : 20, 2, 0, 0);
        p.setIndex(i);
        ASSERT_EQ(w.design()->setSplitLaserPattern(p), 0);
    }
    w.addSegment(SCT_LaserCutRun, {make(gLaserCutRunPattern, 1)});
    // The unselected segment is a witness: its number 2 must survive the change made to the
    // selected one.
    w.addSegment(SCT_LaserCutRun, {make(gLaserCutRunPattern, 2)}, false);
    PSControlPage::setChoice(1);
    w.forward([&](ModalDialog& d) {
        goTo<PSPage>(d, "Laser Control");
        EXPECT_EQ(enabledOf(d, {5903, 5904}), (std::vector<int>{5903, 5904}));
        d.click(5904);
        EXPECT_EQ(PSControlPage::getChoice(), 0);
        EXPECT_EQ(SendMessage(d.item(5903), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        // The two patterns differ only in speed. So 99 matches nothing and gives asterisks, 40
        // gives number 2, 20 gives number 1, and the final 77 again matches nothing, which makes
        // OK create a third pattern.
        d.setText(5917, "99");
        EXPECT_EQ(d.text(5901), "********");
        d.setText(5917, "40");
        EXPECT_EQ(d.text(5901), "2");
        d.setText(5917, "20");
        EXPECT_EQ(d.text(5901), "1");
        d.setText(5917, "77");
        d.click(IDOK);
    });
    UnifiedDesign& design = *w.design();
    ASSERT_EQ(design.getNumSplitLaserPatterns(), 3);
    SplitLaserPattern made;
    ASSERT_EQ(design.getSplitLaserPattern(2, made), 0);
    EXPECT_EQ(made.getSpeed(), 77);
    EXPECT_EQ(w.value(0, gLaserCutRunPattern), "3");
    EXPECT_EQ(w.value(1, gLaserCutRunPattern), "2") << "not selected";
    ASSERT_EQ(w.log().length(), 1) << "the pattern and the number in one step";
    w.log().undo();
    EXPECT_EQ(design.getNumSplitLaserPatterns(), 2);
    EXPECT_EQ(w.value(0, gLaserCutRunPattern), "1");
    // Executing the log after an undo performs the same step again, bringing back the pattern and
    // the number.
    w.log().execute();
    EXPECT_EQ(design.getNumSplitLaserPatterns(), 3);
    EXPECT_EQ(w.value(0, gLaserCutRunPattern), "3");
    // Puts the shared choice back to editing the current pattern, so that the next test does not
    // start in matching mode.
    PSControlPage::setChoice(1);
}

// Here the page writes into the pattern that the segment already uses, so the number of patterns
// stays at 1 and the segment keeps its number. The corner setting changes along with it in the
// same command.
TEST(LaserControlPage, EditingTheCurrentPatternWritesItInPlaceAndRefusesANumberOutsideThePatterns) {
    LaserWindow w;
    SplitLaserPattern p = laserPattern(20, 2, 0, 0);
    p.setIndex(0);
    ASSERT_EQ(w.design()->setSplitLaserPattern(p), 0);
    w.addSegment(SCT_LaserCutRun, {make(gLaserCutRunPattern, 1), make(gLaserCutRunCornerCompensation, 0),
                                   make(gLaserCutRunEffectiveAngle, 30), make(gLaserCutRunOvershootJump, 1)});
    PSControlPage::setChoice(1);
    w.forward([&](ModalDialog& d) {
        goTo<PSPage>(d, "Laser Control");
        // Corner compensation "Off" closes the angle and the overshoot jump.
        EXPECT_TRUE(enabledOf(d, {5909, 5912, 5910, 5913}).empty());
        d.click(5908);
        EXPECT_EQ(enabledOf(d, {5909, 5912, 5910, 5913}), (std::vector<int>{5909, 5912, 5910, 5913}));
        // The number is checked when its field loses the focus, not while it is typed. With one
        // pattern in the design, 7 is put back to 1 as soon as the speed field takes the focus.
        d.focus(5901);
        d.setText(5901, "7");
        d.focus(5917);
        EXPECT_EQ(d.text(5901), "1") << "refused: the design has one pattern";
        d.setText(5917, "55");
        d.click(IDOK);
    });
    SplitLaserPattern now;
    ASSERT_EQ(w.design()->getSplitLaserPattern(0, now), 0);
    EXPECT_EQ(now.getSpeed(), 55);
    EXPECT_EQ(w.design()->getNumSplitLaserPatterns(), 1);
    EXPECT_EQ(w.value(0, gLaserCutRunCornerCompensation), "On");
    ASSERT_EQ(w.log().length(), 1);
    // One undo has to bring back both the speed of 20 and the corner compensation "Off".
    w.log().undo();
    ASSERT_EQ(w.design()->getSplitLaserPattern(0, now), 0);
    EXPECT_EQ(now.getSpeed(), 20) << "the earlier pattern is back";
    EXPECT_EQ(w.value(0, gLaserCutRunCornerCompensation), "Off");
}

// The main window offers no editor of all the design's patterns: the button
// changes nothing, and what was typed on the page stays.
TEST(LaserControlPage, EditAllPatternsLeavesThePatternsAndThePageAsTheyAre) {
    LaserWindow w;
    SplitLaserPattern p = laserPattern(20, 2, 0, 0);
    p.setIndex(0);
    ASSERT_EQ(w.design()->setSplitLaserPattern(p), 0);
    w.addSegment(SCT_LaserCutRun, {make(gLaserCutRunPattern, 1)});
    PSControlPage::setChoice(1);
    w.forward([&](ModalDialog& d) {
        goTo<PSPage>(d, "Laser Control");
        d.focus(5917);
        d.setText(5917, "55");
        // Clicking a hidden or closed button would prove nothing, so the button is first shown to
        // be usable.
        ASSERT_TRUE(IsWindowVisible(d.item(5905)) && IsWindowEnabled(d.item(5905)));
        d.click(5905);
        EXPECT_EQ(d.text(5917), "55");
        EXPECT_EQ(d.text(5901), "1");
        d.click(IDCANCEL);
    });
    // After Cancel the typed 55 must not have reached the design, and the log must hold no
    // command.
    EXPECT_EQ(w.design()->getNumSplitLaserPatterns(), 1);
    SplitLaserPattern now;
    ASSERT_EQ(w.design()->getSplitLaserPattern(0, now), 0);
    EXPECT_EQ(now.getSpeed(), 20);
    EXPECT_EQ(w.log().length(), 0);
}

// Corner compensation is on and the start and end jump has a length, so the fields that depend on
// them are drawn open.
TEST(LaserControlPage, LooksAsItsGoldenPicture) {
    LaserWindow w;
    SplitLaserPattern p = laserPattern(60, 2, 1, 1);
    p.setIndex(0);
    ASSERT_EQ(w.design()->setSplitLaserPattern(p), 0);
    w.addSegment(SCT_LaserCutRun, {make(gLaserCutRunPattern, 1), make(gLaserCutRunCornerCompensation, 1),
                                   make(gLaserCutRunEffectiveAngle, 30), make(gLaserCutRunOvershootJump, 1),
                                   make(gLaserCutRunStartEndJump, 1), make(gLaserCutRunStartEndJumpLength, 0.5)});
    PSControlPage::setChoice(1);
    TempDir dir;
    const std::string png = dir.file("page-laser-control.png");
    // The picture is taken while the sheet is open and compared once it has closed.
    w.forward([&](ModalDialog& d) {
        goTo<PSPage>(d, "Laser Control");
        ASSERT_TRUE(renderSheet(d, png));
        d.click(IDCANCEL);
    });
    EXPECT_GOLDEN(png, "page-laser-control");
}

}  // namespace
