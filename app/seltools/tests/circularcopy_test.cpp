// The circular copy tool: the dialog it opens and always closes again, the
// handles it lets the user drag, and its preview.
#include "app/seltools/tests/PowerFixture.h"
#include "designwin/PCanvas.h"
#include "editcmds/AddSegListCmd.h"
#include "kestrow/PInputEvent.h"
#include "seltools/CircularCopy.h"
#include "seltools/CircularCopyDlg.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/corvane/RecordingDevice.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/cursors.h"
#include <gtest/gtest.h>

using powertest::PowerFixture;
namespace automation = platform::automation;

namespace {

PLocatorEvent locatorAt(DesignWin* w, UINT code, const DPoint& at, int shift = 0) {
    return PLocatorEvent(w->getCanvas(), code, at, 0, 0, shift, 0, 0, 0);
}

PEvent keyFor(DesignWin* w, int key) { return PEvent(w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>(key), 0); }

// The tool over a window of two selected stitch segments, made current.
struct CopyToolFixture {
    // The tool's first event (the canvas taking the focus as it becomes
    // current) opens the dialog, in the user's unit at that time.
    explicit CopyToolFixture(bool metric = true) : f(2) {
        if (metric)
            f.app.user.getUnitPreferences()->setMetric();
        else
            f.app.user.getUnitPreferences()->setImperial();
        selection = f.select({0, 1});
        // Near enough that a handle's 5 pixels are a quarter of a unit.
        f.w->setZoom(0.05, -10, -10);
        tool = new CircularCopy(selection);
        f.w->setOwnedTool(tool);
        PTool* t = tool;
        f.app.setCurrentTool(t);
    }
    // The first event opens the dialog.
    automation::ModalDialog open() {
        PLocatorEvent move = locatorAt(f.w, 0x601, DPoint(-1000, -1000));
        int produce = 0;
        EXPECT_EQ(tool->processEvent(move, produce), 1);
        EXPECT_TRUE(tool->getDialog());
        return automation::ModalDialog(tool->getDialog() ? tool->getDialog()->m_hWnd : nullptr);
    }
    // A key ends the tool after the dialog closed: what it hands over.
    std::unique_ptr<PCommand> finish() {
        PEvent key = keyFor(f.w, 'A');
        int produce = 0;
        tool->processEvent(key, produce);
        EXPECT_EQ(produce, 1);
        return std::unique_ptr<PCommand>(tool->makeCommand(key));
    }
    PowerFixture f;
    PSelection* selection = nullptr;
    CircularCopy* tool = nullptr;
};

TEST(CircularCopyTool, TheDialogOpensWithSevenObjectsThirtyMillimetresAndAFullCircle) {
    CopyToolFixture t;
    automation::ModalDialog d = t.open();
    EXPECT_EQ(d.caption(), "Circular Copy");
    EXPECT_EQ(d.text(CircularCopyDlg::kCount), "7");
    EXPECT_EQ(d.text(CircularCopyDlg::kRadius), "30.00 mm");
    EXPECT_EQ(d.text(CircularCopyDlg::kAngle), "51.0");
    EXPECT_FALSE(IsWindowEnabled(d.item(CircularCopyDlg::kAngle)));
    // The selection's box runs 0..15 by 0..10; the rotation point lies 300
    // units to the right of its centre, six copies round it.
    EXPECT_EQ(t.tool->getAnchor(), DPoint(7.5, 5));
    EXPECT_NEAR(t.tool->getRotationPoint().x, 307.5, 1e-9);
    EXPECT_EQ(t.tool->getCopyPositions().size(), 6u);
    struct Step {
        const char* count;
        const char* shown;
        const char* angle;
        size_t copies;
    } steps[] = {{"0", "1", "360.0", 0},
                 {"8", "8", "45.0", 7},
                 {"abc", "1", "360.0", 0},
                 {"-4", "-4", "-90.0", 0},
                 // No upper limit: past 360 objects the whole-degree angle is 0.
                 {"400", "400", "0.0", 399}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.count);
        d.setText(CircularCopyDlg::kCount, s.count);
        EXPECT_EQ(d.text(CircularCopyDlg::kCount), s.shown);
        EXPECT_EQ(d.text(CircularCopyDlg::kAngle), s.angle);
        EXPECT_EQ(t.tool->getCopyPositions().size(), s.copies);
    }
}

