// Converting segments in place: where the new segments land (in design
// order, whatever order the user selected in), what the observers hear,
// which tool follows, and that undo and redo put back exactly what was there.
#include "app/editcmds/tests/EditFixture.h"
#include "core/platform.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PTool.h"
#include "editcmds/ConvertCmds.h"
#include "editcmds/GroupConvertCmds.h"
#include "editcmds/XFormPoints.h"
#include "fosmere/PathSegGlobals.h"
#include "fosmere/SegConvert.h"
#include "ostrane/PercentDone.h"
#include "outlinewin/ConversionPresetIds.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/OutlineSeams.h"
#include "shell/Registrations.h"
#include "tamsic/tamsic.h"
#include <gtest/gtest.h>
#include <tuple>

using edittest::EditFixture;

namespace {

// Stitches in runs of one stitch each, separated by colour changes: a
// segment of them becomes one new segment per run when split.
std::vector<PStitch> convRunsOfColour(int runs) {
    std::vector<PStitch> s;
    for (int k = 0; k < runs; ++k) {
        // A change goes in only from the second run on, with the same point and number as the
        // normal stitch after it. Three runs therefore give five stitches: normal 0, change 1,
        // normal 1, change 2, normal 2.
        if (k) s.emplace_back(int16_t(k), int16_t(k), PSF_ColorChange, uint8_t(k));
        s.emplace_back(int16_t(k), int16_t(k), PSF_Normal, uint8_t(k));
    }
    return s;
}

// A path segment of the client type over `paths` open paths, put at index.
PathSeg* convInsertPathSeg(UnifiedDesign& d, int index, const char* name, int clientType, int paths = 1) {
    auto seg = std::make_unique<PathSeg>();
    // Path k is an open corner of three points starting at x 20k, so path 0 covers x 0 to 10, path
    // 1 covers x 20 to 30, and neighbours never touch.
    for (int k = 0; k < paths; ++k)
        seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
            SimplePathVertexTriple(DPoint(20.0 * k, 0)), SimplePathVertexTriple(DPoint(20.0 * k + 10, 0)),
            SimplePathVertexTriple(DPoint(20.0 * k + 10, 10))})));
    // The client is built from the segment's own stitch client path, so the paths have to be added
    // before this. The design takes the client over, as it did the paths, and the segment is given
    // what the design hands back.
    seg->addStitchClient(d.adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(clientType), *seg->getStitchClientPath()))));
    seg->setName(name);
    // The pointer is taken before the segment is moved into the design, because seg is empty
    // afterwards.
    PathSeg* p = seg.get();
    // Taking the old segment out first makes this a replacement: the count stays the same and
    // later segments keep their indices, which the tests rely on when they select by number.
    d.removeSegment(index);
    d.insertSegment(std::move(seg), index);
    return p;
}

// Flattens the ranges to tuples of insert index, first and last, so that a test can compare the
// whole list at once. First and last count through all new segments of the command and are both
// inclusive.
std::vector<std::tuple<int, int, int>> convRangesOf(const PConvertCmd& cmd) {
    std::vector<std::tuple<int, int, int>> out;
    for (const auto& r : cmd.getInsertionRanges()) out.emplace_back(r.insertIndex, r.first, r.last);
    return out;
}

// A tool that makes no command, to see which one becomes current.
struct ConvertTestTool : PTool {
    PCommand* makeCommand(PEvent&) override { return nullptr; }
};

// Each call makes a new default effect, so no two commands share one.
PHandle<PFEffect> convNoPreset() { return PHandle<PFEffect>(new PFEffect); }

// A design of s0 .. s6 (insert mode off) whose segments convert to artwork
// pieces: s2 into three, s5 into two.
struct ConvSplitFixture : EditFixture {
    ConvSplitFixture() : EditFixture(7) {
        registerStitchTypes();
        registerArtworkStitchType();
        w->setInsertMode(0);
        // Only these two segments get runs of their own; the tests below count on the numbers
        // three and two for their ranges and names.
        seg(2)->setStitches(convRunsOfColour(3));
        seg(5)->setStitches(convRunsOfColour(2));
    }
};

}  // namespace

