// The grid as the window draws it on a device mapped to its view: main and
// subdivision lines from the ruler origin, the 4-pixel rule, the three styles
// and their pens; and the whole frame with grid and guides as a person sees
// it in a picture of the window.
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "kestrow/PRuler.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RecordingDevice.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <cmath>
#include <gtest/gtest.h>
#include <set>

using apptest::StartedApp;
using apptest::TestDesignWin;

namespace {

const GColor kMain(204, 204, 204), kSub(229, 229, 229);

struct Grid : ::testing::Test {
    Grid() {
        win = app.openWindow<TestDesignWin>(false);  // unit factor 1, metric: a cell is 100 units
        size = win->getCanvas()->getClientSize();
    }
    // Draws the grid at the scale (design units a pixel) with the view's
    // left and bottom there, on a device of the canvas's size.
    std::vector<GFigure> draw(double scale, double left, double bottom) {
        win->setZoom(scale, left, bottom);
        RecordingDevice rec(size.x, size.y);
        const float* e = win->getViewExtent();
        rec.setWindow(e[0], e[2], e[1], e[3]);
        win->drawGrid(rec);
        return rec.figures();
    }
    StartedApp app;
    TestDesignWin* win = nullptr;
    GPoint size;
};

// Vertical lines (columns) by their x, with the colour each was drawn in.
std::map<double, GColor> columns(const std::vector<GFigure>& figures) {
    std::map<double, GColor> cols;
    for (const GFigure& f : figures)
        if (f.logical[0].x == f.logical[1].x) cols[f.logical[0].x] = f.pen.getColor();
    return cols;
}

TEST_F(Grid, MainAndSubdivisionLinesFollowTheFourPixelRule) {
    win->setXSubdivisions(4, 0);
    win->setYSubdivisions(4, 0);
    struct Case {
        const char* what;
        double scale;  // 100 units a main cell, 25 a subdivision
        bool anything, subdivided;
    } cases[] = {
        {"subdivisions 5 pixels apart", 5, true, true},
        {"subdivisions 3 pixels, main cells 12", 25.0 / 3, true, false},
        {"main cells 3 pixels", 100.0 / 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GFigure> figures = draw(c.scale, 0, 0);
        EXPECT_EQ(!figures.empty(), c.anything);
        if (figures.empty()) continue;
        std::map<double, GColor> cols = columns(figures);
        double step = c.subdivided ? 25 : 100;
        EXPECT_EQ(cols.begin()->first, 0);
        EXPECT_EQ(std::next(cols.begin())->first, step);
        for (const auto& [x, colour] : cols) {
            bool main = std::fmod(x, 100) == 0;
            EXPECT_EQ(colour, main || !c.subdivided ? kMain : kSub) << x;
        }
        for (const GFigure& f : figures) EXPECT_EQ(f.pen.getWidth() + f.pen.getStyle(), 0);
    }
}

TEST_F(Grid, MainLinesCountFromTheRulerOriginWhereverTheViewStarts) {
    win->setXSubdivisions(4, 0);
    win->setRulerOrigin(GPoint(30, 0));
    // The view's left edge within one step to the right of the origin.
    std::map<double, GColor> cols = columns(draw(1, 40, 0));
    ASSERT_FALSE(cols.empty());
    EXPECT_EQ(cols.begin()->first, 55);  // 30 + 25: the first at or right of 40
    for (const auto& [x, colour] : cols) EXPECT_EQ(colour, std::fmod(x - 30, 100) == 0 ? kMain : kSub) << x;
    EXPECT_EQ(cols.at(130), kMain);
    EXPECT_EQ(cols.at(80), kSub);
    // Every column lies inside the view; rows likewise start at its bottom.
    const float* e = win->getViewExtent();
    EXPECT_LT(cols.rbegin()->first, e[2]);
    EXPECT_GE(cols.rbegin()->first + 25, e[2]);
}

TEST_F(Grid, StylesDrawLinesDashedLinesOrCrossesAndSubdivisionsBelowOneNothing) {
    win->setXSubdivisions(2, 0);
    win->setYSubdivisions(2, 0);
    win->setGridStyle(2, 0);
    std::vector<GFigure> dashed = draw(2, 0, 0);
    ASSERT_FALSE(dashed.empty());
    for (const GFigure& f : dashed) EXPECT_TRUE(f.pen.getWidth() == 1 && f.pen.getStyle() == 1);

    win->setGridStyle(1, 0);
    std::vector<GFigure> crosses = draw(2, 0, 0);
    const float* e = win->getViewExtent();
    long cols = std::lround(std::ceil(e[2] / 50)), rows = std::lround(std::ceil(e[1] / 50));
    ASSERT_EQ(crosses.size(), static_cast<size_t>(2 * cols * rows));
    // The strokes reach 2 pixels (4 units) back and 4 pixels on.
    EXPECT_EQ(crosses[0].logical[0], DPoint(-4, 0));
    EXPECT_EQ(crosses[0].logical[1], DPoint(8, 0));
    EXPECT_EQ(crosses[1].logical[0], DPoint(0, -4));
    // Main colour only where a main column meets a main row.
    EXPECT_EQ(crosses[0].pen.getColor(), kMain);  // (0, 0)
    EXPECT_EQ(crosses[2].pen.getColor(), kSub);   // (0, 50)
    EXPECT_EQ(crosses[4].pen.getColor(), kMain);  // (0, 100)

    win->setGridStyle(3, 0);  // only a setter can keep such a style
    EXPECT_TRUE(draw(2, 0, 0).empty());
    win->setGridStyle(0, 0);
    win->setYSubdivisions(0, 0);
    EXPECT_TRUE(draw(2, 0, 0).empty());
}

TEST_F(Grid, FeedbackDrawnTwiceLeavesNothingOwed) {
    win->setZoom(2, -100, -100);
    win->addVerticalGuide(20);
    win->addHorizontalGuide(-35.5);
    win->setCrosshairPoint(DPoint(12, 34));
    RecordingDevice rec(size.x, size.y);
    const float* e = win->getViewExtent();
    rec.setWindow(e[0], e[2], e[1], e[3]);
    rec.setPen(GPen(GColor(1, 2, 3), 2));
    for (int pass = 0; pass < 2; ++pass) {
        win->drawGuides(rec);
        win->drawCrosshair(&rec);
        win->drawRulerOriginCross(&rec);
        if (pass == 0) {
            EXPECT_EQ(rec.xorResidue().size(), 6u);
        }
    }
    EXPECT_TRUE(rec.xorResidue().empty());
    // The guides keep the caller's pen and leave XOR off.
    EXPECT_EQ(rec.getPen(), GPen(GColor::DarkGrey));
    EXPECT_EQ(rec.getRasterMode(), R2_COPYPEN);
    GPen before(GColor(9, 9, 9), 3);
    rec.setPen(before);
    win->drawGuides(rec);
    EXPECT_EQ(rec.getPen(), before);
}

TEST_F(Grid, TheWindowShowsItsGridAndGuidesInAPicture) {
    win->setGridOn(1, 0);
    win->setZoom(1, 0, 0);
    win->addVerticalGuide(150.2);
    HWND canvas = win->getCanvas()->getHWND();
    TempDir dir;
    ASSERT_TRUE(platform::automation::renderWindowToPng(win->getHWND(), dir.file("frame.png")));
    // A row of pixels between the grid's rows (one unit a pixel, the view's
    // bottom at 0).
    int py = (size.y - 50) % 100 == 0 ? 51 : 50;
    uint32_t background = platform::automation::pixelAt(canvas, 50, py);
    EXPECT_EQ(platform::automation::pixelAt(canvas, 100, py), 0xCCCCCCu);  // a main column
    uint32_t guide = platform::automation::pixelAt(canvas, 150, py);
    EXPECT_EQ(guide, background ^ 0x808080u);  // inverted in dark grey
}

// The screen rows (or columns) along a line of a window's pixels where the
// pixel has the colour.
std::set<int> screenPlaces(HWND h, bool down, int at, int length, uint32_t colour) {
    std::set<int> out;
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    for (int i = 0; i < length; ++i)
        if (platform::automation::pixelAt(h, down ? at : i, down ? i : at) == colour)
            out.insert(i + (down ? origin.y : origin.x));
    return out;
}

TEST_F(Grid, TheRulersTicksLieOnTheGridLinesOfTheirValueAtAnyZoomScrollAndOrigin) {
    win->setGridOn(1, 0);
    HWND canvas = win->getCanvas()->getHWND();
    struct Case {
        double scale, left, bottom;  // units a pixel, the view's left and bottom
        GPoint origin;
    } cases[] = {
        {2, 0, 0, GPoint(0, 0)},
        {2, -300, -1000, GPoint(30, 70)},
        {4, 40, 248, GPoint(-44, 216)},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.y);
        win->setZoom(c.scale, c.left, c.bottom);
        win->setRulerOrigin(c.origin);
        ASSERT_TRUE(platform::automation::renderWindowToPng(win->getHWND(), dir.file("frame.png")));
        // Grid lines in the canvas: rows along a column clear of the grid's
        // columns, columns along a row clear of its rows.
        auto clearest = [&](bool down) {
            int best = 1, fewest = 1 << 30;
            for (int k = 1; k < 60; ++k) {
                int n = static_cast<int>(screenPlaces(canvas, down, k, down ? size.y : size.x, 0xCCCCCC).size());
                if (n < fewest) fewest = n, best = k;
            }
            return best;
        };
        std::set<int> rows = screenPlaces(canvas, true, clearest(true), size.y, 0xCCCCCC);
        std::set<int> cols = screenPlaces(canvas, false, clearest(false), size.x, 0xCCCCCC);
        ASSERT_GE(rows.size(), 3u);
        // A ruler's long ticks (its labelled values) reach across it, beyond
        // its short ones, where its labels leave it clear.
        PRuler* down = win->getVertRuler();
        PRuler* across = win->getHorzRuler();
        std::set<int> downTicks = screenPlaces(down->getHWND(), true, 0, down->getClientSize().y, 0);
        std::set<int> acrossTicks =
            screenPlaces(across->getHWND(), false, DesignWin::kRulerSize / 4 + 1, across->getClientSize().x, 0);
        ASSERT_GE(downTicks.size(), 2u);
        ASSERT_GE(acrossTicks.size(), 2u);
        // Every long tick beside the canvas lies on a grid line.
        POINT top{0, 0};
        ClientToScreen(canvas, &top);
        for (int y : downTicks)
            EXPECT_TRUE(y < top.y || y >= top.y + size.y || rows.count(y)) << "a tick at screen row " << y;
        for (int x : acrossTicks)
            EXPECT_TRUE(x < top.x || x >= top.x + size.x || cols.count(x)) << "a tick at screen column " << x;
    }
}

}  // namespace
