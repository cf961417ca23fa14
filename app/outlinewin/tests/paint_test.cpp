// The design window's paint through the real window on a raster picture:
// the same picture on palette and true-colour devices, the grey after the
// insert point, hidden segments and their connections, active-group display,
// the grey beyond the drawable range, repeat copies and tile outlines by
// layout, the drawing task's part, the stitch-client markers, the backdrop
// picture under it all, the view following a played stitch, design frames,
// the laser plotter's work area, laser field groups shown as boxes, the
// workstation's override colours, the last punched point, rhinestones, the
// order of the passes, the off-screen picture's copy at every zoom, the
// selection and the text view's update.
#include "designwin/DrawRibbon.h"
#include "designwin/PCanvas.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PSelection.h"
#include "imaging/Image.h"
#include "jorlane/StitchClient.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/StartStopMarkers.h"
#include "outlinewin/StitchBatch.h"
#include "outlinewin/UnifiedDrawTask.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/corvane/RecordingDevice.h"
#include "testing/corvane/RecordingObserver.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/resource.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using apptest::StartedApp;

namespace {
const COLORREF kPaintWhite = RGB(255, 255, 255), kPaintRed = RGB(255, 0, 0), kPaintBlue = RGB(0, 0, 255);
const COLORREF kMediumGrey = RGB(160, 160, 160);

// A window showing its design 1:1 on a 200 x 100 picture: design units are
// stitch units, y grows upward from the picture's bottom edge.
struct Painted {
    StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
    RasterDevice dc{200, 100, kPaintWhite};

    Painted() {
        w->getCanvas()->setBackground(kPaintWhite);
        ThreadPalette p;
        p.add(ThreadProperty(kPaintRed, "red", "1", 2));
        p.add(ThreadProperty(kPaintBlue, "blue", "2", 2));
        w->getDesign()->setPalette(p);
        w->setShowOutlines(0, 0);
    }
    // A stitch segment: a horizontal run at height y from x0 to x1.
    GenericSegment* run(int y, int x0, int x1, uint8_t thread) {
        std::vector<PStitch> s;
        for (int x = x0; x <= x1; x += 10)
            s.push_back(PStitch(static_cast<int16_t>(x), static_cast<int16_t>(y), PSF_Normal, thread));
        auto seg = std::make_unique<PStitchSeg>(s);
        seg->setVirtualNeedle(thread + 1);
        GenericSegment* raw = seg.get();
        w->getDesign()->addSegment(std::move(seg));
        w->getUnifiedDesign()->updateStitchDesign();
        return raw;
    }
    // The canvas the size of the picture, so that at zoom 1 a design unit
    // is a pixel.
    void zoom(double scale) {
        MoveWindow(w->getCanvas()->getHWND(), 0, 0, 200, 100, FALSE);
        w->setZoom(scale, 0, 0);
    }
    void paint() {
        zoom(1.0);
        paintOn(dc);
    }
    // Paints the window's present view on the device.
    void paintOn(GDevice& device) {
        device.setDeviceArea(RECT{0, 0, 200, 100});
        w->drawDesign(device, RECT{0, 0, 200, 100});
    }
    COLORREF at(double x, double y) {
        GPoint p = dc.logicalToDevice(DPoint(x, y));
        return dc.pixel(p.x, p.y);
    }
};
}  // namespace

TEST(Paint, PaletteAndTrueColourDevicesShowTheSamePicture) {
    std::vector<uint32_t> pictures[2];
    for (int bits : {8, 32}) {
        Painted p;
        platform::automation::screenMetrics().bitsPerPixel = bits;
        p.run(20, 10, 90, 0);
        p.run(50, 10, 90, 1);
        p.w->setGridOn(1, 0);
        p.paint();
        EXPECT_EQ(p.at(50, 20), kPaintRed) << bits;
        EXPECT_EQ(p.at(50, 50), kPaintBlue) << bits;
        pictures[bits == 8 ? 0 : 1] = p.dc.snapshot();
    }
    EXPECT_EQ(pictures[0], pictures[1]);
}

TEST(Paint, SegmentsFromTheInsertIndexOnAndTheirConnectionsAreGrey) {
    Painted p;
    p.run(20, 10, 90, 0);
    GenericSegment* second = p.run(50, 10, 90, 1);
    p.w->setSelectionQuietly(new PSelection(second), 0);
    p.w->setInsertMode(1);  // insert before the selected segment
    p.w->setSelectionQuietly(nullptr, 0);
    ASSERT_EQ(p.w->getInsertIndex(), 1);
    p.paint();
    EXPECT_EQ(p.at(50, 20), kPaintRed);
    EXPECT_EQ(p.at(50, 50), kMediumGrey);
    EXPECT_EQ(p.at(10, 35), RGB(255, 255, 255));  // the jump between them leaves no line
    p.w->setInsertMode(0);
    p.paint();
    EXPECT_EQ(p.at(50, 50), kPaintBlue);
}

TEST(Paint, AHiddenSegmentHidesItsStitchesAndTheLinesIntoTheNextOne) {
    Painted p;
    p.run(20, 10, 90, 0);
    // A run that ends where the next starts, so that a line would join them.
    GenericSegment* hidden = p.run(20, 90, 150, 0);
    p.run(60, 150, 190, 0);
    hidden->setVisible(0);
    p.paint();
    EXPECT_EQ(p.at(50, 20), kPaintRed);
    EXPECT_EQ(p.at(120, 20), kPaintWhite);
    EXPECT_EQ(p.at(170, 60), kPaintRed);
    EXPECT_EQ(p.at(150, 40), kPaintWhite);  // nothing joins the hidden end to the next start
}

TEST(Paint, ActiveGroupDisplayWithoutASelectionDrawsOutlinesButNoStitches) {
    Painted p;
    p.run(20, 10, 90, 0);
    p.w->setShowActiveGroup(1);
    p.paint();
    EXPECT_EQ(p.dc.countNot(kPaintWhite), 0);
    p.w->setShowOutlines(1, 0);
    p.paint();
    EXPECT_NE(p.at(50, 20), kPaintWhite);  // the stitch segment's outline
}

TEST(Paint, AViewBeyondTheDrawableRangeIsGreyOutsideIt) {
    struct Case {
        COLORREF background, outside;
    } cases[] = {{kPaintWhite, RGB(192, 192, 192)}, {RGB(192, 192, 192), kMediumGrey}};
    for (const Case& c : cases) {
        Painted p;
        p.w->getCanvas()->setBackground(c.background);
        // 400 units per pixel from x = 0: the right part lies beyond 32760.
        p.zoom(400.0);
        p.dc.setDeviceArea(RECT{0, 0, 200, 100});
        p.w->drawDesign(p.dc, RECT{0, 0, 200, 100});
        EXPECT_EQ(p.at(1000, 1000), c.background);
        EXPECT_EQ(p.at(60000, 1000), c.outside);
    }
}

TEST(Paint, ALoadedBackdropPictureLiesUnderTheStitches) {
    // A 40 x 20 picture, yellow above and green below, loaded from a file:
    // one pixel a design unit, its lower-left corner at the origin.
    TempDir dir;
    imaging::Image picture;
    picture.width = 40, picture.height = 20;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) picture.pixels.push_back(y < 10 ? 0xFFFF00 : 0x00FF00);
    ASSERT_TRUE(imaging::savePcxFile(dir.file("picture.pcx"), picture));
    struct Case {
        int light, visible;
        COLORREF top, bottom;
    } cases[] = {{0, 1, RGB(255, 255, 0), RGB(0, 255, 0)},
                 {1, 1, RGB(255, 255, 127), RGB(127, 255, 127)},  // halfway to white
                 {0, 0, kPaintWhite, kPaintWhite}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.light * 2 + c.visible);
        Painted p;
        ASSERT_EQ(p.w->loadBackdropImage(PString(dir.file("picture.pcx"))), 1);
        p.w->getBackdrop()->setLight(c.light);
        p.w->getBackdrop()->setVisible(c.visible);
        p.run(5, 0, 60, 0);
        p.paint();
        EXPECT_EQ(p.at(20, 15), c.top);
        EXPECT_EQ(p.at(20, 2), c.bottom);
        EXPECT_EQ(p.at(20, 5), kPaintRed);     // the stitches over the picture
        EXPECT_EQ(p.at(60, 15), kPaintWhite);  // the background beside it
    }
}

