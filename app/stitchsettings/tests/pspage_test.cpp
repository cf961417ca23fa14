// The settings page base, worked through a real property dialog as the user
// works it: settings of several segments shown, typed, clicked and handed
// back on OK.
#include "core/platform.h"
#include "corvane/PFontCombo.h"
#include "fosmere/EmbFonts.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "stitchsettings/PSPage.h"
#include "testing/corvane/FakeToolApp.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// These ids tie the items of the dialog template to the control objects TestPage makes over them,
// and the test scripts use them to reach the same windows.
enum : int {
    kLength = 100,
    kLengthCaption = 101,
    kForce = 102,
    kForceInclude = 103,
    kManual = 105,
    kTypeBox = 110,
    kNone = 111,
    kPercentage = 112,
    kAbsolute = 113,
    kAdvanced = 114,
    kPercent = 120,
    kShow = 130,
    kCount = 140,
    kSlider = 150,
    kPlain = 151,
};

constexpr DWORD kVis = WS_VISIBLE | WS_TABSTOP;
// The order of the items matters. The radio group runs from the item with WS_GROUP, kNone, up to
// the next one that has it, kPercent, so a button put between them would join the group. kForce
// and its include box start at the same x, which lets the style test measure how far the check box
// is moved. kManual is BS_3STATE without AUTO, so Windows does not change its state on a click.
const DialogItem kPspageItems[] = {
    {WC_STATIC, kLengthCaption, "Length", WS_VISIBLE, 5, 5, 50, 10},
    {WC_EDIT, kLength, "", kVis | WS_GROUP, 60, 5, 50, 12},
    {WC_BUTTON, kForceInclude, "", BS_AUTOCHECKBOX | kVis, 5, 20, 10, 10},
    {WC_BUTTON, kForce, "Force", BS_AUTO3STATE | kVis, 5, 20, 80, 10},
    {WC_BUTTON, kManual, "Manual", BS_3STATE | kVis, 5, 32, 80, 10},
    {WC_BUTTON, kTypeBox, "Type", BS_GROUPBOX | WS_VISIBLE | WS_GROUP, 5, 45, 150, 50},
    {WC_BUTTON, kNone, "None", BS_AUTORADIOBUTTON | kVis | WS_GROUP, 10, 55, 60, 10},
    {WC_BUTTON, kPercentage, "Percentage", BS_AUTORADIOBUTTON | kVis, 10, 65, 60, 10},
    {WC_BUTTON, kAbsolute, "Absolute", BS_AUTORADIOBUTTON | kVis, 80, 55, 60, 10},
    {WC_BUTTON, kAdvanced, "Advanced", BS_AUTORADIOBUTTON | kVis, 80, 65, 60, 10},
    {WC_EDIT, kPercent, "", kVis | WS_GROUP, 5, 100, 50, 12},
    {WC_COMBOBOX, kShow, "", CBS_DROPDOWNLIST | kVis | WS_GROUP, 60, 100, 80, 60},
    {WC_EDIT, kCount, "", kVis | WS_GROUP, 5, 115, 50, 12},
    {TRACKBAR_CLASS, kSlider, "", kVis | WS_GROUP, 60, 115, 100, 14},
    {WC_EDIT, kPlain, "", kVis | WS_GROUP, 165, 115, 30, 12},
};
const DialogTemplate kPageTemplate{WS_CHILD, "Test",       "MS Sans Serif",        8, 0, 0, 200,
                                   140,      kPspageItems, std::size(kPspageItems)};

// A value of several segments that the page shows summed.
PEditLabel& countLabel() {
    // One static label serves both the settings the tests create and the page that looks them up.
    // Handle type 1 is set again on each call, which changes nothing after the first.
    static PEditLabel label(900, "Count");
    label.setHandleType(1);
    return label;
}

// A small page over the test template: one control of each kind.
class TestPage : public PSPage {
public:
    // The template name must be the one the PSPageTest constructor registers.
    explicit TestPage(PWindowObject* parent) : PSPage(parent, "#9001") {}
    // bindSettings() fills these through references. One stays null when the list has no setting
    // of its label, and setupWindow() still passes it on, so that the base can hide the controls
    // that belong to it.
    PSetting *length = nullptr, *force = nullptr, *manual = nullptr, *type = nullptr, *percent = nullptr,
             *show = nullptr, *count = nullptr;
    PEdit *lengthEdit = nullptr, *percentEdit = nullptr;
    PCheckBox *forceBox = nullptr, *includeBox = nullptr;
    std::function<void(TestPage&)> afterSetup;

    // Answers 0 to keep the page and 1 to drop it, the convention buildSettingsSheet() relies on.
    // It runs once before the page has a window and again while the sheet is open, when the
    // controls already shown must follow the new list.
    int bindSettings(const PList<PSetting*>& list) override {
        bindSetting(list, length, &gStitchLength);
        bindSetting(list, force, &gRunForceStitchLength);
        bindSetting(list, manual, &gLaserPlaceStop);
        bindSetting(list, type, &gPullCompType);
        bindSetting(list, percent, &gPercentagePullComp);
        bindSetting(list, show, &gSequinShowSettings);
        bindSetting(list, count, &countLabel());
        return length || force || manual || type || percent || show || count ? 0 : 1;
    }
    // Makes a control object over each template item and joins it to its setting. The base setup
    // comes first, and the settings must have been bound before, since the bind calls here read
    // the pointers that bindSettings() filled.
    int setupWindow() override {
        PSPage::setupWindow();
        lengthEdit = new PEdit(this, kLength);
        bindEdit(length, lengthEdit, new PStatic(this, kLengthCaption));
        forceBox = new PCheckBox(this, kForce);
        includeBox = new PCheckBox(this, kForceInclude);
        bindCheckBox(force, forceBox, includeBox, nullptr);
        bindCheckBox(manual, new PCheckBox(this, kManual), nullptr, nullptr);
        auto* box = new PGroupBox(this, kTypeBox);
        PList<PRadioButton*> radios;
        // The order of the ids is the order of the choices: a button's place in this list is the
        // index stored in the setting, so None is 0, Percentage 1, Absolute 2 and Advanced 3.
        for (int id : {kNone, kPercentage, kAbsolute, kAdvanced}) radios.add(new PRadioButton(this, id, box));
        bindRadioGroup(type, radios);
        percentEdit = new PEdit(this, kPercent);
        bindEdit(percent, percentEdit, nullptr);
        bindListCombo(show, new PComboBox(this, kShow, 0), nullptr);
        bindEdit(count, new PEdit(this, kCount), nullptr);
        if (afterSetup) afterSetup(*this);
        return 1;
    }
    // Covers four of the seven settings, so a list pasted in a test shows its effect on the
    // length, the force box, the type and the count, while the other controls keep what they had.
    void loadSettings(const PList<PSetting*>& list) override {
        loadEditText(list, length, &gStitchLength);
        loadCheckBox(list, force, &gRunForceStitchLength);
        loadRadioGroup(list, type, &gPullCompType);
        loadEditText(list, count, &countLabel());
    }
    using PSPage::showSettingText;
};

