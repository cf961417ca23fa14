/*
 * Shows a small popup in tooltip colours holding a line of text, a bitmap, or a progress bar with
 * a message. ShowTips and ShowProgress store the content, measure it and pass the size to showAt,
 * which places the window and repaints it at once. OnPaint chooses by the stored state: progress
 * first, then bitmap, then text, so a tip is not drawn until HideProgress clears the progress
 * flag. Create has to come first, because text is measured with the window's own device context.
 */
#include "corvane/CTipWnd.h"
#include "core/platform.h"
#include "kestrow/FontUtils.h"
#include "win32/fonts.h"
#include <cstring>

namespace {
// The space inside the border around the content, each side.
constexpr int kInset = 4;
constexpr int kProgressId = 100;
constexpr int kMinBarWidth = 150;
constexpr int kBarHeight = 10;

// With 1-pixel borders, content of 100 by 20 needs a window of 110 by 30: 2 for the borders and 8
// for the insets in each direction.
CSize withMargins(CSize content) {
    return CSize(content.cx + 2 * GetSystemMetrics(SM_CXBORDER) + 2 * kInset,
                 content.cy + 2 * GetSystemMetrics(SM_CYBORDER) + 2 * kInset);
}
}  // namespace

BEGIN_MESSAGE_MAP(CTipWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

CTipWnd::CTipWnd() = default;

CTipWnd::~CTipWnd() { progress_.reset(); }

BOOL CTipWnd::Create(CWnd* owner) {
    // The class has no background brush, so OnEraseBkgnd does the filling. The window starts with
    // no size and hidden; showAt gives it both size and visibility.
    return CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                    owner ? owner->GetSafeHwnd() : nullptr, nullptr);
}

void CTipWnd::showAt(CPoint pt, CSize content) {
    CSize size = withMargins(content);
    SetWindowPos(nullptr, pt.x, pt.y, size.cx, size.cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Painting happens before the call returns, so the tip appears even if the caller is too busy
    // to handle messages. The content must therefore be stored beforehand.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CTipWnd::ShowTips(CPoint pt, const CString& text) {
    // Text equal to the stored one returns here, before a font is built or the window moved.
    if (text.Compare(text_) == 0) return;
    bitmap_ = nullptr;
    text_ = text;
    // Zeroed so that a face name cut to 31 characters still ends in a null, which strncpy does not
    // add in that case.
    LOGFONT lf{};
    // A negative height asks for 18 units of character height, without the internal leading.
    lf.lfHeight = -18;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The face is the text itself, cut to what a face name holds.
    std::strncpy(lf.lfFaceName, text_, LF_FACESIZE - 1);
    // The old font must be released before the same object can hold a new one.
    textFont_.DeleteObject();
    textFont_.CreateFontIndirect(&lf);
    CSize extent;
    {
        // The inner block gives the device context back before showAt starts painting.
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&textFont_);
        extent = dc.GetTextExtent(text_);
        dc.SelectObject(old);
    }
    showAt(pt, extent);
}

// Only the pointer is kept, so the bitmap has to outlive any repaint of the tip. A null bitmap
// leaves the size at 0 by 0, and the window shrinks to its margins.
void CTipWnd::ShowTips(CPoint pt, CBitmap* bitmap, COLORREF transparent) {
    bitmap_ = bitmap;
    transparent_ = transparent;
    BITMAP bm{};
    if (bitmap_) bitmap_->GetBitmap(&bm);
    showAt(pt, CSize(bm.bmWidth, bm.bmHeight));
}

BOOL CTipWnd::OnEraseBkgnd(CDC* dc) {
    CRect clip;
    dc->GetClipBox(&clip);
    CBrush back(GetSysColor(COLOR_INFOBK));
    CBrush* old = dc->SelectObject(&back);
    dc->PatBlt(clip.left, clip.top, clip.Width(), clip.Height(), PATCOPY);
    dc->SelectObject(old);
    // Tells Windows that the background is done, so it does no erasing of its own.
    return TRUE;
}

void CTipWnd::OnPaint() {
    // Constructing this marks the window as painted; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);
    if (progressFlag_)
        ShowProgressMessage(dc);
    else if (bitmap_)
        ShowBitmap(dc);
    else
        ShowText(dc);
}

