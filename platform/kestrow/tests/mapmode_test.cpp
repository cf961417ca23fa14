// A logical window laid onto the device area, y growing upward: points and
// lengths convert both ways.
#include "kestrow/GDevice.h"
#include "kestrow/GMapMode.h"
#include <gtest/gtest.h>

namespace {

TEST(GMapMode, LaysTheWindowOntoTheArea) {
    GMapMode m;
    m.setDeviceArea(RECT{0, 0, 640, 480});
    EXPECT_EQ(m.logicalToDevice(DPoint(5, 7)), GPoint(5, 7));    // unmapped: logical is device
    m.setWindow(0, 640, 480, 0);                                 // left, right, top, bottom
    EXPECT_EQ(m.logicalToDevice(DPoint(0, 0)), GPoint(0, 480));  // the bottom-left corner
    EXPECT_EQ(m.logicalToDevice(DPoint(640, 480)), GPoint(640, 0));
    EXPECT_EQ(m.deviceToLogical(GPoint(320, 120)), DPoint(320, 360));
    // A zoomed window: 10 design units per pixel, origin elsewhere.
    m.setWindow(-1000, 5400, 4200, -600);
    EXPECT_EQ(m.deviceToLogical(GPoint(0, 480)), DPoint(-1000, -600));
    EXPECT_EQ(m.logicalToDevice(DPoint(0, 0)), GPoint(100, 420));
    EXPECT_DOUBLE_EQ(m.lengthDeviceToLogical(2), 20);
    EXPECT_DOUBLE_EQ(m.lengthLogicalToDevice(35), 3.5);
    for (GPoint p : {GPoint(0, 0), GPoint(17, 311), GPoint(-40, 900)})
        EXPECT_EQ(m.logicalToDevice(m.deviceToLogical(p)), p);
    m.setWindow(3, 3, 1, 0);  // no width: ignored
    EXPECT_EQ(m.logicalToDevice(DPoint(0, 0)), GPoint(100, 420));
}

}  // namespace

namespace {

// Window-to-viewport: the window's origin on the viewport's, each axis
// scaled by its own extents; a negative extent turns the axis round.
TEST(GMapMode, WindowOntoViewportScalesEachAxisByItself) {
    GMapMode m(GMapMode::kWindowToViewport);
    EXPECT_EQ(m.getKind(), -2);
    m.setWindowOrg(DPoint(-100, 300));
    m.setWindowExt(DPoint(400, -200));  // design units, y upward
    EXPECT_FALSE(m.isMapped()) << "no viewport yet";
    m.setViewportOrg(GPoint(50, 20));
    m.setViewportExt(GPoint(200, 400));  // 0.5 pixel a unit across, 2 down
    ASSERT_TRUE(m.isMapped());
    EXPECT_TRUE(m.hasDeviceArea());
    const struct {
        DPoint logical;
        GPoint device;
    } cases[] = {
        {DPoint(-100, 300), GPoint(50, 20)},    // the origins
        {DPoint(300, 100), GPoint(250, 420)},   // origin + extent: the far corner
        {DPoint(100, 200), GPoint(150, 220)},   // the middle
        {DPoint(-300, 350), GPoint(-50, -80)},  // outside, on both sides
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m.logicalToDevice(c.logical), c.device) << c.logical.x << "," << c.logical.y;
        EXPECT_EQ(m.deviceToLogical(c.device), c.logical) << c.device.x << "," << c.device.y;
    }
    EXPECT_DOUBLE_EQ(m.lengthLogicalToDevice(40), 20);
    // A turned viewport axis turns the picture: origin still on origin.
    m.setViewportOrg(GPoint(250, 20));
    m.setViewportExt(GPoint(-200, 400));
    EXPECT_EQ(m.logicalToDevice(DPoint(-100, 300)), GPoint(250, 20));
    EXPECT_EQ(m.logicalToDevice(DPoint(300, 100)), GPoint(50, 420));
    // An empty extent keeps the mapping as it was; a mapping of the other
    // kind takes no window or viewport.
    m.setWindowExt(DPoint(0, -200));
    EXPECT_EQ(m.logicalToDevice(DPoint(300, 100)), GPoint(50, 420));
    GMapMode plain;
    plain.setWindowExt(DPoint(10, 10));
    plain.setViewportExt(GPoint(10, 10));
    EXPECT_FALSE(plain.isMapped());
}

// A device's whole mapping can be kept, replaced and selected again: the
// kept one comes back as it was, unmapped included.
TEST(GMapMode, ADeviceSelectsAKeptMappingAgain) {
    GDevice device;
    const GMapMode kept = device.getMapMode();
    GMapMode picture(GMapMode::kWindowToViewport);
    picture.setWindowOrg(DPoint(0, 100));
    picture.setWindowExt(DPoint(100, -100));
    picture.setViewportOrg(GPoint(10, 10));
    picture.setViewportExt(GPoint(50, 50));
    device.setMapMode(picture);
    EXPECT_EQ(device.logicalToDevice(DPoint(100, 0)), GPoint(60, 60));
    EXPECT_EQ(device.getDeviceArea().right, 60);
    device.setMapMode(kept);
    EXPECT_FALSE(device.isMapped());
    EXPECT_FALSE(device.getMapMode().hasDeviceArea());
    EXPECT_EQ(device.logicalToDevice(DPoint(100, 0)), GPoint(100, 0));
}

}  // namespace
