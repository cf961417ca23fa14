/*
 * Carries out the calls of the drawing wrappers that are not inline in the header, by passing
 * their handles to GDI. A wrapper either holds a handle of its own or is a temporary one, made by
 * FromHandle and kept in a shared table behind a mutex until that table is reset. The create
 * methods drop the object held before and then store the new handle; SelectObject turns the handle
 * GDI returns into a temporary wrapper. Contexts carry a separate ownership flag, because an
 * attached context, unlike an attached object, is not deleted by the wrapper.
 */
#include "mfc/CGdi.h"
#include "core/platform.h"
#include "mfc/CWnd.h"
#include <map>
#include <memory>
#include <mutex>

// Both inputs are copied first, so either may point at this rectangle. (0,0,10,10) and (5,5,20,8)
// give (0,0,20,10). If both are empty, the result is b's coordinates as they are, not zeros, and
// the return is FALSE.
BOOL CRect::UnionRect(const RECT* a, const RECT* b) {
    CRect ra(*a), rb(*b);
    if (ra.IsRectEmpty()) {
        *this = rb;
    } else if (rb.IsRectEmpty()) {
        *this = ra;
    } else {
        SetRect(ra.left < rb.left ? ra.left : rb.left, ra.top < rb.top ? ra.top : rb.top,
                ra.right > rb.right ? ra.right : rb.right, ra.bottom > rb.bottom ? ra.bottom : rb.bottom);
    }
    return !IsRectEmpty();
}

namespace {
// Wrappers that do not own their objects, one per handle, until the next reset.
struct TempObjects {
    std::mutex m;
    std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> objects;
    std::map<HDC, std::unique_ptr<CDC>> dcs;
    void resetState() {
        // The wrappers are moved into local maps so that they are destroyed after the mutex is
        // released. Their destructors call DeleteObject, which takes the same non-recursive mutex
        // whenever a handle is still set.
        std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> goneObjects;
        std::map<HDC, std::unique_ptr<CDC>> goneDcs;
        {
            std::lock_guard<std::mutex> g(m);
            goneObjects.swap(objects);
            goneDcs.swap(dcs);
        }
        // Wrappers never owned what they wrap.
        for (auto& [h, o] : goneObjects) o->m_hObject = nullptr;
        for (auto& [h, d] : goneDcs) d->m_hDC = nullptr;
    }
};
TempObjects& temps() { return platform::processState<TempObjects>(); }
}  // namespace

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
    if (!h) return nullptr;
    // The lock covers lookup and creation together, so two threads asking for one handle get the
    // same wrapper.
    std::lock_guard<std::mutex> g(temps().m);
    auto& slot = temps().objects[h];
    if (!slot) {
        // The wrapper is of the object's own class, so that a typed
        // SelectObject may answer the object selected before as its type.
        switch (::GetObjectType(h)) {
        case OBJ_PEN: slot = std::make_unique<CPen>(); break;
        case OBJ_BRUSH: slot = std::make_unique<CBrush>(); break;
        case OBJ_FONT: slot = std::make_unique<CFont>(); break;
        case OBJ_BITMAP: slot = std::make_unique<CBitmap>(); break;
        // Other kinds, such as a region, get the base class, so the result must not be cast to a
        // derived one.
        default: slot = std::make_unique<CGdiObject>(); break;
        }
        slot->m_hObject = h;
    }
    return slot.get();
}

// Refuses while a handle is held, since overwriting it would lose the only reference to an object
// still to be deleted.
BOOL CGdiObject::Attach(HGDIOBJ h) {
    if (!h || m_hObject) return FALSE;
    m_hObject = h;
    return TRUE;
}

// Ownership passes to the caller: the destructor then finds null and deletes nothing.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    // A temporary wrapper (FromHandle) never deletes what it wraps.
    if (!m_hObject) return FALSE;
    {
        std::lock_guard<std::mutex> g(temps().m);
        auto it = temps().objects.find(m_hObject);
        // The wrapper's address is compared, not just the handle: an owning wrapper may hold a
        // handle that also has a temporary wrapper, and it must still be able to delete it.
        if (it != temps().objects.end() && it->second.get() == this) return FALSE;
    }
    BOOL r = ::DeleteObject(m_hObject);
    // Cleared even if GDI reported failure, so the destructor does not try again.
    m_hObject = nullptr;
    return r;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) {
    // Frees the font held before, so one object can be reused. If the creation then fails, the old
    // font is gone and the handle is null.
    DeleteObject();
    m_hObject = ::CreateFontIndirect(lf);
    return m_hObject ? TRUE : FALSE;
}

