// Styles given to the selected segments at the real program's outline
// window: one undoable change, a reset first when asked, and a settings sheet
// open meanwhile shows the values the style gave.
#include "corrith/corrith.h"
#include "corvane/PCommandLog.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "dialogs/StitchLossDlg.h"
#include "fosmere/PSelection.h"
#include "kestrow/PControl.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include "rastock/rastock.h"
#include "stitchsettings/PSPage.h"
#include "stitchsettings/SettingsSheet.h"
#include "tamsic/PFStyle.h"
#include "testing/app/OneEditPage.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include <gtest/gtest.h>

namespace automation = platform::automation;

namespace {

// Settings are given the addresses of these labels, so the labels have to outlive every style and
// client that uses them.
const PLabel kStylesLength(9011, "style length"), kDensity(9012, "style density");

// A design window whose one segment, selected, has a length of 1 and a
// density of 4; the styles "bold" (length 3) and "Reset" are stored only
// where a test stores them.
struct Styled {
    GenericStitchClient client{SCT_Run};  // outlives the window
    apptest::StartedMainApp s;
    DozWin* window = nullptr;
    Styled() {
        // The started program keeps styles in its Styles folder, where only
        // the global labels can be written: these test labels stay in memory.
        PFStyle::setFolder("");
        PSetting length(&kStylesLength, 1.0), density(&kDensity, 4.0);
        PList<PSetting*> list;
        list.add(&length);
        list.add(&density);
        client.setSettingList(list);
        window = s.app.getMainFrame()->newUntitledDesignWindow();
        auto* seg = new PathSeg;
        seg->addStitchClient(&client);
        // The command log must still be empty after this, since the cases count the logged steps
        // from 0.
        window->insertSegment(seg, 0, 0);
        window->setSelection(new PSelection(static_cast<GenericSegment*>(seg)), 1);
    }
    // Stored styles and the reset hook are shared by the whole process and would otherwise reach
    // the next case.
    ~Styled() {
        PFStyle::clearStyles();
        outlineSeams().createResetStyle = nullptr;
    }
    // The style holds a length and no density, so applying it must leave the density alone; that
    // is why "bold" ends at 3 and 4.
    static void store(const char* name, double length) {
        PFStyle style(name);
        style.add(new PSetting(&kStylesLength, length));
        PFStyle::storeStyle(style);
    }
    static void resetTo(double length, double density) {
        // The values are captured by copy because the hook runs later, when a style is applied,
        // long after this call has returned.
        outlineSeams().createResetStyle = [length, density](PFStyle& reset) {
            reset.add(new PSetting(&kStylesLength, length));
            reset.add(new PSetting(&kDensity, density));
            return 0;
        };
    }
    int logged() { return window->getCanvas()->getCommandLog()->length(); }
    void undo() { window->getCanvas()->getCommandLog()->undo(); }
    // Reads from the client itself, not from the window. std::get throws if the setting holds
    // something other than a double.
    double value(const PLabel& label) { return std::get<double>(client.getSetting(label)->getValue()); }
};

TEST(OutlineStyles, StylesAndTheResetStyleReachTheSelectionAsOneUndoableStep) {
    struct Case {
        const char* what;
        bool autoReset;
        bool storeReset;   // a stored style named "Reset" (length 6)
        const char* name;  // nullptr: the reset command
        double length, density;
        // Also tells whether the loss question is expected: a style that changes nothing must not
        // ask it.
        int logged;
    };
    const Case cases[] = {
        {"a stored style", false, false, "bold", 3, 4, 1},
        {"an unknown style changes and logs nothing", false, false, "none", 1, 4, 0},
        {"a reset first still ends at the style, even where the value was the style's", true, false, "one", 1, 7, 1},
        {"the name Reset gives the reset style", false, false, "Reset", 5, 7, 1},
        {"a stored style named Reset follows the reset", false, true, "Reset", 6, 7, 1},
        {"the reset command", false, false, nullptr, 5, 7, 1},
    };
    // With the automatic reset, "one" goes from 1 and 4 to the reset's 5 and 7, then to 1 and 7.
    // The length ends where it began, so a style compared only with the old values would be
    // skipped and leave 5. A stored "Reset" works the same way: 5 and 7 first, then its own length
    // of 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Styled st;
        st.s.app.getWorkstationContext()->setAutoResetStyles(c.autoReset ? 1 : 0);
        Styled::store("bold", 3.0);
        Styled::store("one", 1.0);
        if (c.storeReset) Styled::store("Reset", 6.0);
        // Comes after the fixture is built, because starting the program installs a reset style of
        // its own, which this replaces.
        Styled::resetTo(5.0, 7.0);
        if (c.logged) automation::expectDialog(StitchLossDlg::kTemplate, [](auto& q) { q.click(IDYES); });
        // An unknown name answers 1 as well, so the result does not tell whether anything changed;
        // the values and the log do.
        EXPECT_EQ(c.name ? st.window->applyStyleByName(c.name) : st.window->resetSelectionStyle(), 1);
        EXPECT_EQ(st.value(kStylesLength), c.length);
        EXPECT_EQ(st.value(kDensity), c.density);
        EXPECT_EQ(st.logged(), c.logged);
        if (!c.logged) continue;
        // A single undo has to bring back both values, even where a reset and a style were applied
        // one after the other.
        st.undo();
        EXPECT_EQ(st.value(kStylesLength), 1.0) << "one step takes it all back";
        EXPECT_EQ(st.value(kDensity), 4.0);
    }
    Styled st;
    // Only a fixture on which resetTo was not called can show the program's own hook.
    EXPECT_TRUE(outlineSeams().createResetStyle) << "the program makes its reset style";
    outlineSeams().createResetStyle = nullptr;
    EXPECT_EQ(st.window->resetSelectionStyle(), 0) << "no reset style";
    EXPECT_EQ(st.logged(), 0);
}

