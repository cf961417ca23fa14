// How a steil column sews its corners: three ranges of corner angle, each
// with the corner type used in it, the corner distance tolerance and the
// three corner distances. The standard and automatic corner modes come with
// fixed ranges and types, which the dialog shows; changing any of them
// turns the mode into custom (3), and only then are they written.
#pragma once
#include "settingslayouts/CSettingPopup.h"

class AutoCornerSettingsDlg : public CSettingPopup {
public:
    enum { IDD = 7010 };
    // mode: the page's corner mode (a choice of the automatic corner
    // setting), read when the dialog is filled and set to 3 by a change.
    AutoCornerSettingsDlg(int* mode, CWnd* parent, int readOnly);
    void SetSettings(PSetting* miteredDistance, PSetting* cappedDistance, PSetting* shortenDistance,
                     PSetting* angleTolerance, PSetting* trigger1, PSetting* cornerType1, PSetting* trigger2,
                     PSetting* cornerType2, PSetting* cornerType3, PSetting* distanceTolerance);
    // The page's button: runs the dialog modally; IDOK with the mode to
    // give the page's corner mode, IDCANCEL (mode unchanged) otherwise.
    static INT_PTR run(const PopupPageContext& page, int* mode, PSetting* miteredDistance, PSetting* cappedDistance,
                       PSetting* shortenDistance, PSetting* angleTolerance, PSetting* trigger1, PSetting* cornerType1,
                       PSetting* trigger2, PSetting* cornerType2, PSetting* cornerType3, PSetting* distanceTolerance);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The OK button and the default OK command (Enter) alike.
    void OnOK() override;
    void OnCancel() override;

    void OnFromChange();
    void OnTolerance();
    void OnBound1Change(int id);
    void OnBound2Change(int id);
    void OnCornerTypeChange();

private:
    // A tracked edit changed: true (and the text kept) when it differs.
    bool changed(CEdit& edit, PString& lastText);

    int* m_mode;
    int m_startMode;
    PSetting *m_mitered = nullptr, *m_capped = nullptr, *m_shorten = nullptr, *m_angleTolerance = nullptr,
             *m_trigger1 = nullptr, *m_type1 = nullptr, *m_trigger2 = nullptr, *m_type2 = nullptr, *m_type3 = nullptr,
             *m_distanceTolerance = nullptr;
    PString m_fromText, m_bound1Text, m_bound2Text, m_toleranceText, m_unusedText;
    CEdit m_range3To, m_range3From, m_range2To, m_range2From, m_range1To, m_range1From;
    CEdit m_miteredEdit, m_cappedEdit, m_shortenEdit, m_toleranceEdit;
    CComboBox m_type3Combo, m_type2Combo, m_type1Combo;
    DECLARE_MESSAGE_MAP()
};
