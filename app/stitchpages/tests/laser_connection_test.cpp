// The laser cut, laser bitmap, raster and connections pages in the real
// sheet: which lists keep the laser pages, the laser plotter's sheet without
// a laser cut page, Vectorize and its resolution, the include boxes of a
// style, and the connection rules over trims, runs, lock stitches and their
// lengths (a start type that differs over the segments included).
#include "stitchpages/TablePage.h"
#include "stitchpages/tests/PagesFixture.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include <algorithm>

using namespace pagestest;

namespace {

// Looks for the exact title among the pages of the open sheet, so it has to be called from inside
// the dialog's handler. The titles are held in a local because both iterators given to find must
// come from the same vector.
bool hasPage(ModalDialog& d, const std::string& title) {
    const std::vector<std::string> shown = titles(d);
    return std::find(shown.begin(), shown.end(), title) != shown.end();
}

// The bag alone decides which pages the sheet has. The cut page needs gLaserCutPower and one more
// of its settings, the bitmap page needs both of its powers and a third setting, and the raster
// page is content with a single setting of its own.
TEST_F(PagesTest, TheLaserPagesAreKeptOnlyForTheirPowersAndOneMoreSetting) {
    struct Case {
        const char* title;
        std::vector<const PLabel*> labels;
        bool kept;
    };
    // The refused cases each lack one part of the rule: the cut power alone has no companion,
    // eight other cut settings have no power, and white power with delay and resolution has three
    // labels but no black power.
    const Case cases[] = {
        {"Laser Cut", {&gLaserCutPower, &gLaserCutRepeat}, true},
        {"Laser Cut", {&gLaserCutPower, &gLaserSegDoNotSplit}, true},
        {"Laser Cut", {&gLaserCutPower}, false},
        {"Laser Cut",
         {&gLaserCutDelay, &gLaserCutRepeat, &gLaserCutHeight, &gLaserCutVelocity, &gLaserCutMinimum, &gLaserCutWkArea,
          &gLaserPlaceStop, &gLaserSegDoNotSplit},
         false},
        {"Laser Bitmap", {&gLaserBitmapWhitePower, &gLaserBitmapBlackPower, &gLaserRasterDPI}, true},
        {"Laser Bitmap", {&gLaserBitmapWhitePower, &gLaserCutDelay, &gLaserRasterDPI}, false},
        {"Laser Bitmap", {&gLaserBitmapBlackPower, &gLaserCutDelay}, false},
        {"Laser Bitmap", {&gLaserBitmapWhitePower, &gLaserBitmapBlackPower}, false},
        {"Raster", {&gRasterAngle}, true},
        {"Raster", {&gIsRasterConnection}, true},
        {"Raster", {&gLaserCutPower}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.title << " with " << c.labels.size() << " labels");
        // Settings of an earlier case would keep a page that this case expects to be gone.
        settings.empty();
        for (const PLabel* l : c.labels) settings.add(make(*l, 1));
        settings.add(make(gStitchSequinSize, 3));  // a page that always stays
        sheet([&](ModalDialog& d) {
            EXPECT_EQ(hasPage(d, c.title), c.kept);
            d.click(IDCANCEL);
        });
    }
}

// One bag is shown twice, with only the last argument of the sheet call changed, so every
// difference between the two passes comes from that argument and not from the settings.
TEST_F(PagesTest, OnTheLaserPlotterTheCutPageGoesAndTheBitmapCutValuesAreFixed) {
    for (const PLabel* l : LabelList{&gLaserCutPower, &gLaserCutRepeat, &gLaserCutDelay, &gLaserCutHeight,
                                     &gLaserCutVelocity, &gLaserCutWkArea, &gLaserSegDoNotSplit,
                                     &gLaserBitmapWhitePower, &gLaserBitmapBlackPower, &gLaserRasterDPI})
        settings.add(make(*l, 1));
    settings.add(make(gLaserIsExportRaster, 1));
    // The bitmap page's controls that are open when seit is 0. The order matters, because
    // enabledOf returns the open ones in the order they were asked for and the vectors are
    // compared element by element.
    const std::vector<int> cut{40020, 40006, 40008, 40010, 40012, 40016, 40017, 40022};
    for (int seit : {0, 1}) {
        SCOPED_TRACE(seit);
        // The handler must be registered before the sheet is opened, since the modal call further
        // down does not return until the handler has closed the dialog.
        automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
            EXPECT_EQ(hasPage(d, "Laser Cut"), seit == 0);
            auto* page = goTo<PSPage>(d, "Laser Bitmap");
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(enabledOf(d, {40020, 40006, 40008, 40010, 40012, 40016, 40017, 40022}),
                      seit ? std::vector<int>{} : cut);
            EXPECT_EQ(enabledOf(d, {40028, 40025}), (std::vector<int>{40028, 40025})) << "the export stays usable";
            d.click(IDCANCEL);
        });
        // The sheet is opened directly because seit has to vary. It returns the id of the closing
        // button, and 2 is IDCANCEL.
        EXPECT_EQ(showSegmentSettingsSheet(&owner, settings.getSettings(), output, 1.0, 0, seit), 2);
    }
}

