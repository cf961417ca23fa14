// The stitch player through the real design window: the drawing task paced
// on the fake clock, stops at machine functions, erasing backward, steps,
// the task protocol with the application's queue, and the player's texts,
// speed and colour bar.
#include "designwin/DrawRibbon.h"
#include "designwin/PlayerTexts.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedDrawTask.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "win32/clock.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using apptest::StartedApp;

namespace {

// The application's queue as the idle hook runs it: the front task steps
// with 500 ms and is deleted once it answers done.
struct Queue {
    std::vector<std::unique_ptr<PTask>> tasks;
    Queue() {
        outlineSeams().queueTask = [this](PTask* t) {
            tasks.emplace_back(t);
            return 1;
        };
    }
    ~Queue() { outlineSeams().queueTask = nullptr; }
    void idle() {
        if (tasks.empty()) return;
        if (tasks.front()->step(500)) tasks.erase(tasks.begin());
    }
};

struct Fixture {
    StartedApp app;
    Queue queue;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
    // n stitches in thread 0, then a colour change to thread 2 and n more.
    explicit Fixture(int n = 50) {
        std::vector<PStitch> s;
        for (int i = 0; i < n; ++i) s.push_back(PStitch(static_cast<int16_t>(i), 0, PSF_Normal, 0));
        s.push_back(PStitch(static_cast<int16_t>(n), 0, PSF_ColorChange, 2));
        for (int i = 0; i < n; ++i) s.push_back(PStitch(static_cast<int16_t>(i), 10, PSF_Normal, 2));
        w->getDesign()->addSegment(std::make_unique<PStitchSeg>(s));
        w->getUnifiedDesign()->updateStitchDesign();
        ThreadPalette p;
        for (int i = 0; i < 3; ++i) p.add(ThreadProperty(RGB(10 * i, 0, 0), "t", "100" + std::to_string(i), 2));
        w->getDesign()->setPalette(p);
    }
};

TEST(Player, TheTaskDrawsRateTimesElapsedStitches) {
    Fixture f(2000);
    f.w->startDrawTask(1);
    UnifiedDrawTask* task = f.w->getDrawTask();
    ASSERT_NE(task, nullptr);
    task->setSpeed(1200);  // 20 stitches a second: whole stitches per ms 0, steps of 10
    for (int second = 1; second <= 5; ++second) {
        platform::clock::advance(1000);
        f.queue.idle();
        // The task keeps to the rate within one step of 10.
        EXPECT_GE(task->getPosition(), 20 * second) << second;
        EXPECT_LE(task->getPosition(), 20 * second + 10) << second;
    }
}

TEST(Player, StitchesOutOfViewAreFollowedOrPassedAsTheDrawModeSays) {
    // The view starts right of the first 1000 stitches (one unit apart along
    // a line); play goes at 20 stitches a second for one second.
    struct Case {
        int mode;
        int minPosition, maxPosition;
        bool viewMoves;
    } cases[] = {
        {0, 20, 30, false},      // every stitch drawn wherever it lies
        {1, 20, 30, true},       // the view follows the stitches
        {2, 1020, 1030, false},  // stitches out of view pass undrawn, at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Fixture f(2000);
        f.w->setDrawMode(c.mode);
        f.w->setViewOrigin(1000, -100);
        const float left = f.w->getViewExtent()[0];
        ASSERT_GT(left, 990);
        f.w->startDrawTask(1);
        UnifiedDrawTask* task = f.w->getDrawTask();
        ASSERT_NE(task, nullptr);
        task->setSpeed(1200);
        platform::clock::advance(1000);
        f.queue.idle();
        EXPECT_GE(task->getPosition(), c.minPosition);
        EXPECT_LE(task->getPosition(), c.maxPosition);
        EXPECT_EQ(f.w->getViewExtent()[0] != left, c.viewMoves);
        // The task goes on drawing after the window repainted under it.
        platform::clock::advance(1000);
        f.queue.idle();
        EXPECT_GT(task->getDrawnCount(), 20);
    }
}

TEST(Player, TheStepCountKeepsWithinItsBoundsAndTheUnlimitedRateCountsAsNone) {
    struct Case {
        int budget;
        double rate;
        int k;
    } cases[] = {{500, 3.4028234663852886e38, 10}, {500, 0.5, 10}, {500, 1.9, 250}, {500, 100, 4096}, {500, -5, 10},
                 {500, std::nan(""), 10}};
    for (const Case& c : cases) EXPECT_EQ(UnifiedDrawTask::stepCount(c.budget, c.rate), c.k) << c.rate;
}

TEST(Player, PlaybackStopsAtTheColourChangeAndResumesPastIt) {
    Fixture f;
    f.w->setStopAtPlayback(1);
    f.w->setStopOptions(0);
    f.w->startDrawTask(1);
    UnifiedDrawTask* task = f.w->getDrawTask();
    platform::clock::advance(10);
    f.queue.idle();
    EXPECT_EQ(task->getPosition(), 50);
    EXPECT_TRUE(task->isPaused());
    EXPECT_EQ(apptest::statusLine().back(), "0:Stop at Needle 3");
    f.w->playForward(0);
    platform::clock::advance(10);
    for (int i = 0; i < 20 && f.w->getDrawTask(); ++i) f.queue.idle();
    EXPECT_EQ(f.w->getDrawTask(), nullptr) << "finished and forgotten";
    EXPECT_TRUE(f.queue.tasks.empty());
}

TEST(Player, StepsTurnWithThreeStitchesAndBackwardErases) {
    Fixture f;
    for (int i = 0; i < 5; ++i) f.w->stepForward();
    UnifiedDrawTask* task = f.w->getDrawTask();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->getPosition(), 5);
    f.w->stepBackward();
    EXPECT_EQ(task->getPosition(), 2);
    EXPECT_GT(task->getLastEraseBox().right, task->getLastEraseBox().left) << "the erased stitches are repainted";
    f.w->stepForward();
    EXPECT_EQ(task->getPosition(), 5);
    f.w->stepForward();
    EXPECT_EQ(task->getPosition(), 6);
    EXPECT_EQ(f.w->getPlayerStitch(), 5);
    f.w->colourForward();
    EXPECT_EQ(task->getPosition(), 50) << "on to the colour change";
    EXPECT_EQ(task->getColourNumber(), 1);
    f.w->colourForward();
    EXPECT_EQ(task->getColourNumber(), 2) << "past it";
}

