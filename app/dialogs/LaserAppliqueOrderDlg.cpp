/*
 * Asks where the cut goes and how far it is offset, converting between the display unit and tenths
 * of a millimetre in both directions. The caller's offset is also the working value: it is set to
 * 0 on opening, rewritten when the edit loses focus after a change, and settled on OK. The order
 * is read from the radio buttons on OK alone.
 */
#include "dialogs/LaserAppliqueOrderDlg.h"
#include "besko/PQuantity.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "win32/dialog.h"
#include <algorithm>
#include <cmath>

namespace {
// An inch is 25.4 mm, hence 254 tenths.
constexpr double kTenthsPerMm = 10, kLaserAppliqueOrderDlgTenthsPerInch = 254;
constexpr DialogItem kLaserAppliqueOrderDlgItems[] = {
    {WC_BUTTON, -1, "Place Laser Cut:", WS_VISIBLE | BS_GROUPBOX, 7, 7, 171, 62},
    {WC_BUTTON, LaserAppliqueOrderDlg::kBefore, "Before Border",
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 18, 22, 100, 10},
    {WC_BUTTON, LaserAppliqueOrderDlg::kAfter, "After Border", WS_VISIBLE | BS_AUTORADIOBUTTON, 18, 40, 100, 10},
    {WC_STATIC, -1, "Offset:", WS_VISIBLE | WS_GROUP, 7, 82, 40, 8},
    {WC_EDIT, LaserAppliqueOrderDlg::kOffset, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 80, 70, 12},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 67, 122, 50, 14},
};
constexpr DialogTemplate kLaserAppliqueOrderDlgTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Segment Order",
    "MS Sans Serif",
    8,
    0,
    0,
    185,
    145,
    kLaserAppliqueOrderDlgItems,
    static_cast<int>(sizeof kLaserAppliqueOrderDlgItems / sizeof kLaserAppliqueOrderDlgItems[0])};

// Lengths are shown in millimetres unless the user's units are inches.
bool showsMillimetres() {
    // Each link may be null; with any of them absent, millimetres are used.
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    return !units || units->isMetric();
}
}  // namespace

BEGIN_MESSAGE_MAP(LaserAppliqueOrderDlg, CDialog)
ON_EN_KILLFOCUS(LaserAppliqueOrderDlg::kOffset, OnOffsetKillFocus)
END_MESSAGE_MAP()

LaserAppliqueOrderDlg::LaserAppliqueOrderDlg(CWnd* parent, double* offset, bool* afterBorder)
    : CDialog(static_cast<UINT>(IDD), parent), offset_(offset), afterBorder_(afterBorder) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kLaserAppliqueOrderDlgTemplate);
}

LaserAppliqueOrderDlg::~LaserAppliqueOrderDlg() {
    offset_ = nullptr;
    afterBorder_ = nullptr;
}

BOOL LaserAppliqueOrderDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    before_.SubclassDlgItem(kBefore, this);
    after_.SubclassDlgItem(kAfter, this);
    if (!offset_) return FALSE;
    *offset_ = 0;
    showOffset();
    // Opens on Before Border whatever the caller's flag holds.
    before_.SetCheck(BST_CHECKED);
    return TRUE;
}

void LaserAppliqueOrderDlg::showOffset() {
    PString text = showsMillimetres() ? PMillimeter(*offset_ / kTenthsPerMm).getString(0, 1)
                                      : PInch(*offset_ / kLaserAppliqueOrderDlgTenthsPerInch).getString(0, 3);
    // Setting the text clears the edit's modified mark, so readOffset skips it until the user
    // types again.
    SetDlgItemText(m_hWnd, kOffset, text.c_str());
}

// Typing 1.2345 inches stores 313.563; reading back the rounded display would change that, hence
// the test of the modified mark.
void LaserAppliqueOrderDlg::readOffset() {
    // A text the user left as shown keeps the value it shows rounded.
    if (!SendDlgItemMessage(m_hWnd, kOffset, EM_GETMODIFY, 0, 0)) return;
    char buf[256] = "";
    GetDlgItemText(m_hWnd, kOffset, buf, sizeof buf);
    PString text(buf);
    // Tenths of a millimetre whichever unit is shown.
    double tenths = showsMillimetres() ? PMillimeter(text).getValue() * kTenthsPerMm
                                       : PInch(text).getValue() * kLaserAppliqueOrderDlgTenthsPerInch;
    *offset_ = std::isnan(tenths) ? 0 : std::clamp(tenths, 0.0, kMaxOffset);
    // 5 inches make 1270 tenths and are cut to 1000, and NaN has become 0; the text is set again
    // to show what was kept.
    showOffset();
}

void LaserAppliqueOrderDlg::OnOffsetKillFocus() {
    if (offset_) readOffset();
}

void LaserAppliqueOrderDlg::OnOK() {
    if (offset_) {
        if (afterBorder_) *afterBorder_ = after_.GetCheck() == BST_CHECKED;
        // Enter presses OK without taking the focus from the edit, so the typed text is read here
        // as well.
        readOffset();
    }
    CDialog::OnOK();
}