TEST(PConvertCmd, NewSegmentsTakeTheirOldSegmentsPlacesInDesignOrderWhateverTheSelectionOrder) {
    // Each order gets a new fixture, so the second pass starts from an unconverted design.
    for (auto order : {std::vector<int>{2, 5}, std::vector<int>{5, 2}}) {
        ConvSplitFixture f;
        f.select({order[0], order[1]});
        auto* cmd = new PConvertCmd(f.w, conversionCode(kConvStitches, 43), convNoPreset());
        f.run(cmd);
        using R = std::vector<std::tuple<int, int, int>>;
        // An insert index is the place just behind the old segment while the old ones still count.
        // s2 stands at 2, so its pieces go in at 3; three pieces later s5 stands at 8, so its two
        // go in at 9. New segments 0 to 2 belong to s2, 3 and 4 to s5.
        EXPECT_EQ(convRangesOf(*cmd), (R{{3, 0, 2}, {9, 3, 4}})) << "selected " << order[0] << ", " << order[1];
        EXPECT_EQ(f.order(), "s0 s1 s2.1 s2.2 s2.3 s3 s4 s5.1 s5.2 s6");
        EXPECT_EQ(f.selected(), "s2.1 s2.2 s2.3 s5.1 s5.2");
        f.log().undo();
        EXPECT_EQ(f.order(), "s0 s1 s2 s3 s4 s5 s6");
        f.log().execute();
        EXPECT_EQ(f.order(), "s0 s1 s2.1 s2.2 s2.3 s3 s4 s5.1 s5.2 s6");
    }
}

TEST(PConvertCmd, OnlySegmentsOfTheSourceThatOfferTheTargetAreReplaced) {
    ConvSplitFixture f;
    // The path segment takes the place of s3. It is selected too, but the command's source is
    // stitches, so it must stay where it is and drop out of the selection afterwards.
    convInsertPathSeg(f.design(), 3, "p3", 8);
    f.select({3, 5});
    f.run(new PConvertCmd(f.w, conversionCode(kConvStitches, 43), convNoPreset()));
    EXPECT_EQ(f.order(), "s0 s1 s2 p3 s4 s5.1 s5.2 s6");
    EXPECT_EQ(f.selected(), "s5.1 s5.2");

    // Nothing converts: nothing changes and the log drops the command.
    ConvSplitFixture g;
    // s0 holds stitches while the source asked for here is outlines, so the selection offers
    // nothing to convert.
    g.select({0});
    auto* none = new PConvertCmd(g.w, conversionCode(kConvOutline, kConvSatinPath), convNoPreset());
    // Undo before any execute has nothing to put back and answers 0, as does an execute that finds
    // nothing.
    EXPECT_EQ(none->undo(), 0);
    EXPECT_EQ(none->execute(), 0);
    // This command was executed directly and never given to the log, so the test still owns it.
    delete none;
    EXPECT_EQ(g.order(), "s0 s1 s2 s3 s4 s5 s6");
}

TEST(PConvertCmd, FreshArtworkGoesLastAfterTheSegmentsPlacedInPlace) {
    ConvSplitFixture f;
    PathSeg* fresh = convInsertPathSeg(f.design(), 1, "art", 9);
    fresh->setFreshArtwork(1);
    convInsertPathSeg(f.design(), 3, "run", 8);
    f.select({1, 3});
    f.run(new PConvertCmd(f.w, conversionCode(kConvOutline, kConvSatinPath), convNoPreset()));
    // Both selected segments convert, but only "run" keeps its place between s2 and s4. "art"
    // stood at 1 and moves behind s6, which shifts everything after its old place down by one.
    EXPECT_EQ(f.order(), "s0 s2 run s4 s5 s6 art");
    EXPECT_EQ(f.design().segment(6)->getName().str(), "art");
    EXPECT_EQ(static_cast<PathSeg*>(f.design().segment(6))->getStitchClientType(), 0);
    // The name carries over, yet the segment is a new object. The old pointer is only compared
    // here, not read.
    EXPECT_NE(f.design().segment(6), fresh);
}

TEST(PConvertCmd, AConvertedSegmentCarriesItsNewTypesSettingsAndKeepsWhatBothShare) {
    ConvSplitFixture f;
    PathSeg* run = convInsertPathSeg(f.design(), 3, "run", 8);
    // The thread setting is the one thing given to the run that a fill has as well, so it shows
    // whether shared settings survive the change of type.
    ThreadSetting third(&gSegmentColor, ThreadIdentifier{3});
    PList<PSetting*> own;
    own.add(&third);
    run->setAllSettings(own);
    f.select({3});
    f.run(new PConvertCmd(f.w, conversionCode(kConvOutline, kConvComplexFill), convNoPreset()));
    // The segment is fetched again by index, because the conversion puts a new object there and
    // the pointer in run is still the old segment.
    auto* fill = dynamic_cast<PathSeg*>(f.design().segment(3));
    ASSERT_NE(fill, nullptr);
    ASSERT_EQ(fill->getStitchClientType(), 1);
    const StitchClientBase& client = *fill->getStitchClients()[0];
    EXPECT_NE(client.getSetting(gFillDensity), nullptr) << "a fill's settings, for its pages";
    EXPECT_NE(client.getSetting(gStartCmd), nullptr);
    EXPECT_EQ(client.getSetting(gStitchLength), nullptr) << "nothing of the run's own";
    ASSERT_NE(client.getSetting(gSegmentColor), nullptr);
    EXPECT_EQ(client.getSetting(gSegmentColor)->getThreadIdentifier().needle, 3) << "its thread stays";
}

