// A logical window laid onto the device area, y growing upward: points and
// lengths convert both ways.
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
