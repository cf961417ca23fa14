// The Print::Barcode List page of User Settings: five or ten designs a
// sheet, and what the bar-code list prints of each.
#pragma once
#include "mfc/CControls.h"
#include "progsettings/UserSettingsPage.h"

class PProfileWorkstationContext;

class CPrintBarcodeSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CPrintBarcodeSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CPrintBarcodeSetPage();
    explicit CPrintBarcodeSetPage(PProfileWorkstationContext* workstation);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    PProfileWorkstationContext* workstationContext = nullptr;
    CButton buttons[9];  // 30691 to 30699
};
