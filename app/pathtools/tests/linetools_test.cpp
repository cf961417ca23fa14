// The angle-line and slice-line tools on a real outline window: a drag
// across the one selected satin path adds one line in one undoable command,
// a release within ten pixels adds nothing; the first line on a fresh
// artwork outline turns it into a satin path placed last, and with auto
// entry and exit its start becomes the entry and the next line's end the
// exit, all undone together; the slice tool's first press on an unselected
// segment only selects it, and a fur stitch gets slice lines; the rubber
// band drawn twice leaves nothing; the readout shows whole degrees. The
// fill-angle tool sets the one selected fill's angle line and hands over;
// two fills or a wave fill refuse its activation softly.
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "editcmds/AutoBreakUpCmd.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/SliceLinePlaces.h"
#include "kestrow/PInputEvent.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/PathSegAddAngleLinesTool.h"
#include "pathtools/PathSegAddSliceLinesTool.h"
#include "pathtools/PathSegSetFillAngleTool.h"
#include "rastock/CompoundQueries.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/corvane/RecordingDevice.h"
#include "win32/automation.h"
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

struct LineFixture {
    apptest::StartedApp app;
    UnifiedWindow* w = nullptr;
    LineFixture() { w = app.openWindow<UnifiedWindow>(PString("Design")); }
    UnifiedDesign& design() { return *w->getUnifiedDesign(); }
    // Two rails from x 0 to 200 at y0 and y0 + 40, with one client of the
    // type.
    PathSeg* column(double y0, int type) {
        auto seg = std::make_unique<PathSeg>();
        for (double y : {y0, y0 + 40}) {
            auto path = std::make_unique<SimplePath>();
            for (DPoint p : {DPoint(0, y), DPoint(200, y)}) path->addTriple(SimplePathVertexTriple(p));
            seg->addSimplePath(design().adoptSimplePath(std::move(path)));
        }
        auto client = std::make_unique<GenericStitchClient>(type);
        if (auto p = seg->getStitchClientPath()) client->updateEntryExit(*p);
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
    int send(PTool& tool, UINT code, DPoint p, int& done) {
        PLocatorEvent e(w->getCanvas(), code, p, 0, 0, 0, 0, 0, 0);
        return tool.processEvent(e, done);
    }
    // Press, move and release: one line from a to b.
    void drag(PTool& tool, DPoint a, DPoint b, int& done) {
        send(tool, WM_LBUTTONDOWN, a, done);
        send(tool, WM_MOUSEMOVE, b, done);
        send(tool, WM_LBUTTONUP, b, done);
    }
    bool logPending(PTool& tool) {
        PEvent e;
        PCommand* c = tool.makeCommand(e);
        if (!c) return false;
        app.logCommand(w->getCanvas(), c);
        return true;
    }
    double pixels(double n) { return DozWinGC(w).lengthDeviceToLogical(n); }
};

GenericStitchClient* firstClient(PathSeg* s) {
    return s->getNumClients() ? dynamic_cast<GenericStitchClient*>(s->getClient(0).get()) : nullptr;
}

int angleLines(PathSeg* s) {
    int n = -1;
    StitchClientQuery_NumAngleLines q(n);
    return firstClient(s) && firstClient(s)->query(q) == 0 ? n : -1;
}

int sliceLines(PathSeg* s) {
    int n = -1;
    StitchClientQuery_NumSliceLines q(n);
    return firstClient(s) && firstClient(s)->query(q) == 0 ? n : -1;
}

TEST(LineTools, ADragAcrossTheSelectedSatinPathAddsOneLineAndUndoTakesItAway) {
    LineFixture f;
    PathSeg* seg = f.column(0, 0);
    f.select({seg});
    PathSegAddAngleLinesTool tool(0, 0, 0, 0);
    ASSERT_EQ(tool.beforeActivation(), 1);
    int done = 0;
    f.drag(tool, {50, 0}, {60, 40}, done);
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(f.logPending(tool));
    EXPECT_EQ(angleLines(seg), 1);
    // The tool stays on for the next line.
    EXPECT_EQ(tool.getNextTool(nullptr, 0), &tool);
    EXPECT_EQ(tool.getState(), 0);
    f.w->getCommandLog()->undo();
    EXPECT_EQ(angleLines(seg), 0);
    f.w->getCommandLog()->execute();
    EXPECT_EQ(angleLines(seg), 1);
}

// A press on the middle of an angle line of the selected satin path starts
// the next line there: the new line rests on the old one at the pressed
// fraction, is drawn from the point on it, and undo takes it away. A press
// beside the line starts on the outline as before.
TEST(LineTools, APressOnAnAngleLineStartsTheNextLineOnIt) {
    LineFixture f;
    PathSeg* seg = f.column(0, 0);
    f.select({seg});
    PathSegAddAngleLinesTool tool(0, 0, 0, 0);
    ASSERT_EQ(tool.beforeActivation(), 1);
    int done = 0;
    f.drag(tool, {50, 0}, {50, 40}, done);
    ASSERT_TRUE(f.logPending(tool));
    ASSERT_EQ(angleLines(seg), 1);

    // With the beads hidden (shown, a press near a line picks its bead),
    // halfway down the line.
    f.w->setShowBeads(0, 0);
    f.send(tool, WM_LBUTTONDOWN, {50 + f.pixels(2), 20}, done);
    ASSERT_EQ(tool.getState(), 1);
    EXPECT_NEAR(tool.getStartPoint().x, 50, 1e-9) << "the start lies on the line";
    EXPECT_NEAR(tool.getStartPoint().y, 20, 1e-9);
    f.send(tool, WM_MOUSEMOVE, {150, 40}, done);
    f.send(tool, WM_LBUTTONUP, {150, 40}, done);
    ASSERT_TRUE(f.logPending(tool));
    const std::vector<TaggedLine>& lines = firstClient(seg)->getTaggedLines();
    ASSERT_EQ(lines.size(), 2u);
    const StitchClientPathPosition start = lines[1].west.getPos();
    EXPECT_EQ(getPosType(start), 2);
    EXPECT_EQ(start.getIndex(), 0);
    std::unique_ptr<StitchClientPath> path = seg->getStitchClientPath();
    DPoint at;
    ASSERT_EQ(firstClient(seg)->locateLinePlace(*path, start, at), 0);
    EXPECT_NEAR(at.x, 50, 1e-9);
    EXPECT_NEAR(at.y, 20, 1e-9);
    f.w->getCommandLog()->undo();
    EXPECT_EQ(angleLines(seg), 1);

    // Four pixels beside the line: a rail's nearest place.
    f.send(tool, WM_LBUTTONDOWN, {50 + f.pixels(4), 20}, done);
    ASSERT_EQ(tool.getState(), 1);
    EXPECT_NEAR(std::abs(tool.getStartPoint().y - 20), 20, 1e-9);
    f.send(tool, WM_LBUTTONUP, {50 + f.pixels(4), 20}, done);
}

// A lettering that holds an outline of its own: with the lettering
// selected, a drag across that outline adds a line to it.
struct LineToolLettering : PGTextBase {
    PathSeg* inner = nullptr;
    void getContainedSegs(PList<PathSeg*>& list) const override {
        list.clear();
        if (inner) list.add(inner);
    }
};

TEST(LineTools, AnOutlineInsideTheSelectedLetteringTakesTheLine) {
    LineFixture f;
    PathSeg* held = f.column(0, 0);
    auto text = std::make_unique<LineToolLettering>();
    text->inner = held;
    LineToolLettering* lettering = text.get();
    f.design().addSegment(std::move(text));
    f.select({lettering});
    PathSegAddAngleLinesTool tool(0, 0, 0, 0);
    ASSERT_EQ(tool.beforeActivation(), 1);
    int done = 0;
    f.drag(tool, {50, 0}, {60, 40}, done);
    ASSERT_TRUE(f.logPending(tool)) << "the outline counts as selected with its lettering";
    EXPECT_EQ(angleLines(held), 1);
    f.w->getCommandLog()->undo();
    EXPECT_EQ(angleLines(held), 0);
}

// The pen's second button on a bead of a line opens the window's
// stitch-client menu for that line, and the command chosen there acts on
// it: "Convert to Mitered Corner line" retags the angle line, one undoable
// step.
TEST(LineTools, ThePensSecondButtonOnALinesBeadOpensItsMenuWhoseChoiceActs) {
    constexpr int kMiteredCornerLine = 1029;
    LineFixture f;
    PathSeg* seg = f.column(0, 0);
    f.select({seg});
    PathSegAddAngleLinesTool tool(0, 0, 0, 0);
    ASSERT_EQ(tool.beforeActivation(), 1);
    int done = 0;
    f.drag(tool, {50, 0}, {60, 40}, done);
    ASSERT_TRUE(f.logPending(tool));
    ASSERT_EQ(firstClient(seg)->getTaggedLines().size(), 1u);
    ASSERT_EQ(firstClient(seg)->getTaggedLines()[0].tag, LT_AngleLine);

    platform::automation::expectPopupMenu(kMiteredCornerLine);
    f.send(tool, 0x604, {50, 0}, done);
    platform::automation::pumpMessages();
    const platform::automation::TrackedMenu* shown = platform::automation::lastTrackedMenu();
    ASSERT_NE(shown, nullptr) << "the bead's menu opened";
    EXPECT_EQ(tool.getState(), 0) << "no line started";
    ASSERT_EQ(firstClient(seg)->getTaggedLines().size(), 1u);
    EXPECT_EQ(firstClient(seg)->getTaggedLines()[0].tag, LT_MiteredCorner) << "the choice reached the line";
    f.w->getCommandLog()->undo();
    EXPECT_EQ(firstClient(seg)->getTaggedLines()[0].tag, LT_AngleLine) << "one undoable step";
}

// Auto Breakup runs over a slice line drawn with the tool: undone, it gives
// the drawn line back exactly, and the next undo takes the line away.
TEST(LineTools, AutoBreakupOverADrawnSliceLineIsUndoneToTheDrawnLine) {
    LineFixture f;
    auto square = std::make_unique<SimplePath>();
    for (DPoint p : {DPoint(0, 0), DPoint(100, 0), DPoint(100, 100), DPoint(0, 100)})
        square->addTriple(SimplePathVertexTriple(p));
    square->setClosed(1);
    auto made = std::make_unique<PathSeg>();
    made->addSimplePath(f.design().adoptSimplePath(std::move(square)));
    auto client = std::make_unique<GenericStitchClient>(SCT_Tatami);
    if (auto p = made->getStitchClientPath()) client->updateEntryExit(*p);
    made->addStitchClient(f.design().adoptStitchClient(std::move(client)));
    PathSeg* seg = made.get();
    f.design().addSegment(std::move(made));
    f.select({seg});
    PathSegAddSliceLinesTool tool(0, 0, 0, 0);
    ASSERT_EQ(tool.beforeActivation(), 1);
    int done = 0;
    f.drag(tool, {0, 50}, {100, 50}, done);
    ASSERT_TRUE(f.logPending(tool));
    ASSERT_EQ(sliceLines(seg), 1);
    const GenericStitchClient drawn = *firstClient(seg);

    auto* breakup = new AutoBreakUpCmd(f.w, 0, 0);
    ASSERT_EQ(breakup->getRecordCount(), 1);
    PCommand* logged = breakup;
    f.w->getCommandLog()->add(logged);
    EXPECT_EQ(breakup->getState(), 1);
    EXPECT_FALSE(*firstClient(seg) == drawn) << "the break-up replaced the lines";
    f.w->getCommandLog()->undo();
    EXPECT_TRUE(*firstClient(seg) == drawn);
    EXPECT_EQ(sliceLines(seg), 1);
    f.w->getCommandLog()->undo();
    EXPECT_EQ(sliceLines(seg), 0);
}

TEST(LineTools, AReleaseWithinTenPixelsAddsNothing) {
    for (int slice : {0, 1}) {
        LineFixture f;
        PathSeg* seg = f.column(0, 0);
        f.select({seg});
        std::unique_ptr<PathSegAddAngleLinesTool> tool;
        if (slice)
            tool = std::make_unique<PathSegAddSliceLinesTool>(0, 0, 0, 0);
        else
            tool = std::make_unique<PathSegAddAngleLinesTool>(0, 0, 0, 0);
        ASSERT_EQ(tool->beforeActivation(), 1);
        int done = 0;
        f.drag(*tool, {50, 0}, {50 + f.pixels(9), 0}, done);
        EXPECT_EQ(done, 0) << slice;
        EXPECT_FALSE(f.logPending(*tool)) << slice;
        EXPECT_EQ(slice ? sliceLines(seg) : angleLines(seg), 0) << slice;
        // Past the radius the same gesture makes a line.
        f.drag(*tool, {50, 0}, {50 + f.pixels(12), 40}, done);
        EXPECT_TRUE(f.logPending(*tool)) << slice;
        EXPECT_EQ(slice ? sliceLines(seg) : angleLines(seg), 1) << slice;
    }
}

TEST(LineTools, TheFirstLineOnFreshArtworkMakesASatinPathPlacedLastWithEntryAndExit) {
    LineFixture f;
    static TatamiStitchClient_Factory satinPaths;
    PathSegGlobals::theSCTFactoryRegistry.registerFactory(StitchClientType(0), &satinPaths);
    PathSeg* art = f.column(0, 9);
    art->setFreshArtwork(1);
    PathSeg* other = f.column(100, 8);
    f.select({art});
    StitchClientBase* artClient = art->getClient(0).get();
    PathSegAddAngleLinesTool tool(0, 1, 0, 0);
    ASSERT_EQ(tool.beforeActivation(), 1);
    int done = 0;
    f.drag(tool, {20, 0}, {30, 40}, done);
    ASSERT_TRUE(f.logPending(tool));
    ASSERT_EQ(art->getNumClients(), 1);
    EXPECT_EQ(art->getClient(0)->getClientType(), 0);
    EXPECT_EQ(angleLines(art), 1);
    EXPECT_EQ(f.design().getSegmentIndex(art), 1) << "moved to the end of the design";
    const DPoint entry = firstClient(art)->getEntryPoint();
    EXPECT_NEAR(entry.x, 20, 1e-6);
    EXPECT_NEAR(entry.y, 0, 1e-6);
    // The second line's end becomes the exit.
    f.drag(tool, {150, 40}, {170, 0}, done);
    ASSERT_TRUE(f.logPending(tool));
    EXPECT_EQ(angleLines(art), 2);
    const DPoint exit = firstClient(art)->getExitPoint();
    EXPECT_NEAR(exit.x, 170, 1e-6);
    EXPECT_NEAR(exit.y, 0, 1e-6);
    // A third line leaves both alone.
    f.drag(tool, {100, 0}, {100, 40}, done);
    ASSERT_TRUE(f.logPending(tool));
    EXPECT_EQ(firstClient(art)->getExitPoint(), exit);
    EXPECT_EQ(firstClient(art)->getEntryPoint(), entry);

    // The conversion is one step: three undos give the artwork back in place.
    for (int i = 0; i < 3; ++i) f.w->getCommandLog()->undo();
    ASSERT_EQ(art->getNumClients(), 1);
    EXPECT_EQ(art->getClient(0).get(), artClient);
    EXPECT_EQ(f.design().getSegmentIndex(art), 0);
    EXPECT_EQ(f.design().getSegmentIndex(other), 1);
    EXPECT_EQ(art->isFreshArtwork(), 1);
    PSelection* selection = f.w->getSelection(0);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->getNumSegments(), 1);
    EXPECT_EQ(selection->getSegment(0), art);
}

