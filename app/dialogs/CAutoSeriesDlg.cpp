/*
 * Keeps "Combine Shapes" and the two "preserve" boxes from being checked together. OnInitDialog
 * settles the starting state from the members, and each click reads all boxes into the members and
 * then sets the opposite side. "Close Shapes" takes no part in this and has no handler. The
 * exclusion acts on the buttons, so the members follow only at the next UpdateData(TRUE).
 */
#include "dialogs/CAutoSeriesDlg.h"
#include "mfc/CDataExchange.h"
#include "win32/dialog.h"

namespace {
constexpr DWORD kAutoSeriesCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DialogItem kAutoSeriesItems[] = {
    {WC_BUTTON, CAutoSeriesDlg::IDC_CLOSE_SHAPES, "Close Shapes", kAutoSeriesCheck | WS_GROUP, 25, 24, 135, 10},
    {WC_BUTTON, CAutoSeriesDlg::IDC_COMBINE_SHAPES, "Combine Shapes", kAutoSeriesCheck, 25, 39, 135, 10},
    {WC_BUTTON, CAutoSeriesDlg::IDC_PRESERVE_COLORS, "Preserve Colors", kAutoSeriesCheck, 25, 54, 135, 10},
    {WC_BUTTON, CAutoSeriesDlg::IDC_PRESERVE_SEGMENT_TYPES, "Preserve Segment Types", kAutoSeriesCheck, 25, 69, 135,
     10},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 72, 97, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 129, 97, 50, 14},
};
constexpr DialogTemplate kAutoSeriesTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                             "Connect Shapes",
                                             "MS Sans Serif",
                                             8,
                                             0,
                                             0,
                                             186,
                                             118,
                                             kAutoSeriesItems,
                                             static_cast<int>(sizeof kAutoSeriesItems / sizeof kAutoSeriesItems[0])};

// A button not yet attached to a window is left alone. Disabling also unchecks, so an excluded
// option cannot be read back as chosen; enabling does not bring the old check mark back.
void setAutoSeriesBox(CButton& button, bool enable) {
    if (!button.m_hWnd) return;
    if (!enable) button.SetCheck(BST_UNCHECKED);
    button.EnableWindow(enable ? TRUE : FALSE);
}
}  // namespace

BEGIN_MESSAGE_MAP(CAutoSeriesDlg, CDialog)
ON_BN_CLICKED(CAutoSeriesDlg::IDC_COMBINE_SHAPES, OnCombineShapes)
ON_BN_CLICKED(CAutoSeriesDlg::IDC_PRESERVE_COLORS, OnPreserveColors)
ON_BN_CLICKED(CAutoSeriesDlg::IDC_PRESERVE_SEGMENT_TYPES, OnPreserveSegmentTypes)
END_MESSAGE_MAP()

CAutoSeriesDlg::CAutoSeriesDlg(CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent) {
    // Supplies the template for the id passed to the base, before the dialog is run.
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kAutoSeriesTemplate);
}

void CAutoSeriesDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The three attached buttons are those that exclusion can disable; "Close Shapes" needs only
    // its value.
    DDX_Control(dx, IDC_PRESERVE_COLORS, m_preserveColorsButton);
    DDX_Control(dx, IDC_COMBINE_SHAPES, m_combineButton);
    DDX_Control(dx, IDC_PRESERVE_SEGMENT_TYPES, m_preserveTypesButton);
    DDX_Check(dx, IDC_CLOSE_SHAPES, m_closeShapes);
    DDX_Check(dx, IDC_COMBINE_SHAPES, m_combineShapes);
    DDX_Check(dx, IDC_PRESERVE_COLORS, m_preserveColors);
    DDX_Check(dx, IDC_PRESERVE_SEGMENT_TYPES, m_preserveSegmentTypes);
}

void CAutoSeriesDlg::excludePreserve(bool exclude) {
    setAutoSeriesBox(m_preserveColorsButton, !exclude);
    setAutoSeriesBox(m_preserveTypesButton, !exclude);
}

void CAutoSeriesDlg::excludeCombine(bool exclude) { setAutoSeriesBox(m_combineButton, !exclude); }

BOOL CAutoSeriesDlg::OnInitDialog() {
    // The base call attaches the buttons through DoDataExchange; before that setAutoSeriesBox
    // would do nothing.
    CDialog::OnInitDialog();
    // Combining wins when the caller has set both sides: the preserve boxes are then unchecked and
    // disabled.
    if (m_combineShapes) {
        excludePreserve(true);
    } else {
        excludePreserve(false);
        excludeCombine(m_preserveColors || m_preserveSegmentTypes);
    }
    return TRUE;
}

void CAutoSeriesDlg::OnCombineShapes() {
    UpdateData(TRUE);
    // SetCheck sends no click notification, so unchecking the other boxes does not call their
    // handlers in turn.
    excludePreserve(m_combineShapes != 0);
}

void CAutoSeriesDlg::onPreserveClicked() {
    UpdateData(TRUE);
    // One checked preserve box is enough to exclude combining; it is enabled again only when both
    // are clear.
    excludeCombine(m_preserveColors || m_preserveSegmentTypes);
}

void CAutoSeriesDlg::OnPreserveColors() { onPreserveClicked(); }

void CAutoSeriesDlg::OnPreserveSegmentTypes() { onPreserveClicked(); }
