/*
 * Keeps three dependent controls in step: a pair of radio buttons, a check box that matters only
 * for the second, and a count that matters only when the box is ticked. OnInitDialog sets the
 * values and the initial enabling, and the three click handlers repeat the same rule as the user
 * changes things. The radio choice and count pass through members, while the check box is read and
 * set directly.
 */
#include "progsettings/CImportArtworkSetPage.h"
#include "corrith/corrith.h"
#include "corvane/DataExchange.h"
#include "progsettings/UserSettingsTemplates.h"

using namespace usersettings;

IMPLEMENT_DYNCREATE(CImportArtworkSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CImportArtworkSetPage, CPropertyPage)
ON_BN_CLICKED(IDC_NEVER_ADD, OnNeverAdd)
ON_BN_CLICKED(IDC_ALWAYS_ADD, OnAlwaysAdd)
ON_BN_CLICKED(IDC_ASK_ADD, OnAskAdd)
END_MESSAGE_MAP()

namespace {
constexpr int kDefaultCount = 10, kMaxCount = 100;
}  // namespace

CImportArtworkSetPage::CImportArtworkSetPage() : UserSettingsPage(kImportArtworkPage) {}

CImportArtworkSetPage::CImportArtworkSetPage(PProfileWorkstationContext* workstation)
    : UserSettingsPage(kImportArtworkPage), workstationContext(workstation) {}

void CImportArtworkSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_ASK_ADD, askCheck);
    // The member is the position in the radio group: 0 for never adding, 1 for always adding, and
    // -1 when neither button is set.
    DDX_Radio(dx, IDC_NEVER_ADD, paletteChoice);
    ::DDX_Text(dx, IDC_COLOUR_COUNT, colourCount, kDefaultCount, IDC_ASK_ADD);
    ::DDV_MinMaxInt(dx, IDC_COLOUR_COUNT, kDefaultCount, 1, kMaxCount, IDC_ASK_ADD);
}

BOOL CImportArtworkSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (PProfileWorkstationContext* ws = workstationContext) {
        paletteChoice = ws->isAlwaysAddToPalette() ? 1 : 0;
        setChecked(IDC_ASK_ADD, ws->isAskAddToPalette());
        colourCount = ws->getThreadNumberToAsk();
    }
    if (paletteChoice == 0) enableItem(IDC_ASK_ADD, false);
    // The count is usable only with always adding chosen and asking ticked. The check box
    // therefore has to be set from the profile before this test.
    if (paletteChoice == 0 || !isChecked(IDC_ASK_ADD)) enableItem(IDC_COLOUR_COUNT, false);
    UpdateData(FALSE);
    return TRUE;
}

void CImportArtworkSetPage::OnOK() {
    if (PProfileWorkstationContext* ws = workstationContext) {
        // A choice of -1 is skipped, so the profile keeps its value when neither button is set.
        if (paletteChoice == 0 || paletteChoice == 1) ws->setAlwaysAddToPalette(paletteChoice);
        ws->setAskAddToPalette(isChecked(IDC_ASK_ADD));
        ws->setThreadNumberToAsk(colourCount);
    }
    CPropertyPage::OnOK();
}

void CImportArtworkSetPage::OnNeverAdd() {
    enableItem(IDC_ASK_ADD, false);
    enableItem(IDC_COLOUR_COUNT, false);
}

void CImportArtworkSetPage::OnAlwaysAdd() {
    enableItem(IDC_ASK_ADD, true);
    // Choosing "never" disabled the count, so it is brought back only if asking is still ticked.
    if (isChecked(IDC_ASK_ADD)) enableItem(IDC_COLOUR_COUNT, true);
}

void CImportArtworkSetPage::OnAskAdd() {
    if (isItemEnabled(IDC_ASK_ADD)) enableItem(IDC_COLOUR_COUNT, isChecked(IDC_ASK_ADD));
}
