// A person at the test X server starts the real program without a design,
// takes File > New, confirms the New Design dialog, and draws: the Path Artwork bar's ellipse dragged out; its
// polygon with Enter three times, dragged; its spiral, dragged; its rectangle
// sized by a right click with 20 and 10 typed; the Pen Tool with four clicks,
// H and Space; the Chenille bar's Chenille with two closed paths of four
// clicks and H each, then Space; the Auto Boring bar's ellipse, dragged.
// After each step File > Save As writes the design and the file read back
// holds one more segment of the stitch type and vertex count drawn, on the
// current needle plus one; the canvas after each drawn shape equals the one
// the program paints afresh once its window was made larger and smaller,
// and what the shape changed on it lies within two pixels of the saved
// outline. Then Ctrl+A, Ctrl+E and Transform > Align... with "&Left" line
// the left edges up, and Ctrl+Z puts them back. Skipped without the test
// server.
#include "SelectionWalk.h"
#include "fosmere/PSelection.h"
#include "kestrow/PMenu.h"
#include "testing/platform/Keysyms.h"
#include "win32/menu.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int kNoEllipse = 341, kNoRectangle = 340, kNoPolygon = 3091, kNoSpiral = 3092, kNoPen = 339,
              kNoChenille = 333, kNoBoringEllipse = 423, kNoAlignCommand = 32770;

struct DrawnOutline {
    int stitchType = -1;
    int paths = 0;
    int vertices = 0;
    int closed = 0;
    int needle = 0;
    apptest::SegmentExtent box;
};

class NewOutlinesOnDisplay : public apptest::SelectionWalk {
protected:
    std::vector<DrawnOutline> outlinesIn(const std::filesystem::path& file) {
        std::vector<DrawnOutline> out;
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
            DrawnOutline o;
            GenericSegment* g = w->getDesign()->segment(i);
            g->getMinMax(o.box.lo, o.box.hi);
            o.needle = g->getVirtualNeedle();
            auto* seg = dynamic_cast<PathSeg*>(g);
            if (seg && !seg->getSimplePaths().isEmpty() && seg->getSimplePaths()[0]) {
                o.stitchType = seg->getStitchClientType();
                o.paths = seg->getSimplePaths().length();
                o.vertices = seg->getSimplePaths()[0]->numTriples();
                o.closed = seg->getSimplePaths()[0]->isClosedSimplePath();
            }
            out.push_back(o);
        }
        return out;
    }
    void dragOut(const POINT& a, const POINT& b) {
        person->moveTo(a.x, a.y);
        person->press(a.x, a.y);
        for (int step = 1; step <= 4; ++step)
            person->moveTo(a.x + step * (b.x - a.x) / 4, a.y + step * (b.y - a.y) / 4);
        person->release(b.x, b.y);
    }
    // The tool of the button made current.
    bool choose(int button) {
        const auto at = screenCentreOf(toolButton(button));
        if (!at) return false;
        clickOn(*at);
        (void)settled();
        return true;
    }
    // The canvas once the program has painted it all again: the window made
    // larger (which paints the canvas anew) and given its size back.
    std::vector<uint32_t> repaintedAfresh() {
        const XClient::Rect was = person->geometry(main);
        person->place(main, was.x, was.y, was.width + 40, was.height + 30);
        XClient::waitFor([&] { return person->geometry(main).width == was.width + 40; }, 10000);
        (void)settled();
        person->place(main, was.x, was.y, was.width, was.height);
        XClient::waitFor([&] { return person->geometry(main).width == was.width; }, 10000);
        (void)person->waitForFocus(main, 5000);
        return settled();
    }
    // Whether the step painted only near its outline's saved box: every
    // pixel it newly painted lies within two pixels of the box, but for the
    // new selection's handles (squares of seven pixels on the box's corners
    // and sides' middles) and the markers' navy.
    bool drawnWithin(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after,
                     const apptest::SegmentExtent& box, std::string& where) {
        constexpr uint32_t kMarkers = 0x000080;
        const int width = static_cast<int>(canvasArea.right - canvasArea.left);
        if (before.size() != after.size() || after.empty() || width <= 0) return false;
        const uint32_t background = after.front();
        const POINT lo = onCanvas(DPoint(box.lo.x, box.hi.y)), hi = onCanvas(DPoint(box.hi.x, box.lo.y));
        const int midX = (lo.x + hi.x) / 2, midY = (lo.y + hi.y) / 2;
        const POINT handles[] = {{lo.x, lo.y}, {midX, lo.y}, {hi.x, lo.y}, {hi.x, midY},
                                 {hi.x, hi.y}, {midX, hi.y}, {lo.x, hi.y}, {lo.x, midY}};
        int painted = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            if (after[i] == before[i] || after[i] == background || (after[i] & 0xffffff) == kMarkers) continue;
            const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
            ++painted;
            if (x >= lo.x - 2 && x <= hi.x + 2 && y >= lo.y - 2 && y <= hi.y + 2) continue;
            bool handle = false;
            for (const POINT& h : handles) handle = handle || (std::abs(x - h.x) <= 4 && std::abs(y - h.y) <= 4);
            if (handle) continue;
            where = "painted at " + std::to_string(x) + "," + std::to_string(y) + ", saved " + std::to_string(lo.x) +
                    "," + std::to_string(lo.y) + "-" + std::to_string(hi.x) + "," + std::to_string(hi.y);
            return false;
        }
        where = "nothing painted";
        return painted > 0;
    }
};