// The segments' settings, one bag per test.
PSetting* lengthOf(double mm) { return new PMeasureData(&gStitchLength, mm, 0.1, 12.7); }
// The second argument is an index into the choices: 0 reads back as "No" and 1 as "Yes".
PSetting* yesNo(const PLabel& label, int yes) { return new PListData(&label, &gNoYesData, yes); }
// The index follows the radio buttons of TestPage, 0 for None to 3 for Advanced; index 3 reads
// back as "Advance", which differs from the button's caption.
PSetting* pullType(int index) { return new PListData(&gPullCompType, &gPullCompTypeData, index); }

// Holds what surrounds a sheet: the segments' settings going in, the style's settings for style
// mode, and the list the sheet writes to. A test fills the bags, runs a script against the open
// dialog and then checks the list through output().
class PSPageTest : public ::testing::Test {
protected:
    PSPageTest() { platform::resources::addTestDialogTemplate("#9001", kPageTemplate); }
    // The dialog goes first because closing a style page that was never opened still adds settings
    // to the output list; freeing the list before that would leave those behind. The last check
    // fails a test whose script was registered but whose dialog never opened.
    ~PSPageTest() override {
        dialog.reset();
        for (PSetting* s : changed) delete s;
        EXPECT_TRUE(automation::unusedDialogScripts().empty());
    }
    // Makes the sheet with the test page bound to the segments' settings.
    template <class Page = TestPage>
    Page* makeSheet(int styleMode = 0) {
        // A sheet left from an earlier round of the same test is destroyed here, when the new one
        // takes its place.
        dialog = std::make_unique<PPropertyDlg>(nullptr, "Settings");
        auto* page = new Page(dialog.get());
        // The context is set before the bind, the same order as in buildSettingsSheet(). A null
        // style list goes with mode 0, and the last argument leaves the page writable.
        page->setSheetContext(&changed, styleMode ? &style.getSettings() : nullptr, styleMode, 0);
        EXPECT_EQ(page->bindSettings(segments.getSettings()), 0);
        dialog->addPage(page);
        return page;
    }
    // Runs the sheet with the script working the page: the dialog's answer.
    int run(std::function<void(ModalDialog&, TestPage&)> script, int styleMode = 0) {
        TestPage* page = makeSheet(styleMode);
        // The script has to be registered before create(), which does not return until the modal
        // run has ended. Capturing the script and the page by reference works for the same reason:
        // both are still there while the dialog runs.
        automation::expectDialog("PropertySheet", [&](ModalDialog& d) { script(d, *page); });
        return dialog->create();
    }
    // The output list's values of the label, as text.
    std::vector<std::string> output(const PLabel& label) const {
        // The texts come in the order in which the settings were written, so a comparison with a
        // one-element list also proves that nothing was written twice. An empty result means the
        // sheet left that label alone.
        std::vector<std::string> r;
        for (PSetting* s : changed)
            if (*s->getLabel() == label) r.push_back(s->getString().str());
        return r;
    }

    PSetBag segments;
    PSetBag style;
    // The sheet appends settings here and the fixture owns them. Tests that run several sheets
    // delete the entries and clear the list between rounds.
    PList<PSetting*> changed;
    std::unique_ptr<PPropertyDlg> dialog;
};

