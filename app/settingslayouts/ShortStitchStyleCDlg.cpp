/*
 * Four edit fields are handled by index: control ids, defaults, settings, last texts and edits are
 * parallel arrays in one order. Initialization fills the fields, a real change of text turns the
 * style into 5, and OK writes the fields before telling the frame to close. The frame reads the
 * resulting style through GetStyle().
 */
#include "settingslayouts/ShortStitchStyleCDlg.h"
#include "mfc/CDataExchange.h"
#include "settingslayouts/ShortStitchSettingsDlg.h"
#include "tamsic/tamsic.h"

namespace {
// Minimum spacing, target spacing, minimum stitch length, parallel threshold.
constexpr int kStandardViewEditIds[4] = {1035, 1037, 1039, 1041};
// The standard style's values of the four.
constexpr int kStandardViewStandardStyle = 3, kStandardViewCustomStyle = 5;
// Used only when the view opens with style 3; any other style passes -1 in place of a default.
constexpr int kStandardViewDefaults[4] = {40, 41, 60, 1000};
}  // namespace

// Each entry covers a range of one id and passes that id on, so a single handler can serve all
// four fields. 0x0300 is the EN_CHANGE notification.
#define ON_SHORTSTITCHSTYLECDLG_EN_CHANGE_ID(id, fn) \
    {WM_COMMAND, 0x0300, static_cast<UINT>(id), static_cast<UINT>(id), AFX_CALL(self_->fn(static_cast<int>(id_)))},
BEGIN_MESSAGE_MAP(ShortStitchStyleCDlg, CSettingPopup)
ON_SHORTSTITCHSTYLECDLG_EN_CHANGE_ID(1035, OnEditChange)
ON_SHORTSTITCHSTYLECDLG_EN_CHANGE_ID(1037, OnEditChange)
ON_SHORTSTITCHSTYLECDLG_EN_CHANGE_ID(1039, OnEditChange)
ON_SHORTSTITCHSTYLECDLG_EN_CHANGE_ID(1041, OnEditChange)
END_MESSAGE_MAP()
#undef ON_SHORTSTITCHSTYLECDLG_EN_CHANGE_ID

ShortStitchStyleCDlg::ShortStitchStyleCDlg(ShortStitchSettingsDlg* frame, int style, int readOnly, int styleMode)
    : CSettingPopup(IDD, frame, readOnly, styleMode), m_frame(frame), m_style(style) {}

// The order of these assignments must match kStandardViewEditIds, or a field would show and write
// another field's setting.
void ShortStitchStyleCDlg::SetSettings(PSetting* minSpacing, PSetting* targetSpacing, PSetting* minStcLength,
                                       PSetting* parallelThreshold) {
    m_settings[0] = minSpacing;
    m_settings[1] = targetSpacing;
    m_settings[2] = minStcLength;
    m_settings[3] = parallelThreshold;
}

void ShortStitchStyleCDlg::DoDataExchange(CDataExchange* dx) {
    CSettingPopup::DoDataExchange(dx);
    for (int i = 0; i < 4; ++i) DDX_Control(dx, kStandardViewEditIds[i], m_edits[i]);
}

BOOL ShortStitchStyleCDlg::OnInitDialog() {
    CSettingPopup::OnInitDialog();
    for (int i = 0; i < 4; ++i)
        InitPresetEdit(m_settings[i], m_edits[i], m_style == kStandardViewStandardStyle ? kStandardViewDefaults[i] : -1,
                       m_lastText[i]);
    return TRUE;
}

// An edit control also sends EN_CHANGE when a program sets its text, so only a text that differs
// from the last one counts. The change is one way: going from 40 to 45 sets style 5, and typing 40
// again leaves it at 5.
void ShortStitchStyleCDlg::OnEditChange(int id) {
    for (int i = 0; i < 4; ++i)
        if (kStandardViewEditIds[i] == id) {
            const PString text = textOf(m_edits[i]);
            if (text == m_lastText[i]) return;
            m_lastText[i] = text;
            m_style = kStandardViewCustomStyle;
        }
}

void ShortStitchStyleCDlg::OnOK() {
    // A read-only sheet is shown, never written.
    if (m_readOnly) return m_frame->OnChildClosed(IDCANCEL);
    // All fields are written before the frame is told, because OnChildClosed(IDOK) ends the
    // dialog.
    for (int i = 0; i < 4; ++i) EditRule(m_settings[i], m_edits[i], Write::InUnits);
    m_frame->OnChildClosed(IDOK);
}

void ShortStitchStyleCDlg::OnCancel() { m_frame->OnChildClosed(IDCANCEL); }
