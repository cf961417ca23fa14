// The Environment page of User Settings: the autosave interval, what the
// mouse wheel does, and the switches of the editing tools and design icons.
// Manual start/stop and right-click completion reach the tools on OK.
#pragma once
#include "mfc/CControls.h"
#include "progsettings/UserSettingsPage.h"

class PProfileWorkstationContext;

class CEnvSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CEnvSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CEnvSetPage();
    explicit CEnvSetPage(PProfileWorkstationContext* workstation);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnMouseWheelChanged();
    void OnGenerateIcons();
    void OnAngleLinesSelect();

    PProfileWorkstationContext* workstationContext = nullptr;
    CButton vertexSelectCheck, launchTodayCheck, saveIconsCheck, generateIconsCheck, autoHandlesCheck, autoResetCheck,
        manualStartStopCheck, webLinkCheck, autoPanCheck, bowTieCheck, swapZoomCheck, angleLinesSelectCheck,
        rightClickCheck, angleLineOutlineCheck;
    CComboBox mouseWheelCombo;
    int autosave = 0;
};
