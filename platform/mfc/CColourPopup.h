// The colour pop-up: a small window of 40 named colours in a grid of eight
// columns, with an optional default entry above and a custom entry below
// that opens the system's colour dialog. It follows the pointer and tells
// its parent the colour under it, then the choice or the colour to restore,
// and frees itself when its window is destroyed.
#pragma once
#include "mfc/CWnd.h"

class CColourPopup : public CWnd {
public:
    // Messages to the parent; the colour is the first message parameter.
    enum : UINT { kSelChange = 2025, kSelEndOk = 2028, kSelEndCancel = 2029 };
    static constexpr int kColourCount = 40;
    // The default entry's colour (the system's default-colour marker).
    static constexpr COLORREF kDefaultColour = 0xFF000000;
    static constexpr const char* kClassName = "ColourPopup";

    // Opens the pop-up with its top-left corner at the screen point (kept on
    // the screen). An empty or null default text leaves the default entry
    // out, an empty or null custom text the custom one. Made with new: the
    // pop-up deletes itself when it closes.
    CColourPopup(CPoint at, COLORREF colour, CWnd* parent, LPCTSTR defaultText = nullptr, LPCTSTR customText = nullptr);

    // The table's colour and name at the index; CLR_INVALID and "" outside
    // 0 to 39.
    static COLORREF colourAt(int index);
    static const char* colourNameAt(int index);

    // Where the entries are, in client coordinates: a colour cell, the
    // default entry and the custom entry (empty when the entry is left out).
    RECT cellRect(int index) const;
    RECT defaultRect() const;
    RECT customRect() const;
    // The colour the pop-up was opened with.
    COLORREF getInitialColour() const { return initial_; }

protected:
    void PostNcDestroy() override { delete this; }
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint p);
    void OnLButtonUp(UINT flags, CPoint p);
    LRESULT OnKeyDown(WPARAM key, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    enum { kNone = -1, kDefaultEntry = -2, kCustomEntry = -3 };
    ~CColourPopup() override = default;
    int hitTest(CPoint p) const;
    // Makes the entry the current one and tells the parent its colour.
    void track(int entry);
    // Tells the parent the outcome and closes; nothing is touched after.
    void finish(UINT message, COLORREF colour);
    void chooseCustom();
    // Ends with the entry: a colour, the default, the colour dialog's
    // answer, or (none) a cancel.
    void choose(int entry);
    int top() const;

    CWnd* parent_;
    COLORREF initial_;
    CString defaultText_, customText_;
    int current_ = kNone;
    bool ending_ = false;
};
