// Style and effect hot keys at the real program's main window: one undoable
// change of the settings the next segments are made with, or of the selected
// segments' settings; a reset first when the user wants it, still one step; a
// dialog in front takes a style hot key.
#include "corrith/corrith.h"
#include "corvane/PCommandLog.h"
#include "corvane/PHotTable.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "dialogs/StitchLossDlg.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PControl.h"
#include "mainwin/MainSeams.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include "rastock/rastock.h"
#include "stitchsettings/PFlashDlg.h"
#include "stitchsettings/PSPage.h"
#include "stitchsettings/SettingsSheet.h"
#include "tamsic/PFStyle.h"
#include "testing/app/OneEditPage.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

// Two labels of the test's own. Settings refer to them by address, which ties a style's entry to
// the tool's and the segment's setting of the same label.
const PLabel kLength(9001, "hot length"), kDensity(9002, "hot density");

// Starts the program with a length of 2 and a density of 4 as tool settings, and keeps apart a
// client whose length is 1. The different lengths show whether a hot key reached the tool or the
// segment.
struct HotKeys {
    // A segment stitched with a length of 1 (it outlives the window).
    GenericStitchClient client{SCT_Run};
    apptest::StartedMainApp s;
    PSetting toolLength{&kLength, 2.0}, toolDensity{&kDensity, 4.0};
    DozWin* window = nullptr;
    HotKeys() {
        PList<PSetting*> list;
        list.add(&toolLength);
        list.add(&toolDensity);
        // The registry works on the two members themselves, so a hot key's change can be read
        // straight from toolLength and toolDensity.
        PathSegGlobals::theTTSettingListRegistry.registerSettingList(1, list);
        PSetting length(&kLength, 1.0);
        PList<PSetting*> segment;
        segment.add(&length);
        client.setSettingList(segment);
        window = s.app.getMainFrame()->newUntitledDesignWindow();
    }
    // The destructor's body runs before the members are destroyed, so the registry lets go of the
    // two settings while they still exist.
    ~HotKeys() { PathSegGlobals::theTTSettingListRegistry.clear(); }
    // The style travels as a pointer in the message and is handled within this call, so it only
    // has to live until the call returns.
    int press(PFStyle& hotkeysStyle) {
        PEvent e(s.app.getMainFrame(), kMsgStyleHotKey, 0, reinterpret_cast<LPARAM>(&hotkeysStyle));
        return s.app.getMainFrame()->processEvent(e);
    }
    // Steps are counted in the log of this window's canvas, which is where a tool setting change
    // is logged too.
    int logged() { return window->getCanvas()->getCommandLog()->length(); }
    // The value is a variant, and std::get throws if a setting holds something other than a
    // double.
    double value(const PSetting& setting) { return std::get<double>(setting.getValue()); }
    double segLength() { return std::get<double>(client.getSetting(kLength)->getValue()); }
};

PFStyle hotkeysStyle(double length, double density) {
    PFStyle st("hot");
    st.add(new PSetting(&kLength, length));
    st.add(new PSetting(&kDensity, density));
    return st;
}

TEST(HotKeys, AStyleChangesTheToolSettingsAsOneUndoableStep) {
    HotKeys h;
    ASSERT_TRUE(h.window);
    // Density 4 is what the tool already has, so only the length changes, from 2 to 3.
    PFStyle bold = hotkeysStyle(3.0, 4.0);
    EXPECT_EQ(h.press(bold), 1);
    EXPECT_EQ(h.value(h.toolLength), 3.0);
    EXPECT_EQ(h.segLength(), 1.0) << "a drawing tool is current: the segments stay";
    EXPECT_EQ(h.logged(), 1);
    // Pressed again it changes nothing and logs nothing.
    EXPECT_EQ(h.press(bold), 1);
    EXPECT_EQ(h.logged(), 1);
    h.window->getCanvas()->getCommandLog()->undo();
    EXPECT_EQ(h.value(h.toolLength), 2.0);
}

