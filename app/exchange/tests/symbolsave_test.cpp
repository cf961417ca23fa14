// Save > Symbol...: the base line's direction in the status line ("?" at
// zero length, 0 for what rounds to 360), the name's ".sym" alone taken off,
// the symbol and its 25 x 25 picture written in the symbol folder and the
// symbol list read again after OK, and nothing written or listed after
// Escape, a click without a drag, Cancel or a changed selection.
#include "designwin/PCanvas.h"
#include "exchange/SymbolSave.h"
#include "fosmere/PSelection.h"
#include "imaging/Image.h"
#include "kestrow/PInputEvent.h"
#include "ostrane/ostrane.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/SymbolData.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/filedialog.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Event codes the tests hand to the tool as the second argument of a locator event.
constexpr UINT kMove = 0x601, kPress = 0x602, kRelease = 0x603;
constexpr int kSymbolCommand = 1058;

TEST(SymbolSaveRules, BaseLineDegreesAndTheNamesExtension) {
    const struct {
        // The expected value -1 stands for no direction. An end only 1e-10 away gets it too, so a
        // tiny line counts as zero length. Angles grow from the positive x axis towards positive
        // y, so (0, 10) gives 90.
        DPoint end;
        int degrees;
    } lines[] = {{DPoint(0, 0), -1},    {DPoint(10, 0), 0},   {DPoint(0, 10), 90},   {DPoint(-10, 0), 180},
                 {DPoint(0, -10), 270}, {DPoint(10, 10), 45}, {DPoint(1e-10, 0), -1}};
    for (const auto& l : lines)
        EXPECT_EQ(symbolsave::baseLineDegrees(DPoint(0, 0), l.end), l.degrees) << l.end.x << "," << l.end.y;
    // 359.6 rounds up to 360 and must come back as 0, while 359.4 below rounds down to 359.
    // Starting at (5, 5) shows that the angle is taken from the difference of the two points.
    const double r = 359.6 * 3.141592654 / 180;
    EXPECT_EQ(symbolsave::baseLineDegrees(DPoint(5, 5), DPoint(5 + std::cos(r), 5 + std::sin(r))), 0);
    const double s = 359.4 * 3.141592654 / 180;
    EXPECT_EQ(symbolsave::baseLineDegrees(DPoint(0, 0), DPoint(std::cos(s), std::sin(s))), 359);

    const struct {
        // One trailing .sym is removed in either case. Another extension stays, so arc.abc is kept
        // whole, and a.sym.sym loses just its last part.
        const char *chosen, *base;
    } names[] = {{"/s/arc.sym", "/s/arc"},
                 {"/s/arc.SYM", "/s/arc"},
                 {"/s/arc.abc", "/s/arc.abc"},
                 {"/s/symbol", "/s/symbol"},
                 {"/s/a.sym.sym", "/s/a.sym"}};
    for (const auto& n : names) EXPECT_EQ(symbolsave::basePathOf(n.chosen).str(), n.base) << n.chosen;
}

// Gives each test a window with one selected three-stitch segment, an empty symbol folder set in
// the workstation, and a tool already working on that selection. The tests feed the tool directly
// through send and key, not through the window.
struct SymbolFixture : ::testing::Test {
    apptest::StartedApp app;
    TempDir dir;
    UnifiedWindow* w = nullptr;
    PSelection* selection = nullptr;
    SymbolSave* tool = nullptr;
    std::string folder;
    SymbolFixture() {
        folder = dir.file("symbols");
        std::filesystem::create_directories(folder);
        app.workstation.setSymbolPath(folder.c_str());
        w = app.openWindow<UnifiedWindow>(PString("Design"));
        auto s = std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(40, 20), PStitch(80, 0)});
        w->getUnifiedDesign()->addSegment(std::move(s));
        w->getUnifiedDesign()->updateStitchDesign();
        auto* chosen = new PSelection;
        chosen->add(w->getUnifiedDesign()->segment(0));
        w->setSelectionQuietly(chosen, 1);
        // Read back from the window, so the tool gets the object the window reports; the menu test
        // compares this same pointer.
        selection = w->getSelection(0);
        tool = new SymbolSave(selection);
        w->setOwnedTool(tool);
    }
    // Returns the done flag, which is 1 once the gesture has ended. It also demands a return value
    // of 1 from the tool, so an event the tool declines has to be built by hand, as in the
    // changed-selection test.
    int send(UINT code, const DPoint& at, int shift = 0) {
        PLocatorEvent e(w->getCanvas(), code, at, 0, 0, shift, 0, 0, 0);
        int done = 0;
        EXPECT_EQ(tool->processEvent(e, done), 1);
        return done;
    }
    int key(int vk) {
        PEvent e(w->getCanvas(), 0x100, static_cast<WPARAM>(vk), 0);
        int done = 0;
        EXPECT_EQ(tool->processEvent(e, done), 1);
        return done;
    }
    std::string status() const { return getStatusText(2); }
    bool written(const char* name) const { return std::filesystem::exists(folder + "/" + name); }
};