TEST(PConvertCmd, SatinPathStartsTheTatamiEntryToolAndOneFillTheFillEntryTool) {
    struct Case {
        int target;
        std::vector<int> selected;
        const char* current;  // which tool is current afterwards
    } cases[] = {
        {kConvSatinPath, {1}, "tatami"},
        {kConvComplexFill, {1, 3}, "none"},  // two new segments: no tool
        {kConvComplexFill, {1}, "fill"},
    };
    for (const Case& c : cases) {
        ConvSplitFixture f;
        convInsertPathSeg(f.design(), 1, "a", 8);
        convInsertPathSeg(f.design(), 3, "b", 8);
        // The two tools live on the stack for one pass and are declared after the fixture, so they
        // are destroyed before it.
        ConvertTestTool tatami, fill;
        IToolRegistry* tools = getToolRegistry();
        ASSERT_NE(tools, nullptr);
        // The tools have to be registered before the command runs, since it is the run that makes
        // one of them current.
        tools->setTatamiEntryTool(&tatami);
        tools->setComplexFillEntryTool(&fill);
        auto* select = new PSelection;
        for (int i : c.selected) select->add(f.seg(i));
        f.w->setSelectionQuietly(select, 1);
        f.run(new PConvertCmd(f.w, conversionCode(kConvOutline, c.target), convNoPreset()));
        PTool* current = f.app.getCurrentTool();
        // Turning the tool into a word makes a failure readable. The word "none" covers no tool at
        // all as well as any tool other than these two.
        EXPECT_STREQ(current == &tatami ? "tatami"
                     : current == &fill ? "fill"
                                        : "none",
                     c.current)
            << "target " << c.target;
        // The application and the registry may still point at the two stack tools. Both are
        // cleared before the pass ends, or they would be left with pointers to destroyed objects.
        PTool* none = nullptr;
        f.app.setCurrentTool(none);
        tools->forgetTools({&tatami, &fill});
    }
}

TEST(PSequinToArtworkCmd, SequinSegmentsBecomeTheirArtworkInPlace) {
    ConvSplitFixture f;
    // The first sequin segment has two paths and the second has one, so the test sees both a
    // segment that becomes several and one that becomes a single piece.
    convInsertPathSeg(f.design(), 2, "q2", 22, 2);
    convInsertPathSeg(f.design(), 5, "q5", 23, 1);
    f.select({5, 2, 4});
    auto* cmd = new PSequinToArtworkCmd(f.w, conversionCode(kConvOutline, kConvArtwork), convNoPreset());
    f.run(cmd);
    using R = std::vector<std::tuple<int, int, int>>;
    // The same counting as for stitches: q2 at 2 gives insert index 3, and its two pieces move q5
    // from 5 to 7, so its piece goes in at 8. That is a single new segment, so first and last are
    // both 2.
    EXPECT_EQ(convRangesOf(*cmd), (R{{3, 0, 1}, {8, 2, 2}}));
    // Pieces are numbered only when there are several; the lone piece of q5 keeps the plain name.
    // The stitch segment s4 was selected as well and is left alone.
    EXPECT_EQ(f.order(), "s0 s1 q2.1 q2.2 s3 s4 q5 s6");
    EXPECT_EQ(f.selected(), "q2.1 q2.2 q5");
    f.log().undo();
    EXPECT_EQ(f.order(), "s0 s1 q2 s3 s4 q5 s6");

    // With a target other than artwork the command refuses and answers 0.
    auto other = PSequinToArtworkCmd(f.w, conversionCode(kConvOutline, kConvSatinPath), convNoPreset());
    EXPECT_EQ(other.execute(), 0);
}

