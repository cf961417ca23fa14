/*
 * Draws a static control's text over what the parent painted, by leaving the background unerased
 * and the letters' background transparent.
 */
#include "pellory/TranspStatText.h"

BEGIN_MESSAGE_MAP(CTranspStatText, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CTranspStatText::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    char text[512];
    const int n = GetWindowText(text, sizeof text);
    if (n > 0) {
        HGDIOBJ oldFont = nullptr;
        // Without a font set, the text uses the device context's default one.
        if (auto font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT))) oldFont = ::SelectObject(dc, font);
        ::SetBkMode(dc, TRANSPARENT);
        ::TextOut(dc, 0, 0, text, n);
        if (oldFont) ::SelectObject(dc, oldFont);
    }
    ::EndPaint(m_hWnd, &ps);
}

// The parent's picture stays where the letters are not.
BOOL CTranspStatText::OnEraseBkgnd(CDC*) { return TRUE; }