TEST(LineTools, TwoSelectedSegmentsRefuseAndTheSliceToolsFirstPressOnlySelects) {
    LineFixture f;
    PathSeg* a = f.column(0, 0);
    PathSeg* b = f.column(100, 20);
    f.select({a, b});
    PathSegAddAngleLinesTool angle(0, 0, 0, 0);
    ASSERT_EQ(angle.beforeActivation(), 1);
    int done = 0;
    f.drag(angle, {50, 0}, {60, 40}, done);
    EXPECT_FALSE(f.logPending(angle));
    EXPECT_EQ(angleLines(a), 0);
    EXPECT_EQ(f.w->getSelection(0)->getNumSegments(), 2);

    f.select({a});
    PathSegAddSliceLinesTool slice(0, 0, 0, 0);
    ASSERT_EQ(slice.beforeActivation(), 1);
    f.drag(slice, {50, 100}, {60, 140}, done);
    EXPECT_FALSE(f.logPending(slice));
    ASSERT_EQ(f.w->getSelection(0)->getNumSegments(), 1);
    EXPECT_EQ(f.w->getSelection(0)->getSegment(0), b) << "the first press selects the segment alone";
    EXPECT_EQ(sliceLines(b), 0);
    // The second press draws: the fur stitch gets a slice line.
    f.drag(slice, {50, 100}, {60, 140}, done);
    ASSERT_TRUE(f.logPending(slice));
    EXPECT_EQ(sliceLines(b), 1);
    EXPECT_EQ(angleLines(b), 0);
}

