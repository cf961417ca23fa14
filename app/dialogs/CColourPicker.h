// The colour button: an owner-drawn push button showing a colour swatch and a
// drop-down arrow. A click opens the colour pop-up below it; the colour under
// the pointer shows at once, the choice stays, a cancel puts the old colour
// back, and the parent window is told each step with the colour and the
// button's id.
#pragma once
#include "mfc/CControls.h"

class CColourPicker : public CButton {
    DECLARE_DYNCREATE(CColourPicker)
public:
    // Messages to the parent (colour, control id); the pop-up sends the
    // button the same 2025, 2028 and 2029 with the colour.
    enum : UINT { kSelChange = 2025, kDropDown = 2026, kCloseUp = 2027, kSelEndOk = 2028, kSelEndCancel = 2029 };
    static constexpr COLORREF kDefaultColour = 0xFF000000;

    CColourPicker();

    COLORREF getColour() const { return colour_; }
    // Sets the colour and repaints the button at once when it has a window.
    void setColour(COLORREF colour);
    const CString& getCustomText() const { return customText_; }
    // The text of the pop-up's custom-colour entry; null gives "".
    void setCustomText(LPCTSTR text);
    // True while the pop-up is open.
    bool isActive() const { return active_; }
    // Where the arrow is drawn, in client coordinates.
    const RECT& getArrowRect() const { return arrow_; }

    // Opens the colour pop-up at the button's lower-left corner and tells
    // the parent 2026.
    void showColourPopup();
    // Widens the button to hold the swatch and the arrow, sets its height to
    // the arrow's, and places the arrow.
    void fitToArrow();
    // Paints swatch, arrow, text and focus for the item's state.
    void DrawItem(DRAWITEMSTRUCT* di) override;

protected:
    // The button becomes owner-drawn and fits its arrow.
    void PreSubclassWindow() override;
    LRESULT onSelChange(WPARAM colour, LPARAM);
    LRESULT onSelEndOk(WPARAM colour, LPARAM);
    LRESULT onSelEndCancel(WPARAM colour, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void tellParent(UINT message);
    // The pop-up closed with the colour: the parent hears 2027 and then the
    // message.
    void closed(UINT message, COLORREF colour);

    bool active_ = false;
    COLORREF colour_;
    RECT arrow_{0, 0, 0, 0};
    CString customText_;
};
