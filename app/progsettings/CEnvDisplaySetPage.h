// The Environment::Display page of User Settings: tool button and stitch
// point sizes, the stitch point colour, display switches, and the colours
// that may override the outline and selected-stitch colours. A change to how
// designs are drawn repaints the active design window once, on OK.
#pragma once
#include "dialogs/CColourPicker.h"
#include "mfc/CControls.h"
#include "progsettings/UserSettingsPage.h"

class PProfileWorkstationContext;

class CEnvDisplaySetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CEnvDisplaySetPage)
    DECLARE_MESSAGE_MAP()
public:
    CEnvDisplaySetPage();
    explicit CEnvDisplaySetPage(PProfileWorkstationContext* workstation);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // (The colour buttons open their pop-ups themselves when clicked.)
    void OnOverrideOutline();
    void OnOverrideStitch();

    PProfileWorkstationContext* workstationContext = nullptr;
    CColourPicker outlineColourButton, stitchColourButton;
    CButton overrideStitchCheck, overrideOutlineCheck, crosshairsMovingCheck, draggingCheck, showGreyCheck,
        crosshairCheck, hideRibbonCheck, drawRibbonCheck;
    int buttonSize = -1, pointSize = -1, pointColour = -1;
};
