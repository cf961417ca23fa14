// A person at the test X server draws a new outline with the Path Artwork
// bar's Pen Tool in the real program started on the bundled "shapes.tvx":
// B for Bezier entry, a click, a press dragged out to pull handles, a click,
// Space to finish. The file written by File > Save As holds a fourth
// segment, an artwork outline of three vertices whose middle one is smooth
// with its handles where the drag left them; Ctrl+Z takes the outline away
// again and the canvas shows what it showed before. Skipped without the test
// server, and when another test ran before it in its process.
#include "SelectionWalk.h"
#include "wendle/wendle.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr uint32_t kPenXkB = 0x62, kPenXkSpace = 0x20, kPenXkControl = 0xffe3, kPenXkZ = 0x7a, kPenXkEscape = 0xff1b;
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
    person->type(kPenXkB);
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
    person->type(kPenXkSpace);
    ASSERT_TRUE(changesFrom(opened)) << program->standardError();
    person->type(kPenXkEscape);
    ASSERT_TRUE(saveAs(work / "drawn.tvx")) << program->standardError();
    const std::vector<uint32_t> drawnShown = settled();
    person->type(kPenXkZ, {kPenXkControl});
    const bool undoneShown = shows(opened);
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(kPenXkEscape);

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

}  // namespace