TEST(HotKeys, WithTheChoosingToolTheSelectedSegmentsChange) {
    HotKeys h;
    auto* tools = dynamic_cast<IToolApp*>(&h.s.app);
    PTool* choosing = tools->getDefaultTool();
    // Which settings a style reaches depends on the current tool: with the default tool it goes to
    // the selected segments, with a drawing tool to the tool settings.
    tools->setCurrentTool(choosing);
    PFStyle bold = hotkeysStyle(3.0, 4.0);
    h.press(bold);
    EXPECT_EQ(h.segLength(), 1.0) << "no selection: nothing to change";
    auto* seg = new PathSeg;
    // The segment uses the fixture's client by address, so segLength() reads what the hot key did
    // to the segment.
    seg->addStitchClient(&h.client);
    h.window->insertSegment(seg, 0, 0);
    h.window->setSelection(new PSelection(static_cast<GenericSegment*>(seg)), 1);
    // The segment's stitches are made again: its stitch edits would go.
    platform::automation::expectDialog(StitchLossDlg::kTemplate, [](auto& q) { q.click(IDYES); });
    h.press(bold);
    EXPECT_EQ(h.segLength(), 3.0);
    // The tool's length is still 2: a style given to the selection leaves the settings for new
    // segments alone.
    EXPECT_EQ(h.value(h.toolLength), 2.0);
}

TEST(HotKeys, AResetFirstIsTheSameStepAndStillEndsAtTheStyle) {
    HotKeys h;
    auto* ws = h.s.app.getWorkstationContext();
    ASSERT_TRUE(ws);
    ws->setAutoResetStyles(1);
    // Replaces the program's reset style with values unlike both the tool's and the hot key's, so
    // a reset that came last or was logged apart would show.
    outlineSeams().createResetStyle = [](PFStyle& reset) {
        reset.add(new PSetting(&kLength, 5.0));
        reset.add(new PSetting(&kDensity, 6.0));
        return 0;
    };
    // The length already holds the style's value: the reset changes it, so
    // the style must set it again.
    PFStyle same = hotkeysStyle(2.0, 7.0);
    // Length goes from 2 to 5 by the reset and back to 2 by the style, density from 4 to 6 to 7. A
    // style that skipped the length as already equal would leave it at 5.
    h.press(same);
    EXPECT_EQ(h.value(h.toolLength), 2.0);
    EXPECT_EQ(h.value(h.toolDensity), 7.0);
    EXPECT_EQ(h.logged(), 1);
    // One undo goes back past the reset as well: density returns to 4, not to 6.
    h.window->getCanvas()->getCommandLog()->undo();
    EXPECT_EQ(h.value(h.toolLength), 2.0);
    EXPECT_EQ(h.value(h.toolDensity), 4.0);
}

TEST(HotKeys, AStyleGivenToTheSelectionWhileASettingsSheetIsOpenShowsInItsPages) {
    HotKeys h;
    // The first page of the sheet is replaced by one with a single edit field for the length,
    // which the test reads as control 100.
    settingsPageMakers()[0].factory = [](PWindowObject* parent, const SettingsPageArgs&) -> PSPage* {
        return new apptest::OneEditPage(parent, &kLength);
    };
    auto* tools = dynamic_cast<IToolApp*>(&h.s.app);
    PTool* choosing = tools->getDefaultTool();
    tools->setCurrentTool(choosing);
    auto* seg = new PathSeg;
    seg->addStitchClient(&h.client);
    h.window->insertSegment(seg, 0, 0);
    h.window->setSelection(new PSelection(static_cast<GenericSegment*>(seg)), 1);
    PList<PSetting*> selected, output;
    // The sheet only reads the list it is given.
    selected.add(const_cast<PSetting*>(h.client.getSetting(kLength)));
    platform::automation::expectDialog("PStylePropertyDialog", [&](platform::automation::ModalDialog& d) {
        EXPECT_EQ(d.text(100), "1");
        // Announced from inside the open sheet, because the hot key pressed below raises this
        // question on top of it.
        platform::automation::expectDialog(StitchLossDlg::kTemplate, [](auto& q) { q.click(IDYES); });
        PFStyle bold = hotkeysStyle(3.0, 4.0);
        h.press(bold);
        EXPECT_EQ(h.segLength(), 3.0) << "the main window gave the selection the style";
        EXPECT_EQ(d.text(100), "3") << "the open page shows it";
        d.click(IDOK);
    });
    EXPECT_EQ(showSegmentSettingsSheet(h.s.app.getMainFrame(), selected, output, 1.0, 0, 0), 0);
    // The sheet hands back the one length setting, with the 3 that came from the hot key and was
    // never typed in the field.
    ASSERT_EQ(output.length(), 1);
    EXPECT_EQ(output[0]->getString(), "3");
    // The settings in the output list belong to the caller, who has to delete them.
    for (PSetting* s : output) delete s;
}

