// A person at the test X server takes the Auto Boring bar's square and then
// its triangle in the real program started on the bundled "shapes.tvx": the
// status line names each tool, and a drag with each makes a bored outline
// filling the dragged box. File > Save As writes both, read back as auto
// boring segments of four and three vertices with each tool's own pattern
// type; Ctrl+Z takes the triangle away and a second Ctrl+Z the square.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "SelectionWalk.h"
#include "fosmere/GenericSegment.h"
#include "tamsic/GlobalLabels.h"
#include "tamsic/tamsic.h"
#include "testing/platform/Keysyms.h"
#include "wendle/wendle.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

// The ids choose() hands to toolButton() to find the two tools' buttons.
constexpr int kBoringTriangleButton = 424, kBoringSquareButton = 425;

// What one segment of a saved file says about its outline. The defaults stay for a segment that is
// no path or has no first simple path, so such a segment can't be mistaken for an auto boring
// outline: its stitch type reads -1, not 30.
struct BoredOutline {
    int stitchType = -1;
    int closed = 0;
    int patternType = -1;
    std::vector<SimplePathVertexTriple> triples;
    DPoint lo, hi;
};

class BoringOnDisplay : public apptest::SelectionWalk {
protected:
    // Reads a file back in this process's own application, not in the program being driven. The
    // result has one entry a segment, in the design's order, and is empty when the file doesn't
    // open.
    std::vector<BoredOutline> outlinesIn(const std::filesystem::path& file) {
        std::vector<BoredOutline> out;
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
            BoredOutline o;
            auto* seg = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
            if (seg && !seg->getSimplePaths().isEmpty() && seg->getSimplePaths()[0]) {
                o.stitchType = seg->getStitchClientType();
                o.closed = seg->getSimplePaths()[0]->isClosedSimplePath();
                o.triples = seg->getSimplePaths()[0]->getTripleList();
                seg->getMinMax(o.lo, o.hi);
                PList<PSetting*> settings;
                seg->getAllSettingList(settings);
                // A segment without this setting keeps -1, which matches neither tool's pattern
                // type.
                if (const PSetting* type = PSetBag(settings).findFirst(&gBoringPatternType))
                    o.patternType = type->getSelectedInd();
            }
            // Added even when the segment held no outline, so that sizes and indices here match
            // the design's segments.
            out.push_back(o);
        }
        return out;
    }
    // The bar's button pressed, its tool's name on the status line.
    ::testing::AssertionResult choose(int button, const std::string& prompt) {
        const HWND b = toolButton(button);
        const auto centre = b ? screenCentreOf(b) : std::nullopt;
        if (!centre) return ::testing::AssertionFailure() << "no bar shows button " << button;
        clickOn(*centre);
        (void)settled();
        // The status line is the proof that the tool was taken; without this wait the drag could
        // start under the previous tool.
        if (!statusSays("2:" + prompt)) return ::testing::AssertionFailure() << "the status line never said " << prompt;
        return ::testing::AssertionSuccess();
    }
    void dragOut(const DPoint& from, const DPoint& to) {
        const POINT a = onScreen(from), b = onScreen(to);
        person->moveTo(a.x, a.y);
        (void)settled();
        person->press(a.x, a.y);
        // Multiplying before dividing makes the last step land exactly on the end point in whole
        // pixels: a distance of 10 gives offsets 2, 5, 7 and 10.
        for (int step = 1; step <= 4; ++step)
            person->moveTo(a.x + step * (b.x - a.x) / 4, a.y + step * (b.y - a.y) / 4);
        person->release(b.x, b.y);
    }
};

