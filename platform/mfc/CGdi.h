// The framework's drawing classes over GDI: rectangles and points, GDI
// objects (fonts, bitmaps, brushes, pens) and device contexts.
#pragma once
#include "mfc/CString.h"
#include "mfc/mfc.h"

// Adds no data and no virtual functions to POINT, so its address can be handed to calls that
// expect a POINT.
class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x0, int y0) : POINT{x0, y0} {}
    CPoint(const POINT& p) : POINT(p) {}
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int cx0, int cy0) : SIZE{cx0, cy0} {}
    CSize(const SIZE& s) : SIZE(s) {}
};

// The right and bottom edges lie outside the rectangle, which is why a width is simply right minus
// left. Nothing forces left below right; an inverted rectangle counts as empty.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    // The size is added to the corner: point (10,20) with size 30 x 40 gives (10,20,40,60).
    CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
    // Lets a CRect be passed by name where a RECT pointer is wanted; the pointer is to this
    // object, so the callee can change it.
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
    // Negative when right is less than left; callers that need a real extent should test
    // IsRectEmpty first.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // One extent of zero or less is enough, so (0,0,10,0) is empty although it is 10 wide.
    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
    // Each side moves, so the width changes by twice dx: (10,10,20,20) by 2 and 3 becomes
    // (8,7,22,23). Negative values shrink it and can invert it.
    void InflateRect(int dx, int dy) { left -= dx, right += dx, top -= dy, bottom += dy; }
    // The smallest rectangle holding both; an empty one adds nothing.
    BOOL UnionRect(const RECT* a, const RECT* b);
    // The left and top edges count as inside, the right and bottom ones do not: for (0,0,10,10),
    // (9,9) is in and (10,9) is out. Adjacent rectangles therefore never both claim a point.
    BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

// A GDI object; the wrapper deletes what it made or was attached to.
class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    // A copy would hold the same handle, and both destructors would delete it.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    // Does nothing after Detach, or once a reset has cleared a temporary wrapper's handle.
    ~CGdiObject() override { DeleteObject(); }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ h);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    // A wrapper that does not own the object (valid until the next reset).
    static CGdiObject* FromHandle(HGDIOBJ h);

    // Null means nothing is held; Attach and DeleteObject decide by this value.
    HGDIOBJ m_hObject = nullptr;
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* lf);
    int GetLogFont(LOGFONT* lf) const;
    // Lends the handle without giving up ownership, so it must not outlive this object; null when
    // there is no font.
    operator HFONT() const { return m_hObject; }
};

class CBitmap : public CGdiObject {
public:
    // The bitmap resource of the module (see LoadBitmap).
    BOOL LoadBitmap(LPCTSTR name);
    // Packs the number into a pointer-sized resource name, so both overloads share one loading
    // path.
    BOOL LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(static_cast<int>(id))); }
    BOOL CreateCompatibleBitmap(class CDC* dc, int w, int h);
    BOOL CreateBitmap(int w, int h, UINT planes, UINT bitsPerPixel, const void* bits);
    int GetBitmap(BITMAP* bm) const;
    operator HBITMAP() const { return m_hObject; }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // A constructor cannot return the failure; GetSafeHandle is null if no brush was made.
    explicit CBrush(COLORREF c) { CreateSolidBrush(c); }
    BOOL CreateSolidBrush(COLORREF c);
    operator HBRUSH() const { return m_hObject; }
};

// A logical palette.
class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
    operator HPALETTE() const { return m_hObject; }
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    // As with the brush, a null handle afterwards is the only sign of failure.
    CPen(int style, int width, COLORREF c) { CreatePen(style, width, c); }
    BOOL CreatePen(int style, int width, COLORREF c);
    operator HPEN() const { return m_hObject; }
};

class CWnd;

// A device context.
class CDC : public CObject {
public:
    CDC() = default;
    // Two copies would each believe they own the context and delete it twice.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Deletes a context it made (CreateCompatibleDC).
    ~CDC() override;
    // A wrapper that does not own the context (valid until the next reset).
    static CDC* FromHandle(HDC dc);
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    // Each answers the object selected before (a wrapper that does not own it).
    CGdiObject* SelectObject(CGdiObject* o);
    // The inner cast picks the base overload; without it this method would call itself. The outer
    // cast relies on GDI answering with an object of the kind just selected, and on FromHandle
    // having built the wrapper of the matching class. The three overloads below work the same way.
    CFont* SelectObject(CFont* f) { return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(f))); }
    CBitmap* SelectObject(CBitmap* b) { return static_cast<CBitmap*>(SelectObject(static_cast<CGdiObject*>(b))); }
    CBrush* SelectObject(CBrush* b) { return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(b))); }
    CPen* SelectObject(CPen* p) { return static_cast<CPen*>(SelectObject(static_cast<CGdiObject*>(p))); }
    CGdiObject* SelectStockObject(int which);

    // The level returned is what RestoreDC takes to come back to this state; 0 means failure.
    int SaveDC() { return ::SaveDC(m_hDC); }
    // A positive level names a saved state, a negative one counts back from the latest, so -1
    // undoes the last SaveDC.
    BOOL RestoreDC(int level) { return ::RestoreDC(m_hDC, level); }
    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetClipBox(RECT* r) const { return ::GetClipBox(m_hDC, r); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    // The source may be null for raster operations that read no source, such as BLACKNESS.
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
    }
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
    void FillSolidRect(const RECT* r, COLORREF c);
    void FillRect(const RECT* r, CBrush* b) { ::FillRect(m_hDC, r, b ? static_cast<HBRUSH>(*b) : nullptr); }
    // The rectangle is not const because DT_CALCRECT makes the call write the measured size into
    // it.
    int DrawText(const CString& text, RECT* r, UINT format) {
        return ::DrawText(m_hDC, text, text.GetLength(), r, format);
    }
    BOOL TextOut(int x, int y, const CString& text) { return ::TextOut(m_hDC, x, y, text, text.GetLength()); }
    CSize GetTextExtent(const CString& text) const;
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    // The rectangle is read here, so it must not be null.
    BOOL Rectangle(const RECT* r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }

    HDC m_hDC = nullptr;

private:
    // True only while m_hDC came from CreateCompatibleDC; DeleteDC refuses otherwise.
    bool owned_ = false;
};

// The context of a paint (BeginPaint ... EndPaint).
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    // Filled by BeginPaint and needed unchanged by EndPaint in the destructor.
    PAINTSTRUCT m_ps{};

private:
    HWND hwnd_;
};

// The context of a window's client area.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    HWND hwnd_;
};
