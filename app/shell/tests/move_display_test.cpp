// A person at the test X server moves a segment by a typed distance in the
// real program started on the bundled "shapes.tvx": the outline strip's
// move to the start selects the run, Move on the Transformation tool bar
// (clicked again when the first click only woke the window) asks for the
// displacement, 10 and 0 (mm) move the run and its stitches, Ctrl+Z puts
// them back and Ctrl+Y moves them again; saved as a design file and opened
// again, the run lies 10 mm right and the other segments are where they
// were. The places of the buttons are read from the same program laid out
// in this process, whose pixels the display shows.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "corvane/PDockableToolBar.h"
#include "corvane/PToolBar.h"
#include "designwin/PCanvas.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMoveCaption = "Enter Displacement";
constexpr int kMoveCommand = 32776;

struct Extent {
    DPoint lo, hi;
};
std::vector<Extent> moveDisplayExtents(UnifiedWindow* w) {
    std::vector<Extent> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        Extent e;
        w->getDesign()->segment(i)->getMinMax(e.lo, e.hi);
        out.push_back(e);
    }
    return out;
}

class MoveOnDisplay : public apptest::LaidOutWalk {
protected:
    void SetUp() override {
        apptest::LaidOutWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!outlineSeams().makeMoveGroupCmd) GTEST_SKIP() << "the program has no move command yet";
    }
    HWND transformationMoveButton() {
        for (PDockableToolBar* bar : here->app.getToolBars()) {
            PToolBar* inner = bar ? bar->getToolBar() : nullptr;
            for (int i = 0; inner && i < inner->numTools(); ++i)
                if (PCButton* b = inner->getButtonAtIndex(i); b && b->getId() == kMoveCommand) return b->getHWND();
        }
        return nullptr;
    }
};

TEST_F(MoveOnDisplay, TheRunMovesByTheTypedDistanceUndoesRedoesAndIsSavedThere) {
    // The program laid out here on the same design gives the buttons' places.
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const std::vector<Extent> before = moveDisplayExtents(laidOut);
    ASSERT_EQ(before.size(), 3u);
    const double tenMillimetres = 100 * laidOut->getUnitFactor();
    ASSERT_NE(laidOut->getDozRibbon(), nullptr);
    ASSERT_NE(laidOut->getDozRibbon()->getMoveToEndsButton(), nullptr);
    const HWND toEnds = laidOut->getDozRibbon()->getMoveToEndsButton()->getHWND();
    const HWND moveButton = transformationMoveButton();
    measureCanvas(laidOut->getCanvas());
    ASSERT_NE(moveButton, nullptr);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> original = settled();  // the window drawn whole, not half way

    // The outline strip's move to the ends, to the start (the left button),
    // selects the first segment, the run; the selection box shows.
    const auto toStart = screenCentreOf(toEnds);
    ASSERT_TRUE(toStart);
    person->click(toStart->x, toStart->y);
    ASSERT_TRUE(changesFrom(original)) << "the run is selected" << program->standardError();
    const std::vector<uint32_t> selected = settled();
    // Move, then 10 and 0 in the displacement dialog.
    const auto move = screenCentreOf(moveButton);
    ASSERT_TRUE(move);
    // A person whose click went unanswered clicks again.
    uint32_t dialog = 0;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        person->click(move->x, move->y);
        dialog = shownWindow(kMoveCaption, 4000);
    }
    ASSERT_NE(dialog, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    // Typed without a pause: the keys after the Tab reach the field it moves to.
    ASSERT_TRUE(person->typeText("10"));
    person->type(keysym::kTab);
    ASSERT_TRUE(person->typeText("0"));
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kMoveCaption, 0); }, 10000))
        << "the dialog ended" << program->standardError();
    ASSERT_TRUE(changesFrom(selected)) << "the run and its stitches moved";
    // The keys go to the main window again, as the dialog ended.
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << "the main window has the keyboard back";
    // What the window holds after each key is read from a design file saved
    // by File > Save As: the canvas may be drawn again at any moment.
    // Ctrl+Z puts it back; Ctrl+Y moves it again.
    person->type(keysym::kZ, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->type(keysym::kY, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "moved.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    UnifiedWindow* undone = frame->openFileWithOwnFormat((work / "undone.tvx").c_str(), 0, 1);
    ASSERT_NE(undone, nullptr);
    const std::vector<Extent> back = moveDisplayExtents(undone);
    ASSERT_EQ(back.size(), before.size());
    for (size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(back[i].lo.x, before[i].lo.x, 1e-6);
        EXPECT_NEAR(back[i].hi.y, before[i].hi.y, 1e-6);
    }
    // Opened again: the run 10 mm right, the others where they were.
    UnifiedWindow* reopened = frame->openFileWithOwnFormat((work / "moved.tvx").c_str(), 0, 1);
    ASSERT_NE(reopened, nullptr);
    const std::vector<Extent> after = moveDisplayExtents(reopened);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NEAR(after[0].lo.x, before[0].lo.x + tenMillimetres, 1e-6);
    EXPECT_NEAR(after[0].hi.x, before[0].hi.x + tenMillimetres, 1e-6);
    EXPECT_NEAR(after[0].lo.y, before[0].lo.y, 1e-6);
    for (size_t i = 1; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(after[i].lo.x, before[i].lo.x, 1e-6);
        EXPECT_NEAR(after[i].hi.y, before[i].hi.y, 1e-6);
    }
}

}  // namespace