// Runs three rounds over two segments with a length each. Lengths of 2.0 and 3.5 show an empty
// field, and an empty field that was left alone writes nothing, so neither segment is overwritten.
// Equal lengths are written on OK even when untouched.
TEST_F(PSPageTest, MeasureValuesOfTwoSegmentsAreShownAndWrittenAsTheUserLeavesThem) {
    struct Case {
        const char* what;
        double first, second;
        const char* typed;  // nullptr: left alone
        const char* shown;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"different lengths show empty and stay each its own", 2.0, 3.5, nullptr, "", {}},
        {"a typed length reaches both", 2.0, 3.5, "4", "", {"4"}},
        {"equal lengths are shown and written back unchanged", 3.0, 3.0, nullptr, "3.00 mm", {"3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Bag and output list are emptied for each round, since otherwise the settings of the
        // round before would count as further segments or further results.
        segments.empty();
        for (PSetting* s : changed) delete s;
        changed.clear();
        segments.add(lengthOf(c.first));
        segments.add(lengthOf(c.second));
        int r = run([&](ModalDialog& d, TestPage&) {
            EXPECT_EQ(d.text(kLength), c.shown);
            if (c.typed) {
                // The text is checked when the edit loses the focus, so the script moves to
                // another control before it looks at the result: "4" has then become "4.00 mm".
                d.type(kLength, c.typed);
                d.focus(kPercent);
                EXPECT_EQ(d.text(kLength), "4.00 mm") << "the value is shown normalised";
            }
            d.click(IDOK);
        });
        EXPECT_EQ(r, IDOK);
        // One entry stands for all segments: the typed 4 is written once, not once for each of the
        // two lengths.
        EXPECT_EQ(output(gStitchLength), c.written);
        EXPECT_DOUBLE_EQ(std::get<double>(segments.get(0)->getValue()), c.first) << "the segments keep their own";
    }
}

// Leaving an edit with text that is no number must not change the setting or let the user go on.
// The copy still reads "3" while the field shows "abc", and the selection from 0 to 3 lets the
// next key replace the whole text.
TEST_F(PSPageTest, RefusedTextBeepsKeepsTheValueSelectsTheTextAndKeepsTheFocus) {
    segments.add(lengthOf(3.0));
    run([&](ModalDialog& d, TestPage& page) {
        d.type(kLength, "abc");
        d.focus(kPercent);
        // The call is counted by its argument in text form, so the value has to be converted to
        // UINT first; "-1" would match no call.
        EXPECT_EQ(platform::countCalls("win32", "MessageBeep", std::to_string(UINT(-1))), 1);
        EXPECT_EQ(page.length->getString(), "3");
        EXPECT_EQ(GetFocus(), d.item(kLength));
        int start = -1, end = -1;
        page.lengthEdit->getSelection(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 3) << "the refused text is selected";
        EXPECT_TRUE(automation::shownMessageBoxes().empty()) << "no message, only the beep";
        d.end(IDCANCEL);
    });
    EXPECT_TRUE(changed.isEmpty());
}

// The script leaves the edit before cancelling, so the 5 has already passed the text check. The
// output must stay empty even then, because writing is a matter of OK alone.
TEST_F(PSPageTest, CancelAnswersTwoAndWritesNothing) {
    segments.add(lengthOf(3.0));
    EXPECT_EQ(run([](ModalDialog& d, TestPage&) {
                  d.type(kLength, "5");
                  d.focus(kPercent);
                  d.click(IDCANCEL);
              }),
              2);
    EXPECT_TRUE(changed.isEmpty());
}

// Both boxes start from a Yes and a No, which shows as indeterminate. The manual box is stepped by
// the page, and once clicked it alternates between checked and unchecked without coming back to
// indeterminate. Three clicks therefore end at checked, which is written as "Yes".
TEST_F(PSPageTest, MixedYesNoIsIndeterminateUntilClickedAndAManualBoxCycles) {
    segments.add(yesNo(gRunForceStitchLength, 1));
    segments.add(yesNo(gRunForceStitchLength, 0));
    segments.add(yesNo(gLaserPlaceStop, 1));
    segments.add(yesNo(gLaserPlaceStop, 0));
    run([&](ModalDialog& d, TestPage&) {
        EXPECT_EQ(d.check(kForce), BST_INDETERMINATE);
        EXPECT_FALSE(IsWindowVisible(d.item(kForceInclude))) << "include boxes are for styles";
        std::vector<int> states{d.check(kManual)};
        for (int i = 0; i < 3; ++i) {
            d.click(kManual);
            states.push_back(d.check(kManual));
        }
        EXPECT_EQ(states, (std::vector<int>{BST_INDETERMINATE, BST_CHECKED, BST_UNCHECKED, BST_CHECKED}));
        d.click(IDOK);
    });
    EXPECT_TRUE(output(gRunForceStitchLength).empty()) << "an untouched mixed box writes nothing";
    EXPECT_EQ(output(gLaserPlaceStop), (std::vector<std::string>{"Yes"}));
}

// The mixed mark is used up by the first showing: isMixed() answers 0 once the field has been
// shown empty, and a later refresh shows the copy's value, that of the first segment. The count
// label is summed instead, 1 + 2 + 4.5 = 7.5, and so never shows empty for differing values.
TEST_F(PSPageTest, AMixedValueShowsEmptyOnlyOnceAndASummedLabelShowsTheSum) {
    segments.add(lengthOf(2.0));
    segments.add(lengthOf(3.5));
    for (double v : {1.0, 2.0, 4.5}) segments.add(new PSetting(&countLabel(), v));
    run([&](ModalDialog& d, TestPage& page) {
        EXPECT_EQ(d.text(kLength), "");
        EXPECT_TRUE(page.isMixed(page.length) == 0);
        page.showSettingText(page.lengthEdit, page.length);
        EXPECT_EQ(d.text(kLength), "2.00 mm") << "a later refresh shows the copy's own value";
        EXPECT_EQ(d.text(kCount), "7.5");
        d.end(IDCANCEL);
    });
}

// A style applied while the sheet is open binds the segments' list again.
// Values that still differ must show as mixed again: a control showing the
// first segment's value would give it to every segment on OK.
TEST_F(PSPageTest, ABindAgainShowsValuesThatStillDifferAsMixedAndOkKeepsEachSegmentsOwn) {
    // Refills the bag with the first length, force and type fixed at 2.0, Yes and index 1, so the
    // arguments alone decide whether the values agree. The count is 1 + 2 + thirdCount.
    auto fill = [&](double secondLength, int secondForce, int secondType, double thirdCount) {
        segments.empty();
        segments.add(lengthOf(2.0));
        segments.add(lengthOf(secondLength));
        segments.add(yesNo(gRunForceStitchLength, 1));
        segments.add(yesNo(gRunForceStitchLength, secondForce));
        segments.add(pullType(1));
        segments.add(pullType(secondType));
        for (double v : {1.0, 2.0, thirdCount}) segments.add(new PSetting(&countLabel(), v));
    };
    // Everything agrees at first, and the count shows 1 + 2 + 3 = 6.
    fill(2.0, 1, 1, 3.0);
    int r = run([&](ModalDialog& d, TestPage& page) {
        EXPECT_EQ(d.text(kLength), "2.00 mm");
        EXPECT_EQ(d.check(kForce), BST_CHECKED);
        EXPECT_EQ(d.check(kPercentage), BST_CHECKED);
        EXPECT_EQ(d.text(kCount), "6");
        // This typed value is there to be lost: the bind below replaces it, and were it kept, OK
        // would write 9 for every segment.
        d.type(kCount, "9");
        d.focus(kPercent);

        // Now the length, the force box and the type all differ between the two segments, and the
        // sum becomes 1 + 2 + 4 = 7.
        fill(3.5, 0, 3, 4.0);
        EXPECT_EQ(page.bindSettings(segments.getSettings()), 0);
        EXPECT_EQ(d.text(kLength), "");
        EXPECT_EQ(d.check(kForce), BST_INDETERMINATE);
        for (int id : {kNone, kPercentage, kAbsolute, kAdvanced}) EXPECT_EQ(d.check(id), BST_UNCHECKED) << id;
        EXPECT_EQ(d.text(kCount), "7") << "the new sum, in place of the typed value it replaces";
        // Passing through the empty length field runs its text check. An empty field that stands
        // for differing values must come through that without becoming a value of its own.
        d.focus(kLength);
        d.focus(kPercent);
        d.click(IDOK);
    });
    EXPECT_EQ(r, IDOK);
    for (const PLabel* label :
         {static_cast<const PLabel*>(&gStitchLength), static_cast<const PLabel*>(&gRunForceStitchLength),
          static_cast<const PLabel*>(&gPullCompType), static_cast<const PLabel*>(&countLabel())})
        EXPECT_TRUE(output(*label).empty()) << label->getId();
}

// A sum belongs to no single segment, so writing it back would give each of them the total. The
// rows separate a sum that is merely displayed, which writes nothing, from a value the user typed
// or pasted, which is written once for all.
TEST_F(PSPageTest, ASumLeftStandingWritesNothingAndATypedValueReachesEverySegment) {
    struct Case {
        const char* what;
        std::function<void(ModalDialog&, TestPage&)> work;
        const char* shown;  // what the field shows when OK is pressed
        std::vector<std::string> written;
    };
    // A paste of one setting is a plain value, 5, and is written. A paste of two is shown as 2 + 4
    // = 6 and treated like any other sum.
    PSetBag pastedOne, pastedTwo;
    pastedOne.add(new PSetting(&countLabel(), 5.0));
    pastedTwo.add(new PSetting(&countLabel(), 2.0));
    pastedTwo.add(new PSetting(&countLabel(), 4.0));
    const Case cases[] = {
        {"untouched", [](ModalDialog&, TestPage&) {}, "6", {}},
        {"tabbed through",
         [](ModalDialog& d, TestPage&) {
             d.focus(kCount);
             d.focus(kPercent);
         },
         "6",
         {}},
        {"a typed value",
         [](ModalDialog& d, TestPage&) {
             d.type(kCount, "9");
             d.focus(kPercent);
         },
         "9",
         {"9"}},
        {"the sum typed over",
         [](ModalDialog& d, TestPage&) {
             // The field ends with the same "6" it began with, yet it has to be written. The page
             // must therefore remember that the user entered a value; comparing the text with the
             // sum would miss it.
             d.type(kCount, "4");
             d.focus(kPercent);
             d.type(kCount, "6");
             d.focus(kPercent);
         },
         "6",
         {"6"}},
        {"refused text keeps the sum",
         [](ModalDialog& d, TestPage&) {
             // The refused "x" stays in the field, OK still closes the sheet, and nothing is
             // written.
             d.type(kCount, "x");
             d.focus(kPercent);
         },
         "x",
         {}},
        {"one pasted value",
         [&](ModalDialog&, TestPage& page) { page.loadSettings(pastedOne.getSettings()); },
         "5",
         {"5"}},
        {"a pasted sum stays a sum",
         [&](ModalDialog&, TestPage& page) { page.loadSettings(pastedTwo.getSettings()); },
         "6",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        segments.empty();
        for (PSetting* s : changed) delete s;
        changed.clear();
        for (double v : {1.0, 2.0, 3.0}) segments.add(new PSetting(&countLabel(), v));
        int r = run([&](ModalDialog& d, TestPage& page) {
            EXPECT_EQ(d.text(kCount), "6");
            c.work(d, page);
            EXPECT_EQ(d.text(kCount), c.shown);
            d.click(IDOK);
        });
        EXPECT_EQ(r, IDOK);
        EXPECT_EQ(output(countLabel()), c.written);
        // The segments were filled with 1, 2 and 3, so index i must still hold i + 1.
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(std::get<double>(segments.get(i)->getValue()), i + 1.0) << "the sheet changes no segment";
    }
}

// The sums must come out without an exponent and without digits of binary rounding. Six
// significant digits would turn 1000000 into 1e+06, and 0.1 + 0.2 is 0.30000000000000004 in a
// double but has to read "0.3". The other rows cover a long fraction, a very small value, a
// negative sum and one beyond the range of a 64-bit integer.
TEST(SummedSettings, SumAsPlainDecimalsThatReadBackExactly) {
    struct Case {
        std::vector<double> values;
        const char* sum;
    };
    const Case cases[] = {
        {{999999, 1}, "1000000"}, {{1234567.25, 1, 0.5}, "1234568.75"},
        {{0.1, 0.2}, "0.3"},      {{0.0000001, 0}, "0.0000001"},
        {{-2.5, 1}, "-1.5"},      {{1e20, 1e20}, "200000000000000000000"},
    };
    for (const Case& c : cases) {
        PSetBag bag;
        for (double v : c.values) bag.add(new PSetting(&countLabel(), v));
        EXPECT_EQ(PSPage::sumSettingsText(bag.getSettings()), c.sum);
        // sumSettings() hands over a new setting that the caller frees. Its value is compared with
        // the parsed text, so the text and the number cannot drift apart.
        std::unique_ptr<PSetting> sum(PSPage::sumSettings(bag.getSettings()));
        ASSERT_NE(sum, nullptr);
        EXPECT_DOUBLE_EQ(std::get<double>(sum->getValue()), PString(c.sum).toDouble()) << "the sum reads back";
    }
    // A single value gives an empty text, not its own value, which lets a caller tell a real sum
    // from a value that can be edited directly.
    PSetBag one;
    one.add(new PSetting(&countLabel(), 2.0));
    EXPECT_EQ(PSPage::sumSettingsText(one.getSettings()), "") << "one value is no sum";
}

// Works the radio helpers directly beside the user's clicks. The group is found from the window
// styles: starting at any of its buttons, the walk leads back to the one with WS_GROUP.
TEST_F(PSPageTest, RadioGroupsFollowTheGroupStyleAndListsTakeTheChosenEntry) {
    segments.add(pullType(1));
    segments.add(new PListData(&gSequinShowSettings, &gSequinShowSettingsData, 0));
    run([&](ModalDialog& d, TestPage& page) {
        EXPECT_EQ(d.check(kPercentage), BST_CHECKED);
        PControl* leader = nullptr;
        int count = -1;
        auto* absolute = dynamic_cast<PControl*>(PWindowObject::getWinPtr(d.item(kAbsolute)));
        // The count is the distance from the leader: Absolute comes two places after None, so it
        // is 2, the same number as its choice index.
        ASSERT_EQ(page.findRadioGroupLeader(absolute, count, leader), 1);
        EXPECT_EQ(leader->getId(), kNone);
        EXPECT_EQ(count, 2);
        d.click(kAdvanced);
        EXPECT_EQ(page.type->getSelectedInd(), 3);
        EXPECT_EQ(page.getRadioGroupChoice(leader), 3);
        // Clearing and setting through these helpers moves the buttons and leaves the setting
        // alone. The last call checks None, index 0, and yet the output at the end holds
        // "Advance", from the click.
        page.clearRadioGroup(leader);
        EXPECT_EQ(page.getRadioGroupChoice(leader), -1) << "the walk stops at the next group";
        // The group has the indexes 0 to 3, so 4 finds no button and answers -1.
        EXPECT_EQ(page.setRadioGroupChoice(leader, 4), -1);
        EXPECT_EQ(page.setRadioGroupChoice(leader, 0), 0);
        EXPECT_EQ(d.selection(kShow), 0);
        EXPECT_TRUE(d.select(kShow, 1));
        EXPECT_EQ(page.show->getString(), "Sequin 2");
        d.click(IDOK);
    });
    EXPECT_EQ(output(gPullCompType), (std::vector<std::string>{"Advance"})) << "the clicked choice";
    EXPECT_EQ(output(gSequinShowSettings), (std::vector<std::string>{"Sequin 2"}));
}

// With only a length in the list, the controls of the other settings must be both hidden and
// disabled: hiding alone would not keep a control from being enabled for the keyboard.
TEST_F(PSPageTest, AbsentLabelsHideTheirControlsAndAPageWithoutLabelsIsDropped) {
    segments.add(lengthOf(3.0));
    run([&](ModalDialog& d, TestPage&) {
        EXPECT_TRUE(IsWindowVisible(d.item(kLength)));
        EXPECT_TRUE(IsWindowVisible(d.item(kLengthCaption)));
        for (int id : {kForce, kManual, kNone, kAdvanced, kPercent, kShow, kCount}) {
            EXPECT_FALSE(IsWindowVisible(d.item(id))) << id;
            EXPECT_FALSE(IsWindowEnabled(d.item(id))) << id;
        }
        d.click(IDOK);
    });
    // This page is bound but never shown. Its list holds a label the page does not know, so each
    // pointer stays null and the answer 1 tells the sheet builder to drop the page.
    TestPage empty(nullptr);
    PSetBag none;
    none.add(new PSetting(&gLaserCutPower, 3.0));
    EXPECT_EQ(empty.bindSettings(none.getSettings()), 1);
}

// The segments say Yes for both boxes and the style holds only the manual one, as No. What the
// style lacks must show as not included, whatever the segments say, and what it holds must show
// the style's value over the segments'.
TEST_F(PSPageTest, StyleModeShowsIncludeBoxesAndWritesOnlyWhatTheStyleHolds) {
    segments.add(yesNo(gRunForceStitchLength, 1));
    segments.add(lengthOf(3.0));
    segments.add(yesNo(gLaserPlaceStop, 1));
    style.add(yesNo(gLaserPlaceStop, 0));
    int movedBy = 0;
    run(
        [&](ModalDialog& d, TestPage& page) {
            // Ten horizontal dialog units are turned into pixels, because the shift depends on the
            // dialog's font. Both boxes start at the same x in the template, so the distance
            // between their left edges is exactly the amount the page moved the check box.
            RECT r{0, 0, 10, 0};
            MapDialogRect(d.item(kForce), &r);
            RECT at{};
            GetWindowRect(d.item(kForce), &at);
            RECT inc{};
            GetWindowRect(d.item(kForceInclude), &inc);
            movedBy = at.left - inc.left;
            EXPECT_EQ(movedBy, r.right) << "the check box makes room for its include box";
            EXPECT_TRUE(IsWindowVisible(d.item(kForceInclude)));
            EXPECT_EQ(d.check(kForceInclude), BST_UNCHECKED) << "the style does not hold it";
            EXPECT_FALSE(IsWindowEnabled(d.item(kForce)));
            EXPECT_EQ(d.check(kForce), BST_UNCHECKED);
            // The copy reads "No" although the segment's value was Yes: a setting that is not
            // included does not take over the segment's value.
            EXPECT_EQ(page.force->getString(), "No");
            EXPECT_EQ(d.text(kLength), "") << "a setting the style lacks shows empty";
            EXPECT_EQ(d.check(kManual), BST_UNCHECKED) << "the style's value";
            d.click(IDOK);
        },
        1);
    EXPECT_TRUE(output(gRunForceStitchLength).empty()) << "a disabled box is not written";
    EXPECT_EQ(output(gLaserPlaceStop), (std::vector<std::string>{"No"}));
    EXPECT_TRUE(output(gStitchLength).empty());
}

// The sheet is built but never run, so no window and no control exists. Destroying the dialog must
// still hand over the style's own values, since a caller that rebuilds the style from the output
// would otherwise lose the settings on unopened pages. The length is not in the style and is not
// handed over.
TEST_F(PSPageTest, AStylePageNeverOpenedReturnsTheStylesValues) {
    segments.add(yesNo(gLaserPlaceStop, 1));
    segments.add(lengthOf(3.0));
    style.add(yesNo(gLaserPlaceStop, 0));
    makeSheet(1);
    dialog.reset();
    EXPECT_EQ(output(gLaserPlaceStop), (std::vector<std::string>{"No"}));
    EXPECT_TRUE(output(gStitchLength).empty());
}

// A slider maps linearly from the low value at position 0 to the high value at the last position,
// and low may be the greater one. For -10 ticks over 0 to 5 there are 10 steps of 0.5, so 2.5 is
// position 5. For +10 ticks the range is 1000 with a tick every 100, and 2.5 is position 500. From
// 16 down to -3 in 20 steps each step is -0.95.
TEST_F(PSPageTest, SlidersMapTheirPositionsOntoTheEditsValues) {
    struct Case {
        const char* what;
        double low, high;
        int ticks;
        const char* editText;
        int maxPos, freq, pos;
    };
    const Case cases[] = {
        {"negative ticks give that many positions", 0.0, 5.0, -10, "2.5", 10, 1, 5},
        {"positive ticks space the ticks", 0.0, 5.0, 10, "2.5", 1000, 100, 500},
        {"a slider runs backwards: the top value at 0", 16.0, -3.0, -20, "16", 20, 1, 0},
        {"a slider runs backwards: the bottom value at the end", 16.0, -3.0, -20, "-3", 20, 1, 20},
    };
    segments.add(new PSetting(&gPercentagePullComp, 1.0));
    run([&](ModalDialog& d, TestPage& page) {
        HWND slider = d.item(kSlider);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The text is set before the slider is attached, because attaching places the slider
            // according to what the edit shows.
            page.percentEdit->setText(c.editText);
            page.attachSlider(kSlider, page.percentEdit, c.low, c.high, c.ticks);
            EXPECT_EQ(SendMessage(slider, TBM_GETRANGEMAX, 0, 0), c.maxPos);
            EXPECT_EQ(SendMessage(slider, TBM_GETTICFREQ, 0, 0), c.freq);
            EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), c.pos);
        }
        // The user moves the slider to 500 of 0..1000 over 1.0..3.0: an edit
        // of no setting keeps the text, a setting's edit stores the value.
        page.attachSlider(kSlider, new PEdit(&page, kPlain), 1.0, 3.0, 10);
        // Setting the position by message sends no notification, so the slider is put one short of
        // the goal and the arrow key makes the last step as a user would. Position 500 of 1000
        // over 1.0 to 3.0 gives 1.0 + 0.5 * 2.0 = 2.00.
        SendMessage(slider, TBM_SETPOS, TRUE, 499);
        SendMessage(slider, WM_KEYDOWN, VK_RIGHT, 0);
        EXPECT_EQ(d.text(kPlain), "2.00");
        EXPECT_EQ(GetFocus(), slider);
        // The same slider is attached again, now to an edit that has a setting, and from then on
        // it drives that one.
        page.attachSlider(kSlider, page.percentEdit, 1.0, 3.0, 10);
        SendMessage(slider, TBM_SETPOS, TRUE, 499);
        SendMessage(slider, WM_KEYDOWN, VK_RIGHT, 0);
        EXPECT_EQ(page.percent->getString(), "2") << "the edit's text check stored the value";
        page.attachSlider(999, page.percentEdit, 0.0, 1.0, 10);  // no such slider: nothing
        d.end(IDCANCEL);
    });
}

