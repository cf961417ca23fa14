/*
 * Collects the port address and shaft ratio of a sensor card and stores them as SENSORPORT and
 * SENSORRATIO. The port may be picked from a list or typed, so Next parses and checks the text
 * itself, while the ratio is checked through the data exchange. A refused port refills the list
 * and returns to its default. Back removes both entries.
 */
#include "broskel/CLindraSensor.h"
#include "broskel/CDeviceWizard.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"
#include <cstdlib>
#include <string>

namespace {
constexpr UINT kLindraSensorTemplate = 14108;
enum : int { IDC_SENSOR_PORT = 14078, IDC_RATIO = 14080, IDC_LINDRASENSOR_HELP = 14081 };
constexpr DWORD kLindraSensorChild = WS_CHILD | WS_VISIBLE;
const DialogItem kLindraSensorItems[] = {
    {WC_STATIC, -1,
     "The sensor configuration settings determine how the application will read data from the sensor card.  Choose "
     "your sensor configuration settings for this device, then click Next.",
     kLindraSensorChild, 21, 1, 275, 24},
    {WC_STATIC, -1, "Port Address:", kLindraSensorChild, 21, 34, 60, 8},
    {WC_COMBOBOX, IDC_SENSOR_PORT, "", kLindraSensorChild | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 90, 32,
     60, 80},
    {WC_STATIC, -1, "Shaft Ratio:", kLindraSensorChild, 21, 52, 60, 8},
    {WC_EDIT, IDC_RATIO, "", kLindraSensorChild | WS_BORDER | ES_RIGHT | WS_TABSTOP, 90, 50, 60, 12},
    {WC_STATIC, IDC_LINDRASENSOR_HELP, "", kLindraSensorChild, 21, 80, 275, 40},
};
const DialogTemplate kLindraSensorPage = wizardPageTemplate(kLindraSensorItems);
// Suggestions only: the drop-down style also accepts typed text. The combo box sorts its entries,
// so 0x200 is listed first whatever the order here.
const char* const kCandidates[] = {"0x300", "0x310", "0x320", "0x330", "0x340", "0x350", "0x200", "0x210"};
}  // namespace

BEGIN_MESSAGE_MAP(CLindraSensor, CWizardPage)
ON_CONTROL(CBN_SETFOCUS, IDC_SENSOR_PORT, OnPortFocus)
ON_CONTROL(CBN_KILLFOCUS, IDC_SENSOR_PORT, OnFocusLost)
ON_CONTROL(EN_SETFOCUS, IDC_RATIO, OnRatioFocus)
ON_CONTROL(EN_KILLFOCUS, IDC_RATIO, OnFocusLost)
END_MESSAGE_MAP()

CLindraSensor::CLindraSensor() : CWizardPage(kLindraSensorTemplate, 0, IDS_HEADER_LINDRA, IDS_SUBTITLE_LINDRA_SENSOR) {
    platform::resources::ensureDialogTemplate(kLindraSensorTemplate, kLindraSensorPage);
}

void CLindraSensor::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_SENSOR_PORT, portCombo);
    DDX_Text(dx, IDC_LINDRASENSOR_HELP, helpText);
    DDX_Text(dx, IDC_RATIO, shaftRatio);
    // Must follow the exchange of shaftRatio, the control a failed check refers to. Out of range
    // makes UpdateData(TRUE) fail, which stops OnWizardNext.
    DDV_MinMaxFloat(dx, shaftRatio, 0.05f, 100.0f);
}

void CLindraSensor::GetPageGUID(GUID& guid) const { guid = wizardPageGuid(WizardPage::CLindraSensor); }

BOOL CLindraSensor::OnInitDialog() {
    CWizardPage::OnInitDialog();
    fillPortAddresses();
    // Reads the controls before the defaults are assigned; done afterwards, it would overwrite the
    // 1.0 with the old text. UpdateData(FALSE) then shows the defaults.
    UpdateData(TRUE);
    shaftRatio = 1.0f;
    helpText.Empty();
    UpdateData(FALSE);
    return TRUE;
}

void CLindraSensor::fillPortAddresses() {
    // Takes the typed ratio into shaftRatio first, so that the closing UpdateData(FALSE) writes
    // the same value back and not an older one.
    UpdateData(TRUE);
    portCombo.ResetContent();
    for (const char* c : kCandidates) portCombo.AddString(c);
    portCombo.SelectString(-1, "0x300");
    UpdateData(FALSE);
}

void CLindraSensor::showHelp(int textId) {
    // Only the help text changes: a check of the other fields here would
    // tell the user again with every move of the focus.
    helpText = textId ? broskelString(textId).c_str() : "";
    ::SetDlgItemText(m_hWnd, IDC_LINDRASENSOR_HELP, helpText);
}

void CLindraSensor::OnPortFocus() { showHelp(IDS_HELP_SENSOR_PORT); }
void CLindraSensor::OnRatioFocus() { showHelp(IDS_HELP_SHAFT_RATIO); }
void CLindraSensor::OnFocusLost() { showHelp(0); }

LRESULT CLindraSensor::OnWizardNext() {
    CDeviceWizard* w = wizard();
    if (!w || !UpdateData(TRUE)) return -1;
    CString text;
    portCombo.GetWindowText(text);
    std::string t = text.GetString();
    size_t b = t.find_first_not_of(" \t");
    t = b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(" \t") - b + 1);
    // The address in the base its prefix gives: "0x" hexadecimal, a leading 0 octal.
    char* end = nullptr;
    long value = t.empty() ? 0 : std::strtol(t.c_str(), &end, 0);
    // The empty test comes first because end is still null then. Any character left after the
    // number refuses it. The address must be a multiple of 16 from 0x10 to 0x3F0: "0x300" is 768
    // and passes, while "300" is decimal, leaves 12 when divided by 16 and is refused. A number
    // too large for long comes back as the largest long and fails the upper limit.
    if (t.empty() || *end || value < 0x10 || value > 0x3F0 || value % 16 != 0) {
        // No message appears; the return of the selection to 0x300 is what the user sees.
        fillPortAddresses();
        return -1;
    }
    if (w->dictionary.SetDWORD("SENSORPORT", static_cast<uint32_t>(value)) != 0) return -1;
    if (w->dictionary.SetFloat("SENSORRATIO", shaftRatio) != 0) return -1;
    return 0;
}

LRESULT CLindraSensor::OnWizardBack() {
    CDeviceWizard* w = wizard();
    // Stops at the first removal that fails, so SENSORRATIO may still be stored when -1 is
    // returned.
    if (!w || w->dictionary.RemoveEntry("SENSORPORT") != 0 || w->dictionary.RemoveEntry("SENSORRATIO") != 0) return -1;
    return 0;
}
