// Edits that keep the design whole on a fill with its outline: circular
// copy, duplicate, paste and reflect leave the original's saved form as it was (after
// the command and after its undo), and a move, rotate, reflect or resize
// whose result would leave the design range is refused with a message,
// the saved design unchanged.
#include "app/seltools/tests/PowerFixture.h"
#include "designwin/PCanvas.h"
#include "dialogs/MoveDlg.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/ClipboardCmds.h"
#include "editcmds/GroupTransformCmds.h"
#include "editcmds/HandleCmds.h"
#include "editcmds/POtlClipboardEdit.h"
#include "fosmere/DesignRecords.h"
#include "hestor/MemoryStream.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/OutlineSeams.h"
#include "rastock/rastock.h"
#include "seltools/CircularCopyCommand.h"
#include "seltools/CopyGroup.h"
#include "seltools/PowerCopyGroup.h"
#include "testing/platform/SquarePath.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <numbers>

using powertest::PowerFixture;
namespace automation = platform::automation;

namespace {

// A design of one stitch segment "s0" and a fill "fill" with a hole, its
// client and its stitches.
struct FillFixture : PowerFixture {
    FillFixture() : PowerFixture(1) {
        rastock::registerAllClientCoders();
        auto seg = std::make_unique<PathSeg>();
        seg->setName("fill");
        seg->setVirtualNeedle(1);
        seg->addSimplePath(design().adoptSimplePath(closedSquarePath(0, 0, 100)));
        seg->addSimplePath(design().adoptSimplePath(closedSquarePath(30, 30, 20)));
        auto client = std::make_unique<GenericStitchClient>(0);
        client->setEntryPoint(DPoint(0, 0));
        client->setExitPoint(DPoint(100, 100));
        seg->addStitchClient(design().adoptStitchClient(std::move(client)));
        seg->setStitches({PStitch(0, 0), PStitch(100, 0), PStitch(100, 100), PStitch(0, 100)});
        seg->fitBoxform();
        fill = seg.get();
        design().addSegment(std::move(seg));
        design().updateStitchDesign();
        w->setInsertIndex(design().numSegs());
    }
    // Hands the command to the window's log (which executes and owns it).
    void run(PCommand* command) { log().add(command); }
    // The fill's saved form alone.
    std::string fillBytes() const {
        MemoryStream out;
        EXPECT_EQ(vorWriteTVO92Segments(out, {fill}), 0);
        return out.getBytes();
    }
    // The whole design's saved form.
    std::string designBytes() {
        const std::string file = dir.file("d.tvx");
        EXPECT_EQ(design().save(PString(file), PDFF_TVX), 0);
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    PathSeg* fill = nullptr;
    TempDir dir;
};

// Runs the edit, then checks the fill's saved form after it and the whole
// design's after undo.
void expectOriginalKept(FillFixture& f, const std::function<void()>& edit, bool changesTheFill = false) {
    const std::string fill = f.fillBytes(), whole = f.designBytes();
    edit();
    if (!changesTheFill) {
        EXPECT_TRUE(f.fillBytes() == fill) << "the fill changed with its copies";
    }
    while (f.log().moreUndos()) f.log().undo();
    EXPECT_TRUE(f.fillBytes() == fill) << "undo left the fill changed";
    EXPECT_TRUE(f.designBytes() == whole) << "undo left the design changed";
}

TEST(WholeDesign, CircularCopyOfAFillLeavesItsOutlineWhereItWas) {
    FillFixture f;
    expectOriginalKept(f, [&] {
        PSelection* s = f.select({1});
        const DPoint anchor(50, 50), centre(300, 50);
        std::unique_ptr<AddSegListCmd> command(
            circularcopy::makeCopiesCommand(f.w, s, circularcopy::copyPositions(anchor, centre, 4, 90), anchor, 90));
        ASSERT_TRUE(command);
        PCommand* c = command.release();
        f.log().add(c);
        ASSERT_EQ(f.design().numSegs(), 5);
        // Each copy has its own outline, turned and moved.
        auto* copy = dynamic_cast<PathSeg*>(f.seg(2));
        ASSERT_TRUE(copy);
        EXPECT_NE(copy->getSimplePaths()[0].get(), f.fill->getSimplePaths()[0].get());
        DPoint lo, hi;
        ASSERT_TRUE(copy->getMinMax(lo, hi));
        EXPECT_GT(lo.x, 100);
    });
}

TEST(WholeDesign, ADuplicatedFillChangedEveryWayLeavesTheOriginal) {
    FillFixture f;
    expectOriginalKept(f, [&] {
        PSelection* s = f.select({1});
        auto* tool = new CopyGroup(f.w->currentDesign(), s, 0, 0, 1);
        f.w->setOwnedTool(tool);
        PTool* current = tool;
        f.app.setCurrentTool(current);
        const auto send = [&](UINT code, const DPoint& at) {
            PLocatorEvent e(f.w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
            int produce = 0;
            tool->processEvent(e, produce);
            return produce;
        };
        // A click drops a copy 300 to the right; the right release ends the
        // tool with the command that appends it.
        for (UINT code : {0x601u, 0x602u, 0x603u}) send(code, DPoint(350, 50));
        ASSERT_EQ(send(0x605, DPoint(350, 50)), 1);
        PEvent end;
        PCommand* command = tool->makeCommand(end);
        ASSERT_NE(command, nullptr);
        f.run(command);
        ASSERT_EQ(f.design().numSegs(), 3);
        auto* copy = dynamic_cast<PathSeg*>(f.seg(2));
        ASSERT_TRUE(copy);
        ASSERT_EQ(copy->getSimplePaths().length(), 2);
        // The copy owns its outline, its client and its stitches: each
        // changed in place, the original stays.
        EXPECT_NE(copy->getSimplePaths()[0].get(), f.fill->getSimplePaths()[0].get());
        SimplePathVertexTriple t = copy->getSimplePaths()[1]->getTriple(0);
        t.vertex = DPoint(t.vertex.x + 5, t.vertex.y + 5);
        copy->getSimplePaths()[1]->changeTriple(0, t);
        ASSERT_FALSE(copy->getStitchClients().isEmpty());
        EXPECT_NE(copy->getStitchClients()[0], f.fill->getStitchClients()[0]);
        if (auto* client = dynamic_cast<GenericStitchClient*>(copy->getStitchClients()[0].get()))
            client->setEntryPoint(DPoint(310, 10));
        copy->setStitches({PStitch(300, 0)});
        copy->setName("copy");
        // Then moved and reflected as a person would.
        f.select({2});
        f.run(new PMoveGroupCmd(f.w, DVector(0, 200)));
        f.run(new PReflectGroupCmd(f.w, DPoint(600, 0), DPoint(600, 10)));
    });
}

TEST(WholeDesign, APowerCopiedFillChangedInPlaceLeavesTheOriginal) {
    FillFixture f;
    expectOriginalKept(f, [&] {
        auto* tool = new PowerCopyGroup(f.w, f.select({1}), 1, 0);
        f.w->setOwnedTool(tool);
        const auto send = [&](UINT code, const DPoint& at) {
            PLocatorEvent e(f.w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
            int produce = 0;
            tool->processEvent(e, produce);
            return produce;
        };
        // A baseline, then a copy line that turns and doubles it; Esc ends
        // the tool with the composite of its one step.
        for (const auto& [from, to] : {std::pair{DPoint(0, 0), DPoint(100, 0)}, {DPoint(500, 0), DPoint(500, 200)}}) {
            send(0x602, from);
            send(0x601, to);
            send(0x603, to);
        }
        PEvent esc(f.w->getCanvas(), WM_KEYUP, 27, 0);
        int produce = 0;
        tool->processEvent(esc, produce);
        ASSERT_EQ(produce, 1);
        PEvent end;
        PCommand* command = tool->makeCommand(end);
        ASSERT_NE(command, nullptr);
        f.run(command);
        ASSERT_EQ(f.design().numSegs(), 3);
        auto* copy = dynamic_cast<PathSeg*>(f.seg(2));
        ASSERT_TRUE(copy);
        // The copy owns its outline, client and stitches: each changed in
        // place, the original stays.
        EXPECT_NE(copy->getSimplePaths()[0].get(), f.fill->getSimplePaths()[0].get());
        SimplePathVertexTriple t = copy->getSimplePaths()[0]->getTriple(0);
        t.vertex = DPoint(t.vertex.x + 5, t.vertex.y + 5);
        copy->getSimplePaths()[0]->changeTriple(0, t);
        ASSERT_FALSE(copy->getStitchClients().isEmpty());
        EXPECT_NE(copy->getStitchClients()[0], f.fill->getStitchClients()[0]);
        copy->setStitches({PStitch(300, 0)});
        copy->setName("power copy");
    });
}

TEST(WholeDesign, APastedFillMovedAwayLeavesTheOriginal) {
    FillFixture f;
    expectOriginalKept(f, [&] {
        f.select({1});
        ASSERT_EQ(POtlClipboardEdit(f.w).copy(), 1);
        f.run(new PPasteOtlCmd(f.w));
        ASSERT_EQ(f.design().numSegs(), 3);
        f.run(new PMoveGroupCmd(f.w, DVector(500, 0)));
        f.run(new PReflectGroupCmd(f.w, DPoint(600, 0), DPoint(600, 10)));
    });
}

TEST(WholeDesign, AReflectedFillComesBackWholeOnUndo) {
    FillFixture f;
    expectOriginalKept(
        f,
        [&] {
            f.select({0, 1});
            f.run(new PReflectGroupCmd(f.w, DPoint(200, 0), DPoint(200, 10)));
            DPoint lo, hi;
            ASSERT_TRUE(f.fill->getMinMax(lo, hi));
            EXPECT_NEAR(lo.x, 300, 1e-9);
        },
        true);
}

TEST(WholeDesign, ATransformThatWouldLeaveTheDesignRangeIsRefusedWithAMessage) {
    struct Case {
        const char* name;
        std::function<PCommand*(FillFixture&)> make;
    } cases[] = {
        {"move 6553.6 mm",
         [](FillFixture& f) { return new PMoveGroupCmd(f.w, DVector(65536 * f.w->getUnitFactor(), 0)); }},
        {"move 1e300", [](FillFixture& f) { return new PMoveGroupCmd(f.w, DVector(1e300, 1e300)); }},
        {"move NaN", [](FillFixture& f) { return new PMoveGroupCmd(f.w, DVector(std::nan(""), 0)); }},
        {"resize 1e300",
         [](FillFixture& f) { return new PTransformGroupCmd(f.w, P2DTrans::scaling(1e300, 1e300), DPoint(0, 0)); }},
        {"resize 400 times",
         [](FillFixture& f) { return new PTransformGroupCmd(f.w, P2DTrans::scaling(400, 1), DPoint(0, 0)); }},
        {"rotate about a far centre",
         [](FillFixture& f) { return new PRotateGroupCmd(f.w, 3.0, DPoint(30000, 0), DPoint(), DPoint(), 0); }},
        {"reflect across a far line",
         [](FillFixture& f) { return new PReflectGroupCmd(f.w, DPoint(20000, 0), DPoint(20000, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillFixture f;
        f.select({0, 1});
        const std::string whole = f.designBytes();
        automation::expectMessageBox("does not fit in the design area", 0);
        f.run(c.make(f));
        EXPECT_TRUE(f.designBytes() == whole) << "the refused command changed the design";
        EXPECT_FALSE(f.log().moreUndos());
        EXPECT_TRUE(automation::unusedScripts().empty());
    }
    // Just inside the range the move is made.
    FillFixture f;
    f.select({1});
    f.run(new PMoveGroupCmd(f.w, DVector(32000 * f.w->getStitchFactor(), 0)));
    EXPECT_TRUE(f.log().moreUndos());
    // Stitches at the edge of the range (as a file read in leaves them) may
    // still move along it and back in.
    PowerFixture edge(1);
    edge.seg(0)->setStitches({PStitch(32767, 0), PStitch(32767, 20), PStitch(-32000, 10)});
    edge.select({0});
    for (const DVector& by : {DVector(0, 10), DVector(-5, 0)}) {
        PCommand* move = new PMoveGroupCmd(edge.w, by * edge.w->getStitchFactor());
        edge.log().add(move);
    }
    EXPECT_EQ(PowerFixture::points(edge.seg(0)), "32762,10 32762,30 -32005,20");
}

TEST(WholeDesign, ARefusedStepOfAPowerMoveIsLeftOutOfItsUndo) {
    // Turned and moved as a power move makes them, the middle step refused:
    // undo takes back only what was done.
    FillFixture f;
    f.select({0, 1});
    const std::string whole = f.designBytes();
    auto* command = new PMetaHandleCmd(f.w);
    command->addCommand(new PRotateGroupCmd(f.w, std::numbers::pi, DPoint(100, 0), DPoint(), DPoint(), 0));
    command->addCommand(new PMoveGroupCmd(f.w, DVector(1e9, 0)));
    command->addCommand(new PMoveGroupCmd(f.w, DVector(10, 0)));
    automation::expectMessageBox("does not fit in the design area", 0);
    f.run(command);
    ASSERT_TRUE(f.log().moreUndos());
    DPoint lo, hi;
    ASSERT_TRUE(f.fill->getMinMax(lo, hi));
    EXPECT_NEAR(lo.x, 110, 1e-9);
    EXPECT_NEAR(hi.x, 210, 1e-9);
    f.log().undo();
    EXPECT_TRUE(f.designBytes() == whole) << "undo took back a step that was never made";
}

TEST(WholeDesign, AMoveTypedBeyondTheDesignIsRefusedWithAMessageAndTheSavedDesignStays) {
    // Move... as the program builds it: the typed distance in millimetres.
    outlineSeams().makeMoveGroupCmd = [](DozWin* window, const DVector& by) -> PCommand* {
        return new PMoveGroupCmd(window, by);
    };
    for (const char* typed : {"6553.6", "1e300", "-6553.6"}) {
        SCOPED_TRACE(typed);
        FillFixture f;
        f.app.user.getUnitPreferences()->setMetric();
        f.select({0, 1});
        const std::string whole = f.designBytes();
        automation::expectDialog(MoveDlg::kTemplate, [&](automation::ModalDialog& d) {
            d.type(MoveDlg::kXEdit, typed);
            d.type(MoveDlg::kYEdit, "0");
            d.click(IDOK);
        });
        automation::expectMessageBox("does not fit in the design area", 0);
        PEvent e(f.w, WM_COMMAND, 32776, 0);
        f.w->processCommandEvent(e);
        EXPECT_TRUE(automation::unusedScripts().empty());
        EXPECT_TRUE(f.designBytes() == whole) << "the refused move changed the design";
        EXPECT_FALSE(f.log().moreUndos());
    }
    outlineSeams().makeMoveGroupCmd = nullptr;
}

}  // namespace
