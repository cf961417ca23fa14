// "Auto Sequence" as a person meets it: what an empty profile shows, what
// stored values (sensible or not) open it on, the spin's bounds, the
// enabling of the distance and the style, and that OK writes the context
// and all six keys while Cancel writes nothing.
#include "dialogs/AutoSequenceDlg.h"
#include "hestor/PProfile.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/controls.h"
#include <gtest/gtest.h>
#include <string>

namespace automation = platform::automation;

namespace {
using Seq = AutoSequenceDlg;

// The application with a configuration profile in a temporary folder.
struct SeqDlgApp : apptest::StartedApp {
    SeqDlgApp() {
        // The path is set before a dialog opens, so what the dialog reads and writes stays in the
        // temporary folder and a new SeqDlgApp starts without stored keys.
        config.setPath((dir.path / "qrdcfg.ini").string().c_str());
        // The distance text follows the user's embroidery unit. With millimetres fixed here, ten
        // stored points make one millimetre, so 50 reads "5.00 mm".
        user.getUnitPreferences()->setEmbroideryMillimetres();
    }
    // The dialog reaches the test's profile through this override. The pointer leads to a member,
    // so the app has to outlive the dialog, which is why the tests declare it first.
    PProfile* getConfigProfile() override { return &config; }
    // Declared before config and therefore destroyed after it: the folder is still there while the
    // profile is torn down.
    TempDir dir;
    PProfile config;
};

bool seqEnabled(automation::ModalDialog& d, int id) { return ::IsWindowEnabled(d.item(id)) != FALSE; }

// One step of the spin's arrows as the control tells its dialog.
void spin(automation::ModalDialog& d, int delta) {
    // The position field stays 0, so the expected texts come out only if the dialog steps from its
    // own distance: 119 with a delta of -1 must give 120, not 1.
    NMUPDOWN note{};
    note.hdr.hwndFrom = d.item(Seq::IDC_TRIM_SPIN);
    note.hdr.idFrom = Seq::IDC_TRIM_SPIN;
    // Notification codes of the common controls are negative numbers kept in an unsigned field,
    // hence the cast.
    note.hdr.code = static_cast<UINT>(UDN_DELTAPOS);
    // The sign is that of the control: a negative delta raises the distance and a positive one
    // lowers it.
    note.iDelta = delta;
    ::SendMessage(d.hwnd(), WM_NOTIFY, Seq::IDC_TRIM_SPIN, reinterpret_cast<LPARAM>(&note));
}

TEST(AutoSequenceDialog, AnEmptyProfileOpensOnTheDefaultsAndCancelWritesNothing) {
    SeqDlgApp app;
    // The script is only registered here. It runs later, inside DoModal, so it has to be in place
    // before that call and must end the dialog with a click of its own.
    automation::expectDialog("#30200", [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Auto Sequence");
        EXPECT_EQ(d.check(Seq::IDC_NONE), BST_CHECKED);
        EXPECT_EQ(d.check(Seq::IDC_AUTO_START_STOP), BST_CHECKED);
        EXPECT_EQ(d.check(Seq::IDC_TRIM_AT), BST_CHECKED);
        EXPECT_EQ(d.text(Seq::IDC_TRIM_DISTANCE), "5.00 mm");
        EXPECT_TRUE(seqEnabled(d, Seq::IDC_TRIM_DISTANCE));
        EXPECT_EQ(d.check(Seq::IDC_LOCK_NEVER), BST_CHECKED);
        EXPECT_FALSE(seqEnabled(d, Seq::IDC_LOCK_STYLE));
        EXPECT_EQ(d.selection(Seq::IDC_LOCK_STYLE), 0);
        // The hidden choice cannot be shown as checked, which is why a stored 4 opens on the
        // colour radio in the next test.
        EXPECT_FALSE(::IsWindowVisible(d.item(Seq::IDC_BEST_QUALITY)));
        d.click(IDCANCEL);
    });
    PADContext context;
    // A value that differs from the default order. The script above still finds "none" checked, so
    // the dialog opens from the profile and not from the context, and the 4 must survive the
    // cancel.
    context.sequenceType = 4;
    Seq dialog(&context);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(context.sequenceType, 4);
    // Not even a section may appear: reading absent keys must not store their defaults.
    EXPECT_TRUE(app.config.getSectionNames().isEmpty());
}

TEST(AutoSequenceDialog, StoredValuesOpenAsTheyMeanAndValuesOutOfRangeAsTheDefaults) {
    struct Case {
        const char* what;
        // The five numbers stored in the profile before the dialog opens. The fields after them
        // are the control ids, list index and text expected for them.
        int sequence, trim, distance, lock, style;
        int checkedOrder, checkedTrim, checkedLock, shownStyle;
        const char* distanceText;
    } cases[] = {
        {"preserve shows as none", 1, 1, 80, 1, 2, Seq::IDC_NONE, Seq::IDC_TRIM_ALWAYS, Seq::IDC_LOCK_ALWAYS, 2,
         "8.00 mm"},
        {"best quality shows as colour", 4, 0, 0, 2, 0, Seq::IDC_MIN_COLOUR, Seq::IDC_TRIM_NEVER,
         Seq::IDC_LOCK_AROUND_TRIM, 0, "0.00 mm"},
        {"a style past the list selects the first", 2, 2, 120, 1, 99, Seq::IDC_MIN_JUMP, Seq::IDC_TRIM_AT,
         Seq::IDC_LOCK_ALWAYS, 0, "12.00 mm"},
        {"out of range reads as the defaults", 9, -3, 500, 7, -4, Seq::IDC_NONE, Seq::IDC_TRIM_AT, Seq::IDC_LOCK_NEVER,
         0, "5.00 mm"},
    };
    // Values are judged one by one. Style 99 falls back to index 0 while its lock type 1 stands,
    // and distance 120 is still accepted where 500 falls back to 50, shown as "5.00 mm".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new application for each case, so no key stored by one case can reach the next.
        SeqDlgApp app;
        app.config.setIntVal(Seq::kSection, "Sequence Type", c.sequence);
        app.config.setIntVal(Seq::kSection, "Trim Type", c.trim);
        app.config.setIntVal(Seq::kSection, "Trim Distance", c.distance);
        app.config.setIntVal(Seq::kSection, "LockStitch Type", c.lock);
        app.config.setIntVal(Seq::kSection, "LockStitch Style", c.style);
        automation::expectDialog("#30200", [&](automation::ModalDialog& d) {
            EXPECT_EQ(d.check(c.checkedOrder), BST_CHECKED);
            EXPECT_EQ(d.check(c.checkedTrim), BST_CHECKED);
            EXPECT_EQ(d.check(c.checkedLock), BST_CHECKED);
            EXPECT_EQ(d.selection(Seq::IDC_LOCK_STYLE), c.shownStyle);
            EXPECT_EQ(d.text(Seq::IDC_TRIM_DISTANCE), c.distanceText);
            d.click(IDCANCEL);
        });
        PADContext context;
        Seq dialog(&context);
        dialog.DoModal();
    }
}

