/*
 * Last page of the wizard, which creates the device from what the earlier pages collected.
 * Entering it swaps the Next button for Finish, and going back swaps it again. Finish hands the
 * wizard's dictionary to the component manager and shows a message with the result code if the
 * device can't be created.
 */
#include "broskel/CCompletionPage.h"
#include "broskel/CDeviceWizard.h"
#include "broskel/ComponentManager.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"
#include <cstdio>

namespace {
constexpr UINT kCompletionPageTemplate = 14001;
constexpr DWORD kCompletionPageChild = WS_CHILD | WS_VISIBLE;
const DialogItem kCompletionPageItems[] = {
    {WC_STATIC, 14002, "Completing the Add New Device Wizard.", kCompletionPageChild, 115, 8, 195, 24},
    {WC_STATIC, -1, "You have successfully completed the Add New Device Wizard.", kCompletionPageChild, 115, 40, 195,
     16},
    {WC_STATIC, -1, "When you press finish, the wizard will add the new device to your list of installed devices.",
     kCompletionPageChild, 115, 60, 195, 24},
};
const DialogTemplate kCompletionPagePage = wizardPageTemplate(kCompletionPageItems, true);
}  // namespace

CCompletionPage::CCompletionPage() : CWizardPage(kCompletionPageTemplate, 0, 0, 0) {
    platform::resources::ensureDialogTemplate(kCompletionPageTemplate, kCompletionPagePage);
    // This page has no header texts (both ids are 0), so the header area is hidden.
    m_psp.dwFlags |= PSP_HIDEHEADER;
    exterior = 1;
}

void CCompletionPage::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, 14002, title); }

BOOL CCompletionPage::OnInitDialog() {
    CWizardPage::OnInitDialog();
    if (titleFont) title.SetFont(titleFont.get());
    return TRUE;
}

BOOL CCompletionPage::OnSetActive() {
    if (CPropertySheet* sheet = GetWizardSheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CWizardPage::OnSetActive();
}

LRESULT CCompletionPage::OnWizardBack() {
    // The buttons belong to the sheet and not to the page, so Next has to be put back here;
    // otherwise the previous page could be left showing Finish.
    if (CPropertySheet* sheet = GetWizardSheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

BOOL CCompletionPage::OnWizardFinish() {
    CDeviceWizard* w = wizard();
    // Returning FALSE keeps the wizard open.
    if (!w) return FALSE;
    int r = withComponentManager([&](IIOComponentManager& m) { return m.CreateDevice(&w->dictionary); });
    if (r != 0) {
        char text[512];
        // The pattern comes from the language library and takes one number. Loading that library
        // keeps the conversions of the built-in texts, so a translation can't ask for other
        // arguments.
        std::snprintf(text, sizeof text, broskelString(IDS_DEVICE_CREATION_FAILED_TEXT).c_str(), r);
        MessageBox(text, broskelString(IDS_DEVICE_CREATION_FAILED).c_str(), MB_ICONERROR | MB_OK);
    }
    // Reached after a failed creation too: the message informs the user, and the finish then goes
    // on through the base class.
    return CWizardPage::OnWizardFinish();
}

void CCompletionPage::GetPageGUID(GUID& guid) const { guid = wizardPageGuid(WizardPage::CCompletionPage); }
