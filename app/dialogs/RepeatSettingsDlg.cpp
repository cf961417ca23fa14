/*
 * Shows the repeat settings of a window's design and stores what the user changes. OnInitDialog
 * copies the settings out of the design, or takes the defaults when there is none, and spreads
 * them over the controls; OnOK collects the controls into a fresh RepeatSettings, assigns it to
 * the design and repaints the window. Lengths are millimetres except in the controls, where
 * lengthText and readLength convert them. In between, OnCommand enables and disables controls by
 * rules that read the check marks themselves, so the marks must be set before the rules run.
 */
#include "dialogs/RepeatSettingsDlg.h"
#include "besko/PQuantity.h"
#include "corvane/PToolWin.h"
#include "fosmere/PDesign.h"
#include "kestrow/PStringResManager.h"
#include "win32/dialog.h"

namespace {
using D = RepeatSettingsDlg;
constexpr DWORD kChild = WS_VISIBLE | WS_TABSTOP;
// The two radio buttons form one group although other controls stand between them: WS_GROUP on
// kDesignRepeats opens it and the next WS_GROUP, on kRelative, ends it. Another one in between
// would split the pair.
constexpr DialogItem kRepeatSettingsDlgItems[] = {
    {WC_BUTTON, D::kDesignRepeats, "Design repeats", kChild | WS_GROUP | BS_AUTORADIOBUTTON, 7, 7, 120, 10},
    {WC_BUTTON, D::kDesignGroup, "Embroidery area", WS_VISIBLE | BS_GROUPBOX, 14, 20, 160, 56},
    {WC_STATIC, D::kWidthLabel, "Width:", WS_VISIBLE, 20, 34, 40, 8},
    {WC_EDIT, D::kWidth, "", kChild | WS_BORDER | ES_AUTOHSCROLL, 64, 32, 70, 12},
    {WC_STATIC, D::kHeightLabel, "Height:", WS_VISIBLE, 20, 50, 40, 8},
    {WC_EDIT, D::kHeight, "", kChild | WS_BORDER | ES_AUTOHSCROLL, 64, 48, 70, 12},
    {WC_BUTTON, D::kGuideBox, "Show guide box", kChild | BS_AUTOCHECKBOX, 20, 64, 100, 10},
    {WC_BUTTON, D::kSettingsGroup, "Settings", WS_VISIBLE | BS_GROUPBOX, 14, 80, 160, 60},
    {WC_STATIC, D::kOverlapLabel, "Overlap:", WS_VISIBLE, 20, 94, 40, 8},
    {WC_COMBOBOX, D::kOverlap, "", kChild | CBS_DROPDOWN, 64, 92, 70, 60},
    {WC_STATIC, D::kDirectionLabel, "Direction:", WS_VISIBLE, 20, 110, 40, 8},
    {WC_COMBOBOX, D::kDirection, "", kChild | CBS_DROPDOWNLIST, 64, 108, 70, 60},
    {WC_BUTTON, D::kCrosshair, "Draw crosshair", kChild | BS_AUTOCHECKBOX, 20, 126, 100, 10},
    {WC_BUTTON, D::kPatternRepeats, "Pattern repeats", kChild | BS_AUTORADIOBUTTON, 190, 7, 120, 10},
    {WC_BUTTON, D::kPatternGroup, "Settings", WS_VISIBLE | BS_GROUPBOX, 197, 20, 170, 100},
    {WC_BUTTON, D::kRelative, "Relative to design", kChild | WS_GROUP | BS_AUTOCHECKBOX, 203, 32, 120, 10},
    {WC_BUTTON, D::kLeft, "Left", kChild | BS_AUTOCHECKBOX, 203, 48, 50, 10},
    {WC_STATIC, D::kLeftOffsetLabel, "Offset:", WS_VISIBLE, 256, 49, 30, 8},
    {WC_EDIT, D::kLeftOffset, "", kChild | WS_BORDER | ES_AUTOHSCROLL, 290, 46, 70, 12},
    {WC_BUTTON, D::kLeft + 1, "Right", kChild | BS_AUTOCHECKBOX, 203, 64, 50, 10},
    {WC_STATIC, D::kLeftOffsetLabel + 1, "Offset:", WS_VISIBLE, 256, 65, 30, 8},
    {WC_EDIT, D::kLeftOffset + 1, "", kChild | WS_BORDER | ES_AUTOHSCROLL, 290, 62, 70, 12},
    {WC_BUTTON, D::kLeft + 2, "Above", kChild | BS_AUTOCHECKBOX, 203, 80, 50, 10},
    {WC_STATIC, D::kLeftOffsetLabel + 2, "Offset:", WS_VISIBLE, 256, 81, 30, 8},
    {WC_EDIT, D::kLeftOffset + 2, "", kChild | WS_BORDER | ES_AUTOHSCROLL, 290, 78, 70, 12},
    {WC_BUTTON, D::kLeft + 3, "Below", kChild | BS_AUTOCHECKBOX, 203, 96, 50, 10},
    {WC_STATIC, D::kLeftOffsetLabel + 3, "Offset:", WS_VISIBLE, 256, 97, 30, 8},
    {WC_EDIT, D::kLeftOffset + 3, "", kChild | WS_BORDER | ES_AUTOHSCROLL, 290, 94, 70, 12},
    {WC_STATIC, D::kColourLabel, "Repeat color:", WS_VISIBLE, 197, 130, 50, 8},
    {WC_BUTTON, D::kColour, "", kChild | BS_OWNERDRAW, 250, 127, 50, 14},
    {WC_BUTTON, IDOK, "OK", kChild | BS_DEFPUSHBUTTON, 250, 150, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", kChild, 310, 150, 50, 14},
};
constexpr DialogTemplate kRepeatSettingsDlgTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Repeat Settings",
    "MS Sans Serif",
    8,
    0,
    0,
    374,
    171,
    kRepeatSettingsDlgItems,
    static_cast<int>(sizeof kRepeatSettingsDlgItems / sizeof kRepeatSettingsDlgItems[0])};
constexpr double kRepeatSettingsDlgMmPerInch = 25.4;

// Reads at most 255 characters. The buffer starts empty, so a control that is not there gives an
// empty text.
PString itemText(HWND dialog, int id) {
    char buf[256] = "";
    ::GetDlgItemText(dialog, id, buf, sizeof buf);
    return PString(buf);
}
}  // namespace