TEST(LineTools, LetteringUnderThePointerIsSelectedFirstOrRefused) {
    // (select by click, lettering selected before) -> selected after the
    // press: "t" the lettering alone, "a" the satin path as before.
    struct Case {
        bool byClick;
        bool letteringSelected;
        const char* after;
    };
    const Case cases[] = {{false, false, "a"}, {true, false, "t"}, {true, true, "t"}};
    for (const Case& c : cases) {
        LineFixture f;
        f.app.workstation.setUseAlternateAngleLinesTool(c.byClick ? 1 : 0);
        f.app.workstation.setAdvancedAngleLinesBehaviour(c.byClick ? 1 : 0);
        PathSeg* satin = f.column(0, 0);
        SimplePath base;
        for (double x : {0.0, 200.0}) base.addTriple(SimplePathVertexTriple(DPoint(x, 0)));
        auto text = std::make_unique<PGTextSeg>(&f.design(), "AB", base, 1, 0);
        PGTextSeg* lettering = text.get();
        f.design().addSegment(std::move(text));
        lettering->generateTextStitches();
        // A point on the lettering's stitches inside the satin path, off its
        // rails: without the lettering the press would start a line there.
        const double tolerance = f.pixels(6);
        DPoint on(-1, -1);
        double distance = 0;
        for (double y = tolerance + 1; y <= 39 - tolerance && on.x < 0; y += 0.5)
            for (double x = 20; x <= 180 && on.x < 0; x += 0.5)
                if (lettering->isOn(DPoint(x, y), 0.25, distance)) on = DPoint(x, y);
        ASSERT_GE(on.x, 0) << "the lettering crosses the satin path";
        if (c.letteringSelected)
            f.select({lettering});
        else
            f.select({satin});
        PathSegAddAngleLinesTool angle(0, 0, 0, 0);
        ASSERT_EQ(angle.beforeActivation(), 1);
        int done = 0;
        f.drag(angle, on, on + DVector(0, 60), done);
        EXPECT_FALSE(f.logPending(angle)) << c.byClick << c.letteringSelected;
        EXPECT_EQ(angleLines(satin), 0);
        PSelection* after = f.w->getSelection(0);
        ASSERT_NE(after, nullptr);
        ASSERT_EQ(after->getNumSegments(), 1);
        EXPECT_EQ(after->getSegment(0), std::string(c.after) == "t" ? static_cast<GenericSegment*>(lettering)
                                                                    : static_cast<GenericSegment*>(satin))
            << c.byClick << c.letteringSelected;
    }
}

