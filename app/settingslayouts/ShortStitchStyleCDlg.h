// The standard short-stitch settings, a child view of the short-stitch
// dialog: minimum spacing, target spacing, minimum stitch length and
// parallel threshold.
#pragma once
#include "settingslayouts/CSettingPopup.h"

class ShortStitchSettingsDlg;

class ShortStitchStyleCDlg : public CSettingPopup {
public:
    enum { IDD = 7026 };
    ShortStitchStyleCDlg(ShortStitchSettingsDlg* frame, int style, int readOnly, int styleMode);
    void SetSettings(PSetting* minSpacing, PSetting* targetSpacing, PSetting* minStcLength,
                     PSetting* parallelThreshold);
    // The style index of this view: the caller's, or 5 (custom) once changed.
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Writes the four values and closes the frame with OK.
    void OnOK() override;
    void OnCancel() override;
    void OnEditChange(int id);

private:
    ShortStitchSettingsDlg* m_frame;
    int m_style;
    PSetting* m_settings[4] = {};
    PString m_lastText[4];
    CEdit m_edits[4];
    DECLARE_MESSAGE_MAP()
};