TEST(OutlineStyles, ASettingsSheetOpenMeanwhileShowsTheStylesValues) {
    Styled st;
    // The first page is replaced by one with a single edit for the length, which the steps below
    // read as control 100.
    settingsPageMakers()[0].factory = [](PWindowObject* parent, const SettingsPageArgs&) -> PSPage* {
        return new apptest::OneEditPage(parent, &kStylesLength);
    };
    Styled::store("bold", 3.0);
    Styled::resetTo(5.0, 7.0);
    EXPECT_FALSE(outlineSeams().refreshOpenSettingsPages) << "no sheet open";
    PList<PSetting*> selected, output;
    // The sheet only reads the list it is given.
    selected.add(const_cast<PSetting*>(st.client.getSetting(kStylesLength)));
    // The sheet is modal, so the styles are applied from inside this callback, while its page is
    // still open.
    automation::expectDialog("PStylePropertyDialog", [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.text(100), "1");
        // Each style asks the loss question again, so an answer is prepared before each of the two
        // calls.
        automation::expectDialog(StitchLossDlg::kTemplate, [](auto& q) { q.click(IDYES); });
        st.window->applyStyleByName("bold");
        EXPECT_EQ(d.text(100), "3") << "the open page shows the style's value";
        automation::expectDialog(StitchLossDlg::kTemplate, [](auto& q) { q.click(IDYES); });
        st.window->resetSelectionStyle();
        EXPECT_EQ(d.text(100), "5") << "and the reset style's";
        d.click(IDOK);
    });
    EXPECT_EQ(showSegmentSettingsSheet(st.s.app.getMainFrame(), selected, output, 1.0, 0, 0), 0);
    ASSERT_EQ(output.length(), 1);
    // The sheet opened with 1 and nothing was typed, so 5 shows that OK takes the refreshed value
    // and not the one it started with.
    EXPECT_EQ(output[0]->getString(), "5");
    // The settings put into the output list belong to the caller.
    for (PSetting* s : output) delete s;
    EXPECT_FALSE(outlineSeams().refreshOpenSettingsPages) << "the closed sheet is refreshed no more";
}

}  // namespace
