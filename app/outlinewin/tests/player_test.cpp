// The stitch player through the real design window: the drawing task paced
// on the fake clock, stops at machine functions, erasing backward, steps,
// the task protocol with the application's queue, and the player's texts,
// speed and colour bar.
#include "corvane/PTool.h"
#include "designwin/DrawRibbon.h"
#include "designwin/PCanvas.h"
#include "designwin/PlayerTexts.h"
#include "fosmere/PSelection.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedDrawTask.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "win32/automation.h"
#include "win32/clock.h"
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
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

// Without a rate to keep, a slice plays on until its deadline: a design of
// ten thousand stitches plays to its end in one idle turn.
TEST(Player, TheUnlimitedRatePlaysOnUntilTheSlicesDeadline) {
    Fixture f(5000);
    f.w->startDrawTask(1);
    UnifiedDrawTask* task = f.w->getDrawTask();
    ASSERT_NE(task, nullptr);
    task->setSpeed(FLT_MAX);
    f.queue.idle();
    EXPECT_EQ(task->getPosition(), f.w->getStcDesign().getStcNumber());
    EXPECT_GE(task->getDrawnCount(), 10000);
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

TEST(Player, TheStepCountKeepsWithinItsBoundsAndTheUnlimitedRateTakesTheLargestStep) {
    struct Case {
        int budget;
        double rate;
        int k;
    } cases[] = {{500, 3.4028234663852886e38, 4096},
                 {500, INFINITY, 4096},
                 {500, 2147483647.0, 4096},
                 {500, 0.5, 10},
                 {500, 1.9, 250},
                 {500, 100, 4096},
                 {500, -5, 10},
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

// A run of n stitches one unit apart at height y in the thread.
std::vector<PStitch> runOf(int n, int16_t y, uint8_t thread = 0) {
    std::vector<PStitch> s;
    for (int i = 0; i < n; ++i) s.push_back(PStitch(static_cast<int16_t>(i), y, PSF_Normal, thread));
    return s;
}

TEST(Player, PlaysTheDesignsStitchesAsTheyAreNow) {
    // A new design, never saved or opened: its stitches come only from
    // generation, and an edit between two plays is played too.
    StartedApp app;
    Queue queue;
    auto* w = app.openWindow<UnifiedWindow>(PString("Untitled.tvx"));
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

TEST(Player, TheBatchesFollowTheDesignsStitchesAndWhatItShows) {
    Fixture f;  // 50 stitches, a colour change, 50 more
    f.w->startDrawTask(1 | 2);
    UnifiedDrawTask* task = f.w->getDrawTask();
    ASSERT_NE(task, nullptr);
    DrawRibbon* ribbon = f.w->getDrawRibbon();
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(task->getTotal(), 101);
    EXPECT_EQ(task->getColourChanges(), 1);
    EXPECT_EQ(ribbon->getStitchRange(), 101) << "the colour bar spans the design";
    // While new stitches are being generated nothing plays.
    f.w->getUnifiedDesign()->setStitchesGenerating(1);
    f.w->stepForward();
    EXPECT_EQ(task->getPosition(), 0);
    f.w->getUnifiedDesign()->setStitchesGenerating(0);
    f.w->stepForward();
    EXPECT_EQ(task->getPosition(), 1);
    // A second segment in another thread: a colour change and a jump lead
    // into it, and the task counts them all at its next step.
    auto added = std::make_unique<PStitchSeg>(runOf(20, 40, 1));
    GenericSegment* second = added.get();
    f.w->getDesign()->addSegment(std::move(added));
    f.w->getUnifiedDesign()->updateStitchDesign();
    task->jumpTo(110);
    EXPECT_EQ(task->getTotal(), 123);
    EXPECT_EQ(task->getColourChanges(), 2);
    EXPECT_EQ(ribbon->getStitchRange(), 123);
    EXPECT_EQ(task->getPosition(), 110);
    EXPECT_EQ(task->getColourNumber(), 3);
    // Hidden, the segment and the connection into it are passed unseen.
    f.w->setSelectionQuietly(new PSelection(second), 0);
    f.w->hideSelectedAndNotify(0);
    task->jumpTo(111);
    ASSERT_EQ(task->getBatches().size(), 4u);
    EXPECT_EQ(task->getBatches()[2].count(), 2);
    EXPECT_GT(task->getBatches()[2].shownFirst, task->getBatches()[2].shownLast);
    EXPECT_GT(task->getBatches()[3].shownFirst, task->getBatches()[3].shownLast);
    EXPECT_EQ(task->getBatches()[1].shownLast, 100) << "the first segment shows whole";
    EXPECT_EQ(task->getTotal(), 123) << "hidden stitches still count";
    // A smaller design brings the position and the colour down with it.
    f.w->getDesign()->clearSegments();
    f.w->getDesign()->addSegment(std::make_unique<PStitchSeg>(runOf(10, 0)));
    f.w->getUnifiedDesign()->updateStitchDesign();
    f.w->stepBackward();
    EXPECT_EQ(task->getTotal(), 10);
    EXPECT_EQ(task->getPosition(), 7) << "from the end, three back as the direction turned";
    EXPECT_EQ(task->getColourNumber(), 1);
    EXPECT_EQ(ribbon->getStitchRange(), 10);
}

TEST(Player, ArtworkAndFilterSwitchesReachTheBatchesAtTheNextStep) {
    // Behind the fixture's run, an artwork outline with 20 stitches of its
    // own in thread 1: its batch follows the artwork switch and the thread
    // filter at the task's next step, with no change of stitches between.
    Fixture f;
    auto art = std::make_unique<PathSeg>();
    art->addStitchClient(f.w->getUnifiedDesign()->adoptStitchClient(std::make_unique<GenericStitchClient>(9)));
    art->setStitches(runOf(20, 40, 1));
    art->setVirtualNeedle(2);  // the filter's thread 1
    f.w->getDesign()->addSegment(std::move(art));
    f.w->getUnifiedDesign()->updateStitchDesign();
    f.w->startDrawTask(1 | 2);
    UnifiedDrawTask* task = f.w->getDrawTask();
    ASSERT_NE(task, nullptr);
    auto artShown = [&] {
        const std::vector<StitchBatch>& b = task->getBatches();
        EXPECT_EQ(b.size(), 4u);
        if (b.size() != 4u || b[3].count() != 20) {
            ADD_FAILURE() << "the artwork's batch is the fourth, with its 20 stitches";
            return false;
        }
        return b[3].shownFirst <= b[3].shownLast;
    };
    EXPECT_TRUE(artShown());
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    } steps[] = {
        {"Alt+A hides artwork", [&] { f.w->toggleArtworkVisibility(); }, false},
        {"Alt+A again shows it", [&] { f.w->toggleArtworkVisibility(); }, true},
        {"the filter turns thread 1 off", [&] { f.w->getDesign()->getFilterMap().turnThreadOff(1); }, false},
        {"and on again", [&] { f.w->getDesign()->getFilterMap().turnThreadOn(1); }, true},
    };
    int position = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        task->jumpTo(++position);
        EXPECT_EQ(artShown(), step.shown);
    }
    EXPECT_EQ(f.w->getArtworkHidden(), 0);
}

namespace {
class PlainTool : public PTool {
public:
    PCommand* makeCommand(PEvent&) override { return nullptr; }
};
}  // namespace

TEST(Player, PlayLeavesTheStitchSelectToolAndTheOutlineSelection) {
    PlainTool stitchSelect, standard;
    Fixture f;
    f.app.setStitchSelectTool(&stitchSelect);
    f.app.setDefaultTool(&standard);
    PTool* tool = &stitchSelect;
    f.app.setCurrentTool(tool);
    ASSERT_EQ(f.app.getCurrentTool(), &stitchSelect);
    f.w->setSelectionQuietly(new PSelection(f.w->getDesign()->segment(0)), 0);
    f.w->playForward(10);
    EXPECT_EQ(f.app.getCurrentTool(), &standard);
    EXPECT_EQ(f.w->getSelection(0), nullptr);
    f.w->stopPlayer();
    // Under any other tool the selection stays.
    f.w->setSelectionQuietly(new PSelection(f.w->getDesign()->segment(0)), 0);
    f.w->playForward(10);
    EXPECT_NE(f.w->getSelection(0), nullptr);
    f.w->stopPlayer();
    f.app.setStitchSelectTool(nullptr);
}

TEST(Player, APaintRestartsThePacingFromNow) {
    Fixture f(2000);
    f.w->startDrawTask(1);
    UnifiedDrawTask* task = f.w->getDrawTask();
    ASSERT_NE(task, nullptr);
    task->setSpeed(1200);  // 20 stitches a second
    platform::clock::advance(1000);
    f.queue.idle();
    const int before = task->getPosition();
    // Five seconds pass without a slice, then the window is painted: the
    // time before the paint is not made up afterwards.
    platform::clock::advance(5000);
    RasterDevice dc(200, 100, RGB(255, 255, 255));
    f.w->drawDesign(dc, RECT{0, 0, 200, 100});
    platform::clock::advance(1000);
    f.queue.idle();
    EXPECT_GE(task->getPosition(), before + 20);
    EXPECT_LE(task->getPosition(), before + 30);
}

TEST(Player, TheEndOfPlayBringsTheCrosshairBack) {
    for (int shown : {0, 1}) {
        SCOPED_TRACE(shown);
        Fixture f(20);
        f.app.workstation.setShowCrosshairs(shown);
        const float* e = f.w->getViewExtent();
        f.w->setCrosshairPoint(DPoint((e[0] + e[2]) / 2, (e[1] + e[3]) / 2));
        f.w->startDrawTask(1);
        f.queue.idle();  // plays to the end
        ASSERT_NE(f.w->getDrawTask(), nullptr);
        HWND canvas = f.w->getCanvas()->getHWND();
        RECT r{};
        GetClientRect(canvas, &r);
        auto picture = [&] { return platform::automation::clientPixels(canvas); };
        const std::vector<uint32_t> played = picture();
        f.queue.idle();  // the end: marker and crosshair, then done
        EXPECT_EQ(f.w->getDrawTask(), nullptr);
        const std::vector<uint32_t> finished = picture();
        size_t changed = 0;
        for (size_t i = 0; i < played.size(); ++i) changed += played[i] != finished[i];
        if (shown)
            EXPECT_GE(changed, static_cast<size_t>(r.right)) << "a line across the canvas at least";
        else
            EXPECT_EQ(changed, 0u);
    }
}

TEST(Player, GreyAfterTheActiveStitchReachesTheTaskAndRepaints) {
    Fixture f;
    f.w->setGrayAfterActive(0);
    f.w->startDrawTask(1 | 2);
    UnifiedDrawTask* task = f.w->getDrawTask();
    ASSERT_NE(task, nullptr);
    auto repaints = [] {
        int n = 0;
        for (const platform::Call& c : platform::callLog()) n += c.library == "kestrow" && c.op == "repaint";
        return n;
    };
    for (int on : {1, 0, 0}) {
        platform::callLog().clear();
        const int changes = f.w->isGrayAfterActive() != on;
        f.w->setGrayAfterActive(on);
        EXPECT_EQ(task->isGrayMode(), on);
        EXPECT_EQ(f.w->isGrayAfterActive(), on);
        EXPECT_EQ(repaints(), changes) << "a repaint only when it changed";
    }
}

TEST(Player, EndsColourChangesAndStops) {
    // Each case starts a task (paused unless it plays) and does one thing.
    struct Case {
        const char* name;
        int flags;
        std::function<void(Fixture&)> act;
        int position, colour;
        std::string lastText;  // the status line's last text
    } cases[] = {
        {"play forward at the end starts from the first stitch", 2, [](Fixture& f) { f.w->playForward(0); }, 0, 1,
         "0:Play forward"},
        {"play backward at the start goes on from the end", 1 | 2, [](Fixture& f) { f.w->playBackward(0); }, 101, 2,
         "0:Play backward"},
        {"backward over the colour change names the colour before it", 2,
         [](Fixture& f) { f.w->getDrawTask()->jumpTo(40); }, 40, 1, "0:Pause"},
        {"a stop with Stop Options 0 stops play", 1,
         [](Fixture& f) {
             f.w->setStopAtPlayback(1);
             f.w->setStopOptions(0);
             f.queue.idle();
         },
         30, 1, "0:Stop at Stop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        if (c.lastText == "0:Stop at Stop") {
            // A stop stitch at 30, in place of a plain one.
            std::vector<PStitch> s = f.w->getStcDesign().getStitches();
            s[30].flags = PSF_Stop;
            f.w->getDesign()->clearSegments();
            f.w->getDesign()->addSegment(std::make_unique<PStitchSeg>(s));
            f.w->getUnifiedDesign()->updateStitchDesign();
        }
        f.w->startDrawTask(c.flags);
        ASSERT_NE(f.w->getDrawTask(), nullptr);
        platform::callLog().clear();
        c.act(f);
        UnifiedDrawTask* task = f.w->getDrawTask();
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->getPosition(), c.position);
        EXPECT_EQ(task->getColourNumber(), c.colour);
        std::vector<std::string> texts = apptest::statusLine();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), c.lastText);
    }
    // The colour text written on the way back over the change is that of
    // the stitch before it, under the number of the colour before it.
    Fixture f;
    f.w->startDrawTask(2);
    platform::callLog().clear();
    f.w->getDrawTask()->jumpTo(40);
    std::vector<std::string> texts = apptest::statusLine();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2:Color 1: 1000 Brindle Rayon 40 (t)"), texts.end());
}

