// Simple-path curves drawn in XOR: drawn once they show, drawn again they
// are gone, and the device keeps its pen and raster mode.
#include "fosmere/GDeviceSimplePathDrawer.h"
#include "kestrow/GMemoryDevice.h"
#include <gtest/gtest.h>

namespace {

SimplePath drawerSquare(int closed) {
    SimplePath p;
    p.addTriple(SimplePathVertexTriple(DPoint(5, 5)));
    p.addTriple({{20, 0}, {35, 5}, {40, 20}, 0});
    p.addTriple(SimplePathVertexTriple(DPoint(35, 35)));
    p.addTriple(SimplePathVertexTriple(DPoint(5, 35)));
    p.setClosed(closed);
    return p;
}

TEST(GDeviceSimplePathDrawer, DrawingTwiceLeavesThePixelsAsTheyWere) {
    for (int closed : {0, 1}) {
        GMemoryDevice device(48, 48);
        const imaging::Image before = device.getImage();
        int rop = device.getRasterMode();
        GPen pen = device.getPen();
        SimplePath path = drawerSquare(closed);
        GDeviceSimplePathDrawer drawer(device, 0);
        drawer.xorDrawPath(path);
        const imaging::Image once = device.getImage();
        EXPECT_NE(once.pixels, before.pixels) << closed;
        EXPECT_EQ(device.getRasterMode(), rop);
        EXPECT_EQ(device.getPen(), pen);
        // The closing piece shows only on the closed path.
        EXPECT_EQ(once.pixels[static_cast<size_t>(35 * 48 + 20)] != 0xFFFFFF, true);
        EXPECT_EQ(once.pixels[static_cast<size_t>(20 * 48 + 5)] != 0xFFFFFF, closed == 1) << closed;
        std::unique_ptr<SimplePathDrawerCurveRep> rep(drawer.createCurveRep());
        path.initializeDrawerCurveRep(*rep);
        drawer.xorDrawCurve(*rep);
        EXPECT_EQ(device.getImage().pixels, before.pixels) << closed;
    }
}

TEST(GDeviceSimplePathDrawer, AnEmptyOrSingleVertexCurveDrawsNothing) {
    GMemoryDevice device(16, 16);
    const imaging::Image before = device.getImage();
    GDeviceSimplePathDrawer drawer(device, 0);
    SimplePath one;
    one.addTriple(SimplePathVertexTriple(DPoint(3, 3)));
    drawer.xorDrawPath(one);
    drawer.xorDrawPath(SimplePath());
    EXPECT_EQ(device.getImage().pixels, before.pixels);
}

// A vertex with one handle out of its mark and one inside it: the mark and
// the far handle show, drawing again takes them off.
TEST(GDeviceSimplePathDrawer, AVertexTripleShowsItsMarkAndFarHandleAndIsTakenOffAgain) {
    GMemoryDevice device(48, 48);
    const imaging::Image before = device.getImage();
    const int rop = device.getRasterMode();
    const GPen pen = device.getPen();
    GDeviceSimplePathDrawer drawer(device, 0);
    const SimplePathVertexTriple t({21, 20}, {20, 20}, {40, 20}, 0);
    drawer.xorDrawVertexTriple(t, 3);
    const imaging::Image once = device.getImage();
    auto at = [&](int x, int y) { return once.pixels[static_cast<size_t>(y * 48 + x)]; };
    EXPECT_NE(at(17, 20), 0xFFFFFFu) << "the mark's left side";
    EXPECT_NE(at(30, 20), 0xFFFFFFu) << "the out handle";
    EXPECT_EQ(at(20, 20), 0xFFFFFFu) << "the near in handle draws nothing inside the mark";
    EXPECT_EQ(device.getRasterMode(), rop);
    EXPECT_EQ(device.getPen(), pen);
    drawer.xorDrawVertexTriple(t, 3);
    EXPECT_EQ(device.getImage().pixels, before.pixels);
}

}  // namespace
