// The parallel underlay's further settings: angle, connection end and the
// pattern type, which applies while the pattern override is ticked.
#pragma once
#include "settingslayouts/CSettingPopup.h"

class CParallelPopup : public CSettingPopup {
public:
    enum { IDD = 191 };
    CParallelPopup(CWnd* parent, int readOnly, int styleMode);
    // connEnd: the connection end the page bound for the parallel underlay.
    void SetSettings(PSetting* angle, PSetting* patternType, PSetting* connEnd, PSetting* overridePattern);
    // The page's button: runs the popup modally on the page's settings.
    static INT_PTR run(const PopupPageContext& page, PSetting* angle, PSetting* patternType, PSetting* connEnd,
                       PSetting* overridePattern);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The OK button and the default OK command (Enter) alike.
    void OnOK() override;
    void OnOverrideClicked();
    void OnApplyOverrideClicked();

private:
    PSetting *m_angle = nullptr, *m_patternType = nullptr, *m_connEnd = nullptr, *m_override = nullptr;
    CStatic m_angleLabel, m_patternTypeLabel;
    CEdit m_angleEdit;
    CButton m_overrideValue, m_overrideApply;
    CComboBox m_patternTypeCombo, m_connEndCombo;
    DECLARE_MESSAGE_MAP()
};
