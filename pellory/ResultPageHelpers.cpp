/*
 * Helpers for pages of results: they find a page's document, work out column widths and
 * rectangles, swap bitmaps in controls, word the counters and fill colour combos. Column widths
 * come from an ini file in the folder DataFolder finds, ahead of anything measured. Both other
 * colour fillers end in FillColourCombo, which rebuilds the image list when needed. Who deletes a
 * bitmap differs from function to function, so check that before passing one in.
 */
#include "pellory/ResultPageHelpers.h"
#include "mfc/CFrameWnd.h"
#include "pellory/CDesignDBInterface.h"
#include "pellory/PelloryDoc.h"
#include "pellory/Resources.h"
#include "win32/files.h"
#include "win32/gdi.h"
#include "win32/ini.h"
#include "win32/libresource.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace pellory::pages {

// Climbs two parents, page to sheet to view. A null page, a window without a permanent CView or a
// document of another class gives null.
CPelloryDoc* DocumentOfPage(HWND page) {
    HWND sheet = page ? ::GetParent(page) : nullptr;
    HWND view = sheet ? ::GetParent(sheet) : nullptr;
    auto* v = dynamic_cast<CView*>(CWnd::FromHandlePermanent(view));
    return v ? dynamic_cast<CPelloryDoc*>(v->GetDocument()) : nullptr;
}

std::string DataFolder() {
    const std::string home = ProgramFolder();
    std::string data;
    if (!platform::ini::getString(home + "Config.ini", "Paths", "Data", data) || data.empty()) return home;
    data = platform::files::hostPath(data);
    // A relative setting is taken from the program folder, so "Data" becomes home + "Data/".
    if (data.front() != '/') data = home + data;
    if (data.back() != '/') data += '/';
    return data;
}

int ColumnWidthSetting(int index) {
    std::string value;
    if (!platform::ini::getString(DataFolder() + "Quorvex.ini", "QRVXDBColumnSize", "Column" + std::to_string(index),
                                  value))
        return 0;
    const long width = std::strtol(value.c_str(), nullptr, 10);
    // 0 stands for "not set"; text without leading digits also ends here, as strtol gives 0 for
    // it.
    return width > 0 && width < 100000 ? static_cast<int>(width) : 0;
}

// A stored width wins over the measured one, which wins over the estimate; fallback counts only
// when the estimate is not positive.
int ColumnWidth(CListCtrl& list, const CString& heading, int index, int fallback) {
    int width = heading.IsEmpty() ? 0 : list.GetStringWidth(heading.GetString());
    if (width > 0) {
        width += 8;
    } else {
        HDC dc = ::GetDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(list.SendMessage(WM_GETFONT)));
        TEXTMETRIC tm{};
        ::GetTextMetrics(dc, &tm);
        ::SelectObject(dc, old);
        ::ReleaseDC(nullptr, dc);
        // The extra character keeps an empty heading from giving 0: at an average width of 7 it
        // gets 7.
        width = (heading.GetLength() + 1) * static_cast<int>(tm.tmAveCharWidth);
        if (width <= 0) width = fallback;
    }
    const int set = ColumnWidthSetting(index);
    return set > 0 ? set : width;
}

// Centres the largest rectangle of frame's proportions in area; an empty frame or area gives area
// back.
RECT AspectFit(const RECT& area, const RECT& frame) {
    const int W = area.right - area.left, H = area.bottom - area.top;
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0) return area;
    RECT out = area;
    // Frame narrower than area: full height, bars left and right. A 100 x 100 frame in 200 x 100
    // gives a = 100 and moves each side in by 50.
    if (static_cast<double>(w) / h < static_cast<double>(W) / H) {
        const int a = static_cast<int>(static_cast<double>(H) * w / h);
        // The halved gap is truncated on both sides, so an odd gap leaves the result one pixel
        // wider than a.
        out.left = area.left + (W - a) / 2;
        out.right = area.right - (W - a) / 2;
    } else {
        const int a = static_cast<int>(static_cast<double>(W) * h / w);
        out.top = area.top + (H - a) / 2;
        out.bottom = area.bottom - (H - a) / 2;
    }
    return out;
}

