// The system's colour dialog: red, green and blue of a colour, each 0 to 255,
// run modally through the dialog seam (template "ChooseColor").
#pragma once
#include "mfc/CWnd.h"

// The dialog opens with its custom-colour part expanded.
constexpr DWORD CC_FULLOPEN = 0x00000002;

class CColorDialog : public CDialog {
public:
    // The dialog's choices as the caller sets them before it runs: the
    // flags and the 16 custom colours it offers (not owned; null: none).
    struct ChooseColour {
        DWORD Flags = 0;
        COLORREF* lpCustColors = nullptr;
    };
    ChooseColour m_cc;

    enum { IDD = 0x7F10, kRed = 706, kGreen = 707, kBlue = 708 };
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    // The chosen colour after IDOK, else the initial one.
    COLORREF GetColor() const { return RGB(red_, green_, blue_); }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    int red_, green_, blue_;
};
