// The 3-D drawing task through the real design window and the application's
// task protocol: runs of 4096 stitches for as long as a slice lasts, the
// picture copied onto the device
// once at the end, stopping, the smallest designs, a design whose stitches
// change under the task, the background picture, the drawer's parameters and
// the threads' material types.
#include "designwin/View3DSettings.h"
#include "imaging/Image.h"
#include "outlinewin/UnifiedWindow.h"
#include "printing/Draw3DTask.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/platform/TempDir.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using apptest::StartedApp;

namespace {

const COLORREF kDraw3dRed = RGB(200, 0, 0), kDraw3dBlue = RGB(0, 0, 200), kGround = RGB(90, 90, 90);

struct RecordingOwner : Draw3DTask::Owner {
    std::vector<Draw3DTask*> finished;
    void onDrawTaskFinished(Draw3DTask* task) override { finished.push_back(task); }
};

// n stitches running left and right along a row (y in design units) in the
// thread.
std::vector<PStitch> draw3dRow(int n, int16_t y, uint8_t thread) {
    std::vector<PStitch> s;
    for (int i = 0; i < n; ++i) s.push_back(PStitch(static_cast<int16_t>(i % 2 ? 190 : 10), y, PSF_Normal, thread));
    return s;
}

// A design window and a 200 x 100 device whose view maps the design units
// 0..200 and 0..100 one to one (y up).
struct Fixture {
    StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
    RasterDevice device{200, 100, kGround};
    RecordingOwner owner;
    View3DSettings settings;
    const float extent[4] = {0, 0, 200, 100};
    Fixture() {
        ThreadPalette p;
        p.add(ThreadProperty(kDraw3dRed, "red", "1", 2));
        p.add(ThreadProperty(kDraw3dBlue, "blue", "2", 2));
        w->getDesign()->setPalette(p);
    }
    // The design becomes one stitch segment of these stitches, and its
    // stitch list follows as generation leaves it.
    void setStitches(const std::vector<PStitch>& s) {
        w->getDesign()->clearSegments();
        w->getDesign()->addSegment(std::make_unique<PStitchSeg>(s));
        w->getUnifiedDesign()->updateStitchDesign();
    }
    std::unique_ptr<Draw3DTask> start(int tile = 1) {
        return std::make_unique<Draw3DTask>(w, &owner, &device, extent, &settings, tile);
    }
    // Steps the task as the application's idle turns do until it answers
    // done; the number of steps.
    static int run(Draw3DTask& task, int budget = 500) {
        int steps = 1;
        while (!task.step(budget)) ++steps;
        return steps;
    }
};

TEST(Draw3DTask, DrawsInSlicesAndPutsThePictureOnTheDeviceOnlyWhenDone) {
    Fixture f;
    std::vector<PStitch> s = draw3dRow(5000, 30, 0);
    s.push_back(PStitch(10, 70, PSF_ColorChange, 1));
    for (const PStitch& b : draw3dRow(1001, 70, 1)) s.push_back(b);
    f.setStitches(s);
    auto task = f.start();
    // A slice without time draws one run.
    ASSERT_EQ(task->step(0), 0);
    // 4096 stitches drawn, none of them on the device yet.
    EXPECT_EQ(f.device.countNot(kGround), 0);
    EXPECT_EQ(task->isIncomplete(), 1);
    // 6002 stitches: the second slice reaches the last, the third finishes.
    EXPECT_EQ(Fixture::run(*task, 0), 2);
    EXPECT_EQ(task->isIncomplete(), 0);
    EXPECT_EQ(task->step(500), 1);
    Draw3DTask* raw = task.get();
    task.reset();
    EXPECT_EQ(f.device.pixel(100, 70), kDraw3dRed);   // design y 30
    EXPECT_EQ(f.device.pixel(100, 30), kDraw3dBlue);  // design y 70
    EXPECT_EQ(f.device.pixel(100, 5), kGround);
    ASSERT_EQ(f.owner.finished.size(), 1u);
    EXPECT_EQ(f.owner.finished[0], raw);
}

// A slice draws runs for as long as its time lasts: while the clock stands
// still, a design of many runs is drawn in one slice, and the next finishes.
TEST(Draw3DTask, ASliceDrawsRunsUntilItsTimeIsUp) {
    Fixture f;
    f.setStitches(draw3dRow(3 * Draw3DTask::kSliceStitches + 100, 30, 0));
    auto task = f.start();
    EXPECT_EQ(Fixture::run(*task, 20), 2);
    task.reset();
    EXPECT_EQ(f.device.pixel(100, 70), kDraw3dRed);
    EXPECT_EQ(f.owner.finished.size(), 1u);
}

TEST(Draw3DTask, EachThreadReachesTheDrawerWithItsMaterialType) {
    // A metallic red, a polyester blue, then a needle past the palette,
    // whose thread is of no known type.
    Fixture f;
    ThreadPalette p = f.w->getUnifiedDesign()->getPalette();
    p[0].setType(1);
    p[1].setType(5);
    f.w->getDesign()->setPalette(p);
    std::vector<PStitch> s = draw3dRow(20, 30, 0);
    for (uint8_t thread : {1, 2}) {
        s.push_back(PStitch(10, 30 + 20 * thread, PSF_ColorChange, thread));
        for (const PStitch& b : draw3dRow(20, static_cast<int16_t>(30 + 20 * thread), thread)) s.push_back(b);
    }
    f.setStitches(s);
    platform::callLog().clear();
    auto task = f.start();
    Fixture::run(*task);
    std::vector<std::string> types;
    for (const platform::Call& c : platform::callLog())
        if (c.library == "ulmarex" && c.op == "Draw3D::setThreadType" && (types.empty() || types.back() != c.args))
            types.push_back(c.args);
    EXPECT_EQ(types, (std::vector<std::string>{"1", "5", "0"}));
}

TEST(Draw3DTask, TheSmallestDesignsAndAStoppedTaskDrawNoStitches) {
    struct Case {
        const char* what;
        int stitches;
        bool stopAfterFirstStep;
        int doneAtOnce;
        size_t ownerCalls;
    };
    const Case cases[] = {
        {"no stitches: done at construction, background copied, owner told", 0, false, 1, 1},
        {"one stitch: the first step finishes without a line", 1, false, 0, 1},
        {"stopped while running: device untouched, owner not told", 9000, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.setStitches(draw3dRow(c.stitches, 50, 0));
        auto task = f.start();
        EXPECT_EQ(task->isDone(), c.doneAtOnce);
        if (c.stopAfterFirstStep) {
            EXPECT_EQ(task->step(0), 0);
            task->stop();
            EXPECT_EQ(task->isIncomplete(), 1);
        }
        EXPECT_EQ(task->step(500), 1);
        task.reset();
        EXPECT_EQ(f.device.countNot(kGround), 0);
        EXPECT_EQ(f.owner.finished.size(), c.ownerCalls);
    }
}

TEST(Draw3DTask, StartsAgainOnTheNewStitchesWhenTheDesignChangesUnderIt) {
    Fixture f;
    f.setStitches(draw3dRow(10000, 30, 0));
    auto task = f.start();
    ASSERT_EQ(task->step(500), 0);
    // An edit between idle turns frees every node the walk held.
    f.setStitches(draw3dRow(3000, 70, 1));
    Fixture::run(*task);
    EXPECT_EQ(task->getRestartCount(), 1);
    task.reset();
    EXPECT_EQ(f.device.pixel(100, 30), kDraw3dBlue);
    // Nothing of the stitches that are gone.
    EXPECT_EQ(f.device.pixel(100, 70), kGround);
    EXPECT_EQ(f.owner.finished.size(), 1u);
}

TEST(Draw3DTask, LaysTheBackgroundPictureTiledOrStretchedUnderTheStitches) {
    TempDir dir;
    // 30 x 20: a green left column, the rest yellow.
    imaging::Image tile;
    tile.width = 30, tile.height = 20;
    tile.pixels.assign(600, 0xFFFF00);
    for (size_t y = 0; y < 20; ++y) tile.pixels[y * 30] = 0x00FF00;
    ASSERT_TRUE(imaging::savePcxFile(dir.file("fabric.pcx"), tile));
    const COLORREF green = RGB(0, 255, 0), yellow = RGB(255, 255, 0);
    struct Case {
        const char* what;
        std::string path;
        int tileBackground;
        std::vector<std::pair<POINT, COLORREF>> expected;
    };
    const Case cases[] = {
        {"tiled: repeated right and down from the corner",
         dir.file("fabric.pcx"),
         1,
         {{{0, 0}, green}, {{30, 0}, green}, {{60, 20}, green}, {{90, 80}, green}, {{31, 0}, yellow}}},
        {"stretched once over the view",
         dir.file("fabric.pcx"),
         0,
         {{{0, 0}, green}, {{3, 99}, green}, {{30, 0}, yellow}, {{199, 99}, yellow}}},
        {"a picture that does not load: the device's own background",
         dir.file("missing.png"),
         1,
         {{{0, 0}, kGround}, {{31, 0}, kGround}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.settings.backgroundPath = PString(c.path);
        f.setStitches(draw3dRow(40, 50, 1));
        auto task = f.start(c.tileBackground);
        Fixture::run(*task);
        task.reset();
        for (const auto& [at, colour] : c.expected)
            EXPECT_EQ(f.device.pixel(at.x, at.y), colour) << at.x << "," << at.y;
        // The stitches over the background.
        EXPECT_EQ(f.device.pixel(100, 50), kDraw3dBlue);
    }
}

TEST(Draw3DTask, BuildsTheDrawerOnTheViewTheThreadWidthAndTheFormatsJumpsPerTrim) {
    struct Case {
        int trimsAsJumps;
        const char* jumps;
    };
    for (const Case& c : {Case{1, "jumps 4 "}, Case{0, "jumps 0 "}}) {
        Fixture f;
        StitchOptions format = f.w->getUnifiedDesign()->getMachineFormat();
        format.setTrimsAsJumps(c.trimsAsJumps);
        format.setJumpsPerTrim(4);
        f.w->getUnifiedDesign()->setMachineFormat(PString("Test"), format);
        f.settings.threadWidth = 0.6;
        f.setStitches(draw3dRow(10, 50, 0));
        platform::callLog().clear();
        auto task = f.start();
        EXPECT_EQ(platform::countCalls("ulmarex", "Draw3D::Build",
                                       std::string("0.000000,100.000000,200.000000,0.000000 thickness 3.000000 ") +
                                           c.jumps + "shade 0.000000,1.570796,0.500000"),
                  1);
    }
}

}  // namespace
