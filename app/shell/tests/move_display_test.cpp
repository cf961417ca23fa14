// A person at the test X server moves a segment by a typed distance in the
// real program started on the bundled "shapes.tvx": the outline strip's
// move to the start selects the run, Move on the Transformation tool bar
// (clicked again when the first click only woke the window) asks for the
// displacement, 10 and 0 (mm) move the run and its stitches, Ctrl+Z puts
// them back and Ctrl+Y moves them again; saved as a design file and opened
// again, the run lies 10 mm right and the other segments are where they
// were. The places of the buttons are read from the same program laid out
// in this process, whose pixels the display shows.
// Skipped without the test server.
#include "corvane/PDockableToolBar.h"
#include "corvane/PToolBar.h"
#include "designwin/PCanvas.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/RealProgram.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMainTitle = "Tavik Brindlemar";
constexpr const char* kMoveCaption = "Enter Displacement";
constexpr uint32_t kXkReturn = 0xff0d, kXkEscape = 0xff1b, kXkTab = 0xff09, kXkControl = 0xffe3, kXkA = 0x61,
                   kXkS = 0x73, kXkY = 0x79, kXkZ = 0x7a;
constexpr int kMoveCommand = 32776;

struct Extent {
    DPoint lo, hi;
};
std::vector<Extent> extents(UnifiedWindow* w) {
    std::vector<Extent> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        Extent e;
        w->getDesign()->segment(i)->getMinMax(e.lo, e.hi);
        out.push_back(e);
    }
    return out;
}

class MoveOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
        // The buttons' places come from the program laid out in this process;
        // after other tests here that layout no longer matches the started
        // program's, so the walk runs in a process of its own (as ctest runs
        // every test). The test running counts itself.
        const auto* unit = ::testing::UnitTest::GetInstance();
        if (unit->successful_test_count() + unit->failed_test_count() > 1)
            GTEST_SKIP() << "runs only as the first test of its process";
        here = std::make_unique<apptest::StartedMainApp>();
        platform::automation::setStrictModals(true);
        // Shown as the program shows itself, so that its bars are laid out.
        here->app.getMainFrame()->show(SW_SHOW);
        if (!outlineSeams().makeMoveGroupCmd) GTEST_SKIP() << "the program has no move command yet";
        person = std::make_unique<XClient>();
        ASSERT_TRUE(person->ok());
        program = std::make_unique<apptest::RealProgram>(BRINDLEMAR_EXE);
        program->setEnv("DISPLAY", XClient::testDisplay());
        work = program->folder().root() / "work";
        fs::create_directories(work);
        fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "shapes.tvx", work / "shapes.tvx");
    }

    // Where the centre of a window of the program laid out here lies on the
    // screen.
    std::optional<POINT> screenCentreOf(HWND hwnd) {
        if (!hwnd) return std::nullopt;
        RECT r, mainRect;
        GetWindowRect(hwnd, &r);
        GetWindowRect(here->app.getMainFrame()->getHWND(), &mainRect);
        XClient::Rect g = person->geometry(main);
        return POINT{g.x + (r.left - mainRect.left) + (r.right - r.left) / 2,
                     g.y + (r.top - mainRect.top) + (r.bottom - r.top) / 2};
    }
    HWND transformationMoveButton() {
        for (PDockableToolBar* bar : here->app.getToolBars()) {
            PToolBar* inner = bar ? bar->getToolBar() : nullptr;
            for (int i = 0; inner && i < inner->numTools(); ++i)
                if (PCButton* b = inner->getButtonAtIndex(i); b && b->getId() == kMoveCommand) return b->getHWND();
        }
        return nullptr;
    }
    // What the canvas of the design window shows (the status line and the
    // strips may say other things meanwhile).
    std::vector<uint32_t> shown() {
        int w = 0, h = 0;
        const std::vector<uint32_t> all = person->screenshot(main, w, h);
        if (canvasArea.right <= canvasArea.left) return all;
        std::vector<uint32_t> part;
        for (int y = std::max(0, static_cast<int>(canvasArea.top));
             y < std::min(h, static_cast<int>(canvasArea.bottom)); ++y)
            for (int x = std::max(0, static_cast<int>(canvasArea.left));
                 x < std::min(w, static_cast<int>(canvasArea.right)); ++x)
                part.push_back(all[static_cast<size_t>(y * w + x)]);
        return part;
    }
    RECT canvasArea{0, 0, 0, 0};  // relative to the main window
    bool changesFrom(const std::vector<uint32_t>& before) {
        return XClient::waitFor([&] { return shown() != before; }, 10000);
    }
    bool shows(const std::vector<uint32_t>& picture) {
        return XClient::waitFor([&] { return shown() == picture; }, 10000);
    }

    std::unique_ptr<apptest::StartedMainApp> here;
    std::unique_ptr<XClient> person;
    std::unique_ptr<apptest::RealProgram> program;
    fs::path work;
    uint32_t main = 0;
};