TEST_F(SymbolFixture, ADraggedBaseLineAndANameWriteTheSymbolAndItsPictureAndListIt) {
    EXPECT_EQ(status(), "Click and drag to create baseline");
    EXPECT_EQ(send(kPress, DPoint(10, 10)), 0);
    EXPECT_EQ(status(), "Rotating: ? degrees");
    // From (10, 10) to (10, 30) the line runs 0 along x and 20 along y, hence 90 degrees.
    EXPECT_EQ(send(kMove, DPoint(10, 30)), 0);
    EXPECT_EQ(status(), "Rotating: 90 degrees");
    // The answer must be queued before the release, because the tool opens the file dialog while
    // it handles that event.
    platform::automation::expectFileDialog(folder + "/arc.sym", 1);
    EXPECT_EQ(send(kRelease, DPoint(10, 30)), 1);
    EXPECT_EQ(status(), "");

    const auto& shown = platform::automation::shownFileDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].open);
    EXPECT_EQ(shown[0].initialDir, folder);
    EXPECT_EQ(shown[0].defaultExtension, ".sym");
    EXPECT_EQ(shown[0].filters, (std::vector<std::string>{"Symbol Files (*.SYM)", "*.sym"}));
    EXPECT_TRUE(written("arc.sym"));
    imaging::Image picture;
    ASSERT_TRUE(imaging::loadImageFile(folder + "/arc.pcx", picture));
    EXPECT_EQ(picture.width, 25);
    EXPECT_EQ(picture.height, 25);
    // The list holds the bare name without folder or extension.
    EXPECT_EQ(gSymbolData.getNames(), std::vector<PString>{PString("arc")});
    // The design is as it was.
    EXPECT_EQ(w->getUnifiedDesign()->numSegs(), 1);
}

TEST_F(SymbolFixture, EscapeAClickWithoutADragOrCancelWritesAndListsNothing) {
    // Another key is taken and ends nothing; Escape ends the drag.
    send(kPress, DPoint(0, 0));
    EXPECT_EQ(key('A'), 0);
    EXPECT_EQ(key(27), 1);
    EXPECT_EQ(tool->getState(), SymbolSave::kFinished);
    // After cleanup the same tool takes a fresh press, so one test can run several gestures.
    tool->cleanup(0);

    // Press and release at one point: no dialog.
    send(kPress, DPoint(5, 5));
    EXPECT_EQ(send(kRelease, DPoint(5, 5)), 1);
    tool->cleanup(0);

    send(kPress, DPoint(0, 0));
    send(kMove, DPoint(20, 0));
    EXPECT_EQ(status(), "Rotating: 0 degrees");
    platform::automation::expectFileDialogCancel();
    EXPECT_EQ(send(kRelease, DPoint(20, 0)), 1);
    // The count covers the whole test: only the cancelled drag opened a dialog, not Escape or the
    // click.
    EXPECT_EQ(platform::automation::shownFileDialogs().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(gSymbolData.getNames().empty());
    // An empty folder here shows that the symbol list was not read at all.
    EXPECT_TRUE(gSymbolData.getFolder().isEmpty());
}

TEST_F(SymbolFixture, AChangedSelectionFinishesTheToolUnsaved) {
    send(kPress, DPoint(0, 0));
    // Swapping the selection in mid-drag leaves the tool with one that is no longer the window's.
    w->setSelectionQuietly(new PSelection, 1);
    PLocatorEvent e(w->getCanvas(), kRelease, DPoint(30, 0), 0, 0, 0, 0, 0, 0);
    int done = 0;
    // The tool declines the event with 0 yet still reports itself done.
    EXPECT_EQ(tool->processEvent(e, done), 0);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(SymbolFixture, TheGroupMenusSymbolItemStartsTheToolOverTheSelection) {
    PTool* made = nullptr;
    // The factory records the tool it makes, so the test can check that the menu command made
    // exactly this one current.
    outlineSeams().makeSymbolSaveTool = [&](PSelection* s) -> PTool* { return made = new SymbolSave(s); };
    PEvent command(w, WM_COMMAND, kSymbolCommand, 0);
    w->processCommandEvent(command);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(app.getCurrentTool(), made);
    EXPECT_EQ(static_cast<SymbolSave*>(made)->getSelection(), selection);
    // The lambda refers to a local variable, so it must not stay installed after the test.
    outlineSeams().makeSymbolSaveTool = nullptr;
}

}  // namespace
