// A person at the test X server draws a new outline with the Path Artwork
// bar's Pen Tool in the real program started on the bundled "shapes.tvx":
// B for Bezier entry, a click, a press dragged out to pull handles, a click,
// Space to finish. The file written by File > Save As holds a fourth
// segment, an artwork outline of three vertices whose middle one is smooth
// with its handles where the drag left them; Ctrl+Z takes the outline away
// again and the canvas shows what it showed before. A second walk shows the
// drawn outline ends selected: an Alt+Right nudge moves it alone, and undo
// takes back the nudge and then the outline. Skipped without the test
// server, and when another test ran before it in its process.
#include "SelectionWalk.h"
#include "testing/platform/Keysyms.h"
#include "wendle/wendle.h"
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int kPenToolButton = 339;
// How far the middle press is dragged on the screen.
constexpr int kHandlePixels = 30;

class PenOnDisplay : public apptest::SelectionWalk {
protected:
    // The design's outlines in the file: each path segment's first path.
    std::vector<std::vector<SimplePathVertexTriple>> outlinesIn(const std::filesystem::path& file, int& kinds9) {
        std::vector<std::vector<SimplePathVertexTriple>> out;
        kinds9 = 0;
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
            auto* seg = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
            if (!seg || seg->getSimplePaths().isEmpty() || !seg->getSimplePaths()[0]) {
                out.emplace_back();
                continue;
            }
            kinds9 += seg->getStitchClientType() == 9 ? 1 : 0;
            out.push_back(seg->getSimplePaths()[0]->getTripleList());
        }
        return out;
    }
};

TEST_F(PenOnDisplay, ThreeClicksWithADragMakeAnArtworkOutlineThatUndoTakesAway) {
    ASSERT_TRUE(layOut());
    int artworkBefore = 0;
    const auto before = outlinesIn(work / "shapes.tvx", artworkBefore);
    ASSERT_TRUE(startOn(work / "shapes.tvx")) << program->standardError();
    const HWND penButton = toolButton(kPenToolButton);
    const auto pen = penButton ? screenCentreOf(penButton) : std::nullopt;
    ASSERT_TRUE(pen) << "the Path Artwork bar shows the Pen Tool";
    const std::vector<uint32_t> opened = settled();

    // Three points in the right part of the view, away from the shapes.
    const float* view = laidOut->getViewExtent();
    const double pixel = laidOut->getZoomScale();
    auto at = [&](double fx, double fy) {
        return DPoint(view[0] + fx * (view[2] - view[0]), view[1] + fy * (view[3] - view[1]));
    };
    const DPoint a = at(0.70, 0.80), b = at(0.80, 0.70), c = at(0.90, 0.80);

    clickOn(*pen);
    (void)settled();
    const POINT pa = onScreen(a), pb = onScreen(b), pc = onScreen(c);
    person->moveTo(pa.x, pa.y);
    (void)settled();
    person->type(keysym::kB);
    (void)settled();
    clickOn(pa);
    (void)settled();
    person->moveTo(pb.x, pb.y);
    person->press(pb.x, pb.y);
    for (int step = 1; step <= 3; ++step) person->moveTo(pb.x + step * kHandlePixels / 3, pb.y);
    person->release(pb.x + kHandlePixels, pb.y);
    (void)settled();
    clickOn(pc);
    (void)settled();
    EXPECT_TRUE(statusSays("0:Distance:")) << "the offset readout shows while entering";
    person->type(keysym::kSpace);
    ASSERT_TRUE(changesFrom(opened)) << program->standardError();
    person->type(keysym::kEscape);
    ASSERT_TRUE(saveAs(work / "drawn.tvx")) << program->standardError();
    const std::vector<uint32_t> drawnShown = settled();
    person->type(keysym::kZ, {keysym::kControl});
    const bool undoneShown = shows(opened);
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    int artworkDrawn = 0, artworkUndone = 0;
    const auto drawn = outlinesIn(work / "drawn.tvx", artworkDrawn);
    ASSERT_EQ(drawn.size(), before.size() + 1) << "one new segment";
    EXPECT_EQ(artworkDrawn, artworkBefore + 1);
    const std::vector<SimplePathVertexTriple>& made = drawn.back();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_NEAR(made[0].vertex.x, a.x, 1.5 * pixel);
    EXPECT_NEAR(made[1].vertex.y, b.y, 1.5 * pixel);
    EXPECT_NEAR(made[2].vertex.x, c.x, 1.5 * pixel);
    EXPECT_EQ(made[1].mode, 0) << "the dragged vertex is smooth";
    EXPECT_NEAR(made[1].out.x, b.x + kHandlePixels * pixel, 2 * pixel) << "its handle where the drag let go";
    EXPECT_NEAR(made[1].in.x, b.x - kHandlePixels * pixel, 2 * pixel) << "and mirrored";
    EXPECT_EQ(outlinesIn(work / "undone.tvx", artworkUndone), before) << "Ctrl+Z takes the outline away";
    EXPECT_TRUE(undoneShown) << "and the canvas is as it was";
    EXPECT_NE(drawnShown, opened);
}

