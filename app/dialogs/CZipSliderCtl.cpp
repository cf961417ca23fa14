/*
 * Draws a slider from bitmaps and turns mouse movement into positions. Painting maps the stored
 * position to a pixel rectangle on the track; the mouse handlers map a column back to a position,
 * store it and tell the parent. Both directions rest on rectangles derived from the client size,
 * so these are brought up to date before a background is sized, a click is tested or the control
 * is painted. A position outside the range may be stored; painting and clampPosition clamp it.
 */
#include "dialogs/CZipSliderCtl.h"
#include "win32/resource.h"
#include <algorithm>
#include <cmath>

namespace {

// Bitmap 9150: the slider's thumb, 11 x 23, pure green where it is see-through:
// a point of five rows, a body edged white left, dark grey and black right,
// light grey inside with a see-through window down its middle, a black last
// row.
constexpr int kThumbWidth = 11, kThumbHeight = 23;
constexpr uint32_t kGreen = 0x0000FF00, kZipSliderCtlWhite = 0x00FFFFFF, kBlack = 0, kDark = 0x00808080,
                   kLight = 0x00C0C0C0;

// Built during static initialisation. The pixels sit in this namespace-scope object because the
// registered header refers to them by pointer.
struct ThumbPicture {
    uint32_t pixels[kThumbWidth * kThumbHeight];
    ThumbPicture() {
        for (int y = 0; y < kThumbHeight; ++y)
            for (int x = 0; x < kThumbWidth; ++x) pixels[y * kThumbWidth + x] = colourAt(x, y);
        ResourceBitmap picture;
        picture.width = kThumbWidth;
        picture.height = kThumbHeight;
        picture.cellWidth = kThumbWidth;
        picture.pixels = pixels;
        platform::resources::addModuleResource(RT_BITMAP, MAKEINTRESOURCE(9150), &picture, sizeof picture);
    }
    static uint32_t colourAt(int x, int y) {
        if (y == kThumbHeight - 1) return kBlack;
        if (y < 5) {
            // Row 0 has half 1 and colours columns 4 to 6; row 4 has half 5 and spans all 11
            // columns, meeting the body below.
            int half = y + 1;  // the point widens row by row
            if (x < 5 - half || x > 5 + half) return kGreen;
            return x < 5 ? kZipSliderCtlWhite : x > 5 ? kDark : kLight;
        }
        if (x == 0) return kZipSliderCtlWhite;
        if (x == kThumbWidth - 1) return kBlack;
        if (x == kThumbWidth - 2 || y == kThumbHeight - 2) return kDark;
        // The see-through window: rows 8 to 18, columns 5 to 7 counted from 1,
        // edged dark grey at its top and left.
        if (y >= 7 && y <= 17 && x >= 4 && x <= 6) return kGreen;
        if ((y == 6 && x >= 3 && x <= 6) || (x == 3 && y >= 6 && y <= 17)) return kDark;
        return kLight;
    }
};
const ThumbPicture kThumbPicture;

LONG width(const RECT& r) { return r.right - r.left; }
LONG height(const RECT& r) { return r.bottom - r.top; }

RECT unite(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

}  // namespace

// ---- bitmaps ----

void CZipBitmap::readSize() {
    BITMAP info{};
    if (GetSafeHandle() && GetBitmap(&info)) {
        width_ = info.bmWidth;
        height_ = info.bmHeight;
    }
}

int CZipBitmap::getWidth() {
    if (width_ == 0) readSize();
    return width_;
}

int CZipBitmap::getHeight() {
    if (height_ == 0) readSize();
    return height_;
}

CZipTransBitmap::~CZipTransBitmap() {
    if (mask_) ::DeleteObject(mask_);
}

// Drops the earlier picture, size and mask first, so a failed load leaves nothing to draw. For the
// thumb above, -1 picks the green of pixel (0, 0).
BOOL CZipTransBitmap::loadTransparent(UINT resourceId, COLORREF transparent) {
    DeleteObject();
    forgetSize();
    if (mask_) ::DeleteObject(mask_);
    mask_ = nullptr;
    if (!LoadBitmap(resourceId)) return FALSE;
    const int w = getWidth(), h = getHeight();
    HDC picture = CreateCompatibleDC(nullptr);
    HGDIOBJ oldPicture = SelectObject(picture, GetSafeHandle());
    if (transparent == static_cast<COLORREF>(-1)) transparent = GetPixel(picture, 0, 0);
    mask_ = ::CreateBitmap(w, h, 1, 1, nullptr);
    HDC maskDc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, mask_);
    // The mask: set where the picture has the transparent colour.
    SetBkColor(picture, transparent);
    // Copying colour to a one-bit bitmap sets the bits whose source pixel equals the source
    // context's background colour and clears the others, so that colour is set beforehand.
    BitBlt(maskDc, 0, 0, w, h, picture, 0, 0, SRCCOPY);
    // The picture's transparent pixels become black.
    SetBkColor(picture, transparent);
    SetTextColor(picture, 0);
    // Here set bits expand to the background colour and clear bits to the text colour. Transparent
    // pixels are XORed with their own colour and become 0; the rest are XORed with 0 and stay.
    BitBlt(picture, 0, 0, w, h, maskDc, 0, 0, SRCINVERT);
    SelectObject(maskDc, oldMask);
    DeleteDC(maskDc);
    SelectObject(picture, oldPicture);
    DeleteDC(picture);
    return TRUE;
}