TEST(Player, AClosedWindowIsNeverCalledBack) {
    StartedApp app;
    Queue queue;
    auto* w = app.openWindow<UnifiedWindow>(PString("a.tvx"));
    w->getDesign()->addSegment(
        std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(5, 5), PStitch(9, 9)}));
    w->getUnifiedDesign()->updateStitchDesign();
    w->startDrawTask(1);
    ASSERT_EQ(queue.tasks.size(), 1u);
    w->destroy();
    delete w;
    queue.idle();  // the detached task stops itself and goes without a call back
    EXPECT_TRUE(queue.tasks.empty());
}

TEST(Player, TheTaskProtocolStopsAndFinishes) {
    Fixture f;
    f.w->startDrawTask(1);
    UnifiedDrawTask* task = f.w->getDrawTask();
    EXPECT_EQ(task->isIncomplete(), 1);
    f.w->stopDrawTask();
    EXPECT_EQ(f.w->getDrawTask(), nullptr);
    EXPECT_EQ(task->isDone(), 1);
    EXPECT_EQ(task->isIncomplete(), 1) << "stopped";
    f.queue.idle();
    EXPECT_TRUE(f.queue.tasks.empty());
    // A design of one stitch gives a task done at once.
    UnifiedWindow* one = f.app.openWindow<UnifiedWindow>(PString("one.tvx"));
    one->getDesign()->addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0)}));
    one->getUnifiedDesign()->updateStitchDesign();
    UnifiedDrawTask single(one, 1);
    EXPECT_EQ(single.isDone(), 1);
    EXPECT_EQ(single.step(500), 1);
    EXPECT_EQ(single.isIncomplete(), 0);
}

