/*
 * Shows the contour settings in a modal popup and writes them back on OK. run() passes settings
 * and context before DoModal, because OnInitDialog fills the controls from them. Two lengths
 * depend on the drop-run combo: OnInitDialog sets their first state and OnDropRunChange follows
 * each new choice, both through enableLengths. With a non-zero style mode these two methods grey
 * nothing.
 */
#include "settingslayouts/CContourPopup.h"
#include "mfc/CDataExchange.h"

namespace {
constexpr int kContourOk = 123, kContourCancel = 124;
// The drop-run stitch that keeps a minimum stitch length and a chord gap.
constexpr int kContourDropRunWithLengths = 2;
}  // namespace

BEGIN_MESSAGE_MAP(CContourPopup, CSettingPopup)
ON_BN_CLICKED(kContourOk, OnOK)
ON_BN_CLICKED(kContourCancel, OnCancel)
ON_CBN_SELCHANGE(118, OnDropRunChange)
END_MESSAGE_MAP()

CContourPopup::CContourPopup(CWnd* parent, int readOnly, int column, int styleMode)
    : CSettingPopup(IDD, parent, readOnly, styleMode), m_column(column) {}

void CContourPopup::SetSettings(PSetting* repeats, PSetting* dropRun, PSetting* insetB, PSetting* minStcLength,
                                PSetting* chordGap) {
    m_repeats = repeats;
    m_dropRun = dropRun;
    m_insetB = insetB;
    m_minStcLength = minStcLength;
    m_chordGap = chordGap;
}

INT_PTR CContourPopup::run(const PopupPageContext& page, int column, PSetting* repeats, PSetting* dropRun,
                           PSetting* insetB, PSetting* minStcLength, PSetting* chordGap) {
    CContourPopup popup(page.parent, page.readOnly, column, page.styleMode);
    popup.SetSettings(repeats, dropRun, insetB, minStcLength, chordGap);
    popup.SetContext(page);
    return popup.DoModal();
}

void CContourPopup::DoDataExchange(CDataExchange* dx) {
    CSettingPopup::DoDataExchange(dx);
    DDX_Control(dx, 115, m_repeatsEdit);
    DDX_Control(dx, 118, m_dropRunCombo);
    DDX_Control(dx, 119, m_chordGapLabel);
    DDX_Control(dx, 114, m_chordGapEdit);
    DDX_Control(dx, 1171, m_minStcLengthLabel);
    DDX_Control(dx, 1172, m_minStcLengthEdit);
    DDX_Control(dx, 122, m_insetBLabel);
    DDX_Control(dx, 113, m_insetBEdit);
}

void CContourPopup::enableLengths(bool on) {
    for (CWnd* c :
         std::initializer_list<CWnd*>{&m_minStcLengthLabel, &m_chordGapLabel, &m_minStcLengthEdit, &m_chordGapEdit})
        enable(*c, on);
}

BOOL CContourPopup::OnInitDialog() {
    CSettingPopup::OnInitDialog();
    InitSettingEdit(m_repeats, m_repeatsEdit, true);
    InitSettingEdit(m_insetB, m_insetBEdit, true);
    InitSettingEdit(m_minStcLength, m_minStcLengthEdit, true);
    InitSettingEdit(m_chordGap, m_chordGapEdit, true);
    InitSettingCombo(m_dropRun, m_dropRunCombo, true);
    if (m_styleMode) return TRUE;
    // This must follow the filling of the combo, whose selection it reads. GetCurSel gives -1 when
    // nothing is selected, so that case greys the lengths too; with choice 2 they stay as
    // InitSettingEdit left them.
    if (m_dropRun && m_dropRunCombo.GetCurSel() != kContourDropRunWithLengths) enableLengths(false);
    if (!m_column) {
        // Inset B is a column's.
        enable(m_insetBLabel, false);
        enable(m_insetBEdit, false);
    }
    return TRUE;
}

void CContourPopup::OnDropRunChange() {
    // Without a drop-run setting the lengths do not hang on the combo, here as in OnInitDialog.
    if (!m_dropRun) return;
    if (m_dropRunCombo.GetCurSel() == kContourDropRunWithLengths)
        enableLengths(true);
    else if (!m_styleMode)
        enableLengths(false);
}

void CContourPopup::OnOK() {
    if (closedReadOnly()) return;
    // Write::Plain takes the repeats without the page's units, which the other three edits are
    // read in. The rules are called for greyed edits as well.
    EditRule(m_repeats, m_repeatsEdit, Write::Plain);
    EditRule(m_insetB, m_insetBEdit, Write::InUnits);
    EditRule(m_minStcLength, m_minStcLengthEdit, Write::InUnits);
    EditRule(m_chordGap, m_chordGapEdit, Write::InUnits);
    ComboRule(m_dropRun, m_dropRunCombo);
    EndDialog(IDOK);
}
