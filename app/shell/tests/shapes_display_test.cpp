// A person at the test X server drags out whole outlines in the real program
// started on the bundled "shapes.tvx": the Path Artwork bar's ellipse,
// rectangle, polygon (Enter three times while dragging: six sides) and
// spiral, the Auto Boring bar's ellipse, an ellipse dropped by Escape in the
// middle of its drag, and a rectangle whose size is typed after a right
// click. The status line reads the drag's distance; File >
// Save As writes one new segment per shape, artwork for the Path Artwork
// shapes and auto boring for the last drag, with their vertex counts and
// boxes where the drags went; the window made larger, Ctrl+Z takes the typed
// rectangle away again. Skipped without the test server.
#include "SelectionWalk.h"
#include "testing/platform/Keysyms.h"
#include "wendle/wendle.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int kRectangleButton = 340;

struct SavedOutline {
    int stitchType = -1;
    int vertices = 0;
    int closed = 0;
    DPoint lo, hi;
};

class ShapesOnDisplay : public apptest::SelectionWalk {
protected:
    std::vector<SavedOutline> outlinesIn(const std::filesystem::path& file) {
        std::vector<SavedOutline> out;
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
            SavedOutline o;
            auto* seg = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
            if (seg && !seg->getSimplePaths().isEmpty() && seg->getSimplePaths()[0]) {
                o.stitchType = seg->getStitchClientType();
                o.vertices = seg->getSimplePaths()[0]->numTriples();
                o.closed = seg->getSimplePaths()[0]->isClosedSimplePath();
                seg->getMinMax(o.lo, o.hi);
            }
            out.push_back(o);
        }
        return out;
    }
    // Presses at a, drags to b in steps and lets go there; with keys typed
    // while the button is held.
    void dragOut(const POINT& a, const POINT& b, const std::vector<uint32_t>& keysWhileHeld = {}) {
        person->moveTo(a.x, a.y);
        person->press(a.x, a.y);
        person->moveTo(a.x + (b.x - a.x) / 4, a.y + (b.y - a.y) / 4);
        for (uint32_t k : keysWhileHeld) person->type(k);
        for (int step = 2; step <= 4; ++step)
            person->moveTo(a.x + step * (b.x - a.x) / 4, a.y + step * (b.y - a.y) / 4);
        person->release(b.x, b.y);
    }
};

