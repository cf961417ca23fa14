/*
 * Takes the zig-zag underlay's angle, pattern type and pattern override through a modal dialog.
 * run() supplies the settings and context, OnInitDialog fills the controls from them, and OnOK
 * writes them back through the base rules. The pattern type fields depend on the override tick, on
 * style mode and on whether the setting is present at all.
 */
#include "settingslayouts/CZigZagPopup.h"
#include "mfc/CDataExchange.h"
#include "win32/controls.h"

namespace {
constexpr int kZigZagOk = 1076, kZigZagCancel = 1077;
}  // namespace

BEGIN_MESSAGE_MAP(CZigZagPopup, CSettingPopup)
ON_BN_CLICKED(kZigZagOk, OnOK)
ON_BN_CLICKED(kZigZagCancel, OnCancel)
ON_BN_CLICKED(1194, OnOverrideClicked)
ON_BN_CLICKED(1193, OnApplyOverrideClicked)
END_MESSAGE_MAP()

CZigZagPopup::CZigZagPopup(CWnd* parent, int readOnly, int styleMode)
    : CSettingPopup(IDD, parent, readOnly, styleMode) {}

void CZigZagPopup::SetSettings(PSetting* angle, PSetting* patternType, PSetting* overridePattern) {
    m_angle = angle;
    m_patternType = patternType;
    m_override = overridePattern;
}

INT_PTR CZigZagPopup::run(const PopupPageContext& page, PSetting* angle, PSetting* patternType,
                          PSetting* overridePattern) {
    CZigZagPopup popup(page.parent, page.readOnly, page.styleMode);
    popup.SetSettings(angle, patternType, overridePattern);
    popup.SetContext(page);
    return popup.DoModal();
}

void CZigZagPopup::DoDataExchange(CDataExchange* dx) {
    CSettingPopup::DoDataExchange(dx);
    DDX_Control(dx, 1079, m_angleLabel);
    DDX_Control(dx, 1078, m_angleEdit);
    // The apply box has the lower id here, the reverse of the parallel popup's pair.
    DDX_Control(dx, 1194, m_overrideValue);
    DDX_Control(dx, 1193, m_overrideApply);
    DDX_Control(dx, 1080, m_patternTypeLabel);
    DDX_Control(dx, 1083, m_patternTypeCombo);
}

BOOL CZigZagPopup::OnInitDialog() {
    CSettingPopup::OnInitDialog();
    // Unlike the parallel popup's, absent fields are disabled in a style too.
    InitSettingEdit(m_angle, m_angleEdit, false);
    InitSettingCombo(m_patternType, m_patternTypeCombo, false);
    InitSettingCheckPair(m_override, m_overrideValue, m_overrideApply, -1);
    // Run by hand because filling the boxes sends no click; it needs the tick set just before.
    OnOverrideClicked();
    return TRUE;
}

void CZigZagPopup::OnOverrideClicked() {
    if (m_overrideValue.GetCheck() == BST_CHECKED) {
        if (!m_readOnly) {
            enable(m_patternTypeLabel, true);
            enable(m_patternTypeCombo, m_patternType != nullptr);
        }
    } else if (!m_styleMode || !m_patternType) {
        // Reached in segment mode, or in a style without a pattern type. A style that has one
        // leaves its fields as they are when the override is cleared.
        enable(m_patternTypeLabel, false);
        enable(m_patternTypeCombo, false);
    }
}

void CZigZagPopup::OnApplyOverrideClicked() { OnApplyClicked(m_overrideValue, m_overrideApply); }

void CZigZagPopup::OnOK() {
    if (closedReadOnly()) return;
    EditRule(m_angle, m_angleEdit, Write::Plain);
    // A disabled combo still answers its selection, so a selected pattern type is written whether
    // or not the override is ticked.
    ComboRule(m_patternType, m_patternTypeCombo);
    CheckPairRule(m_override, m_overrideValue, m_overrideApply);
    EndDialog(IDOK);
}