// The pasted list differs from the segments in each value, so a control that was not refreshed
// would be noticed. The two force values disagree and must show as indeterminate, while the single
// length and type are shown and taken into the page's copies.
TEST_F(PSPageTest, LoadingAnotherListShowsAgreeingValuesAndClearsDifferingOnes) {
    segments.add(lengthOf(3.0));
    segments.add(yesNo(gRunForceStitchLength, 1));
    segments.add(pullType(0));
    PSetBag pasted;
    pasted.add(lengthOf(5.0));
    pasted.add(yesNo(gRunForceStitchLength, 0));
    pasted.add(yesNo(gRunForceStitchLength, 1));
    pasted.add(pullType(2));
    run([&](ModalDialog& d, TestPage& page) {
        page.loadSettings(pasted.getSettings());
        EXPECT_EQ(d.text(kLength), "5.00 mm");
        EXPECT_EQ(d.check(kForce), BST_INDETERMINATE);
        EXPECT_EQ(d.check(kAbsolute), BST_CHECKED);
        EXPECT_EQ(page.length->getString(), "5");
        d.end(IDCANCEL);
    });
}

// Settings are kept in millimetres and shown in the user's units: 2.0 / 25.4 is 0.0787, shown as
// 0.079 inch, and 2.5 / 25.4 is 0.0984, shown as 0.098. Both loading and binding again have to
// convert.
TEST_F(PSPageTest, LoadedAndRefreshedValuesShowInTheUsersUnitsAndChecksAndRadiosShowTheirState) {
    segments.add(lengthOf(2.0));
    segments.add(yesNo(gRunForceStitchLength, 1));
    segments.add(pullType(1));
    PSetBag pasted;
    pasted.add(lengthOf(2.5));
    // The sheet is made by hand instead of through run(), because the units have to be set between
    // making the page and opening the dialog.
    TestPage* page = makeSheet();
    dialog->setUnits(1, 4, 1, 0);  // inches
    automation::expectDialog("PropertySheet", [&](ModalDialog& d) {
        EXPECT_EQ(d.text(kLength), "0.079\"");
        page->loadSettings(pasted.getSettings());
        EXPECT_EQ(d.text(kLength), "0.098\"") << "a loaded length in inches";
        d.focus(kLength);
        d.focus(kPercent);
        // The rounded text 0.098 would be 2.489 mm, yet the setting must still read 2.5. Merely
        // passing through a field may not wear its value down.
        EXPECT_EQ(page->length->getString(), "2.5") << "leaving the edit reads it back in inches";

        // A style applied elsewhere: the sheet binds its list again.
        segments.empty();
        segments.add(lengthOf(25.4));
        segments.add(yesNo(gRunForceStitchLength, 0));
        segments.add(pullType(3));
        EXPECT_EQ(page->bindSettings(segments.getSettings()), 0);
        EXPECT_EQ(d.text(kLength), "1.000\"");
        // A check box and a radio button are windows with a text too. Refreshing them must change
        // the check state and not write the value, such as "No", over the caption.
        EXPECT_EQ(d.text(kForce), "Force") << "the caption stays";
        EXPECT_EQ(d.check(kForce), BST_UNCHECKED);
        EXPECT_EQ(d.text(kNone), "None");
        EXPECT_EQ(d.check(kPercentage), BST_UNCHECKED);
        EXPECT_EQ(d.check(kAdvanced), BST_CHECKED);
        d.focus(kLength);
        d.focus(kPercent);
        d.click(IDOK);
    });
    EXPECT_EQ(dialog->create(), IDOK);
    EXPECT_EQ(output(gStitchLength), (std::vector<std::string>{"25.4"}));
    EXPECT_EQ(output(gRunForceStitchLength), (std::vector<std::string>{"No"}));
    EXPECT_EQ(output(gPullCompType), (std::vector<std::string>{"Advance"}));
}

