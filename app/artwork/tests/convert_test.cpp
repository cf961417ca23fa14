// Shape records brought back into a design window: new segments with their
// stitch types, segments updated in place with their places carried over,
// and what the window's undo list holds afterwards.
#include "artwork/CComDoc.h"
#include "artwork/CorelConvert.h"
#include "artwork/CorelResync.h"
#include "corvane/PBaseCmd.h"
#include "corvane/PCommandLog.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include "tolvex/PAutoBreakUp.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

using apptest::StartedApp;

// The three points of every node are the same, so the edges are straight lines. The corners run
// (x, y), right, up and back to the left, and closed joins the last to the first.
CorelSubPath squarePath(double x, double y, double side) {
    CorelSubPath sub;
    for (CorelPoint p :
         {CorelPoint{x, y}, CorelPoint{x + side, y}, CorelPoint{x + side, y + side}, CorelPoint{x, y + side}})
        sub.nodes.push_back(CorelNode{p, p, p});
    sub.closed = 1;
    return sub;
}

// One square at the origin in red. An id text without "Id=" names no segment, so by default the
// record stands for a new shape.
CorelShape squareRecord(double side, const char* idText = "Curve", int filled = 1) {
    CorelShape record;
    record.subPaths.push_back(squarePath(0, 0, side));
    record.idText = idText;
    record.filled = filled;
    record.colour = 0x0000FF;
    return record;
}

// Gives the ids in design order, such as "1 2 3", so one comparison covers number, order and
// identity.
std::string ids(UnifiedDesign& design) {
    std::string out;
    for (int i = 0; i < design.numSegs(); ++i) out += (i ? " " : "") + std::to_string(design.segment(i)->getId());
    return out;
}

// A window with path segments of side 10 squares, IDs 1.., on one client
// each of the type.
struct ConvertFixture {
    StartedApp app;
    UnifiedWindow* window = nullptr;
    CComDoc doc{1};
    std::vector<std::unique_ptr<GenericStitchClient>> clients;
    explicit ConvertFixture(int segments, int clientType = SCT_Run) {
        window = app.openWindow<UnifiedWindow>(PString("Design"));
        for (int i = 0; i < segments; ++i) {
            auto seg = std::make_unique<PathSeg>();
            auto path = std::make_unique<SimplePath>();
            for (DPoint v : {DPoint(0, 0), DPoint(10, 0), DPoint(10, 10), DPoint(0, 10)})
                path->addTriple(SimplePathVertexTriple(v));
            path->setClosed(1);
            // The design takes over the path and the segment gets a plain pointer to it. The
            // clients stay with the fixture, whose vector has to outlive their use in the
            // segments.
            seg->addSimplePath(design().adoptSimplePath(std::move(path)));
            clients.push_back(std::make_unique<GenericStitchClient>(clientType));
            seg->addStitchClient(clients.back().get());
            seg->setId(i + 1);
            design().addSegment(std::move(seg));
        }
        doc.setLinkedWindow(window);
        // Turns the settings question off for the transfers.
        app.workstation.setcorelShowDialog(0);
    }
    // Closes the document in the destructor's body, before any member is destroyed, so the linked
    // window and its design are still there.
    ~ConvertFixture() { doc.closeDocument(); }
    UnifiedDesign& design() { return *window->getUnifiedDesign(); }
    PCommandLog& log() { return *window->getCommandLog(); }
    // This cast and the one for clients are unchecked. They hold because the constructor fills the
    // design with these very types.
    PathSeg& seg(int i) { return static_cast<PathSeg&>(*design().segment(i)); }
    GenericStitchClient& client(int i) { return static_cast<GenericStitchClient&>(*seg(i).getClient(0).get()); }
    // An undoable edit made before the transfer.
    void earlierEdit() {
        PCommand* edit = new EarlierEdit(window);
        log().add(edit);
    }
    // Does nothing but can be undone and logged, so its presence shows whether a transfer cleared
    // the undo list.
    struct EarlierEdit : PBaseCmd {
        using PBaseCmd::PBaseCmd;
        int execute() override { return 1; }
        int undo() override { return 1; }
        int canUndo() override { return 1; }
        int canPreserveStcEdits() override { return 1; }
        int canLog() override { return 1; }
    };
};