TEST(AutoSequenceDialog, TheSpinStaysWithinZeroAndTwelveMillimetres) {
    SeqDlgApp app;
    // One point below the maximum of 120, so a single step reaches the bound exactly and the next
    // one has to be refused.
    app.config.setIntVal(Seq::kSection, "Trim Distance", 119);
    automation::expectDialog("#30200", [&](automation::ModalDialog& d) {
        spin(d, -1);  // up: one point more
        EXPECT_EQ(d.text(Seq::IDC_TRIM_DISTANCE), "12.00 mm");
        spin(d, -1);  // refused past the maximum
        EXPECT_EQ(d.text(Seq::IDC_TRIM_DISTANCE), "12.00 mm");
        // One step across the whole range: 120 - 120 = 0, which is still allowed because both
        // bounds belong to the range.
        spin(d, 120);
        EXPECT_EQ(d.text(Seq::IDC_TRIM_DISTANCE), "0.00 mm");
        spin(d, 1);  // refused below 0
        EXPECT_EQ(d.text(Seq::IDC_TRIM_DISTANCE), "0.00 mm");
        // From 0 this gives 25 points, or 2.50 mm. OK then hands the context the points, 25.0, and
        // not the millimetres shown.
        spin(d, -25);
        d.click(IDOK);
    });
    PADContext context;
    Seq dialog(&context);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(context.trimDistance, 25.0);
}

