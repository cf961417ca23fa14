// The fur stitch's zig-zags: their style, range and random range.
#pragma once
#include "settingslayouts/CSettingPopup.h"

class CFurZigZagEffectPopup : public CSettingPopup {
public:
    enum { IDD = 3007 };
    CFurZigZagEffectPopup(CWnd* parent, int readOnly, int styleMode);
    void SetSettings(PSetting* style, PSetting* range, PSetting* randomRange);
    // The page's button: runs the popup modally on the page's settings.
    static INT_PTR run(const PopupPageContext& page, PSetting* style, PSetting* range, PSetting* randomRange);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The OK button and the default OK command (Enter) alike.
    void OnOK() override;

private:
    PSetting *m_style = nullptr, *m_range = nullptr, *m_randomRange = nullptr;
    CStatic m_styleLabel, m_rangeLabel, m_randomRangeLabel;
    CEdit m_rangeEdit, m_randomRangeEdit;
    CComboBox m_styleCombo;
    DECLARE_MESSAGE_MAP()
};
