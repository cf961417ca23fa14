// The stitch drawing that the window's paint and its drawing task share,
// through the real window on a raster picture: the display switches, the
// user's shortest and longest stitch, the workstation's dot size and XOR,
// the 3-D view and the repeat copies reach both alike.
#include "corrith/contexts.h"
#include "designwin/PCanvas.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedDrawTask.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using apptest::StartedApp;

namespace {
const COLORREF kStitchdrawWhite = RGB(255, 255, 255), kStitchdrawRed = RGB(255, 0, 0);

// A window showing its design 1:1 on a 200 x 100 picture (y up from the
// bottom edge), its task kept by the window rather than queued.
struct Drawn {
    struct NoQueue {
        NoQueue() { outlineSeams().queueTask = nullptr; }
        ~NoQueue() { outlineSeams().queueTask = nullptr; }
    } noQueue;
    StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
    RasterDevice dc{200, 100, kStitchdrawWhite};

    Drawn() {
        w->getCanvas()->setBackground(kStitchdrawWhite);
        ThreadPalette p;
        p.add(ThreadProperty(kStitchdrawRed, "red", "1", 2));
        w->getDesign()->setPalette(p);
        w->setShowOutlines(0, 0);
        MoveWindow(w->getCanvas()->getHWND(), 0, 0, 200, 100, FALSE);
        w->setZoom(1.0, 0, 0);
    }
    // One stitch segment of the points, in thread 0.
    void sew(const std::vector<std::pair<int, int>>& points) {
        std::vector<PStitch> s;
        for (auto [x, y] : points)
            s.push_back(PStitch(static_cast<int16_t>(x), static_cast<int16_t>(y), PSF_Normal, 0));
        w->getDesign()->addSegment(std::make_unique<PStitchSeg>(s));
        w->getUnifiedDesign()->updateStitchDesign();
        static_cast<PStcDesign&>(w->getStcDesign()) = w->getUnifiedDesign()->getStcDesign();
    }
    void paint() {
        dc.clear(kStitchdrawWhite);
        dc.setDeviceArea(RECT{0, 0, 200, 100});
        w->drawDesign(dc, RECT{0, 0, 200, 100});
    }
    // The task made paused, played to the end and painted by the window.
    void playAndPaint() {
        w->startDrawTask(1 | 2);
        ASSERT_NE(w->getDrawTask(), nullptr);
        w->getDrawTask()->jumpTo(w->getDrawTask()->getTotal());
        paint();
    }
    COLORREF at(double x, double y) {
        GPoint p = dc.logicalToDevice(DPoint(x, y));
        return dc.pixel(p.x, p.y);
    }
    int count(COLORREF c) const {
        std::vector<uint32_t> all = dc.snapshot();
        const uint32_t rgb = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        return static_cast<int>(std::count(all.begin(), all.end(), rgb));
    }
};

const COLORREF kException = UnifiedDrawNormalCallback::exceptionColour().getColorRef();

// Short stitches (4 apart) from 10 to 50, then one long stitch to 190.
std::vector<std::pair<int, int>> shortThenLong() {
    std::vector<std::pair<int, int>> p;
    for (int x = 10; x <= 50; x += 4) p.push_back({x, 50});
    p.push_back({190, 50});
    return p;
}
}  // namespace

