// The Thread Charts page of User Settings: the thread chart and the palette
// the program starts with, kept by the thread library itself. A change takes
// effect at the next start, and the page says so.
#pragma once
#include "mfc/CControls.h"
#include "progsettings/UserSettingsPage.h"

class CThreadChartSetPage : public UserSettingsPage {
    DECLARE_DYNCREATE(CThreadChartSetPage)
    DECLARE_MESSAGE_MAP()
public:
    CThreadChartSetPage();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CComboBox paletteCombo, chartCombo;
};
