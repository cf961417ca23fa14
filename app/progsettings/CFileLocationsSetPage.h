// The File Locations page of User Settings: the seventeen folders the
// program looks in, each typed or picked with its "..." button. OK stores
// them and reloads every pattern library from its folder.
#pragma once
#include "progsettings/UserSettingsPage.h"

class PProfileWorkstationContext;

class CFileLocationsSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CFileLocationsSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CFileLocationsSetPage();
    explicit CFileLocationsSetPage(PProfileWorkstationContext* workstation);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // The "..." button of a folder: picks a folder and shows every stored
    // folder again.
    void OnBrowse(UINT buttonId);

    PProfileWorkstationContext* workstationContext = nullptr;
    CString designPath, artworkPath, carveTilePath, connectionEndPath, dxfHpglPath, fabricPath, garmentPath, hoopPath,
        lockstitchPath, programmedPath, sequinShapePath, stylePath, symbolPath, threadDBPath, presetPath, fontPath,
        sequinPatternPath;

private:
    CString* folderOfButton(UINT buttonId, int& labelId);
};
