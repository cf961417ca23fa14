// A person at the test X server works on a design of a million stitches in
// the real program: the bundled "ring.dst", its stitches repeated until
// there are a million and written with the program's own DST writer, opens
// and is drawn; Ctrl+A selects it all, Move on the Transformation tool bar
// moves it by 10 mm and 0, Ctrl+Z puts it back, and File > Save As writes
// it. Opened again, the saved design holds the very stitches the file did.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "corvane/PDockableToolBar.h"
#include "corvane/PToolBar.h"
#include "firrow/StitchFile.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/XClient.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDisplacementCaption = "Enter Displacement";
constexpr uint32_t kLargeXkReturn = 0xff0d, kLargeXkTab = 0xff09, kLargeXkControl = 0xffe3, kLargeXkA = 0x61,
                   kLargeXkZ = 0x7a;
constexpr int kTransformationMove = 32776;
constexpr int kMillion = 1000000;

class LargeDesignOnDisplay : public apptest::LaidOutWalk {
protected:
    void SetUp() override {
        apptest::LaidOutWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!outlineSeams().makeMoveGroupCmd) GTEST_SKIP() << "the program has no move command yet";
    }
    HWND moveButton() {
        for (PDockableToolBar* bar : here->app.getToolBars()) {
            PToolBar* inner = bar ? bar->getToolBar() : nullptr;
            for (int i = 0; inner && i < inner->numTools(); ++i)
                if (PCButton* b = inner->getButtonAtIndex(i); b && b->getId() == kTransformationMove)
                    return b->getHWND();
        }
        return nullptr;
    }
    // The shipped sample's stitches over and over, a million in all, in a
    // DST file the program's writer writes.
    fs::path millionStitchFile() {
        PStitchFileData ring;
        const fs::path sample = fs::path(BRIND_SAMPLES_DIR) / "designs" / "ring.dst";
        if (PStitchFile::read(PString(sample.string()), PDFF_DST, ring) != PStitchFile::Ok || ring.stitches.empty())
            return {};
        PStitchFileData large = ring;
        large.stitches.clear();
        large.stitches.reserve(kMillion);
        while (large.stitches.size() < kMillion) {
            const size_t n = std::min(ring.stitches.size(), kMillion - large.stitches.size());
            large.stitches.insert(large.stitches.end(), ring.stitches.begin(), ring.stitches.begin() + long(n));
        }
        const fs::path file = work / "million.dst";
        if (PStitchFile::write(PString(file.string()), PDFF_DST, large) != PStitchFile::Ok) return {};
        return file;
    }
};

TEST_F(LargeDesignOnDisplay, AMillionStitchesMoveUndoAndSaveAsTheyWere) {
    const fs::path file = millionStitchFile();
    ASSERT_FALSE(file.empty()) << "the large file was written";
    // The program laid out here on the same file gives the button's place
    // and the stitches the file holds.
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat(file.c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const std::vector<PStitch> opened = laidOut->getStcDesign().getStitches();
    ASSERT_GE(opened.size(), static_cast<size_t>(kMillion));
    const HWND move = moveButton();
    ASSERT_NE(move, nullptr);

    ASSERT_TRUE(startOn(file));
    const std::vector<uint32_t> drawn = settled();
    person->type(kLargeXkA, {kLargeXkControl});
    ASSERT_TRUE(changesFrom(drawn)) << "Ctrl+A shows the design selected" << program->standardError();
    const std::vector<uint32_t> selected = settled();

    const auto at = screenCentreOf(move);
    ASSERT_TRUE(at);
    // A person whose click went unanswered clicks again.
    uint32_t dialog = 0;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        person->click(at->x, at->y);
        dialog = shownWindow(kDisplacementCaption, 4000);
    }
    ASSERT_NE(dialog, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    ASSERT_TRUE(person->typeText("10"));
    person->type(kLargeXkTab);
    ASSERT_TRUE(person->typeText("0"));
    person->type(kLargeXkReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kDisplacementCaption, 0); }, 10000))
        << "the dialog ended" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 10000));
    ASSERT_TRUE(changesFrom(selected)) << "the million stitches moved" << program->standardError();
    // Saved moved, then after Ctrl+Z saved again; the program closed.
    ASSERT_TRUE(savedThenUndone(work / "moved.tvx", work / "undone.tvx"));

    UnifiedWindow* moved = frame->openFileWithOwnFormat((work / "moved.tvx").c_str(), 0, 1);
    ASSERT_NE(moved, nullptr);
    const std::vector<PStitch> shifted = moved->getStcDesign().getStitches();
    ASSERT_EQ(shifted.size(), opened.size());
    EXPECT_NE(shifted.front().x, opened.front().x) << "the saved move is in the file";
    EXPECT_EQ(shifted.back().y, opened.back().y) << "moved across, not up or down";
    UnifiedWindow* undone = frame->openFileWithOwnFormat((work / "undone.tvx").c_str(), 0, 1);
    ASSERT_NE(undone, nullptr);
    const std::vector<PStitch> back = undone->getStcDesign().getStitches();
    ASSERT_EQ(back.size(), opened.size());
    EXPECT_TRUE(back == opened) << "the undone design's stitches are the file's, every one";
}

}  // namespace
