// The owner-drawn push button of the viewer's forms: a bitmap centred on a
// copy of the form's background under the button, one colour of the bitmap
// left out so the form shows through; pressed, the bitmap moves 2 pixels
// down and right; disabled, it shows greyed at the top-left corner. A button
// may carry its own pointer.
#pragma once
#include "mfc/CControls.h"

class CFancyButton : public CButton {
public:
    CFancyButton() = default;
    ~CFancyButton() override;

    // SetBitmap, SetTransparentColour, CaptureBackground (when given) and
    // the pointer (when given).
    void Setup(UINT bitmapId, HBITMAP background, HCURSOR cursor, COLORREF transparent);
    // The bitmap resource of the viewer (0: none), the button grown to fit it.
    void SetBitmap(UINT bitmapId);
    void SetTransparentColour(COLORREF colour) {
        m_crTransparent = colour;
        m_bTransparent = TRUE;
    }
    void SetCursorResource(UINT cursorId);
    void SetCursor(HCURSOR cursor) { m_hCursor = cursor; }
    // Copies the part of the background (a picture in the parent's client
    // coordinates) under the button; nothing without a parent.
    void CaptureBackground(HBITMAP background);
    // Grows the button to the bitmap's size + 3 where it is smaller; never
    // shrinks it. Nothing without a parent.
    void SizeToContent();

    void DrawItem(DRAWITEMSTRUCT* di) override;
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

    SIZE ButtonSize() const { return m_size; }
    HBITMAP Bitmap() const { return m_hBitmap; }
    HBITMAP Background() const { return m_hBackground; }

private:
    void DropBitmap();
    SIZE m_size{0, 0};
    HCURSOR m_hCursor = nullptr;  // shared, not destroyed
    COLORREF m_crTransparent = 0;
    BOOL m_bTransparent = FALSE;
    HBITMAP m_hBitmap = nullptr;      // owned
    HBITMAP m_hBackground = nullptr;  // owned
};
