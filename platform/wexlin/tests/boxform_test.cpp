// Box forms: corners in zig-zag order, and a box that the user moved,
// turned or stretched maps its source and back exactly.
#include "wexlin/PBoxForm.h"
#include <gtest/gtest.h>

namespace {

TEST(PBoxForm, CornersAreInZigZagOrder) {
    PBoxForm b(DPoint(0, 0), DPoint(40, 20));
    EXPECT_EQ(b.getCornerHandle(0), DPoint(0, 20));   // top-left
    EXPECT_EQ(b.getCornerHandle(1), DPoint(40, 20));  // top-right
    EXPECT_EQ(b.getCornerHandle(2), DPoint(0, 0));    // bottom-left
    EXPECT_EQ(b.getCornerHandle(3), DPoint(40, 0));   // opposite 0
    EXPECT_EQ(b.getSideHandle(0), DPoint(20, 20));
    EXPECT_EQ(b.getSideHandle(1), DPoint(40, 10));
    EXPECT_EQ(b.getHandleHit(DPoint(41, -1), 1.5), 3);
    EXPECT_EQ(b.getHandleHit(DPoint(20, 21), 1.5), 4);
    EXPECT_EQ(b.getHandleHit(DPoint(20, 10), 1.5), -1);
    PBoxForm fromCorners(0, 20, 99, 99, 0, 0, 40, 0);
    EXPECT_EQ(fromCorners.getCornerHandle(1), DPoint(40, 20));  // corner 1 follows the others
}

TEST(PBoxForm, XformInverseIsExactForEveryChange) {
    struct Case {
        const char* what;
        void (*change)(PBoxForm&);
    };
    const Case cases[] = {
        {"untouched", [](PBoxForm&) {}},
        {"moved", [](PBoxForm& b) { b.moverel(-1234.5, 77.25); }},
        {"turned", [](PBoxForm& b) { b.transform(P2DTrans::rotation(0.7)); }},
        {"stretched", [](PBoxForm& b) { b.transform(P2DTrans::scaling(3.5, 0.01)); }},
        {"sheared",
         [](PBoxForm& b) {
             b.transform(P2DTrans{1, 0.8, 5, 0, 1, -3});
         }},
        {"mirrored", [](PBoxForm& b) { b.transform(P2DTrans::scaling(-1, 1)); }},
    };
    const DPoint points[] = {{-10, 5}, {0, 0}, {17.5, 3.25}, {40, 20}, {1e4, -3e3}};
    for (const Case& c : cases) {
        PBoxForm b(DPoint(-10, 0), DPoint(40, 20));
        c.change(b);
        for (const DPoint& p : points) {
            DPoint back = b.xforminv(b.xform(p));
            EXPECT_NEAR(back.x, p.x, 1e-9) << c.what;
            EXPECT_NEAR(back.y, p.y, 1e-9) << c.what;
        }
        EXPECT_TRUE(b.inside(b.xform(DPoint(15, 10)))) << c.what;
        EXPECT_FALSE(b.inside(b.xform(DPoint(41, 10)))) << c.what;
        // The corners are the images of the source's corners.
        EXPECT_NEAR(b.xform(DPoint(-10, 0)).x, b.getCornerHandle(2).x, 1e-9) << c.what;
        EXPECT_NEAR(b.xform(DPoint(40, 20)).y, b.getCornerHandle(1).y, 1e-9) << c.what;
    }
}

}  // namespace
