// A person at the test X server works on a design of a million stitches in
// the real program: the bundled "ring.dst", its stitches repeated until
// there are a million and written with the program's own DST writer, opens
// and is drawn (Open's read-only box cleared, as the person left it
// before); Ctrl+A selects it all, Move on the Transformation tool bar
// moves it by 10 mm and 0 and File > Save As writes it, Ctrl+Z puts it
// back and Save As writes it again. Read back, the first file holds the
// stitches moved across, the second the very stitches the opened file did.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "corvane/PDockableToolBar.h"
#include "corvane/PToolBar.h"
#include "firrow/StitchFile.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/XClient.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDisplacementCaption = "Enter Displacement";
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
    // The program laid out here on the same file gives the button's place.
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat(file.c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    ASSERT_GE(laidOut->getStcDesign().getStcNumber(), kMillion);
    const HWND move = moveButton();
    ASSERT_NE(move, nullptr);
    measureCanvas(laidOut->getCanvas());

    // Machine files open read-only until a person clears Open's read-only
    // box, which the program remembers: this person cleared it before.
    {
        std::ofstream state(program->folder().data() / "qrdstate.ini", std::ios::binary | std::ios::app);
        state << "\r\n[Open Dialog]\r\nRead Only=0\r\n";
    }
    ASSERT_TRUE(startOn(file));
    const std::vector<uint32_t> drawn = settled();
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << "the design window has the keyboard";
    person->type(keysym::kA, {keysym::kControl});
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
    person->type(keysym::kTab);
    ASSERT_TRUE(person->typeText("0"));
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kDisplacementCaption, 0); }, 10000))
        << "the dialog ended" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 10000));
    ASSERT_TRUE(changesFrom(selected)) << "the million stitches moved" << program->standardError();
    // Saved moved, then after Ctrl+Z saved again, both as DST files; the
    // program closed.
    ASSERT_TRUE(saveAs(work / "moved.dst")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.dst")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    auto read = [](const fs::path& path) {
        PStitchFileData d;
        EXPECT_EQ(PStitchFile::read(PString(path.string()), PDFF_DST, d), PStitchFile::Ok) << path;
        return d.stitches;
    };
    const std::vector<PStitch> opened = read(file);
    const std::vector<PStitch> moved = read(work / "moved.dst");
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.back().x, opened.back().x + 100) << "the saved move is in the file: 10 mm across";
    EXPECT_EQ(moved.back().y, opened.back().y) << "not up or down";
    const std::vector<PStitch> undone = read(work / "undone.dst");
    ASSERT_EQ(undone.size(), opened.size());
    EXPECT_TRUE(undone == opened) << "the undone design's file holds the opened file's stitches, every one";
}

}  // namespace