// A command button that sets a yes/no value, and the start command, each on
// a button of their own.
PCommandButtonLabel& toggleLabel() {
    // The choices are No and Yes, and the test expects isToggle() to answer 1 for this label but 0
    // for the start and stop commands.
    static PCommandButtonLabel label(902, "Toggle", [] {
        PLabelTraits t;
        t.choices = &gNoYesData;
        return t;
    }());
    return label;
}
// Neither button has an AUTO style, so Windows changes no check on a click. A change the test sees
// was made by the page.
const DialogItem kButtonItems[] = {
    {WC_BUTTON, 300, "Toggle", BS_CHECKBOX | kVis, 5, 5, 60, 14},
    {WC_BUTTON, 301, "Start", BS_3STATE | kVis, 5, 25, 60, 14},
};
// Binds two command buttons as check boxes over its own template, "#9003", which the test
// registers before the sheet is made.
class ButtonPage : public PSPage {
public:
    explicit ButtonPage(PWindowObject* parent) : PSPage(parent, "#9003") {}
    PSetting *toggle = nullptr, *start = nullptr;
    int bindSettings(const PList<PSetting*>& list) override {
        bindSetting(list, toggle, &toggleLabel());
        bindSetting(list, start, &gStartCmd);
        return toggle || start ? 0 : 1;
    }
    int setupWindow() override {
        PSPage::setupWindow();
        bindCheckBox(toggle, new PCheckBox(this, 300), nullptr, nullptr);
        bindCheckBox(start, new PCheckBox(this, 301), nullptr, nullptr);
        return 1;
    }
};

