// The Melco Condensed page of User Settings: the density and the fill angle
// used when condensed files become designs.
#pragma once
#include "progsettings/UserSettingsPage.h"

class PMelcoCondensedSettings;

class CMelcoCondensedSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CMelcoCondensedSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CMelcoCondensedSetPage();
    explicit CMelcoCondensedSetPage(PMelcoCondensedSettings* settings);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    PMelcoCondensedSettings* condensedSettings = nullptr;
    int fillAngle = -1;
    double density = 0;
};
