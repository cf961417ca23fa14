// The Import Artwork page of User Settings: whether the colours of imported
// artwork join the design's palette, and from how many colours on the user
// is asked first.
#pragma once
#include "mfc/CControls.h"
#include "progsettings/UserSettingsPage.h"

class PProfileWorkstationContext;

class CImportArtworkSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CImportArtworkSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CImportArtworkSetPage();
    explicit CImportArtworkSetPage(PProfileWorkstationContext* workstation);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnNeverAdd();
    void OnAlwaysAdd();
    void OnAskAdd();

    PProfileWorkstationContext* workstationContext = nullptr;
    CButton askCheck;
    int paletteChoice = -1;
    int colourCount = 10;
};