TEST(LineTools, TheFinishingKeysAndButtonsFollowTheRightClickMode) {
    struct Case {
        const char* what;
        int rightClick;
        UINT message;
        int key;
        int done;
    };
    const Case cases[] = {
        {"Space", 0, WM_KEYDOWN, ' ', 2},
        {"Enter without right-click mode", 0, WM_KEYDOWN, 13, 0},
        {"Enter in right-click mode", 1, WM_KEYDOWN, 13, 1},
        {"the pen's second button", 0, 0x605, 0, 1},
        {"the pen's second button in right-click mode", 1, 0x605, 0, 0},
        {"the pen's third button in right-click mode", 1, 0x608, 0, 1},
        {"the pen's third button", 0, 0x608, 0, 0},
    };
    for (const Case& c : cases) {
        LineFixture f;
        f.select({f.column(0, 0)});
        PathSegAddAngleLinesTool tool(0, 0, 0, c.rightClick);
        PathSegAddAngleLinesTool next(0, 0, 0, 0);
        tool.setNextTool(&next);
        ASSERT_EQ(tool.beforeActivation(), 1);
        int done = 0;
        if (c.message == WM_KEYDOWN) {
            PEvent key(f.w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>(c.key), 0);
            EXPECT_EQ(tool.processEvent(key, done), 1) << c.what;
        } else {
            f.send(tool, c.message, {500, 500}, done);
        }
        EXPECT_EQ(done, c.done) << c.what;
        // Until a finish the tool stays; after one the chain moves on.
        EXPECT_EQ(tool.getNextTool(nullptr, 0) == &tool, c.done == 0) << c.what;
    }
}

