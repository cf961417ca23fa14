// A person new to the program works its selection tools on the bundled
// "shapes.tvx" as shipped (a run, a satin column and a fill, stitched) at
// the test X server: the select tool's click on the run names it on the
// status line; a lasso round the satin column and the fill, closed by a
// right click, selects both; a corner handle dragged outwards
// resizes them ("Resizing: " shows); a click held still inside the box turns
// into power move once the double-click time is over, whose handles show at
// once, and its rotation handle dragged a quarter turn turns them; Ctrl+Z
// twice gives the design back. After each step the design is saved and read
// back: the pair scaled by the dragged factor about the opposite corner,
// then turned a quarter about the box's centre, then exactly as it was.
// After every step each segment is drawn in its own thread where its saved
// outline and stitches lie on the screen, and after the undos the canvas
// is, pixel for pixel, what it showed after the lasso. Skipped without the
// test server, and when another test ran before it in its process.
#include "SelectionWalk.h"
#include "testing/platform/Keysyms.h"
#include <chrono>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <vector>

using apptest::SegmentExtent;

namespace {

// Screen pixels between the pair's extent and the lasso drawn round it, how
// far the corner handle is dragged, and how far outside the middle of the
// box's right side power move draws its rotation handle.
constexpr int kPowLassoMargin = 6, kPowDragPixels = 30, kPowRotationHandlePixels = 20;
// Within this many pixels of its centre a power-move handle covers the
// canvas (its disc is 5 pixels across the radius).
constexpr int kPowHandleRadiusPixels = 3;
constexpr double kPowQuarterTurn = 1.5707963267948966, kPowDegree = 0.017453292519943295;

// The pair's extent turned a quarter turn counter-clockwise about c.
SegmentExtent quarterTurned(const SegmentExtent& e, const DPoint& c) {
    return {DPoint(c.x - (e.hi.y - c.y), c.y + (e.lo.x - c.x)), DPoint(c.x - (e.lo.y - c.y), c.y + (e.hi.x - c.x))};
}

class PowerMoveOnDisplay : public apptest::SelectionWalk {
protected:
    // What each segment of the design saved in the file covers when drawn:
    // its outline's extent and the stitches it was saved with (a satin
    // column's stitches reach half its width beyond its centre line).
    std::vector<SegmentExtent> drawnExtentsIn(const std::filesystem::path& file) {
        return drawnExtentsOf(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }
    // The same of the design of a window.
    static std::vector<SegmentExtent> drawnExtentsOf(UnifiedWindow* w) {
        std::vector<SegmentExtent> out = apptest::segmentExtents(w);
        const double f = w ? w->getUnifiedDesign()->getStitchFactor() : 1.0;
        for (size_t i = 0; i < out.size(); ++i)
            for (const PStitch& st : w->getDesign()->segment(static_cast<int>(i))->getStitches()) {
                const DPoint p(st.x * f, st.y * f);
                out[i] = apptest::unionOf(out[i], {p, p});
            }
        return out;
    }
    // Every pixel of the canvas picture drawn in a segment's thread colour
    // lies within 2 pixels of that segment's extent placed on the screen.
    void drawnWithin(const std::vector<uint32_t>& picture, const std::vector<SegmentExtent>& extents,
                     const char* step) {
        SCOPED_TRACE(step);
        const int w = static_cast<int>(canvasArea.right - canvasArea.left);
        ASSERT_EQ(picture.size(), static_cast<size_t>(w * (canvasArea.bottom - canvasArea.top)));
        for (size_t i = 0; i < extents.size() && i < colours.size(); ++i) {
            SCOPED_TRACE(i);
            const POINT a = onCanvas(extents[i].lo), b = onCanvas(extents[i].hi);
            const int left = std::min(a.x, b.x) - 2, right = std::max(a.x, b.x) + 2;
            const int top = std::min(a.y, b.y) - 2, bottom = std::max(a.y, b.y) + 2;
            int drawn = 0, astray = 0;
            for (size_t k = 0; k < picture.size(); ++k) {
                if (picture[k] != colours[i]) continue;
                ++drawn;
                const int x = static_cast<int>(k) % w, y = static_cast<int>(k) / w;
                if (x < left || x > right || y < top || y > bottom) ++astray;
            }
            EXPECT_GT(drawn, 0) << "the segment is drawn";
            EXPECT_EQ(astray, 0) << "pixels of the segment's colour outside its extent";
        }
    }
    // Whether a handle is drawn round the point of the canvas picture: most
    // pixels within its radius differ from the picture before it showed.
    bool handleShown(const std::vector<uint32_t>& picture, const std::vector<uint32_t>& before, POINT at) const {
        const int w = static_cast<int>(canvasArea.right - canvasArea.left);
        const int h = static_cast<int>(canvasArea.bottom - canvasArea.top);
        if (picture.size() != before.size() || picture.size() != static_cast<size_t>(w * h)) return false;
        int inside = 0, changed = 0;
        for (int dy = -kPowHandleRadiusPixels; dy <= kPowHandleRadiusPixels; ++dy)
            for (int dx = -kPowHandleRadiusPixels; dx <= kPowHandleRadiusPixels; ++dx) {
                const int x = at.x + dx, y = at.y + dy;
                if (dx * dx + dy * dy > kPowHandleRadiusPixels * kPowHandleRadiusPixels || x < 0 || y < 0 || x >= w ||
                    y >= h)
                    continue;
                ++inside;
                const size_t k = static_cast<size_t>(y * w + x);
                if (picture[k] != before[k]) ++changed;
            }
        return inside > 0 && 2 * changed > inside;
    }
    // Each segment's thread colour: the colour the opened design shows most
    // within the segment's extent and nowhere else.
    void learnColours(const std::vector<uint32_t>& picture, const std::vector<SegmentExtent>& extents) {
        const int w = static_cast<int>(canvasArea.right - canvasArea.left);
        std::map<uint32_t, std::vector<int>> counts;  // colour -> pixels per segment extent, then outside
        for (size_t k = 0; k < picture.size(); ++k) {
            const int x = static_cast<int>(k) % w, y = static_cast<int>(k) / w;
            std::vector<int>& c = counts[picture[k]];
            c.resize(extents.size() + 1);
            bool inside = false;
            for (size_t i = 0; i < extents.size(); ++i) {
                const POINT a = onCanvas(extents[i].lo), b = onCanvas(extents[i].hi);
                if (x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) &&
                    y <= std::max(a.y, b.y)) {
                    ++c[i];
                    inside = true;
                }
            }
            if (!inside) ++c[extents.size()];
        }
        colours.assign(extents.size(), 0);
        std::vector<int> best(extents.size(), 0);
        for (const auto& [colour, c] : counts) {
            if (c[extents.size()] > 0) continue;
            for (size_t i = 0; i < extents.size(); ++i)
                if (c[i] > best[i]) {
                    best[i] = c[i];
                    colours[i] = colour;
                }
        }
    }