// scaled belongs to the caller and is replaced only once the new bitmap exists; on failure the old
// picture stays up.
void ShowStretchedBackground(HWND view, int pictureId, HBITMAP background, int w, int h, HBITMAP& scaled) {
    BITMAP bm{};
    if (!background || w <= 0 || h <= 0 || !GetObject(background, sizeof bm, &bm) || bm.bmWidth <= 0 ||
        bm.bmHeight <= 0)
        return;
    HDC screen = ::GetDC(nullptr);
    HBITMAP made = CreateCompatibleBitmap(screen, w, h);
    if (made) {
        HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
        HGDIOBJ oldFrom = SelectObject(from, background), oldTo = SelectObject(to, made);
        SetStretchBltMode(to, HALFTONE);
        StretchBlt(to, 0, 0, w, h, from, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
        // A bitmap still selected into a memory DC cannot be used freely elsewhere, so both are
        // released before the control gets the new one.
        SelectObject(from, oldFrom);
        SelectObject(to, oldTo);
        DeleteDC(from);
        DeleteDC(to);
    }
    ::ReleaseDC(nullptr, screen);
    if (!made) return;
    ::SendDlgItemMessage(view, pictureId, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(made));
    ::MoveWindow(::GetDlgItem(view, pictureId), 0, 0, w, h, TRUE);
    // Deleted last, because until STM_SETIMAGE the control may still be drawing from it.
    if (scaled) DeleteObject(scaled);
    scaled = made;
}

// In the parent's client coordinates, as MoveWindow takes them; a missing control gives an
// all-zero rectangle.
RECT ControlRect(HWND parent, int id) {
    RECT r{0, 0, 0, 0};
    HWND control = ::GetDlgItem(parent, id);
    if (!control) return r;
    ::GetWindowRect(control, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ::ScreenToClient(parent, &a);
    ::ScreenToClient(parent, &b);
    return RECT{a.x, a.y, b.x, b.y};
}

void PlaceControl(HWND parent, int id, int x, int y, int w, int h) {
    if (HWND control = ::GetDlgItem(parent, id)) ::MoveWindow(control, x, y, std::max(0, w), std::max(0, h), TRUE);
}

// Takes over the bitmap: without a control to hold it, it is deleted here, and the picture it
// displaces is deleted unless it is the same handle.
void ReplacePicture(HWND parent, int id, HBITMAP bitmap) {
    HWND control = ::GetDlgItem(parent, id);
    if (!control) {
        if (bitmap) ::DeleteObject(bitmap);
        return;
    }
    auto old =
        reinterpret_cast<HBITMAP>(::SendMessage(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    if (old && old != bitmap) ::DeleteObject(old);
}

CString LoadText(unsigned id) {
    // Zeroed so that a string that fails to load gives empty text; longer ones are cut at 511
    // characters.
    char buffer[512] = {};
    ::LoadString(nullptr, id, buffer, sizeof buffer);
    return CString(buffer);
}

CString PageCounterText(int pageIndex, int pages) {
    char text[96];
    // The resource string is the format and has to take two ints. Index 2 of 5 pages gives 3 and
    // 5; no pages gives 0 and 0.
    std::snprintf(text, sizeof text, LoadText(IDS_PAGE_COUNTER).GetString(), pages > 0 ? pageIndex + 1 : 0,
                  std::max(pages, 0));
    return CString(text);
}

CString DesignCounterText(int pageIndex, int cellsPerPage, int count) {
    int first = 0, last = 0;
    if (count > 0 && cellsPerPage > 0) {
        // Multiplied in 64 bits to avoid int overflow. Page index 2 with 12 cells and 30 designs:
        // from is 24, so first is 25 and last is 30, capped by count.
        const long long from = static_cast<long long>(pageIndex) * cellsPerPage;
        first = static_cast<int>(std::min<long long>(from + 1, count));
        last = static_cast<int>(std::min<long long>(from + cellsPerPage, count));
    }
    char text[128];
    std::snprintf(text, sizeof text, LoadText(IDS_DESIGN_COUNTER).GetString(), first, last, std::max(count, 0));
    return CString(text);
}

void CreateColourImages(CComboBoxEx& combo, CImageList& images) {
    images.DeleteImageList();
    images.Create(kColourCell, kColourCell, ILC_COLOR32, 0, 1);
    combo.SetImageList(images.GetSafeHandle());
}

int FillColourCombo(CComboBoxEx& combo, CImageList& images, HBITMAP strip, int count) {
    BITMAP bm{};
    if (!strip || count < 1 || !::GetObject(strip, sizeof bm, &bm)) return 0;
    // A list with images in it is made anew, so that the strip's cells start at index 0 and match
    // the entries.
    if (images.GetSafeHandle() == nullptr || images.GetImageCount() > 0) CreateColourImages(combo, images);
    ImageList_Add(images.GetSafeHandle(), strip, nullptr);
    const int cells = std::max(1, images.GetImageCount());
    combo.ResetContent();
    const CString format = LoadText(IDS_COLOR_ENTRY);
    // The shorter of the two decides: 12 colours with 8 cells give 8 entries.
    for (int i = 0; i < std::min(count, cells); ++i) {
        char text[64];
        std::snprintf(text, sizeof text, format.GetString(), i + 1);
        COMBOBOXEXITEM entry;
        entry.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
        entry.iItem = i;
        entry.pszText = text;
        entry.iImage = entry.iSelectedImage = i;
        combo.InsertItem(&entry);
    }
    combo.SetCurSel(0);
    return 1;
}

int FillDesignColours(CComboBoxEx& combo, CImageList& images, CDesignDBInterface* db, const CDesignItem& item) {
    // A width of 0 asks GetPalettePicture for its 20 x 20 cells.
    SIZE size{0, 0};
    HBITMAP strip = db ? db->GetPalettePicture(item.m_strName, size, nullptr) : nullptr;
    if (!strip) return 0;
    const int filled = FillColourCombo(combo, images, strip, item.m_nColors);
    // The image list holds its own copy of the pixels, so the strip can go.
    DeleteObject(strip);
    return filled;
}

int FillColourComboFromText(CComboBoxEx& combo, CImageList& images, HBITMAP strip, const char* text) {
    if (!strip || !text || !*text) return 0;
    const long count = std::strtol(text, nullptr, 10);
    // Clamped before narrowing to int; a count of 0 makes FillColourCombo return 0. The strip
    // stays the caller's.
    return FillColourCombo(combo, images, strip, static_cast<int>(std::clamp<long>(count, 0, 1 << 30)));
}

}  // namespace pellory::pages