TEST_F(BoringOnDisplay, TheSquareAndTriangleMakeBoredOutlinesOfTheirKindAndUndoTakesThemAway) {
    // The design is laid out in this process first, because the view extent and scale used to aim
    // the drags are read from that window.
    ASSERT_TRUE(layOut());
    const auto shipped = outlinesIn(work / "shapes.tvx");
    ASSERT_TRUE(startOn(work / "shapes.tvx")) << program->standardError();
    const float* view = laidOut->getViewExtent();
    const double pixel = laidOut->getZoomScale();
    // Turns fractions of the visible extent into a design point, so the drags stay in view
    // whatever the zoom. With x running from 0 to 1000, 0.60 gives 600.
    auto at = [&](double fx, double fy) {
        return DPoint(view[0] + fx * (view[2] - view[0]), view[1] + fy * (view[3] - view[1]));
    };
    // The canvas before any tool was used; the second undo is compared with it.
    const std::vector<uint32_t> opened = settled();

    // One drag and what the file must hold for it. The order of the rows matters: the square comes
    // first, so it is the earlier new segment and the last one undone. The two boxes lie side by
    // side without overlapping.
    struct Drag {
        int button;
        const char* prompt;
        DPoint a, b;
        size_t vertices;
        int patternType;
    } drags[] = {
        {kBoringSquareButton, "Auto Boring Square", at(0.60, 0.62), at(0.72, 0.78), 4, 2},
        {kBoringTriangleButton, "Auto Boring Triangle", at(0.78, 0.62), at(0.92, 0.80), 3, 1},
    };
    std::vector<uint32_t> now = opened;
    for (const Drag& d : drags) {
        ASSERT_TRUE(choose(d.button, d.prompt)) << program->standardError();
        dragOut(d.a, d.b);
        // Compared with the picture taken after the previous drag, so the triangle can't pass on
        // the change the square made.
        ASSERT_TRUE(changesFrom(now)) << d.prompt << ": " << program->standardError();
        now = settled();
    }
    person->type(keysym::kEscape);
    ASSERT_TRUE(saveAs(work / "bored.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    // Each undo step is saved under its own name, so both states can be read back after the
    // program has closed.
    ASSERT_TRUE(saveAs(work / "square.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    const bool undoneShown = shows(opened);
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const auto bored = outlinesIn(work / "bored.tvx");
    // Must hold before the loop, which indexes past the shipped segments.
    ASSERT_EQ(bored.size(), shipped.size() + 2) << "one outline a drag";
    for (size_t i = 0; i < std::size(drags); ++i) {
        const Drag& d = drags[i];
        // New outlines follow the shipped ones in drag order: with three shipped segments, the
        // square is at 3 and the triangle at 4.
        const BoredOutline& o = bored[shipped.size() + i];
        SCOPED_TRACE(d.prompt);
        EXPECT_EQ(o.stitchType, 30) << "auto boring";
        EXPECT_EQ(o.triples.size(), d.vertices);
        EXPECT_EQ(o.closed, 1);
        EXPECT_EQ(o.patternType, d.patternType) << "the tool's own pattern type";
        // The drag travels through whole screen pixels while the box is given in design units, so
        // the edges may differ a little. At a scale of 0.5 the tolerance is 1.0.
        const double tol = 2 * pixel;
        EXPECT_NEAR(o.lo.x, std::min(d.a.x, d.b.x), tol);
        EXPECT_NEAR(o.hi.x, std::max(d.a.x, d.b.x), tol);
        EXPECT_NEAR(o.lo.y, std::min(d.a.y, d.b.y), tol);
        EXPECT_NEAR(o.hi.y, std::max(d.a.y, d.b.y), tol);
        for (const SimplePathVertexTriple& t : o.triples) {
            // Both handles sit on the vertex itself, so no side can curve.
            EXPECT_TRUE(t.in == t.vertex && t.out == t.vertex) << "straight sides";
            // Measured against the outline's own extent, not the drag, hence the tiny tolerance.
            // For an extent from 10 to 20, x may be 10, 15 or 20, while y must be at the top or
            // bottom.
            const bool onX = std::fabs(t.vertex.x - o.lo.x) < 1e-6 || std::fabs(t.vertex.x - o.hi.x) < 1e-6 ||
                             std::fabs(t.vertex.x - (o.lo.x + o.hi.x) / 2) < 1e-6;
            const bool onY = std::fabs(t.vertex.y - o.lo.y) < 1e-6 || std::fabs(t.vertex.y - o.hi.y) < 1e-6;
            EXPECT_TRUE(onX && onY) << "a corner of the box, or the middle of a side for the apex";
        }
    }
    const auto square = outlinesIn(work / "square.tvx");
    ASSERT_EQ(square.size(), shipped.size() + 1) << "Ctrl+Z takes the triangle away";
    EXPECT_EQ(square.back().triples.size(), 4u) << "and keeps the square";
    EXPECT_EQ(outlinesIn(work / "undone.tvx").size(), shipped.size()) << "a second Ctrl+Z takes the square away";
    EXPECT_TRUE(undoneShown) << "and the canvas is as it was";
}

}  // namespace
