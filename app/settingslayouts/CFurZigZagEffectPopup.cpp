/*
 * Shows three fur zig-zag settings in a modal popup and writes them back on OK. run() builds the
 * popup, gives it settings and context and only then calls DoModal, during which OnInitDialog
 * fills the controls. The edits and the combo do not depend on each other, so there are no change
 * handlers.
 */
#include "settingslayouts/CFurZigZagEffectPopup.h"
#include "mfc/CDataExchange.h"

namespace {
constexpr int kFurOk = 3008, kFurCancel = 3009;
}  // namespace

BEGIN_MESSAGE_MAP(CFurZigZagEffectPopup, CSettingPopup)
ON_BN_CLICKED(kFurOk, OnOK)
ON_BN_CLICKED(kFurCancel, OnCancel)
END_MESSAGE_MAP()

CFurZigZagEffectPopup::CFurZigZagEffectPopup(CWnd* parent, int readOnly, int styleMode)
    : CSettingPopup(IDD, parent, readOnly, styleMode) {}

void CFurZigZagEffectPopup::SetSettings(PSetting* style, PSetting* range, PSetting* randomRange) {
    m_style = style;
    m_range = range;
    m_randomRange = randomRange;
}

INT_PTR CFurZigZagEffectPopup::run(const PopupPageContext& page, PSetting* style, PSetting* range,
                                   PSetting* randomRange) {
    CFurZigZagEffectPopup popup(page.parent, page.readOnly, page.styleMode);
    popup.SetSettings(style, range, randomRange);
    popup.SetContext(page);
    return popup.DoModal();
}

void CFurZigZagEffectPopup::DoDataExchange(CDataExchange* dx) {
    CSettingPopup::DoDataExchange(dx);
    DDX_Control(dx, 3005, m_styleCombo);
    DDX_Control(dx, 3006, m_styleLabel);
    DDX_Control(dx, 3003, m_rangeLabel);
    DDX_Control(dx, 3004, m_rangeEdit);
    DDX_Control(dx, 3002, m_randomRangeLabel);
    DDX_Control(dx, 3001, m_randomRangeEdit);
}

BOOL CFurZigZagEffectPopup::OnInitDialog() {
    // The base call has the controls attached through DoDataExchange, so the filling must come
    // after it.
    CSettingPopup::OnInitDialog();
    InitSettingEdit(m_range, m_rangeEdit, false);
    InitSettingEdit(m_randomRange, m_randomRangeEdit, false);
    InitSettingCombo(m_style, m_styleCombo, false);
    return TRUE;
}

void CFurZigZagEffectPopup::OnOK() {
    // When this returns true the handler ends before any rule can write to a setting.
    if (closedReadOnly()) return;
    // The ranges are shown in the page's units and read back in them.
    EditRule(m_range, m_rangeEdit, Write::InUnits);
    EditRule(m_randomRange, m_randomRangeEdit, Write::InUnits);
    ComboRule(m_style, m_styleCombo);
    EndDialog(IDOK);
}
