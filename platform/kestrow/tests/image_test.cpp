// Pictures as printing hands them around: read from a file or a bitmap,
// scaled into device bitmaps, stretched onto a device in part or whole, and
// a device's clipping narrowed for a drawing and widened back after it.
#include "kestrow/GBitmap.h"
#include "kestrow/GDevice.h"
#include "kestrow/GMemoryDevice.h"
#include "kestrow/PImage.h"
#include "testing/platform/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Checks pictures and drawing devices by reading back single pixels. A 2 x 2 picture with a
// different colour in each corner is the common source, so one pixel tells which part of it was
// drawn and which way up. PImage is loaded and scaled into bitmaps, then GMemoryDevice takes
// stretched parts of it, and last its clipping is narrowed and restored. Failing inputs are tried
// beside the good ones, and their targets must stay unchanged.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// 2 x 2: red and green over blue and white.
imaging::Image quarters() {
    imaging::Image i;
    i.width = i.height = 2;
    i.pixels = {kRed, kGreen, kBlue, kWhite};
    return i;
}

// Rows are stored one after another from the top: in a picture 4 wide, (0, 5) is element 20. The
// point must lie inside the picture.
uint32_t pixel(const imaging::Image& i, int x, int y) { return i.pixels[static_cast<size_t>(y * i.width + x)]; }

TEST(PImage, ReadsAFileOrABitmapAndAnEmptyOneIsInvalid) {
    TempDir dir;
    const std::string bmp = dir.file("q.bmp");
    ASSERT_EQ(imaging::saveImageFile(bmp, quarters()), imaging::SaveImageResult::Saved);
    PImage fromFile;
    EXPECT_EQ(fromFile.load(PString(bmp)), 0);
    // Validity is 1 or -1, never 0 in these checks, so compare it with 1: as a truth value, -1
    // would pass too.
    EXPECT_EQ(fromFile.isValid(), 1);
    EXPECT_EQ(fromFile.getImage().pixels, quarters().pixels);

    GBitmap bitmap;
    // Scaling 2 x 2 to 4 x 6 turns each source pixel into a block 2 wide and 3 high, so (3, 0) is
    // green and (0, 5) is blue.
    ASSERT_EQ(PImage(quarters()).makeBitmap(&bitmap, GPoint(4, 6)), 0);
    EXPECT_EQ(bitmap.getWidth(), 4);
    EXPECT_EQ(bitmap.getHeight(), 6);
    PImage fromBitmap;
    ASSERT_EQ(fromBitmap.load(bitmap), 0);
    EXPECT_EQ(fromBitmap.getWidth(), 4);
    EXPECT_EQ(pixel(fromBitmap.getImage(), 3, 0), kGreen);
    EXPECT_EQ(pixel(fromBitmap.getImage(), 0, 5), kBlue);

    // What cannot be read leaves the picture empty: no size, invalid, no
    // bitmap made from it.
    std::ofstream(dir.file("bad.bmp")) << "not a picture";
    for (const std::string& path : {dir.file("bad.bmp"), dir.file("absent.bmp")}) {
        // Starts from a good picture, so a failed load has to discard the old contents and not
        // merely leave an empty object empty.
        PImage p = fromFile;
        EXPECT_EQ(p.load(PString(path)), -1) << path;
        EXPECT_EQ(p.isValid(), -1);
        EXPECT_EQ(p.getWidth() * p.getHeight(), 0);
        GBitmap kept = bitmap;
        EXPECT_EQ(p.makeBitmap(&kept, GPoint(3, 3)), -1);
        EXPECT_EQ(kept, bitmap) << "the bitmap untouched";
    }
    PImage none = fromFile;
    EXPECT_EQ(none.load(GBitmap()), -1);
    EXPECT_EQ(none.isValid(), -1);
    // A null target and a size with a zero side are both refused, although the picture itself is
    // still valid.
    EXPECT_EQ(fromFile.makeBitmap(nullptr, GPoint(2, 2)), -1);
    EXPECT_EQ(fromFile.makeBitmap(&bitmap, GPoint(0, 2)), -1);
}

