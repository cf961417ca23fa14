// The short stitches of satin and fur stitch: a frame holding two child
// views of which one shows, the standard settings (for the standard style,
// or custom values built on it) and those of the other styles. "Show
// standard settings" switches between them. OK in the shown view writes
// its settings and hands the style index back: the caller's, or 5 (custom)
// once anything was changed.
#pragma once
#include "settingslayouts/CSettingPopup.h"
#include "settingslayouts/ShortStitchOtherStylesDlg.h"
#include "settingslayouts/ShortStitchStyleCDlg.h"

class ShortStitchSettingsDlg : public CSettingPopup {
public:
    enum { IDD = 7025 };
    // style: the caller's style index (-1: differing across the segments),
    // written only on OK.
    ShortStitchSettingsDlg(int* style, CWnd* parent, int readOnly, int styleMode);
    // The percentage offsets, in table order.
    void setOtherStylesSettings(const ShortStitchOtherStylesDlg::Offsets& percent);
    // The absolute offsets, in table order.
    void setOtherStylesAltSettings(const ShortStitchOtherStylesDlg::Offsets& absolute);
    void setStyleSettings(PSetting* minSpacing, PSetting* maxOffsets, PSetting* random, PSetting* valueType,
                          PSetting* targetSpacing, PSetting* minStcLength, PSetting* parallelThreshold,
                          PSetting* useStandard);
    void setSettingList(PList<PSetting*>* mixed);
    void setChangedList(PList<PSetting*>* output);
    void setUnits(int measureUnits, int embroideryUnits);

    // The short-stitch settings of a page, in the order above.
    struct Settings {
        PSetting *minSpacing = nullptr, *maxOffsets = nullptr, *random = nullptr, *valueType = nullptr,
                 *targetSpacing = nullptr, *minStcLength = nullptr, *parallelThreshold = nullptr,
                 *useStandard = nullptr;
        ShortStitchOtherStylesDlg::Offsets percent{}, absolute{};
    };
    // The page's button: runs the dialog modally; IDOK with the style index
    // to give the page's style setting (when 0 or more), IDCANCEL otherwise.
    static INT_PTR run(const PopupPageContext& page, int* style, const Settings& settings);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The default OK command (Enter) is the shown view's OK.
    void OnOK() override;
    // A child's OK (IDOK) or Cancel (IDCANCEL) ends the dialog.
    void OnChildClosed(int code);
    void OnUseStandardClicked();
    void OnApplyUseStandardClicked();

private:
    void ShowChosenView();
    // The frame's size and the switch's place for a view: its size in dialog
    // units and where the apply box stands.
    void layOut(bool standard);

    int* m_style;
    PSetting* m_useStandard = nullptr;
    bool m_standardShown = false;
    double m_scaleX = 1, m_scaleY = 1;
    CStatic m_useStandardLabel;
    CButton m_useStandardValue, m_useStandardApply;
    ShortStitchStyleCDlg m_standard;
    ShortStitchOtherStylesDlg m_other;
    DECLARE_MESSAGE_MAP()
};