// The resolution field follows the Vectorize box both when the page opens and on each click, so
// the two halves of the test cover the initial state and the change.
TEST_F(PagesTest, VectorizeDecidesWhetherTheRasterResolutionCanBeTyped) {
    struct Case {
        std::vector<int> exports;  // one value per segment
        bool dpiUsable;
    };
    // Segments that differ leave the resolution open, so {1, 0} behaves like {1}. The trim box on
    // the connections page treats the same mix the other way and closes its distance.
    const Case cases[] = {{{1}, true}, {{0}, false}, {{1, 0}, true}};
    for (const Case& c : cases) {
        // Makes a distinct number for each case: {1} gives 11, {0} gives 1 and {1, 0} gives 12.
        SCOPED_TRACE(c.exports.size() + 10 * c.exports[0]);
        settings.empty();
        // The two powers are there to keep the page in the sheet; their value of 300 is not looked
        // at.
        for (const PLabel* l : LabelList{&gLaserBitmapWhitePower, &gLaserBitmapBlackPower, &gLaserRasterDPI})
            settings.add(make(*l, 300));
        // Adding the same label more than once stands for several segments, each with its own
        // value.
        for (int e : c.exports) settings.add(make(gLaserIsExportRaster, e));
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Laser Bitmap");
            EXPECT_EQ(enabled(d, 40025), c.dpiUsable);
            d.click(IDCANCEL);
        });
    }
    // Unticking disables the resolution, ticking gives it back.
    settings.empty();
    for (const PLabel* l : LabelList{&gLaserBitmapWhitePower, &gLaserBitmapBlackPower, &gLaserRasterDPI})
        settings.add(make(*l, 300));
    settings.add(make(gLaserIsExportRaster, 1));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Laser Bitmap");
        // The box starts ticked, so the three clicks take it off, on and off again. It must end
        // unticked, or the output below would not say "No".
        d.click(40028);
        EXPECT_FALSE(enabled(d, 40025));
        d.click(40028);
        EXPECT_TRUE(enabled(d, 40025));
        d.click(40028);
        d.click(IDOK);
    });
    EXPECT_EQ(out(gLaserIsExportRaster), std::vector<std::string>{"No"});
}

// When a style is edited, each of these boxes has an include box beside it that says whether the
// style carries the setting at all. Leaving the setting out closes its box, and taking it in again
// opens it.
TEST_F(PagesTest, InAStyleEachLaserIncludeBoxGovernsItsBox) {
    struct Case {
        const char* title;
        std::vector<const PLabel*> page;  // what keeps the page
        const PLabel* label;
        int box, include;
    };
    // The raster cases need no extra labels, because the setting under test already keeps that
    // page. The bitmap cases reach the needed three settings with their two powers and the label.
    const Case cases[] = {
        {"Laser Cut", {&gLaserCutPower, &gLaserCutRepeat}, &gLaserSegDoNotSplit, 40020, 40021},
        {"Laser Bitmap", {&gLaserBitmapWhitePower, &gLaserBitmapBlackPower}, &gLaserSegDoNotSplit, 40022, 40023},
        {"Laser Bitmap", {&gLaserBitmapWhitePower, &gLaserBitmapBlackPower}, &gLaserIsExportRaster, 40028, 40026},
        {"Raster", {}, &gIsCutContour, 1020, 1023},
        {"Raster", {}, &gIsBidirectionalRaster, 1019, 1022},
        {"Raster", {}, &gIsRasterConnection, 1018, 1021},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.title << " " << c.box);
        settings.empty();
        style.empty();
        for (const PLabel* l : c.page) settings.add(make(*l, 10));
        settings.add(make(*c.label, 1));
        // With the label in the style bag as well as in the settings, the include box starts
        // ticked and the governed box opens enabled. The first click below therefore excludes the
        // setting.
        style.add(make(*c.label, 1));
        sheet(
            [&](ModalDialog& d) {
                goTo<PSPage>(d, c.title);
                EXPECT_TRUE(enabled(d, c.box));
                d.click(c.include);
                EXPECT_FALSE(enabled(d, c.box));
                d.click(c.include);
                EXPECT_TRUE(enabled(d, c.box));
                d.click(IDCANCEL);
            },
            0, 1);
    }
}

