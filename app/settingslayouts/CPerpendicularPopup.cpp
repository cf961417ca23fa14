/*
 * Edits the perpendicular underlay's settings, where the zigzag and lattice flags and style mode
 * decide which fields are on offer. The constructor has to store the flags first, since
 * SetSettings uses them to drop settings that do not apply. OnInitDialog then fills the controls
 * and greys the rest, and while the popup is open the drop-run choice switches the two length
 * fields. OnOK relies on the base rules to pass over the dropped settings.
 */
#include "settingslayouts/CPerpendicularPopup.h"
#include "mfc/CDataExchange.h"

namespace {
constexpr int kPerpendicularOk = 1181, kPerpendicularCancel = 1182;
// The drop-run stitch that keeps a minimum stitch length and a chord gap.
constexpr int kPerpendicularDropRunWithLengths = 2;
}  // namespace

BEGIN_MESSAGE_MAP(CPerpendicularPopup, CSettingPopup)
ON_BN_CLICKED(kPerpendicularOk, OnOK)
ON_BN_CLICKED(kPerpendicularCancel, OnCancel)
ON_CBN_SELCHANGE(1067, OnDropRunChange)
END_MESSAGE_MAP()

CPerpendicularPopup::CPerpendicularPopup(CWnd* parent, int readOnly, int zigzag, int lattice, int styleMode)
    : CSettingPopup(IDD, parent, readOnly, styleMode), m_zigzag(zigzag), m_lattice(lattice) {}

void CPerpendicularPopup::SetSettings(PSetting* nrLines, PSetting* dropRun, PSetting* connEnd, PSetting* minStcLength,
                                      PSetting* chordGap) {
    m_nrLines = nrLines;
    // A dropped setting is null from here on, which is what keeps it unwritten on OK. With zigzag
    // 0, lattice 1 and style mode 0, dropRun becomes null and connEnd is kept.
    m_dropRun = m_zigzag || m_styleMode ? dropRun : nullptr;
    m_connEnd = m_lattice || m_styleMode ? connEnd : nullptr;
    m_minStcLength = minStcLength;
    m_chordGap = chordGap;
}

INT_PTR CPerpendicularPopup::run(const PopupPageContext& page, int zigzag, int lattice, PSetting* nrLines,
                                 PSetting* dropRun, PSetting* connEnd, PSetting* minStcLength, PSetting* chordGap) {
    CPerpendicularPopup popup(page.parent, page.readOnly, zigzag, lattice, page.styleMode);
    popup.SetSettings(nrLines, dropRun, connEnd, minStcLength, chordGap);
    popup.SetContext(page);
    return popup.DoModal();
}

void CPerpendicularPopup::DoDataExchange(CDataExchange* dx) {
    CSettingPopup::DoDataExchange(dx);
    DDX_Control(dx, 1063, m_nrLinesLabel);
    DDX_Control(dx, 1036, m_nrLinesEdit);
    DDX_Control(dx, 1073, m_connEndLabel);
    DDX_Control(dx, 1065, m_connEndCombo);
    DDX_Control(dx, 1071, m_dropRunLabel);
    DDX_Control(dx, 1067, m_dropRunCombo);
    DDX_Control(dx, 1069, m_chordGapLabel);
    DDX_Control(dx, 1039, m_chordGapEdit);
    DDX_Control(dx, 1173, m_minStcLengthLabel);
    DDX_Control(dx, 1169, m_minStcLengthEdit);
}

void CPerpendicularPopup::enableLengths(bool on) {
    for (CWnd* c :
         std::initializer_list<CWnd*>{&m_minStcLengthLabel, &m_chordGapLabel, &m_minStcLengthEdit, &m_chordGapEdit})
        enable(*c, on);
}

BOOL CPerpendicularPopup::OnInitDialog() {
    CSettingPopup::OnInitDialog();
    InitSettingEdit(m_nrLines, m_nrLinesEdit, true);
    InitSettingEdit(m_minStcLength, m_minStcLengthEdit, true);
    InitSettingEdit(m_chordGap, m_chordGapEdit, true);
    if (m_zigzag || m_styleMode) InitSettingCombo(m_dropRun, m_dropRunCombo, true);
    if (m_lattice || m_styleMode) InitSettingCombo(m_connEnd, m_connEndCombo, true);
    // Needs the filled combo, since the selection is read back from it. A mixed drop run has
    // selection -1, which is not 2, so the length fields start disabled.
    if (m_zigzag && !m_lattice && m_dropRun && m_dropRunCombo.GetCurSel() != kPerpendicularDropRunWithLengths)
        enableLengths(false);
    // In a style the remaining fields stay as the fillers left them, whatever the flags say.
    if (m_styleMode) return TRUE;
    if (!m_zigzag) {
        // Lattice underlays only: nothing but the connection end applies.
        enable(m_dropRunLabel, false);
        enable(m_dropRunCombo, false);
        enableLengths(false);
        enable(m_nrLinesEdit, false);
        enable(m_nrLinesLabel, false);
    } else if (!m_lattice) {
        // Zig-zag underlays only. With both flags set neither branch runs, and both combos stay as
        // filled.
        enable(m_connEndLabel, false);
        enable(m_connEndCombo, false);
    }
    return TRUE;
}

void CPerpendicularPopup::OnDropRunChange() {
    // Without zigzag the length fields do not follow this combo: a style leaves them alone, and
    // otherwise OnInitDialog has disabled them.
    if (!m_zigzag || !m_dropRun) return;
    enableLengths(m_dropRunCombo.GetCurSel() == kPerpendicularDropRunWithLengths);
}

void CPerpendicularPopup::OnOK() {
    if (closedReadOnly()) return;
    EditRule(m_nrLines, m_nrLinesEdit, Write::Plain);
    // Lengths were shown in the page's units, so they are read back in those units; the line count
    // is taken as plain text.
    EditRule(m_minStcLength, m_minStcLengthEdit, Write::InUnits);
    EditRule(m_chordGap, m_chordGapEdit, Write::InUnits);
    ComboRule(m_connEnd, m_connEndCombo);
    // Held only for zig-zag underlays or a style, as the connection end is
    // held only for lattice underlays or a style.
    ComboRule(m_dropRun, m_dropRunCombo);
    EndDialog(IDOK);
}