TEST(Paint, APlayedStitchOutOfViewMovesTheViewOnlyInDrawModeOne) {
    // The view starts at the origin; a moved view puts the stitch a quarter
    // of the view in from the side it left by (fx, fy: the new left is
    // x - fx * width, the new bottom y - fy * height; -1: unchanged).
    struct Case {
        int mode;
        int16_t x, y;
        int answer;
        double fx, fy;
    } cases[] = {
        {0, 500, 500, 1, -1, -1},      // drawn wherever it lies, the view stays
        {1, 50, 50, 1, -1, -1},        // in view
        {1, 300, 50, 1, 0.75, -1},     // beyond the right
        {1, -40, 150, 1, 0.25, 0.75},  // left of and above the view
        {1, 60, -30, 1, -1, 0.25},     // below
        {2, 300, 50, 0, -1, -1},       // not drawn, the view stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        Painted p;
        p.zoom(1.0);
        p.w->setDrawMode(c.mode);
        const float* e = p.w->getViewExtent();
        const double width = e[2] - e[0], height = e[1] - e[3];
        ASSERT_EQ(e[0], 0);
        ASSERT_EQ(e[3], 0);
        EXPECT_EQ(p.w->keepStitchInView(PStitch(c.x, c.y, PSF_Normal, 0)), c.answer);
        EXPECT_DOUBLE_EQ(p.w->getViewExtent()[0], c.fx < 0 ? 0 : c.x - c.fx * width);
        EXPECT_DOUBLE_EQ(p.w->getViewExtent()[3], c.fy < 0 ? 0 : c.y - c.fy * height);
    }
}

TEST(Paint, TheInactiveGreyFollowsTheBackgroundsBrightness) {
    struct Case {
        COLORREF background, grey;
    } cases[] = {{kPaintWhite, kMediumGrey},
                 {RGB(179, 100, 100), RGB(128, 128, 128)},  // value 0.7
                 {RGB(0, 0, 0), RGB(192, 192, 192)},
                 {RGB(152, 0, 0), RGB(192, 192, 192)},  // just below 0.6
                 {RGB(204, 0, 0), kMediumGrey}};        // 0.8
    Painted p;
    for (const Case& c : cases) {
        p.w->getCanvas()->setBackground(c.background);
        EXPECT_EQ(p.w->getGreyForBackground().getColorRef(), c.grey) << std::hex << c.background;
    }
}

TEST(StitchBatches, PreparingSetsTheShownGreyAndOverrideRanges) {
    struct Case {
        int limit, override, first;
        int shown[2], grey[2], over[2];
    } cases[] = {
        {0, 0, 0, {0, 4}, {0, 4}, {0, -1}},   // nothing left in colour: all grey
        {-7, 0, 1, {1, 4}, {0, 4}, {0, -1}},  // the first stitch not shown
        {2, 0, 0, {0, 4}, {2, 4}, {0, -1}},   // grey from the limit on
        {5, 0, 0, {0, 4}, {5, 4}, {0, -1}},   // a limit at the count greys none
        {6, 1, 0, {0, 4}, {0, -1}, {0, 4}},   // beyond: no grey; override all
    };
    PStitch s[5];
    for (const Case& c : cases) {
        StitchBatch b;
        b.stitches = s;
        EXPECT_EQ(prepareStitchBatch(b, c.limit, c.override, c.first), 5);
        EXPECT_EQ(b.shownFirst, c.shown[0]) << c.limit;
        EXPECT_EQ(b.shownLast, c.shown[1]) << c.limit;
        EXPECT_EQ(b.greyFirst, c.grey[0]) << c.limit;
        EXPECT_EQ(b.greyLast, c.grey[1]) << c.limit;
        EXPECT_EQ(b.overrideFirst, c.over[0]) << c.limit;
        EXPECT_EQ(b.overrideLast, c.over[1]) << c.limit;
    }
    // A batch nobody prepared shows nothing.
    StitchBatch unprepared;
    EXPECT_GT(unprepared.shownFirst, unprepared.shownLast);
}

namespace {
// The screen reports the colour depth while this lives. On a palette
// display (8 bits) the paint draws straight on the device it is given, where
// a recording device sees every figure.
struct ScreenDepth {
    int kept = platform::automation::screenMetrics().bitsPerPixel;
    explicit ScreenDepth(int bits) { platform::automation::screenMetrics().bitsPerPixel = bits; }
    ~ScreenDepth() { platform::automation::screenMetrics().bitsPerPixel = kept; }
};

// A design shown repeated: an L of red stitches from (95, 45) to (105, 45)
// and up to (105, 65), 10 wide and 20 high, its box's centre at (100, 55).
struct Repeated : Painted {
    Repeated() {
        auto seg = std::make_unique<PStitchSeg>(
            std::vector<PStitch>{PStitch(95, 45, PSF_Normal, 0), PStitch(105, 45), PStitch(105, 65)});
        seg->setVirtualNeedle(1);
        w->getDesign()->addSegment(std::move(seg));
        w->getUnifiedDesign()->updateStitchDesign();
        w->setShowDesignRepeats(1, 0);
        RepeatSettings& r = repeat();
        r.spacingX = 5, r.spacingY = 3;  // tiles 50 x 30
        r.margin = 1;                    // 10 around a tile
    }
    RepeatSettings& repeat() { return w->getUnifiedDesign()->getRepeatSettings(); }
    // The compass points where a copy's foot shows in the repeat colour,
    // copies looked for by the distances right, left, up and down.
    std::vector<std::string> copies(const int (&d)[4]) {
        const struct {
            const char* name;
            int x, y;
        } looks[] = {{"E", d[0], 0},     {"W", -d[1], 0},     {"N", 0, d[2]},      {"S", 0, -d[3]},
                     {"NE", d[0], d[2]}, {"NW", -d[1], d[2]}, {"SE", d[0], -d[3]}, {"SW", -d[1], -d[3]}};
        std::vector<std::string> found;
        for (const auto& l : looks)
            if (at(100 + l.x, 45 + l.y) == RGB(166, 166, 166)) found.push_back(l.name);
        return found;
    }
};
}  // namespace

TEST(Paint, RepeatCopiesStandWhereTheLayoutAndTheDirectionsSay) {
    // Free offsets are tenths: 5, 6, 3 and 2 stand 50 right, 60 left, 30 up
    // and 20 down (with the design's size added, 4, 5, 1 and 0 do too).
    // The grid's tiles are 50 x 30.
    constexpr int kFree = RepeatSettings::Free, kGrid = RepeatSettings::Grid;
    using Names = std::vector<std::string>;
    const Names all = {"E", "W", "N", "S", "NE", "NW", "SE", "SW"};
    struct Case {
        const char* name;
        int shown, layout, layoutNumber, addSize;
        int directions[4];
        double offsets[4];
        int distances[4];
        Names copies;
    } cases[] = {
        {"free, no direction", 1, kFree, 0, 0, {0, 0, 0, 0}, {5, 6, 3, 2}, {50, 60, 30, 20}, {}},
        {"free, first alone", 1, kFree, 0, 0, {1, 0, 0, 0}, {5, 6, 3, 2}, {50, 60, 30, 20}, {"E"}},
        {"free, third alone", 1, kFree, 0, 0, {0, 0, 1, 0}, {5, 6, 3, 2}, {50, 60, 30, 20}, {"N"}},
        {"free, first and third", 1, kFree, 0, 0, {1, 0, 1, 0}, {5, 0, 3, 0}, {50, 60, 30, 20}, {"E", "N", "NE"}},
        {"free, second and fourth", 1, kFree, 0, 0, {0, 1, 0, 1}, {5, 6, 3, 2}, {50, 60, 30, 20}, {"W", "S", "SW"}},
        {"free, second and third", 1, kFree, 0, 0, {0, 1, 1, 0}, {5, 6, 3, 2}, {50, 60, 30, 20}, {"W", "N", "NW"}},
        {"free, first and fourth", 1, kFree, 0, 0, {1, 0, 0, 1}, {5, 6, 3, 2}, {50, 60, 30, 20}, {"E", "S", "SE"}},
        {"free, all four", 1, kFree, 0, 0, {1, 1, 1, 1}, {5, 6, 3, 2}, {50, 60, 30, 20}, all},
        {"free, design size added", 1, kFree, 0, 1, {0, 1, 0, 1}, {4, 5, 1, 0}, {50, 60, 30, 20}, {"W", "S", "SW"}},
        {"free, size added to all", 1, kFree, 0, 1, {1, 1, 1, 1}, {4, 5, 1, 0}, {50, 60, 30, 20}, all},
        {"grid, layout 1", 1, kGrid, 1, 0, {0, 0, 0, 0}, {}, {50, 50, 30, 30}, {"N", "S"}},
        {"grid, layout 2", 1, kGrid, 2, 0, {0, 0, 0, 0}, {}, {50, 50, 30, 30}, all},
        {"grid, layout 0", 1, kGrid, 0, 0, {0, 0, 0, 0}, {}, {50, 50, 30, 30}, {"E", "W"}},
        {"grid, layout 7", 1, kGrid, 7, 0, {0, 0, 0, 0}, {}, {50, 50, 30, 30}, {"E", "W"}},
        {"grid, repeats not shown", 0, kGrid, 2, 0, {0, 0, 0, 0}, {}, {50, 50, 30, 30}, {}},
        {"free, repeats not shown", 0, kFree, 0, 0, {1, 1, 1, 1}, {5, 6, 3, 2}, {50, 60, 30, 20}, {}},
    };
    // The design alone, for the cases without copies: nothing else shows,
    // no tile outline either.
    std::vector<uint32_t> alone;
    {
        Repeated p;
        p.w->setShowDesignRepeats(0, 0);
        p.paint();
        alone = p.dc.snapshot();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Repeated p;
        p.w->setShowDesignRepeats(c.shown, 0);
        RepeatSettings& r = p.repeat();
        r.layout = c.layout;
        r.layoutNumber = c.layoutNumber;
        r.addDesignSize = c.addSize;
        std::copy(std::begin(c.directions), std::end(c.directions), r.directions);
        std::copy(std::begin(c.offsets), std::end(c.offsets), r.offsets);
        p.paint();
        EXPECT_EQ(p.copies(c.distances), c.copies);
        EXPECT_EQ(p.at(100, 45), kPaintRed);  // the design over its copies
        if (c.copies.empty()) {
            EXPECT_TRUE(p.dc.snapshot() == alone);
        }
    }
}

