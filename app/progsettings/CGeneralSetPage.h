// The General page of User Settings: the language of the program's texts,
// the company name, the cost of 1000 stitches, the entry tool's default draw
// mode and whether images are saved inside design files.
#pragma once
#include "mfc/CControls.h"
#include "progsettings/UserSettingsPage.h"

class PProfileUserContext;
class PProfileWorkstationContext;

class CGeneralSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CGeneralSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CGeneralSetPage();
    // The contexts are borrowed; either may be null.
    CGeneralSetPage(PProfileUserContext* user, PProfileWorkstationContext* workstation);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Stores the page's values; another language is stored only when the
    // settings know it, after the restart notice.
    void OnOK() override;

    PProfileUserContext* userContext = nullptr;
    PProfileWorkstationContext* workstationContext = nullptr;
    CWnd* saveImagesCheck = nullptr;  // the box in use, found when the page opens
    CComboBox drawModeCombo;
    CComboBox languageCombo;
    CString companyName;
    double costPer1000 = 0;
};
