/*
 * Wraps the GDI calls that the strip's rows share, working straight on the caller's device
 * context. Text selects its own font, colour and background mode and puts the former ones back;
 * pictures go through an index check, so a row may pass -1 for none.
 */
#include "threads/FilmStripDraw.h"
#include "mfc/CImageList.h"
#include <cstdarg>
#include <cstring>

namespace filmstrip {

void fill(CDC* dc, const CRect& r, COLORREF c) { dc->FillSolidRect(&r, c); }

void text(CDC* dc, const CString& s, CRect r, int height, COLORREF colour, UINT format) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    std::strncpy(lf.lfFaceName, "Sans", sizeof lf.lfFaceName - 1);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc->SelectObject(&font);
    const COLORREF oldColour = dc->SetTextColor(colour);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // DT_VCENTER, which the rows pass, works in DrawText only together with DT_SINGLELINE.
    dc->DrawText(s, &r, format | DT_SINGLELINE);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    // The font must leave the context before its destructor runs at the closing brace.
    dc->SelectObject(old);
}

void etched(CDC* dc, CRect r) { ::DrawEdge(dc->GetSafeHdc(), &r, EDGE_ETCHED, BF_RECT); }

void pushButton(CDC* dc, CRect r, int pressed) {
    ::DrawFrameControl(dc->GetSafeHdc(), &r, DFC_BUTTON,
                       DFCS_BUTTONPUSH | (pressed ? static_cast<UINT>(DFCS_PUSHED) : 0u));
}

void focus(CDC* dc, const CRect& r) { ::DrawFocusRect(dc->GetSafeHdc(), &r); }

void line(CDC* dc, int x0, int y0, int x1, int y1) {
    dc->MoveTo(x0, y0);
    dc->LineTo(x1, y1);
}

void picture(CDC* dc, CImageList& list, int i, CPoint at) {
    if (i >= 0 && i < list.GetImageCount()) list.Draw(dc, i, at, ILD_TRANSPARENT);
}

void icon(CDC* dc, CImageList& list, const CRect& square) {
    // On a selected row the picture's clear pixels thus show the window colour, not the highlight.
    fill(dc, square, sys(COLOR_WINDOW));
    picture(dc, list, 0, square.TopLeft());
}

COLORREF sys(int index) { return ::GetSysColor(index); }

CString format(const char* f, ...) {
    va_list args;
    va_start(args, f);
    CString s;
    s.FormatV(f, args);
    va_end(args);
    return s;
}

}  // namespace filmstrip
