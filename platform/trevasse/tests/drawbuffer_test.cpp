// A draw buffer laid over a device context: clear pixels leave what is
// there, opaque ones replace it, and a pixel drawn half through blends.
#include "trevasse/DrawBuffer.h"
#include "win32/gdi.h"
#include <gtest/gtest.h>

namespace {

TEST(DrawBuffer, BlendingOntoAContextKeepsWhatClearPixelsCover) {
    HBITMAP target = CreateBitmap(6, 6, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    const COLORREF back = RGB(200, 100, 50);
    RECT all{0, 0, 6, 6};
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &all, brush);
    DeleteObject(brush);

    // Three pixels of a 3 x 1 picture: opaque blue, clear, and white at
    // half cover (premultiplied, as drawn).
    const uint32_t pixels[3] = {0xFF0000FFu, 0x00000000u, 0x80808080u};
    DrawBuffer* buffer = DrawBuffer::Build(3, 1, pixels);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->blendToDC(dc, 2, 3), 0);
    EXPECT_EQ(GetPixel(dc, 2, 3), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 3, 3), back);
    EXPECT_EQ(GetPixel(dc, 4, 3), RGB(228, 178, 153)) << "half the white over half the background";
    EXPECT_EQ(GetPixel(dc, 1, 3), back) << "nothing beside the picture";
    EXPECT_EQ(buffer->blendToDC(nullptr, 0, 0), -1);
    DrawBuffer::Destroy(buffer);

    // Lines stroked into a cleared buffer blend as drawn, the rest stays.
    DrawBuffer* lines = DrawBuffer::Build(6, 6);
    ASSERT_NE(lines, nullptr);
    lines->fill(0, 0, 0, 0);
    const POINT across[2] = {{0, 1}, {5, 1}};
    lines->strokePolyline(across, 2, 255, 0, 0, 255);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    lines->blendToDC(dc, 0, 0);
    EXPECT_EQ(GetPixel(dc, 3, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 3, 4), RGB(255, 255, 255));
    DrawBuffer::Destroy(lines);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(target);
}

}  // namespace