namespace {
struct Tile {
    int style;  // 0 solid, 2 dotted
    DPoint min, max;
    bool operator==(const Tile& o) const {
        return style == o.style && min.x == o.min.x && min.y == o.min.y && max.x == o.max.x && max.y == o.max.y;
    }
    bool operator<(const Tile& o) const {
        return std::tie(style, min.x, min.y, max.x, max.y) < std::tie(o.style, o.min.x, o.min.y, o.max.x, o.max.y);
    }
};
std::ostream& operator<<(std::ostream& os, const Tile& t) {
    return os << (t.style ? "dotted " : "solid ") << t.min.x << "," << t.min.y << " " << t.max.x << "," << t.max.y;
}
}  // namespace

TEST(Paint, TileOutlinesShowTheDesignsTileAndItsNeighboursByLayout) {
    // Tiles 50 x 30 around the design's centre (100, 55): each neighbour's
    // margin (10 more on each side) dotted and the tile solid, both black
    // and one pixel wide; the design's own tile solid, last.
    constexpr int kFree = RepeatSettings::Free, kGrid = RepeatSettings::Grid;
    using Steps = std::vector<std::pair<int, int>>;
    const Steps around = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    struct Case {
        const char* name;
        int layout, layoutNumber, tileOutlines, centreMarks;
        bool tiles;
        Steps neighbours;
    } cases[] = {
        {"layout 1: above and below", kGrid, 1, 1, 0, true, {{0, -1}, {0, 1}}},
        {"layout 2: the eight around", kGrid, 2, 1, 0, true, around},
        {"layout 0: left and right", kGrid, 0, 1, 0, true, {{-1, 0}, {1, 0}}},
        {"layout 3 as layout 0", kGrid, 3, 1, 1, true, {{-1, 0}, {1, 0}}},
        {"with centre marks", kGrid, 1, 1, 1, true, {{0, -1}, {0, 1}}},
        {"tile outlines off", kGrid, 2, 0, 1, false, {}},
        {"the free layout has no tiles", kFree, 2, 1, 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Repeated p;
        RepeatSettings& r = p.repeat();
        r.layout = c.layout;
        r.layoutNumber = c.layoutNumber;
        r.tileOutlines = c.tileOutlines;
        r.centreMarks = c.centreMarks;
        r.directions[0] = 1;  // the free layout draws its copy, no tiles
        ScreenDepth palette(8);
        RecordingDevice rec(200, 100);
        p.zoom(1.0);
        p.paintOn(rec);
        std::vector<Tile> drawn;
        std::vector<GFigure> marks;
        for (const GFigure& f : rec.figures()) {
            if (f.pen.getColor() != GColor::Black) continue;
            EXPECT_LE(f.pen.getWidth(), 1);
            if (f.kind == GFigure::kRectangle) {
                drawn.push_back(Tile{f.pen.getStyle(), f.logical[0], f.logical[1]});
            } else if (f.kind == GFigure::kLine) {
                EXPECT_EQ(f.pen.getStyle(), 0);
                marks.push_back(f);
            }
        }
        if (!c.tiles) {
            EXPECT_TRUE(drawn.empty());
            EXPECT_TRUE(marks.empty());
            continue;
        }
        std::vector<Tile> expected;
        for (auto [i, j] : c.neighbours) {
            const double x = 100 + 50 * i, y = 55 + 30 * j;
            expected.push_back(Tile{2, DPoint(x - 35, y - 25), DPoint(x + 35, y + 25)});
            expected.push_back(Tile{0, DPoint(x - 25, y - 15), DPoint(x + 25, y + 15)});
        }
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.back(), (Tile{0, DPoint(75, 40), DPoint(125, 70)}));
        drawn.pop_back();
        std::sort(drawn.begin(), drawn.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(drawn, expected);
        // A cross through each tile's centre: two lines a tile.
        if (!c.centreMarks) {
            EXPECT_TRUE(marks.empty());
            continue;
        }
        EXPECT_EQ(marks.size(), 2 * (c.neighbours.size() + 1));
        std::vector<std::pair<double, double>> centres;
        for (const GFigure& f : marks) {
            const DPoint mid((f.logical[0].x + f.logical[1].x) / 2, (f.logical[0].y + f.logical[1].y) / 2);
            centres.push_back({mid.x, mid.y});
        }
        Steps tiles = c.neighbours;
        tiles.push_back({0, 0});
        for (auto [i, j] : tiles)
            EXPECT_EQ(std::count(centres.begin(), centres.end(), std::make_pair(100.0 + 50 * i, 55.0 + 30 * j)), 2)
                << i << "," << j;
    }
}

namespace {
// The window keeps its drawing task itself: no slice runs behind the test.
struct PaintNoQueue {
    PaintNoQueue() { outlineSeams().queueTask = nullptr; }
};
}  // namespace

TEST(Paint, WhileTheTaskRunsOnlyWhatItDrewIsShown) {
    Painted p;
    PaintNoQueue noQueue;
    p.run(20, 10, 190, 0);
    p.w->startDrawTask(1 | 2);
    ASSERT_NE(p.w->getDrawTask(), nullptr);
    p.w->getDrawTask()->jumpTo(9);  // stitches 0 to 8: x 10 to 90
    p.paint();
    EXPECT_EQ(p.at(50, 20), kPaintRed);
    EXPECT_EQ(p.at(150, 20), kPaintWhite);
    // With the part after the position in grey, the window draws it.
    p.w->setGrayAfterActive(1);
    p.paint();
    EXPECT_EQ(p.at(50, 20), kPaintRed);
    EXPECT_NE(p.at(150, 20), kPaintWhite);
    p.w->stopDrawTask();
}

TEST(Paint, ThePlayerPassesHiddenSegmentsAndTheGreyStartsWhereItStands) {
    Painted p;
    PaintNoQueue noQueue;
    p.run(20, 10, 90, 0);
    // Hidden, in another thread: a colour change and a jump lead into it
    // and out of it again.
    GenericSegment* hidden = p.run(40, 10, 150, 1);
    // 150 stitches one unit apart: more than the player strip's first range.
    std::vector<PStitch> long_;
    for (int x = 10; x < 160; ++x) long_.push_back(PStitch(static_cast<int16_t>(x), 60, PSF_Normal, 0));
    p.w->getDesign()->addSegment(std::make_unique<PStitchSeg>(long_));
    p.w->getUnifiedDesign()->updateStitchDesign();
    hidden->setVisible(0);
    p.w->startDrawTask(1 | 2);
    UnifiedDrawTask* task = p.w->getDrawTask();
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(task->getTotal(), p.w->getStcDesign().getStcNumber());
    EXPECT_EQ(p.w->getDrawRibbon()->getStitchRange(), task->getTotal());
    // Up to the long run's stitch 100 (x 110).
    const int longStart = task->getTotal() - 150;
    task->jumpTo(longStart + 100);
    p.paint();
    EXPECT_EQ(p.at(50, 20), kPaintRed);
    EXPECT_EQ(p.at(80, 40), kPaintWhite) << "the hidden segment is passed undrawn";
    EXPECT_EQ(p.at(80, 50), kPaintWhite) << "so is the jump out of it";
    EXPECT_EQ(p.at(100, 60), kPaintRed);
    EXPECT_EQ(p.at(140, 60), kPaintWhite) << "not reached yet";
    // With the rest in grey, the grey starts where the player stands: the
    // hidden connections count as the player counts them.
    p.w->setGrayAfterActive(1);
    p.paint();
    EXPECT_EQ(p.at(105, 60), kPaintRed);
    EXPECT_EQ(p.at(113, 60), kMediumGrey);
    EXPECT_EQ(p.at(140, 60), kMediumGrey);
    EXPECT_EQ(p.at(80, 40), kPaintWhite) << "the hidden segment stays hidden";
    p.w->stopDrawTask();
}

namespace {
// A client that reports where stitching starts and stops.
class MarkedClient : public StitchClientBase {
public:
    MarkedClient(DPoint start, DPoint stop) : start_(start), stop_(stop) {}
    int getClientType() const override { return 8; }
    int query(StitchClientQuery& q) const override {
        if (auto* s = dynamic_cast<StitchClientQuery_GetStart*>(&q)) return s->point = start_, 0;
        if (auto* s = dynamic_cast<StitchClientQuery_GetStop*>(&q)) return s->point = stop_, 0;
        return 1;
    }

private:
    DPoint start_, stop_;
};

// Path segments on the line y = 50 whose stitching starts at x = start +
// step * i and stops at stop + step * i.
std::vector<PathSeg*> addMarkedSegments(Painted& p, int count, double start, double stop, double step) {
    std::vector<PathSeg*> segs;
    for (int i = 0; i < count; ++i) {
        auto seg = std::make_unique<PathSeg>();
        seg->addStitchClient(p.w->getUnifiedDesign()->adoptStitchClient(
            std::make_unique<MarkedClient>(DPoint(start + step * i, 50), DPoint(stop + step * i, 50))));
        segs.push_back(seg.get());
        p.w->getDesign()->addSegment(std::move(seg));
    }
    return segs;
}

// How many pixels are not white in the square of the half side (device
// pixels) centred on the logical point.
int inkAround(Painted& p, double x, double y, int half) {
    GPoint c = p.dc.logicalToDevice(DPoint(x, y));
    int n = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) n += p.dc.pixel(c.x + dx, c.y + dy) != kPaintWhite;
    return n;
}
}  // namespace