// The outline just drawn is the selection: an Alt+Right nudge moves it, and
// it alone, one step; Esc leaves the tool; one Ctrl+Z puts it back where it
// was drawn and a second takes it away.
TEST_F(PenOnDisplay, TheDrawnOutlineEndsSelectedSoANudgeMovesItAloneAndUndoTakesItAway) {
    ASSERT_TRUE(layOut());
    const std::vector<apptest::SegmentExtent> original = apptest::segmentExtents(laidOut);
    ASSERT_EQ(original.size(), 3u);
    // One nudge step is a tenth of a millimetre in the design's units.
    const double step = 0.1 / laidOut->getUnitScale();
    std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
        << "[Workstation Context]\r\nDrawCrosshairsWhenMoving=0\r\n";
    ASSERT_TRUE(startOn(work / "shapes.tvx")) << program->standardError();
    const HWND penButton = toolButton(kPenToolButton);
    const auto pen = penButton ? screenCentreOf(penButton) : std::nullopt;
    ASSERT_TRUE(pen) << "the Path Artwork bar shows the Pen Tool";
    const std::vector<uint32_t> opened = settled();

    const float* view = laidOut->getViewExtent();
    auto at = [&](double fx, double fy) {
        return DPoint(view[0] + fx * (view[2] - view[0]), view[1] + fy * (view[3] - view[1]));
    };
    clickOn(*pen);
    (void)settled();
    const POINT first = onScreen(at(0.70, 0.80));
    person->moveTo(first.x, first.y);
    (void)settled();
    person->type(keysym::kB);
    (void)settled();
    for (const DPoint& p : {at(0.70, 0.80), at(0.80, 0.70), at(0.90, 0.80)}) {
        clickOn(onScreen(p));
        (void)settled();
    }
    person->type(keysym::kSpace);
    ASSERT_TRUE(changesFrom(opened)) << program->standardError();
    // The pointer leaves the canvas, so that nothing but the nudge changes it.
    person->moveTo(0, 0);
    const std::vector<uint32_t> drawn = settled();
    ASSERT_TRUE(person->typeKeys({keysym::kRight}, {keysym::kAlt}));
    ASSERT_TRUE(changesFrom(drawn)) << "the new outline moved" << program->standardError();
    person->type(keysym::kEscape);
    ASSERT_TRUE(saveAs(work / "nudged.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "drawn.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    const bool undoneShown = shows(opened);
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<apptest::SegmentExtent> nudged = extentsIn(work / "nudged.tvx"),
                                              placed = extentsIn(work / "drawn.tvx"),
                                              undone = extentsIn(work / "undone.tvx");
    ASSERT_EQ(nudged.size(), 4u) << "one new outline";
    ASSERT_EQ(placed.size(), 4u) << "the first undo takes back the nudge only";
    for (size_t i = 0; i < original.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(nudged[i].lo.x, original[i].lo.x, 1e-6) << "what was there before stays put";
        EXPECT_NEAR(nudged[i].lo.y, original[i].lo.y, 1e-6);
    }
    EXPECT_NEAR(nudged[3].lo.x - placed[3].lo.x, step, 1e-6) << "the new outline was the selection";
    EXPECT_NEAR(nudged[3].hi.x - placed[3].hi.x, step, 1e-6);
    EXPECT_NEAR(nudged[3].lo.y, placed[3].lo.y, 1e-6);
    ASSERT_EQ(undone.size(), original.size()) << "the second undo takes the outline away";
    EXPECT_TRUE(undoneShown) << "and the canvas is as it was";
}

}  // namespace