RepeatSettingsDlg::RepeatSettingsDlg(IDesignWin* window, int unitsCode)
    : CDialog(static_cast<UINT>(IDD)), window_(window), units_(unitsCode) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kRepeatSettingsDlgTemplate);
}

PString RepeatSettingsDlg::lengthText(double mm, int unitsCode) {
    return unitsCode == 4 ? PInch(mm / kRepeatSettingsDlgMmPerInch).getString(0, 3) : PMillimeter(mm).getString(0, 2);
}

// The inverse of lengthText: 2 typed with unit code 4 gives 50.8 mm. A length nobody edits still
// goes through its text on OK, so it comes back with no more digits than were shown.
double RepeatSettingsDlg::readLength(const PString& text, int unitsCode) {
    return unitsCode == 4 ? PInch(text).getValue() * kRepeatSettingsDlgMmPerInch : PMillimeter(text).getValue();
}

bool RepeatSettingsDlg::checked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }

void RepeatSettingsDlg::enable(int id, bool on) {
    if (HWND h = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(h, on ? TRUE : FALSE);
}

BOOL RepeatSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    colour_.SubclassDlgItem(kColour, this);
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    RepeatSettings r;
    // A copy, so nothing done in the dialog touches the design before OnOK.
    if (design) r = design->getRepeatSettings();
    ::SetDlgItemText(m_hWnd, kWidth, lengthText(r.spacingX, units_).c_str());
    ::SetDlgItemText(m_hWnd, kHeight, lengthText(r.spacingY, units_).c_str());
    ::CheckDlgButton(m_hWnd, kGuideBox, r.tileOutlines ? BST_CHECKED : BST_UNCHECKED);
    // The overlap: two choices, else the value as typed.
    HWND overlap = ::GetDlgItem(m_hWnd, kOverlap);
    // Both are fixed in millimetres and only shown in the window's unit: with unit code 4, 60 mm
    // is about 2.362 inches.
    for (double mm : {15.0, 60.0})
        ::SendMessage(overlap, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lengthText(mm, units_).c_str()));
    const PString current = lengthText(r.margin, units_);
    const LRESULT found =
        ::SendMessage(overlap, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(current.c_str()));
    // A hit selects the entry; otherwise the text goes into the combo's edit field without joining
    // the list. OnOK reads the field's text and so treats both cases alike.
    if (found >= 0)
        ::SendMessage(overlap, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    else
        ::SetDlgItemText(m_hWnd, kOverlap, current.c_str());
    HWND direction = ::GetDlgItem(m_hWnd, kDirection);
    // The combo has no CBS_SORT, so the entries keep this order and their index, 0 to 2, is the
    // layoutNumber that OnOK stores. Reordering the ids would change what stored settings mean.
    for (int id : {4042, 4043, 4044})
        ::SendMessage(direction, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(getStringResManager()->get(id).c_str()));
    ::SendMessage(direction, CB_SETCURSEL, r.layoutNumber == 1 ? 1 : r.layoutNumber == 2 ? 2 : 0, 0);
    ::CheckDlgButton(m_hWnd, kCrosshair, r.centreMarks ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kRelative, r.addDesignSize ? BST_CHECKED : BST_UNCHECKED);
    // The side index runs Left, Right, Above, Below, as in the template, and also picks the
    // element of directions and offsets. This needs the four ids of each set to be consecutive.
    for (int side = 0; side < 4; ++side) {
        ::CheckDlgButton(m_hWnd, kLeft + side, r.directions[side] ? BST_CHECKED : BST_UNCHECKED);
        ::SetDlgItemText(m_hWnd, kLeftOffset + side, lengthText(r.offsets[side], units_).c_str());
    }
    colour_.setColour(r.colour);
    const bool pattern = r.layout == RepeatSettings::Free;
    ::CheckDlgButton(m_hWnd, kPatternRepeats, pattern ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kDesignRepeats, pattern ? BST_UNCHECKED : BST_CHECKED);
    // Only now, with the radio buttons, guide box and side boxes set, because both calls read them
    // through checked().
    enablePatternGroup(pattern);
    enableDesignGroup(!pattern);
    return TRUE;
}