void CZipTransBitmap::drawTransparent(CDC* target, int x, int y) {
    if (!target || !GetSafeHandle() || !mask_) return;
    HDC dc = target->GetSafeHdc();
    const int w = getWidth(), h = getHeight();
    HDC src = CreateCompatibleDC(nullptr);
    // With white as background and black as text, ANDing the mask keeps the target where bits are
    // set and blackens the thumb's shape. XORing the picture, black where it is see-through, then
    // fills just that shape.
    COLORREF oldBk = SetBkColor(dc, RGB(255, 255, 255));
    COLORREF oldText = SetTextColor(dc, 0);
    HGDIOBJ old = SelectObject(src, mask_);
    BitBlt(dc, x, y, w, h, src, 0, 0, SRCAND);
    SelectObject(src, GetSafeHandle());
    BitBlt(dc, x, y, w, h, src, 0, 0, SRCINVERT);
    SelectObject(src, old);
    DeleteDC(src);
    SetBkColor(dc, oldBk);
    SetTextColor(dc, oldText);
}

CZipBackGroundBitmap::~CZipBackGroundBitmap() {
    if (dc_) {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
}

BOOL CZipBackGroundBitmap::createPlain(const RECT& r) {
    // The bitmap must leave the context before either is deleted, since a selected bitmap cannot
    // be deleted.
    if (dc_) {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        dc_ = nullptr;
    }
    DeleteObject();
    forgetSize();
    // An empty rectangle, such as the track before there is a window, still gives a 1 x 1 bitmap
    // that can be stretched.
    const int w = std::max<LONG>(width(r), 1), h = std::max<LONG>(height(r), 1);
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    if (!Attach(::CreateBitmap(w, h, 1, static_cast<UINT>(bits > 0 ? bits : 32), nullptr))) return FALSE;
    dc_ = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(dc_, GetSafeHandle());
    RECT all{0, 0, w, h};
    HBRUSH face = ::CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc_, &all, face);
    ::DeleteObject(face);
    return TRUE;
}

BOOL CZipBackGroundBitmap::createBands(const RECT& r, int total, const PList<int>& counts,
                                       const PList<unsigned long>& colours) {
    if (!createPlain(r)) return FALSE;
    const int w = getWidth(), h = getHeight();
    // Width 200 and total 50 give a scale of 4, so counts 10 and 15 make bands 0 to 40 and 40 to
    // 100; the rest stays button-face.
    const double scale = static_cast<double>(w) / (total > 0 ? total : 1);
    long long sum = 0;
    int left = 0;
    for (int i = 0; i < counts.length() && i < colours.length() && left < w; ++i) {
        sum += counts[i];
        // Taking the edge from the running sum keeps truncation from adding up: at width 100 and
        // total 6, counts of 1 end at 16, 33 and 50, not 48.
        int right = static_cast<int>(static_cast<double>(sum) * scale);
        right = std::min(right, w);
        if (right > left) {
            RECT band{left, 0, right, h};
            HBRUSH brush = ::CreateSolidBrush(static_cast<COLORREF>(colours[i]));
            FillRect(dc_, &band, brush);
            ::DeleteObject(brush);
        }
        left = std::max(left, right);
    }
    return TRUE;
}

