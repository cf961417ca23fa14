// Backdrop tracing in the path entry tool: Q turns outline tracing on and
// off (Shift+Q centre lines) and says so on the status line; a click in a
// colour of a visible backdrop picture gives its outlines as closed paths
// (a hole as a second one), which Space makes one segment on the needle
// nearest the colour; without a usable backdrop a click traces nothing.
#include "althrom/ThreadPalette.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/VorPathUserConsole.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "hestor/PProfile.h"
#include "imaging/Image.h"
#include "kestrow/PInputEvent.h"
#include "ostrane/ostrane.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/PathSegTool.h"
#include "pathtools/SPEntryTool.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using apptest::StartedApp;

namespace {

const COLORREF kTraceRed = RGB(220, 30, 30);

// A red ring (radii 30 and 80 about (100, 100)) on white, 200 x 200.
imaging::Image redRing() {
    imaging::Image picture;
    picture.width = picture.height = 200;
    picture.pixels.resize(200 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const double d = std::hypot(x + 0.5 - 100, y + 0.5 - 100);
            picture.pixels[size_t(y) * 200 + x] = d <= 80 && d >= 30 ? 0xDC1E1Eu : 0xFFFFFFu;
        }
    return picture;
}

// The program's settings file, once a test gives it a path.
struct TraceApp : StartedApp {
    PProfile config;
    PProfile* getConfigProfile() override { return config.getPath().length() ? &config : nullptr; }
};

struct TraceFixture {
    TraceApp app;
    UnifiedWindow* w = nullptr;
    GenericStitchClientFactory factory{9};
    std::unique_ptr<PathSegTool> tool;
    TraceFixture() {
        w = app.openWindow<UnifiedWindow>(PString("Design"));
        tool = std::make_unique<PathSegTool>(static_cast<VorPathUserConsole*>(w->getPathUserConsole()),
                                             w->getPathWorkspace(), &factory, 1, nullptr, 0, 0, 0, 0, 0);
        tool->setToolType(9);
        PList<PSetting*> settings;
        tool->getAllSettingList(settings);
        PathSegGlobals::theTTSettingListRegistry.registerSettingList(9, settings);
    }
    ~TraceFixture() {
        platform::automation::setKeyDown(VK_SHIFT, false);
        PathSegGlobals::theTTSettingListRegistry.deRegisterSettingList(9);
    }
    void backdrop(int visible = 1) {
        ASSERT_NE(w->getBackdrop(), nullptr);
        ASSERT_EQ(w->getBackdrop()->setPicture(redRing(), "ring.png"), 0);
        w->getBackdrop()->setVisible(visible);
    }
    int key(int vk, int& produce) {
        PEvent e(w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        return tool->processEvent(e, produce);
    }
    void click(DPoint p) {
        int produce = 0;
        PLocatorEvent down(w->getCanvas(), 0x602, p, 0, 0, 0, 0, 0, 0);
        tool->processEvent(down, produce);
        PLocatorEvent up(w->getCanvas(), 0x603, p, 0, 0, 0, 0, 0, 0);
        tool->processEvent(up, produce);
    }
    const SPEntryTool& engine() const { return *tool->getEngine(); }
};

TEST(BackdropTrace, QTogglesTracingAndTheStatusLineSaysSo) {
    TraceFixture f;
    int produce = 0;
    f.key('Q', produce);
    EXPECT_EQ(f.engine().getTraceKind(), SPEntryTool::TraceOutlines);
    EXPECT_NE(PString(getStatusText(2)).str().find("outlines"), std::string::npos);
    f.key('Q', produce);
    EXPECT_EQ(f.engine().getTraceKind(), SPEntryTool::NoTrace);
    platform::automation::setKeyDown(VK_SHIFT, true);
    f.key('Q', produce);
    platform::automation::setKeyDown(VK_SHIFT, false);
    EXPECT_EQ(f.engine().getTraceKind(), SPEntryTool::TraceCentreLines);
    EXPECT_NE(PString(getStatusText(2)).str().find("centre lines"), std::string::npos);
    EXPECT_EQ(produce, 0);
}

TEST(BackdropTrace, AClickInTheRingGivesOneSegmentOfTwoClosedPathsOnARedNeedle) {
    TraceFixture f;
    f.backdrop();
    ThreadPalette* palette = f.w->getThreadPalette();
    ASSERT_NE(palette, nullptr);
    palette->add(ThreadProperty(RGB(0, 0, 200), "Blue"));
    palette->add(ThreadProperty(kTraceRed, "Red"));
    const int redEntry = palette->matchColor(kTraceRed, 0);
    int produce = 0;
    f.key('Q', produce);
    f.click(DPoint(150, 100));
    ASSERT_EQ(f.engine().numTracedPaths(), 2);
    f.key(' ', produce);
    ASSERT_EQ(produce, 1);
    PEvent e;
    PCommand* c = f.tool->makeCommand(e);
    ASSERT_NE(c, nullptr);
    f.app.logCommand(f.w->getCanvas(), c);
    ASSERT_EQ(f.w->getUnifiedDesign()->numSegs(), 1);
    auto* seg = dynamic_cast<PathSeg*>(f.w->getUnifiedDesign()->segment(0));
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->getVirtualNeedle(), redEntry + 1);
    ASSERT_EQ(seg->getSimplePaths().length(), 2);
    // Each path lies on one of the circles, within two picture pixels (one
    // picture pixel is one design unit here).
    std::vector<double> radii;
    for (int i = 0; i < 2; ++i) {
        const SimplePath* path = seg->getSimplePaths()[i];
        EXPECT_EQ(path->isClosedSimplePath(), 1);
        ASSERT_GT(path->numTriples(), 4);
        double lo = 1e9, hi = 0;
        for (const auto& t : path->getTripleList()) {
            const double r = std::hypot(t.vertex.x - 100, t.vertex.y - 100);
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        EXPECT_LE(hi - lo, 4.0);
        radii.push_back((lo + hi) / 2);
    }
    std::sort(radii.begin(), radii.end());
    EXPECT_NEAR(radii[0], 30, 2.0);
    EXPECT_NEAR(radii[1], 80, 2.0);
}

TEST(BackdropTrace, EscapeDropsTheTracedPathsAndSpaceThenMakesNothing) {
    TraceFixture f;
    f.backdrop();
    int produce = 0;
    f.key('Q', produce);
    f.click(DPoint(150, 100));
    ASSERT_EQ(f.engine().numTracedPaths(), 2);
    // Waiting for Space, the tool is busy: Escape is offered to it first.
    EXPECT_EQ(f.tool->isToolBusy(), 1);
    f.key(VK_ESCAPE, produce);
    EXPECT_EQ(f.engine().numTracedPaths(), 0);
    EXPECT_EQ(f.tool->isToolBusy(), 0);
    EXPECT_EQ(f.engine().getTraceKind(), SPEntryTool::TraceOutlines) << "tracing stays on";
    f.key(' ', produce);
    PEvent e;
    PCommand* c = produce ? f.tool->makeCommand(e) : nullptr;
    if (c) f.app.logCommand(f.w->getCanvas(), c);
    EXPECT_EQ(f.w->getUnifiedDesign()->numSegs(), 0) << "nothing traced is left to become a segment";
    // A new click traces again.
    f.click(DPoint(150, 100));
    EXPECT_EQ(f.engine().numTracedPaths(), 2);
}

TEST(BackdropTrace, OffsetPicturesAndCentreLines) {
    // A bar 9 pixels high placed with its picture's corner at (1000, 500),
    // two design units a pixel: the centre line runs along the bar's middle.
    TraceFixture f;
    imaging::Image bar;
    bar.width = 120;
    bar.height = 40;
    bar.pixels.assign(120 * 40, 0xFFFFFFu);
    for (int y = 16; y < 25; ++y)
        for (int x = 10; x < 110; ++x) bar.pixels[size_t(y) * 120 + x] = 0x1E1EDCu;
    ASSERT_EQ(f.w->getBackdrop()->setPicture(bar, "bar.png"), 0);
    f.w->getBackdrop()->setScaledMinMax(GRect(1000, 500 + 80, 1000 + 240, 500));
    int produce = 0;
    platform::automation::setKeyDown(VK_SHIFT, true);
    f.key('Q', produce);
    platform::automation::setKeyDown(VK_SHIFT, false);
    f.click(DPoint(1000 + 2 * 60.5, 500 + 2 * 20.5));
    ASSERT_EQ(f.engine().numTracedPaths(), 1);
    f.key(' ', produce);
    PEvent e;
    PCommand* c = f.tool->makeCommand(e);
    ASSERT_NE(c, nullptr);
    f.app.logCommand(f.w->getCanvas(), c);
    auto* seg = dynamic_cast<PathSeg*>(f.w->getUnifiedDesign()->segment(0));
    ASSERT_NE(seg, nullptr);
    const SimplePath* path = seg->getSimplePaths()[0];
    EXPECT_EQ(path->isClosedSimplePath(), 0);
    for (const auto& t : path->getTripleList()) {
        EXPECT_NEAR(t.vertex.y, 500 + 2 * 20, 2.5);
        EXPECT_GT(t.vertex.x, 1000 + 2 * 10 - 1);
        EXPECT_LT(t.vertex.x, 1000 + 2 * 110 + 1);
    }
    // The outline of the same bar, traced in outline mode, lies around it.
    f.key('Q', produce);
    f.click(DPoint(1000 + 2 * 60.5, 500 + 2 * 20.5));
    ASSERT_EQ(f.engine().numTracedPaths(), 1);
}

TEST(BackdropTrace, NothingIsTracedWithoutAVisibleBackdropOrWithTracingOff) {
    TraceFixture f;
    int produce = 0;
    f.key('Q', produce);
    f.click(DPoint(150, 100));  // no picture yet
    EXPECT_EQ(f.engine().numTracedPaths(), 0);
    f.backdrop(0);
    f.click(DPoint(150, 100));  // hidden
    EXPECT_EQ(f.engine().numTracedPaths(), 0);
    f.w->getBackdrop()->setVisible(1);
    f.click(DPoint(-50, 100));  // outside the picture
    EXPECT_EQ(f.engine().numTracedPaths(), 0);
    f.key('Q', produce);
    f.click(DPoint(150, 100));  // tracing off: a point is entered
    EXPECT_EQ(f.engine().numTracedPaths(), 0);
    EXPECT_FALSE(f.engine().getEnteredPoints().empty() && f.engine().getPath() == nullptr);
}

TEST(BackdropTrace, TracingTakesItsOptionsFromTheWorkstationWithinTheirRange) {
    TraceFixture f;
    f.backdrop();
    // The left half of the ring a little darker: 20 of 255 from the right.
    imaging::Image picture = redRing();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x)
            if (picture.pixels[size_t(y) * 200 + x] == 0xDC1E1Eu) picture.pixels[size_t(y) * 200 + x] = 0xC81E1Eu;
    ASSERT_EQ(f.w->getBackdrop()->setPicture(picture, "ring.png"), 0);
    TempDir dir;
    f.app.config.setPath(dir.file("settings.ini").c_str());
    auto set = [&](const char* key, int value) { f.app.config.setIntVal("Workstation Context", key, value); };
    auto traceRightHalf = [&](int tolerance, int allContours) {
        set("TraceTolerance", tolerance);
        set("TraceAllContours", allContours);
        int produce = 0;
        f.key('Q', produce);  // on: the options are read
        f.click(DPoint(150, 100));
        double left = 1e9;
        const int n = f.engine().numTracedPaths();
        for (int i = 0; i < n; ++i)
            for (const auto& t : f.engine().tracedPath(i)->getTripleList()) left = std::min(left, t.vertex.x);
        f.key(VK_ESCAPE, produce);
        f.key('Q', produce);  // off
        return std::make_pair(n, left);
    };
    // Without the keys, the tracer's defaults.
    int produce = 0;
    f.key('Q', produce);
    EXPECT_EQ(f.tool->getEngine()->traceOptions().tolerancePercent, 25);
    EXPECT_EQ(f.tool->getEngine()->traceOptions().allContours, 1);
    EXPECT_EQ(f.tool->getEngine()->traceOptions().curveSettings[2], 10);
    f.key('Q', produce);
    // 25 % admits both reds: the whole ring, hole and all.
    auto whole = traceRightHalf(25, 1);
    EXPECT_EQ(whole.first, 2);
    EXPECT_NEAR(whole.second, 20, 2.0);
    // 5 % keeps to the right half, which has no hole.
    auto half = traceRightHalf(5, 1);
    EXPECT_EQ(half.first, 1);
    EXPECT_NEAR(half.second, 100, 2.0);
    // Holes left out: the ring's outer circle alone.
    EXPECT_EQ(traceRightHalf(25, 0).first, 1);

    struct Case {
        int tolerance, smoothing, wantTolerance, wantSmoothing;
    } cases[] = {{-5, 0, 0, 1}, {250, 1000, 100, 100}, {40, 7, 40, 7}};
    for (const Case& c : cases) {
        set("TraceTolerance", c.tolerance);
        set("TraceCurveSmoothing", c.smoothing);
        f.key('Q', produce);
        EXPECT_EQ(f.tool->getEngine()->traceOptions().tolerancePercent, c.wantTolerance) << c.tolerance;
        EXPECT_EQ(f.tool->getEngine()->traceOptions().curveSettings[2], c.wantSmoothing) << c.smoothing;
        f.key('Q', produce);
    }
}

}  // namespace