int CFont::GetLogFont(LOGFONT* lf) const { return ::GetObject(m_hObject, sizeof(LOGFONT), lf); }

BOOL CBitmap::LoadBitmap(LPCTSTR name) {
    DeleteObject();
    m_hObject = ::LoadBitmap(nullptr, name);
    return m_hObject ? TRUE : FALSE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int w, int h) {
    DeleteObject();
    m_hObject = ::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, w, h);
    return m_hObject ? TRUE : FALSE;
}

BOOL CBitmap::CreateBitmap(int w, int h, UINT planes, UINT bitsPerPixel, const void* bits) {
    DeleteObject();
    m_hObject = ::CreateBitmap(w, h, planes, bitsPerPixel, bits);
    return m_hObject ? TRUE : FALSE;
}

int CBitmap::GetBitmap(BITMAP* bm) const { return ::GetObject(m_hObject, sizeof(BITMAP), bm); }

BOOL CBrush::CreateSolidBrush(COLORREF c) {
    DeleteObject();
    m_hObject = ::CreateSolidBrush(c);
    return m_hObject ? TRUE : FALSE;
}

BOOL CPen::CreatePen(int style, int width, COLORREF c) {
    DeleteObject();
    m_hObject = ::CreatePen(style, width, c);
    return m_hObject ? TRUE : FALSE;
}

CDC::~CDC() {
    // Only contexts from CreateCompatibleDC are deleted here; the paint and client classes give
    // theirs back in their own destructors.
    if (owned_) DeleteDC();
}

CDC* CDC::FromHandle(HDC dc) {
    if (!dc) return nullptr;
    std::lock_guard<std::mutex> g(temps().m);
    auto& slot = temps().dcs[dc];
    if (!slot) {
        slot = std::make_unique<CDC>();
        slot->m_hDC = dc;
    }
    return slot.get();
}

// Leaves owned_ false, so whoever supplied the context must still release it.
BOOL CDC::Attach(HDC dc) {
    if (!dc || m_hDC) return FALSE;
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    m_hDC = nullptr;
    // The caller now has to delete a context that was made here; a later Attach must not inherit
    // the flag.
    owned_ = false;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (m_hDC) return FALSE;
    m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    owned_ = m_hDC != nullptr;
    return owned_ ? TRUE : FALSE;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC || !owned_) return FALSE;
    BOOL r = ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    owned_ = false;
    return r;
}

CGdiObject* CDC::SelectObject(CGdiObject* o) {
    if (!o || !m_hDC) return nullptr;
    // The answer is a temporary wrapper for the earlier handle, not the C++ object the caller once
    // selected. It is null when GDI returns null.
    return CGdiObject::FromHandle(::SelectObject(m_hDC, o->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int which) {
    return m_hDC ? CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(which))) : nullptr;
}

void CDC::FillSolidRect(const RECT* r, COLORREF c) {
    // The brush lives for this call only and is passed directly, so the brush selected in the
    // context stays as it was.
    HBRUSH b = ::CreateSolidBrush(c);
    ::FillRect(m_hDC, r, b);
    ::DeleteObject(b);
}

CSize CDC::GetTextExtent(const CString& text) const {
    // Starts at zero so that a failed measurement gives an empty size.
    SIZE s{0, 0};
    ::GetTextExtentPoint32(m_hDC, text, text.GetLength(), &s);
    return CSize(s);
}

CPoint CDC::MoveTo(int x, int y) {
    POINT old{0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

// The window is kept because EndPaint needs the same one. If BeginPaint gives null, Attach refuses
// it and the context stays empty.
CPaintDC::CPaintDC(CWnd* wnd) : hwnd_(wnd ? wnd->m_hWnd : nullptr) { Attach(::BeginPaint(hwnd_, &m_ps)); }
CPaintDC::~CPaintDC() {
    ::EndPaint(hwnd_, &m_ps);
    // EndPaint has already given the context back, so the handle is dropped before the base
    // destructor runs.
    Detach();
}

CClientDC::CClientDC(CWnd* wnd) : hwnd_(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(hwnd_)); }
// Detach supplies the handle to release and clears the member in one step.
CClientDC::~CClientDC() { ::ReleaseDC(hwnd_, Detach()); }
