/*
 * Parses a typed angle, wraps it into one turn and stores it as text through the caller's pointer.
 * Opening and OK share that pointer; without it the angle is not filled in and OK just closes.
 */
#include "dialogs/DefineAngleDlg.h"
#include "kestrow/PStringResManager.h"
#include "win32/dialog.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kDefineAngleDlgInvalidValueText = 9996;
constexpr DialogItem kDefineAngleDlgItems[] = {
    {WC_STATIC, DefineAngleDlg::kLabel, "Degree:", WS_VISIBLE, 7, 9, 30, 8},
    {WC_EDIT, DefineAngleDlg::kAngle, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 40, 7, 70, 12},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 119, 7, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 119, 25, 50, 14},
};
constexpr DialogTemplate kDefineAngleDlgTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Enter the angle",
    "MS Sans Serif",
    8,
    0,
    0,
    176,
    49,
    kDefineAngleDlgItems,
    static_cast<int>(sizeof kDefineAngleDlgItems / sizeof kDefineAngleDlgItems[0])};
}  // namespace

DefineAngleDlg::DefineAngleDlg(CWnd* parent, CString* angle) : CDialog(static_cast<UINT>(IDD), parent), angle_(angle) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kDefineAngleDlgTemplate);
}

DefineAngleDlg::~DefineAngleDlg() { angle_ = nullptr; }

double DefineAngleDlg::normalise(double degrees) {
    if (degrees > 360) {
        // A remainder of 0 means whole turns above 360 and answers 360, not 0; 450 answers 90.
        double r = std::fmod(degrees, 360.0);
        return r == 0 ? 360.0 : r;
    }
    if (degrees < 0) {
        double r = std::fmod(degrees, 360.0);
        // fmod keeps the sign of the dividend, so -450 leaves -90 and needs one more turn to
        // become 270.
        if (r < 0) r += 360.0;
        return r == 0 ? 0.0 : r;  // -360 turns into 0, not -0
    }
    return degrees;
}

BOOL DefineAngleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!angle_) return FALSE;
    SetDlgItemText(m_hWnd, kAngle, *angle_);
    return TRUE;
}

void DefineAngleDlg::OnOK() {
    if (angle_) {
        char text[256] = "";
        GetDlgItemText(m_hWnd, kAngle, text, sizeof text);
        double value = std::strtod(text, nullptr);
        // Text such as inf, nan or 1e999 ends here; normalise would hand a NaN straight back,
        // since its comparisons are false.
        if (!std::isfinite(value)) {
            AfxMessageBox(getStringResManager()->get(kDefineAngleDlgInvalidValueText).c_str(), MB_ICONEXCLAMATION);
            if (CWnd* edit = GetDlgItem(kAngle)) edit->SetFocus();
            // Leaving before the base class's OnOK keeps the dialog open and the caller's text
            // unchanged.
            return;
        }
        char out[400];
        std::snprintf(out, sizeof out, "%f", normalise(value));
        *angle_ = out;
    }
    CDialog::OnOK();
}
