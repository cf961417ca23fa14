/*
 * Lets the user choose between serial and sensor based data collection for a Varrowe machine. The
 * answer lives in the dictionary as VARROWEUSESENSOR, written and removed by the helpers shared
 * with CLindraPage, which also update the following pages on Next.
 */
#include "broskel/CLindraVarrowe.h"
#include "broskel/CLindraPage.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "broskel/WizardPages.h"
#include "mfc/CDataExchange.h"

namespace {
constexpr UINT kLindraVarroweTemplate = 14110;
enum : int { IDC_SERIAL = 14076, IDC_SENSOR = 14077 };
constexpr DWORD kLindraVarroweChild = WS_CHILD | WS_VISIBLE;
const DialogItem kLindraVarroweItems[] = {
    {WC_STATIC, -1,
     "The Add New Device Wizard has detected that you are configuring a Varrowe Serial machine for Data Collection.  "
     "Choose the method you wish to use to gather data from the machine, then click Next.",
     kLindraVarroweChild, 21, 1, 275, 32},
    {WC_BUTTON, IDC_SERIAL, "Use &Varrowe serial Data Collection.  (Default)",
     kLindraVarroweChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 31, 40, 250, 18},
    {WC_BUTTON, IDC_SENSOR, "Use &Sensor based Data Collection.", kLindraVarroweChild | BS_AUTORADIOBUTTON, 31, 62, 250,
     10},
    {WC_STATIC, -1, "Data Collection may not function at all baud rates with all machines.", kLindraVarroweChild, 21,
     80, 275, 8},
};
const DialogTemplate kLindraVarrowePage = wizardPageTemplate(kLindraVarroweItems);
}  // namespace

CLindraVarrowe::CLindraVarrowe()
    : CWizardPage(kLindraVarroweTemplate, 0, IDS_HEADER_LINDRA, IDS_SUBTITLE_LINDRA_METHOD) {
    platform::resources::ensureDialogTemplate(kLindraVarroweTemplate, kLindraVarrowePage);
}

void CLindraVarrowe::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_SERIAL, serialButton);
    DDX_Control(dx, IDC_SENSOR, sensorButton);
}

void CLindraVarrowe::GetPageGUID(GUID& guid) const { guid = wizardPageGuid(WizardPage::CLindraVarrowe); }

BOOL CLindraVarrowe::OnInitDialog() {
    CWizardPage::OnInitDialog();
    // Serial is the starting choice, matching the "(Default)" in its label. Setting it at creation
    // keeps a later selection when the user returns to the page.
    sensorButton.SetCheck(BST_UNCHECKED);
    serialButton.SetCheck(BST_CHECKED);
    return TRUE;
}

BOOL CLindraVarrowe::OnSetActive() {
    if (!CWizardPage::OnSetActive()) return FALSE;
    // Next and Back both need the wizard, so the page refuses to become active without one.
    if (!wizard()) return FALSE;
    serialButton.EnableWindow(TRUE);
    return TRUE;
}

LRESULT CLindraVarrowe::OnWizardNext() {
    // Only the sensor choice leaves a key. Choosing serial removes it, so a missing key and the
    // default mean the same thing.
    return storeChoiceAndFollow(*this, "VARROWEUSESENSOR", sensorButton.GetCheck() == BST_CHECKED);
}

LRESULT CLindraVarrowe::OnWizardBack() { return removeChoice(*this, "VARROWEUSESENSOR"); }
