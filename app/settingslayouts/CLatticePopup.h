// The lattice underlay's further settings: connection end, angles and
// whether the lattice runs both ways.
#pragma once
#include "settingslayouts/CSettingPopup.h"

class CLatticePopup : public CSettingPopup {
public:
    enum { IDD = 194 };
    CLatticePopup(CWnd* parent, int readOnly, int styleMode);
    void SetSettings(PSetting* angles, PSetting* bothLattice, PSetting* connEnd);
    // The page's button: runs the popup modally on the page's settings.
    static INT_PTR run(const PopupPageContext& page, PSetting* angles, PSetting* bothLattice, PSetting* connEnd);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The OK button and the default OK command (Enter) alike.
    void OnOK() override;
    void OnApplyBothClicked();

private:
    PSetting *m_angles = nullptr, *m_bothLattice = nullptr, *m_connEnd = nullptr;
    CStatic m_anglesLabel;
    CEdit m_anglesEdit;
    CButton m_bothValue, m_bothApply;
    CComboBox m_connEndCombo;
    DECLARE_MESSAGE_MAP()
};