TEST(StitchDrawing, ShortAndLongStitchesAreDrawnAndMarkedWhileExceptionsAreShown) {
    struct Case {
        int task, shown, exceptions, shortest, longest;
        bool lines, marks;
    } cases[] = {
        {0, 1, 0, 5, 121, true, false},   // drawn like any other stitch
        {0, 1, 1, 5, 121, true, true},    // and their ends framed
        {1, 1, 0, 5, 121, true, false},   // the task alike
        {1, 1, 1, 5, 121, true, true},    //
        {1, 0, 1, 5, 121, false, false},  // the task shows no stitch while stitches are hidden
        {1, 1, 1, 1, 200, true, false},   // within the user's limits nothing is exceptional
        {0, 1, 1, 1, 200, true, false},   //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.task) + std::to_string(c.shown) + std::to_string(c.exceptions) + " " +
                     std::to_string(c.shortest) + "-" + std::to_string(c.longest));
        Drawn d;
        d.app.user.getStitchExceptionSettings()->setShortStitchLimit(c.shortest);
        d.app.user.getStitchExceptionSettings()->setLongStitchLimit(c.longest);
        d.sew(shortThenLong());
        d.w->setShowStitches(c.shown, 0);
        d.w->setStitchExceptionsOn(c.exceptions);
        if (c.task)
            d.playAndPaint();
        else
            d.paint();
        EXPECT_EQ(d.at(32, 50) == kStitchdrawRed, c.lines);   // among the short ones
        EXPECT_EQ(d.at(120, 50) == kStitchdrawRed, c.lines);  // along the long one
        EXPECT_EQ(d.count(kException) > 0, c.marks);
        d.w->stopDrawTask();
    }
}

TEST(StitchDrawing, WhatTheTaskPlayedToTheEndIsWhatTheWindowDraws) {
    // Flat and 3-D, with dots of each size and exceptions shown: the task
    // draws with the window's own set-up.
    struct Case {
        int threeD, dots, size;  // size: 0 large, 1 medium, 2 small
    } cases[] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 0}, {0, 1, 2}, {1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.threeD) + std::to_string(c.dots) + std::to_string(c.size));
        Drawn d;
        d.sew({{10, 20}, {60, 30}, {62, 30}, {120, 80}, {190, 40}});
        d.w->set3DViewOn(c.threeD, 0);
        d.w->setShowDots(c.dots, 0);
        d.w->setShowStitchDots(c.dots, 0);
        d.w->setStitchExceptionsOn(1);
        PStitchPointSize* size = d.app.workstation.getStitchPointSize();
        c.size == 0 ? size->setLarge() : c.size == 1 ? size->setMedium() : size->setSmall();
        d.paint();
        const std::vector<uint32_t> window = d.dc.snapshot();
        d.playAndPaint();
        EXPECT_EQ(d.w->getDrawTask()->is3D(), c.threeD);
        EXPECT_EQ(d.dc.snapshot(), window);
        d.w->stopDrawTask();
    }
}

TEST(StitchDrawing, DotsGrowWithThePointSizeAndInvertWithXor) {
    // Stitches 40 apart along y = 50: a dot shows above and below the line.
    auto picture = [](int dots, int size, int xorOn) {
        Drawn d;
        d.sew({{20, 50}, {60, 50}, {100, 50}, {140, 50}, {180, 50}});
        d.w->setShowDots(dots, 0);
        d.w->setShowStitchDots(dots, 0);
        PStitchPointSize* s = d.app.workstation.getStitchPointSize();
        size == 0 ? s->setLarge() : size == 1 ? s->setMedium() : s->setSmall();
        d.app.workstation.setXORStcPtColour(xorOn);
        d.paint();
        struct Seen {
            int coloured;
            COLORREF besideLine;
        };
        return Seen{d.dc.countNot(kStitchdrawWhite), d.at(100, 51)};
    };
    const auto none = picture(0, 0, 0), small = picture(1, 2, 0), medium = picture(1, 1, 0), large = picture(1, 0, 0),
               inverted = picture(1, 1, 1);
    EXPECT_LT(none.coloured, small.coloured);
    EXPECT_LT(small.coloured, medium.coloured);
    EXPECT_LT(medium.coloured, large.coloured);
    EXPECT_EQ(none.besideLine, kStitchdrawWhite);
    EXPECT_EQ(medium.besideLine, kStitchdrawRed);
    EXPECT_EQ(inverted.besideLine, RGB(0, 0, 0));  // white inverted
}