TEST_F(NewOutlinesOnDisplay, ShapesPathsAndBoringOnANewDesignThenAlignLeftAndUndo) {
    // The new design as the program lays it out, here.
    MainWindow* frame = here->app.getMainFrame();
    laidOut = dynamic_cast<UnifiedWindow*>(frame->newUntitledDesignWindow());
    ASSERT_TRUE(laidOut && laidOut->getCanvas());
    measureCanvasClient(laidOut->getCanvas());
    const int needle = laidOut->getCurrentNeedle() + 1;
    const double f = laidOut->getUnitFactor();

    ASSERT_TRUE(program->start({})) << "the program starts";
    main = shownWindow(kMainTitle, 20000);
    ASSERT_NE(main, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 10000));
    const std::vector<uint32_t> empty = settled();
    // File > New.
    const XClient::Rect g = person->geometry(main);
    person->click(g.x + 15, g.y + 9);
    ASSERT_NE(shownWindow("", 10000), 0u) << "the File menu opens";
    person->type(keysym::kN);
    // The New Design dialog asks for the recipe: OK takes the defaults.
    const uint32_t recipe = shownWindow("New Design", 10000);
    ASSERT_NE(recipe, 0u) << "File > New asks for the recipe" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(recipe, 5000));
    person->type(keysym::kReturn);
    ASSERT_TRUE(changesFrom(empty)) << "a new design shows" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 5000));

    const float* view = laidOut->getViewExtent();
    const double pixel = laidOut->getZoomScale();
    auto at = [&](double fx, double fy) {
        return DPoint(view[0] + fx * (view[2] - view[0]), view[1] + fy * (view[3] - view[1]));
    };
    struct Step {
        const char* what;
        int stitchType, paths, vertices, closed;
        DPoint a = DPoint(), b = DPoint();  // the drag, when there was one
    };
    std::vector<Step> steps;
    std::vector<uint32_t> now = settled();
    int saves = 0;
    std::vector<DrawnOutline> saved;
    // Saves, reads back and checks the newest segment; the canvas checked
    // against a fresh repaint when the step drew a shape.
    auto savedStep = [&](const Step& s, const std::vector<uint32_t>& before, bool dragged) {
        SCOPED_TRACE(s.what);
        const std::vector<uint32_t> drawn = settled();
        if (dragged) {
            EXPECT_EQ(repaintedAfresh(), drawn) << "the canvas is what a fresh paint shows";
        }
        person->type(keysym::kEscape);
        ASSERT_TRUE(saveAs(work / ("step" + std::to_string(++saves) + ".tvx"))) << program->standardError();
        saved = outlinesIn(work / ("step" + std::to_string(saves) + ".tvx"));
        steps.push_back(s);
        ASSERT_EQ(saved.size(), steps.size()) << "one more segment";
        const DrawnOutline& o = saved.back();
        EXPECT_EQ(o.stitchType, s.stitchType);
        EXPECT_EQ(o.paths, s.paths);
        EXPECT_EQ(o.vertices, s.vertices);
        EXPECT_EQ(o.closed, s.closed);
        EXPECT_EQ(o.needle, needle) << "the current needle plus one";
        if (s.a.x != s.b.x) {
            // The outline fills the dragged box.
            EXPECT_NEAR(o.box.lo.x, std::min(s.a.x, s.b.x), 2 * pixel);
            EXPECT_NEAR(o.box.hi.x, std::max(s.a.x, s.b.x), 2 * pixel);
            EXPECT_NEAR(o.box.lo.y, std::min(s.a.y, s.b.y), 2 * pixel);
            EXPECT_NEAR(o.box.hi.y, std::max(s.a.y, s.b.y), 2 * pixel);
        }
        std::string where;
        if (dragged) {
            EXPECT_TRUE(drawnWithin(before, drawn, o.box, where)) << where;
        }
    };

    // The ellipse.
    ASSERT_TRUE(choose(kNoEllipse));
    now = settled();
    dragOut(onScreen(at(0.10, 0.10)), onScreen(at(0.25, 0.25)));
    ASSERT_TRUE(changesFrom(now));
    EXPECT_TRUE(statusSays("0:Distance:")) << "the drag's offset shows in the status line";
    savedStep({"ellipse", 9, 1, 4, 1, at(0.10, 0.10), at(0.25, 0.25)}, now, true);
    // The polygon with three more sides.
    ASSERT_TRUE(choose(kNoPolygon));
    now = settled();
    for (int i = 0; i < 3; ++i) person->type(keysym::kReturn);
    now = settled();
    dragOut(onScreen(at(0.35, 0.10)), onScreen(at(0.50, 0.25)));
    ASSERT_TRUE(changesFrom(now));
    savedStep({"polygon", 9, 1, 6, 1, at(0.35, 0.10), at(0.50, 0.25)}, now, true);
    // The spiral.
    ASSERT_TRUE(choose(kNoSpiral));
    now = settled();
    dragOut(onScreen(at(0.60, 0.10)), onScreen(at(0.75, 0.25)));
    ASSERT_TRUE(changesFrom(now));
    savedStep({"spiral", 9, 1, 9, 0, at(0.60, 0.10), at(0.75, 0.25)}, now, true);
    // The rectangle, its size typed after a right click.
    ASSERT_TRUE(choose(kNoRectangle));
    now = settled();
    const DPoint typedAt = at(0.10, 0.55);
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
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    ASSERT_TRUE(changesFrom(now));
    savedStep({"typed rectangle", 9, 1, 4, 1}, now, true);
    {
        const apptest::SegmentExtent& b = saved.back().box;
        const double width = b.hi.x - b.lo.x, height = b.hi.y - b.lo.y;
        EXPECT_TRUE(std::fabs(width - 200 * f) < 1e-6 || std::fabs(width - 20 * 254 * f) < 1e-6) << width;
        EXPECT_NEAR(height, width / 2, 1e-6);
        EXPECT_NEAR(b.lo.x, typedAt.x, 2 * pixel);
    }
    // The Pen Tool: four clicks, H closes, Space finishes.
    ASSERT_TRUE(choose(kNoPen));
    now = settled();
    for (const DPoint& p : {at(0.40, 0.45), at(0.50, 0.45), at(0.50, 0.60), at(0.40, 0.60)}) {
        clickOn(onScreen(p));
        (void)settled();
    }
    person->type(keysym::kH);
    (void)settled();
    person->type(keysym::kSpace);
    ASSERT_TRUE(changesFrom(now)) << program->standardError();
    savedStep({"pen", 9, 1, 4, 1}, now, false);
    // The Chenille: two closed paths of four clicks and H each, then Space.
    ASSERT_TRUE(choose(kNoChenille));
    now = settled();
    for (double left : {0.60, 0.75}) {
        for (const DPoint& p : {at(left, 0.45), at(left + 0.10, 0.45), at(left + 0.10, 0.60), at(left, 0.60)}) {
            clickOn(onScreen(p));
            (void)settled();
        }
        person->type(keysym::kH);
        (void)settled();
    }
    person->type(keysym::kSpace);
    ASSERT_TRUE(changesFrom(now)) << program->standardError();
    savedStep({"chenille", 5, 2, 4, 1}, now, false);
    // The Auto Boring bar's ellipse.
    ASSERT_TRUE(choose(kNoBoringEllipse));
    now = settled();
    dragOut(onScreen(at(0.30, 0.75)), onScreen(at(0.45, 0.90)));
    ASSERT_TRUE(changesFrom(now));
    savedStep({"boring ellipse", 30, 1, 4, 1, at(0.30, 0.75), at(0.45, 0.90)}, now, true);
    ASSERT_EQ(saved.size(), 7u);

    // Where Transform and Align lie in the menu the whole selection gets.
    UnifiedWindow* readBack = here->app.getMainFrame()->openFileWithOwnFormat(
        (work / ("step" + std::to_string(saves) + ".tvx")).c_str(), 0, 1);
    ASSERT_NE(readBack, nullptr);
    PList<GenericSegment*> segments;
    for (int i = 0; i < readBack->getDesign()->numSegs(); ++i) segments.add(readBack->getDesign()->segment(i));
    readBack->setSelection(new PSelection(segments), 1);
    readBack->showGroupMenu(readBack->getDesign()->segment(0));
    HMENU group = GetSubMenu(readBack->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    const int transformRow = apptest::keyboardRow(group, "Transform", 0);
    HMENU transform = nullptr;
    for (int pos = 0; pos < GetMenuItemCount(group) && !transform; ++pos) {
        char text[64] = {};
        GetMenuString(group, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        if (GetSubMenu(group, pos) && std::string(text) == "Transform") transform = GetSubMenu(group, pos);
    }
    ASSERT_TRUE(transformRow >= 0 && transform) << "the menu has a Transform pop-up";
    const int alignRow = apptest::keyboardRow(transform, "", kNoAlignCommand);
    ASSERT_GE(alignRow, 0) << "Transform offers Align";

    // Ctrl+A, Ctrl+E, Transform > Align..., "&Left".
    const std::vector<uint32_t> beforeAlign = settled();
    person->type(keysym::kA, {keysym::kControl});
    ASSERT_TRUE(changesFrom(beforeAlign)) << "everything is selected";
    (void)settled();
    const XClient::Rect frameRect = person->geometry(main);
    uint32_t dialog = 0;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        person->type(keysym::kE, {keysym::kControl});
        if (!shownWindow("", 5000)) continue;
        person->moveTo(frameRect.x + 2, frameRect.y + 2);
        for (int i = 0; i <= transformRow; ++i) person->type(keysym::kDown);
        person->type(keysym::kRight);
        for (int i = 0; i < alignRow; ++i) person->type(keysym::kDown);
        person->type(keysym::kReturn);
        dialog = shownWindow("Align Segments", 4000);
        if (!dialog) person->type(keysym::kEscape);
    }
    ASSERT_NE(dialog, 0u) << "Align asks how" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    person->type(keysym::kL, {keysym::kAlt});
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow("Align Segments", 0); }, 10000));
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    ASSERT_TRUE(savedThenUndone(work / "aligned.tvx", work / "undone.tvx"));

    double leftmost = saved[0].box.lo.x;
    for (const DrawnOutline& o : saved) leftmost = std::min(leftmost, o.box.lo.x);
    const auto aligned = outlinesIn(work / "aligned.tvx");
    ASSERT_EQ(aligned.size(), saved.size());
    for (size_t i = 0; i < aligned.size(); ++i) EXPECT_NEAR(aligned[i].box.lo.x, leftmost, 1e-6) << i;
    const auto undone = outlinesIn(work / "undone.tvx");
    ASSERT_EQ(undone.size(), saved.size());
    for (size_t i = 0; i < undone.size(); ++i) EXPECT_NEAR(undone[i].box.lo.x, saved[i].box.lo.x, 1e-6) << i;
}

}  // namespace