TEST(PGroupConvertCmd, TextsAreReplacedHighestIndexFirstAndTheInsertIndexFollows) {
    EditFixture f(6);
    f.w->setInsertMode(0);
    for (int i : {1, 4}) {
        auto text = std::make_unique<PGTextBase>();
        text->setName(("t" + std::to_string(i)).c_str());
        text->setStitches(convRunsOfColour(i == 1 ? 3 : 2));
        f.design().removeSegment(i);
        f.design().insertSegment(std::move(text), i);
    }
    // The insert index stands at s3, between the two texts, so that one replacement happens below
    // it and one above.
    f.w->setInsertIndex(3);
    f.select({1, 4});
    // Building and selecting have sent messages of their own; they are dropped so that only the
    // command's are compared.
    f.heard.messages.clear();
    f.run(new PConvertCmd(f.w, conversionCode(kConvLettering, kConvTextToSegments), convNoPreset()));
    EXPECT_EQ(f.order(), "s0 t1.1 t1.2 t1.3 s2 s3 t4.1 t4.2 s5");
    // Each old segment: 261 for it, 258 for its new segments (handed over
    // reversed, so that they stand in order); then one 256 with all five.
    std::vector<std::pair<int, std::string>> expected = {{256, ""},
                                                         {261, ""},
                                                         {258, "t4.2 t4.1"},
                                                         {261, ""},
                                                         {258, "t1.3 t1.2 t1.1"},
                                                         {256, "t4.2 t4.1 t1.3 t1.2 t1.1"}};
    std::vector<std::pair<int, std::string>> heard;
    for (const auto& m : f.heard.messages)
        if (m.first == 256 || m.first == 258 || m.first == 261) heard.push_back(m);
    EXPECT_EQ(heard, expected);
    // Replacing t1 below the index takes one segment out and puts three in, so 3 becomes 5.
    // Replacing t4 above it changes nothing. The index still points at s3.
    EXPECT_EQ(f.w->getInsertIndex(), 5);
    f.log().undo();
    EXPECT_EQ(f.order(), "s0 t1 s2 s3 t4 s5");
    EXPECT_EQ(f.w->getInsertIndex(), 3);
    f.log().execute();
    EXPECT_EQ(f.order(), "s0 t1.1 t1.2 t1.3 s2 s3 t4.1 t4.2 s5");
}

TEST(PGroupConvertCmd, ASelectionWithoutTextChangesNothingAndStillAnswersOne) {
    EditFixture f(3);
    PSelection selection(f.seg(1));
    PGroupConvertCmd cmd(f.w, selection, gSegConvert.getOption(kConvTextToSegments));
    // Unlike PConvertCmd, which answers 0 when nothing converts, this command reports success for
    // an empty job, and its undo does the same.
    EXPECT_EQ(cmd.execute(), 1);
    EXPECT_TRUE(cmd.getOriginals().empty());
    EXPECT_EQ(cmd.undo(), 1);
    EXPECT_EQ(f.order(), "s0 s1 s2");
}

TEST(PGroupSTOCmd, AStitchSegmentIsReplacedByTheRunsRecognisedInItsStitches) {
    EditFixture f(3);
    registerStitchTypes();
    // The jump in the middle separates two pairs of stitches. Each pair becomes a run of two, and
    // the jump itself is counted in neither.
    f.seg(1)->setStitches({PStitch(10, 0), PStitch(15, 5), PStitch(20, 0, PSF_Jump), PStitch(30, 0), PStitch(35, 5)});
    auto* cmd = new PGroupSTOCmd(f.w, PSelection(f.seg(1)));
    EXPECT_EQ(cmd->getStcEditWarningType(), 1);
    f.run(cmd);
    ASSERT_EQ(f.design().numSegs(), 4);
    for (int i : {1, 2}) {
        auto* run = dynamic_cast<PathSeg*>(f.seg(i));
        ASSERT_NE(run, nullptr);
        EXPECT_TRUE(run->isRunSeg());
        EXPECT_EQ(run->getNumStitches(), 2);
    }
    // One segment went out and two came in, so s2 moves from index 2 to 3.
    EXPECT_EQ(f.seg(3)->getName().str(), "s2");
    f.log().undo();
    EXPECT_EQ(f.order(), "s0 s1 s2");
    f.log().execute();
    EXPECT_EQ(f.design().numSegs(), 4);
}

TEST(MapPointsThroughXForm, BothPointsFollowTheSegmentsTransform) {
    PStitchSeg seg(std::vector<PStitch>{PStitch(0, 0), PStitch(4, 4)});
    // The order matters: a goes from (1, 1) to (6, -1) by the move and then to (12, -2) by the
    // doubling. Doubling first would have given (7, 0). In the same way b goes from (-3, 0)
    // through (2, -2) to (4, -4).
    seg.applyXForm(P2DTrans::translation(5, -2));
    seg.applyXForm(P2DTrans{2, 0, 0, 0, 2, 0});
    DPoint a(1, 1), b(-3, 0);
    mapPointsThroughXForm(&seg, a, b);
    EXPECT_EQ(a, DPoint(12, -2));
    EXPECT_EQ(b, DPoint(4, -4));
    // Without a segment there is no transform, and the points stay as they are.
    mapPointsThroughXForm(nullptr, a, b);
    EXPECT_EQ(a, DPoint(12, -2));
}