TEST(Paint, TheMarkersShowWhereStitchingStopsAndStartsAroundTheInsertPoint) {
    Painted p;
    std::vector<PathSeg*> segs = addMarkedSegments(p, 2, 30, 70, 100);
    // The selected segment's own start and stop beads would show there.
    p.w->setShowBeads(0, 0);
    p.w->setStitchClientMarkerMode(1);
    auto markedAt = [&](double x) { return inkAround(p, x, 50, 9) > 0; };
    // Insert mode off: only the stop of the last segment, where a new one
    // would start.
    p.paint();
    EXPECT_TRUE(markedAt(170));
    EXPECT_FALSE(markedAt(70));
    EXPECT_FALSE(markedAt(130));
    // Inserting before the second: the first's stop and the second's start.
    p.w->setSelectionQuietly(new PSelection(segs[1]), 0);
    p.w->setInsertMode(1);
    p.w->setSelectionQuietly(nullptr, 0);
    p.dc.clear(kPaintWhite);
    p.paint();
    EXPECT_TRUE(markedAt(70));
    EXPECT_TRUE(markedAt(130));
    EXPECT_FALSE(markedAt(170));
    // A selected segment gets no marker of its own.
    p.w->setSelectionQuietly(new PSelection(segs[0]), 0);
    p.dc.clear(kPaintWhite);
    p.paint();
    EXPECT_FALSE(markedAt(70));
    EXPECT_TRUE(markedAt(130));
}

namespace {
// A client that reports no start or stop point.
class UnmarkedClient : public StitchClientBase {
public:
    int getClientType() const override { return 9; }
    int query(StitchClientQuery&) const override { return 1; }
};

// Path segments along y = 50, each with the clients given.
struct Marked : Painted {
    // The selected segment's own start and stop beads would show where the
    // markers are looked for.
    Marked() { w->setShowBeads(0, 0); }
    std::vector<PathSeg*> segs;
    PathSeg* add(std::vector<std::unique_ptr<StitchClientBase>> clients) {
        auto seg = std::make_unique<PathSeg>();
        for (auto& c : clients) seg->addStitchClient(w->getUnifiedDesign()->adoptStitchClient(std::move(c)));
        segs.push_back(seg.get());
        w->getDesign()->addSegment(std::move(seg));
        return segs.back();
    }
    PathSeg* add(double start, double stop) {
        std::vector<std::unique_ptr<StitchClientBase>> c;
        c.push_back(std::make_unique<MarkedClient>(DPoint(start, 50), DPoint(stop, 50)));
        return add(std::move(c));
    }
    void select(std::vector<int> which) {
        if (which.empty()) return w->setSelectionQuietly(nullptr, 0);
        auto* s = new PSelection(segs[static_cast<size_t>(which[0])]);
        for (size_t k = 1; k < which.size(); ++k) s->add(segs[static_cast<size_t>(which[k])]);
        w->setSelectionQuietly(s, 0);
    }
    bool markedAt(double x) {
        GPoint c = dc.logicalToDevice(DPoint(x, 50));
        for (int dy = -9; dy <= 9; ++dy)
            for (int dx = -9; dx <= 9; ++dx)
                if (dc.pixel(c.x + dx, c.y + dy) != kPaintWhite) return true;
        return false;
    }
    // The area of the canvas waiting to be painted; empty when none.
    RECT pending() {
        RECT r{};
        GetUpdateRect(w->getCanvas()->getHWND(), &r, FALSE);
        return r;
    }
    void forgetPending() { ValidateRect(w->getCanvas()->getHWND(), nullptr); }
    // Whether the area waiting to be painted covers the marker square at x
    // on the canvas.
    bool pendingCovers(double x) {
        const RECT r = pending();
        GPoint c = DozWinGC(w).logicalToDevice(DPoint(x, 50));
        return r.left <= c.x - 9 && r.right > c.x + 9 && r.top <= c.y - 9 && r.bottom > c.y + 9;
    }
};
}  // namespace

TEST(Paint, InMarkerModeTwoTheSelectedSegmentsNeighboursShowTheirMarkers) {
    // Starts and stops: the first 10 and 50, the second 70 and 110, the
    // third 130 and 170.
    struct Case {
        int mode;
        std::vector<int> selected;
        std::vector<double> marked;
    } cases[] = {
        {2, {1}, {50, 130}},  // the stop before it, the start after it
        {2, {0}, {70}},       // nothing before the first
        {2, {2}, {110}},      // nothing after the last
        {2, {0, 2}, {}},      // two selected: none
        {2, {}, {}},          // no selection: none
        {0, {1}, {}},         // markers off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " with " + std::to_string(c.selected.size()) + " selected");
        Marked p;
        for (int i = 0; i < 3; ++i) p.add(10 + 60 * i, 50 + 60 * i);
        p.w->setStitchClientMarkerMode(c.mode);
        p.select(c.selected);
        p.paint();
        for (double x : {10.0, 50.0, 70.0, 110.0, 130.0, 170.0}) {
            const bool expected = std::find(c.marked.begin(), c.marked.end(), x) != c.marked.end();
            EXPECT_EQ(p.markedAt(x), expected) << x;
        }
    }
}

TEST(Paint, TheNeighboursOfASegmentFollowDesignOrder) {
    Marked p;
    for (int i = 0; i < 3; ++i) p.add(10 + 60 * i, 50 + 60 * i);
    const PDesign& d = *p.w->getDesign();
    PathSeg stranger;
    EXPECT_EQ(previousSegment(d, p.segs[0]), nullptr);
    EXPECT_EQ(previousSegment(d, p.segs[2]), p.segs[1]);
    EXPECT_EQ(nextSegment(d, p.segs[0]), p.segs[1]);
    EXPECT_EQ(nextSegment(d, p.segs[2]), nullptr);
    EXPECT_EQ(previousSegment(d, &stranger), nullptr);
    EXPECT_EQ(nextSegment(d, &stranger), nullptr);
    EXPECT_EQ(nextSegment(d, nullptr), nullptr);
}