TEST_F(PSPageTest, ACommandButtonTogglesOnlyWhenItsLabelSaysSo) {
    platform::resources::addTestDialogTemplate(
        "#9003", DialogTemplate{WS_CHILD, "Buttons", "MS Sans Serif", 8, 0, 0, 100, 50, kButtonItems, 2});
    EXPECT_EQ(toggleLabel().isToggle(), 1);
    EXPECT_EQ(gStartCmd.isToggle(), 0);
    EXPECT_EQ(gStopCmd.isToggle(), 0);
    segments.add(new PListData(&toggleLabel(), &gNoYesData, 0));
    segments.add(new PListData(&gStartCmd, &gCommandData, 0));
    // run() is written for TestPage, so this test makes its sheet with the template argument and
    // registers the script itself.
    auto* page = makeSheet<ButtonPage>();
    automation::expectDialog("PropertySheet", [&](ModalDialog& d) {
        EXPECT_EQ(d.check(300), BST_UNCHECKED);
        // Two clicks take the value from No to Yes and back. The final No is written on OK even
        // though it equals the value the segment started with.
        d.click(300);
        EXPECT_EQ(d.check(300), BST_CHECKED) << "the page toggles a button that does not toggle itself";
        EXPECT_EQ(page->toggle->getString(), "Yes");
        d.click(300);
        EXPECT_EQ(page->toggle->getString(), "No");
        int before = d.check(301);
        // The click must leave both the check state and the value alone; "Trim" is simply the text
        // of choice 0, which the setting was created with.
        d.click(301);
        EXPECT_EQ(d.check(301), before) << "the start command is no yes/no value";
        EXPECT_EQ(page->start->getString(), "Trim");
        d.click(IDOK);
    });
    EXPECT_EQ(dialog->create(), IDOK);
    EXPECT_EQ(output(toggleLabel()), (std::vector<std::string>{"No"}));
}

