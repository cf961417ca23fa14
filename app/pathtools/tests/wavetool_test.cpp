// The wave tool on a real outline window: a wave fill asks to be left once
// it has its number of waves, at most two (a wave number from a file that is
// not a number counts as none, a huge one as two); a fur stitch takes any
// number until Space. Leaving the tool logs the waves as one undoable
// command on the segment found at activation, even when the selection has
// changed since; a fill of another kind refuses the tool softly.
#include "corvane/PCommandLog.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/VorPathUserConsole.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/GContext.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/PathSegSetWaveTool.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <memory>

namespace {

struct WaveFixture {
    apptest::StartedApp app;
    UnifiedWindow* w = nullptr;
    std::unique_ptr<PathSegSetWaveTool> tool;
    WaveFixture() {
        w = app.openWindow<UnifiedWindow>(PString("Design"));
        tool = std::make_unique<PathSegSetWaveTool>(w->getPathUserConsole(), w->getPathWorkspace(), 0, 0);
    }
    UnifiedDesign& design() { return *w->getUnifiedDesign(); }
    // A square at x of one client; a wave fill of the wave number when
    // waves is not 0.
    PathSeg* square(double x, int type, double waves = 0) {
        auto path = std::make_unique<SimplePath>();
        for (DPoint p : {DPoint(x, 0), DPoint(x + 100, 0), DPoint(x + 100, 100), DPoint(x, 100)})
            path->addTriple(SimplePathVertexTriple(p));
        path->setClosed(1);
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(design().adoptSimplePath(std::move(path)));
        auto client = std::make_unique<GenericStitchClient>(type);
        if (auto p = seg->getStitchClientPath()) client->updateEntryExit(*p);
        if (waves != 0) {
            client->setFillType(3);
            client->setWaveNumber(waves);
        }
        seg->addStitchClient(design().adoptStitchClient(std::move(client)));
        PathSeg* s = seg.get();
        design().addSegment(std::move(seg));
        return s;
    }
    void select(std::initializer_list<GenericSegment*> segments) {
        auto* s = new PSelection;
        for (GenericSegment* g : segments) s->add(g);
        w->setSelectionQuietly(s, 1);
    }
    void click(DPoint p, int& done) {
        PLocatorEvent down(w->getCanvas(), 0x602, p, 0, 0, 0, 0, 0, 0);
        tool->processEvent(down, done);
        PLocatorEvent up(w->getCanvas(), 0x603, p, 0, 0, 0, 0, 0, 0);
        tool->processEvent(up, done);
    }
    void key(int vk, int& done) {
        PEvent e(w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        tool->processEvent(e, done);
    }
    // One wave across the square at x: two clicks and Enter.
    void wave(double x, double y, int& done) {
        click({x + 10, y}, done);
        click({x + 90, y + 5}, done);
        key(13, done);
    }
};

GenericStitchClient* waveClientOf(PathSeg* s) { return dynamic_cast<GenericStitchClient*>(s->getClient(0).get()); }

int wavesOf(PathSeg* s) {
    GenericStitchClient* c = waveClientOf(s);
    if (s->isDogstitchSeg()) return static_cast<int>(c->getDogWavePaths().size());
    return (c->getWavePath(0) ? 1 : 0) + (c->getWavePath(1) ? 1 : 0);
}

TEST(WaveTool, AWaveFillEndsAtItsWaveNumberAtMostTwoAndLeavingLogsOneCommand) {
    struct Case {
        double waveNumber;
        int wavesBeforeDone;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (Case c : {Case{1, 1}, Case{2, 2}, Case{5, 2}, Case{1e300, 2}, Case{nan, 1}}) {
        WaveFixture f;
        PathSeg* fill = f.square(0, 1, c.waveNumber);
        f.select({fill});
        ASSERT_EQ(f.tool->beforeActivation(), 1) << c.waveNumber;
        int done = 0, drawn = 0;
        while (!done && drawn < 4) f.wave(0, 20 + 20 * drawn++, done);
        EXPECT_EQ(done, 1) << c.waveNumber;
        EXPECT_EQ(drawn, c.wavesBeforeDone) << c.waveNumber;
        EXPECT_EQ(wavesOf(fill), 0) << "nothing changes before the tool is left";
        f.tool->afterActivation();
        EXPECT_EQ(wavesOf(fill), c.wavesBeforeDone) << c.waveNumber;
        ASSERT_NE(fill->getStitchContext(), nullptr) << "leaving builds the wave fill's stitch context anew";
        EXPECT_EQ(fill->getStitchContext()->getPointLength(), f.w->getPointLength());
        ASSERT_EQ(f.w->getCommandLog()->moreUndos(), 1);
        f.w->getCommandLog()->undo();
        EXPECT_EQ(wavesOf(fill), 0) << c.waveNumber;
        EXPECT_EQ(f.w->getCommandLog()->moreUndos(), 0);
    }
}

TEST(WaveTool, AFurStitchTakesWavesUntilSpaceOnTheSegmentFoundAtActivation) {
    WaveFixture f;
    PathSeg* fur = f.square(0, 20);
    PathSeg* other = f.square(200, 1, 2);
    f.select({fur});
    ASSERT_EQ(f.tool->beforeActivation(), 1);
    int done = 0;
    for (int i = 0; i < 3; ++i) f.wave(0, 20 + 20 * i, done);
    EXPECT_EQ(done, 0);
    f.key(' ', done);
    EXPECT_EQ(done, 2);
    // The selection moves on before the tool is left: the waves stay the
    // fur stitch's.
    f.select({other});
    f.tool->afterActivation();
    EXPECT_EQ(wavesOf(fur), 3);
    EXPECT_EQ(wavesOf(other), 0);
    f.w->getCommandLog()->undo();
    EXPECT_EQ(wavesOf(fur), 0);
}

TEST(WaveTool, AFillOfAnotherKindOrTwoWaveFillsRefuseSoftly) {
    WaveFixture f;
    PathSeg* plain = f.square(0, 1);
    PathSeg* a = f.square(200, 1, 2);
    PathSeg* b = f.square(400, 1, 2);
    EXPECT_EQ(f.tool->isSoftFailureBeforeActivation(), 1);
    f.select({plain});
    EXPECT_EQ(f.tool->beforeActivation(), 0);
    f.select({a, b});
    EXPECT_EQ(f.tool->beforeActivation(), 0);
    f.select({plain, a});
    EXPECT_EQ(f.tool->beforeActivation(), 1);
    EXPECT_EQ(f.tool->getSegment(), a);
}

}  // namespace

#include "kestrow/GContext.h"
// The queued waves show on a paint of the window, each once; a second
// paint leaves the picture as it was (the feedback is XOR).
namespace {
TEST(WaveTool, TheQueuedWavesShowOnAPaintAndTwoPaintsLeaveNothing) {
    WaveFixture f;
    PathSeg* fur = f.square(0, 20);
    f.select({fur});
    ASSERT_EQ(f.tool->beforeActivation(), 1);
    int done = 0;
    // In the window's view: its top lies below the design's origin.
    f.wave(0, -100, done);
    f.wave(0, -160, done);
    ASSERT_EQ(f.tool->getQueuedCount(), 2);
    RasterDevice raster(400, 300, RGB(0, 0, 0));
    GContext gc(raster.getHDC(), f.w->getCanvas());
    const auto before = raster.snapshot();
    EXPECT_EQ(f.tool->paintEvent(gc), 1);
    int shown = 0;
    for (DPoint p : {DPoint(50, -97.5), DPoint(50, -157.5)}) {
        const GPoint d = gc.logicalToDevice(p);
        for (int dy = -1; dy <= 1; ++dy)
            if (raster.pixel(d.x, d.y + dy) != RGB(0, 0, 0)) ++shown;
    }
    EXPECT_EQ(shown, 2) << "each wave's middle shows, once";
    f.tool->paintEvent(gc);
    EXPECT_EQ(raster.snapshot(), before);
}
}  // namespace
