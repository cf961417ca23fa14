// The Print page of User Settings: whether designs print as outlines or
// stitches, and at their size, scaled, or fitted to the page.
#pragma once
#include "progsettings/UserSettingsPage.h"

class PProfileWorkstationContext;

class CPrintSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CPrintSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CPrintSetPage();
    explicit CPrintSetPage(PProfileWorkstationContext* workstation);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFixedSize();
    void OnScaled();

    PProfileWorkstationContext* workstationContext = nullptr;
    int printAs = -1, scaling = -1, scale = 100;
};
