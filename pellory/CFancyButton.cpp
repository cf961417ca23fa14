/*
 * Draws a push button as a bitmap over a copy of the dialog's background, so that it seems to lie
 * on the picture behind it. Setup loads the bitmap, which may enlarge the window, and then cuts
 * out the piece of background under the button. DrawItem puts background and bitmap together off
 * screen and copies the result over. The button owns its bitmap and the cut-out, while the picture
 * passed as background stays the caller's.
 */
#include "pellory/CFancyButton.h"
#include "win32/gdi.h"
#include "win32/resource.h"
#include <algorithm>

namespace {
SIZE bitmapSize(HBITMAP b) {
    BITMAP bm{};
    if (!b || !GetObject(b, sizeof bm, &bm)) return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// Draws the bitmap at (x, y): every pixel, or all but those of the left-out
// colour; greyed, the bitmap's shape in the system's grey over a light
// shadow one pixel down and right.
void drawBitmap(HDC dc, HBITMAP bitmap, int x, int y, const COLORREF* leftOut, bool greyed) {
    const SIZE size = bitmapSize(bitmap);
    HDC src = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(src, bitmap);
    if (!leftOut && !greyed) {
        // With no colour to leave out, one block copy does the work of the pixel loop.
        BitBlt(dc, x, y, size.cx, size.cy, src, 0, 0, SRCCOPY);
    } else {
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), grey = GetSysColor(COLOR_GRAYTEXT);
        // Greyed drawing takes two passes, the light shadow first and the grey shape over it;
        // normal drawing runs only the second.
        for (int pass = greyed ? 0 : 1; pass < 2; ++pass)
            for (int j = 0; j < size.cy; ++j)
                for (int i = 0; i < size.cx; ++i) {
                    const COLORREF c = GetPixel(src, i, j);
                    if (leftOut && c == *leftOut) continue;
                    if (greyed)
                        SetPixel(dc, x + i + (pass == 0 ? 1 : 0), y + j + (pass == 0 ? 1 : 0),
                                 pass == 0 ? light : grey);
                    else
                        SetPixel(dc, x + i, y + j, c);
                }
    }
    SelectObject(src, old);
    DeleteDC(src);
}
}  // namespace

CFancyButton::~CFancyButton() {
    DropBitmap();
    if (m_hBackground) DeleteObject(m_hBackground);
}

void CFancyButton::DropBitmap() {
    // The control must let go of the handle before the bitmap behind it is deleted.
    if (m_hWnd) SendMessage(BM_SETIMAGE, IMAGE_BITMAP, 0);
    if (m_hBitmap) DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
}

void CFancyButton::Setup(UINT bitmapId, HBITMAP background, HCURSOR cursor, COLORREF transparent) {
    // Has to come before CaptureBackground, which measures the window that this call may enlarge.
    SetBitmap(bitmapId);
    SetTransparentColour(transparent);
    if (background) CaptureBackground(background);
    if (cursor) m_hCursor = cursor;
}

void CFancyButton::SetBitmap(UINT bitmapId) {
    DropBitmap();
    // An id of 0 just removes the present bitmap.
    if (bitmapId == 0) return;
    m_hBitmap = ::LoadBitmap(nullptr, MAKEINTRESOURCE(static_cast<int>(bitmapId)));
    if (!m_hBitmap) return;
    if (m_hWnd) SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hBitmap));
    SizeToContent();
}

void CFancyButton::SetCursorResource(UINT cursorId) {
    // A cursor that fails to load leaves the earlier one in use.
    if (HCURSOR c = ::LoadCursor(nullptr, MAKEINTRESOURCE(static_cast<int>(cursorId)))) m_hCursor = c;
}

void CFancyButton::SizeToContent() {
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parent) return;
    RECT r;
    ::GetWindowRect(m_hWnd, &r);
    m_size = SIZE{r.right - r.left, r.bottom - r.top};
    if (!m_hBitmap) return;
    const SIZE b = bitmapSize(m_hBitmap);
    bool grow = false;
    // The button grows to the bitmap plus 3 pixels but never shrinks here. A 60 by 20 button with
    // a 70 by 16 bitmap becomes 73 by 20.
    if (m_size.cx < b.cx + 3) m_size.cx = b.cx + 3, grow = true;
    if (m_size.cy < b.cy + 3) m_size.cy = b.cy + 3, grow = true;
    if (grow) ::SetWindowPos(m_hWnd, nullptr, 0, 0, m_size.cx, m_size.cy, SWP_NOMOVE | SWP_NOZORDER);
}

