/*
 * Lays out a small dialog of three number fields with OK and Cancel, and moves the red, green and
 * blue parts of a colour between those fields and three integers. The constructor splits the
 * starting colour and makes the layout known under the name that the base class was given. The
 * data exchange then fills the fields or reads them back and checks them.
 */
#include "mfc/CColorDialog.h"
#include "mfc/CDataExchange.h"
#include "win32/dialog.h"

namespace {
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER;
constexpr DialogItem kItems[] = {
    {"STATIC", -1, "&Red:", WS_VISIBLE, 7, 9, 40, 8},
    {"EDIT", CColorDialog::kRed, "", kEdit, 50, 7, 30, 12},
    {"STATIC", -1, "&Green:", WS_VISIBLE, 7, 25, 40, 8},
    {"EDIT", CColorDialog::kGreen, "", kEdit, 50, 23, 30, 12},
    {"STATIC", -1, "&Blue:", WS_VISIBLE, 7, 41, 40, 8},
    {"EDIT", CColorDialog::kBlue, "", kEdit, 50, 39, 30, 12},
    {"BUTTON", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 7, 60, 40, 14},
    {"BUTTON", IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 52, 60, 40, 14},
};
constexpr DialogTemplate kColour{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "Color", "MS Sans Serif", 8, 0, 0, 100, 81, kItems,
    static_cast<int>(sizeof kItems / sizeof kItems[0])};
}  // namespace

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent)
    : CDialog("ChooseColor", parent), red_(GetRValue(initial)), green_(GetGValue(initial)), blue_(GetBValue(initial)) {
    platform::resources::ensureDialogTemplate("ChooseColor", kColour);
    m_cc.Flags = flags;
}

void CColorDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kRed, red_);
    // The check follows its own field's transfer because it tests the value just moved. The parts
    // are ints, so a typed 300 arrives as 300 and is refused, where a byte would have wrapped it
    // to 44.
    DDV_MinMaxInt(dx, red_, 0, 255);
    DDX_Text(dx, kGreen, green_);
    DDV_MinMaxInt(dx, green_, 0, 255);
    DDX_Text(dx, kBlue, blue_);
    DDV_MinMaxInt(dx, blue_, 0, 255);
}