// ---- connections ----

void addConnection(PSetBag& bag, int lock, std::vector<int> startTypes, int endType) {
    // Fills in the full set of lock settings, so that a closed control in the tests comes from the
    // rule and not from an absent setting. A lock of 0 closes everything, 1 also opens the three
    // around boxes, and 2 opens the types without those boxes.
    bag.add(make(gConnectionLockStitch, lock));
    for (const PLabel* l :
         LabelList{&gConnectionIsLockAroundTrims, &gConnectionIsLockAroundColourChanges, &gConnectionIsLockAroundStops})
        bag.add(make(*l, 1));
    // One setting for each start type: {0, 3} stands for two segments that disagree, while the
    // other lock settings have a single value.
    for (int t : startTypes) bag.add(make(gLockStitchStart, t));
    bag.add(make(gStartLockLength, 1.5));
    bag.add(make(gLockStitchEnd, endType));
    bag.add(make(gStopLockLength, 1.5));
}

// Two rules work together here: the lock choice opens or closes the whole group, and within an
// open group each lock type decides about its own length.
TEST_F(PagesTest, TheLockChoiceAndTheLockTypesDecideWhatCanBeChanged) {
    struct Case {
        int lock;
        std::vector<int> start;
        int end;
        // around boxes, types with captions, lengths with captions
        std::vector<int> enabled;
    };
    // With lock 2, start 1 and end 5, the start length 4589 is open and the end length 4593 is
    // closed. With lock 1, start 0 and end 2 it is the reverse, and the around boxes are open too.
    // Lock 0 leaves nothing open, whatever the types are.
    const Case cases[] = {
        {0, {1}, 2, {}},
        {1, {0}, 2, {4581, 4583, 4585, 4588, 4587, 4592, 4591, 4593, 4594}},
        {2, {1}, 5, {4588, 4587, 4592, 4591, 4589, 4590}},
        {2, {4}, 3, {4588, 4587, 4592, 4591, 4589, 4590, 4593, 4594}},
        // Segments whose start types differ keep the start length open.
        {2, {0, 3}, 0, {4588, 4587, 4592, 4591, 4589, 4590}},
        {0, {0, 3}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lock << " " << c.start.size() << " " << c.end);
        settings.empty();
        addConnection(settings, c.lock, c.start, c.end);
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Connections");
            EXPECT_EQ(enabledOf(d, {4581, 4583, 4585, 4588, 4587, 4592, 4591, 4589, 4590, 4593, 4594}), c.enabled);
            d.click(IDCANCEL);
        });
    }
    // The mixed start type shows no type until one is picked, which then rules.
    settings.empty();
    addConnection(settings, 2, {0, 3}, 0);
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Connections");
        // CB_ERR is what a combo box answers when no entry is selected.
        EXPECT_EQ(SendMessage(d.item(4588), CB_GETCURSEL, 0, 0), CB_ERR);
        ASSERT_TRUE(d.select(4588, 0));
        EXPECT_FALSE(enabled(d, 4589));
        ASSERT_TRUE(d.select(4588, 2));
        EXPECT_TRUE(enabled(d, 4589));
        // Choosing "Never" closes every lock control; "Sometimes" opens the boxes.
        d.click(4579);
        EXPECT_TRUE(enabledOf(d, {4581, 4588, 4589, 4592}).empty());
        // The type picked before "Never" is kept while the controls are closed. That is why the
        // start length opens again here without another pick, and why the output holds that type.
        d.click(4580);
        EXPECT_EQ(enabledOf(d, {4581, 4583, 4585, 4588, 4589}), (std::vector<int>{4581, 4583, 4585, 4588, 4589}));
        d.click(IDOK);
    });
    EXPECT_EQ(out(gConnectionLockStitch), std::vector<std::string>{"Sometimes"});
    EXPECT_EQ(out(gLockStitchStart), std::vector<std::string>{"Tie-in"});
}

