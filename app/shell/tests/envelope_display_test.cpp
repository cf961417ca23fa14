// A person at the test X server bends an outline of the real program started
// on the bundled "shapes.tvx" with the envelope: with the Path Edit select
// tool a click on the fill's corner selects it; the Path Edit bar's envelope
// tool makes that selection an envelope, whose right side, grabbed at its
// middle and dragged right and down, bends the fill's right side both ways
// while its corners stay; Ctrl+Z puts the fill back, and the canvas is again,
// pixel for pixel, what it showed before the drag. What the window held is
// read from design files written by File > Save As and opened again. The
// places of the buttons and of the design on the canvas are read from the
// same program laid out in this process, whose pixels the display shows.
// A second walk bends the side the same way, then grabs the bend handle that
// the bent side shows and drags it further out and down: the file saved
// then holds the fill bent further, and Ctrl+Z gives back the first bend.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "SelectionWalk.h"
#include "wendle/wendle.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr uint32_t kEnvXkEscape = 0xff1b, kEnvXkControl = 0xffe3, kEnvXkZ = 0x7a;
// The Path Edit bar's envelope tool, and how far the side is dragged on the
// screen: right, and down.
constexpr int kEnvelopeToolButton = 433, kDragRight = 30, kDragDown = 20;
// How much further the bend handle is then dragged on the screen.
constexpr int kFurtherRight = 24, kFurtherDown = 12;

class EnvelopeOnDisplay : public apptest::SelectionWalk {
protected:
    // The fill's outline in the file: its first sub-path's vertices; empty
    // when the file does not hold the fill as its third segment.
    std::vector<SimplePathVertexTriple> fillIn(const std::filesystem::path& file) {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        auto* fill = w && w->getDesign()->numSegs() == 3 ? dynamic_cast<PathSeg*>(w->getDesign()->segment(2)) : nullptr;
        if (!fill || fill->getSimplePaths().isEmpty() || !fill->getSimplePaths()[0]) return {};
        return fill->getSimplePaths()[0]->getTripleList();
    }
};

// How far the point lies from the closed outline through the vertices.
double distanceToOutline(const std::vector<SimplePathVertexTriple>& triples, const DPoint& p) {
    SimplePath path(triples, 1);
    SimplePathPosition at;
    DPoint closest;
    return path.findClosestPosition(p, at, closest);
}

// The outline's point furthest right, sampled finely along every span: on
// a side bent from its middle by an offset, the middle moved by it.
DPoint rightmostOf(const std::vector<SimplePathVertexTriple>& triples) {
    SimplePath path(triples, 1);
    DPoint best = triples.front().vertex;
    for (int span = 0; span < static_cast<int>(triples.size()); ++span)
        for (int k = 0; k <= 400; ++k) {
            DPoint at;
            if (path.locatePosition(SimplePathPosition(span, k / 400.0), at) == 0 && at.x > best.x) best = at;
        }
    return best;
}

TEST_F(EnvelopeOnDisplay, ASideDraggedDiagonallyBendsTheFillBothWaysAndUndoPutsItBack) {
    ASSERT_TRUE(layOut());
    const HWND selectButton = pathEditButton(kSelectToolButton), envelopeButton = pathEditButton(kEnvelopeToolButton);
    ASSERT_NE(selectButton, nullptr);
    ASSERT_NE(envelopeButton, nullptr);
    const std::vector<SimplePathVertexTriple> original = fillIn(work / "shapes.tvx");
    ASSERT_EQ(original.size(), 4u);
    DPoint lo = original[0].vertex, hi = original[0].vertex;
    for (const SimplePathVertexTriple& t : original) {
        lo = DPoint(std::min(lo.x, t.vertex.x), std::min(lo.y, t.vertex.y));
        hi = DPoint(std::max(hi.x, t.vertex.x), std::max(hi.y, t.vertex.y));
    }
    const double pixel = laidOut->getZoomScale();
    // The right side's middle, and where the drag leaves it (y grows upward
    // in the design, downward on the screen).
    const DPoint middle(hi.x, (lo.y + hi.y) / 2);
    const DPoint target(middle.x + kDragRight * pixel, middle.y - kDragDown * pixel);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();

    // The select tool, a click on the fill's top-left corner: its box shows.
    const auto select = screenCentreOf(selectButton), envelope = screenCentreOf(envelopeButton);
    ASSERT_TRUE(select && envelope);
    clickOn(*select);
    ASSERT_TRUE(clickUntilShownChanges(onScreen(DPoint(lo.x, hi.y)), opened))
        << "the fill is selected" << program->standardError();
    (void)settled();

    // The envelope tool; what the canvas shows now is what undo must give
    // back.
    clickOn(*envelope);
    const std::vector<uint32_t> enveloped = settled();

    // The right side grabbed at its middle, dragged right and down.
    const POINT grab = onScreen(middle);
    person->moveTo(grab.x, grab.y);
    (void)settled();
    person->press(grab.x, grab.y);
    for (int step = 1; step <= 3; ++step) person->moveTo(grab.x + step * kDragRight / 3, grab.y + step * kDragDown / 3);
    person->release(grab.x + kDragRight, grab.y + kDragDown);
    ASSERT_TRUE(changesFrom(enveloped)) << "the fill bent" << program->standardError();
    ASSERT_TRUE(saveAs(work / "bent.tvx")) << program->standardError();

    // Undo: the fill as it was, and the canvas as before the drag.
    person->type(kEnvXkZ, {kEnvXkControl});
    EXPECT_TRUE(shows(enveloped)) << "undo shows what was there before the drag";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(kEnvXkEscape);

    const std::vector<SimplePathVertexTriple> bent = fillIn(work / "bent.tvx");
    ASSERT_FALSE(bent.empty());
    // The side's middle followed the pointer out and down, not along one
    // axis only; the corners and the other sides stayed.
    const DPoint apex = rightmostOf(bent);
    EXPECT_NEAR(apex.x, target.x, 1.5 * pixel) << "bent out with the pointer";
    EXPECT_NEAR(apex.y, target.y, 1.5 * pixel) << "bent down with the pointer";
    for (DPoint p : {DPoint(hi.x, hi.y), DPoint(hi.x, lo.y), DPoint(lo.x, lo.y), DPoint(lo.x, hi.y),
                     DPoint(lo.x, middle.y), DPoint((lo.x + hi.x) / 2, hi.y), DPoint((lo.x + hi.x) / 2, lo.y)})
        EXPECT_LT(distanceToOutline(bent, p), 1e-6) << p.x << "," << p.y;
    EXPECT_EQ(fillIn(work / "undone.tvx"), original);
}

