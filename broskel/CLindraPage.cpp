/*
 * Asks by two radio buttons whether to configure the device for data collection, and records the
 * answer as the presence or absence of a dictionary key. The two free functions that do this take
 * the page and the key as arguments, so other yes-or-no pages can share them. Next stores the
 * choice and then updates the following pages; Back removes it.
 */
#include "broskel/CLindraPage.h"
#include "broskel/CDeviceWizard.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"

namespace {
constexpr UINT kLindraPageTemplate = 14024;
enum : int { IDC_CONFIGURE = 14020, IDC_DECLINE = 14021 };
constexpr DWORD kLindraPageChild = WS_CHILD | WS_VISIBLE;
const DialogItem kLindraPageItems[] = {
    {WC_STATIC, -1,
     "The Add New Device Wizard has detected that you have Data Collection installed.  Choose one of the following "
     "configuration options, then click Next.",
     kLindraPageChild, 21, 1, 275, 24},
    {WC_STATIC, -1, "Do you want to configure your new device for use with Data Collection?", kLindraPageChild, 21, 30,
     275, 8},
    {WC_BUTTON, IDC_CONFIGURE, "&Configure this device for data collection.",
     kLindraPageChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 31, 46, 250, 10},
    {WC_BUTTON, IDC_DECLINE, "&Do not configure this device for data collection.",
     kLindraPageChild | BS_AUTORADIOBUTTON, 31, 60, 250, 10},
};
const DialogTemplate kLindraPagePage = wizardPageTemplate(kLindraPageItems);
}  // namespace

// A chosen option is stored as 1 and an unchosen one has its key removed, so readers need only
// test for the key. The following pages are updated after the dictionary, so that step runs with
// the new answer in place. A failure in either returns -1, which keeps the page.
LRESULT storeChoiceAndFollow(CWizardPage& page, const char* key, bool chosen) {
    CDeviceWizard* w = page.wizard();
    if (!w) return -1;
    int r = chosen ? w->dictionary.SetDWORD(key, 1) : w->dictionary.RemoveEntry(key);
    if (r != 0 || page.UpdateFollowingPages() != 0) return -1;
    return 0;
}

// The HasKey test lets Back succeed when no choice was stored.
LRESULT removeChoice(CWizardPage& page, const char* key) {
    CDeviceWizard* w = page.wizard();
    if (!w) return -1;
    if (w->dictionary.HasKey(key) && w->dictionary.RemoveEntry(key) != 0) return -1;
    return 0;
}

CLindraPage::CLindraPage() : CWizardPage(kLindraPageTemplate, 0, IDS_HEADER_LINDRA, IDS_SUBTITLE_LINDRA) {
    platform::resources::ensureDialogTemplate(kLindraPageTemplate, kLindraPagePage);
}

void CLindraPage::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_CONFIGURE, configureButton);
    DDX_Control(dx, IDC_DECLINE, declineButton);
}

void CLindraPage::GetPageGUID(GUID& guid) const { guid = wizardPageGuid(WizardPage::CLindraPage); }

BOOL CLindraPage::OnInitDialog() {
    CWizardPage::OnInitDialog();
    // Declining is the starting choice. It is set when the dialog is created, not on activation,
    // so a later selection is not reset each time the page is shown.
    configureButton.SetCheck(BST_UNCHECKED);
    declineButton.SetCheck(BST_CHECKED);
    return TRUE;
}

LRESULT CLindraPage::OnWizardNext() {
    return storeChoiceAndFollow(*this, "LINDRADATACOLLECTION", configureButton.GetCheck() == BST_CHECKED);
}

LRESULT CLindraPage::OnWizardBack() { return removeChoice(*this, "LINDRADATACOLLECTION"); }
