// A person at the test X server gives a segment another thread on the
// settings ribbon of the real program, started on the bundled "shapes.tvx"
// as shipped (a run on the first needle, a satin column on the second, a
// fill on the third, each sewn with its thread): with the Path Edit select
// tool a click on the run selects it, and a press on the third needle of
// the needle bar picks that thread in the ribbon's colour view (which takes
// no room of its own). The canvas then draws the run in the third thread's
// colour; saved by File > Save As and read back, the run has needle 3, its
// thread setting names it and its stitches are sewn with it. Ctrl+Z draws it
// in the first thread again, and saved so it has needle 1. Where the select
// button and the run lie is read from the same program laid out in this
// process. Skipped without the test server, and when another test ran
// before it in its process.
#include "corvane/PDockableToolBar.h"
#include "corvane/PToolBar.h"
#include "firrow/PDiskFileFormat.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/XClient.h"
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <variant>
#include <vector>

namespace {

// The Path Edit bar's select tool, under which the ribbon shows the
// selection's settings.
constexpr int kPickSelectTool = 156;
// The sample's threads: the run's, the satin column's and the fill's; the
// third is picked for the run.
const COLORREF kPickThreads[] = {RGB(20, 40, 160), RGB(200, 30, 40), RGB(30, 150, 60)};
constexpr int kPickedNeedle = 3;

uint32_t pickPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// How many pixels of the picture lie near the colour (the strokes are
// smoothed at their edges, their middles are the colour).
int nearColour(const std::vector<uint32_t>& pixels, COLORREF colour) {
    int n = 0;
    for (uint32_t p : pixels) {
        const int dr = std::abs(static_cast<int>((p >> 16) & 0xFF) - GetRValue(colour));
        const int dg = std::abs(static_cast<int>((p >> 8) & 0xFF) - GetGValue(colour));
        const int db = std::abs(static_cast<int>(p & 0xFF) - GetBValue(colour));
        if (dr + dg + db <= 60) ++n;
    }
    return n;
}

// What a design file says of the run: its needle, the needle its colour
// setting names (0 without one) and the colours of its stitches.
struct RunThread {
    int needle = 0;
    int setting = 0;
    std::vector<int> colours;
};

RunThread runThread(UnifiedWindow* w) {
    RunThread r;
    auto* run = w && w->getDesign()->numSegs() > 0 ? dynamic_cast<PathSeg*>(w->getDesign()->segment(0)) : nullptr;
    if (!run) return r;
    r.needle = run->getVirtualNeedle();
    PList<PSetting*> own;
    run->getAllSettingList(own);
    for (PSetting* s : own)
        if (s && *s->getLabel() == gSegmentColor)
            if (const auto* t = std::get_if<ThreadIdentifier>(&s->getValue())) {
                r.setting = t->needle;
                break;
            }
    for (const PStitch& p : run->getStitches()) r.colours.push_back(p.getColor());
    return r;
}

class NeedlePickOnDisplay : public apptest::LaidOutWalk {
protected:
    // Where the main window shows the colour in its lowest 80 rows below
    // the canvas (the needle bar, above the status line); x -1 when nowhere.
    POINT findOnNeedleBar(COLORREF colour) {
        int w = 0, h = 0;
        const std::vector<uint32_t> pixels = person->screenshot(main, w, h);
        for (int y = std::max({0, h - 80, static_cast<int>(canvasArea.bottom)}); y < h && !pixels.empty(); ++y)
            for (int x = 0; x < w; ++x)
                if ((pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFF) == pickPixel(colour)) return POINT{x, y};
        return POINT{-1, -1};
    }
    // What the main window shows around the run (its box on the screen and
    // a few pixels beyond): the other segments lie apart from it.
    std::vector<uint32_t> aroundRun() {
        int w = 0, h = 0;
        const std::vector<uint32_t> all = person->screenshot(main, w, h);
        const XClient::Rect g = person->geometry(main);
        const POINT a = onScreen(laidOut, runLo), b = onScreen(laidOut, runHi);
        std::vector<uint32_t> part;
        for (int y = std::max(0, static_cast<int>(std::min(a.y, b.y) - g.y - 6));
             y < std::min(h, static_cast<int>(std::max(a.y, b.y) - g.y + 6)); ++y)
            for (int x = std::max(0, static_cast<int>(std::min(a.x, b.x) - g.x - 6));
                 x < std::min(w, static_cast<int>(std::max(a.x, b.x) - g.x + 6)); ++x)
                part.push_back(all[static_cast<size_t>(y * w + x)]);
        return part;
    }
    UnifiedWindow* laidOut = nullptr;
    DPoint runLo, runHi;

