/*
 * Runs the settings dialog for drawing and names the machine command kinds it lists. OnInitDialog
 * copies the members into the controls and fills the stop list from getMachineCommandName; OnOK
 * copies the controls back, so a cancel leaves the members as they were. A row's kind travels as
 * its item data, and the chosen kinds are kept as bits of stopMask.
 */
#include "dialogs/CDrawRibbonSetting.h"
#include "kestrow/PStringResManager.h"
#include "win32/dialog.h"

namespace {
// The three mode radios need consecutive ids in this order, because drawMode is the id less
// kNormal. WS_GROUP on the check box after them ends their group.
constexpr DialogItem kDrawRibbonSettingItems[] = {
    {WC_BUTTON, -1, "Draw Mode", WS_VISIBLE | BS_GROUPBOX, 7, 7, 200, 58},
    {WC_BUTTON, CDrawRibbonSetting::kNormal, "Normal", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 14, 19,
     180, 10},
    {WC_BUTTON, CDrawRibbonSetting::kAutoPan, "Auto-pan", WS_VISIBLE | BS_AUTORADIOBUTTON, 14, 33, 180, 10},
    {WC_BUTTON, CDrawRibbonSetting::kInsideOnly, "Only show stitches inside the window",
     WS_VISIBLE | BS_AUTORADIOBUTTON, 14, 47, 180, 10},
    {WC_BUTTON, CDrawRibbonSetting::kGrayAfterActive, "Show gray after active",
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 7, 72, 180, 10},
    {WC_STATIC, -1, "Stop at", WS_VISIBLE, 7, 88, 60, 8},
    {WC_LISTBOX, CDrawRibbonSetting::kStopList, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_SORT, 7, 99,
     200, 80},
    {WC_BUTTON, CDrawRibbonSetting::kStopAtPlayback, "Stop during playback", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
     7, 185, 180, 10},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 50, 202, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP, 110, 202, 50, 14},
};
constexpr DialogTemplate kDrawRibbonSettingTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Draw Ribbon Setting",
    "MS Sans Serif",
    8,
    0,
    0,
    214,
    223,
    kDrawRibbonSettingItems,
    static_cast<int>(sizeof kDrawRibbonSettingItems / sizeof kDrawRibbonSettingItems[0])};

// The string of each named kind; 0 for a known kind without a name.
constexpr int kNames[] = {0,    83,   147,  73,   142,  143,  80,   156, 75,   76,   1854, 2195, 2197, 2293, 74,
                          1989, 1988, 2196, 2751, 2752, 2753, 2754, 77,  3965, 2755, 2756, 0,    0,    0};
// This gives 29 kinds, 0 to 28, so each has its own bit in a 32-bit mask.
constexpr int kDrawRibbonSettingKinds = static_cast<int>(sizeof kNames / sizeof kNames[0]);
}  // namespace

// Returns 0 only outside the table, which stops the loop in OnInitDialog. A kind with no string
// still returns 1 with an empty name, so the loop skips it and goes on.
int getMachineCommandName(int kind, CString& name) {
    name = "";
    if (kind < 0 || kind >= kDrawRibbonSettingKinds) return 0;
    if (kNames[kind]) name = getStringResManager()->get(kNames[kind]).c_str();
    return 1;
}

CDrawRibbonSetting::CDrawRibbonSetting(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kDrawRibbonSettingTemplate);
}

BOOL CDrawRibbonSetting::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int id : {kNormal, kAutoPan, kInsideOnly})
        ::CheckDlgButton(m_hWnd, id, drawMode == id - kNormal ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kGrayAfterActive, grayAfterActive ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kStopAtPlayback, stopAtPlayback ? BST_CHECKED : BST_UNCHECKED);
    stopList_.SubclassDlgItem(kStopList, this);
    CString name;
    for (int kind = 0; getMachineCommandName(kind, name); ++kind) {
        if (name.IsEmpty()) continue;
        // LBS_SORT puts the row where its name belongs, so the row number says nothing of the
        // kind; the item data does.
        int at = stopList_.AddString(name);
        if (at >= 0) stopList_.SetItemData(at, static_cast<DWORD_PTR>(kind));
    }
    for (int i = 0; i < stopList_.GetCount(); ++i) {
        unsigned kind = static_cast<unsigned>(stopList_.GetItemData(i));
        // A mask of 8 checks the row of kind 3, as 8 >> 3 & 1 is 1.
        if (stopMask >> (kind % 32) & 1u) stopList_.SetCheck(i, 1);
    }
    return TRUE;
}

void CDrawRibbonSetting::OnOK() {
    // Rebuilt from zero, so bits of kinds without a row in the list, such as 0 and 26 to 28, are
    // dropped.
    stopMask = 0;
    for (int i = 0; i < stopList_.GetCount(); ++i)
        if (stopList_.GetCheck(i) == 1) stopMask |= 1u << (static_cast<unsigned>(stopList_.GetItemData(i)) % 32);
    grayAfterActive = ::IsDlgButtonChecked(m_hWnd, kGrayAfterActive) == BST_CHECKED ? 1 : 0;
    stopAtPlayback = ::IsDlgButtonChecked(m_hWnd, kStopAtPlayback) == BST_CHECKED ? 1 : 0;
    for (int id : {kNormal, kAutoPan, kInsideOnly})
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) drawMode = id - kNormal;
    CDialog::OnOK();
}