TEST_F(ShapesOnDisplay, DraggedShapesBecomeSegmentsOfTheirKindAndUndoTakesTheLastAway) {
    ASSERT_TRUE(layOut());
    const auto before = outlinesIn(work / "shapes.tvx");
    ASSERT_TRUE(startOn(work / "shapes.tvx")) << program->standardError();

    const float* view = laidOut->getViewExtent();
    const double pixel = laidOut->getZoomScale();
    auto at = [&](double fx, double fy) {
        return DPoint(view[0] + fx * (view[2] - view[0]), view[1] + fy * (view[3] - view[1]));
    };
    struct Shape {
        int button;
        DPoint a, b;
        std::vector<uint32_t> keys;
        int stitchType, vertices, closed;
    } shapes[] = {
        {341, at(0.56, 0.56), at(0.66, 0.66), {}, 9, 4, 1},
        {340, at(0.70, 0.56), at(0.80, 0.66), {}, 9, 4, 1},
        {3091, at(0.84, 0.56), at(0.94, 0.66), {keysym::kReturn, keysym::kReturn, keysym::kReturn}, 9, 6, 1},
        {3092, at(0.56, 0.75), at(0.70, 0.90), {}, 9, 9, 0},
        {423, at(0.78, 0.75), at(0.90, 0.90), {}, 30, 4, 1},
    };
    std::vector<uint32_t> now = settled();
    for (const Shape& s : shapes) {
        const HWND button = toolButton(s.button);
        const auto centre = button ? screenCentreOf(button) : std::nullopt;
        ASSERT_TRUE(centre) << "a bar shows button " << s.button;
        clickOn(*centre);
        (void)settled();
        dragOut(onScreen(s.a), onScreen(s.b), s.keys);
        ASSERT_TRUE(changesFrom(now)) << "button " << s.button << ": " << program->standardError();
        now = settled();
    }
    EXPECT_TRUE(statusSays("0:Distance:")) << "the drag's offset shows in the status line";

    // Escape in the middle of a drag: the ellipse is dropped.
    {
        const auto ellipse = screenCentreOf(toolButton(341));
        ASSERT_TRUE(ellipse);
        clickOn(*ellipse);
        const std::vector<uint32_t> beforeDrag = settled();
        const POINT a = onScreen(at(0.30, 0.80)), b = onScreen(at(0.40, 0.90));
        person->moveTo(a.x, a.y);
        person->press(a.x, a.y);
        person->moveTo((a.x + b.x) / 2, (a.y + b.y) / 2);
        person->moveTo(b.x, b.y);
        (void)settled();
        person->type(keysym::kEscape);
        (void)settled();
        person->release(b.x, b.y);
        EXPECT_TRUE(shows(beforeDrag)) << "Escape takes the rubber band away";
        now = settled();
    }

    // The rectangle once more, its size typed after a right click: 20 by 10.
    const auto rectangle = screenCentreOf(toolButton(kRectangleButton));
    ASSERT_TRUE(rectangle);
    clickOn(*rectangle);
    (void)settled();
    const DPoint typedAt = at(0.60, 0.20);
    clickOn(onScreen(typedAt), 3);
    const uint32_t sizes = shownWindow("Enter Size Parameters", 10000);
    ASSERT_TRUE(sizes) << "a right click asks for the size";
    ASSERT_TRUE(person->waitForFocus(sizes, 5000));
    for (const char* typed : {"20", "10"}) {
        person->type(keysym::kEnd);
        for (int i = 0; i < 8; ++i) person->type(keysym::kBackSpace);
        ASSERT_TRUE(person->typeText(typed));
        person->type(keysym::kTab);
    }
    person->type(keysym::kReturn);
    ASSERT_TRUE(changesFrom(now)) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    person->type(keysym::kEscape);
    ASSERT_TRUE(saveAs(work / "drawn.tvx")) << program->standardError();
    const std::vector<uint32_t> drawnShown = settled();

    // The window made larger keeps the shapes; Ctrl+Z then takes the typed
    // rectangle away.
    const XClient::Rect was = person->geometry(main);
    person->place(main, was.x, was.y, was.width + 40, was.height + 30);
    ASSERT_TRUE(XClient::waitFor([&] { return person->geometry(main).width == was.width + 40; }, 10000));
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    person->type(keysym::kZ, {keysym::kControl});
    ASSERT_TRUE(changesFrom(drawnShown)) << "Ctrl+Z shows";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const auto drawn = outlinesIn(work / "drawn.tvx");
    ASSERT_EQ(drawn.size(), before.size() + std::size(shapes) + 1) << "one new segment per shape";
    for (size_t i = 0; i < std::size(shapes); ++i) {
        const Shape& s = shapes[i];
        const SavedOutline& o = drawn[before.size() + i];
        EXPECT_EQ(o.stitchType, s.stitchType) << s.button;
        EXPECT_EQ(o.vertices, s.vertices) << s.button;
        EXPECT_EQ(o.closed, s.closed) << s.button;
        // The outline fills the dragged box (within the pixels the pointer
        // lands on).
        const double tol = 2 * pixel;
        EXPECT_NEAR(o.lo.x, std::min(s.a.x, s.b.x), tol) << s.button;
        EXPECT_NEAR(o.hi.x, std::max(s.a.x, s.b.x), tol) << s.button;
        EXPECT_NEAR(o.lo.y, std::min(s.a.y, s.b.y), tol) << s.button;
        EXPECT_NEAR(o.hi.y, std::max(s.a.y, s.b.y), tol) << s.button;
    }
    // The typed rectangle: 20 by 10 in the user's unit from the click.
    const SavedOutline& typedRect = drawn.back();
    EXPECT_EQ(typedRect.stitchType, 9);
    EXPECT_EQ(typedRect.vertices, 4);
    const double width = typedRect.hi.x - typedRect.lo.x, height = typedRect.hi.y - typedRect.lo.y;
    const double f = laidOut->getUnitFactor();
    EXPECT_TRUE(std::fabs(width - 200 * f) < 1e-6 || std::fabs(width - 20 * 254 * f) < 1e-6) << width;
    EXPECT_NEAR(height, width / 2, 1e-6);
    EXPECT_NEAR(typedRect.lo.x, typedAt.x, 2 * pixel);
    const auto undone = outlinesIn(work / "undone.tvx");
    EXPECT_EQ(undone.size(), drawn.size() - 1) << "Ctrl+Z takes the typed rectangle away";
}

}  // namespace