    // Answers the question whether the run's stitches may be made again,
    // when the program asks it.
    void answerStitchQuestion() {
        if (XClient::waitFor(
                [&] {
                    const uint32_t f = person->focusedWindow();
                    return f && f != main;
                },
                3000))
            person->type(keysym::kReturn);
        ASSERT_TRUE(person->waitForFocus(main, 5000)) << program->standardError();
    }
};

TEST_F(NeedlePickOnDisplay, ANeedlePickedForTheSelectedRunDrawsSavesAndUndoesItsThread) {
    MainWindow* frame = here->app.getMainFrame();
    laidOut = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    UnifiedDesign& design = *laidOut->getUnifiedDesign();
    ASSERT_EQ(design.numSegs(), 3);
    ASSERT_EQ(design.getPalette().length(), 3);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(design.getPalette()[i].colour, kPickThreads[i]) << i;
    const RunThread before = runThread(laidOut);
    ASSERT_EQ(before.needle, 1);
    ASSERT_EQ(before.setting, 1);
    ASSERT_FALSE(before.colours.empty()) << "the run has stitches";
    auto* run = dynamic_cast<PathSeg*>(design.segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
    const DPoint onRun = run->getSimplePaths()[0]->getTripleList().front().vertex;
    ASSERT_TRUE(run->getMinMax(runLo, runHi));
    const HWND selectTool = toolButton(kPickSelectTool);
    ASSERT_NE(selectTool, nullptr);
    measureCanvas(laidOut->getCanvas());

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> original = settled();
    ASSERT_GT(nearColour(aroundRun(), kPickThreads[0]), 0) << "the run is drawn in the first thread";
    ASSERT_EQ(nearColour(aroundRun(), kPickThreads[2]), 0) << "nothing around it in the third";

    // The select tool, then a click on the run selects it.
    const auto select = screenCentreOf(selectTool);
    ASSERT_TRUE(select);
    person->click(select->x, select->y);
    ASSERT_TRUE(person->caughtUp(main, 10000));
    const POINT at = onScreen(laidOut, onRun);
    ASSERT_TRUE(clickUntilShownChanges(at, original)) << "the run is selected" << program->standardError();
    (void)settled();

    // The third needle on the needle bar: the ribbon's colour view takes it
    // as the run's thread.
    const POINT needle = findOnNeedleBar(kPickThreads[2]);
    ASSERT_GE(needle.x, 0) << "the needle bar shows the third thread";
    const XClient::Rect g = person->geometry(main);
    person->click(g.x + needle.x + 3, g.y + needle.y + 3);
    answerStitchQuestion();
    ASSERT_TRUE(XClient::waitFor([&] { return nearColour(aroundRun(), kPickThreads[2]) > 0; }, 10000))
        << "the run is drawn in the third thread" << program->standardError();
    (void)settled();
    EXPECT_EQ(nearColour(aroundRun(), kPickThreads[0]), 0) << "and no longer in the first";
    ASSERT_TRUE(saveAs(work / "picked.tvx")) << program->standardError();

    person->type(keysym::kZ, {keysym::kControl});
    ASSERT_TRUE(XClient::waitFor([&] { return nearColour(aroundRun(), kPickThreads[2]) == 0; }, 10000))
        << "Ctrl+Z takes the third thread off the run" << program->standardError();
    (void)settled();
    EXPECT_GT(nearColour(aroundRun(), kPickThreads[0]), 0) << "the run is drawn in the first thread again";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const RunThread picked = runThread(frame->openFileWithOwnFormat((work / "picked.tvx").c_str(), 0, 1));
    EXPECT_EQ(picked.needle, kPickedNeedle);
    EXPECT_EQ(picked.setting, kPickedNeedle);
    ASSERT_FALSE(picked.colours.empty());
    for (int c : picked.colours) EXPECT_EQ(c, kPickedNeedle - 1) << "every stitch is sewn with the new thread";
    const RunThread undone = runThread(frame->openFileWithOwnFormat((work / "undone.tvx").c_str(), 0, 1));
    EXPECT_EQ(undone.needle, 1);
    EXPECT_EQ(undone.setting, 1);
    for (int c : undone.colours) EXPECT_EQ(c, 0);
}

}  // namespace