TEST_F(EnvelopeOnDisplay, ABentSidesHandleDraggedFurtherBendsTheFillFurtherAndUndoGivesBackTheFirstBend) {
    ASSERT_TRUE(layOut());
    const HWND selectButton = pathEditButton(kSelectToolButton), envelopeButton = pathEditButton(kEnvelopeToolButton);
    ASSERT_NE(selectButton, nullptr);
    ASSERT_NE(envelopeButton, nullptr);
    const std::vector<SimplePathVertexTriple> original = fillIn(work / "shapes.tvx");
    ASSERT_EQ(original.size(), 4u);
    DPoint lo = original[0].vertex, hi = original[0].vertex;
    for (const SimplePathVertexTriple& t : original) {
        lo = DPoint(std::min(lo.x, t.vertex.x), std::min(lo.y, t.vertex.y));
        hi = DPoint(std::max(hi.x, t.vertex.x), std::max(hi.y, t.vertex.y));
    }
    const double pixel = laidOut->getZoomScale();
    // The right side's middle, where the first drag leaves it, and where the
    // bend handle's drag leaves it.
    const DPoint middle(hi.x, (lo.y + hi.y) / 2);
    const DPoint bend(middle.x + kDragRight * pixel, middle.y - kDragDown * pixel);
    const DPoint further(bend.x + kFurtherRight * pixel, bend.y - kFurtherDown * pixel);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();
    const auto select = screenCentreOf(selectButton), envelope = screenCentreOf(envelopeButton);
    ASSERT_TRUE(select && envelope);
    clickOn(*select);
    ASSERT_TRUE(clickUntilShownChanges(onScreen(DPoint(lo.x, hi.y)), opened))
        << "the fill is selected" << program->standardError();
    (void)settled();
    clickOn(*envelope);
    const std::vector<uint32_t> enveloped = settled();

    // The first bend: the right side grabbed at its middle, dragged right
    // and down.
    const POINT grab = onScreen(middle);
    person->moveTo(grab.x, grab.y);
    (void)settled();
    person->press(grab.x, grab.y);
    for (int step = 1; step <= 3; ++step) person->moveTo(grab.x + step * kDragRight / 3, grab.y + step * kDragDown / 3);
    person->release(grab.x + kDragRight, grab.y + kDragDown);
    ASSERT_TRUE(changesFrom(enveloped)) << "the fill bent" << program->standardError();
    ASSERT_TRUE(saveAs(work / "bent.tvx")) << program->standardError();
    const std::vector<uint32_t> bentShown = settled();

    // The bend handle the bent side shows, grabbed and dragged further.
    const POINT handle = onScreen(bend);
    person->moveTo(handle.x, handle.y);
    (void)settled();
    person->press(handle.x, handle.y);
    for (int step = 1; step <= 3; ++step)
        person->moveTo(handle.x + step * kFurtherRight / 3, handle.y + step * kFurtherDown / 3);
    person->release(handle.x + kFurtherRight, handle.y + kFurtherDown);
    ASSERT_TRUE(changesFrom(bentShown)) << "the fill bent further" << program->standardError();
    ASSERT_TRUE(saveAs(work / "further.tvx")) << program->standardError();

    // Ctrl+Z: the first bend again.
    person->type(kEnvXkZ, {kEnvXkControl});
    EXPECT_TRUE(shows(bentShown)) << "undo shows the first bend again";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(kEnvXkEscape);

    const std::vector<SimplePathVertexTriple> bent = fillIn(work / "bent.tvx");
    const std::vector<SimplePathVertexTriple> bentFurther = fillIn(work / "further.tvx");
    ASSERT_FALSE(bent.empty());
    ASSERT_FALSE(bentFurther.empty());
    const DPoint first = rightmostOf(bent), apex = rightmostOf(bentFurther);
    EXPECT_NEAR(first.x, bend.x, 1.5 * pixel) << "the first bend";
    // The side's middle followed the handle further out and down; the
    // corners and the other sides stayed.
    EXPECT_NEAR(apex.x, further.x, 1.5 * pixel) << "bent further out with the handle";
    EXPECT_NEAR(apex.y, further.y, 1.5 * pixel) << "bent further down with the handle";
    EXPECT_GT(distanceToOutline(bentFurther, bend), 4 * pixel) << "no longer through the first bend";
    for (DPoint p : {DPoint(hi.x, hi.y), DPoint(hi.x, lo.y), DPoint(lo.x, lo.y), DPoint(lo.x, hi.y),
                     DPoint(lo.x, middle.y), DPoint((lo.x + hi.x) / 2, hi.y), DPoint((lo.x + hi.x) / 2, lo.y)})
        EXPECT_LT(distanceToOutline(bentFurther, p), 1e-6) << p.x << "," << p.y;
    EXPECT_EQ(fillIn(work / "undone.tvx"), bent);
}

}  // namespace