TEST(Paint, RepaintingAroundTheSelectionCoversWhereTheMarkersWereDrawn) {
    // The first segment's stop is told by its last client that knows one,
    // past a client that knows none and one that stops elsewhere: the marker
    // stands at 60, and that is where the repaint must reach.
    Marked p;
    std::vector<std::unique_ptr<StitchClientBase>> clients;
    clients.push_back(std::make_unique<MarkedClient>(DPoint(5, 50), DPoint(20, 50)));
    clients.push_back(std::make_unique<MarkedClient>(DPoint(5, 50), DPoint(60, 50)));
    clients.push_back(std::make_unique<UnmarkedClient>());
    p.add(std::move(clients));
    p.add(80, 100);
    p.add(140, 180);
    p.w->setStitchClientMarkerMode(2);
    p.select({1});
    p.paint();
    ASSERT_TRUE(p.markedAt(60));
    ASSERT_TRUE(p.markedAt(140));
    p.forgetPending();
    repaintMarkersAround(*p.w);
    EXPECT_TRUE(p.pendingCovers(60));
    EXPECT_TRUE(p.pendingCovers(140));
    // Two selected: no markers to cover, nothing repainted.
    p.select({0, 1});
    p.forgetPending();
    repaintMarkersAround(*p.w);
    EXPECT_EQ(p.pending().right, 0);
    // No selection: the markers of the insert point, after the last segment.
    p.select({});
    p.forgetPending();
    repaintMarkersAround(*p.w);
    EXPECT_TRUE(p.pendingCovers(180));
}

