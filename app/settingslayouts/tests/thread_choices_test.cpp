// A segment's thread and commands on the settings sheet: the thread list
// offers the needles of the current palette with their colours, and what the
// user picks there is the needle that comes back.
#include "core/platform.h"
#include "kestrow/PImgComboBox.h"
#include "settingslayouts/PSCmdBase.h"
#include "stitchsettings/SettingsSheet.h"
#include "testing/app/NeedleBar.h"
#include "win32/automation.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// The commands page as it binds its thread and its start and stop commands.
class CommandsPage : public PSCmdBase {
public:
    explicit CommandsPage(PWindowObject* parent) : PSCmdBase(parent, 0) {}
    PSetting *thread = nullptr, *start = nullptr, *stop = nullptr;
    // Each call fills its pointer when the list holds that label. The result is 0 as soon as one
    // of the three is bound and 1 when none is, so a list with just a thread still gives a usable
    // page.
    int bindSettings(const PList<PSetting*>& list) override {
        bindSetting(list, thread, &gSegmentColor);
        bindSetting(list, start, &gStartCmd);
        bindSetting(list, stop, &gStopCmd);
        return thread || start || stop ? 0 : 1;
    }
    int setupWindow() override {
        // The base set-up runs first because the combos and labels handed to the binds below are
        // inherited members.
        PSCmdBase::setupWindow();
        bindThreadCombo(thread, threadCombo, threadLabel);
        bindListComboDirect(start, startCommandCombo, startCommandLabel);
        bindListComboDirect(stop, stopCommandCombo, stopCommandLabel);
        return 1;
    }
    PImgComboBox* threads() const { return threadCombo; }
};

// Carries the page from its maker to the test's script, since the sheet builds the page itself and
// gives the test no pointer to it.
struct Shown {
    CommandsPage* page = nullptr;
};
Shown& threadChoicesShown() { return platform::processState<Shown>(); }

PSPage* makeCommandsPage(PWindowObject* parent, const SettingsPageArgs&) {
    return threadChoicesShown().page = new CommandsPage(parent);
}

// The list's entries, "+" marking one shown with a colour swatch.
std::vector<std::string> entriesOf(const PImgComboBox& combo) {
    std::vector<std::string> r;
    // A negative image index means no swatch, so a needle without a palette thread reads "3" and
    // one with a thread reads "1+".
    for (int i = 0; i < combo.getCount(); ++i)
        r.push_back(combo.getString(i).str() + (combo.GetItemImage(i) >= 0 ? "+" : ""));
    return r;
}

class ThreadChoicesTest : public ::testing::Test {
protected:
    ThreadChoicesTest() {
        // The maker has to be in its slot before a sheet is built, or the script would find no
        // page in the shared state.
        settingsPageMakers()[static_cast<size_t>(SettingsPage::Commands)] =
            SettingsPageMaker{makeCommandsPage, nullptr};
        ThreadPalette palette;
        palette.add(ThreadProperty(RGB(200, 0, 0)));
        palette.add(ThreadProperty(RGB(0, 0, 200)));
        needleBar.setPalette(palette);
        // Two palette threads with a colour of 3 here give a list of three needles, the last
        // without a swatch.
        gSegmentColorData.setSegmentColor(3);  // the design's palette is longer than the bar's
    }
    ~ThreadChoicesTest() override {
        // The fixture owns what the sheet put into the output list, so pointers from outputOf are
        // good only while the fixture lives.
        for (PSetting* s : output) delete s;
        // A script left over means that an expected dialog was never opened.
        EXPECT_TRUE(automation::unusedDialogScripts().empty());
    }
    // The segment's sheet, run by the script; answers the builder's result.
    int segmentSheet(int needle, std::function<void(ModalDialog&, CommandsPage&)> script) {
        // The start command begins at choice 0, shown as "Trim", and the stop command at choice
        // 20, shown as "Frame Out".
        settings.add(new ThreadSetting(&gSegmentColor, ThreadIdentifier{needle}));
        settings.add(new PListData(&gStartCmd, &gCommandData, 0));
        settings.add(new PListData(&gStopCmd, &gCommandData, 20));
        // The script is queued before the sheet is shown, because the call that shows it runs the
        // dialog to its end. The page is looked up inside the lambda, as it does not exist yet
        // when the lambda is made.
        automation::expectDialog("PStylePropertyDialog",
                                 [&](ModalDialog& d) { script(d, *threadChoicesShown().page); });
        return showSegmentSettingsSheet(&owner, settings.getSettings(), output, 1.0, 0, 0);
    }
    // Labels are compared by value and the first match wins. A label that was not written gives
    // null, so callers assert before they dereference.
    const PSetting* outputOf(const PLabel& label) const {
        for (PSetting* s : output)
            if (*s->getLabel() == label) return s;
        return nullptr;
    }

