/*
 * Offers the thread library's charts and palettes in two lists and stores the chosen names back in
 * ThreadDB, which is static, so the page needs no context. OnInitDialog fills each list and
 * selects the current name; OnOK compares the selected texts with the stored names and acts only
 * on a difference.
 */
#include "progsettings/CThreadChartSetPage.h"
#include "althrom/ThreadDB.h"
#include "progsettings/UserSettingsTemplates.h"

using namespace usersettings;

IMPLEMENT_DYNCREATE(CThreadChartSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CThreadChartSetPage, CPropertyPage)
END_MESSAGE_MAP()

namespace {
constexpr int kThreadChartSetPageRestartNotice = 3903;

// The names into the list, the current one selected (the first when it is
// not among them).
void fill(CComboBox& combo, const PList<PString>& names, const PString& current) {
    // Empties the list first, so filling it again does not double the names.
    combo.ResetContent();
    for (int i = 0; i < names.length(); ++i) combo.AddString(names[i].c_str());
    // Searches the whole list for the name instead of reusing its place in names, because a
    // sorting combo box would order them differently. The match ignores case.
    const int at = combo.FindStringExact(-1, current.c_str());
    combo.SetCurSel(at >= 0 ? at : 0);
}

PString threadChartSetPageSelectedText(const CComboBox& combo) {
    const int at = combo.GetCurSel();
    // Nothing selected gives -1, as with an empty list, and the result is then an empty string.
    if (at < 0 || at >= combo.GetCount()) return PString();
    CString text;
    combo.GetLBText(at, text);
    return PString(text.GetString());
}
}  // namespace

CThreadChartSetPage::CThreadChartSetPage() : UserSettingsPage(kThreadChartPage) {}

void CThreadChartSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_DEFAULT_PALETTE, paletteCombo);
    DDX_Control(dx, IDC_DEFAULT_CHART, chartCombo);
}

BOOL CThreadChartSetPage::OnInitDialog() {
    // The base class runs the first data exchange, which binds the combo boxes; fill needs them
    // bound.
    CPropertyPage::OnInitDialog();
    fill(chartCombo, ThreadDB::getBrandsList(), ThreadDB::getRecentUsedDB());
    fill(paletteCombo, ThreadDB::getPalettesList(), ThreadDB::getDefaultPalette());
    UpdateData(FALSE);
    return TRUE;
}

void CThreadChartSetPage::OnOK() {
    const PString chart = threadChartSetPageSelectedText(chartCombo),
                  palette = threadChartSetPageSelectedText(paletteCombo);
    // When the stored name is not in its list, fill has selected the first entry, so pressing OK
    // counts as a change even if the user touched nothing.
    if (chart != ThreadDB::getRecentUsedDB() || palette != ThreadDB::getDefaultPalette()) {
        showMessage(PString(text(kThreadChartSetPageRestartNotice).GetString()), MB_OK | MB_ICONINFORMATION);
        // Both names are written even when only one differs; the other is just stored again.
        ThreadDB::setRecentUsedDB(chart);
        ThreadDB::setDefaultPalette(palette);
    }
    CPropertyPage::OnOK();
}
