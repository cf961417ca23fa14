// The offset dialog: it opens on the tool's defaults, the repeats edit is
// held to 1 to 20 (an emptied one gives 1), the ends follow the type and
// area offset, a typed unit gives 10 or 254 times the unit factor, and a
// distance that is no positive finite length keeps the dialog open.
#include "dialogs/OffsetDialog.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace automation = platform::automation;

namespace {

// Holds the caller's side of the offset dialog: one field for each value the dialog receives by
// address, preset to the defaults it should open on. A test registers its script with
// expectDialog, then calls run, which builds the dialog on these fields and blocks until it ends.
// OK makes run return 1, and the fields then hold the results. Each case uses a fresh instance, so
// no choice carries over to the next.
struct OffsetValues {
    int specify = 0;
    double distance = 0;
    int corner = 0, type = 0, end = 0, copy = 1, area = 0, reduce = 1, repeats = 1;
    int run(const OffsetDialog::Units& units) {
        OffsetDialog d(nullptr, units, &specify, &distance, &corner, &type, &end, &copy, &area, &reduce, &repeats);
        return d.execute();
    }
};

// IsWindowEnabled promises just a nonzero value for an enabled window, hence the comparison
// instead of a cast.
bool enabled(automation::ModalDialog& d, int id) { return IsWindowEnabled(d.item(id)) != 0; }

TEST(OffsetDialog, OpensOnTheDefaultsAndTheEndsFollowTypeAndArea) {
    apptest::StartedApp app;
    OffsetValues v;
    automation::expectDialog(OffsetDialog::kTemplate, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Offset");
        EXPECT_EQ(d.check(OffsetDialog::kSideOfSegment), 1);
        EXPECT_EQ(d.check(OffsetDialog::kCornerMiter), 1);
        EXPECT_EQ(d.check(OffsetDialog::kEndNone), 1);
        EXPECT_EQ(d.check(OffsetDialog::kCopyOffset), 1);
        EXPECT_EQ(d.check(OffsetDialog::kReduceNodes), 1);
        EXPECT_EQ(d.check(OffsetDialog::kSpecifyDistance), 0);
        EXPECT_EQ(d.text(OffsetDialog::kRepeatsEdit), "1");
        // Walks the end style buttons by number, which relies on the ids from kEndNone to
        // kEndBevel being consecutive.
        for (int id = OffsetDialog::kEndNone; id <= OffsetDialog::kEndBevel; ++id) EXPECT_FALSE(enabled(d, id));
        EXPECT_FALSE(enabled(d, OffsetDialog::kDistanceEdit));
        d.click(OffsetDialog::kEnclosedSegment);
        EXPECT_TRUE(enabled(d, OffsetDialog::kEndMiter));
        // The ends need an enclosed segment and no area offset. Each click toggles the box, so the
        // first disables them and the second brings them back without the type being chosen again.
        d.click(OffsetDialog::kAreaOffset);
        EXPECT_FALSE(enabled(d, OffsetDialog::kEndMiter));
        d.click(OffsetDialog::kAreaOffset);
        EXPECT_TRUE(enabled(d, OffsetDialog::kEndMiter));
        d.click(OffsetDialog::kEndRound);
        d.click(OffsetDialog::kCornerBevel);
        // Switching the copy off disables the repeats, and the second click restores it, so copy
        // is still 1 at the end. Reduce nodes is clicked once and ends as 0.
        d.click(OffsetDialog::kCopyOffset);
        EXPECT_FALSE(enabled(d, OffsetDialog::kRepeatsEdit));
        d.click(OffsetDialog::kCopyOffset);
        d.click(OffsetDialog::kReduceNodes);
        d.click(IDOK);
    });
    ASSERT_EQ(v.run({1, 1.0}), 1);
    EXPECT_EQ(v.type, 1);
    EXPECT_EQ(v.end, 2);
    EXPECT_EQ(v.corner, 1);
    EXPECT_EQ(v.copy, 1);
    EXPECT_EQ(v.reduce, 0);
    EXPECT_EQ(v.specify, 0);
    // With no distance specified, OK leaves the caller's 0 in place.
    EXPECT_EQ(v.distance, 0);
}

TEST(OffsetDialog, RepeatsStayWithinOneToTwentyAndAnEmptiedEditGivesOne) {
    apptest::StartedApp app;
    const struct {
        const char* typed;
        const char* shown;
        int repeats;
    } cases[] = {{"0", "1", 1}, {"25", "20", 20}, {"7", "7", 7}, {"", "", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        OffsetValues v;
        automation::expectDialog(OffsetDialog::kTemplate, [&](automation::ModalDialog& d) {
            d.setText(OffsetDialog::kRepeatsEdit, c.typed);
            // Read before OK, this shows that the limits act as the text changes: "25" is already
            // "20". An emptied edit stays empty on screen, and its 1 appears in the result after
            // OK.
            EXPECT_EQ(d.text(OffsetDialog::kRepeatsEdit), c.shown);
            d.click(IDOK);
        });
        ASSERT_EQ(v.run({1, 1.0}), 1);
        EXPECT_EQ(v.repeats, c.repeats);
    }
}

TEST(OffsetDialog, OneTypedUnitIsTenOrTwoHundredFiftyFourTimesTheFactor) {
    apptest::StartedApp app;
    // With a factor of 2.5, one millimetre gives 1 * 10 * 2.5 = 25 and one inch gives 1 * 254 *
    // 2.5 = 635. The text is the one the edit opens with, so its unit suffix must also be accepted
    // when read back.
    for (const auto& [metric, text, expected] : {std::tuple{1, "1.00 mm", 25.0}, std::tuple{0, "1.00 in", 635.0}}) {
        OffsetValues v;
        const std::string shown = text;  // a structured binding cannot be captured
        automation::expectDialog(OffsetDialog::kTemplate, [&](automation::ModalDialog& d) {
            d.click(OffsetDialog::kSpecifyDistance);
            EXPECT_TRUE(enabled(d, OffsetDialog::kDistanceEdit));
            EXPECT_EQ(d.text(OffsetDialog::kDistanceEdit), shown);
            d.click(IDOK);
        });
        ASSERT_EQ(v.run({metric, 2.5}), 1);
        EXPECT_EQ(v.specify, 1);
        EXPECT_DOUBLE_EQ(v.distance, expected);
    }
}

TEST(OffsetDialog, ADistanceThatIsNoPositiveLengthKeepsTheDialogOpen) {
    apptest::StartedApp app;
    // 1e300 is a finite double, and so is ten times it, so its refusal shows that the accepted
    // range ends well below what a double can hold.
    for (const char* bad : {"0", "-2", "abc", "inf", "1e300"}) {
        SCOPED_TRACE(bad);
        OffsetValues v;
        automation::expectDialog(OffsetDialog::kTemplate, [&](automation::ModalDialog& d) {
            d.click(OffsetDialog::kSpecifyDistance);
            d.setText(OffsetDialog::kDistanceEdit, bad);
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            // Corrects the text in the dialog that stayed open, so a refused OK must leave it
            // usable. The result is 2 * 10 * 1.0 = 20.
            d.setText(OffsetDialog::kDistanceEdit, "2");
            d.click(IDOK);
        });
        ASSERT_EQ(v.run({1, 1.0}), 1);
        EXPECT_DOUBLE_EQ(v.distance, 20.0);
    }
}

}  // namespace