// A value behind a box can be typed only while the box is plainly ticked. The lock frame depends
// on something else, namely whether the list has lock settings at all.
TEST_F(PagesTest, TrimAndRunBoxesOpenTheirValuesAndAListWithoutLocksHidesTheirFrame) {
    struct Case {
        std::vector<int> trims;  // one per segment
        bool distance;
    };
    for (const Case& c : {Case{{1}, true}, Case{{0}, false}, Case{{1, 0}, false}}) {
        SCOPED_TRACE(c.trims.size() + 10 * c.trims[0]);
        settings.empty();
        for (int t : c.trims) settings.add(make(gConnectionIsTrimAt, t));
        // The distance is present in every case, so its field can be closed only by the state of
        // the trim box.
        settings.add(make(gConnectionTrimAtDistance, 3));
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Connections");
            EXPECT_EQ(enabled(d, 4573), c.distance);
            EXPECT_FALSE(visible(d, 4578)) << "no lock settings, no lock frame";
            d.click(IDCANCEL);
        });
    }
    settings.empty();
    settings.add(make(gConnectionIsConnectByRun, 0));
    settings.add(make(gConnectionMaxRunLength, 7));
    // This single lock setting is enough to bring back the frame that was hidden in the cases
    // above.
    settings.add(make(gConnectionLockStitch, 2));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Connections");
        EXPECT_TRUE(enabledOf(d, {4577, 4576}).empty());
        EXPECT_TRUE(visible(d, 4578));
        d.click(4574);
        EXPECT_EQ(enabledOf(d, {4577, 4576}), (std::vector<int>{4577, 4576}));
        d.click(IDOK);
    });
    EXPECT_EQ(out(gConnectionIsConnectByRun), std::vector<std::string>{"Yes"});
}

// The labels are split by kind: measures and powers get 2, yes/no settings and choices get 1. With
// the boxes ticked, the trim distance and the run length are drawn open.
TEST_F(PagesTest, TheRasterAndConnectionPagesLookAsTheirGoldenPictures) {
    for (const PLabel* l : LabelList{
             &gLaserCutPower, &gLaserCutRepeat, &gLaserCutDelay, &gLaserCutHeight, &gLaserCutVelocity,
             &gLaserCutMinimum, &gLaserBitmapWhitePower, &gLaserBitmapBlackPower, &gLaserRasterDPI, &gRasterDistance,
             &gRasterAngle, &gConnectionTrimAtDistance, &gConnectionMaxRunLength, &gStartLockLength, &gStopLockLength})
        settings.add(make(*l, 2));
    for (const PLabel* l :
         LabelList{&gLaserSegDoNotSplit, &gLaserPlaceStop, &gLaserIsExportRaster, &gIsCutContour,
                   &gIsBidirectionalRaster, &gIsRasterConnection, &gConnectionIsTrimAt, &gConnectionIsConnectByRun,
                   &gConnectionLockStitch, &gLockStitchStart, &gLockStitchEnd, &gConnectionIsLockAroundTrims})
        settings.add(make(*l, 1));
    TempDir dir;
    const std::pair<const char*, const char*> pages[] = {{"Raster", "page-raster"},
                                                         {"Connections", "page-connections"}};
    // Both pages are drawn from one open sheet, each into a file of its own name, and the pictures
    // are compared only after the sheet has closed.
    sheet([&](ModalDialog& d) {
        for (auto [title, name] : pages) {
            ASSERT_NE(goTo<PSPage>(d, title), nullptr);
            ASSERT_TRUE(renderSheet(d, dir.file(std::string(name) + ".png")));
        }
        d.click(IDCANCEL);
    });
    for (auto [title, name] : pages) EXPECT_GOLDEN(dir.file(std::string(name) + ".png"), name);
}

}  // namespace
