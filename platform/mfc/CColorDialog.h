// The system's colour dialog: red, green and blue of a colour, each 0 to 255,
// run modally through the dialog seam (template "ChooseColor").
#pragma once
#include "mfc/CWnd.h"

class CColorDialog : public CDialog {
public:
    enum { IDD = 0x7F10, kRed = 706, kGreen = 707, kBlue = 708 };
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    // The chosen colour after IDOK, else the initial one.
    COLORREF GetColor() const { return RGB(red_, green_, blue_); }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    int red_, green_, blue_;
};
