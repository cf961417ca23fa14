// A person at the test X server works at a stitch of the bundled
// "shapes.tvx" in the real program: the outline strip's "Move to next
// command" puts the window in stitch mode at the design's first command;
// that command joins two segments and belongs to neither, so "Move by 10"
// backwards goes into the first; the menu key (Ctrl+E) shows the stitch
// menu, whose last item "Insert Outline Segment" splits the segment there,
// one segment more; Ctrl+Z takes
// it back. Then the player strip plays the design and the window is closed
// while it draws: Cancel at the save prompt keeps the program and the player
// running, No lets the program end cleanly. The places of the buttons are
// read from the same program laid out in this process. Skipped without the
// test server.
#include "designwin/DrawRibbon.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/XClient.h"
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

class StitchSplitOnDisplay : public apptest::LaidOutWalk {
protected:
    int segmentsIn(const fs::path& file) {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        return w ? w->getDesign()->numSegs() : -1;
    }
    // Ctrl+E, then the stitch menu's last item: true once the canvas shows
    // the change. A try that changed nothing is escaped, so that no menu
    // stays open to swallow the next press.
    bool insertOutlineSegmentByMenu(const std::vector<uint32_t>& before) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            person->type(keysym::kE, {keysym::kControl});
            if (!shownWindow("", 4000)) continue;
            person->type(keysym::kUp);
            person->type(keysym::kReturn);
            if (changesFrom(before)) return true;
            person->type(keysym::kEscape);
            (void)settled();
        }
        return false;
    }
};

TEST_F(StitchSplitOnDisplay, InsertOutlineSegmentAtAStitchUndoAndCloseWhileThePlayerDraws) {
    UnifiedWindow* laidOut = here->app.getMainFrame()->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const int segments = laidOut->getDesign()->numSegs();
    DozRibbon* strip = laidOut->getDozRibbon();
    ASSERT_TRUE(strip && strip->getMoveByCommandButton());
    const auto byCommand = screenCentreOf(strip->getMoveByCommandButton()->getHWND());
    ASSERT_TRUE(byCommand);
    ASSERT_TRUE(strip->getMoveBy10Button());
    const auto byTen = screenCentreOf(strip->getMoveBy10Button()->getHWND());
    ASSERT_TRUE(byTen);
    // The player strip as the program shows it when its toggle is on.
    ASSERT_NE(laidOut->getRibbon(), nullptr);
    ASSERT_NE(laidOut->getRibbon()->getShowDrawRibbonCheck(), nullptr);
    const auto toggle = screenCentreOf(laidOut->getRibbon()->getShowDrawRibbonCheck()->getHWND());
    ASSERT_TRUE(toggle);
    const bool stripOpen = laidOut->isDrawRibbonVisible();
    measureCanvas(laidOut->getCanvas());
    const RECT openCanvas = canvasArea;
    laidOut->showDrawRibbon();
    ASSERT_NE(laidOut->getDrawRibbon(), nullptr);
    ASSERT_NE(laidOut->getDrawRibbon()->getPlayForwardRadio(), nullptr);
    const auto play = screenCentreOf(laidOut->getDrawRibbon()->getPlayForwardRadio()->getHWND());
    ASSERT_TRUE(play);
    measureCanvas(laidOut->getCanvas());
    const RECT playerCanvas = canvasArea;
    canvasArea = stripOpen ? playerCanvas : openCanvas;

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    std::vector<uint32_t> before = settled();
    // Forward to the first command: the window goes to stitch mode there.
    person->moveTo(byCommand->x, byCommand->y);
    person->click(byCommand->x, byCommand->y, 3);
    ASSERT_TRUE(changesFrom(before)) << "the strip marks the command: " << program->standardError();
    const std::vector<uint32_t> atCommand = settled();
    // Ten stitches back: inside the first segment, away from its points.
    person->moveTo(byTen->x, byTen->y);
    person->click(byTen->x, byTen->y);
    ASSERT_TRUE(changesFrom(atCommand)) << "the marker steps back: " << program->standardError();
    person->moveTo(byCommand->x + 200, byCommand->y + 200);
    const std::vector<uint32_t> inSegment = settled();

    ASSERT_TRUE(insertOutlineSegmentByMenu(inSegment)) << "the segment splits: " << program->standardError();
    (void)settled();
    ASSERT_TRUE(saveAs(work / "split.tvx")) << program->standardError();
    EXPECT_EQ(segmentsIn(work / "split.tvx"), segments + 1);

    // Ctrl+Z: the segment whole again.
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    EXPECT_EQ(segmentsIn(work / "undone.tvx"), segments);
    // A change after the save, so that closing asks.
    person->type(keysym::kY, {keysym::kControl});
    (void)settled();

    // The player strip, then Play Forward: the canvas draws on.
    if (!stripOpen) {
        clickOn(*toggle);
        person->moveTo(0, 0);
        (void)person->caughtUp(main, 10000);
        canvasArea = playerCanvas;
    }
    const std::vector<uint32_t> whole = settled();
    ASSERT_TRUE(clickUntilShownChanges(*play, whole)) << "the player draws" << program->standardError();
    person->moveTo(0, 0);

    // Closing asks first; Cancel keeps the program, and the player goes on.
    person->close(main);
    ASSERT_TRUE(XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 5000))
        << "the save prompt: " << program->standardError();
    person->type(keysym::kEscape);
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << program->standardError();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(program->isRunning()) << "Cancel keeps the program";

    // No: the program ends cleanly with the player stopped on the way.
    person->close(main);
    ASSERT_TRUE(XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 5000))
        << "the save prompt again: " << program->standardError();
    person->type(keysym::kN);
    EXPECT_EQ(program->wait(), 0) << program->standardError();
}

}  // namespace