    std::vector<uint32_t> colours;
};

TEST_F(PowerMoveOnDisplay, ALassoedPairResizedAndTurnedComesBackWithTwoUndos) {
    ASSERT_TRUE(layOut("shapes.tvx"));
    const std::vector<SegmentExtent> original = apptest::segmentExtents(laidOut);
    ASSERT_EQ(original.size(), 3u) << "a run, a satin column and a fill";
    const HWND selectButton = toolButton(kSelectToolButton), lassoButton = toolButton(kLassoToolButton);
    ASSERT_NE(selectButton, nullptr);
    ASSERT_NE(lassoButton, nullptr);
    const double pixel = laidOut->getZoomScale();
    // The run is clicked on its first vertex.
    auto* run = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
    const DPoint onRun = run->getSimplePaths()[0]->getTripleList().front().vertex;
    // The lasso goes round the satin column and the fill, not the run.
    const SegmentExtent pair = apptest::unionOf(original[1], original[2]);
    const double m = kPowLassoMargin * pixel;
    const SegmentExtent lasso{DPoint(pair.lo.x - m, pair.lo.y - m), DPoint(pair.hi.x + m, pair.hi.y + m)};
    ASSERT_FALSE(apptest::encloses(lasso, original[0]));
    // Its first corner outside the run's box: a press inside that box would
    // hand the run to power move instead.
    std::vector<DPoint> corners = {lasso.lo, DPoint(lasso.hi.x, lasso.lo.y), lasso.hi, DPoint(lasso.lo.x, lasso.hi.y)};
    ASSERT_FALSE(apptest::holds(original[0], corners.front()));

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();
    // The sample is stitched: each segment is drawn where its outline and
    // its stitches lie.
    const std::vector<SegmentExtent> drawnOriginal = drawnExtentsOf(laidOut);
    learnColours(opened, drawnOriginal);
    for (size_t i = 0; i < colours.size(); ++i) ASSERT_NE(colours[i], 0u) << "a colour only segment " << i << " shows";
    drawnWithin(opened, drawnOriginal, "opened");

    // The select tool, a click on the run: the status line names it.
    const auto select = screenCentreOf(selectButton), lassoTool = screenCentreOf(lassoButton);
    ASSERT_TRUE(select && lassoTool);
    clickOn(*select);
    // A person whose click went unanswered (it only woke the window) clicks
    // again, slower than a double click.
    bool runSelected = false;
    for (int attempt = 0; attempt < 3 && !runSelected; ++attempt) {
        clickOn(onScreen(onRun));
        runSelected = statusSays("1:Segment No. 1");
    }
    ASSERT_TRUE(runSelected) << "the status line names the run" << program->standardError();
    const std::vector<uint32_t> runShown = settled();

    // The lasso: a click on each corner round the pair, a right click
    // closes it.
    clickOn(*lassoTool);
    (void)settled();
    for (const DPoint& c : corners) clickOn(onScreen(c));
    clickOn(onScreen(corners.back()), 3);
    (void)settled();
    // The select tool again; what the canvas shows now is what the undos
    // must give back.
    clickOn(*select);
    const std::vector<uint32_t> lassoed = settled();
    ASSERT_NE(lassoed, runShown) << "the lasso changed the selection";
    drawnWithin(lassoed, drawnOriginal, "lassoed");

    // The box's top-right corner handle dragged outwards, up and right.
    const POINT corner = onScreen(pair.hi);
    person->moveTo(corner.x, corner.y);
    (void)settled();
    person->press(corner.x, corner.y);
    for (int step = 1; step <= 3; ++step)
        person->moveTo(corner.x + step * kPowDragPixels / 3, corner.y - step * kPowDragPixels / 3);
    EXPECT_TRUE(statusSays("2:Resizing: ")) << "the status line shows the resize";
    person->release(corner.x + kPowDragPixels, corner.y - kPowDragPixels);
    ASSERT_TRUE(changesFrom(lassoed)) << "the pair grew" << program->standardError();
    const std::vector<uint32_t> resizedShown = settled();
    ASSERT_TRUE(saveAs(work / "resized.tvx")) << program->standardError();
    const std::vector<SegmentExtent> resized = extentsIn(work / "resized.tvx");
    ASSERT_EQ(resized.size(), original.size());
    drawnWithin(resizedShown, drawnExtentsIn(work / "resized.tvx"), "resized");
    {
        // Scaled about the bottom-left corner by the factor the drag gave
        // the width, the run untouched.
        const double factor = (pair.hi.x - pair.lo.x + kPowDragPixels * pixel) / (pair.hi.x - pair.lo.x);
        const double slack = 2 * pixel;
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const SegmentExtent& was = original[i];
            const SegmentExtent& now = resized[i];
            const double f = i == 0 ? 1.0 : factor;
            const DPoint o = i == 0 ? DPoint(0, 0) : pair.lo;
            EXPECT_NEAR(now.lo.x, o.x + (was.lo.x - o.x) * f, slack);
            EXPECT_NEAR(now.lo.y, o.y + (was.lo.y - o.y) * f, slack);
            EXPECT_NEAR(now.hi.x, o.x + (was.hi.x - o.x) * f, slack);
            EXPECT_NEAR(now.hi.y, o.y + (was.hi.y - o.y) * f, slack);
        }
        const SegmentExtent grown = apptest::unionOf(resized[1], resized[2]);
        EXPECT_NEAR(grown.lo.x, pair.lo.x, 1e-6) << "the opposite corner stays";
        EXPECT_NEAR(grown.lo.y, pair.lo.y, 1e-6) << "the opposite corner stays";
        EXPECT_GT(grown.hi.x - grown.lo.x, pair.hi.x - pair.lo.x + 10 * pixel);
    }

