// Drawing devices as callers use them: a logical window mapped onto the
// device, pens, and lines that invert the pixels so that drawing them twice
// puts the picture back.
#include "kestrow/GBitmap.h"
#include "kestrow/GDevice.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A device over a memory picture of 40 x 30 pixels, grey throughout.
struct Picture {
    Picture() {
        HBITMAP b = CreateCompatibleBitmap(dc, 40, 30);
        old = SelectObject(dc, b);
        RECT all{0, 0, 40, 30};
        HBRUSH grey = CreateSolidBrush(kGrey);
        FillRect(dc, &all, grey);
        DeleteObject(grey);
    }
    ~Picture() {
        DeleteObject(SelectObject(dc, old));
        DeleteDC(dc);
    }
    std::vector<COLORREF> pixels() const {
        std::vector<COLORREF> v;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) v.push_back(GetPixel(dc, x, y));
        return v;
    }
    static constexpr COLORREF kGrey = 0x808080;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old;
};

TEST(GDevice, TheLogicalWindowCoversTheDeviceAreaWithYGrowingUpward) {
    Picture pic;
    GDevice d(pic.dc);
    RECT area = d.getDeviceArea();  // the picture, until set
    EXPECT_EQ(GPoint(area.left, area.top), GPoint(0, 0));
    EXPECT_EQ(GPoint(area.right, area.bottom), GPoint(40, 30));
    EXPECT_EQ(d.logicalToDevice(DPoint(7, 9)), GPoint(7, 9));
    d.setWindow(0, 400, 300, 0);  // left, right, top, bottom
    EXPECT_EQ(d.logicalToDevice(DPoint(0, 0)), GPoint(0, 30));
    EXPECT_EQ(d.logicalToDevice(DPoint(400, 300)), GPoint(40, 0));
    EXPECT_EQ(d.deviceToLogical(GPoint(10, 10)), DPoint(100, 200));
    EXPECT_DOUBLE_EQ(d.lengthDeviceToLogical(2), 20);
    EXPECT_DOUBLE_EQ(d.lengthLogicalToDevice(25), 2.5);
    d.setWindow(5, 5, 300, 0);  // no width: ignored
    EXPECT_EQ(d.logicalToDevice(DPoint(0, 0)), GPoint(0, 30));

    // Lines go where the mapping puts them: a vertical line at x = 100 from
    // bottom to top is column 10.
    d.setPen(GPen(GColor::Black));
    d.moveTo(100, 0);
    d.lineTo(100, 300);
    EXPECT_EQ(GetPixel(pic.dc, 10, 15), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(pic.dc, 11, 15), Picture::kGrey);
}

