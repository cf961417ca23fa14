/*
 * Carries four settings of the parallel underlay into a modal dialog and back. run() hands over
 * the settings and the page context before DoModal, because OnInitDialog reads both. The override
 * box steers the pattern type fields: its click handler runs once after the controls are filled
 * and again on each click. On OK the fields go through the base class's rules, which skip absent
 * settings and blank fields.
 */
#include "settingslayouts/CParallelPopup.h"
#include "mfc/CDataExchange.h"
#include "win32/controls.h"

namespace {
constexpr int kParallelOk = 1059, kParallelCancel = 1061;
}  // namespace

BEGIN_MESSAGE_MAP(CParallelPopup, CSettingPopup)
ON_BN_CLICKED(kParallelOk, OnOK)
ON_BN_CLICKED(kParallelCancel, OnCancel)
ON_BN_CLICKED(1195, OnOverrideClicked)
ON_BN_CLICKED(1196, OnApplyOverrideClicked)
END_MESSAGE_MAP()

CParallelPopup::CParallelPopup(CWnd* parent, int readOnly, int styleMode)
    : CSettingPopup(IDD, parent, readOnly, styleMode) {}

// Only the pointers are kept, so the settings must outlive the popup; null stands for an absent
// one.
void CParallelPopup::SetSettings(PSetting* angle, PSetting* patternType, PSetting* connEnd, PSetting* overridePattern) {
    m_angle = angle;
    m_patternType = patternType;
    m_connEnd = connEnd;
    m_override = overridePattern;
}

INT_PTR CParallelPopup::run(const PopupPageContext& page, PSetting* angle, PSetting* patternType, PSetting* connEnd,
                            PSetting* overridePattern) {
    CParallelPopup popup(page.parent, page.readOnly, page.styleMode);
    popup.SetSettings(angle, patternType, connEnd, overridePattern);
    popup.SetContext(page);
    return popup.DoModal();
}

void CParallelPopup::DoDataExchange(CDataExchange* dx) {
    CSettingPopup::DoDataExchange(dx);
    DDX_Control(dx, 1047, m_connEndCombo);
    DDX_Control(dx, 1055, m_angleLabel);
    DDX_Control(dx, 1057, m_angleEdit);
    DDX_Control(dx, 1195, m_overrideValue);
    DDX_Control(dx, 1196, m_overrideApply);
    DDX_Control(dx, 1053, m_patternTypeLabel);
    DDX_Control(dx, 1054, m_patternTypeCombo);
}

BOOL CParallelPopup::OnInitDialog() {
    CSettingPopup::OnInitDialog();
    InitSettingEdit(m_angle, m_angleEdit, true);
    InitSettingCombo(m_patternType, m_patternTypeCombo, true);
    InitSettingCombo(m_connEnd, m_connEndCombo, true);
    InitSettingCheckPair(m_override, m_overrideValue, m_overrideApply, -1);
    // Must follow the fillers: InitSettingCombo may leave the pattern type enabled, and the
    // handler reads the tick that InitSettingCheckPair has just set.
    OnOverrideClicked();
    return TRUE;
}

void CParallelPopup::OnOverrideClicked() {
    // In segment mode the pattern type is chosen only while overridden.
    if (m_overrideValue.GetCheck() == BST_CHECKED) {
        if (!m_readOnly) {
            enable(m_patternTypeLabel, true);
            // Without a setting the combo opens only in style mode, in step with the
            // keepInStyleMode fill above.
            enable(m_patternTypeCombo, m_patternType || m_styleMode);
        }
    } else if (!m_styleMode) {
        enable(m_patternTypeLabel, false);
        enable(m_patternTypeCombo, false);
    }
}

void CParallelPopup::OnApplyOverrideClicked() { OnApplyClicked(m_overrideValue, m_overrideApply); }

// Each rule stands alone: a refused angle is skipped while the other fields are still written, and
// the popup closes with IDOK either way.
void CParallelPopup::OnOK() {
    if (closedReadOnly()) return;
    EditRule(m_angle, m_angleEdit, Write::Plain);
    ComboRule(m_patternType, m_patternTypeCombo);
    ComboRule(m_connEnd, m_connEndCombo);
    CheckPairRule(m_override, m_overrideValue, m_overrideApply);
    EndDialog(IDOK);
}
