// The Environment::Warnings page of User Settings: the three warnings given
// before an edit throws stitch edits away, and "Tell Me More", which
// explains them.
#pragma once
#include "mfc/CControls.h"
#include "progsettings/UserSettingsPage.h"
#include <vector>

class PProfileWorkstationContext;

class CEnvWarningsSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CEnvWarningsSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CEnvWarningsSetPage();
    explicit CEnvWarningsSetPage(PProfileWorkstationContext* workstation);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Shows the explanation in its own dialog.
    void OnTellMeMore();
    // The explanation's texts in the order shown.
    static std::vector<PString> explanation();

    PProfileWorkstationContext* workstationContext = nullptr;
    CButton tellMeMoreButton, fileOpenCheck, stoCheck, outlineEditCheck;
};
