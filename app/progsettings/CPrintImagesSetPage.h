// The Print::Images page of User Settings: how the design's picture is
// printed (simplified, jumps, hoop, crosshairs, 3-D, images) and the design
// ghost with its size.
#pragma once
#include "mfc/CControls.h"
#include "progsettings/UserSettingsPage.h"

class PProfileWorkstationContext;

class CPrintImagesSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CPrintImagesSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CPrintImagesSetPage();
    explicit CPrintImagesSetPage(PProfileWorkstationContext* workstation);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPrint3D();
    void OnHideCrosshairs();
    // Simplify and the ghost box decide which ghost controls can be used.
    void updateGhostControls();

    PProfileWorkstationContext* workstationContext = nullptr;
    CButton print3DCheck, imagesCheck, extendCheck, hideCrosshairsCheck, hideJumpsCheck, hoopCheck, simplifyCheck,
        ghostCheck;
    CStatic ghostGroup;
    CButton ghostSmall, ghostMedium, ghostLarge;
};