void CZipBackGroundBitmap::drawStretched(CDC* target, const RECT& r) {
    if (!target || !dc_) return;
    StretchBlt(target->GetSafeHdc(), r.left, r.top, width(r), height(r), dc_, 0, 0, getWidth(), getHeight(), SRCCOPY);
}

// ---- the slider ----

CZipSliderCtl::CZipSliderCtl() = default;

CZipSliderCtl::~CZipSliderCtl() = default;

// Drops the background as well, so each caller makes a new one afterwards. A failed load leaves no
// thumb and zero sizes: nothing is drawn or dragged.
void CZipSliderCtl::loadThumb(UINT thumbId) {
    thumb_.reset();
    background_.reset();
    auto thumb = std::make_unique<CZipTransBitmap>();
    if (thumb->loadTransparent(thumbId, static_cast<COLORREF>(-1))) {
        thumbWidth_ = thumb->getWidth();
        thumbHeight_ = thumb->getHeight();
        thumb_ = std::move(thumb);
    } else {
        thumbWidth_ = thumbHeight_ = 0;
    }
}

void CZipSliderCtl::loadBitmaps(UINT thumbId) {
    syncRects();
    loadThumb(thumbId);
    background_ = std::make_unique<CZipBackGroundBitmap>();
    background_->createPlain(track_);
}