namespace {
// The longest run of pixels of the colour along the row of the logical
// y from x0 to x1.
int longestRun(Painted& p, COLORREF colour, int y, int x0, int x1) {
    int best = 0, run = 0;
    for (int x = x0; x <= x1; ++x) {
        run = p.at(x, y) == colour ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// A path segment through the points, without stitches.
PathSeg* addPath(Painted& p, std::vector<DPoint> points) {
    std::vector<SimplePathVertexTriple> triples;
    for (const DPoint& v : points) triples.push_back(SimplePathVertexTriple(v));
    auto seg = std::make_unique<PathSeg>();
    seg->addSimplePath(p.w->getUnifiedDesign()->adoptSimplePath(std::make_unique<SimplePath>(triples)));
    PathSeg* raw = seg.get();
    p.w->getDesign()->addSegment(std::move(seg));
    return raw;
}

// A stitch segment in thread 0 whose middle run at y = 40 (x 10 to 90) lies
// inside its box (10, 20)-(90, 60), away from the selection box's lines.
GenericSegment* addCrossedRun(Painted& p) {
    std::vector<PStitch> s;
    for (int x = 10; x <= 90; x += 10) s.push_back(PStitch(static_cast<int16_t>(x), 40, PSF_Normal, 0));
    s.push_back(PStitch(90, 60, PSF_Normal, 0));
    s.push_back(PStitch(90, 20, PSF_Normal, 0));
    auto seg = std::make_unique<PStitchSeg>(s);
    seg->setVirtualNeedle(1);
    GenericSegment* raw = seg.get();
    p.w->getDesign()->addSegment(std::move(seg));
    p.w->getUnifiedDesign()->updateStitchDesign();
    return raw;
}
}  // namespace

TEST(Paint, DesignFramesAreDrawnInTheirColourDashedDottedOrSolid) {
    // The frame's bottom edge: solid in one piece, dashes of some 18
    // pixels, dots of a few.
    struct Case {
        int kind, shortestRun, longestRun;
    } cases[] = {{0, 160, 200}, {3, 160, 200}, {1, 12, 24}, {2, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Painted p;
        p.w->getUnifiedDesign()->addFrame(DesignFrame{DPoint(20, 20), DPoint(180, 80), kPaintBlue, c.kind});
        p.paint();
        const int run = longestRun(p, kPaintBlue, 20, 20, 180);
        EXPECT_GE(run, c.shortestRun);
        EXPECT_LE(run, c.longestRun);
        EXPECT_EQ(p.at(100, 50), kPaintWhite);  // a frame, not a filled box
    }
}

TEST(Paint, TheLaserPlotterShowsItsDefaultWorkAreaInRedWithItsMarginsInXor) {
    // A 150 x 60 work area hangs below the origin; margins bottom 10, top 5,
    // left 8, right 12. White XOR dark grey is (127, 127, 127).
    const COLORREF margin = RGB(127, 127, 127);
    struct Case {
        int machineType, areas;
        bool drawn;
    } cases[] = {{100, 2, true}, {0, 2, false}, {101, 2, false}, {100, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.machineType) + " with " + std::to_string(c.areas));
        Painted p;
        UnifiedDesign& d = *p.w->getUnifiedDesign();
        d.setSEITMachineType(c.machineType);
        if (c.areas) {
            d.getSEITInformation().addWorkArea(SEITWorkArea{1, "small", 40, 20});
            d.getSEITInformation().addWorkArea(SEITWorkArea{2, "large", 150, 60});
            d.getSEITInformation().setWorkareaDefaultIdx(1);
        }
        d.setLaserPlotterMargins(LaserPlotterMargins{10, 5, 8, 12});
        p.zoom(1.0);
        p.w->setViewOrigin(-20, -80);
        p.dc.setDeviceArea(RECT{0, 0, 200, 100});
        p.w->drawDesign(p.dc, RECT{0, 0, 200, 100});
        const COLORREF red = c.drawn ? kPaintRed : kPaintWhite, grey = c.drawn ? margin : kPaintWhite;
        EXPECT_EQ(p.at(75, 0), red);  // the top edge
        EXPECT_EQ(p.at(75, -60), red);
        EXPECT_EQ(p.at(0, -30), red);
        EXPECT_EQ(p.at(150, -30), red);
        EXPECT_EQ(p.at(8, -30), grey);  // left margin
        EXPECT_EQ(p.at(138, -30), grey);
        EXPECT_EQ(p.at(75, -50), grey);  // bottom margin
        EXPECT_EQ(p.at(75, -5), grey);   // top margin
        // Across the whole view (the scroll bars leave it 183 x 83 units).
        EXPECT_EQ(p.at(160, -5), grey);
        EXPECT_EQ(p.at(8, 2), grey);
        EXPECT_EQ(p.at(75, -30), kPaintWhite);  // inside
    }
}

namespace {
// A path segment along y from x = 20 to 180, stitched by a client of the
// type; workArea >= 0 gives the client that laser work-area setting.
PathSeg* addClientPath(Painted& p, double y, int clientType, int workArea) {
    PathSeg* seg = addPath(p, {DPoint(20, y), DPoint(180, y)});
    auto client = std::make_unique<GenericStitchClient>(clientType);
    PList<PSetting*> settings;
    PSetting area(&gLaserCutWkArea, static_cast<double>(workArea));
    if (workArea >= 0) settings.add(&area);
    client->setSettingList(settings);
    seg->addStitchClient(p.w->getUnifiedDesign()->adoptStitchClient(std::move(client)));
    return seg;
}

// How many pixels of the column at x are not white within half pixels of y.
int inkAcross(Painted& p, double x, double y, int half) {
    GPoint c = p.dc.logicalToDevice(DPoint(x, y));
    int n = 0;
    for (int dy = -half; dy <= half; ++dy) n += p.dc.pixel(c.x, c.y + dy) != kPaintWhite;
    return n;
}
}  // namespace

TEST(Paint, LaserCutsInThreeDShowTheWidthOfTheirWorkArea) {
    // Three work areas 3, 6 and 11 pixels wide, the third the default. The
    // measured segment lies at y = 60; an earlier one at y = 20 sets the
    // value a segment that names no area keeps.
    constexpr int kNone = -1, kLaserCut = 24, kLaserFill = 26, kRun = 8;
    struct Case {
        const char* name;
        int threeD, areas, type, workArea, earlierWorkArea, width;
    } cases[] = {
        {"index 0 is the default area", 1, 1, kLaserCut, 0, kNone, 11},
        {"index 1 is the first area", 1, 1, kLaserCut, 1, kNone, 3},
        {"index 2 is the second area", 1, 1, kLaserFill, 2, kNone, 6},
        {"index 3 is the last area", 1, 1, kLaserCut, 3, 1, 11},
        {"past the areas is the default", 1, 1, kLaserCut, 4, 1, 11},
        {"far past the areas is the default", 1, 1, kLaserCut, 1000, 1, 11},
        {"no index keeps the earlier value", 1, 1, kLaserCut, kNone, 2, 6},
        {"no index and nothing earlier is thin", 1, 1, kLaserCut, kNone, kNone, 1},
        {"no areas at all: nowhere to lead", 1, 0, kLaserCut, 2, kNone, 1},
        {"no areas keeps nothing but the start", 1, 0, kLaserCut, 0, 0, 1},
        {"flat view draws a thin line", 0, 1, kLaserCut, 2, kNone, 1},
        {"a needle segment is never wide", 1, 1, kRun, 2, kNone, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Painted p;
        p.w->setShowOutlines(1, 0);
        p.w->setShowStitches(0, 0);
        p.w->set3DViewOn(c.threeD, 0);
        PSEITContext& info = p.w->getUnifiedDesign()->getSEITInformation();
        if (c.areas) {
            info.addWorkArea(SEITWorkArea{4, "narrow", 40, 20, 3.2f});
            info.addWorkArea(SEITWorkArea{5, "middle", 90, 40, 5.6f});
            info.addWorkArea(SEITWorkArea{6, "wide", 150, 60, 11});
            info.setWorkareaDefaultIdx(2);
        }
        if (c.earlierWorkArea != kNone) addClientPath(p, 20, kLaserCut, c.earlierWorkArea);
        addClientPath(p, 60, c.type, c.workArea);
        p.paint();
        EXPECT_NEAR(inkAcross(p, 100, 60, 15), c.width, 1);
    }
}

namespace {
// A laser cut along the diagonal from (x0, y0) to (x1, y1), set to be kept
// whole in one field or not.
PathSeg* addLaserCut(Painted& p, double x0, double y0, double x1, double y1, int doNotSplit, int workArea) {
    PathSeg* seg = addPath(p, {DPoint(x0, y0), DPoint(x1, y1)});
    auto client = std::make_unique<GenericStitchClient>(24);
    PListData keep(&gLaserSegDoNotSplit, &gNoYesData, doNotSplit);
    PSetting area(&gLaserCutWkArea, static_cast<double>(workArea));
    PList<PSetting*> settings;
    settings.add(&keep);
    settings.add(&area);
    client->setSettingList(settings);
    seg->addStitchClient(p.w->getUnifiedDesign()->adoptStitchClient(std::move(client)));
    return seg;
}
}  // namespace

TEST(Paint, TheLaserBoxesToggleShowsALaserFieldGroupAsItsBox) {
    Painted p;
    p.w->setShowOutlines(1, 0);
    p.w->setShowStitches(0, 0);
    // A group kept whole from (20, 15) to (80, 65); a cut that may be split
    // from (110, 15) to (170, 65).
    addLaserCut(p, 20, 15, 80, 65, 1, -1);
    addLaserCut(p, 110, 15, 170, 65, 0, -1);
    DesignRibbonCheck* toggle = p.w->getDozRibbon()->getShowSEITLaserBoxesCheck();
    ASSERT_NE(toggle, nullptr);
    // Whether anything is drawn within a pixel of the point.
    auto ink = [&](double x, double y) {
        GPoint c = p.dc.logicalToDevice(DPoint(x, y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (p.dc.pixel(c.x + dx, c.y + dy) != kPaintWhite) return true;
        return false;
    };
    for (int on : {1, 0, 1}) {
        SCOPED_TRACE(on ? "boxes on" : "boxes off");
        if (p.w->isShowSEITLaserBoxesOn() != on) toggle->sendEvent(PCButton::kSelectMessage);
        ASSERT_EQ(p.w->isShowSEITLaserBoxesOn(), on);
        p.dc.clear(kPaintWhite);
        p.paint();
        // The group: its box's four sides, or its own cut across the middle.
        EXPECT_EQ(ink(50, 65), on == 1);  // top
        EXPECT_EQ(ink(50, 15), on == 1);  // bottom
        EXPECT_EQ(ink(20, 45), on == 1);  // left, above the cut's start
        EXPECT_EQ(ink(80, 35), on == 1);  // right, below the cut's end
        EXPECT_EQ(ink(50, 40), on == 0);  // the diagonal
        // The cut that may be split is drawn as it is either way.
        EXPECT_TRUE(ink(140, 40));
        EXPECT_FALSE(ink(140, 65));
    }
}

TEST(Paint, InThreeDALaserFieldGroupsBoxIsThinWhileOtherCutsTakeTheirWorkAreasWidth) {
    for (int boxes : {1, 0}) {
        SCOPED_TRACE(boxes ? "boxes on" : "boxes off");
        Painted p;
        p.w->setShowOutlines(1, 0);
        p.w->setShowStitches(0, 0);
        p.w->set3DViewOn(1, 0);
        p.w->setShowSEITLaserBoxes(boxes, 0);
        PSEITContext& info = p.w->getUnifiedDesign()->getSEITInformation();
        info.addWorkArea(SEITWorkArea{4, "wide", 150, 60, 9});
        // A horizontal group at y = 60 kept whole, on the wide area.
        addLaserCut(p, 20, 60, 180, 60, 1, 1);
        p.paint();
        // The box of a flat group is the line itself, drawn thin.
        EXPECT_NEAR(inkAcross(p, 100, 60, 15), boxes ? 1 : 9, 1);
    }
}

TEST(Paint, TheWorkstationsOverrideColoursTakeOverOutlinesAndSelectedStitches) {
    const COLORREF green = RGB(0, 160, 0), orange = RGB(255, 128, 0);
    struct Case {
        int outlines, stitches;
        COLORREF outline, selected;
    } cases[] = {
        {0, 0, RGB(0, 0, 0), kPaintRed}, {1, 0, green, kPaintRed}, {0, 1, RGB(0, 0, 0), orange}, {1, 1, green, orange}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outlines * 2 + c.stitches);
        Painted p;
        p.app.workstation.setOverrideOutlineColour(c.outlines);
        p.app.workstation.setDefaultOutlineColour(green);
        p.app.workstation.setOverrideStitchColour(c.stitches);
        p.app.workstation.setDefaultStitchColour(orange);
        p.w->setShowOutlines(1, 0);
        addPath(p, {DPoint(110, 40), DPoint(190, 40)});
        GenericSegment* selected = addCrossedRun(p);
        p.run(80, 10, 90, 1);
        p.w->setSelectionQuietly(new PSelection(selected), 0);
        p.paint();
        EXPECT_EQ(p.at(150, 40), c.outline);
        EXPECT_EQ(p.at(50, 40), c.selected);
        EXPECT_EQ(p.at(50, 80), kPaintBlue);  // not selected: its thread's colour
    }
    // Without a workstation nothing is overridden.
    Painted p;
    p.app.hasWorkstation = false;
    GenericSegment* selected = addCrossedRun(p);
    p.w->setSelectionQuietly(new PSelection(selected), 0);
    p.paint();
    EXPECT_EQ(p.at(50, 40), kPaintRed);
}

TEST(Paint, TheLastPunchedPointOfTheLastSegmentIsMarked) {
    // The marker is ANDed onto the canvas centred on the last vertex of the
    // last segment; the first vertex has only its outline.
    Painted p;
    p.w->setShowOutlines(1, 0);
    addPath(p, {DPoint(20, 20), DPoint(60, 60), DPoint(150, 50)});
    p.paint();
    const int withMarker = inkAround(p, 150, 50, 6);
    EXPECT_GT(withMarker, 3 * inkAround(p, 20, 20, 6));
    EXPECT_NE(p.at(150, 55), kPaintWhite);  // its ring above the point
    // A last segment without punched points gives no marker.
    p.run(80, 10, 90, 0);
    p.dc.clear(kPaintWhite);
    p.paint();
    EXPECT_EQ(p.at(150, 55), kPaintWhite);
    EXPECT_LT(inkAround(p, 150, 50, 6), withMarker);
}

TEST(Paint, ALastPunchedPointPictureThatCannotBeLoadedDrawsNothing) {
    static const uint32_t broken[] = {0, 1, 2};
    platform::resources::addTestResource(RT_BITMAP, "LAST_PUNCH_POINT", broken, sizeof broken);
    Painted p;
    p.w->setShowOutlines(1, 0);
    addPath(p, {DPoint(20, 20), DPoint(150, 20)});
    p.paint();
    EXPECT_GE(longestRun(p, RGB(0, 0, 0), 20, 10, 190), 130);  // the outline alone
    EXPECT_EQ(p.at(150, 25), kPaintWhite);
    EXPECT_EQ(p.at(154, 24), kPaintWhite);
}

namespace {
// A segment that records the palettes it was asked to draw rhinestones
// with (the first colour of each).
class StoneSegment : public PStitchSeg {
public:
    // Each stone shows as a magenta square.
    void drawRhinestone(GDevice& dc, const ThreadPalette& palette) const override {
        drawn.push_back(palette.length() ? palette[0].colour : 0xFFFFFFFF);
        dc.setPen(GPen(GColor(kStone)));
        dc.rectangle(DPoint(160, -30), DPoint(170, -20));
    }
    static inline const COLORREF kStone = RGB(255, 0, 255);
    mutable std::vector<COLORREF> drawn;
};
}  // namespace

TEST(Paint, RhinestonesAreDrawnOnlyWithTheirEntryShowBeadsAndVisibleSegments) {
    struct Case {
        int entry, beads, hidden, insert;
        int drawn[2];  // how often each segment drew
    } cases[] = {
        {1, 1, 0, 0, {1, 1}}, {0, 1, 0, 0, {0, 0}}, {1, 0, 0, 0, {0, 0}}, {1, 1, 1, 0, {1, 0}},  // the second hidden
        {1, 1, 0, 1, {1, 1}},  // inserting before the second: it draws in grey
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + std::to_string(c.beads) + std::to_string(c.hidden) +
                     std::to_string(c.insert));
        Painted p;
        StoneSegment* stones[2];
        for (StoneSegment*& s : stones) {
            auto seg = std::make_unique<StoneSegment>();
            s = seg.get();
            p.w->getDesign()->addSegment(std::move(seg));
        }
        p.w->setBeadDisplayEntry(8, c.entry);
        p.w->setShowBeads(c.beads, 0);
        stones[1]->setVisible(!c.hidden);
        if (c.insert) {
            p.w->setSelectionQuietly(new PSelection(stones[1]), 0);
            p.w->setInsertMode(1);
            p.w->setSelectionQuietly(nullptr, 0);
        }
        p.paint();
        for (int i = 0; i < 2; ++i) EXPECT_EQ(static_cast<int>(stones[i]->drawn.size()), c.drawn[i]) << i;
        if (c.drawn[1]) {
            EXPECT_EQ(stones[0]->drawn[0], kPaintRed);  // the design's palette
            EXPECT_EQ(stones[1]->drawn[0], c.insert ? kMediumGrey : kPaintRed);
        }
    }
    // A design without segments draws no rhinestones and still paints.
    Painted p;
    p.w->setShowBeads(1, 0);
    p.paint();
    EXPECT_EQ(p.dc.countNot(kPaintWhite), 0);
}

namespace {
// A raster device that also keeps the figures drawn on it, in order.
class TracedDevice : public RasterDevice {
public:
    TracedDevice() : RasterDevice(200, 100) {}
    std::vector<GFigure> figures;
    COLORREF at(double x, double y) const {
        const GPoint d = logicalToDevice(DPoint(x, y));
        return pixel(d.x, d.y);
    }

protected:
    void figureDrawn(const GFigure& f) override { figures.push_back(f); }
};

// A picture file of the size in one colour; its lower-left corner lies at
// the design's origin, a pixel a design unit.
std::string pictureFile(const TempDir& dir, int width, int height, uint32_t rgb) {
    imaging::Image picture;
    picture.width = width, picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width * height), rgb);
    const std::string path = dir.file("picture.pcx");
    EXPECT_TRUE(imaging::savePcxFile(path, picture));
    return path;
}
}  // namespace

TEST(Paint, EachPassComesInItsTurnOverThePassesBefore) {
    // The passes are told apart by their pens: frames blue, the laser work
    // area red and its margins in XOR, outlines in the workstation's green,
    // stitches orange, rhinestones magenta, the grid in its own colours.
    const COLORREF frame = RGB(0, 0, 200), green = RGB(0, 160, 0), orange = RGB(255, 128, 0);
    const COLORREF yellow = RGB(255, 255, 0);
    TempDir dir;
    Painted p;
    ThreadPalette palette;
    palette.add(ThreadProperty(orange, "orange", "3", 2));
    p.w->getDesign()->setPalette(palette);
    p.app.workstation.setOverrideOutlineColour(1);
    p.app.workstation.setDefaultOutlineColour(green);
    p.w->setShowOutlines(1, 0);
    p.w->setGridOn(1, 0);
    // A yellow picture over the view's upper half, from the origin up.
    ASSERT_EQ(p.w->loadBackdropImage(PString(pictureFile(dir, 200, 60, 0xFFFF00))), 1);
    UnifiedDesign& d = *p.w->getUnifiedDesign();
    d.addFrame(DesignFrame{DPoint(20, 13), DPoint(180, 37), frame, 0});
    d.setSEITMachineType(100);
    d.getSEITInformation().addWorkArea(SEITWorkArea{1, "area", 150, 30});
    d.getSEITInformation().setWorkareaDefaultIdx(0);
    d.setLaserPlotterMargins(LaserPlotterMargins{10, 5, 8, 12});
    addPath(p, {DPoint(30, -25), DPoint(120, -25)});
    p.run(-12, 30, 120, 0);
    auto stones = std::make_unique<StoneSegment>();
    StoneSegment* stone = stones.get();
    p.w->getDesign()->addSegment(std::move(stones));
    p.w->setBeadDisplayEntry(8, 1);
    p.w->setShowBeads(1, 0);
    ScreenDepth straight(8);
    TracedDevice dc;
    p.zoom(1.0);
    p.w->setViewOrigin(-20, -40);
    p.paintOn(dc);
    ASSERT_EQ(stone->drawn.size(), 1u);
    auto pass = [&](const GFigure& f) -> std::string {
        const COLORREF c = f.pen.getColor().getColorRef();
        if (f.rop2 == R2_XORPEN || c == kPaintRed) return "laser area";
        if (c == frame) return "frames";
        if (c == green) return "outlines";
        if (c == orange) return "stitches";
        if (c == StoneSegment::kStone) return "rhinestones";
        if (f.pen.getColor() == p.w->getGridMainColor() || f.pen.getColor() == p.w->getGridSubdividerColor())
            return "grid";
        return "other " + std::to_string(c);
    };
    std::vector<std::string> order;
    for (const GFigure& f : dc.figures)
        if (order.empty() || order.back() != pass(f)) order.push_back(pass(f));
    EXPECT_EQ(order, (std::vector<std::string>{"frames", "grid", "laser area", "outlines", "stitches", "rhinestones"}));
    // The picture lies under the frames, the grid and the laser margins.
    EXPECT_EQ(dc.at(60, 25), yellow);
    EXPECT_EQ(dc.at(101, 37), frame);
    EXPECT_EQ(dc.at(8, 41), RGB(255 ^ 128, 255 ^ 128, 128));  // yellow XOR dark grey
    int gridOverPicture = 0;                                  // vertical grid lines showing at y = 25, in the picture
    for (const GFigure& f : dc.figures)
        if (pass(f) == "grid" && f.kind == GFigure::kLine && f.logical[0].x == f.logical[1].x)
            gridOverPicture += dc.at(f.logical[0].x, 25) == f.pen.getColor().getColorRef();
    EXPECT_GT(gridOverPicture, 0);
}

TEST(Paint, TheOffScreenPictureReachesTheWindowAtEveryZoom) {
    // The device starts black, as a stale picture would; a red line runs
    // along y = 0 through the view. Under two units across, a backdrop with
    // a valid picture is not drawn, and the design still shows: a true-colour
    // device shows what a palette device shows.
    const COLORREF stale = RGB(0, 0, 0);
    struct Case {
        const char* name;
        double scale;  // units a pixel
        bool backdrop;
    } cases[] = {
        {"a wide view over a picture", 1.0, true},
        {"a view under two units over a picture", 0.005, true},
        {"a view under two units without a backdrop", 0.005, false},
        {"a wide view without a backdrop", 1.0, false},
    };
    TempDir dir;
    const std::string picture = pictureFile(dir, 40, 20, 0xFFFF00);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<COLORREF> pictures[2];
        for (int bits : {8, 32}) {
            Painted p;
            ScreenDepth depth(bits);
            if (c.backdrop) {
                ASSERT_EQ(p.w->loadBackdropImage(PString(picture)), 1);
            }
            p.run(0, -100, 100, 0);
            RasterDevice dc(200, 100, stale);
            MoveWindow(p.w->getCanvas()->getHWND(), 0, 0, 200, 100, FALSE);
            // The origin at pixel (90, 43).
            p.w->setZoom(c.scale, -90 * c.scale, -40 * c.scale);
            const float* e = p.w->getViewExtent();
            ASSERT_EQ(e[2] - e[0] > 2, c.scale > 0.5);
            p.paintOn(dc);
            const GPoint origin = dc.logicalToDevice(DPoint(0, 0));
            EXPECT_EQ(dc.pixel(origin.x, origin.y), kPaintRed) << bits;
            EXPECT_EQ(dc.pixel(40, 20), kPaintWhite) << bits;  // the background, left of the picture
            // The view's pixels (the scroll bars leave it 183 x 83).
            for (int y = 0; y < 83; ++y)
                for (int x = 0; x < 183; ++x) pictures[bits == 8 ? 0 : 1].push_back(dc.pixel(x, y));
        }
        EXPECT_TRUE(pictures[0] == pictures[1]);
    }
}