    TestNeedleBar needleBar;
    PWindow owner{nullptr, "Owner"};
    PSetBag settings;
    PList<PSetting*> output;
};

TEST_F(ThreadChoicesTest, TheThreadListOffersThePalettesNeedlesAndThePickedNeedleComesBack) {
    ASSERT_EQ(segmentSheet(1,
                           [](ModalDialog& d, CommandsPage& page) {
                               EXPECT_EQ(entriesOf(*page.threads()), (std::vector<std::string>{"1+", "2+", "3"}))
                                   << "a swatch for every needle the bar has a thread for";
                               // Rows count from 0 and needles from 1, so needle 1 is row 0.
                               EXPECT_EQ(d.selection(4551), 0);
                               EXPECT_EQ(d.text(4553), "Trim");
                               EXPECT_EQ(d.text(4555), "Frame Out");
                               // Row 2 is needle 3, the one without a thread, and needle 3 is what
                               // must come back below.
                               ASSERT_TRUE(d.select(4551, 2));
                               ASSERT_TRUE(d.select(4553, "Stop"));
                               d.click(IDOK);
                           }),
              0);
    auto* thread = dynamic_cast<const ThreadSetting*>(outputOf(gSegmentColor));
    ASSERT_NE(thread, nullptr) << "the thread comes back as a thread";
    EXPECT_EQ(thread->getThreadId().needle, 3);
    ASSERT_NE(outputOf(gStartCmd), nullptr);
    // "Stop" was picked by its text and stands at index 7 of the command choices.
    EXPECT_EQ(outputOf(gStartCmd)->getSelectedInd(), 7);
    // The stop command was not touched in the dialog, yet it is written with its old value.
    EXPECT_EQ(outputOf(gStopCmd)->getString(), "Frame Out");
}

TEST_F(ThreadChoicesTest, ANeedleBeyondThePaletteIsOfferedAsItselfAndPickingItKeepsIt) {
    ASSERT_EQ(segmentSheet(7,
                           [](ModalDialog& d, CommandsPage& page) {
                               // Needle 7 is added after the three regular entries, so it sits in
                               // row 3.
                               EXPECT_EQ(entriesOf(*page.threads()), (std::vector<std::string>{"1+", "2+", "3", "7"}));
                               EXPECT_EQ(d.text(4551), "7");
                               // Counting from the row would give needle 4, whereas the entry's
                               // own text gives 7.
                               ASSERT_TRUE(d.select(4551, 3));
                               EXPECT_EQ(page.thread->getString(), "7")
                                   << "its place in the list is not a needle of its own";
                               // For a regular entry the row and the needle do agree: row 1 is
                               // needle 2.
                               ASSERT_TRUE(d.select(4551, 1));
                               EXPECT_EQ(page.thread->getString(), "2");
                               d.click(IDOK);
                           }),
              0);
    ASSERT_NE(outputOf(gSegmentColor), nullptr);
    EXPECT_EQ(outputOf(gSegmentColor)->getString(), "2");
}

}  // namespace