// A page with the lettering font combo alone.
PFontComboLabel& fontLabel() {
    // The one label that both FontPage and the test's setting refer to.
    static PFontComboLabel label(901, "Font");
    return label;
}
const DialogItem kFontItems[] = {
    {WC_STATIC, 200, "Font", WS_VISIBLE, 5, 5, 40, 10},
    {WC_COMBOBOX, 201, "", CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT | kVis, 50, 5, 100, 80},
};
// The filter is handed to bindFontCombo() when the window is set up and decides which fonts the
// combo lists; a new page is needed for each filter value.
class FontPage : public PSPage {
public:
    FontPage(PWindowObject* parent, int filter) : PSPage(parent, "#9002"), filter_(filter) {}
    PSetting* font = nullptr;
    PFontCombo* combo = nullptr;
    int bindSettings(const PList<PSetting*>& list) override {
        bindSetting(list, font, &fontLabel());
        return font ? 0 : 1;
    }
    int setupWindow() override {
        PSPage::setupWindow();
        combo = new PFontCombo(this, 201, 0, 9);
        bindFontCombo(font, combo, new PStatic(this, 200), filter_);
        return 1;
    }

private:
    int filter_;
};

// Fonts come from two places: the list of the setting's choices gives the names, and the font
// table adds the kind and the picture file for embroidery fonts it knows. The result is checked
// through the combo of a real page for five filters.
TEST(FontComboBinder, ListsTheSettingsFontsOfTheFilterWithTheirKindsAndPictures) {
    platform::resources::addTestDialogTemplate("#9002", DialogTemplate{WS_CHILD, "Font", "MS Sans Serif", 8, 0, 0, 160,
                                                                       90, kFontItems, std::size(kFontItems)});
    FakeToolApp app;
    app.workstation().setFontPath("/fonts/v2.1");
    // The second argument separates the embroidery fonts, 1, from Arial, which is added with 0.
    // Unlisted is left out of the font table below on purpose.
    for (const char* name : {"Block", "Script", "Unlisted"}) gGTextFontData.addFont(name, 1);
    gGTextFontData.addFont("Arial", 0);
    MonoInfo::addFont("Block", 1, "BLOCK.FNT");
    MonoInfo::addFont("Script", 2, "");
    struct Case {
        int filter;
        std::vector<std::string> listed;
    };
    // Block is of kind 1 (flags 24), Script of kind 2 (40); Unlisted is an
    // embroidery font the font table lacks, so it counts as TrueType (1).
    const Case cases[] = {
        {8, {"Block", "Script"}},
        {1, {"Arial", "Unlisted"}},
        {16, {"Block"}},
        {32, {"Script"}},
        {9, {"Arial", "Block", "Script", "Unlisted"}},
    };
    // A font is listed when its flags share a bit with the filter. Block has 24 = 16 + 8 and
    // Script 40 = 32 + 8, so 8 lists both and 16 only Block, while 9 = 8 + 1 adds the two fonts
    // with flag 1. The expected names are in alphabetical order because the combo is sorted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        PSetBag bag;
        bag.add(new PChoiceStringData(&fontLabel(), "Script", &gGTextFontData));
        PList<PSetting*> changed;
        PPropertyDlg dlg(nullptr, "Font");
        auto* page = new FontPage(&dlg, c.filter);
        page->setSheetContext(&changed, nullptr, 0, 0);
        ASSERT_EQ(page->bindSettings(bag.getSettings()), 0);
        dlg.addPage(page);
        automation::expectDialog("PropertySheet", [&](ModalDialog& d) {
            std::vector<std::string> listed;
            for (int i = 0; i < page->combo->getCount(); ++i) listed.push_back(page->combo->getString(i).str());
            EXPECT_EQ(listed, c.listed);
            // The lookup finds Block under every filter, also under 1 and 32, which do not list
            // it. The filter limits the visible list and not the fonts the combo knows.
            ASSERT_NE(page->combo->findFont("Block"), nullptr);
            EXPECT_EQ(page->combo->findFont("Block")->GetFlags(), 24u);
            // The picture's name is made from the font file's: the dot becomes an underscore and
            // .PCX is added, so BLOCK.FNT gives BLOCK_FNT.PCX under the font path. A font without
            // a file name gets an empty picture name.
            EXPECT_STREQ(page->combo->findFont("Block")->GetFileName(), "/fonts/v2.1\\BLOCK_FNT.PCX");
            EXPECT_EQ(page->combo->findFont("Script")->GetFlags(), 40u);
            EXPECT_STREQ(page->combo->findFont("Script")->GetFileName(), "") << "no picture";
            EXPECT_EQ(page->combo->findFont("Unlisted")->GetFlags(), 1u);
            EXPECT_EQ(page->combo->getText().str(), "Script") << "the value shows, listed or not";
            d.end(IDCANCEL);
        });
        EXPECT_EQ(dlg.create(), 2);
        for (PSetting* s : changed) delete s;
    }
}

