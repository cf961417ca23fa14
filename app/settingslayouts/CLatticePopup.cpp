/*
 * Shows three lattice settings in a modal popup and writes them back on OK. One of them takes two
 * check boxes, a value and an apply box, which are filled, handled on a click and read back as a
 * pair. run() must set settings and context before DoModal, since OnInitDialog works on them.
 */
#include "settingslayouts/CLatticePopup.h"
#include "mfc/CDataExchange.h"

namespace {
constexpr int kLatticeOk = 1160, kLatticeCancel = 1161;
}  // namespace

BEGIN_MESSAGE_MAP(CLatticePopup, CSettingPopup)
ON_BN_CLICKED(kLatticeOk, OnOK)
ON_BN_CLICKED(kLatticeCancel, OnCancel)
ON_BN_CLICKED(1183, OnApplyBothClicked)
END_MESSAGE_MAP()

CLatticePopup::CLatticePopup(CWnd* parent, int readOnly, int styleMode)
    : CSettingPopup(IDD, parent, readOnly, styleMode) {}

void CLatticePopup::SetSettings(PSetting* angles, PSetting* bothLattice, PSetting* connEnd) {
    m_angles = angles;
    m_bothLattice = bothLattice;
    m_connEnd = connEnd;
}

INT_PTR CLatticePopup::run(const PopupPageContext& page, PSetting* angles, PSetting* bothLattice, PSetting* connEnd) {
    CLatticePopup popup(page.parent, page.readOnly, page.styleMode);
    popup.SetSettings(angles, bothLattice, connEnd);
    popup.SetContext(page);
    return popup.DoModal();
}

void CLatticePopup::DoDataExchange(CDataExchange* dx) {
    CSettingPopup::DoDataExchange(dx);
    DDX_Control(dx, 1158, m_connEndCombo);
    DDX_Control(dx, 1163, m_anglesLabel);
    DDX_Control(dx, 1159, m_anglesEdit);
    DDX_Control(dx, 1157, m_bothValue);
    DDX_Control(dx, 1183, m_bothApply);
}

BOOL CLatticePopup::OnInitDialog() {
    CSettingPopup::OnInitDialog();
    InitSettingEdit(m_angles, m_anglesEdit, true);
    InitSettingCombo(m_connEnd, m_connEndCombo, true);
    // A style without the setting keeps both boxes; OK writes nothing for them.
    InitSettingCheckPair(m_bothLattice, m_bothValue, m_bothApply, -1, true);
    return TRUE;
}

// A click on the apply box, control 1183, goes to the base class with both boxes, so that the pair
// is handled together.
void CLatticePopup::OnApplyBothClicked() { OnApplyClicked(m_bothValue, m_bothApply); }

void CLatticePopup::OnOK() {
    if (closedReadOnly()) return;
    // Write::Plain reads the angles without the page's units.
    EditRule(m_angles, m_anglesEdit, Write::Plain);
    ComboRule(m_connEnd, m_connEndCombo);
    CheckPairRule(m_bothLattice, m_bothValue, m_bothApply);
    EndDialog(IDOK);
}
