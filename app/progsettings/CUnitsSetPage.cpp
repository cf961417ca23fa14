/*
 * Translates the unit preferences of a user context into radio button indexes and back. The three
 * choices travel through int members and the data exchange, whereas the absolute-density box is
 * set and read directly. OnInitDialog asks the preferences one yes/no question after another to
 * find each index, and OnOK calls the one setter that fits each index.
 */
#include "progsettings/CUnitsSetPage.h"
#include "corrith/corrith.h"
#include "progsettings/UserSettingsTemplates.h"

using namespace usersettings;

IMPLEMENT_DYNCREATE(CUnitsSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CUnitsSetPage, CPropertyPage)
END_MESSAGE_MAP()

CUnitsSetPage::CUnitsSetPage() : UserSettingsPage(kUnitsPage) {}

CUnitsSetPage::CUnitsSetPage(PProfileUserContext* user) : UserSettingsPage(kUnitsPage), userContext(user) {}

void CUnitsSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_ABSOLUTE_DENSITY, absoluteCheck);
    // Each of these ints is the position of the chosen button within its group, counted from 0 at
    // the named control; -1 means none.
    DDX_Radio(dx, IDC_METRIC, measurement);
    DDX_Radio(dx, IDC_EMB_MM, embroideryUnits);
    DDX_Radio(dx, IDC_DENSITY_MM, densityUnits);
}

BOOL CUnitsSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Covers both a missing user context and a context without preferences; the indexes then stay
    // at -1 and no button is chosen.
    if (PUnitPreferences* units = userContext ? userContext->getUnitPreferences() : nullptr) {
        // If neither question is answered yes the index is -1, and OnOK leaves that preference as
        // it was.
        measurement = units->isMetric() ? 0 : units->isImperial() ? 1 : -1;
        embroideryUnits = units->isEmbroideryMillimetres() ? 0
                          : units->isEmbroideryPoints()    ? 1
                          : units->isEmbroideryInches()    ? 2
                                                           : -1;
        densityUnits = units->isDensityMillimetres() ? 0
                       : units->isDensityPoints()    ? 1
                       : units->isDensitySPI()       ? 2
                                                     : -1;
        setChecked(IDC_ABSOLUTE_DENSITY, units->isAbsoluteDensity());
    }
    UpdateData(FALSE);
    return TRUE;
}

void CUnitsSetPage::OnOK() {
    // Brings the radio choices into the members before they are read below; without it the indexes
    // could still be those OnInitDialog set.
    UpdateData(TRUE);
    if (PUnitPreferences* units = userContext ? userContext->getUnitPreferences() : nullptr) {
        // The tests in each group exclude one another, so at most one setter per group runs, and
        // none for -1.
        if (measurement == 0) units->setMetric();
        if (measurement == 1) units->setImperial();
        if (embroideryUnits == 0) units->setEmbroideryMillimetres();
        if (embroideryUnits == 1) units->setEmbroideryPoints();
        if (embroideryUnits == 2) units->setEmbroideryInches();
        if (densityUnits == 0) units->setDensityMillimetres();
        if (densityUnits == 1) units->setDensityPoints();
        if (densityUnits == 2) units->setDensitySPI();
        units->setAbsoluteDensity(isChecked(IDC_ABSOLUTE_DENSITY));
    }
    CPropertyPage::OnOK();
}
