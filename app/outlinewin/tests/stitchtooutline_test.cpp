// Stitches turned back into outline segments: the builder's segments and
// the walker's progress over the recognised pieces.
#include "core/platform.h"
#include "fosmere/PDesign.h"
#include "ostrane/PercentDone.h"
#include "outlinewin/StitchToOutline.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "shell/Registrations.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedApp.h"
#include "zenmor/PStcRecognizer.h"
#include "zenmor/StoOptions.h"
#include <gtest/gtest.h>

namespace {

PXArray<PStitch> stoStitchArray(std::initializer_list<PStitch> stitches) {
    PXArray<PStitch> a;
    for (const PStitch& s : stitches) a.add(s);
    return a;
}

// A window with stitch types registered; what the walker showed.
struct StoWalkFixture {
    // The members are initialised before this body runs, so the types are registered with the
    // application already started and the window open.
    StoWalkFixture() {
        registerStitchTypes();
        registerArtworkStitchType();
    }
    // The text of each progress call in the order made. It reads the whole log, so a test has to
    // clear the log just before the conversion it wants to watch.
    std::vector<std::string> progress() const {
        std::vector<std::string> out;
        for (const auto& c : platform::callLog())
            if (c.library == "ostrane" && c.op == "showPercentDone") out.push_back(c.args);
        return out;
    }
    // Declared before the window, whose initialiser uses it.
    apptest::StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design"));
};

}  // namespace

TEST(StitchToOutlineWalker, ShowsItsProgressEverySthPiece) {
    // A tenth of 20 is 2, not above 3, so a quarter is taken: 20 x 0.25 + 1 = 6.
    EXPECT_EQ(recognizedProgressStep(20), 6);
    // A tenth of 100 is 10, which is above 3: 10 + 1 = 11.
    EXPECT_EQ(recognizedProgressStep(100), 11);
    EXPECT_EQ(recognizedProgressStep(12), 4);  // 1.2 is not above 3: 12 x 0.25 + 1
    struct Case {
        int pieces;
        std::vector<std::string> shown;
    } cases[] = {
        {20, {"0:Recognizing stitches", "30:Defining Outlines", "60:Defining Outlines", "90:Defining Outlines"}},
        {100,
         {"0:Recognizing stitches", "11:Defining Outlines", "22:Defining Outlines", "33:Defining Outlines",
          "44:Defining Outlines", "55:Defining Outlines", "66:Defining Outlines", "77:Defining Outlines",
          "88:Defining Outlines", "99:Defining Outlines"}},
        {0, {"0:Recognizing stitches"}},  // an empty array: shown and cleared only
    };
    // The percentages follow from the step: with 20 pieces every sixth one is shown, and 6, 12 and
    // 18 of 20 are 30, 60 and 90 per cent. With 100 pieces the step of 11 gives 11, 22 and so on
    // up to 99.
    for (const Case& c : cases) {
        StoWalkFixture f;
        PXArray<PStitch> stitches;
        std::vector<zenmor::ScriptedPiece> script;
        for (int i = 0; i < c.pieces; ++i) {
            stitches.add(PStitch(int16_t(i), 0));
            // One piece for each stitch, its first and last index the same, so the number of
            // pieces is exactly the case's.
            script.push_back({kRecognizedRun, i, i, 0, 0});
        }
        zenmor::setRecognizerScript(script);
        // Drops what opening the window logged, leaving only the conversion's own calls.
        platform::callLog().clear();
        // With 1 the builder keeps the segments it makes in its created list. With 0, as in the
        // unscripted test below, they go into the design and that list stays empty.
        DozWinStitchClientDesignBuilder builder(f.w, 1);
        StoOptions options;
        convertStitchesToClientSegments(f.w, builder, stitches, 1.0, 1.0, 0, 0.0, &options);
        EXPECT_EQ(f.progress(), c.shown) << c.pieces << " pieces";
        EXPECT_EQ(static_cast<int>(builder.getCreatedSegments().size()), c.pieces);
        // -1 means that no progress is showing, so the conversion has to take its display down
        // even when there was nothing to convert.
        EXPECT_EQ(getPercentDone(), -1);
        // The script is global. An empty one gives the recognizer back its own splitting, which
        // the unscripted test relies on.
        zenmor::setRecognizerScript({});
    }
}

