/*
 * Builds the opening page of the device wizard from a dialog template held in code, which the
 * constructor registers. When the dialog starts, the base class makes the title font and this page
 * applies it to the title label. The page offers Next without Back while it is active, and turns
 * Back on as the user leaves it.
 */
#include "broskel/CWelcomePage.h"
#include "broskel/CWizard97Sheet.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"

namespace {
constexpr UINT kWelcomePageTemplate = 14000;
constexpr DWORD kWelcomePageChild = WS_CHILD | WS_VISIBLE;
const DialogItem kWelcomePageItems[] = {
    {WC_STATIC, 14002, "Welcome to the Add New Device Wizard", kWelcomePageChild, 115, 8, 195, 24},
    {WC_STATIC, -1, "This wizard helps you to install an embroidery machine or to make embroidery machine connections.",
     kWelcomePageChild, 115, 40, 195, 24},
    {WC_STATIC, -1, "To continue, click Next.", kWelcomePageChild, 115, 170, 195, 8},
};
const DialogTemplate kWelcomePagePage = wizardPageTemplate(kWelcomePageItems, true);
const GUID kWelcomePageGuid = {0x30BB835B, 0xD6DE, 0x412D, {0x9F, 0x31, 0x3A, 0x5F, 0x2B, 0x3E, 0x20, 0x4C}};
}  // namespace

CWelcomePage::CWelcomePage() : CWizardPage(kWelcomePageTemplate, 0, 0, 0) {
    platform::resources::ensureDialogTemplate(kWelcomePageTemplate, kWelcomePagePage);
    m_psp.dwFlags |= PSP_HIDEHEADER;
    // Set here because CWizardPage::OnInitDialog reads it to choose the face and size of the title
    // font.
    exterior = 1;
}

void CWelcomePage::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, 14002, title); }

BOOL CWelcomePage::OnInitDialog() {
    CWizardPage::OnInitDialog();
    // The base call has already run the data exchange, so title is bound to its control. The
    // control doesn't own the font, so titleFont must outlive it.
    if (titleFont) title.SetFont(titleFont.get());
    return TRUE;
}

BOOL CWelcomePage::OnSetActive() {
    if (CPropertySheet* sheet = GetWizardSheet()) sheet->SetWizardButtons(PSWIZB_NEXT);
    return CWizardPage::OnSetActive();
}

LRESULT CWelcomePage::OnWizardNext() {
    if (CPropertySheet* sheet = GetWizardSheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

void CWelcomePage::GetPageGUID(GUID& guid) const { guid = kWelcomePageGuid; }