TEST(Paint, TheSelectionBoxIsBlackOrWhiteByTheBackgroundAndAbsentWhileBusy) {
    // The box's top edge runs at y = 60 from x = 10 to 90; kNone: the
    // background shows there.
    const COLORREF kNone = 0xFFFFFFFF;
    struct Case {
        COLORREF background;
        int selected, busy;
        COLORREF edge;
    } cases[] = {
        {kPaintWhite, 1, 0, RGB(0, 0, 0)},
        {RGB(90, 90, 90), 1, 0, RGB(0, 0, 0)},        // value 0.35
        {RGB(60, 60, 60), 1, 0, RGB(255, 255, 255)},  // value 0.24
        {RGB(0, 0, 0), 1, 0, RGB(255, 255, 255)},
        {kPaintWhite, 0, 0, kNone},   // nothing selected
        {RGB(0, 0, 0), 1, 1, kNone},  // a command runs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.background) + " " + std::to_string(c.selected) + std::to_string(c.busy));
        Painted p;
        p.w->getCanvas()->setBackground(c.background);
        GenericSegment* s = addCrossedRun(p);
        if (c.selected) p.w->setSelectionQuietly(new PSelection(s), 0);
        p.w->setCommandBusy(c.busy);
        p.paint();
        const COLORREF edge = c.edge == kNone ? c.background : c.edge;
        EXPECT_EQ(p.at(30, 60), edge);
        EXPECT_EQ(p.at(10, 50), edge);       // the left edge
        EXPECT_EQ(p.at(50, 40), kPaintRed);  // the stitches inside it
    }
}

