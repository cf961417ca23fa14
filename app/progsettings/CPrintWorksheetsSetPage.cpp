/*
 * Ties a row of check boxes to the same number of on/off settings of a workstation context through
 * two parallel tables: kWorksheetBoxes gives the control ids and kSettings the getter and setter
 * for each. OnInitDialog runs down both tables to set the boxes and OnOK runs down them again to
 * store the answers, so no setting has code of its own. The every-page box is usable only while
 * the design-name box is checked.
 */
#include "progsettings/CPrintWorksheetsSetPage.h"
#include "corrith/corrith.h"
#include "progsettings/UserSettingsTemplates.h"

using namespace usersettings;

IMPLEMENT_DYNCREATE(CPrintWorksheetsSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CPrintWorksheetsSetPage, CPropertyPage)
ON_BN_CLICKED(IDC_WS_DESIGN_NAME, OnDesignName)
ON_BN_CLICKED(30559, OnBarcodedName)
END_MESSAGE_MAP()

namespace {
using PrintWorksheetsSetPageGetter = int (PProfileWorkstationContext::*)();
using PrintWorksheetsSetPageSetter = void (PProfileWorkstationContext::*)(int);
// One setting as a pair of member function pointers, called on the context with ->*. Entry i
// belongs to the control kWorksheetBoxes[i], so an entry added, removed or moved here needs the
// same change there. A table shorter than kBoxes would still compile, but its last entries would
// be null pointers that the loops call through.
struct Box {
    PrintWorksheetsSetPageGetter get;
    PrintWorksheetsSetPageSetter set;
};
// In the order of kWorksheetBoxes.
const Box kSettings[CPrintWorksheetsSetPage::kBoxes] = {
    {&PProfileWorkstationContext::isPrntCompany, &PProfileWorkstationContext::setPrntCompany},
    {&PProfileWorkstationContext::isPrntFile, &PProfileWorkstationContext::setPrntFile},
    {&PProfileWorkstationContext::isPrntDimension, &PProfileWorkstationContext::setPrntDimension},
    {&PProfileWorkstationContext::isPrntMultFile, &PProfileWorkstationContext::setPrntMultFile},
    {&PProfileWorkstationContext::isPrntColor, &PProfileWorkstationContext::setPrntColor},
    {&PProfileWorkstationContext::isPrntStc, &PProfileWorkstationContext::setPrntStc},
    {&PProfileWorkstationContext::isPrntCreationDate, &PProfileWorkstationContext::setPrntCreationDate},
    {&PProfileWorkstationContext::isPrntCost, &PProfileWorkstationContext::setPrntCost},
    {&PProfileWorkstationContext::isPrntBarCode, &PProfileWorkstationContext::setPrntBarCode},
    {&PProfileWorkstationContext::isPrntCustomerName, &PProfileWorkstationContext::setPrntCustomerName},
    {&PProfileWorkstationContext::isPrntOrigin, &PProfileWorkstationContext::setPrntOrigin},
    {&PProfileWorkstationContext::isPrintScaleValue, &PProfileWorkstationContext::setPrintScaleValue},
    {&PProfileWorkstationContext::isPrntNumberOfStops, &PProfileWorkstationContext::setPrntNumberOfStops},
    {&PProfileWorkstationContext::isPrntTrims, &PProfileWorkstationContext::setPrntTrims},
    {&PProfileWorkstationContext::isPrntCordingInfo, &PProfileWorkstationContext::setPrntCordingInfo},
    {&PProfileWorkstationContext::isPrntThread, &PProfileWorkstationContext::setPrntThread},
    {&PProfileWorkstationContext::isPrntSequinInfo, &PProfileWorkstationContext::setPrntSequinInfo},
    {&PProfileWorkstationContext::isPrntBobbin, &PProfileWorkstationContext::setPrntBobbin},
    {&PProfileWorkstationContext::isPrntBorerInfo, &PProfileWorkstationContext::setPrntBorerInfo},
    {&PProfileWorkstationContext::isPrntColSequence, &PProfileWorkstationContext::setPrntColSequence},
    {&PProfileWorkstationContext::isPrintPaletteName, &PProfileWorkstationContext::setPrintPaletteName},
    {&PProfileWorkstationContext::isPrintRecipeName, &PProfileWorkstationContext::setPrintRecipeName},
    {&PProfileWorkstationContext::isPrintHoopName, &PProfileWorkstationContext::setPrintHoopName},
    {&PProfileWorkstationContext::isPrintHoopSize, &PProfileWorkstationContext::setPrintHoopSize},
    {&PProfileWorkstationContext::isPrntCommands, &PProfileWorkstationContext::setPrntCommands},
    {&PProfileWorkstationContext::isPrntNotes, &PProfileWorkstationContext::setPrntNotes},
    {&PProfileWorkstationContext::isPrintThreadMap, &PProfileWorkstationContext::setPrintThreadMap},
};
}  // namespace

// Used by dynamic creation, which needs a constructor without arguments; the context stays null.
CPrintWorksheetsSetPage::CPrintWorksheetsSetPage() : UserSettingsPage(kPrintWorksheetsPage) {}

CPrintWorksheetsSetPage::CPrintWorksheetsSetPage(PProfileWorkstationContext* workstation)
    : UserSettingsPage(kPrintWorksheetsPage), workstationContext(workstation) {}

void CPrintWorksheetsSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // Binds boxes[i] to its control. The other methods reach the boxes by id and not through this
    // array.
    for (int i = 0; i < kBoxes; ++i) DDX_Control(dx, kWorksheetBoxes[i], boxes[i]);
}

BOOL CPrintWorksheetsSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Without a context the boxes keep the state the dialog gave them.
    if (PProfileWorkstationContext* ws = workstationContext)
        for (int i = 0; i < kBoxes; ++i) setChecked(kWorksheetBoxes[i], (ws->*kSettings[i].get)());
    // Has to follow the loop, since it reads the design-name box that the loop has just set.
    enableItem(IDC_WS_EVERY_PAGE, isChecked(IDC_WS_DESIGN_NAME));
    return TRUE;
}

// Stores every box, including the every-page box while it is disabled, so its check mark survives
// the design name being switched off and on again.
void CPrintWorksheetsSetPage::OnOK() {
    if (PProfileWorkstationContext* ws = workstationContext)
        for (int i = 0; i < kBoxes; ++i) (ws->*kSettings[i].set)(isChecked(kWorksheetBoxes[i]));
    CPropertyPage::OnOK();
}

// Repeats the rule OnInitDialog applies at the start, now after each click. Only the enabled state
// changes; the check mark of the every-page box is kept.
void CPrintWorksheetsSetPage::OnDesignName() { enableItem(IDC_WS_EVERY_PAGE, isChecked(IDC_WS_DESIGN_NAME)); }