TEST(LineTools, ThePickableBeadKindsFollowTheWindowsDisplay) {
    LineFixture f;
    for (int k = 0; k < BeadArray::kCount; ++k) f.w->setBeadDisplayEntry(k, 1);
    PathSegAddAngleLinesTool angle(0, 0, 0, 0);
    PathSegAddSliceLinesTool slice(0, 0, 0, 0);
    const BeadArray a = angle.getBeadTypes(f.w), s = slice.getBeadTypes(f.w);
    for (int k = 0; k < BeadArray::kCount; ++k) {
        EXPECT_EQ(a[k], k == 2 || k == 3 ? 1 : 0) << k;
        EXPECT_EQ(s[k], k == 3 || k == 11 ? 1 : 0) << k;
    }
}

TEST(LineTools, TheRubberBandDrawnTwiceLeavesNothingAndTheReadoutShowsWholeDegrees) {
    LineFixture f;
    PathSeg* seg = f.column(0, 0);
    f.select({seg});
    PathSegAddAngleLinesTool tool(0, 0, 0, 0);
    ASSERT_EQ(tool.beforeActivation(), 1);
    int done = 0;
    f.send(tool, WM_LBUTTONDOWN, {0, 0}, done);
    f.send(tool, WM_MOUSEMOVE, {40, 40}, done);
    EXPECT_EQ(std::string(getStatusText(0)), "45 deg");
    RasterDevice raster(300, 200, RGB(0, 0, 0));
    raster.setWindow(-50, 250, 100, -100);
    const auto before = raster.snapshot();
    tool.xorDrawLine(raster);
    EXPECT_NE(raster.snapshot(), before);
    tool.xorDrawLine(raster);
    EXPECT_EQ(raster.snapshot(), before);
    // Escaping the gesture by S clears the readout with the line.
    PEvent key(f.w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>('S'), 0);
    tool.processEvent(key, done);
    EXPECT_EQ(std::string(getStatusText(0)), "");
    EXPECT_EQ(tool.getState(), 0);
}

