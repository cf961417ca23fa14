// "Stitch File Options": what the recognition type lets the person change,
// the two connection boxes excluding each other, the values shown and taken
// back (percentages, truncated lengths, rounded counts), a length or count
// that is no positive number refused with the field named, and the options
// kept in the state profile.
#include "files/DesignPreview.h"
#include "files/PMergeOptionDlg.h"
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "shell/Strings.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "zenmor/StoOptions.h"
#include <gtest/gtest.h>

namespace automation = platform::automation;

namespace {

using D = PMergeOptionDlg;

// Each test works a real dialog through a script registered beforehand. TearDown fails the test if
// a script was registered but never consumed, so an expected message box or dialog that did not
// appear shows up as a failure even when every check inside the scripts passed.
class MergeOptions : public ::testing::Test {
protected:
    void SetUp() override {
        // Captions and message texts come from the program's strings, so the tests can compare
        // them literally, such as "Stitch File Options" or "Maximum ISD:".
        getStringResManager()->setStringSource(
            [](int id, PString& out) { return shellstrings::getProgramString(id, out); });
        automation::setStrictModals(true);
    }
    void TearDown() override {
        // The seams outlive a single test, and one test installs a lambda that holds a reference
        // to its own local variable. Putting back an empty set keeps that lambda from being called
        // after the local is gone, and keeps a sequin editor from enabling the button in the next
        // test.
        fileSeams() = FileSeams();
        EXPECT_TRUE(automation::unusedScripts().empty());
    }
    // Runs the dialog on the options, worked by the script.
    int run(StoOptions* options, const std::function<void(automation::ModalDialog&)>& work) {
        // The script has to be registered before execute(), which is modal and comes back only
        // once the script has closed the dialog. The value returned is the closing button's
        // identifier: 1 for IDOK, 2 for IDCANCEL.
        automation::expectDialog(D::kTemplate, work);
        D dialog(nullptr, options, nullptr);
        return dialog.execute();
    }
};

// IsWindowEnabled promises only a nonzero value for an enabled window, so it is turned into a bool
// here before being compared with the flags of the tables.
bool mergeoptionsEnabled(automation::ModalDialog& d, int id) { return IsWindowEnabled(d.item(id)) != 0; }

// These five edits are enabled and disabled as one group, which is why the case table below has a
// single editsEnabled column for them.
constexpr int kEdits[] = {D::kMaxIsdEdit, D::kDensityVariationEdit, D::kRunLengthVariationEdit, D::kMaxStitchLengthEdit,
                          D::kMinRunStitchesEdit};

TEST_F(MergeOptions, TheRecognitionTypeAndTheConnectionsDecideWhatCanBeChanged) {
    // An installed editor is one condition for the "Sequin..." button to be enabled. With it met
    // here, the sequinEnabled column depends on the recognition type alone; the end of the test
    // takes the editor away again.
    fileSeams().editSequins = [](PWindowObject*, StoSequinValues&) { return 1; };
    struct Case {
        const char* what;
        int type, connection, autoDetect;
        int preserveChecked, preserveEnabled, autoChecked, autoEnabled, editsEnabled, ignoreEnabled, sequinEnabled;
    };
    // The columns are the options set (type, connection, autoDetect) followed by what the dialog
    // must show for them. In the first row both connection options are on, and preserving wins:
    // the auto-detect box shows unchecked and disabled although its option is 1. In the outline
    // row auto-detection shows checked but locked, while the preserve box stays open to a click.
    const Case cases[] = {
        {"preserving connections", 1, 1, 1, 1, 1, 0, 0, 0, 1, 1},
        {"auto-detecting them for stitch segments", 1, 0, 1, 0, 0, 1, 1, 0, 1, 1},
        {"converting to outlines", 2, 0, 1, 0, 1, 1, 0, 1, 1, 0},
        {"plain stitches", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoOptions options;
        options.setStoType(c.type);
        options.setConnectionType(c.connection);
        options.setAutoDetectConnections(c.autoDetect);
        // The first row displays auto-detection as off while the option says on. The comparison
        // after Cancel proves that merely showing the dialog does not write such a displayed state
        // back.
        const StoOptions before = options;
        EXPECT_EQ(run(&options,
                      [&](automation::ModalDialog& d) {
                          EXPECT_EQ(d.caption(), "Stitch File Options");
                          EXPECT_EQ(d.check(D::kPreserveConnectionsBox), c.preserveChecked);
                          EXPECT_EQ(mergeoptionsEnabled(d, D::kPreserveConnectionsBox), c.preserveEnabled != 0);
                          EXPECT_EQ(d.check(D::kAutoDetectBox), c.autoChecked);
                          EXPECT_EQ(mergeoptionsEnabled(d, D::kAutoDetectBox), c.autoEnabled != 0);
                          EXPECT_EQ(mergeoptionsEnabled(d, D::kIgnoreZeroLengthBox), c.ignoreEnabled != 0);
                          for (int id : kEdits) EXPECT_EQ(mergeoptionsEnabled(d, id), c.editsEnabled != 0) << id;
                          EXPECT_EQ(mergeoptionsEnabled(d, D::kSequinButton), c.sequinEnabled != 0);
                          d.click(IDCANCEL);
                      }),
                  2);
        EXPECT_EQ(options, before);
    }
    // Without the sequin settings dialog there is nothing behind "Sequin...".
    fileSeams() = FileSeams();
    // The type is left at its default here; the missing editor by itself must keep the button
    // disabled.
    StoOptions options;
    run(&options, [&](automation::ModalDialog& d) {
        EXPECT_FALSE(mergeoptionsEnabled(d, D::kSequinButton));
        d.click(IDCANCEL);
    });
}

TEST_F(MergeOptions, WithoutOptionsTheDefaultsShowAndOkChangesNothing) {
    EXPECT_EQ(run(nullptr,
                  [&](automation::ModalDialog& d) {
                      EXPECT_EQ(d.text(D::kDensityVariationEdit), "15%");
                      for (int id : kEdits) EXPECT_FALSE(mergeoptionsEnabled(d, id));
                      // The casts make every element an int, so the braced list has one deducible
                      // type whatever type the control constants have.
                      for (int id : {int(D::kPreserveConnectionsBox), int(D::kAutoDetectBox),
                                     int(D::kIgnoreZeroLengthBox), int(D::kSequinButton)})
                          EXPECT_FALSE(mergeoptionsEnabled(d, id));
                      EXPECT_TRUE(mergeoptionsEnabled(d, IDOK));
                      EXPECT_TRUE(mergeoptionsEnabled(d, IDCANCEL));
                      d.click(IDOK);
                  }),
              1);
    // OK with no options must not write into the shared defaults instead: they still equal a
    // freshly constructed object.
    EXPECT_EQ(StoOptions::getDefault(), StoOptions());
}

TEST_F(MergeOptions, TheConnectionBoxesExcludeEachOther) {
    StoOptions options;
    options.setStoType(StoOptions::kOutlines);
    options.setAutoDetectConnections(1);
    // Preserving connections turns auto-detection off at once, kept even
    // when the dialog is cancelled.
    run(&options, [&](automation::ModalDialog& d) {
        // The dialog opens with auto-detection on. The first click checks the preserve box, which
        // clears and locks the auto-detect box; the second click only unlocks it and does not
        // check it again.
        d.click(D::kPreserveConnectionsBox);
        EXPECT_EQ(d.check(D::kAutoDetectBox), 0);
        EXPECT_FALSE(mergeoptionsEnabled(d, D::kAutoDetectBox));
        d.click(D::kPreserveConnectionsBox);
        EXPECT_TRUE(mergeoptionsEnabled(d, D::kAutoDetectBox));
        // Auto-detection was left unchecked by the clicks above, so this click checks it and locks
        // the preserve box; the next one releases it.
        d.click(D::kAutoDetectBox);
        EXPECT_FALSE(mergeoptionsEnabled(d, D::kPreserveConnectionsBox));
        d.click(D::kAutoDetectBox);
        EXPECT_TRUE(mergeoptionsEnabled(d, D::kPreserveConnectionsBox));
        // Preserving is left checked before Cancel on purpose: the connection type must then be
        // discarded, while the auto-detection switched off by the click stays off.
        d.click(D::kPreserveConnectionsBox);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(options.getAutoDetectConnections(), 0);
    EXPECT_EQ(options.getConnectionType(), StoOptions::kConnectionsNotKept);
    // Auto-detection is already 0 from the first run, so here one click and OK are enough to show
    // that the connection type is stored by OK.
    run(&options, [&](automation::ModalDialog& d) {
        d.click(D::kPreserveConnectionsBox);
        d.click(IDOK);
    });
    EXPECT_EQ(options.getConnectionType(), StoOptions::kConnectionsAsStitchSegments);
    EXPECT_EQ(options.getAutoDetectConnections(), 0);
}

TEST_F(MergeOptions, ValuesShowInTheirUnitsAndComeBackAsTheOptionsKeepThem) {
    StoOptions options;
    options.setStoType(StoOptions::kOutlines);
    options.setDensityVariationTolerance(0.15);
    options.setMaxStitchLength(40);
    options.setMaximumIsdAllowable(6.5);
    run(&options, [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.text(D::kDensityVariationEdit), "15%");
        EXPECT_EQ(d.text(D::kMaxStitchLengthEdit), "40.0 pt");
        EXPECT_EQ(d.text(D::kMaxIsdEdit), "6.5 pt");
        // A percentage may be typed without its sign: "30" is kept as 0.30. The stitch length
        // drops its fraction, so "12.7" becomes 12, while the run count is rounded, so "2.6"
        // becomes 3. A typed unit is converted: "1 mm" is kept as 10.0, the number that a plain
        // length shows in pt.
        d.setText(D::kRunLengthVariationEdit, "30");
        d.setText(D::kMaxStitchLengthEdit, "12.7");
        d.setText(D::kMinRunStitchesEdit, "2.6");
        d.setText(D::kMaxIsdEdit, "1 mm");
        d.click(D::kIgnoreZeroLengthBox);
        d.click(IDOK);
    });
    // This edit was not touched, so its own shown text "15%" has to read back as 0.15.
    EXPECT_DOUBLE_EQ(options.getDensityVariationTolerance(), 0.15);
    EXPECT_DOUBLE_EQ(options.getRunStitchLengthVariation(), 0.30);
    EXPECT_EQ(options.getMaxStitchLength(), 12);
    EXPECT_EQ(options.getMinStitchesForRun(), 3);
    EXPECT_DOUBLE_EQ(options.getMaximumIsdAllowable(), 10.0);
    EXPECT_EQ(options.getIgnoreZeroLengthStitches(), 0);
}

TEST_F(MergeOptions, ALengthOrCountThatIsNoPositiveNumberIsRefusedWithTheFieldNamed) {
    struct Case {
        int edit;
        const char* typed;
        const char* label;
    };
    // Some entries are positive as typed but not as kept: "0.5" truncates to a length of 0 and
    // "0.4" rounds to a count of 0. "nan" fails every ordered comparison, so a plain test for
    // being below the minimum would let it through. "1e400" is beyond the range of a double.
    const Case cases[] = {
        {D::kMaxIsdEdit, "0", "Maximum ISD:"},
        {D::kMaxIsdEdit, "-3", "Maximum ISD:"},
        {D::kMaxIsdEdit, "nan", "Maximum ISD:"},
        {D::kMaxIsdEdit, "inf", "Maximum ISD:"},
        {D::kMaxIsdEdit, "none", "Maximum ISD:"},
        {D::kMaxStitchLengthEdit, "0.5", "Maximum stitch length:"},
        {D::kMinRunStitchesEdit, "0.4", "Minimum stitches for run:"},
        {D::kMinRunStitchesEdit, "-2", "Minimum stitches for run:"},
        {D::kDensityVariationEdit, "-5", "Maximum density variation:"},
        {D::kRunLengthVariationEdit, "1e400", "Run stitch length variation:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        StoOptions options;
        options.setStoType(StoOptions::kOutlines);
        const StoOptions before = options;
        // One message box is expected per case, starting with the label of the offending field.
        // The second OK in the script must therefore pass without raising another.
        automation::expectMessageBox(std::string(c.label) + " value must be between", 0);
        EXPECT_EQ(run(&options,
                      [&](automation::ModalDialog& d) {
                          const std::string shown = d.text(c.edit);
                          d.setText(c.edit, c.typed);
                          d.click(IDOK);
                          EXPECT_FALSE(d.ended());
                          // Putting the shown text back makes the field valid again, so the second
                          // OK closes the dialog. The options must then equal the copy, which also
                          // proves that shown values survive the trip through text unchanged.
                          d.setText(c.edit, shown);
                          d.click(IDOK);
                      }),
                  1);
        EXPECT_EQ(options, before);
    }
}

TEST_F(MergeOptions, SequinsAreEditedThroughTheSequinDialogAndKeptOnOk) {
    StoOptions options;
    options.setStoType(StoOptions::kStitchSegments);
    options.setSequin2Needle(5);
    int shownNeedle = 0;
    fileSeams().editSequins = [&](PWindowObject*, StoSequinValues& v) {
        shownNeedle = v.needle[1];
        v.usePattern = 1;
        v.size[0] = 40.0;
        v.shape[1] = PGUIDWrapper::roundEnd();
        return 1;
    };
    run(&options, [&](automation::ModalDialog& d) {
        d.click(D::kSequinButton);
        d.click(IDOK);
    });
    EXPECT_EQ(shownNeedle, 5);
    EXPECT_EQ(options.getIsUseSequinPattern(), 1);
    EXPECT_DOUBLE_EQ(options.getSequin1Size(), 40.0);
    EXPECT_EQ(options.getSequin2Shape(), PGUIDWrapper::roundEnd());
    EXPECT_EQ(options.getSequin2Needle(), 5);
}

TEST_F(MergeOptions, TheOptionsAreKeptInTheProfileAndAValueOutOfRangeReadsAsTheDefault) {
    TempDir dir;
    PProfile profile(PString(dir.file("state.ini")));
    StoOptions options;
    options.setStoType(StoOptions::kOutlines);
    options.setConnectionType(1);
    options.setMaximumIsdAllowable(7.25);
    options.setDensityVariationTolerance(0.4);
    options.setMinStitchesForRun(9);
    options.setSequin1Shape(PGUIDWrapper::roundEnd());
    options.setSequin2HoleSize(3.5);
    // The number selects the profile section: 1 is written to "Stitch To Outline 1", so loading
    // with 2 below finds nothing stored and gives the defaults.
    options.save(profile, 1);
    StoOptions back;
    back.load(profile, 1);
    EXPECT_EQ(back, options);
    StoOptions other;
    other.load(profile, 2);
    EXPECT_EQ(other, StoOptions::getDefault());
    // These go straight into the section, past the options' own save. The object loaded afterwards
    // still holds 7.25 and 9 from the earlier load, so finding defaults in it shows that a bad
    // entry resets the value and does not just leave the old one.
    profile.setDoubleVal("Stitch To Outline 1", "MaximumISD", -1.0);
    profile.setIntVal("Stitch To Outline 1", "MinStitchesForRun", 0);
    profile.setString("Stitch To Outline 1", "Sequin1Shape", "not an identifier");
    back.load(profile, 1);
    EXPECT_DOUBLE_EQ(back.getMaximumIsdAllowable(), StoOptions::getDefault().getMaximumIsdAllowable());
    EXPECT_EQ(back.getMinStitchesForRun(), StoOptions::getDefault().getMinStitchesForRun());
    EXPECT_EQ(back.getSequin1Shape(), StoOptions::getDefault().getSequin1Shape());
    // Bad entries are replaced one by one: a good value in the same section is still read.
    EXPECT_DOUBLE_EQ(back.getDensityVariationTolerance(), 0.4);
}

}  // namespace
