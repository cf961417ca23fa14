/*
 * Loads three check boxes from a workstation profile and stores them again on OK, with no member
 * values in between. A button opens a modal box with an explanation assembled from string
 * resources.
 */
#include "progsettings/CEnvWarningsSetPage.h"
#include "corrith/corrith.h"
#include "dialogs/StitchLossDlg.h"
#include "kestrow/PStringResManager.h"
#include "progsettings/UserSettingsTemplates.h"

using namespace usersettings;

IMPLEMENT_DYNCREATE(CEnvWarningsSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CEnvWarningsSetPage, CPropertyPage)
ON_BN_CLICKED(IDC_TELL_ME_MORE, OnTellMeMore)
END_MESSAGE_MAP()

namespace {
// The order here is the order of the returned texts. The ids form two separate runs, so they are
// listed one by one.
constexpr int kExplanation[] = {2780, 2781, 2782, 2783, 2784, 2314, 2315, 2316, 2317};
}  // namespace

CEnvWarningsSetPage::CEnvWarningsSetPage() : UserSettingsPage(kEnvWarningsPage) {}

CEnvWarningsSetPage::CEnvWarningsSetPage(PProfileWorkstationContext* workstation)
    : UserSettingsPage(kEnvWarningsPage), workstationContext(workstation) {}

void CEnvWarningsSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_TELL_ME_MORE, tellMeMoreButton);
    DDX_Control(dx, IDC_WARN_FILE_OPEN, fileOpenCheck);
    DDX_Control(dx, IDC_WARN_STO, stoCheck);
    DDX_Control(dx, IDC_WARN_OUTLINE_EDIT, outlineEditCheck);
}

BOOL CEnvWarningsSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Without a profile the boxes are left as they are, and OnOK stores nothing.
    if (PProfileWorkstationContext* ws = workstationContext) {
        setChecked(IDC_WARN_OUTLINE_EDIT, ws->getPreserveStcEditsOnOutlineEdit());
        setChecked(IDC_WARN_STO, ws->getPreserveStcEditsOnSTO());
        setChecked(IDC_WARN_FILE_OPEN, ws->getPreserveStcEditsOnFileOpen());
    }
    // No further UpdateData is needed: DoDataExchange only attaches controls, and the base
    // OnInitDialog has already run it.
    return TRUE;
}

void CEnvWarningsSetPage::OnOK() {
    if (PProfileWorkstationContext* ws = workstationContext) {
        ws->setPreserveStcEditsOnOutlineEdit(isChecked(IDC_WARN_OUTLINE_EDIT));
        ws->setPreserveStcEditsOnSTO(isChecked(IDC_WARN_STO));
        ws->setPreserveStcEditsOnFileOpen(isChecked(IDC_WARN_FILE_OPEN));
    }
    CPropertyPage::OnOK();
}

std::vector<PString> CEnvWarningsSetPage::explanation() {
    std::vector<PString> texts;
    PStringResManager* strings = getStringResManager();
    // Without a resource manager the result still has nine entries, all empty, so its length does
    // not vary.
    for (int id : kExplanation) texts.push_back(strings ? strings->get(id) : PString());
    return texts;
}

void CEnvWarningsSetPage::OnTellMeMore() {
    // The texts are fetched again on each click. DoModal returns only once the box is closed, so a
    // local object lives long enough.
    MoreInfoDlg dialog(explanation(), this);
    dialog.DoModal();
}
