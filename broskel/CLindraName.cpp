/*
 * Collects a device name and a head count and stores them as LINDRAMACHINENAME and MACHINEHEADS.
 * Activation prefills the name, from the dictionary if it was stored before and otherwise from the
 * maker text of the chosen device type, so DEVICETYPE must be set before a first visit. Focus
 * messages switch the help text below the fields. Next reads the controls directly and stores each
 * value once it passes its own check, and Back removes the name.
 */
#include "broskel/CLindraName.h"
#include "broskel/CDeviceWizard.h"
#include "broskel/ComponentManager.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"

namespace {
constexpr UINT kLindraNameTemplate = 14109;
enum : int { IDC_LINDRANAME_NAME = 14082, IDC_HEADS_SPIN = 14083, IDC_HEADS = 14084, IDC_LINDRANAME_HELP = 14081 };
constexpr DWORD kLindraNameChild = WS_CHILD | WS_VISIBLE;
const DialogItem kLindraNameItems[] = {
    {WC_STATIC, -1,
     "Your device can be configured with a specific name for use with Data Collection.  You may chose a new name, or "
     "use the name provided.  Enter a new name and/or press Next.",
     kLindraNameChild, 21, 1, 275, 24},
    {WC_STATIC, -1, "Device Name for Data Collection:", kLindraNameChild, 21, 34, 120, 8},
    {WC_EDIT, IDC_LINDRANAME_NAME, "", kLindraNameChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 150, 32, 60, 12},
    {WC_STATIC, -1, "Number of Heads on Machine:", kLindraNameChild, 21, 52, 120, 8},
    {WC_EDIT, IDC_HEADS, "", kLindraNameChild | WS_BORDER | ES_NUMBER | WS_TABSTOP, 150, 50, 40, 12},
    {UPDOWN_CLASS, IDC_HEADS_SPIN, "", kLindraNameChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 190, 50, 8,
     12},
    {WC_STATIC, IDC_LINDRANAME_HELP, "", kLindraNameChild, 21, 80, 275, 40},
};
const DialogTemplate kLindraNamePage = wizardPageTemplate(kLindraNameItems);
constexpr int kMaxName = 9;
constexpr UINT kMaxHeads = 10000;
}  // namespace

BEGIN_MESSAGE_MAP(CLindraName, CWizardPage)
ON_CONTROL(EN_SETFOCUS, IDC_LINDRANAME_NAME, OnNameFocus)
ON_CONTROL(EN_KILLFOCUS, IDC_LINDRANAME_NAME, OnFocusLost)
ON_CONTROL(EN_SETFOCUS, IDC_HEADS, OnHeadsFocus)
ON_CONTROL(EN_KILLFOCUS, IDC_HEADS, OnFocusLost)
END_MESSAGE_MAP()

CLindraName::CLindraName() : CWizardPage(kLindraNameTemplate, 0, IDS_HEADER_LINDRA, IDS_SUBTITLE_LINDRA_NAME) {
    platform::resources::ensureDialogTemplate(kLindraNameTemplate, kLindraNamePage);
}

// Each DDV check follows the DDX_Text of its own field, because a failed check reports on and
// returns the focus to the control exchanged last.
void CLindraName::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_HEADS_SPIN, headsSpin);
    DDX_Text(dx, IDC_LINDRANAME_NAME, machineName);
    DDV_MaxChars(dx, machineName, kMaxName);
    DDX_Text(dx, IDC_HEADS, heads);
    DDV_MinMaxUInt(dx, heads, 1, kMaxHeads);
    DDX_Text(dx, IDC_LINDRANAME_HELP, helpText);
}

void CLindraName::GetPageGUID(GUID& guid) const { guid = wizardPageGuid(WizardPage::CLindraName); }

BOOL CLindraName::OnInitDialog() {
    CWizardPage::OnInitDialog();
    // The spin control has no automatic buddy style, so the edit box is attached by hand. This
    // comes before SetPos, which through UDS_SETBUDDYINT writes the starting 1 into the buddy.
    if (HWND edit = ::GetDlgItem(m_hWnd, IDC_HEADS))
        headsSpin.SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit));
    headsSpin.SetRange32(1, static_cast<int>(kMaxHeads));
    headsSpin.SetPos(1);
    return TRUE;
}

