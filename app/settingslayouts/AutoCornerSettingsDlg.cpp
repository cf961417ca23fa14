/*
 * Runs a modal dialog over three adjoining ranges of corner angle and writes its values back to
 * the page's settings. run() hands over mode, settings and context before DoModal, since
 * OnInitDialog fills the controls from them. The caller's mode integer is shared state: the change
 * handlers set it to 3, OnOK reads it to decide which settings to write, and OnCancel puts the
 * starting value back. Neighbouring ranges share a bound that is shown in two edits, which the
 * handlers keep equal.
 */
#include "settingslayouts/AutoCornerSettingsDlg.h"
#include "mfc/CDataExchange.h"

namespace {
// Corner modes of the automatic corner setting.
constexpr int kCornerStandard = 1, kCornerAuto = 2, kCornerCustom = 3;
// What a mode fixes: range 1 from, range 1 to (= range 2 from), range 2 to
// (= range 3 from), the three corner types and the distance tolerance.
struct ModePresets {
    // The ranges adjoin, so two bounds are enough for three of them. In the dialog bound1 goes
    // with m_trigger2 and bound2 with m_trigger1, crosswise to the numbering.
    int from, bound1, bound2, type1, type2, type3, tolerance;
};
constexpr ModePresets kStandardPresets{60, 100, 140, 0, 0, 0, 3};
// With these the dialog shows 40 to 75 with type 0, 75 to 120 with type 1, 120 to 180 with type 2,
// and tolerance 3.
constexpr ModePresets kAutoPresets{40, 75, 120, 0, 1, 2, 3};
// Chosen for every mode but 1 and 2, a null mode pointer included; -1 stands for no preset, as it
// does for the three distances.
constexpr ModePresets kFromSettings{-1, -1, -1, -1, -1, -1, -1};
// Range 3 always ends at a straight line.
constexpr int kLastAngle = 180;
}  // namespace

// 0x0300 is EN_CHANGE. Unlike ON_EN_CHANGE, this entry passes the control's id on, so one handler
// can serve both edits of a shared bound and tell which was typed in.
#define ON_AUTOCORNERSETTINGSDLG_EN_CHANGE_ID(id, fn) \
    {WM_COMMAND, 0x0300, static_cast<UINT>(id), static_cast<UINT>(id), AFX_CALL(self_->fn(static_cast<int>(id_)))},
BEGIN_MESSAGE_MAP(AutoCornerSettingsDlg, CSettingPopup)
ON_EN_CHANGE(1001, OnFromChange)
ON_EN_CHANGE(1022, OnTolerance)
ON_AUTOCORNERSETTINGSDLG_EN_CHANGE_ID(1002, OnBound1Change)
ON_AUTOCORNERSETTINGSDLG_EN_CHANGE_ID(1003, OnBound1Change)
ON_AUTOCORNERSETTINGSDLG_EN_CHANGE_ID(1004, OnBound2Change)
ON_AUTOCORNERSETTINGSDLG_EN_CHANGE_ID(1005, OnBound2Change)
ON_CBN_SELCHANGE(1007, OnCornerTypeChange)
ON_CBN_SELCHANGE(1008, OnCornerTypeChange)
ON_CBN_SELCHANGE(1009, OnCornerTypeChange)
END_MESSAGE_MAP()
#undef ON_AUTOCORNERSETTINGSDLG_EN_CHANGE_ID

AutoCornerSettingsDlg::AutoCornerSettingsDlg(int* mode, CWnd* parent, int readOnly)
    : CSettingPopup(IDD, parent, readOnly, 0), m_mode(mode), m_startMode(mode ? *mode : 0) {}

void AutoCornerSettingsDlg::SetSettings(PSetting* miteredDistance, PSetting* cappedDistance, PSetting* shortenDistance,
                                        PSetting* angleTolerance, PSetting* trigger1, PSetting* cornerType1,
                                        PSetting* trigger2, PSetting* cornerType2, PSetting* cornerType3,
                                        PSetting* distanceTolerance) {
    m_mitered = miteredDistance;
    m_capped = cappedDistance;
    m_shorten = shortenDistance;
    m_angleTolerance = angleTolerance;
    m_trigger1 = trigger1;
    m_type1 = cornerType1;
    m_trigger2 = trigger2;
    m_type2 = cornerType2;
    m_type3 = cornerType3;
    m_distanceTolerance = distanceTolerance;
}

INT_PTR AutoCornerSettingsDlg::run(const PopupPageContext& page, int* mode, PSetting* miteredDistance,
                                   PSetting* cappedDistance, PSetting* shortenDistance, PSetting* angleTolerance,
                                   PSetting* trigger1, PSetting* cornerType1, PSetting* trigger2, PSetting* cornerType2,
                                   PSetting* cornerType3, PSetting* distanceTolerance) {
    AutoCornerSettingsDlg dlg(mode, page.parent, page.readOnly);
    dlg.SetSettings(miteredDistance, cappedDistance, shortenDistance, angleTolerance, trigger1, cornerType1, trigger2,
                    cornerType2, cornerType3, distanceTolerance);
    dlg.SetContext(page);
    return dlg.DoModal();
}

