#include "win32/imagelist.h"
#include "win32/gdi.h"
#include <vector>

struct ImageListObject {
    int cx = 0, cy = 0;
    struct Picture {
        std::vector<COLORREF> pixels;  // cx * cy, rows top to bottom
        std::vector<bool> shown;       // false where the mask colour was
    };
    std::vector<Picture> pictures;
};

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int) {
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
int addPictures(HIMAGELIST list, HBITMAP strip, bool masked, COLORREF mask) {
    if (!list || !strip) return -1;
    BITMAP info{};
    if (!GetObject(strip, sizeof info, &info) || info.bmHeight < list->cy) return -1;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, strip);
    const int first = static_cast<int>(list->pictures.size());
    for (int left = 0; left + list->cx <= info.bmWidth; left += list->cx) {
        ImageListObject::Picture picture;
        picture.pixels.reserve(static_cast<size_t>(list->cx) * list->cy);
        picture.shown.reserve(picture.pixels.capacity());
        for (int y = 0; y < list->cy; ++y)
            for (int x = 0; x < list->cx; ++x) {
                const COLORREF c = GetPixel(dc, left + x, y);
                picture.pixels.push_back(c);
                picture.shown.push_back((!masked || c != mask) && c != static_cast<COLORREF>(-1));
            }
        list->pictures.push_back(std::move(picture));
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return static_cast<int>(list->pictures.size()) > first ? first : -1;
}

}  // namespace

int ImageList_AddMasked(HIMAGELIST list, HBITMAP strip, COLORREF mask) { return addPictures(list, strip, true, mask); }

int ImageList_Add(HIMAGELIST list, HBITMAP strip, HBITMAP) { return addPictures(list, strip, false, 0); }

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP picture, HBITMAP) {
    if (!list || index < 0 || index >= static_cast<int>(list->pictures.size())) return FALSE;
    const int added = addPictures(list, picture, false, 0);
    if (added < 0) return FALSE;
    list->pictures[static_cast<size_t>(index)] = std::move(list->pictures[static_cast<size_t>(added)]);
    list->pictures.resize(static_cast<size_t>(added));
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
    if (!list) return FALSE;
    if (index == -1) {
        list->pictures.clear();
        return TRUE;
    }
    if (index < 0 || index >= static_cast<int>(list->pictures.size())) return FALSE;
    list->pictures.erase(list->pictures.begin() + index);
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
    const ImageListObject::Picture& picture = list->pictures[static_cast<size_t>(index)];
    for (int j = 0; j < list->cy; ++j)
        for (int i = 0; i < list->cx; ++i) {
            const size_t at = static_cast<size_t>(j) * list->cx + i;
            if (picture.shown[at]) SetPixel(dc, x + i, y + j, picture.pixels[at]);
        }
    return TRUE;
}
