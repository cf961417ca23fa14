/*
 * Stores pictures of equal size cut from bitmaps and draws them by index through StretchDIBits.
 * Adding reads the strip pixel by pixel into a Picture and derives a Blit from it, the prepared
 * rows that drawing uses without going back to the bitmap. The two vectors run in parallel, so a
 * change to one must be made to the other at the same index. Replacing builds on adding: the new
 * picture is appended first and then moved into place.
 */
#include "win32/imagelist.h"
#include "win32/gdi.h"
#include <cstdint>
#include <vector>

struct ImageListObject {
    int cx = 0, cy = 0;
    struct Picture {
        std::vector<COLORREF> pixels;  // cx * cy, rows top to bottom
        std::vector<bool> shown;       // false where the mask colour was
    };
    // What a picture is drawn from: 32-bit rows top to bottom, its image
    // black where it is not shown and its mask white there and black where
    // it is.
    struct Blit {
        std::vector<uint32_t> image, mask;
        // True while no pixel is left out, which lets ImageList_Draw do one plain copy instead of
        // the two mask steps.
        bool whole = true;
    };
    std::vector<Blit> blits;
    std::vector<Picture> pictures;
};

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int) {
    // A positive width also matters to addPictures, whose loop advances by cx and would not end
    // with a width of 0.
    if (cx <= 0 || cy <= 0) return nullptr;
    auto* list = new ImageListObject;
    list->cx = cx;
    list->cy = cy;
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    delete list;
    return list ? TRUE : FALSE;
}

namespace {
ImageListObject::Blit blitOf(const ImageListObject::Picture& p) {
    ImageListObject::Blit b;
    b.image.resize(p.pixels.size());
    b.mask.resize(p.pixels.size());
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        const COLORREF c = p.pixels[i];
        // COLORREF has red in its low byte while the 32-bit rows have blue there, so the channels
        // swap: RGB(255, 128, 0) is 0x000080FF and is stored as 0x00FF8000.
        b.image[i] = p.shown[i] ? (uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c)) : 0;
        b.mask[i] = p.shown[i] ? 0 : 0xFFFFFF;
        b.whole = b.whole && p.shown[i];
    }
    return b;
}

// The strip cut into pictures of the list's size. A pixel is left out where
// it has the mask colour (masked), or where the mask bitmap is not black.
int addPictures(HIMAGELIST list, HBITMAP strip, bool masked, COLORREF mask, HBITMAP maskBitmap = nullptr) {
    if (!list || !strip) return -1;
    BITMAP info{};
    // Only the height is checked here; a strip narrower than one picture passes, but the loop
    // below adds nothing and the result is still -1.
    if (!GetObject(strip, sizeof info, &info) || info.bmHeight < list->cy) return -1;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, strip);
    HDC maskDc = maskBitmap ? CreateCompatibleDC(nullptr) : nullptr;
    HGDIOBJ oldMask = maskDc ? SelectObject(maskDc, maskBitmap) : nullptr;
    const int first = static_cast<int>(list->pictures.size());
    // A strip 50 pixels wide with cx 16 gives pictures at 0, 16 and 32; the next would need column
    // 63, so the last two columns are ignored.
    for (int left = 0; left + list->cx <= info.bmWidth; left += list->cx) {
        ImageListObject::Picture picture;
        picture.pixels.reserve(static_cast<size_t>(list->cx) * list->cy);
        picture.shown.reserve(picture.pixels.capacity());
        for (int y = 0; y < list->cy; ++y)
            for (int x = 0; x < list->cx; ++x) {
                const COLORREF c = GetPixel(dc, left + x, y);
                picture.pixels.push_back(c);
                const bool maskedOut = maskDc && GetPixel(maskDc, left + x, y) != RGB(0, 0, 0);
                // The value -1 is GetPixel's answer for a pixel it cannot read, and such a pixel
                // is left out. In the mask bitmap it also counts as not black.
                picture.shown.push_back((!masked || c != mask) && c != static_cast<COLORREF>(-1) && !maskedOut);
            }
        // The blit is built before the picture is moved, because the move takes its pixels away.
        list->blits.push_back(blitOf(picture));
        list->pictures.push_back(std::move(picture));
    }
    if (maskDc) {
        SelectObject(maskDc, oldMask);
        DeleteDC(maskDc);
    }
    // The strip belongs to the caller, so it is deselected before the context is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    return static_cast<int>(list->pictures.size()) > first ? first : -1;
}

}  // namespace

int ImageList_AddMasked(HIMAGELIST list, HBITMAP strip, COLORREF mask) { return addPictures(list, strip, true, mask); }

int ImageList_Add(HIMAGELIST list, HBITMAP strip, HBITMAP mask) { return addPictures(list, strip, false, 0, mask); }

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP picture, HBITMAP mask) {
    if (!list || index < 0 || index >= static_cast<int>(list->pictures.size())) return FALSE;
    // With three pictures in the list and a bitmap that yields two, added is 3: picture 3 moves to
    // index, and the resize to 3 drops the moved-from slot and the surplus picture. A failed add
    // has appended nothing, so the list needs no undoing.
    const int added = addPictures(list, picture, false, 0, mask);
    if (added < 0) return FALSE;
    list->pictures[static_cast<size_t>(index)] = std::move(list->pictures[static_cast<size_t>(added)]);
    list->blits[static_cast<size_t>(index)] = std::move(list->blits[static_cast<size_t>(added)]);
    list->pictures.resize(static_cast<size_t>(added));
    list->blits.resize(static_cast<size_t>(added));
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
    if (!list) return FALSE;
    if (index == -1) {
        list->pictures.clear();
        list->blits.clear();
        return TRUE;
    }
    if (index < 0 || index >= static_cast<int>(list->pictures.size())) return FALSE;
    // Later pictures move down by one, so indexes above the removed one that a caller has kept now
    // name the following picture.
    list->pictures.erase(list->pictures.begin() + index);
    list->blits.erase(list->blits.begin() + index);
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) { return list ? static_cast<int>(list->pictures.size()) : 0; }

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
    if (!list) return FALSE;
    if (cx) *cx = list->cx;
    if (cy) *cy = list->cy;
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT) {
    if (!list || !dc || index < 0 || index >= static_cast<int>(list->pictures.size())) return FALSE;
    const ImageListObject::Blit& blit = list->blits[static_cast<size_t>(index)];
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = list->cx;
    info.bmiHeader.biHeight = -list->cy;  // rows top to bottom
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int w = list->cx, h = list->cy;
    if (blit.whole)
        return StretchDIBits(dc, x, y, w, h, 0, 0, w, h, blit.image.data(), &info, DIB_RGB_COLORS, SRCCOPY) ? TRUE
                                                                                                            : FALSE;
    // A mask blit: the mask clears the shown pixels and keeps the rest, then
    // the image, black elsewhere, is laid into the cleared pixels.
    StretchDIBits(dc, x, y, w, h, 0, 0, w, h, blit.mask.data(), &info, DIB_RGB_COLORS, SRCAND);
    // This must come after the SRCAND step, which would otherwise black out the shown pixels. Over
    // 0x336699, a shown 0xFF8000 goes to 0 and then to 0xFF8000; a left-out pixel is ANDed with
    // 0xFFFFFF and ORed with 0, so it stays 0x336699.
    StretchDIBits(dc, x, y, w, h, 0, 0, w, h, blit.image.data(), &info, DIB_RGB_COLORS, SRCPAINT);
    return TRUE;
}