// The overlap controls and the crosshair box are not in this list because they also depend on the
// guide box; applyOverlapRule settles them.
void RepeatSettingsDlg::enableDesignGroup(bool on) {
    for (int id : {kDesignGroup, kWidthLabel, kWidth, kHeightLabel, kHeight, kGuideBox, kSettingsGroup, kDirectionLabel,
                   kDirection})
        enable(id, on);
    applyOverlapRule();
}

void RepeatSettingsDlg::applyOverlapRule() {
    const bool on = checked(kDesignRepeats) && checked(kGuideBox);
    for (int id : {kOverlapLabel, kOverlap, kCrosshair}) enable(id, on);
}

void RepeatSettingsDlg::enablePatternGroup(bool on) {
    enable(kPatternGroup, on);
    enable(kRelative, on);
    for (int side = 0; side < 4; ++side) {
        enable(kLeft + side, on);
        enable(kLeftOffsetLabel + side, on);
        // An offset needs both the group and its own side box: with only Left checked, kLeftOffset
        // is enabled and the other three edits stay grey.
        enable(kLeftOffset + side, on && checked(kLeft + side));
    }
}

BOOL RepeatSettingsDlg::OnCommand(WPARAM wp, LPARAM lp) {
    const int id = LOWORD(wp);
    // The buttons are automatic ones, so their check marks have already changed when BN_CLICKED
    // arrives and checked() gives the new state.
    if (HIWORD(wp) == BN_CLICKED) {
        if (id == kDesignRepeats || id == kPatternRepeats) {
            const bool pattern = id == kPatternRepeats;
            enableDesignGroup(!pattern);
            enablePatternGroup(pattern);
        } else if (id == kGuideBox) {
            applyOverlapRule();
        } else if (id >= kLeft && id < kLeft + 4) {
            // Boxes 1000 to 1003 belong to edits 1005 to 1008: a click on 1002 switches 1007.
            enable(kLeftOffset + (id - kLeft), checked(id));
        }
    }
    return CDialog::OnCommand(wp, lp);
}

void RepeatSettingsDlg::OnOK() {
    RepeatSettings r;
    r.layout = checked(kDesignRepeats) ? RepeatSettings::Grid : RepeatSettings::Free;
    // Disabled controls are read too. Greying them out does not change their contents, so the
    // values of the group not in use are kept as well.
    r.spacingX = readLength(itemText(m_hWnd, kWidth), units_);
    r.spacingY = readLength(itemText(m_hWnd, kHeight), units_);
    r.margin = readLength(itemText(m_hWnd, kOverlap), units_);
    r.tileOutlines = checked(kGuideBox) ? 1 : 0;
    r.centreMarks = checked(kCrosshair) ? 1 : 0;
    r.addDesignSize = checked(kRelative) ? 1 : 0;
    r.layoutNumber = static_cast<int>(::SendDlgItemMessage(m_hWnd, kDirection, CB_GETCURSEL, 0, 0));
    for (int side = 0; side < 4; ++side) {
        r.directions[side] = checked(kLeft + side) ? 1 : 0;
        r.offsets[side] = readLength(itemText(m_hWnd, kLeftOffset + side), units_);
    }
    r.colour = colour_.getColour();
    // The design is asked for again and gets the whole set in one assignment, before the repaint.
    // Without a window or design the input is dropped.
    if (UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr) design->getRepeatSettings() = r;
    if (window_) window_->repaint(1);
    CDialog::OnOK();
}
