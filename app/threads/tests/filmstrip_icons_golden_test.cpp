// The film strips' pictures as a person sees them, against a reviewed
// picture: the 29 command icons and their greyed twins, the place-stop icons
// and theirs, the pale padlock and eye, each over the row's light background
// with the mask colour left out; and a layer icon's stitches blended over a
// background of two colours, opaque lines replacing it, half-clear ones
// mixing with it and the clear rest leaving it as it was.
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "threads/FilmStripPictures.h"
#include "trevasse/DrawBuffer.h"
#include "win32/automation.h"
#include "win32/imagelist.h"
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kIconsGoldenWidth = 300, kIconsGoldenHeight = 150;

void iconsGoldenFill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// `count` of the list's pictures from `first`, left to right from (x, y),
// `step` pixels apart.
void iconsGoldenRow(HDC dc, const CImageList& list, int first, int count, int x, int y, int step) {
    for (int i = 0; i < count; ++i) ImageList_Draw(list.GetSafeHandle(), first + i, dc, x + i * step, y, ILD_NORMAL);
}

TEST(FilmStripIconsGolden, GreyedAndBlendedPicturesLookAsReviewed) {
    filmstrip::Pictures& p = filmstrip::pictures();
    ASSERT_EQ(p.commands.GetImageCount(), filmstrip::kCommandIcons);
    ASSERT_EQ(p.commandsGrey.GetImageCount(), filmstrip::kCommandIcons);

    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, kIconsGoldenWidth, kIconsGoldenHeight);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The rows' background: a light blue, so that a mask left in would show.
    iconsGoldenFill(dc, RECT{0, 0, kIconsGoldenWidth, kIconsGoldenHeight}, RGB(214, 226, 240));

    // Commands 0 to 14 and 15 to 28, then their greyed twins.
    iconsGoldenRow(dc, p.commands, 0, 15, 0, 0, 20);
    iconsGoldenRow(dc, p.commands, 15, 14, 0, 20, 20);
    iconsGoldenRow(dc, p.commandsGrey, 0, 15, 0, 40, 20);
    iconsGoldenRow(dc, p.commandsGrey, 15, 14, 0, 60, 20);
    // Place stops and theirs greyed, the pale padlock and eye.
    iconsGoldenRow(dc, p.placeStop, 0, 2, 0, 85, 20);
    iconsGoldenRow(dc, p.placeStopGrey, 0, 2, 40, 85, 20);
    iconsGoldenRow(dc, p.lockPale, 0, 1, 90, 86, 20);
    iconsGoldenRow(dc, p.eyePale, 0, 1, 110, 86, 20);
    iconsGoldenRow(dc, p.arrowGrey, 0, 1, 135, 85, 20);

    // A layer icon: stitches drawn into a clear picture, laid over white
    // on the left and dark grey on the right.
    iconsGoldenFill(dc, RECT{160, 85, 230, 145}, RGB(255, 255, 255));
    iconsGoldenFill(dc, RECT{230, 85, 300, 145}, RGB(64, 64, 64));
    DrawBuffer* layer = DrawBuffer::Build(120, 50);
    ASSERT_NE(layer, nullptr);
    layer->fill(0, 0, 0, 0);
    const POINT zigzag[] = {{5, 5}, {25, 45}, {45, 5}, {65, 45}, {85, 5}, {105, 45}, {115, 5}};
    layer->strokePolyline(zigzag, 7, 200, 30, 30, 255);
    const POINT box[] = {{10, 20}, {110, 20}, {110, 30}, {10, 30}};
    const int boxCount = 4;
    layer->strokePolygon(box, &boxCount, 1, 30, 120, 200, 128);
    EXPECT_EQ(layer->blendToDC(dc, 170, 90), 0);
    DrawBuffer::Destroy(layer);

    TempDir dir;
    const std::string png = dir.file("filmstrip-icons.png");
    ASSERT_TRUE(platform::automation::writeDeviceToPng(dc, png));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_GOLDEN(png, "filmstrip-icons");
}

}  // namespace
