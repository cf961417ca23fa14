// Drawing on a design window in design units: contexts that map the view
// extent onto the canvas, and the two drawing devices the tests look through
// (a recording one with a ledger of self-erasing draws, a raster one with
// real pixels) keeping one contract: feedback drawn twice leaves nothing.
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/corvane/RecordingDevice.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using apptest::StartedApp;
using apptest::TestDesignWin;

namespace {

TEST(DesignWindowContext, MapsTheViewExtentAsItStandsWhenMade) {
    StartedApp app;
    auto* win = app.openWindow<TestDesignWin>(false);
    GPoint size = win->getCanvas()->getClientSize();
    ASSERT_GT(size.x, 100);
    win->setZoom(1.0, 0, 0);  // one design unit a pixel, the origin at the bottom-left
    const float* e = win->getViewExtent();
    DesWinGC before(win);
    EXPECT_EQ(before.logicalToDevice(DPoint(0, 0)), GPoint(0, size.y));
    EXPECT_EQ(before.logicalToDevice(DPoint(e[2], e[1])), GPoint(size.x, 0));
    EXPECT_EQ(before.deviceToLogical(GPoint(10, size.y - 20)), DPoint(10, 20));
    EXPECT_DOUBLE_EQ(before.lengthDeviceToLogical(5), 5);

    win->setZoom(0.5, 40, 30);
    PchWinGC after(win);
    EXPECT_EQ(after.logicalToDevice(DPoint(40, 30)), GPoint(0, size.y));
    EXPECT_EQ(after.logicalToDevice(DPoint(50, 35)), GPoint(20, size.y - 10));
    EXPECT_DOUBLE_EQ(after.lengthDeviceToLogical(2), 1);
    // The first context keeps the mapping it was made with.
    EXPECT_EQ(before.logicalToDevice(DPoint(50, 35)), GPoint(50, size.y - 35));

    // Inverted lines through a context show on the canvas and go again.
    HWND canvas = win->getCanvas()->getHWND();
    uint32_t under = platform::automation::pixelAt(canvas, 20, size.y - 10);
    for (int pass = 0; pass < 2; ++pass) {
        PchWinGC gc(win);
        gc.setXOR(1);
        gc.setPen(GPen(GColor::White));
        gc.moveTo(50, 30);
        gc.lineTo(50, 60);
        if (pass == 0) {
            EXPECT_EQ(platform::automation::pixelAt(canvas, 20, size.y - 10), under ^ 0xFFFFFFu);
        }
    }
    EXPECT_EQ(platform::automation::pixelAt(canvas, 20, size.y - 10), under);
}

// Feedback as tools draw it: lines and boxes in XOR or NOT, in several pens.
struct Figure {
    int rop;  // R2_XORPEN or R2_NOT
    GPen pen;
    DPoint a, b;
    bool box;
};
void drawingDraw(GDevice& d, const Figure& f) {
    d.setPen(f.pen);
    if (f.rop == R2_NOT)
        d.setNOT(1);
    else
        d.setXOR(1);
    if (f.box) {
        d.rectangle(f.a, f.b);
    } else {
        d.moveTo(f.a);
        d.lineTo(f.b);
    }
    d.setXOR(0);
}
const Figure kFeedback[] = {
    {R2_XORPEN, GPen(GColor::DarkGrey), {10, 10}, {300, 10}, false},
    {R2_XORPEN, GPen(GColor::DarkGrey), {150, 0}, {150, 200}, false},
    {R2_XORPEN, GPen(GColor::White, 2), {20, 30}, {220, 170}, true},
    {R2_NOT, GPen(GColor::Black), {5, 190}, {290, 40}, false},
    {R2_XORPEN, GPen(GColor(10, 200, 30), 1, 1), {0, 100}, {320, 100}, false},
};

TEST(DrawingDevices, FeedbackDrawnTwiceInAnyOrderLeavesNothing) {
    RecordingDevice rec(320, 200);
    RasterDevice raster(320, 200, RGB(0x80, 0x80, 0x80));
    for (GDevice* d : {static_cast<GDevice*>(&rec), static_cast<GDevice*>(&raster)}) d->setWindow(0, 320, 200, 0);
    std::vector<uint32_t> clean = raster.snapshot();

    for (const Figure& f : kFeedback) {
        drawingDraw(rec, f);
        drawingDraw(raster, f);
    }
    EXPECT_EQ(rec.xorResidue().size(), std::size(kFeedback));
    EXPECT_NE(raster.snapshot(), clean);
    TempDir dir;
    EXPECT_TRUE(raster.writePng(dir.file("feedback.png")));

    // The second time round in the opposite order.
    for (auto it = std::rbegin(kFeedback); it != std::rend(kFeedback); ++it) {
        drawingDraw(rec, *it);
        drawingDraw(raster, *it);
    }
    EXPECT_TRUE(rec.xorResidue().empty());
    EXPECT_EQ(raster.snapshot(), clean);
    EXPECT_EQ(rec.figures().size(), 2 * std::size(kFeedback));
}

TEST(DrawingDevices, TheLedgerKeepsWhatWasNotDrawnTheSameWayAgain) {
    struct Case {
        const char* what;
        Figure second;
        size_t residue;
    } cases[] = {
        {"the same line", kFeedback[0], 0},
        {"one pixel further", {R2_XORPEN, GPen(GColor::DarkGrey), {10, 11}, {300, 11}, false}, 2},
        {"another pen", {R2_XORPEN, GPen(GColor::White), {10, 10}, {300, 10}, false}, 2},
        {"inverted instead", {R2_NOT, GPen(GColor::DarkGrey), {10, 10}, {300, 10}, false}, 2},
        // Without its end point, a line drawn back covers other pixels.
        {"from the other end", {R2_XORPEN, GPen(GColor::DarkGrey), {300, 10}, {10, 10}, false}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDevice rec(320, 200);
        rec.setWindow(0, 320, 200, 0);
        drawingDraw(rec, kFeedback[0]);
        drawingDraw(rec, c.second);
        EXPECT_EQ(rec.xorResidue().size(), c.residue);
    }
    // Plain drawing is listed but never owes an erasure.
    RecordingDevice rec(320, 200);
    rec.moveTo(0, 0);
    rec.lineTo(10, 10);
    ASSERT_EQ(rec.figures().size(), 1u);
    EXPECT_EQ(rec.figures()[0].device[1], GPoint(10, 10));
    EXPECT_TRUE(rec.xorResidue().empty());
}

}  // namespace