TEST(HotKeys, StylesOffersTheSelectedSegmentsSettingsWithTheirValues) {
    HotKeys h;
    auto* seg = new PathSeg;
    seg->addStitchClient(&h.client);
    h.window->insertSegment(seg, 0, 0);
    // Each label once: the selection's value where it has one, the
    // registered one elsewhere.
    auto offered = [&] {
        std::map<std::string, std::string> values;
        std::set<const PLabel*> seen;
        platform::automation::expectDialog("FLASHDLG", [&](platform::automation::ModalDialog& d) {
            auto* dialog = dynamic_cast<PFlashDlg*>(PWindowObject::getWinPtr(d.hwnd()));
            ASSERT_NE(dialog, nullptr);
            // Labels, not their texts, are once each: two labels may show
            // the same text ("Density:").
            for (PSetting* s : dialog->getAllSettings().getSettings()) {
                EXPECT_TRUE(seen.insert(s->getLabel()).second) << s->getLabel()->getLabel().str();
                values[s->getLabel()->getLabel().str()] = s->getString().str();
            }
            // The dialog is ended as cancelled once its settings are read, so the look at them
            // does not change the design or the tool.
            d.end(IDCANCEL);
        });
        // Returns only after the dialog is closed, so the handler above has filled the map by the
        // time it is returned.
        h.s.app.getMainFrame()->showStyles();
        return values;
    };
    const std::map<std::string, std::string> registered = offered();
    // With nothing selected the tool's values show, 2 and 4. at() throws for a missing label, so
    // one that is not offered cannot pass as an empty text.
    EXPECT_EQ(registered.at("hot length"), "2");
    EXPECT_EQ(registered.at("hot density"), "4");
    h.window->setSelection(new PSelection(static_cast<GenericSegment*>(seg)), 1);
    const std::map<std::string, std::string> selected = offered();
    EXPECT_EQ(selected.at("hot length"), "1") << "the selected run's length";
    EXPECT_EQ(selected.at("hot density"), "4");
}

TEST(HotKeys, ADialogInFrontTakesAStyleNotAnEffect) {
    HotKeys h;
    // A window of the dialog class, on top of its own.
    struct Catcher : PWindow {
        Catcher() : PWindow(nullptr, "dialog") {}
        // The class name is what makes this plain window count as a dialog for the main window.
        const char* getClassName() const override { return "PDialog"; }
        int styles = 0;
        int processEvent(PEvent& e) override {
            // Counts the styles it receives and answers with the count, so the first one answers
            // 1. Other messages go on to the base window.
            if (e.getMessage() == kMsgStyleHotKey) return ++styles;
            return PWindow::processEvent(e);
        }
    };
    Catcher dialog;
    ASSERT_TRUE(h.s.app.makeWindow(&dialog));
    dialog.show();
    // The main window hands a style to the dialog in front, so this one has to be in the
    // foreground before the key is pressed.
    SetForegroundWindow(dialog.getHWND());
    PFStyle bold = hotkeysStyle(3.0, 4.0);
    EXPECT_EQ(h.press(bold), 1);
    EXPECT_EQ(dialog.styles, 1);
    // The tool's length is still 2, so the style went to the dialog instead of the tool, not to
    // both.
    EXPECT_EQ(h.value(h.toolLength), 2.0);
    PFEffect effect;
    effect.add(new PSetting(&kDensity, 9.0));
    PEvent e(h.s.app.getMainFrame(), kMsgEffectHotKey, 0, reinterpret_cast<LPARAM>(&effect));
    h.s.app.getMainFrame()->processEvent(e);
    EXPECT_EQ(dialog.styles, 1);
    // The effect passed the dialog by and set the tool's density from 4 to 9, although the dialog
    // was still open.
    EXPECT_EQ(h.value(h.toolDensity), 9.0);
    // The window is destroyed while its object and the program still exist, as both go only at the
    // end of the test.
    dialog.destroy();
}

}  // namespace
