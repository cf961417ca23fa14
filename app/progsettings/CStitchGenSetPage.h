// The Stitch Generation page of User Settings: the default design density
// and when stitches are made again.
#pragma once
#include "mfc/CControls.h"
#include "progsettings/UserSettingsPage.h"

class PProfileDesignContext;

class CStitchGenSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CStitchGenSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CStitchGenSetPage();
    explicit CStitchGenSetPage(PProfileDesignContext* design);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    PProfileDesignContext* designContext = nullptr;
    CButton beadsCheck, envelopeCheck, nodeEditCheck, rightClickCheck;
    double density = 0;
};