TEST(CorelConvertShapes, AFailedOrEmptyReadChangesNothing) {
    for (bool failed : {true, false}) {
        SCOPED_TRACE(failed ? "failed part-way" : "empty");
        ConvertFixture f(3);
        // With replacing on, a transfer that went ahead would delete the three segments, so their
        // survival shows that it stopped before the deletion.
        f.app.workstation.setcorelReplaceVanth(1);
        f.earlierEdit();
        if (failed) {
            // The failed case has a usable record, so the flag alone is what must stop the
            // transfer.
            f.doc.getData().shapes.push_back(squareRecord(20));
            f.doc.getData().readFailed = 1;
        }
        f.doc.shapesToDesign();
        EXPECT_EQ(ids(f.design()), "1 2 3");
        EXPECT_EQ(f.log().length(), 1);
        EXPECT_TRUE(f.log().moreUndos());
    }
}

TEST(CorelConvertShapes, ReplacingDeletesAndInsertsInOneUndoableStep) {
    ConvertFixture f(2);
    f.app.workstation.setcorelReplaceVanth(1);
    // Even a record naming a segment makes a new one: the old ones go.
    f.doc.getData().shapes = {squareRecord(20, "Curve Id=1"), squareRecord(30, "New")};
    f.doc.shapesToDesign();
    ASSERT_EQ(f.design().numSegs(), 2);
    EXPECT_EQ(f.design().findSegmentById("1"), nullptr);
    // Both records count as new shapes, including the one that named segment 1.
    EXPECT_EQ(f.doc.getNewShapeIds().size(), 2u);
    // The deletion with the insertion, then the handle reset: undoing both
    // gives the old segments back.
    EXPECT_EQ(f.log().length(), 2);
    f.log().undo();
    f.log().undo();
    EXPECT_EQ(ids(f.design()), "1 2");
}

// Id 2 exists and is updated in place, so the count stays at 2 and the undo list goes. Id 9
// matches nothing and the plain text names nothing, so both add a third segment and the earlier
// edit can still be undone.
TEST(CorelConvertShapes, TheUndoListGoesOnlyWhenSegmentsChangedInPlace) {
    struct Case {
        const char* idText;
        bool cleared;
    } cases[] = {{"Curve Id=2", true}, {"Curve Id=9", false}, {"Curve", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idText);
        ConvertFixture f(2);
        f.earlierEdit();
        f.doc.getData().shapes = {squareRecord(20, c.idText)};
        f.doc.shapesToDesign();
        EXPECT_EQ(f.design().numSegs(), c.cleared ? 2 : 3);
        EXPECT_EQ(f.log().moreUndos() == 0, c.cleared);
        if (c.cleared) {
            DPoint lo, hi;
            // Index 1 is the segment with id 2. Its right edge moves from 10 to 20, which shows
            // that the new outline reached the segment named.
            ASSERT_EQ(f.seg(1).getExtent(lo, hi), 1);
            EXPECT_DOUBLE_EQ(hi.x, 20);
        }
    }
}

TEST(CorelConvertShapes, FillModeThreeFallsBackToAHorizontalComplexFill) {
    ConvertFixture f(0);
    CorelConversionSettings settings;
    settings.fillMode = 3;
    tolvex::BreakUpAnswer refused;
    // The scripted break-up refuses to begin, and that refusal is what sends fill mode 3 to its
    // fallback.
    refused.beginAnswer = 0;
    tolvex::scriptAutoBreakUp(refused);
    PList<PSetting*> extra;
    StitchClientBase* client = nullptr;
    // The new segment belongs to the caller and is not in the design yet. client comes back as a
    // plain pointer to the segment's first client, as the checks below confirm.
    std::unique_ptr<PathSeg> seg = createSegmentFromShape(f.design(), squareRecord(10), settings, extra, client);
    ASSERT_NE(seg, nullptr);
    EXPECT_TRUE(seg->isComplexSeg());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(seg->getClient(0).get(), client);
    EXPECT_DOUBLE_EQ(static_cast<GenericStitchClient*>(client)->getFillAngle(), 0.0);
    EXPECT_TRUE(seg->isFromCorel());
}

TEST(CorelConvertShapes, ARecordThatGivesNoSegmentLeavesNoTrace) {
    ConvertFixture f(1);
    CorelShape empty = squareRecord(10);
    // Without sub-paths the record can give no outline. The two static ids tell the records apart:
    // the design grows from 1 to 2 segments and 8 alone is reported as new.
    empty.subPaths.clear();
    empty.staticId = 7;
    CorelShape square = squareRecord(10);
    square.staticId = 8;
    f.doc.getData().shapes = {empty, square};
    f.doc.shapesToDesign();
    EXPECT_EQ(f.design().numSegs(), 2);
    EXPECT_EQ(f.doc.getNewShapeIds(), std::vector<int32_t>{8});
}