void AutoCornerSettingsDlg::DoDataExchange(CDataExchange* dx) {
    CSettingPopup::DoDataExchange(dx);
    DDX_Control(dx, 1006, m_range3To);
    DDX_Control(dx, 1005, m_range3From);
    DDX_Control(dx, 1004, m_range2To);
    DDX_Control(dx, 1003, m_range2From);
    DDX_Control(dx, 1002, m_range1To);
    DDX_Control(dx, 1001, m_range1From);
    DDX_Control(dx, 1017, m_miteredEdit);
    DDX_Control(dx, 1016, m_cappedEdit);
    DDX_Control(dx, 1015, m_shortenEdit);
    DDX_Control(dx, 1009, m_type3Combo);
    DDX_Control(dx, 1008, m_type2Combo);
    DDX_Control(dx, 1007, m_type1Combo);
    DDX_Control(dx, 1022, m_toleranceEdit);
}

BOOL AutoCornerSettingsDlg::OnInitDialog() {
    // The base call comes first because the edits and combos must be attached to their windows
    // before they are filled.
    CSettingPopup::OnInitDialog();
    InitPresetEdit(m_mitered, m_miteredEdit, -1, m_unusedText);
    InitPresetEdit(m_capped, m_cappedEdit, -1, m_unusedText);
    InitPresetEdit(m_shorten, m_shortenEdit, -1, m_unusedText);
    m_range3To.SetWindowText(std::to_string(kLastAngle).c_str());
    enable(m_range3To, false);
    // Kept in a local because filling an edit sends EN_CHANGE, whose handler may set *m_mode to 3
    // before the later lines run.
    const int mode = m_mode ? *m_mode : 0;
    const ModePresets& p = mode == kCornerStandard ? kStandardPresets
                           : mode == kCornerAuto   ? kAutoPresets
                                                   : kFromSettings;
    InitPresetEdit(m_angleTolerance, m_range1From, p.from, m_fromText);
    InitPresetEdit(m_trigger2, m_range1To, p.bound1, m_bound1Text);
    InitPresetEdit(m_trigger2, m_range2From, p.bound1, m_bound1Text);
    InitPresetEdit(m_trigger1, m_range2To, p.bound2, m_bound2Text);
    InitPresetEdit(m_trigger1, m_range3From, p.bound2, m_bound2Text);
    InitPresetCombo(m_type1, m_type1Combo, p.type1);
    InitPresetCombo(m_type2, m_type2Combo, p.type2);
    InitPresetCombo(m_type3, m_type3Combo, p.type3);
    // The mode's tolerance is shown only: the setting takes it on OK.
    InitPresetEdit(m_distanceTolerance, m_toleranceEdit, p.tolerance, m_toleranceText);
    // Filling the dialog is no change of the user's.
    if (m_mode) *m_mode = mode;
    return TRUE;
}

// Windows sends EN_CHANGE for text set by code too, so a change counts only when the text differs
// from the remembered one. Returning false for equal text also stops the two edits of a bound from
// updating each other without end.
bool AutoCornerSettingsDlg::changed(CEdit& edit, PString& lastText) {
    const PString text = textOf(edit);
    if (text == lastText) return false;
    lastText = text;
    if (m_mode) *m_mode = kCornerCustom;
    return true;
}

void AutoCornerSettingsDlg::OnFromChange() { changed(m_range1From, m_fromText); }

void AutoCornerSettingsDlg::OnTolerance() { changed(m_toleranceEdit, m_toleranceText); }

void AutoCornerSettingsDlg::OnBound1Change(int id) {
    CEdit& typed = id == 1002 ? m_range1To : m_range2From;
    CEdit& mirror = id == 1002 ? m_range2From : m_range1To;
    // Typing 80 over 75 in edit 1002 stores 80 and sets edit 1003; the EN_CHANGE from 1003 then
    // finds 80 already stored and ends there.
    if (changed(typed, m_bound1Text)) mirror.SetWindowText(m_bound1Text.c_str());
}

void AutoCornerSettingsDlg::OnBound2Change(int id) {
    CEdit& typed = id == 1004 ? m_range2To : m_range3From;
    CEdit& mirror = id == 1004 ? m_range3From : m_range2To;
    if (changed(typed, m_bound2Text)) mirror.SetWindowText(m_bound2Text.c_str());
}

// No comparison is needed here: Windows sends CBN_SELCHANGE for the user's choice, not for a
// selection set by code.
void AutoCornerSettingsDlg::OnCornerTypeChange() {
    if (m_mode) *m_mode = kCornerCustom;
}

void AutoCornerSettingsDlg::OnOK() {
    if (m_readOnly) {
        // Going through OnCancel restores the mode as well, so a read-only dialog leaves it as it
        // came.
        OnCancel();
        return;
    }
    // Every edit shows its value in the page's units and is read back in them.
    EditRule(m_mitered, m_miteredEdit, Write::InUnits);
    EditRule(m_capped, m_cappedEdit, Write::InUnits);
    EditRule(m_shorten, m_shortenEdit, Write::InUnits);
    // In modes 1 and 2 the fields show presets, and writing them would replace what the settings
    // hold. For each shared bound one edit is enough, as both carry the same text.
    if (m_mode && *m_mode == kCornerCustom) {
        EditRule(m_angleTolerance, m_range1From, Write::InUnits);
        EditRule(m_trigger2, m_range2From, Write::InUnits);
        EditRule(m_trigger1, m_range3From, Write::InUnits);
        ComboRule(m_type1, m_type1Combo);
        ComboRule(m_type2, m_type2Combo);
        ComboRule(m_type3, m_type3Combo);
        EditRule(m_distanceTolerance, m_toleranceEdit, Write::InUnits);
    }
    EndDialog(IDOK);
}

void AutoCornerSettingsDlg::OnCancel() {
    // The page drops the mode after Cancel; it is given back as it came.
    if (m_mode) *m_mode = m_startMode;
    CSettingPopup::OnCancel();
}
