/*
 * Keeps the count, distance and angle of a circular copy in step with the dialog's fields. An edit
 * raises a change notification, whose handler parses the text, stores the value and calls the
 * tool, which reads it back through the getters. Text set by the code raises the same
 * notifications, so setRadius and applyFullCircle reach the tool by that path too. The distance is
 * held in millimetres whichever unit is shown.
 */
#include "seltools/CircularCopyDlg.h"
#include "besko/PQuantity.h"
#include "mfc/CDataExchange.h"
#include "seltools/CircularCopy.h"
#include "win32/dialog.h"
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr double kCircularCopyDlgFullTurnDegrees = 360.0;
constexpr DialogItem kCircularCopyItems[] = {
    {WC_STATIC, 1000, "Number of objects:", WS_VISIBLE, 7, 9, 100, 8},
    {WC_EDIT, CircularCopyDlg::kCount, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 110, 7, 60, 12},
    {WC_STATIC, 1002, "Distance from rotation point:", WS_VISIBLE, 7, 27, 100, 8},
    {WC_EDIT, CircularCopyDlg::kRadius, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 110, 25, 60, 12},
    {WC_STATIC, 1004, "Angle:", WS_VISIBLE, 7, 45, 100, 8},
    {WC_EDIT, CircularCopyDlg::kAngle, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 110, 43, 60, 12},
    {WC_BUTTON, CircularCopyDlg::kFullCircle, "Force a full circle", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 62,
     163, 14},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 65, 84, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 120, 84, 50, 14},
};
constexpr DialogTemplate kCircularCopyTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU,
    "Circular Copy",
    "MS Sans Serif",
    8,
    0,
    0,
    177,
    105,
    kCircularCopyItems,
    static_cast<int>(sizeof kCircularCopyItems / sizeof kCircularCopyItems[0])};

// A whole number typed into the count: its leading digits, none reading as
// 0; false beyond the range of an int.
bool circularCopyDlgReadCount(const char* text, int& count) {
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    const long value = std::strtol(text, nullptr, 10);
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) return false;
    count = static_cast<int>(value);
    return true;
}
}  // namespace

// The distance is rewritten in its standard form when the field loses the focus, not on each
// change, so that the text does not shift under the user's typing.
BEGIN_MESSAGE_MAP(CircularCopyDlg, CDialog)
ON_BN_CLICKED(CircularCopyDlg::kFullCircle, OnFullCircleClicked)
ON_EN_CHANGE(CircularCopyDlg::kAngle, OnAngleChanged)
ON_EN_CHANGE(CircularCopyDlg::kRadius, OnRadiusChanged)
ON_EN_CHANGE(CircularCopyDlg::kCount, OnCountChanged)
ON_EN_KILLFOCUS(CircularCopyDlg::kRadius, OnRadiusKillFocus)
END_MESSAGE_MAP()

CircularCopyDlg::CircularCopyDlg(CWnd* parent, CircularCopy* tool, int metric)
    : CDialog(static_cast<UINT>(IDD), parent), metric_(metric), tool_(tool) {
    // The template has to be registered before the dialog window is created from IDD.
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kCircularCopyTemplate);
}

CircularCopyDlg::~CircularCopyDlg() { tool_ = nullptr; }

void CircularCopyDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kCount, countEdit_);
    DDX_Control(dx, kRadius, radiusEdit_);
    DDX_Control(dx, kFullCircle, fullCircleButton_);
    DDX_Control(dx, kAngle, angleEdit_);
}

CString CircularCopyDlg::fieldText(int id) const {
    char text[256] = "";
    GetDlgItemText(m_hWnd, id, text, sizeof text);
    return CString(text);
}

bool CircularCopyDlg::readRadius(const CString& text, double& millimetres) const {
    const PString typed(static_cast<const char*>(text));
    // "inf" or "nan" would read as no number, that is 0: refused instead.
    if (!std::isfinite(std::strtod(typed.c_str(), nullptr))) return false;
    // In an inch dialog a plain "2" becomes 50.8 mm. The result goes to the caller after the range
    // check, so a refused text leaves the caller's value as it was.
    const double mm = metric_ ? PMillimeter(typed).getValue() : PMillimeter(PInch(typed)).getValue();
    if (!std::isfinite(mm) || std::fabs(mm) > kLargestRadius) return false;
    millimetres = mm;
    return true;
}

CString CircularCopyDlg::radiusText(double millimetres) const {
    const PString text = metric_ ? PMillimeter(millimetres).getString(0, 2) : PInch(millimetres / 25.4).getString(4, 2);
    return CString(text.c_str());
}