void CTipWnd::ShowText(CDC& dc) {
    CRect client;
    GetClientRect(&client);
    int mode = dc.SetBkMode(TRANSPARENT);
    COLORREF colour = dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
    CFont* old = dc.SelectObject(&textFont_);
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    dc.DrawText(text_, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(old);
    dc.SetTextColor(colour);
    dc.SetBkMode(mode);
}

void CTipWnd::ShowBitmap(CDC& dc) {
    BITMAP bm{};
    bitmap_->GetBitmap(&bm);
    if (transparent_ == kNoTransparent) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(bitmap_);
        // Client coordinates begin inside the border, so the inset alone is the offset here,
        // unlike in withMargins.
        dc.BitBlt(kInset, kInset, bm.bmWidth, bm.bmHeight, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    } else {
        TransparentBlt(&dc, kInset, kInset, bm.bmWidth, bm.bmHeight, bitmap_, 0, 0, transparent_);
    }
}

// Works by a one-bit mask. A transparent pixel is white in the mask and black in the image, so AND
// keeps the target and OR adds nothing. Any other pixel is black in the mask, so AND clears the
// target and OR puts the image colour there.
void CTipWnd::TransparentBlt(CDC* dc, int x, int y, int w, int h, CBitmap* bitmap, int sx, int sy,
                             COLORREF transparent) {
    CDC source, image, mask;
    source.CreateCompatibleDC(dc);
    image.CreateCompatibleDC(dc);
    mask.CreateCompatibleDC(dc);
    CBitmap imageBits, maskBits;
    imageBits.CreateCompatibleBitmap(dc, w, h);
    maskBits.CreateBitmap(w, h, 1, 1, nullptr);
    CBitmap* oldSource = source.SelectObject(bitmap);
    CBitmap* oldImage = image.SelectObject(&imageBits);
    CBitmap* oldMask = mask.SelectObject(&maskBits);

    // Works on a copy, since the blacking out below would otherwise change the caller's bitmap.
    image.BitBlt(0, 0, w, h, &source, sx, sy, SRCCOPY);
    // Pixels of the transparent colour become white in the mask, all others black.
    image.SetBkColor(transparent);
    mask.BitBlt(0, 0, w, h, &image, 0, 0, SRCCOPY);
    // Black out the transparent pixels of the image.
    image.SetBkColor(RGB(0, 0, 0));
    // When a one-bit bitmap is copied to a colour one, white bits take the background colour and
    // black bits the text colour. These two settings thus invert the mask.
    image.SetTextColor(RGB(255, 255, 255));
    image.BitBlt(0, 0, w, h, &mask, 0, 0, SRCAND);
    // Keep the target where the mask is white, then add the image.
    dc->SetBkColor(RGB(255, 255, 255));
    dc->SetTextColor(RGB(0, 0, 0));
    dc->BitBlt(x, y, w, h, &mask, 0, 0, SRCAND);
    dc->BitBlt(x, y, w, h, &image, 0, 0, SRCPAINT);

    // The bitmaps are taken out before their destructors run, as GDI does not delete a bitmap that
    // is still selected.
    mask.SelectObject(oldMask);
    image.SelectObject(oldImage);
    source.SelectObject(oldSource);
}

// Keeps the message and its font for ShowProgressMessage, so that painting uses the same font as
// this measurement. If the system font cannot be read the size is 0 by 0.
CSize CTipWnd::CreateProgressMsgFont(const CString& message) {
    message_ = message;
    NONCLIENTMETRICS metrics{};
    if (FontUtils::getSystemFont(metrics) != 0) return CSize(0, 0);
    messageFont_.DeleteObject();
    messageFont_.CreateFontIndirect(&metrics.lfStatusFont);
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&messageFont_);
    CSize size = dc.GetTextExtent(message_);
    dc.SelectObject(old);
    return size;
}

// A message of 200 by 13 fills 4 to 204 across and 4 to 17 down; the bar starts at 21 with the
// same width and ends at 31, giving content of 200 by 27. Without a message the bar starts at 4
// and is 150 wide.
CProgressCtrl* CTipWnd::ShowProgress(CPoint pt, const CString& message) {
    platform::record("corvane", "CTipWnd::ShowProgress", [&] { return std::string(message.GetString()); });
    CRect messageArea;
    if (!message.IsEmpty()) {
        CSize size = CreateProgressMsgFont(message);
        messageArea = CRect(kInset, kInset, kInset + size.cx, kInset + size.cy);
    }
    int barTop = messageArea.bottom + kInset;
    int barWidth = messageArea.Width() > kMinBarWidth - 1 ? messageArea.Width() : kMinBarWidth;
    CRect bar(kInset, barTop, kInset + barWidth, barTop + kBarHeight);
    auto progress = std::make_unique<CProgressCtrl>();
    // The new bar is held locally until it exists, so a failure leaves the previous bar and the
    // flag as they were.
    if (!progress->Create(WS_CHILD | WS_VISIBLE, bar, this, kProgressId)) return nullptr;
    progress_ = std::move(progress);
    CRect all;
    // UnionRect ignores an empty rectangle, so without a message the result is the bar alone.
    all.UnionRect(&messageArea, &bar);
    // Must be set before showAt, whose immediate repaint reads it in OnPaint.
    progressFlag_ = 1;
    showAt(pt, CSize(all.Width(), all.Height()));
    // The window keeps ownership. The pointer ends with HideProgress, the next successful
    // ShowProgress or the window itself.
    return progress_.get();
}

void CTipWnd::ShowProgressMessage(CDC& dc) {
    if (message_.IsEmpty()) return;
    int mode = dc.SetBkMode(TRANSPARENT);
    COLORREF colour = dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
    CFont* old = dc.SelectObject(&messageFont_);
    dc.TextOut(kInset, kInset, message_);
    dc.SelectObject(old);
    dc.SetTextColor(colour);
    dc.SetBkMode(mode);
}

void CTipWnd::HideProgress() {
    ShowWindow(SW_HIDE);
    messageFont_.DeleteObject();
    message_ = "";
    progress_.reset();
    progressFlag_ = 0;
}