TEST(CorelConvertShapes, EverythingToArtworkKeepsAFilledShapesColour) {
    ConvertFixture f(0);
    CorelConversionSettings settings;
    settings.artworkToArtwork = 1;
    for (int filled : {1, 0}) {
        SCOPED_TRACE(filled ? "filled" : "outline");
        PList<PSetting*> extra;
        StitchClientBase* client = nullptr;
        std::unique_ptr<PathSeg> seg =
            createSegmentFromShape(f.design(), squareRecord(10, "Curve", filled), settings, extra, client);
        ASSERT_NE(seg, nullptr);
        EXPECT_TRUE(seg->isArtworkSeg());
        const auto& colours = static_cast<GenericStitchClient*>(client)->getColours();
        // A filled record marks the colour as present and stores its value. An outline leaves the
        // mark and the value at 0, although its record carries the same red.
        EXPECT_EQ(colours.present[1], filled);
        EXPECT_EQ(colours.colour[1], filled ? 0x0000FFu : 0u);
    }
}

TEST(CorelResyncSegment, AFailedAssignmentKeepsTheOldOutline) {
    ConvertFixture f(1);
    const SimplePath* before = f.seg(0).getMemberSimplePaths()[0].get();
    CorelShape empty;
    StitchClientBase* client = nullptr;
    // Here 1 means failure and 0 success, the other way round from the document's opening steps.
    EXPECT_EQ(updateSegmentFromShape(f.design(), f.seg(0), empty, 0, 0, client), 1);
    ASSERT_EQ(f.seg(0).getMemberSimplePaths().length(), 1);
    // Compares the address, not just the shape: the segment must still hold the very same path,
    // with its four corners.
    EXPECT_EQ(f.seg(0).getMemberSimplePaths()[0].get(), before);
    EXPECT_EQ(before->numTriples(), 4);
}

TEST(CorelResyncSegment, SatinAngleLinesFollowTheOutlineUnlessItGainedAPath) {
    for (bool gained : {false, true}) {
        SCOPED_TRACE(gained ? "gained a path" : "same paths");
        ConvertFixture f(1, SCT_Tatami);
        // The line runs through the middle of the old square from bottom to top. When the side
        // doubles from 10 to 20, (5, 0) becomes (10, 0) and (5, 10) becomes (10, 20), which is
        // checked below.
        f.client(0).setAngleLines({StitchClientAngleLine{DPoint(5, 0), DPoint(5, 10)}});
        CorelShape record = squareRecord(20);
        // A second sub-path where the old outline had one; the angle lines are then dropped
        // instead of moved.
        if (gained) record.subPaths.push_back(squarePath(30, 30, 5));
        StitchClientBase* client = nullptr;
        ASSERT_EQ(updateSegmentFromShape(f.design(), f.seg(0), record, 0, 1, client), 0);
        const auto& lines = f.client(0).getAngleLines();
        if (gained) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].east.x, 10, 1e-6);
        EXPECT_NEAR(lines[0].east.y, 0, 1e-6);
        EXPECT_NEAR(lines[0].west.x, 10, 1e-6);
        EXPECT_NEAR(lines[0].west.y, 20, 1e-6);
    }
}

TEST(CorelResyncSegment, StartAndStopMoveToTheNearestPlaceWhereTheTypeKeepsThem) {
    struct Case {
        int clientType;
        bool start, stop;
    } cases[] = {{SCT_Run, true, true}, {13, false, false}, {SCT_Artwork, false, false}, {21, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clientType);
        ConvertFixture f(1, c.clientType);
        // Both places lie on the old square's edges but inside the new one of side 20. From (10,
        // 5) the bottom edge is 5 away and the left and right edges 10, so the start goes to (10,
        // 0). From (5, 10) the left edge is nearest, so the stop goes to (0, 10).
        f.client(0).setEntry(StitchClientGenericPoint(), DPoint(10, 5));
        f.client(0).setExit(StitchClientGenericPoint(), DPoint(5, 10));
        CorelShape record;
        record.subPaths.push_back(squarePath(0, 0, 20));
        StitchClientBase* client = nullptr;
        ASSERT_EQ(updateSegmentFromShape(f.design(), f.seg(0), record, 0, 0, client), 0);
        const DPoint start = f.client(0).getEntryPoint(), stop = f.client(0).getExitPoint();
        // The new square's nearest places: its bottom edge (10, 0) and its
        // left edge (0, 10).
        EXPECT_EQ(start.distance(DPoint(10, 0)) < 1e-6, c.start) << start.x << "," << start.y;
        EXPECT_EQ(stop.distance(DPoint(0, 10)) < 1e-6, c.stop) << stop.x << "," << stop.y;
    }
}

}  // namespace
