// The split laser pattern a person makes on the laser control page is saved
// with the design and is there when the design is opened again; and the main
// window's Segment Settings command opens the settings sheet on the
// selection, logging what OK changed as one undoable step.
#include "fosmere/LetteringSegments.h"
#include "outlinewin/UnifiedWindow.h"
#include "stitchpages/PSControlPage.h"
#include "stitchpages/tests/LaserWindow.h"
#include "testing/platform/TempDir.h"

using namespace pagestest;

namespace {

// The command travels as the WPARAM of a WM_COMMAND sent to the main frame, so these tests go
// through the frame's own event handling and not straight to a design window.
constexpr int kLaserFileAndPropertiesSegmentSettingsCommand = 1007;

int segmentSettingsCommand(LaserWindow& w) {
    // The result does not say whether a sheet opened. The tests below get 0 with nothing selected,
    // but 1 both when the sheet opens and when a read-only window or quick lettering keeps it
    // shut, so they also look at the log or the dialog scripts.
    PEvent e(w.s.app.getMainFrame(), WM_COMMAND, static_cast<WPARAM>(kLaserFileAndPropertiesSegmentSettingsCommand), 0);
    return w.s.app.getMainFrame()->processEvent(e);
}

TEST(LaserPatternsInTheDesignFile, APatternMadeOnTheControlPageIsThereWhenTheSavedDesignIsOpened) {
    LaserWindow w;
    w.addSegment(SCT_LaserCutRun, {make(gLaserCutRunPattern, 1)});
    // The choice is set through a static call and belongs to neither the window nor the dialog. It
    // has to be in place before the sheet opens, and it is set to 1 after the sheet closes so that
    // this 0 does not carry over into later tests.
    PSControlPage::setChoice(0);
    w.forward([&](ModalDialog& d) {
        goTo<PSPage>(d, "Laser Control");
        d.setText(5917, "64");
        d.setText(5923, "3");
        d.click(5935);
        d.click(IDOK);
    });
    PSControlPage::setChoice(1);
    ASSERT_EQ(w.design()->getNumSplitLaserPatterns(), 1);
    // This copy is taken before saving and serves as the reference for the comparison after
    // loading.
    SplitLaserPattern made;
    ASSERT_EQ(w.design()->getSplitLaserPattern(0, made), 0);

    TempDir dir;
    const PString path(dir.file("split.tvx"));
    auto* saved = dynamic_cast<UnifiedWindow*>(w.window);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->save(path), 0);
    // The file is loaded into a second, new window, so the values checked below must come from the
    // file and cannot be left over from the design still held in memory.
    auto* opened = dynamic_cast<UnifiedWindow*>(w.s.app.getMainFrame()->newUntitledDesignWindow());
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->loadFile(path), 0);
    UnifiedDesign& back = *opened->getUnifiedDesign();
    ASSERT_EQ(back.getNumSplitLaserPatterns(), 1);
    SplitLaserPattern read;
    ASSERT_EQ(back.getSplitLaserPattern(0, read), 0);
    EXPECT_EQ(read.getSpeed(), 64);
    EXPECT_EQ(read.getRepeat(), 3);
    EXPECT_EQ(read.getSplit(), 1);
    // Comparing with the earlier copy covers the values not typed in the dialog. The literal
    // checks above are still needed, because two equally wrong patterns would also compare as the
    // same.
    EXPECT_TRUE(read.sameValues(made));
}