TEST(UnifiedWindowConvertSelection, BuildsTheConversionThroughTheSeamForTheLogOrAComposite) {
    ConvSplitFixture f;
    // The seam is shared by the whole process, so the test empties it again at its end; otherwise
    // later tests would build commands through this function.
    outlineSeams().makeConvertCmd = [](UnifiedWindow* window, uint16_t code) -> PCommand* {
        return new PConvertCmd(window, code, convNoPreset());
    };
    PMetaCmd later(f.w);
    f.select({2});
    // Given a composite, the conversion is only added to it. The next call passes none, and there
    // the command runs at once and lands in the log.
    EXPECT_EQ(f.w->convertSelection(conversionCode(kConvStitches, 43), 0, &later), 1);
    EXPECT_EQ(later.getCommandCount(), 1);
    EXPECT_EQ(f.order(), "s0 s1 s2 s3 s4 s5 s6");  // not run yet
    EXPECT_EQ(f.w->convertSelection(conversionCode(kConvStitches, 43), 1, nullptr), 1);
    EXPECT_EQ(f.order(), "s0 s1 s2.1 s2.2 s2.3 s3 s4 s5 s6");
    EXPECT_EQ(f.log().length(), 1);
    // A preset item's id builds nothing.
    EXPECT_EQ(f.w->convertSelection(outlinewin::kFirstConversionPresetId + 1, 1, nullptr), 0);
    EXPECT_EQ(f.log().length(), 1);
    outlineSeams().makeConvertCmd = nullptr;
}

TEST(PConvertCmd, ShowsItsProgressPerSelectedSegmentAndClearsIt) {
    ConvSplitFixture f;
    f.select({0, 2, 5, 6});
    // Cleared after selecting, so that only what the run itself shows is collected.
    platform::callLog().clear();
    f.run(new PConvertCmd(f.w, conversionCode(kConvStitches, 43), convNoPreset()));
    std::vector<std::string> shown;
    for (const auto& c : platform::callLog())
        if (c.library == "ostrane" && c.op == "showPercentDone") shown.push_back(c.args);
    const std::string converting = "Converting Stitches to Artwork (split)";
    // The steps count selected segments, not new ones: four selected give 0, 25, 50, 75 and 100,
    // although s2 and s5 alone become five. The analysis shows its own 0 first.
    EXPECT_EQ(shown, (std::vector<std::string>{"0:Analyzing Segments", "0:" + converting, "25:" + converting,
                                               "50:" + converting, "75:" + converting, "100:" + converting}));
    EXPECT_EQ(getPercentDone(), -1);
}

TEST(PConvertCmd, UndoSelectsTheSegmentsAgainAndTheStatusLineShowsThemRedoTheNewOnes) {
    ConvSplitFixture f;
    f.select({5, 2});
    f.run(new PConvertCmd(f.w, conversionCode(kConvStitches, 43), convNoPreset()));
    ASSERT_EQ(f.selected(), "s2.1 s2.2 s2.3 s5.1 s5.2");
    // The status line's segment fields as they were last written.
    const auto statusField = [](int field) {
        std::string last = "<none>";
        const std::string head = std::to_string(field) + ":";
        for (const auto& c : platform::callLog())
            if (c.library == "ostrane" && c.op == "statusln" && c.args.rfind(head, 0) == 0)
                last = c.args.substr(head.size());
        return last;
    };
    platform::callLog().clear();
    f.log().undo();
    EXPECT_EQ(f.order(), "s0 s1 s2 s3 s4 s5 s6");
    // Selected as the user had them, in the order they were selected.
    EXPECT_EQ(f.selected(), "s5 s2");
    EXPECT_EQ(statusField(2), "s5");
    // The number shown counts from one, so s5 at index 5 is segment 6. It is the first selected
    // segment, not the lowest, that the line describes.
    EXPECT_EQ(statusField(1), "Segment No. 6");
    platform::callLog().clear();
    f.log().execute();
    EXPECT_EQ(f.selected(), "s2.1 s2.2 s2.3 s5.1 s5.2");
    EXPECT_EQ(statusField(2), "s2.1");
}