    // A click held still inside the box, and the double-click time (half a
    // second) over: power move has the selection, whose rotation handle
    // lies outside the middle of the box's right side.
    const SegmentExtent box = apptest::unionOf(resized[1], resized[2]);
    const DPoint centre = (box.lo + box.hi) * 0.5;
    // Between the satin column and the fill: inside the box, on no segment.
    const DPoint inside(centre.x, (resized[1].lo.y + resized[2].hi.y) / 2);
    const POINT rightMiddle = onScreen(DPoint(box.hi.x, centre.y));
    const POINT lever{rightMiddle.x + kPowRotationHandlePixels, rightMiddle.y};
    clickOn(onScreen(inside));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // The hand-over shows power move's handles by itself, with the pointer
    // resting where the click left it: its rotation handle is drawn.
    const POINT leverOnCanvas = onCanvas(DPoint(box.hi.x, centre.y));
    EXPECT_TRUE(XClient::waitFor(
        [&] {
            return handleShown(settled(), resizedShown, {leverOnCanvas.x + kPowRotationHandlePixels, leverOnCanvas.y});
        },
        2000))
        << "power move's rotation handle shows at the hand-over";
    const std::vector<uint32_t> handedOver = settled();

    // The rotation handle dragged a quarter turn counter-clockwise about the
    // box's centre, along the arc.
    const POINT hub = onScreen(centre);
    const double radius = lever.x - hub.x;
    person->press(lever.x, lever.y);
    for (int step = 1; step <= 9; ++step) {
        const double a = kPowQuarterTurn * step / 9;
        person->moveTo(hub.x + static_cast<int>(std::lround(radius * std::cos(a))),
                       hub.y - static_cast<int>(std::lround(radius * std::sin(a))));
    }
    person->release(hub.x, hub.y - static_cast<int>(std::lround(radius)));
    ASSERT_TRUE(changesFrom(handedOver)) << "the pair turned" << program->standardError();
    const std::vector<uint32_t> turnedShown = settled();
    ASSERT_TRUE(saveAs(work / "turned.tvx")) << program->standardError();
    const std::vector<SegmentExtent> turned = extentsIn(work / "turned.tvx");
    ASSERT_EQ(turned.size(), original.size());
    drawnWithin(turnedShown, drawnExtentsIn(work / "turned.tvx"), "turned");
    {
        // A quarter turn within a degree: no point of the pair lies farther
        // from the quarter-turned one than its distance from the centre
        // times a degree.
        const double reach = box.hi.distance(centre);
        const double slack = reach * kPowDegree + 1e-6;
        for (size_t i = 1; i < 3; ++i) {
            SCOPED_TRACE(i);
            const SegmentExtent want = quarterTurned(resized[i], centre);
            EXPECT_NEAR(turned[i].lo.x, want.lo.x, slack);
            EXPECT_NEAR(turned[i].lo.y, want.lo.y, slack);
            EXPECT_NEAR(turned[i].hi.x, want.hi.x, slack);
            EXPECT_NEAR(turned[i].hi.y, want.hi.y, slack);
        }
        EXPECT_NEAR(turned[0].lo.x, original[0].lo.x, 1e-6) << "the run stays";
        EXPECT_NEAR(turned[0].hi.y, original[0].hi.y, 1e-6) << "the run stays";
    }

