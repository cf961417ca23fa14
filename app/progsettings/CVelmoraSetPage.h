// The Velmora page: how shapes taken from the hosted drawing become
// segments (fills, outlines and thick outlines each artwork or a stitch
// type), from which thickness an outline counts as thick, and the options of
// a transaction between the two programs. Also the only page of the Velmora
// settings sheet.
#pragma once
#include "mfc/CArray.h"
#include "mfc/CControls.h"
#include "progsettings/UserSettingsPage.h"

class PProfileWorkstationContext;

// One entry of the thickness list: its text and its width in millimetres.
struct CorelThick {
    CString text;
    double width = 0;
};

class CVelmoraSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CVelmoraSetPage)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kThicknesses = 8;

    CVelmoraSetPage();
    // Every caller passes mode 0.
    CVelmoraSetPage(PProfileWorkstationContext* workstation, int mode);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSelectionOnly();
    void OnAllArtwork();
    void OnModeChanged();

    PProfileWorkstationContext* workstationContext = nullptr;
    int mode = 0;
    CArray<CorelThick, CorelThick> thicknesses;
    CComboBox thickModeCombo, outlineModeCombo, thicknessCombo, fillModeCombo;
    CButton showDialogCheck, refreshCheck, resyncCheck, selectionOnlyCheck, allArtworkCheck, autoStartStopCheck;

private:
    void fillModes(CComboBox& combo, const int (*entries)[2], int count, int stored);
    void fillThicknesses();
    static int selectedValue(const CComboBox& combo);
};