TEST(Paint, TheSelectedPathsVerticesShowWhileDotsAndOutlineDotsAreOn) {
    // A vertex at (140, 20) gets a hollow square two pixels around it; its
    // top side passes two pixels above the vertex, where neither the outline
    // nor the box runs.
    struct Case {
        int dots, outlineDots, hidden;
        bool shown;
    } cases[] = {{1, 1, 0, true}, {0, 1, 0, false}, {1, 0, 0, false}, {1, 1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dots) + std::to_string(c.outlineDots) + std::to_string(c.hidden));
        Painted p;
        p.w->setShowOutlines(1, 0);
        PathSeg* path = addPath(p, {DPoint(120, 40), DPoint(140, 20), DPoint(180, 60)});
        p.w->setSelectionQuietly(new PSelection(path), 0);
        p.w->setShowDots(c.dots, 0);
        p.w->setShowOutlineDots(c.outlineDots, 0);
        path->setVisible(!c.hidden);
        p.paint();
        const GPoint v = p.dc.logicalToDevice(DPoint(140, 20));
        EXPECT_EQ(p.dc.pixel(v.x, v.y - 2), c.shown ? RGB(0, 0, 0) : kPaintWhite);
    }
}

TEST(Paint, RedrawingTheSelectionBoxRepaintsWhereTheBoxAndItsHandlesAreAndNoMore) {
    // A path segment from (60, 30) to (100, 60), its vertices marked; the box
    // as made, dragged off its segment, and turned about its middle. At zoom
    // 1 a design unit is a pixel; the picture and the canvas are compared in
    // design units.
    struct Case {
        const char* what;
        P2DTrans change;
    } cases[] = {
        {"as made", P2DTrans()},
        {"dragged", P2DTrans::translation(70, 25)},
        {"turned",
         P2DTrans::translation(80, 45).compose(P2DTrans::rotation(0.6)).compose(P2DTrans::translation(-80, -45))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Painted p;
        PathSeg* path = addPath(p, {DPoint(60, 30), DPoint(100, 60)});
        p.w->setSelectionQuietly(new PSelection(path), 0);
        p.w->getSelection(0)->getHandles()->transform(c.change);
        p.w->setShowDots(1, 0);
        p.w->setShowOutlineDots(1, 0);
        p.paint();
        // The design box of every pixel the paint put on the picture.
        double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (p.dc.pixel(x, y) != kPaintWhite) {
                    const DPoint d = p.dc.deviceToLogical(GPoint(x, y));
                    left = std::min(left, d.x);
                    right = std::max(right, d.x);
                    bottom = std::min(bottom, d.y);
                    top = std::max(top, d.y);
                }
        ASSERT_LT(left, right);
        ValidateRect(p.w->getCanvas()->getHWND(), nullptr);
        p.w->redrawSelectionBox(0);
        RECT pending{};
        ASSERT_TRUE(GetUpdateRect(p.w->getCanvas()->getHWND(), &pending, FALSE));
        DozWinGC gc(p.w);
        const DPoint a = gc.deviceToLogical(GPoint(pending.left, pending.bottom - 1));
        const DPoint b = gc.deviceToLogical(GPoint(pending.right - 1, pending.top));
        // Everything the box, its handles and the vertex marks put on the
        // canvas is repainted...
        EXPECT_LE(a.x, left);
        EXPECT_LE(a.y, bottom);
        EXPECT_GE(b.x, right);
        EXPECT_GE(b.y, top);
        // ...within a margin of ten pixels and a little rounding, not the
        // whole canvas.
        EXPECT_GE(a.x, left - 12);
        EXPECT_GE(a.y, bottom - 12);
        EXPECT_LE(b.x, right + 12);
        EXPECT_LE(b.y, top + 12);
    }
    // A selection that takes another's place, however it comes, repaints
    // where the old box stood as well.
    for (int replace : {0, 1}) {
        SCOPED_TRACE(replace);
        Painted p;
        PathSeg* left = addPath(p, {DPoint(10, 10), DPoint(30, 30)});
        PathSeg* right = addPath(p, {DPoint(150, 40), DPoint(170, 60)});
        p.zoom(1.0);
        p.w->setSelectionQuietly(new PSelection(left), 0);
        ValidateRect(p.w->getCanvas()->getHWND(), nullptr);
        if (replace)
            p.w->replaceSelection(new PSelection(right));
        else
            p.w->setSelectionQuietly(new PSelection(right), 0);
        RECT pending{};
        ASSERT_TRUE(GetUpdateRect(p.w->getCanvas()->getHWND(), &pending, FALSE));
        DozWinGC gc(p.w);
        const DPoint a = gc.deviceToLogical(GPoint(pending.left, pending.bottom - 1));
        const DPoint b = gc.deviceToLogical(GPoint(pending.right - 1, pending.top));
        EXPECT_LE(a.x, 10 - 4);
        EXPECT_LE(a.y, 10 - 4);
        EXPECT_GE(b.x, 170 + 4);
        EXPECT_GE(b.y, 60 + 4);
    }
    // Without a selection nothing is repainted.
    Painted p;
    addPath(p, {DPoint(60, 30), DPoint(100, 60)});
    p.zoom(1.0);
    ValidateRect(p.w->getCanvas()->getHWND(), nullptr);
    p.w->redrawSelectionBox(1);
    RECT pending{};
    EXPECT_FALSE(GetUpdateRect(p.w->getCanvas()->getHWND(), &pending, FALSE));
}

TEST(Paint, APaintTellsTheOtherObserversOnceWhenTheTextViewNeedsAnUpdate) {
    Painted p;
    RecordingObserver watcher;
    p.w->getDesign()->attach(&watcher);
    p.paint();
    EXPECT_TRUE(watcher.ids.empty());
    p.w->getUnifiedDesign()->setUpdateTextView(1);
    p.paint();
    EXPECT_EQ(watcher.ids, std::vector<int>{UUM_WindowChanged});
    EXPECT_EQ(p.w->getUnifiedDesign()->getUpdateTextView(), 0);
    p.paint();
    EXPECT_EQ(watcher.ids.size(), 1u);
    p.w->getDesign()->detach(&watcher);
}