void CircularCopyDlg::notifyTool() {
    if (tool_) tool_->updateFromDialog();
}

// The angle is a whole number of degrees, from an integer division: 7 objects give 360 / 7 = 51,
// shown as "51.0". count_ must not be 0 here, which OnCountChanged sees to. While the box is
// ticked the angle field is disabled, as its value follows from the count.
void CircularCopyDlg::applyFullCircle() {
    if (fullCircleButton_.GetCheck() == BST_CHECKED) {
        angle_ = static_cast<double>(static_cast<int>(kCircularCopyDlgFullTurnDegrees) / count_);
        char text[64];
        std::snprintf(text, sizeof text, "%.1f", angle_);
        SetDlgItemText(m_hWnd, kAngle, text);
        angleEdit_.EnableWindow(FALSE);
    } else {
        angleEdit_.EnableWindow(TRUE);
    }
}

void CircularCopyDlg::showRadius() { SetDlgItemText(m_hWnd, kRadius, radiusText(radius_)); }

// Before the window exists the value is just stored, and OnInitDialog shows it later. With a
// window, the field's change reads the shown text back, so radius_ ends as the value the field
// displays.
void CircularCopyDlg::setRadius(double millimetres) {
    if (!std::isfinite(millimetres) || std::fabs(millimetres) > kLargestRadius) return;
    radius_ = millimetres;
    if (m_hWnd) showRadius();
}

BOOL CircularCopyDlg::OnInitDialog() {
    // The base class runs DoDataExchange, which binds the control members; the check box and the
    // angle field cannot be used before it.
    CDialog::OnInitDialog();
    char text[32];
    std::snprintf(text, sizeof text, "%i", count_);
    SetDlgItemText(m_hWnd, kCount, text);
    fullCircleButton_.SetCheck(BST_CHECKED);
    applyFullCircle();
    showRadius();
    notifyTool();
    return TRUE;
}

// The tool hears of a tick through the angle field's change. Clearing the box frees the field and
// keeps the angle in force.
void CircularCopyDlg::OnFullCircleClicked() { applyFullCircle(); }

void CircularCopyDlg::OnAngleChanged() {
    // A text without a leading number, an empty field included, reads as 0 and is taken as an
    // angle of 0.
    const double angle = std::strtod(fieldText(kAngle), nullptr);
    // A text that names no finite angle changes nothing.
    if (!std::isfinite(angle)) return;
    angle_ = angle;
    notifyTool();
}

void CircularCopyDlg::OnRadiusChanged() {
    double mm = 0;
    if (!readRadius(fieldText(kRadius), mm)) return;
    radius_ = mm;
    notifyTool();
}

void CircularCopyDlg::OnRadiusKillFocus() {
    double mm = 0;
    // A distance that cannot be taken shows the one in force again.
    if (!readRadius(fieldText(kRadius), mm)) mm = radius_;
    SetDlgItemText(m_hWnd, kRadius, radiusText(mm));
}

void CircularCopyDlg::OnCountChanged() {
    int count = 0;
    if (!circularCopyDlgReadCount(fieldText(kCount), count)) return;
    // No objects at all means the selection alone. A count below that is
    // taken as typed: it places no copy.
    if (count == 0) {
        count = 1;
        // Setting the text runs this handler again with 1. An emptied field also reads as 0 and so
        // turns into "1".
        SetDlgItemText(m_hWnd, kCount, "1");
    }
    // The count has to be stored first, because applyFullCircle divides by count_.
    count_ = count;
    if (fullCircleButton_.GetCheck() == BST_CHECKED) applyFullCircle();
    notifyTool();
}

void CircularCopyDlg::OnOK() {
    const HWND owner = ::GetParent(m_hWnd);
    // The tool is told while the dialog's window still exists. CDialog::OnOK then runs on this
    // same object, so the tool must not delete the dialog inside onDialogClosed.
    if (tool_) tool_->onDialogClosed(1);
    CDialog::OnOK();
    giveBackKeyboard(owner);
}

void CircularCopyDlg::OnCancel() {
    const HWND owner = ::GetParent(m_hWnd);
    if (tool_) tool_->onDialogClosed(2);
    CDialog::OnCancel();
    giveBackKeyboard(owner);
}

void CircularCopyDlg::giveBackKeyboard(HWND owner) {
    // The dialog only hides: the window the copies were made in is active
    // again and has the keyboard, so that Ctrl+Z or a menu reaches it.
    if (!owner || !IsWindow(owner)) return;
    SetForegroundWindow(owner);
    ::SetFocus(owner);
}