    // A move begun from inside the box, then abandoned with Escape while the
    // button is still held: Escape is the busy tool's, not the window's
    // Empty Selection, so nothing moves and power move gives way to the
    // select tool, which names the selection on the status line; the
    // release that follows changes nothing, and no command was made (the
    // two undos below still give the design back).
    {
        person->press(hub.x, hub.y);
        person->moveTo(hub.x + 15, hub.y + 5);
        person->moveTo(hub.x + 30, hub.y + 10);
        (void)settled();
        const size_t said = statusTexts().size();
        person->type(keysym::kEscape);
        EXPECT_TRUE(XClient::waitFor(
            [&] {
                const std::vector<std::string> texts = statusTexts();
                for (size_t k = said; k < texts.size(); ++k)
                    if (texts[k].rfind("1:Segment No.", 0) == 0) return true;
                return false;
            },
            4000))
            << "power move gave way to the select tool";
        person->release(hub.x + 30, hub.y + 10);
        (void)settled();
        ASSERT_TRUE(saveAs(work / "abandoned.tvx")) << program->standardError();
        const std::vector<SegmentExtent> abandoned = extentsIn(work / "abandoned.tvx");
        ASSERT_EQ(abandoned.size(), turned.size());
        for (size_t i = 0; i < abandoned.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(abandoned[i].lo.x, turned[i].lo.x, 1e-6) << "Escape moved nothing";
            EXPECT_NEAR(abandoned[i].lo.y, turned[i].lo.y, 1e-6) << "Escape moved nothing";
            EXPECT_NEAR(abandoned[i].hi.x, turned[i].hi.x, 1e-6) << "Escape moved nothing";
            EXPECT_NEAR(abandoned[i].hi.y, turned[i].hi.y, 1e-6) << "Escape moved nothing";
        }
    }

