// The Text page of User Settings: the default bridge rise of lettering.
#pragma once
#include "progsettings/UserSettingsPage.h"

class PProfileUserContext;

class CTextSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CTextSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CTextSetPage();
    explicit CTextSetPage(PProfileUserContext* user);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    PProfileUserContext* userContext = nullptr;
    int bridgeRise = 0;
};