TEST(StitchToOutlineWalker, AOneStitchRunBecomesAOnePointRunAtThatStitch) {
    StoWalkFixture f;
    PXArray<PStitch> stitches = stoStitchArray({PStitch(0, 0), PStitch(40, -30), PStitch(80, 0)});
    zenmor::setRecognizerScript({{kRecognizedRun, 1, 1, 0, 0}});
    DozWinStitchClientDesignBuilder builder(f.w, 1);
    StitchIndexPairs pairs;
    walkRecognizedStitches(f.w, builder, stitches, 1.0, 1.0, 0, 0.0, nullptr, pairs);
    ASSERT_EQ(builder.getCreatedSegments().size(), 1u);
    auto* run = dynamic_cast<PathSeg*>(builder.getCreatedSegments().front());
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->isRunSeg());
    ASSERT_EQ(run->getSimplePaths().length(), 1);
    const SimplePath& path = *run->getSimplePaths()[0];
    ASSERT_EQ(path.numTriples(), 1);
    EXPECT_EQ(path.getTriple(0).vertex, DPoint(40, -30));
    // Each entry is the index of a segment with the first and last stitch it was made from.
    EXPECT_EQ(pairs, (StitchIndexPairs{{0, {1, 1}}}));
    zenmor::setRecognizerScript({});
}

TEST(StitchToOutlineWalker, UnscriptedEachStretchBetweenJumpsTrimsAndColourChangesIsARun) {
    StoWalkFixture f;
    // Stitches 2, 5 and 6 carry flags and belong to no run, which leaves 0-1, 3-4 and the single
    // stitch 7. That last one still becomes a segment.
    PXArray<PStitch> stitches =
        stoStitchArray({PStitch(0, 0), PStitch(10, 0), PStitch(20, 0, PSF_Jump), PStitch(30, 0), PStitch(40, 0),
                        PStitch(50, 0, PSF_Trim), PStitch(60, 0, PSF_ColorChange, 1), PStitch(70, 0, PSF_Normal, 1)});
    DozWinStitchClientDesignBuilder builder(f.w, 0);
    StitchIndexPairs pairs;
    walkRecognizedStitches(f.w, builder, stitches, 1.0, 1.0, 0, 0.0, nullptr, pairs);
    // Insert mode: the path segments went to the end of the design.
    EXPECT_TRUE(builder.getCreatedSegments().empty());
    EXPECT_EQ(pairs, (StitchIndexPairs{{0, {0, 1}}, {1, {3, 4}}, {2, {7, 7}}}));
    ASSERT_EQ(f.w->getUnifiedDesign()->numSegs(), 3);
    // The middle segment holds stitches 3 and 4, so the keys in the pairs match the order in the
    // design.
    EXPECT_EQ(f.w->getUnifiedDesign()->segment(1)->getNumStitches(), 2);
}

TEST(StitchToOutlineBuilder, AStitchSegmentNeedsStitchesFromAnIndexInside) {
    StoWalkFixture f;
    PXArray<PStitch> stitches = stoStitchArray({PStitch(0, 0, PSF_Normal, 2), PStitch(5, 5, PSF_Normal, 2)});
    DozWinStitchClientDesignBuilder builder(f.w, 1);
    // The arguments are the first stitch and a count. A count of 0 is refused with 1, and so is
    // the start index 2 in the next call, one past the last stitch.
    EXPECT_EQ(builder.addStitchSegment(stitches, 0, 0), 1);
    EXPECT_EQ(builder.addStitchSegment(stitches, 2, 1), 1);
    EXPECT_TRUE(builder.getCreatedSegments().empty());
    // Five stitches are asked for but only one is left from index 1. The count is cut to what
    // there is and the call succeeds with 0.
    EXPECT_EQ(builder.addStitchSegment(stitches, 1, 5), 0);
    ASSERT_EQ(builder.getCreatedSegments().size(), 1u);
    EXPECT_EQ(builder.getCreatedSegments().front()->getNumStitches(), 1);
    // Thread index 2 is needle 3, as needles count from 1.
    EXPECT_EQ(builder.getCreatedSegments().front()->getVirtualNeedle(), 3);
}

