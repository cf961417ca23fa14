/*
 * Moves three workstation print settings between a context and the page's two radio groups and
 * scale field. OnInitDialog turns the stored flags into radio indexes and sends them out with
 * UpdateData, DoDataExchange carries them and range-checks the scale, and OnOK turns the indexes
 * back into flags. A page without a context keeps its defaults and stores nothing.
 */
#include "progsettings/CPrintSetPage.h"
#include "corrith/corrith.h"
#include "corvane/DataExchange.h"
#include "progsettings/UserSettingsTemplates.h"

using namespace usersettings;

IMPLEMENT_DYNCREATE(CPrintSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CPrintSetPage, CPropertyPage)
ON_BN_CLICKED(IDC_ACTUAL_SIZE, OnFixedSize)
ON_BN_CLICKED(IDC_FIT_TO_PAGE, OnFixedSize)
ON_BN_CLICKED(IDC_SCALE_DESIGN, OnScaled)
END_MESSAGE_MAP()

namespace {
constexpr int kDefaultScale = 100, kMaxScale = 1000;
}  // namespace

CPrintSetPage::CPrintSetPage() : UserSettingsPage(kPrintPage) {}

CPrintSetPage::CPrintSetPage(PProfileWorkstationContext* workstation)
    : UserSettingsPage(kPrintPage), workstationContext(workstation) {}

void CPrintSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Radio(dx, IDC_PRINT_OUTLINES, printAs);
    DDX_Radio(dx, IDC_ACTUAL_SIZE, scaling);
    ::DDX_Text(dx, IDC_SCALE, scale, kDefaultScale, IDC_SCALE_DESIGN);
    ::DDV_MinMaxInt(dx, IDC_SCALE, kDefaultScale, 1, kMaxScale, IDC_SCALE_DESIGN);
}

BOOL CPrintSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (PProfileWorkstationContext* ws = workstationContext) {
        printAs = ws->isPrintAsStc() ? 1 : 0;
        // Exact size wins when both flags are set; with neither set the index is 2, fit to page.
        scaling = ws->isExactSize() ? 0 : ws->isPrintScaled() ? 1 : 2;
        scale = ws->getDefaultPrintScale();
    }
    enableItem(IDC_SCALE, scaling == 1);
    UpdateData(FALSE);
    return TRUE;
}

void CPrintSetPage::OnOK() {
    if (PProfileWorkstationContext* ws = workstationContext) {
        // -1 means no button of the group is chosen, so the stored value is left alone.
        if (printAs >= 0) ws->setPrintAsStc(printAs);
        // Index 2 clears both flags, which OnInitDialog reads back as 2.
        if (scaling >= 0) {
            ws->setExactSize(scaling == 0 ? 1 : 0);
            ws->setPrintScaled(scaling == 1 ? 1 : 0);
        }
        ws->setDefaultPrintScale(scale);
    }
    CPropertyPage::OnOK();
}

void CPrintSetPage::OnFixedSize() { enableItem(IDC_SCALE, false); }

void CPrintSetPage::OnScaled() { enableItem(IDC_SCALE, true); }
