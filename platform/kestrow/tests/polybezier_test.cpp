// A figure of joined cubic pieces drawn as one line: it passes through its
// pieces' ends, drawing it twice in XOR puts the picture back, and a figure
// with a point that is not finite draws nothing.
#include "kestrow/GDevice.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

struct BezierPicture {
    BezierPicture() {
        HBITMAP b = CreateCompatibleBitmap(dc, 40, 30);
        old = SelectObject(dc, b);
        RECT all{0, 0, 40, 30};
        HBRUSH grey = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
        FillRect(dc, &all, grey);
        DeleteObject(grey);
    }
    ~BezierPicture() {
        DeleteObject(SelectObject(dc, old));
        DeleteDC(dc);
    }
    std::vector<COLORREF> pixels() const {
        std::vector<COLORREF> v;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) v.push_back(GetPixel(dc, x, y));
        return v;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old;
};

TEST(GDevicePolyBezier, AFigureDrawnTwiceInXorPutsThePictureBack) {
    BezierPicture pic;
    const std::vector<COLORREF> before = pic.pixels();
    GDevice d(pic.dc);
    d.setPen(GPen(GColor(0xFF, 0xFF, 0xFF)));
    d.setXOR(1);
    // A closed loop of two pieces through (5, 15) and (35, 15).
    GDevicePolyBezier loop(2);
    loop.start(DPoint(5, 15));
    loop.add(DPoint(5, 2), DPoint(35, 2), DPoint(35, 15));
    loop.add(DPoint(35, 28), DPoint(5, 28), DPoint(5, 15));
    EXPECT_EQ(loop.getNumPieces(), 2);
    d.polyBezier(loop);
    const std::vector<COLORREF> once = pic.pixels();
    EXPECT_NE(once, before);
    EXPECT_NE(GetPixel(pic.dc, 35, 15), RGB(0x80, 0x80, 0x80)) << "the line passes the pieces' joint";
    d.polyBezier(loop);
    EXPECT_EQ(pic.pixels(), before);

    GDevicePolyBezier broken(1);
    broken.start(DPoint(5, 5));
    broken.add(DPoint(std::numeric_limits<double>::quiet_NaN(), 5), DPoint(20, 20), DPoint(30, 5));
    d.polyBezier(broken);
    EXPECT_EQ(pic.pixels(), before) << "a point that is not finite draws nothing";
}

}  // namespace