PStitch withData(PStitch s, int data) {
    s.setData(data);
    return s;
}
PStitch withHead(PStitch s, int head) {
    s.setSequinNeedle(head);
    return s;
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
        {PStitch(0, 0, 0), "Stop at Normal"},
        {PStitch(0, 0, 50), "Stop at Normal"},
        {PStitch(0, 0, 255), "Stop at Normal"},
        {withData(PStitch(0, 0, 17), 7), "Stop at Chenille height 7"},
        {withData(PStitch(0, 0, 17), -3), "Stop at Chenille height -3"},
        {PStitch(0, 0, 20), "Stop at Drop Sequin"},  // the first head goes unnamed
        {withHead(PStitch(0, 0, 20), 2), "Stop at Drop Sequin 3"},
        {withHead(PStitch(0, 0, 19), 2), "Stop at Sequin End"},  // only a drop names its head
        {withData(PStitch(0, 0, 16), 7), "Stop at Chenille Moss"},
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
    // The drawing task's stitches, read where they are, give the same bands.
    std::vector<const PStitch*> held;
    for (const PStitch& s : stitches) held.push_back(&s);
    held.push_back(&stitches.front());
    playerColourBands(held, p, counts, colours);
    EXPECT_EQ(counts, (std::vector<int>{40, 60, 1}));
    EXPECT_EQ(colours, (std::vector<COLORREF>{RGB(1, 2, 3), RGB(9, 9, 9), RGB(1, 2, 3)}));
}

}  // namespace