// The addresses are made-up numbers, which works because the map hashes and compares pointers and
// never follows them.
TEST(SettingControlMapTest, KeepsTheFirstPartnerAndCountsEveryAdd) {
    SettingControlMap map;
    auto* c1 = reinterpret_cast<PControl*>(std::uintptr_t{0x1000});
    auto* c2 = reinterpret_cast<PControl*>(~std::uintptr_t{0} - 0xF);  // the largest pointers hash too
    // Times 1741 in 32 bits this is the most negative int, which no sign
    // flip makes a bucket: it must hash like every other pointer.
    auto* c3 = reinterpret_cast<PControl*>(std::uintptr_t{0x80000000});
    auto* s1 = reinterpret_cast<PSetting*>(std::uintptr_t{0x2000});
    auto* s2 = reinterpret_cast<PSetting*>(std::uintptr_t{0x3000});
    auto* s3 = reinterpret_cast<PSetting*>(std::uintptr_t{0x80000000});
    // The second add succeeds in one direction only: c1 already has s1, but s2 is new and gets c1.
    // The third is the reverse: c2 gets s2, while s2 keeps c1. So settingOf(c2) is s2 although
    // controlOf(s2) is c1, and four adds leave three controls listed.
    map.add(c1, s1);
    map.add(c1, s2);
    map.add(c2, s2);
    map.add(c3, s3);
    EXPECT_EQ(map.getPairCount(), 4);
    EXPECT_EQ(map.settingOf(c1), s1);
    EXPECT_EQ(map.controlOf(s2), c1);
    EXPECT_EQ(map.settingOf(c2), s2);
    EXPECT_EQ(map.settingOf(c3), s3);
    EXPECT_EQ(map.controlOf(s3), c3);
    // Every control is listed, each with its first setting.
    auto entries = map.entries();
    // The entries come in bucket order, so they are sorted by address before comparing; c2, the
    // largest pointer, then stands last.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::pair<PControl*, PSetting*>>{{c1, s1}, {c3, s3}, {c2, s2}}));
}

}  // namespace