TEST(StitchToOutlineBuilder, ANewPathSegmentIsSewnWithItsClientsThreadElseTheWindowsCurrentNeedle) {
    struct Case {
        const char* what;
        int current;  // the window's current needle (a palette entry)
        int thread;   // the needle the client's colour setting names; 0: it has none
        int needle;   // the new segment's needle number
    };
    // The current needle is an index from 0, so entry 3 gives needle 4. The client's setting
    // already holds a needle number and is used unchanged: 6 stays 6, and the current needle no
    // longer matters.
    const Case cases[] = {
        {"the first thread current", 0, 0, 1},
        {"the fourth thread current", 3, 0, 4},
        {"the client names its thread", 3, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoWalkFixture f;
        f.w->setCurrentNeedle(c.current);
        ASSERT_EQ(f.w->getCurrentNeedle(), c.current);
        DozWinStitchClientDesignBuilder builder(f.w, 1);
        PBezierCurve curve(std::vector<PBezier>{PBezier(DPoint(0, 0), DPoint(10, 0), DPoint(20, 0), DPoint(30, 0))}, 0);
        StitchClientPathPosition position;
        // Fills in the position that createSegment needs below, so the path has to be made first.
        ASSERT_EQ(builder.createPath(curve, position), 0);
        auto* client = new GenericStitchClient(SCT_Run);  // the builder takes it
        // Without a thread the client gets no setting list at all, which is what sends the builder
        // to the window's current needle.
        if (c.thread) {
            ThreadSetting colour(&gSegmentColor, ThreadIdentifier{c.thread});
            PList<PSetting*> settings;
            settings.add(&colour);
            client->setSettingList(settings);
        }
        ASSERT_EQ(builder.createSegment(PHashablePointer<StitchClientBase>(client), {position}), 0);
        ASSERT_EQ(builder.getCreatedSegments().size(), 1u);
        EXPECT_EQ(builder.getCreatedSegments().front()->getVirtualNeedle(), c.needle);
    }
}

// Stitches of several threads come back as outlines sewn with those threads,
// whatever needle the window has current.
TEST(StitchToOutlineWalker, EachRecognisedPieceIsSewnWithItsStitchesThread) {
    StoWalkFixture f;
    // Falling back to the current needle would give 6 for both pieces, a number neither of them
    // expects.
    f.w->setCurrentNeedle(5);
    PXArray<PStitch> stitches = stoStitchArray({PStitch(0, 0), PStitch(10, 0), PStitch(20, 0, PSF_ColorChange, 2),
                                                PStitch(30, 5, PSF_Normal, 2), PStitch(40, 0, PSF_Normal, 2)});
    // Stitch 2, the colour change, lies in neither piece. The second piece must therefore take its
    // thread from its own stitches.
    zenmor::setRecognizerScript({{kRecognizedRun, 0, 1, 0, 0}, {kRecognizedRun, 3, 4, 2, 0}});
    DozWinStitchClientDesignBuilder builder(f.w, 1);
    StitchIndexPairs pairs;
    walkRecognizedStitches(f.w, builder, stitches, 1.0, 1.0, 0, 0.0, nullptr, pairs);
    zenmor::setRecognizerScript({});
    std::vector<int> needles;
    for (GenericSegment* s : builder.getCreatedSegments()) needles.push_back(s->getVirtualNeedle());
    // Threads 0 and 2 become needles 1 and 3.
    EXPECT_EQ(needles, std::vector<int>({1, 3}));
}