TEST(GDevice, ZoomImageStretchesThePartOfThePictureIntoTheRectangle) {
    const PImage picture(quarters());
    struct Case {
        const char* what;
        // Right and bottom are exclusive. {1, 0, 2, 2} is the column of green over white, and {1,
        // 1, 9, 9} is cut to the one white pixel, which then fills the whole target.
        RECT source;
        DWORD rop;
        uint32_t topLeft, bottomRight;  // of the 4 x 4 target at (2, 2)
        // The expected return value: the target's 4 rows, or 0 when nothing is drawn.
        int rows;
    } cases[] = {
        {"the whole picture", {0, 0, 2, 2}, SRCCOPY, kRed, kWhite, 4},
        {"its right column", {1, 0, 2, 2}, SRCCOPY, kGreen, kWhite, 4},
        {"a part reaching beyond it is cut to it", {1, 1, 9, 9}, SRCCOPY, kWhite, kWhite, 4},
        {"a part outside it draws nothing", {2, 0, 4, 2}, SRCCOPY, kBlue, kBlue, 0},
        {"another raster operation draws nothing", {0, 0, 2, 2}, SRCAND, kBlue, kBlue, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GMemoryDevice device(8, 8);
        // Device colours keep red in the low byte and picture pixels keep it in the high one, so
        // this blue reads back as kBlue although its raw number equals kRed.
        device.clear(RGB(0, 0, 255));
        EXPECT_EQ(device.zoomImage(picture, c.source, RECT{2, 2, 6, 6}, c.rop), c.rows);
        const imaging::Image drawn = device.getImage();
        EXPECT_EQ(pixel(drawn, 2, 2), c.topLeft);
        // The target runs from 2 up to but not including 6, so (5, 5) is its last pixel and (6, 6)
        // the first one outside.
        EXPECT_EQ(pixel(drawn, 5, 5), c.bottomRight);
        EXPECT_EQ(pixel(drawn, 1, 1), kBlue) << "nothing outside the rectangle";
        EXPECT_EQ(pixel(drawn, 6, 6), kBlue);
    }
    GMemoryDevice device(8, 8);
    EXPECT_EQ(device.zoomImage(PImage(), RECT{0, 0, 2, 2}, RECT{0, 0, 8, 8}, SRCCOPY), 0);
    GDevice noContext;
    EXPECT_EQ(noContext.zoomImage(picture, RECT{0, 0, 2, 2}, RECT{0, 0, 8, 8}, SRCCOPY), 0);
}

TEST(GDevice, ClippingNarrowedForADrawingIsWidenedBackWithWhatWasSelectedMeanwhile) {
    GMemoryDevice device(20, 20);
    RECT kept{};
    ASSERT_EQ(device.getClipRegion(kept), 1);
    EXPECT_EQ(kept.right, 20);
    EXPECT_EQ(kept.bottom, 20);
    device.intersectClip(RECT{5, 5, 15, 10});
    // Each call narrows what is left: 5 to 15 cut by 0 to 12 gives 5 to 12 across, and the bottom
    // stays at 10.
    device.intersectClip(RECT{0, 0, 12, 20});
    RECT now{};
    device.getClipRegion(now);
    EXPECT_EQ(now.left, 5);
    EXPECT_EQ(now.right, 12);
    EXPECT_EQ(now.bottom, 10);
    // Chosen while the clipping is narrow. Widening by rolling back the device's whole state would
    // lose them.
    device.setPen(GPen(GColor(0, 0, 255)));
    device.setTextColor(RGB(0, 200, 0));
    device.fillRectangle(RECT{0, 0, 20, 20}, RGB(255, 0, 0));
    device.selectClipRegion(kept);
    device.getClipRegion(now);
    EXPECT_EQ(now.left, 0);
    EXPECT_EQ(now.right, 20);
    EXPECT_EQ(now.bottom, 20);
    // The pen and the text colour chosen while narrowed are still the
    // device's.
    EXPECT_EQ(GetTextColor(device.getHDC()), RGB(0, 200, 0));
    device.moveTo(0, 17);
    device.lineTo(20, 17);
    const imaging::Image drawn = device.getImage();
    EXPECT_EQ(pixel(drawn, 6, 6), kRed);
    EXPECT_EQ(pixel(drawn, 4, 6), kWhite) << "the fill was clipped";
    // x = 13 lies inside the first rectangle but beyond the second, so it shows that both limits
    // were in force.
    EXPECT_EQ(pixel(drawn, 13, 6), kWhite);
    EXPECT_EQ(pixel(drawn, 6, 12), kWhite);
    EXPECT_EQ(pixel(drawn, 18, 17), kBlue) << "drawn with the pen, everywhere again";
    // A device without a context has no clipping to keep.
    GDevice none;
    // Odd values make any write to the rectangle visible when the call reports 0.
    RECT untouched{1, 2, 3, 4};
    EXPECT_EQ(none.getClipRegion(untouched), 0);
    EXPECT_EQ(untouched.right, 3);
    // Nothing is asserted about these two; they only have to return on a device without a context.
    none.intersectClip(RECT{0, 0, 1, 1});
    none.selectClipRegion(untouched);
}

}  // namespace
