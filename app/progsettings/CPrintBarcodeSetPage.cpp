/*
 * Transfers the bar-code list's options directly between the workstation profile and the dialog's
 * buttons, without value members. Seven of the options are driven by a table of getter and setter
 * pairs, indexed in step with consecutive control ids. The number of designs a sheet is a separate
 * pair of radio buttons.
 */
#include "progsettings/CPrintBarcodeSetPage.h"
#include "corrith/corrith.h"
#include "progsettings/UserSettingsTemplates.h"

using namespace usersettings;

IMPLEMENT_DYNCREATE(CPrintBarcodeSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CPrintBarcodeSetPage, CPropertyPage)
END_MESSAGE_MAP()

namespace {
using PrintBarcodeSetPageGetter = int (PProfileWorkstationContext::*)();
using PrintBarcodeSetPageSetter = void (PProfileWorkstationContext::*)(int);
// 30693 to 30699.
const std::pair<PrintBarcodeSetPageGetter, PrintBarcodeSetPageSetter> kInformation[] = {
    {&PProfileWorkstationContext::isPrintBarcodeFilename, &PProfileWorkstationContext::setPrintBarcodeFilename},
    {&PProfileWorkstationContext::isPrintBarcodeDesign, &PProfileWorkstationContext::setPrintBarcodeDesign},
    {&PProfileWorkstationContext::isPrintBarcodeStitches, &PProfileWorkstationContext::setPrintBarcodeStitches},
    {&PProfileWorkstationContext::isPrintBarcodeColours, &PProfileWorkstationContext::setPrintBarcodeColours},
    {&PProfileWorkstationContext::isPrintBarcodeCompany, &PProfileWorkstationContext::setPrintBarcodeCompany},
    {&PProfileWorkstationContext::isPrintBarcodeSize, &PProfileWorkstationContext::setPrintBarcodeSize},
    {&PProfileWorkstationContext::isPrintBarcodeDate, &PProfileWorkstationContext::setPrintBarcodeDate},
};
}  // namespace

CPrintBarcodeSetPage::CPrintBarcodeSetPage() : UserSettingsPage(kPrintBarcodePage) {}

CPrintBarcodeSetPage::CPrintBarcodeSetPage(PProfileWorkstationContext* workstation)
    : UserSettingsPage(kPrintBarcodePage), workstationContext(workstation) {}

void CPrintBarcodeSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // Relies on the nine control ids being consecutive from IDC_BARCODE_FIVE: the two sheet sizes,
    // then the seven information boxes.
    for (int i = 0; i < 9; ++i) DDX_Control(dx, IDC_BARCODE_FIVE + i, buttons[i]);
}

BOOL CPrintBarcodeSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (PProfileWorkstationContext* ws = workstationContext) {
        // Row i of the table belongs to the control IDC_BARCODE_FILENAME + i, so row 2, the
        // stitches, goes with the third box. Reordering either the rows or the ids would show and
        // store the wrong option. A new row also needs the 7 raised here and in OnOK.
        for (int i = 0; i < 7; ++i) setChecked(IDC_BARCODE_FILENAME + i, (ws->*kInformation[i].first)());
        // The profile holds a flag, not a number of designs: 0 means five and any other value
        // means ten.
        setChecked(ws->getPrintBarcodeNumDesigns() ? IDC_BARCODE_TEN : IDC_BARCODE_FIVE, 1);
    }
    return TRUE;
}

void CPrintBarcodeSetPage::OnOK() {
    if (PProfileWorkstationContext* ws = workstationContext) {
        for (int i = 0; i < 7; ++i) (ws->*kInformation[i].second)(isChecked(IDC_BARCODE_FILENAME + i));
        // Ten is stored whenever the button for five is not set.
        ws->setPrintBarcodeNumDesigns(isChecked(IDC_BARCODE_FIVE) ? 0 : 1);
    }
    CPropertyPage::OnOK();
}