void CFancyButton::CaptureBackground(HBITMAP background) {
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    // Without a parent there is no position to cut from, and any earlier cut-out is kept.
    if (!parent || !background) return;
    if (m_hBackground) DeleteObject(m_hBackground);
    m_hBackground = nullptr;
    RECT r;
    ::GetWindowRect(m_hWnd, &r);
    // The button's corner in the parent's client coordinates, which are taken as coordinates in
    // the background picture too.
    POINT at{r.left, r.top};
    ::ScreenToClient(parent, &at);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    m_hBackground = CreateCompatibleBitmap(screen, std::max(1, w), std::max(1, h));
    HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
    HGDIOBJ oldFrom = SelectObject(from, background), oldTo = SelectObject(to, m_hBackground);
    // What the picture does not cover is the dialog's colour, as around it.
    const RECT all{0, 0, std::max(1, w), std::max(1, h)};
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_3DFACE));
    FillRect(to, &all, face);
    DeleteObject(face);
    const SIZE size = bitmapSize(background);
    // Clips the button's area to the picture. A 50 by 30 button at (10, 20) over a picture 40 by
    // 100 gives columns 10 to 40 and rows 20 to 50, so 30 by 30 pixels are copied and the last 20
    // columns keep the dialog's colour.
    const int left = std::max<int>(0, at.x), top = std::max<int>(0, at.y);
    const int right = std::min<int>(size.cx, at.x + w), bottom = std::min<int>(size.cy, at.y + h);
    if (right > left && bottom > top)
        BitBlt(to, left - at.x, top - at.y, right - left, bottom - top, from, left, top, SRCCOPY);
    SelectObject(from, oldFrom);
    // A bitmap can be selected into only one DC at a time, and DrawItem needs this one later.
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    ::ReleaseDC(nullptr, screen);
}

void CFancyButton::DrawItem(DRAWITEMSTRUCT* di) {
    if (!di || !m_hBitmap) return;
    // A change of focus alone repaints nothing.
    if (!(di->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
    const SIZE b = bitmapSize(m_hBitmap);
    if (di->itemState & ODS_DISABLED) {
        drawBitmap(di->hDC, m_hBitmap, di->rcItem.left, di->rcItem.top, m_bTransparent ? &m_crTransparent : nullptr,
                   true);
        return;
    }
    // The size is still empty if SizeToContent never found a parent to measure under.
    if (m_size.cx <= 0 || m_size.cy <= 0) {
        RECT r;
        ::GetWindowRect(m_hWnd, &r);
        m_size = SIZE{r.right - r.left, r.bottom - r.top};
    }
    HDC mem = CreateCompatibleDC(di->hDC);
    // Compatible with the button's DC, not with mem, whose initial bitmap is monochrome.
    HBITMAP picture = CreateCompatibleBitmap(di->hDC, std::max<LONG>(1, m_size.cx), std::max<LONG>(1, m_size.cy));
    HGDIOBJ old = SelectObject(mem, picture);
    if (m_hBackground) {
        HDC bg = CreateCompatibleDC(di->hDC);
        HGDIOBJ oldBg = SelectObject(bg, m_hBackground);
        const SIZE s = bitmapSize(m_hBackground);
        BitBlt(mem, 0, 0, s.cx, s.cy, bg, 0, 0, SRCCOPY);
        SelectObject(bg, oldBg);
        DeleteDC(bg);
    } else {
        HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(mem, &di->rcItem, face);
        DeleteObject(face);
    }
    const int iw = di->rcItem.right - di->rcItem.left, ih = di->rcItem.bottom - di->rcItem.top;
    // Centred, then moved 2 right and down while pressed: a 70 by 16 bitmap in 73 by 20 sits at
    // (1, 2), pressed at (3, 4).
    int x = (iw - b.cx) / 2, y = (ih - b.cy) / 2;
    if (di->itemState & ODS_SELECTED) x += 2, y += 2;
    drawBitmap(mem, m_hBitmap, x, y, m_bTransparent ? &m_crTransparent : nullptr, false);
    // Only the finished image reaches the screen, which avoids flicker.
    BitBlt(di->hDC, 0, 0, m_size.cx, m_size.cy, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(picture);
    DeleteDC(mem);
}

BOOL CFancyButton::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    // Reporting the message as handled keeps the default processing from putting the class cursor
    // back.
    if (msg == WM_SETCURSOR && m_hCursor) {
        ::SetCursor(m_hCursor);
        if (result) *result = TRUE;
        return TRUE;
    }
    // Done while the window still exists, so the control can be told to drop the image.
    if (msg == WM_DESTROY) DropBitmap();
    return CButton::OnWndMsg(msg, wp, lp, result);
}