GenericStitchClient* clientAt(PathSeg* s, int i) { return dynamic_cast<GenericStitchClient*>(s->getClient(i).get()); }

TEST(FillAngleTool, ADragAcrossTheFillReplacesItsAngleLineAndHandsOver) {
    LineFixture f;
    PathSeg* fill = f.column(0, 1);
    f.select({fill});
    PathSegSetFillAngleTool tool(0, 0, 0);
    ASSERT_EQ(tool.beforeActivation(), 1);
    int done = 0;
    // A press far from the outline starts nothing.
    f.send(tool, WM_LBUTTONDOWN, {100, -f.pixels(15)}, done);
    EXPECT_EQ(tool.getState(), 0);
    f.send(tool, WM_LBUTTONUP, {100, -f.pixels(15)}, done);
    // A release within ten pixels sets nothing.
    f.drag(tool, {50, 0}, {50 + f.pixels(9), 0}, done);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(f.logPending(tool));
    EXPECT_FALSE(clientAt(fill, 0)->getFillLineEast().getPos().isValid());
    for (DPoint end : {DPoint(60, 40), DPoint(150, 40)}) {
        f.drag(tool, {50, 0}, end, done);
        EXPECT_EQ(done, 1) << "the chain's next tool takes over";
        ASSERT_TRUE(f.logPending(tool));
        done = 0;
    }
    StitchClientGenericPoint a, b;
    StitchClientQuery_GetFillAngleLine q(a, b);
    ASSERT_EQ(clientAt(fill, 0)->query(q), 0);
    std::unique_ptr<StitchClientPath> path = fill->getStitchClientPath();
    DPoint east, west;
    ASSERT_EQ(path->locatePosition(a.getPos(), east), 0);
    ASSERT_EQ(path->locatePosition(b.getPos(), west), 0);
    EXPECT_NEAR(east.x, 150, 1e-6) << "the second line replaced the first";
    EXPECT_NEAR(east.y, 40, 1e-6);
    EXPECT_NEAR(west.x, 50, 1e-6);
    f.w->getCommandLog()->undo();
    ASSERT_EQ(clientAt(fill, 0)->query(q), 0);
    ASSERT_EQ(path->locatePosition(a.getPos(), east), 0);
    EXPECT_NEAR(east.x, 60, 1e-6);
}

