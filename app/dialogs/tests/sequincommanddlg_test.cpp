// The sequin command dialog: it shows the defaults or the caller's values
// (sizes in fifths of a millimetre), writes them back unchanged when
// confirmed, and a refused value keeps the dialog open with nothing
// reaching the caller.
#include "dialogs/SequinCommandDlg.h"
#include "tamsic/Sequins.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace automation = platform::automation;

namespace {
using Seq = SequinCommandDlg;

// Two known ids, registered as "Round" and "Star"; a case further down passes 0x999, which
// addSequinShapes() never adds, to stand for an unknown shape.
const PGUIDWrapper kRoundId = PGUIDWrapper::fromNumber(0x5101);
const PGUIDWrapper kStarId = PGUIDWrapper::fromNumber(0x5102);

// The defaulted comparison covers all eight fields and compares the doubles exactly, so
// "unchanged" means unchanged to the last bit.
struct SequinValues {
    PGUIDWrapper shape1, shape2;
    int needle1 = 0, needle2 = 0;
    double size1 = 0, size2 = 0, hole1 = 0, hole2 = 0;
    bool operator==(const SequinValues&) const = default;
};

// Fills application-wide tables, so each test calls it after its StartedApp exists and before it
// runs the dialog.
void addSequinShapes() {
    gSequinShapeManager.add(PSequinShape("Round", kRoundId, {}));
    gSequinShapeManager.add(PSequinShape("Star", kStarId, {}));
    gSegmentColorData.setSegmentColor(6);
}

// With a null v, setValues() is never called and the dialog shows its own defaults. Otherwise it
// gets pointers into *v, so whatever it writes lands directly in the test's struct. The result is
// 1 after OK and 2 after Cancel.
int runSequinDialog(SequinValues* v) {
    Seq dialog(nullptr);
    if (v)
        dialog.setValues(&v->shape1, &v->shape2, &v->needle1, &v->needle2, &v->size1, &v->size2, &v->hole1, &v->hole2);
    return dialog.execute();
}

// std::stod reads the leading number and stops at the unit, so "7.0 mm" gives 7.0; text that
// starts with no number throws.
double shownMm(automation::ModalDialog& d, int id) { return std::stod(d.text(id)); }

TEST(SequinCommandDialog, OpensOnTheDefaultsWithoutCallerValues) {
    apptest::StartedApp app;
    addSequinShapes();
    // The script is registered first because execute() is modal: it returns only once something,
    // here the click on OK, ends the dialog.
    automation::expectDialog(Seq::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Sequin Command Settings");
        EXPECT_DOUBLE_EQ(shownMm(d, Seq::kSize1), 7.0);
        EXPECT_DOUBLE_EQ(shownMm(d, Seq::kSize2), 3.0);
        EXPECT_DOUBLE_EQ(shownMm(d, Seq::kHole1), 1.6);
        EXPECT_DOUBLE_EQ(shownMm(d, Seq::kHole2), 1.2);
        EXPECT_NE(d.text(Seq::kSize1).find("mm"), std::string::npos);
        d.click(IDOK);
    });
    EXPECT_EQ(runSequinDialog(nullptr), 1);
}

TEST(SequinCommandDialog, CallerValuesShowAndComeBackUnchanged) {
    apptest::StartedApp app;
    addSequinShapes();
    struct Case {
        const char* what;
        SequinValues in, out;
    } cases[] = {
        {"given values round-trip", {kStarId, kRoundId, 3, 5, 35, 15, 8, 6}, {kStarId, kRoundId, 3, 5, 35, 15, 8, 6}},
        // Needle 0 and an unknown shape leave the settings' own choices.
        {"none and unknown",
         {PGUIDWrapper::fromNumber(0x999), kStarId, 0, 2, 35, 15, 8, 6},
         {kRoundId, kStarId, 1, 2, 35, 15, 8, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, since the dialog writes into v while c.in must stay as the
        // reference inside the script.
        SequinValues v = c.in;
        automation::expectDialog(Seq::kTemplate, [&](automation::ModalDialog& d) {
            // Sizes are held in fifths: 35 / 5 shows as 7 mm, and the hole of 6 as 1.2 mm.
            EXPECT_DOUBLE_EQ(shownMm(d, Seq::kSize1), c.in.size1 / 5);
            EXPECT_DOUBLE_EQ(shownMm(d, Seq::kHole2), c.in.hole2 / 5);
            d.click(IDOK);
        });
        ASSERT_EQ(runSequinDialog(&v), 1);
        // This comparison covers every field but prints no values on failure; the single checks
        // after it help to tell which field differs.
        EXPECT_TRUE(v == c.out);
        EXPECT_TRUE(v.shape1 == c.out.shape1);
        EXPECT_EQ(v.needle1, c.out.needle1);
        EXPECT_DOUBLE_EQ(v.size1, c.out.size1);
    }
}

TEST(SequinCommandDialog, ARefusedValueKeepsTheDialogOpenAndNothingReachesTheCaller) {
    apptest::StartedApp app;
    addSequinShapes();
    // The one v serves all four refusals, which works because each round must leave it equal to
    // this copy.
    const SequinValues before{kRoundId, kStarId, 2, 4, 35, 15, 8, 6};
    SequinValues v = before;
    for (const char* refused : {"abc", "0", "250", ""}) {
        SCOPED_TRACE(refused);
        automation::expectDialog(Seq::kTemplate, [&](automation::ModalDialog& d) {
            // Earlier values changed and accepted, then the last size refused.
            d.select(Seq::kShape1, "Star");
            d.select(Seq::kColour1, 4);
            d.setText(Seq::kSize1, "9");
            // Read before the field is overwritten, as a refused text is expected to give way to
            // this earlier one.
            const std::string shown = d.text(Seq::kHole2);
            d.setText(Seq::kHole2, refused);
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            // False only for the empty string, for which the test does not say what the field
            // shows afterwards.
            if (*refused) {
                EXPECT_EQ(d.text(Seq::kHole2), shown);
            }
            // The refused OK left the dialog open, so the script has to end it itself; that is why
            // the result below is 2.
            d.click(IDCANCEL);
        });
        EXPECT_EQ(runSequinDialog(&v), 2);
        EXPECT_TRUE(v == before);
        EXPECT_DOUBLE_EQ(v.size1, 35);
        EXPECT_EQ(v.needle1, 2);
    }
}

}  // namespace
