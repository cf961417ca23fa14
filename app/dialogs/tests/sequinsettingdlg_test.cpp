// The sequin settings of stitch-to-outline recognition: the caller's use of
// a pattern, its pattern (only patterns of one row offered), shapes,
// colours and sizes shown and written back when confirmed; a refused value
// keeps the dialog open and nothing reaches the caller, and without any
// pattern the sequin values can still be set while none is to be used.
#include "dialogs/SequinSettingDlg.h"
#include "tamsic/Sequins.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <tuple>

namespace automation = platform::automation;

namespace {
using Set = SequinSettingDlg;

const PGUIDWrapper kSettingRoundId = PGUIDWrapper::fromNumber(0x5201);
const PGUIDWrapper kSettingStarId = PGUIDWrapper::fromNumber(0x5202);
const PGUIDWrapper kSingleId = PGUIDWrapper::fromNumber(0x5301);
const PGUIDWrapper kOtherId = PGUIDWrapper::fromNumber(0x5302);
const PGUIDWrapper kTwoRowId = PGUIDWrapper::fromNumber(0x5303);

struct SettingValues {
    int usePattern = 0;
    PGUIDWrapper pattern, shape1, shape2;
    int needle1 = 0, needle2 = 0;
    double size1 = 0, size2 = 0, hole1 = 0, hole2 = 0;
    bool operator==(const SettingValues&) const = default;
};

void addSettingShapes() {
    gSequinShapeManager.add(PSequinShape("Round", kSettingRoundId, {}));
    gSequinShapeManager.add(PSequinShape("Star", kSettingStarId, {}));
    gSegmentColorData.setSegmentColor(6);
}

void addPatterns() {
    for (auto [name, rows, id] : {std::tuple{"Single", 1, kSingleId}, std::tuple{"Other", 1, kOtherId},
                                  std::tuple{"Two Rows", 2, kTwoRowId}}) {
        PSequinPattern p(name, rows);
        p.setID(id);
        gSequinPatternManager.add(p);
    }
}

int runSettingDialog(SettingValues& v) {
    Set dialog(nullptr);
    dialog.setSettingObjects(&v.usePattern, &v.pattern, &v.shape1, &v.shape2, &v.needle1, &v.needle2, &v.size1,
                             &v.size2, &v.hole1, &v.hole2);
    return dialog.execute();
}

TEST(SequinSettingDialog, TheCallersValuesShowAndAChangedPatternComesBack) {
    apptest::StartedApp app;
    addSettingShapes();
    addPatterns();
    SettingValues v{1, kSingleId, kSettingStarId, kSettingRoundId, 3, 5, 35, 15, 8, 6};
    automation::expectDialog(Set::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Sequin Settings");
        EXPECT_EQ(d.check(Set::kUsePatternBox), BST_CHECKED);
        EXPECT_EQ(d.text(Set::kPatternCombo), "Single");
        // A pattern of two rows is not offered.
        EXPECT_FALSE(d.select(Set::kPatternCombo, "Two Rows"));
        EXPECT_DOUBLE_EQ(std::stod(d.text(Set::kSize1)), 7.0);
        d.select(Set::kPatternCombo, "Other");
        d.click(Set::kUsePatternBox);
        d.click(IDOK);
    });
    ASSERT_EQ(runSettingDialog(v), 1);
    const SettingValues expected{0, kOtherId, kSettingStarId, kSettingRoundId, 3, 5, 35, 15, 8, 6};
    EXPECT_TRUE(v == expected);
    EXPECT_EQ(v.usePattern, 0);
    EXPECT_TRUE(v.pattern == kOtherId);
}

TEST(SequinSettingDialog, ARefusedValueKeepsTheDialogOpenAndNothingReachesTheCaller) {
    apptest::StartedApp app;
    addSettingShapes();
    addPatterns();
    const SettingValues before{1, kSingleId, kSettingRoundId, kSettingStarId, 2, 4, 35, 15, 8, 6};
    SettingValues v = before;
    automation::expectDialog(Set::kTemplate, [&](automation::ModalDialog& d) {
        // The pattern and the first size changed and accepted, then the
        // last hole size refused.
        d.select(Set::kPatternCombo, "Other");
        d.click(Set::kUsePatternBox);
        d.setText(Set::kSize1, "9");
        d.setText(Set::kHole2, "abc");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    EXPECT_EQ(runSettingDialog(v), 2);
    EXPECT_TRUE(v == before);
}

TEST(SequinSettingDialog, WithoutAnyPatternTheSequinsCanBeSetUnlessAPatternIsToBeUsed) {
    apptest::StartedApp app;
    addSettingShapes();
    for (bool use : {true, false}) {
        SCOPED_TRACE(use);
        SettingValues v{use ? 1 : 0, kSingleId, kSettingRoundId, kSettingStarId, 2, 4, 35, 15, 8, 6};
        automation::expectDialog(Set::kTemplate, [&](automation::ModalDialog& d) {
            d.setText(Set::kSize1, "9");
            d.click(IDOK);
            EXPECT_EQ(d.ended(), !use);
            if (!d.ended()) d.click(IDCANCEL);
        });
        EXPECT_EQ(runSettingDialog(v), use ? 2 : 1);
        EXPECT_DOUBLE_EQ(v.size1, use ? 35 : 45);
        EXPECT_TRUE(v.pattern == kSingleId);  // the caller's pattern stays
    }
}

}  // namespace
