// The Drawing page of User Settings: the stitch lengths below and above
// which stitches are highlighted, and the stitch player's two speeds, kept
// in hidden fields so that they come back as stored.
#pragma once
#include "progsettings/UserSettingsPage.h"

class PProfileUserContext;

class CDrawingSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CDrawingSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CDrawingSetPage();
    explicit CDrawingSetPage(PProfileUserContext* user);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    PProfileUserContext* userContext = nullptr;
    int shortLimit = 0, longLimit = 0, mediumSpeed = 0, slowSpeed = 0;
};