void CZipSliderCtl::loadBitmapsWithMarks(UINT thumbId, int total, const PList<int>& counts,
                                         const PList<unsigned long>& colours) {
    syncRects();
    loadThumb(thumbId);
    background_ = std::make_unique<CZipBackGroundBitmap>();
    background_->createBands(track_, total, counts, colours);
    if (m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

int CZipSliderCtl::setRange(int minimum, int maximum) {
    if (minimum < maximum) {
        minimum_ = minimum;
        maximum_ = maximum;
        if (m_hWnd) SetRange(minimum, maximum, FALSE);
    }
    return minimum_;
}

void CZipSliderCtl::setPosition(int position) {
    RECT before = getThumbRect();
    position_ = position;
    RECT after = getThumbRect();
    if (m_hWnd) {
        // One rectangle covers the old and the new place, so the old thumb is wiped as the new one
        // appears.
        RECT both = unite(before, after);
        InvalidateRect(&both, FALSE);
    }
}

int CZipSliderCtl::clampPosition() {
    position_ = std::clamp(position_, minimum_, maximum_);
    return position_;
}

RECT CZipSliderCtl::getThumbRect() {
    if (!thumb_) return RECT{0, 0, 1, 1};
    syncRects();
    // Drawn at the clamped position; the stored one stays until it is read.
    const int at = std::clamp(position_, minimum_, maximum_);
    double fraction = maximum_ > minimum_ ? static_cast<double>(at - minimum_) / (maximum_ - minimum_) : 0.0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    // With a track from 4 to 204, range 0 to 100 and position 25, the centre is 4 + 50 = 54; an 11
    // wide thumb then has right 59 and left 48.
    const int centre = track_.left + static_cast<int>(width(track_) * fraction);
    RECT r;
    r.right = centre + thumbWidth_ / 2;
    r.left = r.right - thumbWidth_;
    r.top = (height(client_) - thumbHeight_) / 2;
    r.bottom = r.top + thumbHeight_;
    return r;
}

int CZipSliderCtl::positionFromX(int x) const {
    const LONG w = width(track_);
    if (w <= 0) return minimum_;
    // The inverse of the sum in getThumbRect: on that track column 54 gives 50 * 100 / 200 = 25,
    // and column 55 truncates from 25.5 to 25.
    double value = static_cast<double>(x - track_.left) * (maximum_ - minimum_) / w + minimum_;
    int v = static_cast<int>(std::trunc(value));
    return std::clamp(v, minimum_, maximum_);
}

void CZipSliderCtl::syncRects() {
    if (!m_hWnd) return;
    RECT r;
    ::GetClientRect(m_hWnd, &r);
    if (r.right != client_.right || r.bottom != client_.bottom) computeRects(r.right, r.bottom);
}

void CZipSliderCtl::computeRects(int cx, int cy) {
    client_ = RECT{0, 0, cx, cy};
    // A client area of 208 x 30 gives a channel from (3, 9) to (205, 24) and a track from (4, 11)
    // to (204, 22).
    channel_ = RECT{client_.left + 3, client_.top + (cy / 3 - 1), client_.right - 3, client_.bottom - (cy / 4 - 1)};
    track_ = RECT{channel_.left + 1, channel_.top + 2, channel_.right - 1, channel_.bottom - 2};
}

void CZipSliderCtl::notifyParent() {
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    // Sent, not posted: the parent handles it before this returns, so the new position must be
    // stored before the call.
    if (parent) ::SendMessage(parent, WM_HSCROLL, 0, reinterpret_cast<LPARAM>(m_hWnd));
}

void CZipSliderCtl::onLButtonDown(int x, int y) {
    syncRects();
    // At either end the thumb overhangs the track by about half its width, so clicks that far out
    // still count.
    if (x < track_.left - thumbWidth_ / 2 || x > track_.right + thumbWidth_ / 2) return;
    RECT thumb = getThumbRect();
    if (thumb_ && x >= thumb.left && x < thumb.right && y >= thumb.top && y < thumb.bottom) {
        // Remembers where the thumb was gripped, so it does not jump to centre on the pointer: a
        // press at 56 on a thumb from 48 to 59 keeps 3.
        dragOffset_ = x - (thumb.left + thumb.right) / 2;
        // Capture keeps moves and the button's release coming while the pointer is outside the
        // window.
        dragging_ = true;
        ::SetCapture(m_hWnd);
        return;
    }
    setPosition(positionFromX(x));
    notifyParent();
}

void CZipSliderCtl::onMouseMove(int x) {
    if (!dragging_) return;
    setPosition(positionFromX(x - dragOffset_));
    notifyParent();
}

void CZipSliderCtl::paint(HDC dc) {
    syncRects();
    // Stores the clamped value, so a position set out of range is lost at the first paint.
    clampPosition();
    HBRUSH face = ::CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &client_, face);
    ::DeleteObject(face);
    RECT channel = channel_;
    DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
    CDC* target = CDC::FromHandle(dc);
    if (background_) background_->drawStretched(target, track_);
    if (thumb_ && ::IsWindowEnabled(m_hWnd)) {
        RECT r = getThumbRect();
        thumb_->drawTransparent(target, r.left, r.top);
    }
}

LRESULT CZipSliderCtl::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_SIZE: {
        LRESULT r = CSliderCtrl::WindowProc(msg, wp, lp);
        computeRects(LOWORD(lp), HIWORD(lp));
        return r;
    }
    case WM_LBUTTONDOWN: onLButtonDown(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); return 0;
    // Signed coordinates matter here: during a drag the pointer can be left of the window, where x
    // is negative.
    case WM_MOUSEMOVE: onMouseMove(GET_X_LPARAM(lp)); return 0;
    case WM_LBUTTONUP:
        if (dragging_) {
            dragging_ = false;
            ::ReleaseCapture();
        }
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: {
        LRESULT r = CSliderCtrl::WindowProc(msg, wp, lp);
        Invalidate(FALSE);
        return r;
    }
    // Claims the erase as done; paint fills the whole client area itself, which avoids a flash.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        if (dc) paint(dc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    default: return CSliderCtrl::WindowProc(msg, wp, lp);
    }
}
