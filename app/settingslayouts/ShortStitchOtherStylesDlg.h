// The short-stitch settings of every style but the standard one, a child
// view of the short-stitch dialog: minimum spacing, the maximum number of
// offsets, whether the offsets are absolute or percentages, random offsets
// and a triangular table of offsets: row n holds the offsets of a run of n
// short stitches (1 to 5). Changing any value makes the style custom (5).
#pragma once
#include "settingslayouts/CSettingPopup.h"
#include <array>

class ShortStitchSettingsDlg;

class ShortStitchOtherStylesDlg : public CSettingPopup {
public:
    enum { IDD = 7027 };
    static constexpr int kCells = 15;
    // The offsets in table order: row 1 stitch 1, row 2 stitches 1 and 2, ...
    using Offsets = std::array<PSetting*, kCells>;

    ShortStitchOtherStylesDlg(ShortStitchSettingsDlg* frame, int style, int readOnly, int styleMode);
    void SetSettings(PSetting* minSpacing, PSetting* maxOffsets, PSetting* random, PSetting* valueType);
    void SetPercentOffsets(const Offsets& offsets) { m_percent = offsets; }
    void SetAbsoluteOffsets(const Offsets& offsets) { m_absolute = offsets; }
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Writes this view's settings and closes the frame with OK.
    void OnOK() override;
    void OnCancel() override;

    void OnAbsoluteClicked();
    void OnPercentageClicked();
    void OnRandomClicked();
    void OnApplyRandomClicked();
    void OnMinSpacingChange();
    void OnMaxOffsetsChange();
    void OnCellChange(int id);

private:
    // Every cell shows the absolute or the percentage offsets, with the
    // style's defaults or without.
    void FillOffsetTable(bool absolute, const int* defaults);
    // Enables the rows the maximum number of offsets uses.
    void EnableOffsetRows();
    void EnableAllOffsets(bool on);

    ShortStitchSettingsDlg* m_frame;
    int m_style;
    bool m_typeMixed = false;
    // Which offsets the table shows.
    bool m_showsAbsolute = false;
    PSetting *m_minSpacing = nullptr, *m_maxOffsets = nullptr, *m_random = nullptr, *m_valueType = nullptr;
    Offsets m_percent{}, m_absolute{};
    PString m_minSpacingText, m_maxOffsetsText;
    std::array<PString, kCells> m_cellText;
    std::array<CEdit, kCells> m_cells;
    CButton m_absoluteRadio, m_percentageRadio, m_randomValue, m_randomApply;
    CEdit m_minSpacingEdit, m_maxOffsetsEdit;
    DECLARE_MESSAGE_MAP()
};