TEST(GDevice, XorAndNotLinesDrawnTwicePutEveryPixelBack) {
    struct Case {
        const char* what;
        int xor_, not_;
        GPen pen;
        COLORREF once;  // the grey under one line
    } cases[] = {
        {"XOR, dark grey pen", 1, 0, GPen(GColor::DarkGrey), RGB(0, 0, 0)},
        {"XOR, white pen three wide", 1, 0, GPen(GColor::White, 3), RGB(0x7F, 0x7F, 0x7F)},
        {"XOR, dashed", 1, 0, GPen(GColor(0x12, 0x34, 0x56), 1, 1), RGB(0x92, 0xB4, 0xD6)},
        {"NOT, whatever the pen", 0, 1, GPen(GColor(1, 2, 3)), RGB(0x7F, 0x7F, 0x7F)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture pic;
        std::vector<COLORREF> before = pic.pixels();
        GDevice d(pic.dc);
        d.setWindow(-20, 20, 15, -15);
        d.setPen(c.pen);
        if (c.xor_) d.setXOR(1);
        if (c.not_) d.setNOT(1);
        auto cross = [&] {
            d.moveTo(-20, 0);
            d.lineTo(20, 0);
            d.moveTo(0, -15);
            d.lineTo(0, 15);
            d.rectangle(DPoint(-10, -5), DPoint(10, 5));
            d.circle(DPoint(5, 2), 6);
        };
        cross();
        EXPECT_EQ(GetPixel(pic.dc, 2, 15), c.once);  // on the horizontal line
        EXPECT_NE(pic.pixels(), before);
        cross();
        EXPECT_EQ(pic.pixels(), before);
    }
}

// A circle is its outline in the pen, the radius in logical units, round
// the mapped centre, and the inside keeps its pixels.
TEST(GDevice, ACircleIsAnOutlineRoundTheMappedCentre) {
    Picture pic;
    GDevice d(pic.dc);
    d.setWindow(0, 80, 60, 0);  // two logical units a pixel, y upward
    d.setPen(GPen(GColor::Black));
    d.circle(DPoint(40, 30), 16);  // centre pixel (20, 15), radius 8 pixels
    EXPECT_EQ(GetPixel(pic.dc, 20, 15), Picture::kGrey);
    EXPECT_EQ(GetPixel(pic.dc, 24, 15), Picture::kGrey);
    int ring = 0;
    for (const GPoint p : {GPoint(12, 15), GPoint(28, 15), GPoint(20, 7), GPoint(20, 23)})
        for (int dx = -1; dx <= 1; ++dx)
            if (GetPixel(pic.dc, p.x + dx, p.y) == RGB(0, 0, 0) || GetPixel(pic.dc, p.x, p.y + dx) == RGB(0, 0, 0)) {
                ++ring;
                break;
            }
    EXPECT_EQ(ring, 4);
    EXPECT_EQ(GetPixel(pic.dc, 3, 15), Picture::kGrey);
}

TEST(GDevice, LeavesAHandedOverContextAsItFoundIt) {
    Picture pic;
    HGDIOBJ pen = GetCurrentObject(pic.dc, OBJ_PEN);
    {
        GDevice d(pic.dc);
        d.setPen(GPen(GColor::White, 2));
        d.setXOR(1);
        EXPECT_EQ(GetROP2(pic.dc), R2_XORPEN);
        EXPECT_EQ(d.getRasterMode(), R2_XORPEN);
        d.setPen(GPen(GColor::Black));
        d.setXOR(0);
        EXPECT_EQ(GetROP2(pic.dc), R2_COPYPEN);
        d.setNOT(1);
    }
    EXPECT_EQ(GetROP2(pic.dc), R2_COPYPEN);
    EXPECT_EQ(GetCurrentObject(pic.dc, OBJ_PEN), pen);
    // A line far off the picture draws nothing and harms nothing.
    std::vector<COLORREF> before = pic.pixels();
    GDevice d(pic.dc);
    d.setXOR(1);
    d.moveTo(2147483647.0, -100);
    d.lineTo(2147483647.0, 100);
    EXPECT_EQ(pic.pixels(), before);
}

// In a batch, lines and dots wait and go to the device together; every
// pixel must still end in the colour of the last figure drawn over it, as
// when each is drawn at once: stitches of two threads crossing, each with
// its dot, in a mapped window, and a bow-tie that cannot wait.
TEST(GDevice, ABatchOfLinesAndDotsEndsAsDrawnOneByOne) {
    auto paint = [](bool batched) {
        Picture pic;
        GDevice d(pic.dc);
        d.setWindow(-20, 20, 15, -15);
        if (batched) d.beginLineBatch();
        const GColor threads[] = {GColor(200, 0, 0), GColor(0, 0, 200), GColor(0, 150, 0)};
        uint32_t state = 3;
        auto next = [&state](int range) {
            state = state * 1664525u + 1013904223u;
            return static_cast<int>((state >> 8) % static_cast<uint32_t>(range)) - range / 2;
        };
        DPoint at(0, 0);
        for (int i = 0; i < 120; ++i) {
            const GColor& thread = threads[(i / 7) % 3];
            d.setPen(GPen(thread, 1));
            const DPoint to(next(36), next(26));
            d.moveTo(at);
            d.lineTo(to);
            const double h = d.lengthDeviceToLogical(1 + i % 3);
            const DPoint square[4] = {DPoint(to.x - h, to.y - h), DPoint(to.x + h, to.y - h),
                                      DPoint(to.x + h, to.y + h), DPoint(to.x - h, to.y + h)};
            // Every fifth dot in another thread than its line.
            d.polygon(square, 4, i % 5 == 0 ? threads[(i / 7 + 1) % 3] : thread);
            at = to;
        }
        const DPoint bowTie[4] = {DPoint(-10, -10), DPoint(10, 10), DPoint(10, -10), DPoint(-10, 10)};
        d.polygon(bowTie, 4, GColor(250, 200, 0));
        d.moveTo(DPoint(-20, 0));
        d.lineTo(DPoint(20, 1));
        if (batched) d.endLineBatch();
        return pic.pixels();
    };
    const std::vector<COLORREF> oneByOne = paint(false), batched = paint(true);
    int differ = 0;
    for (size_t i = 0; i < oneByOne.size(); ++i) differ += oneByOne[i] != batched[i];
    EXPECT_EQ(differ, 0);
    EXPECT_GT(std::count(oneByOne.begin(), oneByOne.end(), RGB(250, 200, 0)), 20) << "the bow-tie is filled";
}

TEST(GDevice, BitmapsByXnorAndBezierCurvesByXorDrawnTwicePutEveryPixelBack) {
    Picture pic;
    GDevice d(pic.dc);
    const std::vector<COLORREF> before = pic.pixels();
    // A 4 x 4 white picture with one black pixel at (1, 2): drawn with its
    // hot spot (1, 2) on each place, only that place's pixel changes.
    GBitmap mark(4, 4, RGB(255, 255, 255));
    mark.setPixel(1, 2, RGB(0, 0, 0));
    GDevicePolyBitmapDouble places(2);
    places.add(DPoint(5, 6));
    places.add(DPoint(30, 20));
    const DWORD xnor = 0x990066;
    d.polyBitmap(places, mark, GPoint(1, 2), xnor);
    std::vector<COLORREF> once = pic.pixels();
    int changed = 0;
    for (size_t i = 0; i < once.size(); ++i) changed += once[i] != before[i];
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(GetPixel(pic.dc, 5, 6), RGB(0x7F, 0x7F, 0x7F));
    EXPECT_EQ(GetPixel(pic.dc, 30, 20), RGB(0x7F, 0x7F, 0x7F));
    d.polyBitmap(places, mark, GPoint(1, 2), xnor);
    EXPECT_EQ(pic.pixels(), before);

    GDevicePolyBezier curve(2);
    curve.start(DPoint(2, 2));
    curve.add(DPoint(10, 28), DPoint(20, 28), DPoint(25, 10));
    curve.add(DPoint(30, -5), DPoint(38, 5), DPoint(38, 28));
    EXPECT_EQ(curve.getNumPieces(), 2);
    d.setPen(GPen(GColor(0xFF, 0xFF, 0xFF)));
    d.setXOR(1);
    d.polyBezier(curve);
    EXPECT_NE(pic.pixels(), before);
    d.polyBezier(curve);
    EXPECT_EQ(pic.pixels(), before);
    // A point that is not finite draws nothing.
    curve.add(DPoint(1, 1), DPoint(std::nan(""), 1), DPoint(3, 3));
    d.polyBezier(curve);
    EXPECT_EQ(pic.pixels(), before);
}

}  // namespace
