/*
 * Lets the user type an angle and choose a direction, and turns both into one clockwise angle in
 * the caller's text. OnInitDialog fills the edit from that text, DoDataExchange ties the two radio
 * buttons to their members, and OnOK reads everything back through clockwiseAngle. The result is a
 * clockwise angle whichever button was chosen, so a dialog opened again with it can start with
 * "Clockwise" checked and still mean the same rotation.
 */
#include "dialogs/RotateDlg.h"
#include "dialogs/DefineAngleDlg.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CDataExchange.h"
#include "win32/dialog.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kRotateDlgInvalidValueText = 9996;
// From here on a double no longer holds every whole degree, so where the
// angle lies within a turn is lost.
constexpr double kLargestAngle = 9007199254740992.0;  // 2^53
constexpr DialogItem kRotateItems[] = {
    {WC_STATIC, RotateDlg::kLabel, "Degree:", WS_VISIBLE, 7, 9, 30, 8},
    {WC_EDIT, RotateDlg::kAngle, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 40, 7, 70, 12},
    {WC_BUTTON, RotateDlg::kClockwise, "Clockwise", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 28, 27, 82,
     10},
    {WC_BUTTON, RotateDlg::kCounterClockwise, "Counter Clockwise", WS_VISIBLE | BS_AUTORADIOBUTTON, 28, 43, 82, 10},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 119, 7, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 119, 25, 50, 14},
};
constexpr DialogTemplate kRotateTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                         "Enter degree of the rotation",
                                         "MS Sans Serif",
                                         8,
                                         0,
                                         0,
                                         176,
                                         60,
                                         kRotateItems,
                                         static_cast<int>(sizeof kRotateItems / sizeof kRotateItems[0])};
}  // namespace

RotateDlg::RotateDlg(CWnd* parent, CString* angle) : CDialog(static_cast<UINT>(IDD), parent), angle_(angle) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kRotateTemplate);
}

RotateDlg::~RotateDlg() { angle_ = nullptr; }

bool RotateDlg::clockwiseAngle(double typed, bool counterClockwise, double& clockwise) {
    // strtod also accepts "inf" and "nan" and returns infinity for an overflowing number, so these
    // are caught before the angle is normalised.
    if (!std::isfinite(typed) || std::fabs(typed) >= kLargestAngle) return false;
    double a = DefineAngleDlg::normalise(typed);
    // A typed 450 is 90 after normalising and gives 270 counter-clockwise; 0 gives 360 and 360
    // gives 0.
    if (counterClockwise) a = 360.0 - a;
    clockwise = a == 0 ? 0.0 : a;  // never "-0.000000"
    return true;
}

void RotateDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kClockwise, clockwise_);
    DDX_Control(dx, kCounterClockwise, counterClockwise_);
}

BOOL RotateDlg::OnInitDialog() {
    // The base class runs DoDataExchange, and only after that are the two button members attached
    // and usable below.
    CDialog::OnInitDialog();
    // With no text to edit the controls are left unset, and OnOK then closes without reading them.
    if (!angle_) return FALSE;
    SetDlgItemText(m_hWnd, kAngle, *angle_);
    clockwise_.SetCheck(BST_CHECKED);
    counterClockwise_.SetCheck(BST_UNCHECKED);
    return TRUE;
}

void RotateDlg::OnOK() {
    if (angle_) {
        char text[256] = "";
        GetDlgItemText(m_hWnd, kAngle, text, sizeof text);
        double angle = 0;
        if (!clockwiseAngle(std::strtod(text, nullptr), counterClockwise_.GetCheck() == BST_CHECKED, angle)) {
            AfxMessageBox(getStringResManager()->get(kRotateDlgInvalidValueText).c_str(), MB_ICONEXCLAMATION);
            if (CWnd* edit = GetDlgItem(kAngle)) edit->SetFocus();
            // Returning before CDialog::OnOK is what keeps the dialog open; the caller's text
            // still holds its old value.
            return;
        }
        char out[400];
        std::snprintf(out, sizeof out, "%f", angle);
        *angle_ = out;
    }
    CDialog::OnOK();
}