// An id of 0 clears the help text, which is how OnFocusLost uses it.
void CLindraName::showHelp(int textId) {
    // Only the help text changes: a check of the other fields here would
    // tell the user again with every move of the focus.
    helpText = textId ? broskelString(textId).c_str() : "";
    ::SetDlgItemText(m_hWnd, IDC_LINDRANAME_HELP, helpText);
}

void CLindraName::OnNameFocus() { showHelp(IDS_HELP_DEVICE_NAME); }
void CLindraName::OnHeadsFocus() { showHelp(IDS_HELP_HEADS); }
void CLindraName::OnFocusLost() { showHelp(0); }

BOOL CLindraName::OnSetActive() {
    // Clears both the member and the edit box first, so a name from an earlier visit cannot remain
    // when activation ends early.
    machineName.Empty();
    if (HWND edit = ::GetDlgItem(m_hWnd, IDC_LINDRANAME_NAME)) ::SetWindowText(edit, "");
    if (!CWizardPage::OnSetActive()) return FALSE;
    CDeviceWizard* w = wizard();
    if (!w) return FALSE;
    CString stored;
    // A stored name wins over the suggested one, so a name the user has entered is shown again on
    // return.
    if (w->dictionary.HasKey("LINDRAMACHINENAME") && w->dictionary.GetString("LINDRAMACHINENAME", stored) == 0) {
        machineName = stored;
        ::SetDlgItemText(m_hWnd, IDC_LINDRANAME_NAME, machineName);
        return TRUE;
    }
    GUID kind{};
    // Without a stored name, the maker text is the suggestion. A missing device type, a failed
    // lookup or an empty maker refuses activation.
    if (w->dictionary.GetGUID("DEVICETYPE", kind) != 0) return FALSE;
    CString name, maker;
    int r = withComponentManager([&](IIOComponentManager& m) { return m.GetDeviceTypeInfo(kind, name, maker); });
    if (r != 0 || maker.IsEmpty()) return FALSE;
    machineName = maker;
    ::SetDlgItemText(m_hWnd, IDC_LINDRANAME_NAME, machineName);
    return TRUE;
}

LRESULT CLindraName::OnWizardNext() {
    CDeviceWizard* w = wizard();
    if (!w) return -1;
    // A head count out of range is told here; the name is still taken.
    UpdateData(TRUE);
    CString typed;
    // Reads the control itself, so the name does not depend on how far UpdateData got. The buffer
    // holds 63 characters, far above kMaxName, so a name that is too long is still seen as too
    // long and refused, not silently cut to fit.
    if (HWND edit = ::GetDlgItem(m_hWnd, IDC_LINDRANAME_NAME)) {
        char text[64] = {};
        ::GetWindowText(edit, text, sizeof text);
        typed = text;
    }
    if (typed.IsEmpty() || typed.GetLength() > kMaxName) return -1;
    machineName = typed;
    // The name is stored before the head count is checked; a bad count keeps the user here with
    // the name already in the dictionary.
    if (w->dictionary.SetString("LINDRAMACHINENAME", machineName) != 0) return -1;
    BOOL ok = FALSE;
    // GetDlgItemInt clears ok for an empty or unreadable number. An entry of 0 reads correctly but
    // fails count >= 1, so the box is set back to 1 and the page stays.
    UINT count = ::GetDlgItemInt(m_hWnd, IDC_HEADS, &ok, FALSE);
    if (ok && count >= 1 && count <= kMaxHeads && w->dictionary.SetDWORD("MACHINEHEADS", count) == 0) {
        heads = count;
        return 0;
    }
    heads = 1;
    ::SetDlgItemInt(m_hWnd, IDC_HEADS, heads, FALSE);
    return -1;
}

LRESULT CLindraName::OnWizardBack() {
    CDeviceWizard* w = wizard();
    if (!w || w->dictionary.RemoveEntry("LINDRAMACHINENAME") != 0) return -1;
    return 0;
}