TEST(SegmentSettingsCommand, OpensTheSheetOnTheSelectionAndOKIsOneUndoableStep) {
    LaserWindow w;
    w.addSegment(SCT_LaserCut, {make(gLaserCutPower, 50), make(gLaserCutRepeat, 2)});
    // The last argument leaves this segment unselected. Its repeat of 4 differs from both the old
    // 2 and the new 5, so a change that reached it by mistake would show.
    w.addSegment(SCT_LaserCut, {make(gLaserCutPower, 50), make(gLaserCutRepeat, 4)}, false);
    // The expected texts are made by the setting's own formatting, so the comparison with the edit
    // field does not depend on how a repeat is written.
    const std::string before = PSetting(&gLaserCutRepeat, 2).getString().str();
    const std::string typed = PSetting(&gLaserCutRepeat, 5).getString().str();
    // The script is registered before the command is sent, because the sheet is modal and runs
    // inside that call. A failed ASSERT in the lambda leaves only the script, not the whole test.
    automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
        ASSERT_NE(goTo<PSPage>(d, "Laser Cut"), nullptr);
        EXPECT_EQ(d.text(40006), before) << "the selected segment's value";
        d.focus(40006);
        d.setText(40006, typed);
        d.focus(IDOK);
        d.click(IDOK);
    });
    EXPECT_EQ(segmentSettingsCommand(w), 1);
    // If no sheet had opened, the expectations inside the script would never have run and could
    // not have failed. An empty list of unused scripts shows that it did run.
    EXPECT_TRUE(automation::unusedDialogScripts().empty()) << "the sheet opened";
    EXPECT_EQ(w.value(0, gLaserCutRepeat), typed);
    EXPECT_EQ(w.value(1, gLaserCutRepeat), PSetting(&gLaserCutRepeat, 4).getString().str()) << "not selected";
    ASSERT_EQ(w.log().length(), 1);
    w.log().undo();
    EXPECT_EQ(w.value(0, gLaserCutRepeat), before);

    // A cancelled sheet changes and logs nothing.
    automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
        d.setText(40006, typed);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(segmentSettingsCommand(w), 1);
    EXPECT_EQ(w.value(0, gLaserCutRepeat), before);
    // The length is still 1 after the undo above, so this one entry is the earlier OK and the
    // cancelled sheet added none.
    EXPECT_EQ(w.log().length(), 1);
}

TEST(SegmentSettingsCommand, OpensNoSheetWithoutASelectionOrOnAReadOnlyWindow) {
    LaserWindow w;
    w.addSegment(SCT_LaserCut, {make(gLaserCutPower, 50), make(gLaserCutRepeat, 2)}, false);
    EXPECT_EQ(segmentSettingsCommand(w), 0) << "nothing selected";
    w.addSegment(SCT_LaserCut, {make(gLaserCutPower, 50), make(gLaserCutRepeat, 2)});
    // The selected segment would open the sheet in a writable window, so the read-only flag is the
    // one thing that stops it here.
    w.window->setReadOnly(1);
    EXPECT_EQ(segmentSettingsCommand(w), 1);
    EXPECT_EQ(w.log().length(), 0);
    w.window->setReadOnly(0);
}

TEST(SegmentSettingsCommand, OpensNoSheetWhenTheSelectionHoldsQuickLettering) {
    // Made from a quick text or a quick name; plain lettering is not.
    const int kinds[][2] = {{1, 0}, {0, 1}};
    // Each round sets just one of the two flags: {1, 0} marks the lettering as quick text and {0,
    // 1} as a quick name. Either must be enough alone.
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind[0] ? "quick text" : "quick name");
        LaserWindow w;
        w.addSegment(SCT_LaserCut, {make(gLaserCutPower, 50), make(gLaserCutRepeat, 2)});
        auto* text = new PGTextSeg(nullptr, "Ann", SimplePath(), -1, 0);
        text->setFromQuickText(kind[0]);
        text->setFromQuickName(kind[1]);
        w.window->insertSegment(text, w.design()->getNumSegments(), 0);
        // The lettering joins the laser segment already selected, giving a mixed selection of two.
        // The laser segment alone would open the sheet, so the quick lettering is what prevents
        // it.
        PList<GenericSegment*> both = w.window->getSelection(0)->getSegments();
        both.add(text);
        w.window->setSelection(new PSelection(both), 1);
        EXPECT_EQ(segmentSettingsCommand(w), 1);
        EXPECT_EQ(w.log().length(), 0);
        // This second selection is never given to the window. It asks about the lettering alone,
        // and its answer goes from 1 to 0 once both flags are cleared, which shows that the flags
        // are read at the time of the call.
        PSelection lone(text);
        EXPECT_EQ(lone.hasQuickSeg(), 1);
        text->setFromQuickText(0);
        text->setFromQuickName(0);
        EXPECT_EQ(lone.hasQuickSeg(), 0) << "plain lettering";
    }
}

}  // namespace