TEST_F(MoveOnDisplay, TheRunMovesByTheTypedDistanceUndoesRedoesAndIsSavedThere) {
    // The program laid out here on the same design gives the buttons' places.
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const std::vector<Extent> before = extents(laidOut);
    ASSERT_EQ(before.size(), 3u);
    const double tenMillimetres = 100 * laidOut->getUnitFactor();
    ASSERT_NE(laidOut->getDozRibbon(), nullptr);
    ASSERT_NE(laidOut->getDozRibbon()->getMoveToEndsButton(), nullptr);
    const HWND toEnds = laidOut->getDozRibbon()->getMoveToEndsButton()->getHWND();
    const HWND moveButton = transformationMoveButton();
    if (PCanvas* canvas = laidOut->getCanvas()) {
        RECT r, m;
        GetWindowRect(canvas->getHWND(), &r);
        GetWindowRect(frame->getHWND(), &m);
        canvasArea = RECT{r.left - m.left, r.top - m.top, r.right - m.left, r.bottom - m.top};
    }
    ASSERT_NE(moveButton, nullptr);

    ASSERT_TRUE(program->start({(work / "shapes.tvx").string()}));
    main = person->findWindow(kMainTitle, 20000);
    ASSERT_NE(main, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << program->standardError();
    const std::vector<uint32_t> original = shown();

    // The outline strip's move to the ends, to the start (the left button),
    // selects the first segment, the run; the selection box shows.
    const auto toStart = screenCentreOf(toEnds);
    ASSERT_TRUE(toStart);
    person->click(toStart->x, toStart->y);
    ASSERT_TRUE(changesFrom(original)) << "the run is selected" << program->standardError();
    const std::vector<uint32_t> selected = shown();
    // Move, then 10 and 0 in the displacement dialog.
    const auto move = screenCentreOf(moveButton);
    ASSERT_TRUE(move);
    // A person whose click went unanswered clicks again.
    uint32_t dialog = 0;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        person->click(move->x, move->y);
        dialog = person->findWindow(kMoveCaption, 4000);
    }
    ASSERT_NE(dialog, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    // Typed without a pause: the keys after the Tab reach the field it moves to.
    ASSERT_TRUE(person->typeText("10"));
    person->type(kXkTab);
    ASSERT_TRUE(person->typeText("0"));
    person->type(kXkReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown(kMoveCaption); }, 10000))
        << "the dialog ended" << program->standardError();
    ASSERT_TRUE(changesFrom(selected)) << "the run and its stitches moved";
    // The keys go to the main window again, as the dialog ended.
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << "the main window has the keyboard back";
    // What the window holds after each key is read from a design file saved
    // by File > Save As: the canvas may be drawn again at any moment.
    auto saveAs = [&](const fs::path& file) {
        const XClient::Rect g = person->geometry(main);
        person->click(g.x + 15, g.y + 9);
        if (!person->findWindow("", 4000)) return false;
        person->type(kXkA);
        if (!XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 5000))
            return false;
        if (!person->typeText(file.string())) return false;
        person->type(kXkReturn);
        return XClient::waitFor([&] { return fs::exists(file); }, 10000) && person->waitForFocus(main, 5000);
    };
    // Ctrl+Z puts it back; Ctrl+Y moves it again.
    person->type(kXkZ, {kXkControl});
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->type(kXkY, {kXkControl});
    ASSERT_TRUE(saveAs(work / "moved.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(kXkEscape);

    UnifiedWindow* undone = frame->openFileWithOwnFormat((work / "undone.tvx").c_str(), 0, 1);
    ASSERT_NE(undone, nullptr);
    const std::vector<Extent> back = extents(undone);
    ASSERT_EQ(back.size(), before.size());
    for (size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(back[i].lo.x, before[i].lo.x, 1e-6);
        EXPECT_NEAR(back[i].hi.y, before[i].hi.y, 1e-6);
    }
    // Opened again: the run 10 mm right, the others where they were.
    UnifiedWindow* reopened = frame->openFileWithOwnFormat((work / "moved.tvx").c_str(), 0, 1);
    ASSERT_NE(reopened, nullptr);
    const std::vector<Extent> after = extents(reopened);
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
