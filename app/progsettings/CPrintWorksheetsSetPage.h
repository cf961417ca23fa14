// The Print::Worksheets page of User Settings: which facts the design
// worksheet prints.
#pragma once
#include "mfc/CControls.h"
#include "progsettings/UserSettingsPage.h"

class PProfileWorkstationContext;

class CPrintWorksheetsSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CPrintWorksheetsSetPage)
    DECLARE_MESSAGE_MAP()
public:
    // Sizes the box array and the settings table and bounds the loops over them, so a new
    // worksheet fact means raising it and extending both tables.
    static constexpr int kBoxes = 27;

    CPrintWorksheetsSetPage();
    explicit CPrintWorksheetsSetPage(PProfileWorkstationContext* workstation);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDesignName();
    void OnBarcodedName() {}

    // Null on a page made by the default constructor; OK then stores nothing.
    PProfileWorkstationContext* workstationContext = nullptr;
    CButton boxes[kBoxes];
};