TEST(FillAngleTool, TwoFillsOrAWaveFillRefuseSoftlyAndASecondFillClientIsUsed) {
    LineFixture f;
    PathSeg* a = f.column(0, 1);
    PathSeg* b = f.column(100, 1);
    PathSegSetFillAngleTool tool(0, 0, 0);
    EXPECT_EQ(tool.isSoftFailureBeforeActivation(), 1);
    f.select({a, b});
    EXPECT_EQ(tool.beforeActivation(), 0);
    clientAt(b, 0)->setFillType(3);
    ASSERT_EQ(clientAt(b, 0)->isWaveFill(), 1);
    f.select({b});
    EXPECT_EQ(tool.beforeActivation(), 0) << "a wave fill does not qualify";
    f.select({a, b});
    EXPECT_EQ(tool.beforeActivation(), 1) << "the wave fill beside one fill leaves one";

    // A satin path's client before a complex fill's: the fill's takes the line.
    PathSeg* both = f.column(200, 0);
    auto fillClient = std::make_unique<GenericStitchClient>(1);
    if (auto p = both->getStitchClientPath()) fillClient->updateEntryExit(*p);
    both->addStitchClient(f.design().adoptStitchClient(std::move(fillClient)));
    EXPECT_EQ(PathSegSetFillAngleTool::fillClientOf(*both).get(), both->getClient(1).get());
    f.select({both});
    ASSERT_EQ(tool.beforeActivation(), 1);
    int done = 0;
    f.drag(tool, {50, 200}, {60, 240}, done);
    ASSERT_TRUE(f.logPending(tool));
    EXPECT_TRUE(clientAt(both, 1)->getFillLineEast().getPos().isValid());
    EXPECT_FALSE(clientAt(both, 0)->getFillLineEast().getPos().isValid());
}

