// The Windows types as the suite uses them. The suite was 32-bit: LONG, DWORD,
// UINT, COLORREF and HRESULT stay 32 bits; WPARAM, LPARAM, LRESULT and handles
// are pointer-sized.
#pragma once
#include <cstdint>

// An integer, not bool: any nonzero value is true, so test against zero rather than for equality
// with TRUE.
typedef int32_t BOOL;
// Fixed-width because plain long is 64 bits on 64-bit Linux.
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef uint16_t WORD;
typedef uint8_t BYTE;
typedef uint16_t ATOM;
typedef int32_t HRESULT;
typedef uint32_t COLORREF;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef char CHAR;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef void* LPVOID;
typedef void* HANDLE;

// Gives each handle its own incomplete struct, so passing an HDC where an HWND is wanted does not
// compile. HANDLE, being void*, accepts them all.
#define BRIND_DECLARE_HANDLE(name) \
    struct name##__;               \
    typedef name##__* name
BRIND_DECLARE_HANDLE(HWND);
BRIND_DECLARE_HANDLE(HDC);
BRIND_DECLARE_HANDLE(HINSTANCE);
BRIND_DECLARE_HANDLE(HMENU);
BRIND_DECLARE_HANDLE(HGDIOBJ_);
BRIND_DECLARE_HANDLE(HICON);
BRIND_DECLARE_HANDLE(HCURSOR_);
BRIND_DECLARE_HANDLE(HACCEL);
BRIND_DECLARE_HANDLE(HRGN_);
#undef BRIND_DECLARE_HANDLE
typedef HINSTANCE HMODULE;
typedef HCURSOR_ HCURSOR;
// GDI objects share one handle space so SelectObject and DeleteObject take any.
typedef HGDIOBJ_ HGDIOBJ;
// These are one type to the compiler: it cannot catch a pen passed as a brush, nor can overloads
// tell them apart.
typedef HGDIOBJ HPEN;
typedef HGDIOBJ HBRUSH;
typedef HGDIOBJ HFONT;
typedef HGDIOBJ HBITMAP;
typedef HGDIOBJ HRGN;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // Height comes before width and y before x, the reverse of CreateWindowEx's arguments;
    // positional initialisers must follow this order.
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

inline WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
inline WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// Masking the low half keeps a negative value's sign bits out of the high half: (-5, 2) gives
// 0x0002FFFB. The result is zero-extended on 64-bit builds.
inline LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>(
        static_cast<uint32_t>((static_cast<uint32_t>(lo) & 0xFFFF) | (static_cast<uint32_t>(hi) << 16)));
}
inline WPARAM MAKEWPARAM(int lo, int hi) { return static_cast<WPARAM>(static_cast<uint32_t>(MAKELPARAM(lo, hi))); }
inline LRESULT MAKELRESULT(int lo, int hi) { return MAKELPARAM(lo, hi); }
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
// The cast to short restores the sign: 0xFFFB reads as -5, where LOWORD would give 65531.
inline short GET_X_LPARAM(LPARAM l) { return static_cast<short>(l & 0xFFFF); }
inline short GET_Y_LPARAM(LPARAM l) { return static_cast<short>((l >> 16) & 0xFFFF); }
// Red sits in the lowest byte, so RGB(255, 128, 0) is 0x000080FF. Components wrap instead of
// clamping: 256 becomes 0. The top byte stays 0, so no colour equals CLR_INVALID.
inline COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
inline BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
inline BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// A system error code as an HRESULT: failure, facility 7, the code below.
constexpr HRESULT HRESULT_FROM_WIN32(uint32_t code) {
    // Code 5 becomes 0x80070005; 0 stays 0, which means success. Bits above the low 16 are
    // dropped.
    return code == 0 ? 0 : static_cast<HRESULT>((code & 0x0000FFFFu) | (7u << 16) | 0x80000000u);
}