TEST(Player, PlaysTheDesignsStitchesAsTheyAreNow) {
    // A new design, never saved or opened: its stitches come only from
    // generation, and an edit between two plays is played too.
    StartedApp app;
    Queue queue;
    auto* w = app.openWindow<UnifiedWindow>(PString("Untitled.tvx"));
    auto runOf = [](int n, int16_t y) {
        std::vector<PStitch> s;
        for (int i = 0; i < n; ++i) s.push_back(PStitch(static_cast<int16_t>(i), y));
        return s;
    };
    w->getDesign()->addSegment(std::make_unique<PStitchSeg>(runOf(10, 0)));
    w->getUnifiedDesign()->updateStitchDesign();
    w->playForward(10);
    ASSERT_NE(w->getDrawTask(), nullptr);
    EXPECT_EQ(w->getDrawTask()->getTotal(), 10);
    for (int i = 0; i < 5 && w->getDrawTask(); ++i) queue.idle();
    EXPECT_EQ(w->getDrawTask(), nullptr) << "played to the end";
    w->getDesign()->addSegment(std::make_unique<PStitchSeg>(runOf(20, 50)));
    w->getUnifiedDesign()->updateStitchDesign();
    const int now = w->getStcDesign().getStcNumber();
    EXPECT_GT(now, 30) << "both runs and the connection between them";
    w->stepForward();
    ASSERT_NE(w->getDrawTask(), nullptr);
    EXPECT_EQ(w->getDrawTask()->getTotal(), now);
}

TEST(Player, SpeedTextsAndColourBar) {
    StartedApp app;
    app.user.getDrawingSpeedSettings()->setMediumSpeed(3000);
    app.user.getDrawingSpeedSettings()->setSlowSpeed(100);
    UnifiedWindow w(nullptr, "x.tvx");
    for (int level : {0, 3, 10}) {
        w.setDrawSpeed(level);
        EXPECT_EQ(w.getDrawRate(), 100 + (3000 - 100) * level) << level;
    }
    struct Case {
        PStitch stitch;
        const char* text;
    } cases[] = {
        {PStitch(0, 0, PSF_ColorChange, 2), "Stop at Needle 3"},
        {PStitch(0, 0, PSF_Stop), "Stop at Stop"},
        {PStitch(0, 0, 1), "Stop at Jump"},
        {PStitch(0, 0, 29), "Stop at Normal"},
        {PStitch(0, 0, 49), "Stop at Laser Pause"},
        {PStitch(0, 0, 48), "Stop at Lock Stitch Chenille Zigzag 9"},
    };
    for (const Case& c : cases) EXPECT_EQ(playerStopText(c.stitch).str(), c.text);
    ThreadPalette p;
    p.add(ThreadProperty(RGB(1, 2, 3), "Red", "1002", 2));
    EXPECT_EQ(playerColourText(2, PStitch(0, 0, PSF_Normal, 0), p).str(), "Color 2: 1002 Brindle Rayon 40 (Red)");
    EXPECT_EQ(playerColourText(3, PStitch(0, 0, PSF_Normal, 5), p).str(), "Color 3");
    std::vector<PStitch> stitches(40, PStitch(0, 0, PSF_Normal, 0));
    stitches.insert(stitches.end(), 60, PStitch(0, 0, PSF_Normal, 1));
    p.add(ThreadProperty(RGB(9, 9, 9)));
    std::vector<int> counts;
    std::vector<COLORREF> colours;
    playerColourBands(stitches, p, counts, colours);
    EXPECT_EQ(counts, (std::vector<int>{40, 60}));
    EXPECT_EQ(colours, (std::vector<COLORREF>{RGB(1, 2, 3), RGB(9, 9, 9)}));
}

}  // namespace
