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
#include "testing/platform/Keysyms.h"
#include "wendle/wendle.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// The Path Edit bar's envelope tool, and how far the side is dragged on the
// screen: right, and down.
constexpr int kEnvelopeToolButton = 433, kEnvelopeDisplayDragRight = 30, kEnvelopeDisplayDragDown = 20;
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

    // Lays the sample out here, reads the fill's outline and its box, and
    // starts the program on the sample; false when any of it fails.
    bool readFillAndStart() {
        if (!layOut()) return false;
        original = fillIn(work / "shapes.tvx");
        if (original.size() != 4u) return false;
        lo = hi = original[0].vertex;
        for (const SimplePathVertexTriple& t : original) {
            lo = DPoint(std::min(lo.x, t.vertex.x), std::min(lo.y, t.vertex.y));
            hi = DPoint(std::max(hi.x, t.vertex.x), std::max(hi.y, t.vertex.y));
        }
        pixel = laidOut->getZoomScale();
        middle = DPoint(hi.x, (lo.y + hi.y) / 2);
        return startOn(work / "shapes.tvx");
    }
    // With the Path Edit select tool a click on the fill's top-left corner
    // selects it; the envelope tool then makes the selection an envelope.
    // The canvas it shows then; empty when the fill was not selected.
    std::vector<uint32_t> envelopeTheFill() {
        const std::vector<uint32_t> opened = settled();
        const HWND selectButton = toolButton(kSelectToolButton);
        const HWND envelopeButton = toolButton(kEnvelopeToolButton);
        const auto select = selectButton ? screenCentreOf(selectButton) : std::nullopt;
        const auto envelope = envelopeButton ? screenCentreOf(envelopeButton) : std::nullopt;
        if (!select || !envelope) return {};
        clickOn(*select);
        if (!clickUntilShownChanges(onScreen(DPoint(lo.x, hi.y)), opened)) return {};
        (void)settled();
        clickOn(*envelope);
        return settled();
    }
    // The design point grabbed where the screen shows it and dragged by
    // (right, down) screen pixels in a few steps.
    void drag(const DPoint& from, int right, int down) {
        const POINT grab = onScreen(from);
        person->moveTo(grab.x, grab.y);
        (void)settled();
        person->press(grab.x, grab.y);
        for (int step = 1; step <= 3; ++step) person->moveTo(grab.x + step * right / 3, grab.y + step * down / 3);
        person->release(grab.x + right, grab.y + down);
    }
    // Ctrl+Z; the canvas then, and the design saved as `undone`; the
    // program closed (a question it asks on the way is escaped).
    ::testing::AssertionResult undoShowsAndSaves(const std::vector<uint32_t>& expected,
                                                 const std::filesystem::path& undone) {
        person->type(keysym::kZ, {keysym::kControl});
        const bool shown = shows(expected);
        const bool saved = saveAs(undone);
        person->close(main);
        if (program->wait(10000) != 0) person->type(keysym::kEscape);
        if (!shown) return ::testing::AssertionFailure() << "undo does not show the picture before the step";
        if (!saved) return ::testing::AssertionFailure() << program->standardError();
        return ::testing::AssertionSuccess();
    }
    // The fill's corners and the middles of its other three sides, which
    // a bend of the right side leaves where they were.
    std::vector<DPoint> unmoved() const {
        return {DPoint(hi.x, hi.y),
                DPoint(hi.x, lo.y),
                DPoint(lo.x, lo.y),
                DPoint(lo.x, hi.y),
                DPoint(lo.x, middle.y),
                DPoint((lo.x + hi.x) / 2, hi.y),
                DPoint((lo.x + hi.x) / 2, lo.y)};
    }

    std::vector<SimplePathVertexTriple> original;
    DPoint lo, hi, middle;  // the fill's box and its right side's middle
    double pixel = 1;       // design units a screen pixel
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
    ASSERT_TRUE(readFillAndStart()) << program->standardError();
    // Where the drag leaves the right side's middle (y grows upward in the
    // design, downward on the screen).
    const DPoint target(middle.x + kEnvelopeDisplayDragRight * pixel, middle.y - kEnvelopeDisplayDragDown * pixel);

    // What the canvas shows with the envelope on is what undo must give back.
    const std::vector<uint32_t> enveloped = envelopeTheFill();
    ASSERT_FALSE(enveloped.empty()) << "the fill is selected" << program->standardError();

    // The right side grabbed at its middle, dragged right and down.
    drag(middle, kEnvelopeDisplayDragRight, kEnvelopeDisplayDragDown);
    ASSERT_TRUE(changesFrom(enveloped)) << "the fill bent" << program->standardError();
    ASSERT_TRUE(saveAs(work / "bent.tvx")) << program->standardError();
    EXPECT_TRUE(undoShowsAndSaves(enveloped, work / "undone.tvx"));

    const std::vector<SimplePathVertexTriple> bent = fillIn(work / "bent.tvx");
    ASSERT_FALSE(bent.empty());
    // The side's middle followed the pointer out and down, not along one
    // axis only; the corners and the other sides stayed.
    const DPoint apex = rightmostOf(bent);
    EXPECT_NEAR(apex.x, target.x, 1.5 * pixel) << "bent out with the pointer";
    EXPECT_NEAR(apex.y, target.y, 1.5 * pixel) << "bent down with the pointer";
    for (DPoint p : unmoved()) EXPECT_LT(distanceToOutline(bent, p), 1e-6) << p.x << "," << p.y;
    EXPECT_EQ(fillIn(work / "undone.tvx"), original);
}

TEST_F(EnvelopeOnDisplay, ABentSidesHandleDraggedFurtherBendsTheFillFurtherAndUndoGivesBackTheFirstBend) {
    ASSERT_TRUE(readFillAndStart()) << program->standardError();
    // Where the first drag leaves the right side's middle, and where the
    // bend handle's drag leaves it.
    const DPoint bend(middle.x + kEnvelopeDisplayDragRight * pixel, middle.y - kEnvelopeDisplayDragDown * pixel);
    const DPoint further(bend.x + kFurtherRight * pixel, bend.y - kFurtherDown * pixel);

    const std::vector<uint32_t> enveloped = envelopeTheFill();
    ASSERT_FALSE(enveloped.empty()) << "the fill is selected" << program->standardError();

    // The first bend: the right side grabbed at its middle, dragged right
    // and down.
    drag(middle, kEnvelopeDisplayDragRight, kEnvelopeDisplayDragDown);
    ASSERT_TRUE(changesFrom(enveloped)) << "the fill bent" << program->standardError();
    ASSERT_TRUE(saveAs(work / "bent.tvx")) << program->standardError();
    const std::vector<uint32_t> bentShown = settled();

    // The bend handle the bent side shows, grabbed and dragged further.
    drag(bend, kFurtherRight, kFurtherDown);
    ASSERT_TRUE(changesFrom(bentShown)) << "the fill bent further" << program->standardError();
    ASSERT_TRUE(saveAs(work / "further.tvx")) << program->standardError();
    // Ctrl+Z: the first bend again.
    EXPECT_TRUE(undoShowsAndSaves(bentShown, work / "undone.tvx"));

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
    for (DPoint p : unmoved()) EXPECT_LT(distanceToOutline(bentFurther, p), 1e-6) << p.x << "," << p.y;
    EXPECT_EQ(fillIn(work / "undone.tvx"), bent);
}

}  // namespace