TEST(StitchDrawing, TheTasksRepaintDrawsTheRepeatCopiesOfWhatItPlayed) {
    Drawn d;
    d.sew({{10, 20}, {30, 20}, {50, 20}});
    d.w->setShowDesignRepeats(1, 0);
    RepeatSettings& r = d.w->getUnifiedDesign()->getRepeatSettings();
    r.layout = RepeatSettings::Free;
    r.addDesignSize = 0;
    r.offsets[0] = 10;  // 100 units to the right
    r.directions[0] = 1;
    d.playAndPaint();
    EXPECT_EQ(d.at(20, 20), kStitchdrawRed);
    EXPECT_EQ(d.at(120, 20), RGB(166, 166, 166));
    d.w->stopDrawTask();
}

TEST(StitchDrawing, ThePaintAndTheTaskMakeTheirCallbacksWithTheSameSwitches) {
    struct Case {
        int shown, trims, dots, exceptions, gravity;
        const char* options;  // as the callback records them, after the bounds
    } cases[] = {
        {1, 1, 0, 0, 0, "1 1 0 0 1 1 0 0"},
        {1, 0, 1, 1, 1, "1 0 1 1 1 1 0 1"},
        {0, 1, 1, 1, 1, "0 0 0 0 1 1 0 1"},  // only the paint's own stitches need stitches shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        Drawn d;
        d.sew({{10, 20}, {60, 30}, {120, 80}});
        d.w->setShowStitches(c.shown, 0);
        d.w->setTrimOn(c.trims, 0);
        d.w->setShowDots(c.dots, 0);
        d.w->setShowStitchDots(c.dots, 0);
        d.w->setStitchExceptionsOn(c.exceptions);
        d.w->setSequinGravityOn(c.gravity, 0);
        auto made = [] {
            std::vector<std::string> options;
            for (const platform::Call& call : platform::callLog())
                if (call.library == "fosmere" && call.op == "UnifiedDrawCallback") {
                    const size_t at = call.args.find(' ');
                    options.push_back(call.args.substr(at + 1, 15));
                }
            platform::callLog().clear();
            return options;
        };
        made();
        d.paint();
        for (const std::string& o : made()) EXPECT_EQ(o, c.options) << "paint";
        d.playAndPaint();
        const std::vector<std::string> byTask = made();
        EXPECT_FALSE(byTask.empty());
        for (const std::string& o : byTask) EXPECT_EQ(o, c.options) << "task";
        d.w->stopDrawTask();
    }
}

TEST(StitchDrawing, InStitchModeThePaintShowsTheSelectedStitchesAndTheNavigatorsMarker) {
    // Stitches 40 apart along y = 50; stitch 2 (at 100) selected, the
    // navigator on stitch 3 (at 140). Beside the line the selection's
    // inverted white shows black: 3 pixels off the line for any point
    // size, 7 only for the large one.
    struct Case {
        int stitchMode, size;  // size: 0 large, 1 medium
        bool near, beside, navigator;
    } cases[] = {
        {0, 1, false, false, false},  // outline mode: neither
        {1, 1, true, false, true},
        {1, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stitchMode) + std::to_string(c.size));
        Drawn d;
        d.sew({{20, 50}, {60, 50}, {100, 50}, {140, 50}, {180, 50}});
        d.w->setShowDots(0, 0);
        PStitchPointSize* size = d.app.workstation.getStitchPointSize();
        c.size == 0 ? size->setLarge() : size->setMedium();
        d.w->setStitchMode(c.stitchMode);
        PIndexSelection selected;
        selected.add(2);
        d.w->selectStitchIndices(&selected);
        ASSERT_NE(d.w->getStitchNavigator(), nullptr);
        d.w->getStitchNavigator()->setCurrentStitch(3);
        d.paint();
        const GPoint s = d.dc.logicalToDevice(DPoint(100, 50)), n = d.dc.logicalToDevice(DPoint(140, 50));
        EXPECT_EQ(d.dc.pixel(s.x, s.y - 3) == RGB(0, 0, 0), c.near);
        EXPECT_EQ(d.dc.pixel(s.x, s.y - 7) == RGB(0, 0, 0), c.beside);
        EXPECT_EQ(d.dc.pixel(n.x, n.y - 3) != kStitchdrawWhite, c.navigator);  // the cross's upright
    }
}
