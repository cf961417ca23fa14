// Box forms: corners in zig-zag order, and a box that the user moved,
// turned or stretched maps its source and back exactly.
#include "wexlin/PBoxForm.h"
#include "wexlin/PBoxFormHandles.h"
#include <cmath>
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

namespace {

TEST(PBoxFormHits, KindsSidesAndAxesFollowTheZigZagOrder) {
    PBoxForm b(DPoint(0, 0), DPoint(100, 50));
    struct Case {
        DPoint at;
        int handle, kind;
    };
    const Case cases[] = {
        {{1, 49}, 0, 3}, {{99, 1}, 3, 3}, {{50, 51}, 4, 1}, {{-1, 25}, 7, 1}, {{50, 25}, -1, 0},
    };
    for (const Case& c : cases) {
        PBoxFormHitToken t = b.hit(c.at.x, c.at.y, 2);
        EXPECT_EQ(t.handle, c.handle) << c.at.x << "," << c.at.y;
        EXPECT_EQ(t.isHit(), c.kind);
    }
    // Side indexes: 0 left, 1 right (along x), 2 bottom, 3 top (along y).
    const std::pair<DPoint, int> sides[] = {{{0, 25}, 0}, {{100, 20}, 1}, {{40, 0}, 2}, {{60, 50}, 3}};
    for (const auto& [at, index] : sides) {
        int side = -1;
        EXPECT_EQ(b.hitSide(at, 0.02, side).isHit(), 1);
        EXPECT_EQ(side, index);
    }
    int untouched = 7;
    EXPECT_EQ(b.hitSide(DPoint(50, 25), 0.02, untouched).isHit(), 0);
    EXPECT_EQ(untouched, 7);

    int corner = -1;
    const PBoxFormHitToken grabbed{1};
    EXPECT_EQ(*b.getHandleOnAxis(grabbed, 0, corner), b.getCornerHandle(0));
    EXPECT_EQ(corner, 1);
    EXPECT_EQ(*b.getHandleOnAxis(grabbed, 1, corner), b.getCornerHandle(3));
    EXPECT_EQ(*b.getHandleOnAxis(grabbed, 2, corner), b.getCornerHandle(2));
    EXPECT_EQ(b.getHandleOnAxis(PBoxFormHitToken{5}, 0, corner), nullptr);
    b.getHandleHit(grabbed)->moveabs(DPoint(120, 60));
    EXPECT_EQ(b.getCornerHandle(1), DPoint(120, 60));
    int first = 1, second = 1;
    b.getBridgeFlags(first, second);
    EXPECT_EQ(first + second, 0);
}

TEST(PBoxFormHits, AnEnvelopeSideBendsBothWaysAndTurnsWithTheBox) {
    PBoxForm b(DPoint(0, 0), DPoint(100, 50));
    PBaseXForm* plain = b.getSideHit(PBoxFormHitToken{5});  // right
    ASSERT_NE(plain, nullptr);
    plain->relmove(10, 0);  // a plain side moves straight, corners and all
    EXPECT_EQ(b.getCornerHandle(1), DPoint(110, 50));
    EXPECT_EQ(b.getCornerHandle(3), DPoint(110, 0));

    PBoxForm e(DPoint(0, 0), DPoint(100, 50));
    e.setEnvelope(1);
    PBaseXForm* side = e.getSideHit(PBoxFormHitToken{5});
    side->relmove(10, 5);
    EXPECT_EQ(e.getCornerHandle(1), DPoint(100, 50));  // the corners stay
    EXPECT_EQ(side->getType(), 3);
    EXPECT_EQ(side->getControlPoint(), DPoint(110, 30));
    EXPECT_NEAR(side->point(0.5).x, 110, 1e-9);
    EXPECT_NEAR(side->point(0.5).y, 30, 1e-9);
    EXPECT_EQ(side->point(0), side->startPoint());
    EXPECT_EQ(side->point(1), side->endPoint());
    int first = 0, second = 0;
    e.getBridgeFlags(first, second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Its bend handle is hit as a bend (kind 2), the side's line as a side.
    EXPECT_EQ(e.hit(110, 30, 1).isHit(), 2);
    int index = -1;
    EXPECT_EQ(e.hitSide(DPoint(105, 40), 0.02, index).isHit(), 1);
    EXPECT_EQ(index, 1);
    PBoxForm copy(e);
    copy.transform(P2DTrans::scaling(2, 2));
    EXPECT_EQ(copy.getControlPoint(1), DPoint(220, 60));
    EXPECT_EQ(e.getControlPoint(1), DPoint(110, 30));  // the copy has its own sides
    side->relmove(-10, -5);
    e.getBridgeFlags(first, second);
    EXPECT_EQ(second, 0);
}

TEST(PBoxFormHits, ABendHandleMovedBendsItsSideThroughThePointAndTheCornersStay) {
    PBoxForm e(DPoint(0, 0), DPoint(100, 50));
    e.setEnvelope(1);
    e.getSide(1)->relmove(10, 0);  // the right side bent out: its handle at (110, 25)
    const PBoxFormHitToken bend = e.hit(110, 25, 1);
    ASSERT_EQ(bend.handle, 9);
    PBoxPoint* handle = e.getHandleHit(bend);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(*handle, DPoint(110, 25));
    // Further out and down, then back to straight: each time the side's
    // middle goes through the point, and nothing else moves.
    for (DPoint to : {DPoint(130, 15), DPoint(100, 25)}) {
        SCOPED_TRACE(to.x);
        handle = e.getHandleHit(bend);
        handle->moveabs(to);
        e.resetMidHandles();
        EXPECT_EQ(e.getControlPoint(1), to);
        EXPECT_NEAR(e.sidePoint(1, 0.5).x, to.x, 1e-9);
        EXPECT_NEAR(e.sidePoint(1, 0.5).y, to.y, 1e-9);
        EXPECT_EQ(e.getCornerHandle(1), DPoint(100, 50));
        EXPECT_EQ(e.getCornerHandle(3), DPoint(100, 0));
        EXPECT_EQ(e.getControlPoint(0), DPoint(50, 50));
    }
    EXPECT_EQ(e.isWarped(), 0) << "back to straight";

    // The same through the handle move that commands make; a copy keeps
    // its own bend handles, a plain box has none, and a point that is not
    // finite moves nothing.
    PBoxForm f(DPoint(0, 0), DPoint(100, 50));
    f.setEnvelope(1);
    EXPECT_EQ(moveBoxHandle(f, PBoxFormHitToken{8}, DPoint(50, 70)), 0);
    EXPECT_EQ(f.getControlPoint(0), DPoint(50, 70));
    PBoxForm copy(f);
    copy.getHandleHit(PBoxFormHitToken{8})->moveabs(DPoint(50, 90));
    copy.resetMidHandles();
    EXPECT_EQ(copy.getControlPoint(0), DPoint(50, 90));
    EXPECT_EQ(f.getControlPoint(0), DPoint(50, 70));
    EXPECT_EQ(moveBoxHandle(f, PBoxFormHitToken{8}, DPoint(NAN, 0)), 1);
    EXPECT_EQ(f.getControlPoint(0), DPoint(50, 70));
    PBoxForm plain(DPoint(0, 0), DPoint(100, 50));
    EXPECT_EQ(plain.getHandleHit(PBoxFormHitToken{8}), nullptr);
    EXPECT_EQ(moveBoxHandle(plain, PBoxFormHitToken{8}, DPoint(50, 70)), 1);
    EXPECT_TRUE(plain == PBoxForm(DPoint(0, 0), DPoint(100, 50)));
}

}  // namespace

namespace {

TEST(PBoxFormWarp, ABentSideCarriesTheSurfaceAndUnwarpFindsEveryPointBack) {
    PBoxForm box(DPoint(0, 0), DPoint(40, 20));
    box.setEnvelope(1);
    // Straight sides: warp is the box's own affine map.
    EXPECT_EQ(box.isWarped(), 0);
    EXPECT_EQ(box.warp(DPoint(13, 7)), box.xform(DPoint(13, 7)));
    box.getSide(1)->relmove(10, 4);  // the right side bent out and up
    box.getSide(0)->relmove(0, -3);  // the top bent in
    ASSERT_EQ(box.isWarped(), 1);
    // Corners stay; each source side lands on its drawn side, the middles on
    // the bend handles.
    EXPECT_NEAR(box.warp(DPoint(40, 0)).distance(box.getCornerHandle(3)), 0, 1e-12);
    EXPECT_NEAR(box.warp(DPoint(0, 20)).distance(box.getCornerHandle(0)), 0, 1e-12);
    EXPECT_NEAR(box.warp(DPoint(40, 10)).distance(box.getControlPoint(1)), 0, 1e-12);
    EXPECT_NEAR(box.warp(DPoint(20, 20)).distance(box.getControlPoint(0)), 0, 1e-12);
    EXPECT_NEAR(box.warp(DPoint(40, 15)).distance(box.sidePoint(1, 0.25)), 0, 1e-12);
    // The left and bottom sides are not bent: their points stay put.
    EXPECT_NEAR(box.warp(DPoint(0, 5)).distance(DPoint(0, 5)), 0, 1e-12);
    EXPECT_NEAR(box.warp(DPoint(30, 0)).distance(DPoint(30, 0)), 0, 1e-12);
    for (DPoint p : {DPoint(0, 0), DPoint(13, 7), DPoint(39.5, 19.5), DPoint(20, 10), DPoint(-5, 25)}) {
        DPoint back;
        ASSERT_EQ(box.unwarp(box.warp(p), back), 0) << p.x << "," << p.y;
        EXPECT_NEAR(back.distance(p), 0, 1e-7);
    }
    DPoint back;
    EXPECT_EQ(box.unwarp(DPoint(NAN, 1), back), 1);
}

}  // namespace
