// The perpendicular underlay's further settings: number of lines, connection
// end (for lattice underlays), drop-run stitch (for zig-zag underlays) and,
// with the drop-run stitch of choice 2, its minimum stitch length and chord
// gap.
#pragma once
#include "settingslayouts/CSettingPopup.h"

class CPerpendicularPopup : public CSettingPopup {
public:
    enum { IDD = 192 };
    CPerpendicularPopup(CWnd* parent, int readOnly, int zigzag, int lattice, int styleMode);
    // The drop-run stitch is kept only for zig-zag underlays or a style, the
    // connection end only for lattice underlays or a style.
    void SetSettings(PSetting* nrLines, PSetting* dropRun, PSetting* connEnd, PSetting* minStcLength,
                     PSetting* chordGap);
    // The page's button: runs the popup modally on the page's settings.
    static INT_PTR run(const PopupPageContext& page, int zigzag, int lattice, PSetting* nrLines, PSetting* dropRun,
                       PSetting* connEnd, PSetting* minStcLength, PSetting* chordGap);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The OK button and the default OK command (Enter) alike.
    void OnOK() override;
    void OnDropRunChange();

private:
    void enableLengths(bool on);

    int m_zigzag, m_lattice;
    PSetting *m_nrLines = nullptr, *m_dropRun = nullptr, *m_connEnd = nullptr, *m_minStcLength = nullptr,
             *m_chordGap = nullptr;
    CStatic m_nrLinesLabel, m_connEndLabel, m_dropRunLabel, m_chordGapLabel, m_minStcLengthLabel;
    CEdit m_nrLinesEdit, m_chordGapEdit, m_minStcLengthEdit;
    CComboBox m_connEndCombo, m_dropRunCombo;
    DECLARE_MESSAGE_MAP()
};