// The fill-angle rubber band drawn twice leaves an empty ledger and the
// raster as it was; the readout shows whole degrees.
TEST(FillAngleTool, TheRubberBandDrawnTwiceLeavesNothing) {
    LineFixture f;
    PathSeg* fill = f.column(0, 1);
    f.select({fill});
    PathSegSetFillAngleTool tool(0, 0, 0);
    ASSERT_EQ(tool.beforeActivation(), 1);
    int done = 0;
    f.send(tool, WM_LBUTTONDOWN, {0, 0}, done);
    f.send(tool, WM_MOUSEMOVE, {40, 40}, done);
    ASSERT_EQ(tool.getState(), 2);
    EXPECT_EQ(std::string(getStatusText(0)), "45 deg");
    RecordingDevice recording;
    tool.xorDrawLine(recording);
    EXPECT_FALSE(recording.xorResidue().empty());
    tool.xorDrawLine(recording);
    EXPECT_TRUE(recording.xorResidue().empty());
    RasterDevice raster(300, 200, RGB(0, 0, 0));
    raster.setWindow(-50, 250, 100, -100);
    const auto before = raster.snapshot();
    tool.xorDrawLine(raster);
    EXPECT_NE(raster.snapshot(), before);
    tool.xorDrawLine(raster);
    EXPECT_EQ(raster.snapshot(), before);
}

// Leaving the fill-angle tool builds the stitch contexts of its segments
// anew at the window's point length; a carving segment's is built inside
// the design's carving, set up for a thousand times that length and ended
// afterwards. A length that is not finite builds nothing.
TEST(FillAngleTool, LeavingBuildsTheStitchContextsAnewWithCarvingOnlyForACarvedSegment) {
    LineFixture f;
    ASSERT_EQ(f.design().setStitchFactor(2.0), 0);
    const double v = f.w->getPointLength();
    ASSERT_EQ(v, 2.0);
    PathSeg* fill = f.column(0, 1);
    PathSeg* carved = f.column(100, SCT_RegionCarving);
    ASSERT_EQ(fill->isCarvable(), 0);
    ASSERT_EQ(carved->isCarvable(), 1);
    f.select({fill});
    PathSegSetFillAngleTool tool(0, 0, 0);
    ASSERT_EQ(tool.beforeActivation(), 1);
    EXPECT_EQ(fill->getStitchContext(), nullptr);
    fill->createStitchContext(v);
    fill->getStitchContext()->setActiveStitch(7);
    tool.afterActivation();
    ASSERT_NE(fill->getStitchContext(), nullptr);
    EXPECT_EQ(fill->getStitchContext()->getActiveStitch(), -1) << "built anew";
    EXPECT_EQ(fill->getStitchContext()->getPointLength(), v);
    EXPECT_EQ(fill->getStitchContext()->getCarvingX(), 0.0);
    EXPECT_EQ(carved->getStitchContext(), nullptr) << "only the tool's segments";

    recreateStitchContexts(*f.w, {fill, carved});
    ASSERT_NE(carved->getStitchContext(), nullptr);
    EXPECT_EQ(carved->getStitchContext()->getCarvingX(), 1000 * v);
    EXPECT_EQ(carved->getStitchContext()->getCarvingY(), 1000 * v);
    EXPECT_EQ(fill->getStitchContext()->getCarvingX(), 0.0);
    EXPECT_EQ(f.design().isCarvingSetUp(), 0) << "carving ended again";

    // Lengths from nowhere build nothing and set nothing up.
    for (double bad : {std::nan(""), HUGE_VAL, 0.0, -1.0}) {
        EXPECT_EQ(fill->createStitchContext(bad), 1) << bad;
        EXPECT_EQ(fill->getStitchContext()->getPointLength(), v) << bad;
        EXPECT_EQ(f.design().setupCarving(bad, 1.0), 1) << bad;
        EXPECT_EQ(f.design().isCarvingSetUp(), 0) << bad;
    }
}

}  // namespace