    // Two undos: the design as it was, and the canvas as after the lasso.
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    person->type(keysym::kZ, {keysym::kControl});
    EXPECT_TRUE(shows(lassoed)) << "the undos show what the lasso left";
    const std::vector<uint32_t> undoneShown = settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<SegmentExtent> undone = extentsIn(work / "undone.tvx");
    ASSERT_EQ(undone.size(), original.size());
    for (size_t i = 0; i < undone.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(undone[i].lo.x, original[i].lo.x, 1e-6);
        EXPECT_NEAR(undone[i].lo.y, original[i].lo.y, 1e-6);
        EXPECT_NEAR(undone[i].hi.x, original[i].hi.x, 1e-6);
        EXPECT_NEAR(undone[i].hi.y, original[i].hi.y, 1e-6);
    }
    drawnWithin(undoneShown, drawnExtentsIn(work / "undone.tvx"), "undone");
    // The undos give back the very stitches the sample was shipped with.
    UnifiedWindow* shipped = here->app.getMainFrame()->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    UnifiedWindow* back = here->app.getMainFrame()->openFileWithOwnFormat((work / "undone.tvx").c_str(), 0, 1);
    ASSERT_TRUE(shipped && back);
    for (int i = 0; i < shipped->getDesign()->numSegs() && i < back->getDesign()->numSegs(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<PStitch> a = shipped->getDesign()->segment(i)->getStitches().copy();
        const std::vector<PStitch> b = back->getDesign()->segment(i)->getStitches().copy();
        ASSERT_EQ(a.size(), b.size()) << "as many stitches as shipped";
        int moved = 0;
        for (size_t k = 0; k < a.size(); ++k)
            if (a[k].x != b[k].x || a[k].y != b[k].y || a[k].flags != b[k].flags || a[k].color != b[k].color)
                if (moved++ < 3)
                    ADD_FAILURE() << "stitch " << k << " at " << b[k].x << "," << b[k].y << " was " << a[k].x << ","
                                  << a[k].y;
        EXPECT_EQ(moved, 0) << "stitches away from where they were shipped";
    }
}

}  // namespace
