// The Units page of User Settings: the units of lengths, of embroidery
// settings and of densities, and whether densities are absolute.
#pragma once
#include "mfc/CControls.h"
#include "progsettings/UserSettingsPage.h"

class PProfileUserContext;

class CUnitsSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CUnitsSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CUnitsSetPage();
    explicit CUnitsSetPage(PProfileUserContext* user);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    PProfileUserContext* userContext = nullptr;
    CButton absoluteCheck;
    int measurement = -1, embroideryUnits = -1, densityUnits = -1;
};