// As a person first sees it beside the design.
TEST(CircularCopyTool, TheDialogLooksAsReviewed) {
    CopyToolFixture t;
    automation::ModalDialog d = t.open();
    TempDir dir;
    const std::string png = dir.file("dialog-circular-copy.png");
    ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
    EXPECT_GOLDEN(png, "dialog-circular-copy");
}

TEST(CircularCopyTool, TypedNumbersThatAreNoFiniteNumberChangeNothing) {
    CopyToolFixture t;
    automation::ModalDialog d = t.open();
    d.click(CircularCopyDlg::kFullCircle);  // the angle may be typed
    d.setText(CircularCopyDlg::kAngle, "60");
    EXPECT_EQ(t.tool->getStepAngle(), 60);
    for (const char* typed : {"inf", "nan", "1e999"}) {
        d.setText(CircularCopyDlg::kAngle, typed);
        EXPECT_EQ(t.tool->getStepAngle(), 60) << typed;
        d.setText(CircularCopyDlg::kRadius, typed);
        EXPECT_NEAR(t.tool->getRotationPoint().x, 307.5, 1e-9) << typed;
    }
    d.setText(CircularCopyDlg::kRadius, "1e20");
    EXPECT_NEAR(t.tool->getRotationPoint().x, 307.5, 1e-9);
    d.setText(CircularCopyDlg::kCount, "99999999999999999999");
    EXPECT_EQ(t.tool->getCopyPositions().size(), 6u);
}

TEST(CircularCopyTool, ADistanceWithoutAUnitIsReadInTheDialogsUnit) {
    CopyToolFixture t(false);
    automation::ModalDialog d = t.open();
    d.setText(CircularCopyDlg::kRadius, "1");
    EXPECT_NEAR(t.tool->getDialog()->getRadius(), 25.4, 1e-9);
    EXPECT_NEAR(t.tool->getRotationPoint().x, 7.5 + 254, 1e-9);
    d.setText(CircularCopyDlg::kRadius, "10 mm");
    EXPECT_NEAR(t.tool->getDialog()->getRadius(), 10, 1e-9);
}

// OK or Cancel ends the tool at once: the preview goes, the copies (after
// OK) are in the design and the log without another event on the canvas,
// and the default tool is current.
TEST(CircularCopyTool, OkAddsEveryCopyInOneStepAtOnceAndCancelAddsNothing) {
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        CopyToolFixture t;
        automation::ModalDialog d = t.open();
        HWND dialog = d.hwnd();
        d.setText(CircularCopyDlg::kCount, "9");
        d.click(CircularCopyDlg::kFullCircle);
        d.setText(CircularCopyDlg::kAngle, "45");
        d.click(ok ? IDOK : IDCANCEL);
        EXPECT_EQ(t.tool->getState(), CircularCopy::kNotStarted);
        EXPECT_FALSE(IsWindow(dialog) && IsWindowVisible(dialog));
        EXPECT_EQ(t.tool->getDialog(), nullptr);
        EXPECT_NE(t.f.app.getCurrentTool(), static_cast<PTool*>(t.tool));
        // Nine objects at 45 degrees: eight copies of both segments, the
        // eighth on the selection itself.
        EXPECT_EQ(t.f.design().numSegs(), ok ? 2 + 16 : 2);
        // Nothing is left to hand over later.
        PEvent key = keyFor(t.f.w, 'A');
        EXPECT_EQ(t.tool->makeCommand(key), nullptr);
        if (!ok) continue;
        t.f.log().undo();
        EXPECT_EQ(t.f.design().numSegs(), 2);
        t.f.log().execute();
        EXPECT_EQ(t.f.design().numSegs(), 18);
    }
}

