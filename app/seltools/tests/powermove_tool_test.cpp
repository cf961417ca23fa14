// The power move tool through its events: a drag ends in one command, Esc
// and a degenerate box leave without one, Enter hands over an empty one,
// the rotate and resize dialogs, and XOR feedback that erases itself.
#include "app/seltools/tests/PowerFixture.h"
#include "designwin/PCanvas.h"
#include "editcmds/HandleCmds.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/OutlineSeams.h"
#include "seltools/PowerMoveGroup.h"
#include "seltools/ResizeDlg.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/corvane/RecordingDevice.h"
#include "win32/automation.h"
#include "win32/cursors.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using powertest::PowerFixture;
namespace automation = platform::automation;

namespace {

// Two selected stitch segments (box 0..15 by 0..10, centre (7.5, 5)) and a
// current power move tool over them, its handles laid out.
struct PowerMoveFixture {
    // Order matters here: the units and the zoom are set and the selection exists before start()
    // builds the tool over it. Metric units count as well, since the resize dialog test expects a
    // box 15 units wide to read "1.50 mm".
    explicit PowerMoveFixture(int n = 2) : f(n) {
        f.app.user.getUnitPreferences()->setMetric();
        selection = f.select({0, 1});
        // Near enough that a handle's 5 pixels are a quarter of a unit.
        f.w->setZoom(0.05, -10, -10);
        start();
    }
    // The fixture keeps only a raw pointer, because the window is handed the tool before it
    // becomes current. Tests go on asking the tool for a command after it has stopped being
    // current, so it has to outlive that change.
    void start() {
        tool = new PowerMoveGroup(selection);
        f.w->setOwnedTool(tool);
        PTool* t = tool;
        f.app.setCurrentTool(t);
    }
    // Sends a pointer event; answers the produce flag.
    int send(UINT code, const DPoint& at, int shift = 0, int ctrl = 0) {
        PLocatorEvent e(f.w->getCanvas(), code, at, 0, ctrl, shift, 0, 0, 0);
        int produce = 0;
        // Pointer events are expected to be handled whatever the state, so an event the tool
        // declines fails here. The answer is the produce flag: 1 means that take() is due, though
        // take() may still give null.
        EXPECT_EQ(tool->processEvent(e, produce), 1);
        return produce;
    }
    // The handled result is not checked, unlike in send(), so a test about keys the tool declines
    // has to build its own event.
    int key(int vk) {
        PEvent e(f.w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        int produce = 0;
        tool->processEvent(e, produce);
        return produce;
    }
    // The unique_ptr frees a command that a test only inspects. Null is a valid answer and means
    // that the tool has nothing to log.
    std::unique_ptr<PCommand> take() {
        PEvent e;
        return std::unique_ptr<PCommand>(tool->makeCommand(e));
    }
    void run(std::unique_ptr<PCommand> c) {
        // Ownership is let go before the log gets the pointer, as the log keeps the command for
        // undo and a second owner would delete it twice.
        PCommand* raw = c.release();
        f.log().add(raw);
    }
    // The window's selection now: a logged command hands the window a new one.
    void box(DPoint& lo, DPoint& hi) { f.w->getSelection(0)->getHandles()->getMinMax(lo, hi); }

    PowerFixture f;
    PSelection* selection = nullptr;
    PowerMoveGroup* tool = nullptr;
};

TEST(PowerMoveTool, ABodyDragEndsInOneMoveAndTheToolStays) {
    PowerMoveFixture t;
    EXPECT_EQ(t.send(0x601, DPoint(7.5, 5)), 0);
    EXPECT_EQ(t.tool->getState(), PowerMoveGroup::kIdle);
    // Inside the box, away from the pivot on its centre.
    t.send(0x602, DPoint(3, 3));
    EXPECT_EQ(t.tool->getState(), PowerMoveGroup::kMove);
    // Two steps of 5 make one displacement of 10 from the press at x = 3 to the release at x = 13.
    // The meta command must still hold a single inner command.
    t.send(0x601, DPoint(8, 3));
    t.send(0x601, DPoint(13, 3));
    EXPECT_EQ(t.send(0x603, DPoint(13, 3)), 1);
    EXPECT_EQ(t.tool->getState(), PowerMoveGroup::kFresh);
    auto command = t.take();
    ASSERT_TRUE(dynamic_cast<PMetaHandleCmd*>(command.get()));
    EXPECT_EQ(dynamic_cast<PMetaHandleCmd*>(command.get())->getInnerCommand()->getCommandCount(), 1);
    t.run(std::move(command));
    // The segment started as "0,0 5,5 0,10", so each x has grown by 10 and each y is unchanged.
    EXPECT_EQ(PowerFixture::points(t.f.seg(0)), "10,0 15,5 10,10");
    EXPECT_EQ(t.f.app.getCurrentTool(), t.tool);
}

TEST(PowerMoveTool, StartedFromTheWindowItIsBusyOnlyWhileAGestureRunsSoThatUndoWorksBetween) {
    // The seam is set for the life of this object. Its destructor clears it even when an ASSERT
    // returns early, so that no later test starts a tool through it.
    struct PowerMoveStarter {
        PowerMoveStarter() {
            outlineSeams().makePowerMoveTool = [](PSelection* s) -> PTool* { return new PowerMoveGroup(s); };
        }
        ~PowerMoveStarter() { outlineSeams().makePowerMoveTool = nullptr; }
    } starter;
    PowerFixture f(2);
    f.select({0, 1});
    f.w->setZoom(0.05, -10, -10);
    // The window builds the tool itself in answer to this command, so the starter above has to be
    // in place first.
    PEvent command(f.w, WM_COMMAND, 1002, 0);
    f.w->processCommandEvent(command);
    auto* tool = dynamic_cast<PowerMoveGroup*>(f.app.getCurrentTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->isToolBusy(), 0) << "started, idle";
    // Plays the caller's part: a command is asked for only when the event raised the produce flag,
    // and is logged only if there is one.
    auto send = [&](UINT code, const DPoint& at) {
        PLocatorEvent e(f.w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
        int produce = 0;
        tool->processEvent(e, produce);
        if (produce)
            if (PCommand* c = tool->makeCommand(e)) f.log().add(c);
    };
    send(0x601, DPoint(7.5, 5));
    send(0x602, DPoint(7.5, 5));
    send(0x601, DPoint(9.5, 6));
    // The button is still down here. Busy has to fall back to 0 on release, or undo would stay
    // blocked between gestures.
    EXPECT_EQ(tool->isToolBusy(), 1) << "moving";
    send(0x603, DPoint(9.5, 6));
    EXPECT_EQ(tool->isToolBusy(), 0) << "the move made";
}

TEST(PowerMoveTool, StartedFromTheWindowItsHandlesShowAtOnceWithoutAPointerMove) {
    struct PowerMoveStarter {
        PowerMoveStarter() {
            outlineSeams().makePowerMoveTool = [](PSelection* s) -> PTool* { return new PowerMoveGroup(s); };
        }
        ~PowerMoveStarter() { outlineSeams().makePowerMoveTool = nullptr; }
    } starter;
    PowerFixture f(2);
    f.select({0, 1});
    f.w->setZoom(0.05, -10, -10);
    const HWND canvas = f.w->getCanvas()->getHWND();
    // Finishes any pending paint, so that the pixels read next are the settled canvas and not a
    // stale one.
    UpdateWindow(canvas);
    // The pivot sits on the box's centre and the rotation handle 20 pixels
    // right of the middle of its right side, both on bare canvas before the
    // start.
    const GPoint pivot = DozWinGC(f.w).logicalToDevice(DPoint(7.5, 5)),
                 lever = DozWinGC(f.w).logicalToDevice(DPoint(15, 5)) + GPoint(20, 0);
    // Both points must share this colour before the start, as the later checks for a different
    // colour would otherwise prove nothing.
    const uint32_t bare = automation::pixelAt(canvas, pivot.x, pivot.y);
    ASSERT_EQ(automation::pixelAt(canvas, lever.x, lever.y), bare);
    PEvent command(f.w, WM_COMMAND, 1002, 0);
    f.w->processCommandEvent(command);
    auto* tool = dynamic_cast<PowerMoveGroup*>(f.app.getCurrentTool());
    ASSERT_NE(tool, nullptr);
    // What the window has to paint now, and nothing else: no pointer moved.
    UpdateWindow(canvas);
    EXPECT_NE(automation::pixelAt(canvas, pivot.x, pivot.y), bare) << "the pivot shows";
    EXPECT_NE(automation::pixelAt(canvas, lever.x, lever.y), bare) << "the rotation handle shows";
    // The first pointer move over the box keeps them: it does not draw them
    // a second time, which would erase them.
    PLocatorEvent move(f.w->getCanvas(), 0x601, DPoint(3, 3), 0, 0, 0, 0, 0, 0);
    int produce = 0;
    tool->processEvent(move, produce);
    EXPECT_NE(automation::pixelAt(canvas, pivot.x, pivot.y), bare) << "the pivot still shows";
    EXPECT_NE(automation::pixelAt(canvas, lever.x, lever.y), bare) << "the rotation handle still shows";
}

TEST(PowerMoveTool, KeysButEscAndEnterAreLeftToTheWindowSoThatUndoWorks) {
    PowerMoveFixture t;
    t.send(0x601, DPoint(7.5, 5));
    for (int vk : {int('Z'), int('Y'), int(VK_CONTROL), int(VK_DELETE)}) {
        // Built by hand because send() insists on a result of 1, while here 0 is what passes the
        // key on to the window.
        PEvent e(t.f.w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        int produce = 0;
        EXPECT_EQ(t.tool->processEvent(e, produce), 0) << vk;
        EXPECT_EQ(produce, 0) << vk;
    }
    EXPECT_EQ(t.f.app.getCurrentTool(), t.tool);
}

TEST(PowerMoveTool, EscLeavesWithoutACommandAndEnterWhenIdleHandsOverAnEmptyOne) {
    {
        PowerMoveFixture t;
        t.send(0x601, DPoint(7.5, 5));
        t.send(0x602, DPoint(3, 3));
        t.send(0x601, DPoint(20, 5));
        // Esc raises the produce flag in the middle of a drag although no command follows, so a
        // caller has to accept null from makeCommand.
        EXPECT_EQ(t.key(VK_ESCAPE), 1);
        EXPECT_EQ(t.take(), nullptr);
        EXPECT_NE(t.f.app.getCurrentTool(), t.tool);
        EXPECT_FALSE(t.f.log().moreUndos());
        // The drag to (20, 5) was feedback only: the stitches stand where they began, and nothing
        // needs undoing.
        EXPECT_EQ(PowerFixture::points(t.f.seg(0)), "0,0 5,5 0,10");
    }
    {
        PowerMoveFixture t;
        t.send(0x601, DPoint(7.5, 5));
        EXPECT_EQ(t.key(VK_RETURN), 1);
        auto command = t.take();
        auto* meta = dynamic_cast<PMetaHandleCmd*>(command.get());
        ASSERT_TRUE(meta);
        // Enter gives a real command with nothing inside, where Esc gives null. Callers have to
        // tell the two apart.
        EXPECT_EQ(meta->getInnerCommand()->getCommandCount(), 0);
    }
}

TEST(PowerMoveTool, APressReleasedWhereItWasAndADegenerateBoxLeaveWithNothing) {
    {
        PowerMoveFixture t;
        t.send(0x601, DPoint(7.5, 5));
        t.send(0x602, DPoint(3, 3));
        // The release only marks the tool as cancelled and answers 0. Leaving waits for another
        // event.
        EXPECT_EQ(t.send(0x603, DPoint(3, 3)), 0);
        EXPECT_EQ(t.tool->getState(), PowerMoveGroup::kCancel);
        EXPECT_EQ(t.send(0x601, DPoint(7.5, 5)), 1);  // carried out at the next event
        EXPECT_EQ(t.take(), nullptr);
    }
    {
        PowerFixture f(0);
        // All three stitches lie on y = 0, so the box is 20 wide and 0 high, and the constructor
        // goes straight to kCancel.
        auto line = std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(10, 0), PStitch(20, 0)});
        f.design().addSegment(std::move(line));
        PSelection* s = f.select({0});
        auto* tool = new PowerMoveGroup(s);
        f.w->setOwnedTool(tool);
        EXPECT_EQ(tool->getState(), PowerMoveGroup::kCancel);
        // Its first event (the canvas taking the focus as it becomes
        // current) ends it.
        PTool* current = tool;
        f.app.setCurrentTool(current);
        EXPECT_NE(f.app.getCurrentTool(), tool);
        PEvent e;
        EXPECT_EQ(tool->makeCommand(e), nullptr);
        EXPECT_FALSE(f.log().moreUndos());
    }
}

TEST(PowerMoveTool, TheRotateDialogsNinetyTurnsByAQuarterAngleNotByPoints) {
    PowerMoveFixture t;
    t.send(0x601, DPoint(7.5, 5));
    // The script is queued before the event because the dialog is modal: send() returns only once
    // the dialog has closed.
    automation::expectDialog("#7008", [](automation::ModalDialog& d) {
        d.type(1000, "90");
        d.click(IDOK);
    });
    EXPECT_EQ(t.send(0x605, t.tool->getRotationHandle()), 1);
    // 90 degrees is pi / 2, about 1.570796327, so the typed text has been turned into radians.
    EXPECT_NEAR(t.tool->getChange().rotationAngle(), 1.570796327, 1e-9);
    // Passes only when typedAngle is above zero, which shows that the angle was kept as typed and
    // not just worked out from points.
    EXPECT_EQ(t.tool->getChange().typedAngle > 0 ? 0 : 1, 0);
    t.run(t.take());
    DPoint lo, hi;
    t.box(lo, hi);
    // Stitches turn in whole units: the box they span may differ by one.
    EXPECT_NEAR(hi.x - lo.x, 10, 1);
    EXPECT_NEAR(hi.y - lo.y, 15, 1);
    EXPECT_NEAR((lo.x + hi.x) / 2, 7.5, 1);
}

TEST(PowerMoveTool, DraggingTheRotationHandleAQuarterTurnTurnsTheBoxAboutItsCentre) {
    PowerMoveFixture t;
    t.send(0x601, DPoint(7.5, 5));
    const DPoint handle = t.tool->getRotationHandle();
    const DPoint pivot(7.5, 5);
    // Turning an offset (dx, dy) by a quarter gives (-dy, dx). With the handle near (16, 5) the
    // offset is (8.5, 0), which becomes (0, 8.5), so the drag ends near (7.5, 13.5).
    const DPoint quarter = DPoint(-(handle.y - pivot.y), handle.x - pivot.x) + pivot;
    t.send(0x602, handle);
    EXPECT_EQ(t.tool->getState(), PowerMoveGroup::kRotate);
    t.send(0x601, quarter);
    EXPECT_EQ(t.send(0x603, quarter), 1);
    t.run(t.take());
    DPoint lo, hi;
    t.box(lo, hi);
    EXPECT_NEAR(hi.x - lo.x, 10, 1);
    EXPECT_NEAR(hi.y - lo.y, 15, 1);
    EXPECT_NEAR((lo.y + hi.y) / 2, 5, 1);
}

TEST(PowerMoveTool, TheHandlesAndTheInsideShowTheirNamedCursors) {
    PowerMoveFixture t;
    t.send(0x601, DPoint(7.5, 5));  // lays the handles out
    struct Case {
        DPoint at;
        const char* cursor;
        // The shape the platform layer reports for the loaded cursor, checked apart from the
        // resource name because the two differ: "HAND" shows as "fleur".
        const char* shape;
    } cases[] = {{t.tool->getRotationHandle(), "ROTATION_CURSOR", "exchange"},
                 {t.tool->getShearHandle(), "SHEAR_CURSOR", "double_arrow"},
                 {DPoint(3, 3), "HAND", "fleur"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        t.send(0x601, c.at);
        EXPECT_EQ(GetCursor(), LoadCursor(GetModuleHandle(nullptr), c.cursor));
        EXPECT_STREQ(platform::cursors::shapeOf(GetCursor()), c.shape);
    }
}

TEST(PowerMoveTool, AScaleThatIsNoFiniteNumberIsNotTaken) {
    PowerMoveFixture t;
    t.send(0x601, DPoint(7.5, 5));
    t.send(0x602, DPoint(15, 10));  // corner 1
    EXPECT_EQ(t.tool->getState(), PowerMoveGroup::kCornerScale);
    // The infinite point must leave the last finite scale in place without ending the gesture,
    // since the next move still scales.
    t.send(0x601, DPoint(INFINITY, 10));
    EXPECT_TRUE(std::isfinite(t.tool->getChange().scale.a));
    t.send(0x601, DPoint(22.5, 15));  // twice the distance from the centre
    // The corner starts (7.5, 5) from the centre and is now (15, 10) from it, so the factor is 2
    // and the width of 15 becomes 30.
    EXPECT_NEAR(t.tool->getChange().scale.a, 2, 1e-6);
    t.send(0x603, DPoint(22.5, 15));
    t.run(t.take());
    DPoint lo, hi;
    t.box(lo, hi);
    EXPECT_NEAR(hi.x - lo.x, 30, 1);
}

TEST(PowerMoveTool, TheResizeDialogAppliesItsOwnCommandAndTheToolHandsOverNothing) {
    PowerMoveFixture t;
    t.send(0x601, DPoint(7.5, 5));
    automation::expectDialog(ResizeDlg::kTemplate, [](automation::ModalDialog& d) {
        EXPECT_EQ(d.text(ResizeDlg::kWidth), "1.50 mm");
        d.type(ResizeDlg::kWidthPercent, "200");
        d.click(IDOK);
    });
    // The flag is 1 but take() gives null, because the dialog has already logged its own resize.
    // Handing over a second command would scale the box twice.
    EXPECT_EQ(t.send(0x605, DPoint(15, 10)), 1);
    EXPECT_EQ(t.take(), nullptr);
    DPoint lo, hi;
    t.box(lo, hi);
    EXPECT_NEAR(hi.x - lo.x, 30, 1e-9);
    // Only the width percentage was typed, yet the height doubles from 10 to 20 because the dialog
    // keeps the proportions.
    EXPECT_NEAR(hi.y - lo.y, 20, 1e-9);
}

TEST(PowerMoveTool, FeedbackDrawnTwiceLeavesNothing) {
    PowerMoveFixture t;
    t.send(0x601, DPoint(7.5, 5));
    t.send(0x602, DPoint(3, 3));
    // Leaves the drag unfinished on purpose, so that drawPreview has a moved selection to draw.
    t.send(0x601, DPoint(5, 4));
    RecordingDevice recording;
    RasterDevice raster(640, 480);
    raster.setWindow(-20, 40, 30, -20);
    const auto before = raster.snapshot();
    // The recording device shows that the drawing calls cancel in pairs, the raster device that
    // the pixels do.
    for (GDevice* device : {static_cast<GDevice*>(&recording), static_cast<GDevice*>(&raster)}) {
        // XOR flips a pixel back on the second pass, so the state must not change between passes
        // or the two drawings would differ.
        for (int pass = 0; pass < 2; ++pass) {
            t.tool->drawReferenceBox(*device);
            t.tool->drawHandles(*device);
            t.tool->drawPreview(*device);
        }
    }
    EXPECT_TRUE(recording.xorResidue().empty());
    EXPECT_EQ(raster.snapshot(), before);
    // One more single drawing must leave marks. Without this check the test would also pass if
    // nothing were ever drawn.
    t.tool->drawHandles(raster);
    EXPECT_NE(raster.snapshot(), before);
}

}  // namespace
