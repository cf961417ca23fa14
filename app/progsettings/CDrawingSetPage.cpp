/*
 * Edits four integers of a user profile through a property page. OnInitDialog copies them from the
 * profile's two settings objects into members, DoDataExchange moves them between members and edit
 * fields, and OnOK writes the members back. OnOK never looks at the controls, so it depends on the
 * saving exchange that MFC runs before a page is applied.
 */
#include "progsettings/CDrawingSetPage.h"
#include "corrith/corrith.h"
#include "corvane/DataExchange.h"
#include "progsettings/UserSettingsTemplates.h"
#include <climits>

using namespace usersettings;

IMPLEMENT_DYNCREATE(CDrawingSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CDrawingSetPage, CPropertyPage)
END_MESSAGE_MAP()

CDrawingSetPage::CDrawingSetPage() : UserSettingsPage(kDrawingPage) {}

CDrawingSetPage::CDrawingSetPage(PProfileUserContext* user) : UserSettingsPage(kDrawingPage), userContext(user) {}

void CDrawingSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    const struct {
        int edit, label;
        int* value;
    } fields[] = {{IDC_SHORT_LIMIT, IDC_SHORT_LIMIT_LABEL, &shortLimit},
                  {IDC_LONG_LIMIT, IDC_LONG_LIMIT_LABEL, &longLimit},
                  {IDC_MEDIUM_SPEED, IDC_MEDIUM_SPEED_LABEL, &mediumSpeed},
                  {IDC_SLOW_SPEED, IDC_SLOW_SPEED_LABEL, &slowSpeed}};
    // The table holds pointers to the members, so a saving exchange writes straight into the page.
    for (const auto& f : fields) {
        ::DDX_Text(dx, f.edit, *f.value, 0, f.label);
        ::DDV_MinMaxInt(dx, f.edit, 0, 0, INT_MAX, f.label);
    }
}

BOOL CDrawingSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (userContext) {
        // Each settings object is checked separately: if one is null, its two fields show 0 while
        // the other pair still loads.
        if (PStitchExceptionSettings* limits = userContext->getStitchExceptionSettings()) {
            shortLimit = limits->getShortStitchLimit();
            longLimit = limits->getLongStitchLimit();
        }
        if (PDrawingSpeedSettings* speeds = userContext->getDrawingSpeedSettings()) {
            mediumSpeed = speeds->getMediumSpeed();
            slowSpeed = speeds->getSlowSpeed();
        }
    }
    // The base OnInitDialog has already filled the fields from the initial zeros, so the loaded
    // values need this second exchange.
    UpdateData(FALSE);
    return TRUE;
}

void CDrawingSetPage::OnOK() {
    if (userContext) {
        if (PStitchExceptionSettings* limits = userContext->getStitchExceptionSettings()) {
            limits->setShortStitchLimit(shortLimit);
            limits->setLongStitchLimit(longLimit);
        }
        if (PDrawingSpeedSettings* speeds = userContext->getDrawingSpeedSettings()) {
            speeds->setMediumSpeed(mediumSpeed);
            speeds->setSlowSpeed(slowSpeed);
        }
    }
    CPropertyPage::OnOK();
}
