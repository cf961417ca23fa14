/*
 * Edits two conversion settings, a density and a fill angle, through members exchanged with the
 * controls. The profile object keeps the density in tenths, so OnInitDialog divides and OnOK
 * converts back. Without a settings object the page shows its defaults and stores nothing.
 */
#include "progsettings/CMelcoCondensedSetPage.h"
#include "corrith/corrith.h"
#include "corvane/DataExchange.h"
#include "progsettings/UserSettingsTemplates.h"

using namespace usersettings;

IMPLEMENT_DYNCREATE(CMelcoCondensedSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CMelcoCondensedSetPage, CPropertyPage)
END_MESSAGE_MAP()

namespace {
constexpr double kMinDensity = 0.1, kMaxDensity = 20;
}  // namespace

CMelcoCondensedSetPage::CMelcoCondensedSetPage() : UserSettingsPage(kMelcoCondensedPage) {}

CMelcoCondensedSetPage::CMelcoCondensedSetPage(PMelcoCondensedSettings* settings)
    : UserSettingsPage(kMelcoCondensedPage), condensedSettings(settings) {}

void CMelcoCondensedSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Radio(dx, IDC_AVERAGE_ANGLE, fillAngle);
    const int unit = densityUnit();
    DDX_Density(dx, IDC_CONDENSED_DENSITY, density, unit, IDC_CONDENSED_DENSITY_LABEL);
    // Uses the same unit as the transfer above it, fetched once so that both agree. The limits are
    // in the member's own scale, where 0.1 corresponds to a stored 1 and 20 to a stored 200.
    DDV_MinMaxDensity(dx, density, kMinDensity, kMaxDensity, unit, IDC_CONDENSED_DENSITY_LABEL);
}

BOOL CMelcoCondensedSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (PMelcoCondensedSettings* settings = condensedSettings) {
        density = settings->getDensity() / 10.0;
        // The radio position runs opposite to the flag: averaging on is position 0, off is
        // position 1.
        fillAngle = settings->getAverageAngle() ? 0 : 1;
    }
    UpdateData(FALSE);
    return TRUE;
}

void CMelcoCondensedSetPage::OnOK() {
    if (PMelcoCondensedSettings* settings = condensedSettings) {
        settings->setDensity(densityTenths(density));
        // A fillAngle of -1 matches neither line, so the stored flag survives when no button is
        // set.
        if (fillAngle == 0) settings->setAverageAngle(1);
        if (fillAngle == 1) settings->setAverageAngle(0);
    }
    CPropertyPage::OnOK();
}
