/*
 * Carries one number, the default bridge rise percentage, from a user context to an edit field and
 * back. OnInitDialog loads it into bridgeRise and UpdateData shows it; OnOK stores whatever the
 * last exchange left in bridgeRise.
 */
#include "progsettings/CTextSetPage.h"
#include "corrith/corrith.h"
#include "corvane/DataExchange.h"
#include "progsettings/UserSettingsTemplates.h"

using namespace usersettings;

IMPLEMENT_DYNCREATE(CTextSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CTextSetPage, CPropertyPage)
END_MESSAGE_MAP()

namespace {
// The limit in both directions: the field accepts -50 to 50, with 0 as the default.
constexpr int kMaxRise = 50;
}  // namespace

CTextSetPage::CTextSetPage() : UserSettingsPage(kTextPage) {}

CTextSetPage::CTextSetPage(PProfileUserContext* user) : UserSettingsPage(kTextPage), userContext(user) {}

void CTextSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    ::DDX_Text(dx, IDC_BRIDGE_RISE, bridgeRise, 0, IDC_BRIDGE_RISE_LABEL);
    ::DDV_MinMaxInt(dx, IDC_BRIDGE_RISE, 0, -kMaxRise, kMaxRise, IDC_BRIDGE_RISE_LABEL);
}

BOOL CTextSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Without a user context the field shows the member's initial 0.
    if (userContext) bridgeRise = userContext->getDefaultBridgeRisePercentage();
    UpdateData(FALSE);
    return TRUE;
}

void CTextSetPage::OnOK() {
    if (userContext) userContext->setDefaultBridgeRisePercentage(bridgeRise);
    CPropertyPage::OnOK();
}