TEST(CircularCopyTool, SwitchingToolsOrDestroyingTheToolClosesTheDialog) {
    {
        CopyToolFixture t;
        HWND dialog = t.open().hwnd();
        PTool* none = nullptr;
        t.f.app.setCurrentTool(none);
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(t.tool->getState(), CircularCopy::kNotStarted);
    }
    {
        PowerFixture f(2);
        PSelection* s = f.select({0, 1});
        auto tool = std::make_unique<CircularCopy>(s);
        PLocatorEvent move = locatorAt(f.w, 0x601, DPoint(-1000, -1000));
        int produce = 0;
        tool->processEvent(move, produce);
        HWND dialog = tool->getDialog()->m_hWnd;
        ASSERT_TRUE(IsWindow(dialog));
        tool.reset();
        EXPECT_FALSE(IsWindow(dialog));
    }
}

TEST(CircularCopyTool, DraggingTheRotationPointMovesItAtTheDialogsDistanceOrKeepsItWithShift) {
    CopyToolFixture t;
    automation::ModalDialog d = t.open();
    {
        RecordingDevice device;
        t.tool->drawPreview(device);  // the handle radius in this device
        t.tool->drawPreview(device);
    }
    const DPoint centre = t.tool->getRotationPoint();
    int produce = 0;
    PLocatorEvent press = locatorAt(t.f.w, 0x602, centre);
    t.tool->processEvent(press, produce);
    EXPECT_EQ(t.tool->getState(), CircularCopy::kDraggingCentre);
    // Without Shift the distance follows the pointer: 100 units is 10 mm.
    PLocatorEvent move = locatorAt(t.f.w, 0x601, DPoint(7.5, 105));
    t.tool->processEvent(move, produce);
    EXPECT_EQ(d.text(CircularCopyDlg::kRadius), "10.00 mm");
    EXPECT_NEAR(t.tool->getRotationPoint().y, 105, 1e-9);
    // With Shift only the direction turns.
    PLocatorEvent turn = locatorAt(t.f.w, 0x601, DPoint(500, 5), 1);
    t.tool->processEvent(turn, produce);
    EXPECT_NEAR(t.tool->getRotationPoint().x, 107.5, 1e-9);
    EXPECT_NEAR(t.tool->getRotationPoint().y, 5, 1e-9);
    PLocatorEvent release = locatorAt(t.f.w, 0x603, DPoint(500, 5));
    t.tool->processEvent(release, produce);
    EXPECT_EQ(t.tool->getState(), CircularCopy::kDialogOpen);
    PEvent key = keyFor(t.f.w, 'A');
    EXPECT_EQ(t.tool->processEvent(key, produce), 0);  // keys go on while the dialog is open
}

TEST(CircularCopyTool, ThePointerOnAHandleShowsThePointCursorAndOffItTheArrow) {
    CopyToolFixture t;
    t.open();
    {
        RecordingDevice device;
        t.tool->drawPreview(device);  // the handle radius in this device
        t.tool->drawPreview(device);
    }
    int produce = 0;
    PLocatorEvent onHandle = locatorAt(t.f.w, 0x601, t.tool->getRotationPoint());
    t.tool->processEvent(onHandle, produce);
    EXPECT_EQ(GetCursor(), LoadCursor(GetModuleHandle(nullptr), "POINT_D"));
    EXPECT_STREQ(platform::cursors::shapeOf(GetCursor()), "tcross");
    PLocatorEvent away = locatorAt(t.f.w, 0x601, DPoint(-1000, -1000));
    t.tool->processEvent(away, produce);
    EXPECT_STREQ(platform::cursors::shapeOf(GetCursor()), "left_ptr");
}

TEST(CircularCopyTool, ThePreviewDrawnTwiceLeavesNothing) {
    CopyToolFixture t;
    t.open();
    RecordingDevice recording;
    t.tool->drawPreview(recording);
    EXPECT_FALSE(recording.xorResidue().empty());
    t.tool->drawPreview(recording);
    EXPECT_TRUE(recording.xorResidue().empty());
    RasterDevice raster(640, 480);
    raster.setWindow(-400, 400, 300, -300);
    const auto before = raster.snapshot();
    t.tool->drawPreview(raster);
    EXPECT_NE(raster.snapshot(), before);
    t.tool->drawPreview(raster);
    EXPECT_EQ(raster.snapshot(), before);
}

}  // namespace