TEST(AutoSequenceDialog, TheRadiosOpenTheDistanceAndTheStyleAndOkWritesContextAndAllSixKeys) {
    SeqDlgApp app;
    automation::expectDialog("#30200", [&](automation::ModalDialog& d) {
        d.click(Seq::IDC_TRIM_NEVER);
        EXPECT_FALSE(seqEnabled(d, Seq::IDC_TRIM_DISTANCE));
        EXPECT_FALSE(seqEnabled(d, Seq::IDC_TRIM_SPIN));
        // The way back matters as well: the distance was disabled by the click before, and
        // choosing "at" has to open it again.
        d.click(Seq::IDC_TRIM_AT);
        EXPECT_TRUE(seqEnabled(d, Seq::IDC_TRIM_DISTANCE));
        d.click(Seq::IDC_LOCK_AROUND_TRIM);
        EXPECT_TRUE(seqEnabled(d, Seq::IDC_LOCK_STYLE));
        d.click(Seq::IDC_LOCK_NEVER);
        EXPECT_FALSE(seqEnabled(d, Seq::IDC_LOCK_STYLE));
        // This has to come before the style is selected, because the click on "never" just before
        // left the list disabled.
        d.click(Seq::IDC_LOCK_ALWAYS);
        EXPECT_TRUE(d.select(Seq::IDC_LOCK_STYLE, 2));
        d.click(Seq::IDC_MIN_JUMP);
        // A check box that starts checked, so this one click clears it and both the context and
        // the key must hold 0.
        d.click(Seq::IDC_AUTO_START_STOP);
        d.click(Seq::IDC_TRIM_ALWAYS);
        d.click(IDOK);
    });
    PADContext context;
    Seq dialog(&context);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(context.sequenceType, 2);
    EXPECT_EQ(context.autoStartStop, 0);
    EXPECT_EQ(context.trimType, 1);
    // The distance is written although "always" makes no use of it: the default 50 is kept for the
    // next time "at" is chosen.
    EXPECT_EQ(context.trimDistance, 50.0);
    EXPECT_EQ(context.lockStitchType, 1);
    EXPECT_EQ(context.lockStitchStyle, 2);
    const std::pair<const char*, int> keys[] = {{"Sequence Type", 2},  {"Auto Start Stop", 0}, {"Trim Type", 1},
                                                {"Trim Distance", 50}, {"LockStitch Type", 1}, {"LockStitch Style", 2}};
    for (const auto& [key, value] : keys) {
        EXPECT_TRUE(app.config.hasKey(Seq::kSection, key)) << key;
        // The fallback of -100 is none of the expected values, so a key that is absent or
        // unreadable cannot pass as a stored one.
        EXPECT_EQ(app.config.getIntVal(Seq::kSection, key, -100), value) << key;
    }
}

TEST(AutoSequenceDialog, TheDistanceIsWrittenInTheUsersEmbroideryUnits) {
    SeqDlgApp app;
    // The unit is looked up at the call, so no dialog is needed. 50 points are 5 mm, and 5 / 25.4
    // = 0.19685, shown with four decimals.
    app.user.getUnitPreferences()->setEmbroideryInches();
    EXPECT_EQ(std::string(Seq::formatTrimDistance(50).GetString()), "0.1969 in");
    app.user.getUnitPreferences()->setEmbroideryPoints();
    EXPECT_EQ(std::string(Seq::formatTrimDistance(50).GetString()), "50.0 pt");
}

TEST(AutoSequenceDialog, OkWithoutAChangeStillWritesAllSixKeys) {
    SeqDlgApp app;
    automation::expectDialog("#30200", [&](automation::ModalDialog& d) { d.click(IDOK); });
    PADContext context;
    Seq dialog(&context);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    for (const char* key :
         {"Sequence Type", "Auto Start Stop", "Trim Type", "Trim Distance", "LockStitch Type", "LockStitch Style"})
        EXPECT_TRUE(app.config.hasKey(Seq::kSection, key)) << key;
    // These are the numbers behind the default radios: 2 stands for trimming at a distance, 1 for
    // the checked start and stop box. Without a click they still have to reach the context.
    EXPECT_EQ(context.trimType, 2);
    EXPECT_EQ(context.autoStartStop, 1);
}

}  // namespace
