// The contour underlay's further settings: repeats, drop-run stitch and,
// with the drop-run stitch of choice 2, its minimum stitch length and chord
// gap; inset B for satin columns.
#pragma once
#include "settingslayouts/CSettingPopup.h"

class CContourPopup : public CSettingPopup {
public:
    enum { IDD = 139 };
    // column: the page edits columns (a zig-zag underlay and no lattice).
    CContourPopup(CWnd* parent, int readOnly, int column, int styleMode);
    void SetSettings(PSetting* repeats, PSetting* dropRun, PSetting* insetB, PSetting* minStcLength,
                     PSetting* chordGap);
    // The page's button: runs the popup modally on the page's settings.
    static INT_PTR run(const PopupPageContext& page, int column, PSetting* repeats, PSetting* dropRun, PSetting* insetB,
                       PSetting* minStcLength, PSetting* chordGap);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The OK button and the default OK command (Enter) alike.
    void OnOK() override;
    void OnDropRunChange();

private:
    void enableLengths(bool on);

    int m_column;
    PSetting *m_repeats = nullptr, *m_dropRun = nullptr, *m_insetB = nullptr, *m_minStcLength = nullptr,
             *m_chordGap = nullptr;
    CStatic m_chordGapLabel, m_minStcLengthLabel, m_insetBLabel;
    CEdit m_repeatsEdit, m_chordGapEdit, m_minStcLengthEdit, m_insetBEdit;
    CComboBox m_dropRunCombo;
    DECLARE_MESSAGE_MAP()
};
