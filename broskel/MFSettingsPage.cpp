/*
 * Shows and stores how a machine format writes colour changes, trims, stops and end codes. The
 * sheet's currentOptions hold the values; activating the page copies them to the controls, and
 * leaving it or picking another trim type copies them back. Both ways go through transferOptions.
 * The check boxes are driven by a table that pairs a control with a getter and setter, while the
 * lists are read by comparing texts loaded once in the constructor.
 */
#include "broskel/MFSettingsPage.h"
#include "broskel/CMachineFormats.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(MFSettingsPage, MFPropertyPage)

namespace {

// The numbers tie the item table to DoDataExchange and kChecks, so a change must be made in both
// places.
enum : int {
    kMFSettingsPageTemplate = 14016,
    IDC_NEEDLES_SPIN = 14048,
    IDC_MAX_NEEDLES = 14049,
    IDC_RETURN_TO_FIRST = 14050,
    IDC_NEEDLES_AS = 14051,
    IDC_TRIMS_AS = 14052,
    IDC_JUMPS_PER_TRIM = 14053,
    IDC_JUMPS_SPIN = 14054,
    IDC_FORCE_FIRST = 14056,
    IDC_END_CODE = 14067,
    IDC_STRIP_BEGIN_END = 14068,
    IDC_JUMP_BEFORE_END = 14069,
    IDC_STOP_BEFORE_JUMPS = 14070,
    IDC_PAD_STOPS = 14071,
    IDC_BLANK_AFTER_DROPS = 14102
};

constexpr DWORD kMFSettingsPageChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kMFSettingsPageDropDown = kMFSettingsPageChild | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kCheck = kMFSettingsPageChild | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kMFSettingsPageNumber = kMFSettingsPageChild | ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP;
const DialogItem kMFSettingsPageItems[] = {
    {WC_BUTTON, -1, "Color Changes", kMFSettingsPageChild | BS_GROUPBOX, 7, 4, 218, 52},
    {WC_STATIC, -1, "Needles as:", kMFSettingsPageChild, 14, 16, 60, 8},
    {WC_COMBOBOX, IDC_NEEDLES_AS, "", kMFSettingsPageDropDown, 75, 14, 60, 60},
    {WC_STATIC, 14046, "Max. # of Needles:", kMFSettingsPageChild, 140, 16, 60, 8},
    {WC_EDIT, IDC_MAX_NEEDLES, "", kMFSettingsPageNumber, 195, 14, 22, 12},
    {UPDOWN_CLASS, IDC_NEEDLES_SPIN, "", kMFSettingsPageChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 217,
     14, 8, 12},
    {WC_BUTTON, IDC_FORCE_FIRST, "Force color change at start of design.", kCheck, 14, 30, 200, 10},
    {WC_BUTTON, IDC_RETURN_TO_FIRST, "Return to needle 1 at end of stitching.", kCheck, 14, 42, 200, 10},
    {WC_BUTTON, -1, "Trims", kMFSettingsPageChild | BS_GROUPBOX, 7, 58, 218, 28},
    {WC_STATIC, -1, "Trims as:", kMFSettingsPageChild, 14, 70, 60, 8},
    {WC_COMBOBOX, IDC_TRIMS_AS, "", kMFSettingsPageDropDown, 75, 68, 60, 60},
    {WC_STATIC, -1, "Jumps per Trim:", kMFSettingsPageChild, 140, 70, 55, 8},
    {WC_EDIT, IDC_JUMPS_PER_TRIM, "", kMFSettingsPageNumber, 195, 68, 22, 12},
    {UPDOWN_CLASS, IDC_JUMPS_SPIN, "", kMFSettingsPageChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 217, 68,
     8, 12},
    {WC_BUTTON, -1, "Start and End Codes", kMFSettingsPageChild | BS_GROUPBOX, 7, 88, 218, 52},
    {WC_STATIC, -1, "End Code:", kMFSettingsPageChild, 14, 100, 60, 8},
    {WC_COMBOBOX, IDC_END_CODE, "", kMFSettingsPageDropDown, 75, 98, 60, 60},
    {WC_BUTTON, IDC_STRIP_BEGIN_END, "Strip begin and end codes.", kCheck, 14, 114, 200, 10},
    {WC_BUTTON, IDC_JUMP_BEFORE_END, "Jump before end of design.", kCheck, 14, 126, 200, 10},
    {WC_BUTTON, -1, "Stops", kMFSettingsPageChild | BS_GROUPBOX, 7, 142, 218, 28},
    {WC_BUTTON, IDC_STOP_BEFORE_JUMPS, "Always move stops before jumps.", kCheck, 14, 152, 200, 10},
    {WC_BUTTON, IDC_PAD_STOPS, "Pad stops with jumps.", kCheck, 14, 162, 200, 8},
    {WC_BUTTON, -1, "Drop Sequins", kMFSettingsPageChild | BS_GROUPBOX, 7, 172, 218, 24},
    {WC_BUTTON, IDC_BLANK_AFTER_DROPS, "Insert blank stitch after drop sequin.", kCheck, 14, 182, 200, 10},
};
// Made from the item table above; the constructor registers it under kMFSettingsPageTemplate.
const DialogTemplate kMFSettingsPagePage =
    libraryTemplate(WS_CHILD | DS_CONTROL | WS_CAPTION, "Settings", 232, 200, kMFSettingsPageItems);

// The check boxes and the format fields they show, one row each, in the
// order of the page's checks.
struct CheckRow {
    int id;
    int (StitchOptions::*get)() const;
    void (StitchOptions::*set)(const int&);
};
constexpr CheckRow kChecks[] = {
    {IDC_FORCE_FIRST, &StitchOptions::getForceFirstColourChange, &StitchOptions::setForceFirstColourChange},
    {IDC_RETURN_TO_FIRST, &StitchOptions::getReturnToFirstNeedleAtEnd, &StitchOptions::setReturnToFirstNeedleAtEnd},
    {IDC_STRIP_BEGIN_END, &StitchOptions::getStripBeginEnd, &StitchOptions::setStripBeginEnd},
    {IDC_JUMP_BEFORE_END, &StitchOptions::getJumpBeforeEnd, &StitchOptions::setJumpBeforeEnd},
    {IDC_STOP_BEFORE_JUMPS, &StitchOptions::getStopBeforeJumps, &StitchOptions::setStopBeforeJumps},
    {IDC_PAD_STOPS, &StitchOptions::getVarrowePadStop, &StitchOptions::setVarrowePadStop},
    {IDC_BLANK_AFTER_DROPS, &StitchOptions::getBlankAfterDrops, &StitchOptions::setBlankAfterDrops},
};
// Stops the build when the number of rows changes, as a reminder that checks is indexed by the
// same count.
static_assert(std::size(kChecks) == 7);

// A list of one entry, or of the code entry above it when the format has
// the code; the code entry is selected when 'codeChosen'.
void fillChoice(CComboBox& combo, const CString& plain, const CString& code, bool hasCode, bool codeChosen) {
    combo.ResetContent();
    combo.AddString(plain);
    combo.SetCurSel(0);
    if (hasCode) {
        combo.InsertString(0, code);
        combo.SetCurSel(codeChosen ? 0 : 1);
    }
}

// The choice read back: 1 for the plain entry, 0 for the code entry when the
// format has the code, else unchanged.
int mFSettingsPageReadChoice(const CString& selected, const CString& plain, const CString& code, bool hasCode,
                             int old) {
    if (selected == plain) return 1;
    if (hasCode && selected == code) return 0;
    return old;
}

}  // namespace

BEGIN_MESSAGE_MAP(MFSettingsPage, MFPropertyPage)
ON_CBN_SELCHANGE(IDC_TRIMS_AS, OnSelchangeTrims)
END_MESSAGE_MAP()

MFSettingsPage::MFSettingsPage() : MFPropertyPage(kMFSettingsPageTemplate) {
    platform::resources::ensureDialogTemplate(kMFSettingsPageTemplate, kMFSettingsPagePage);
    // Kept as members because the same strings fill the lists and are compared with the selection
    // later; both uses must have equal text.
    stopsText = broskelString(IDS_STOPS).c_str();
    needleText = broskelString(IDS_NEEDLE_NUMBER).c_str();
    jumpsText = broskelString(IDS_JUMPS).c_str();
    trimCodeText = broskelString(IDS_TRIM_CODE).c_str();
    endCodeText = broskelString(IDS_END_CODE).c_str();
    stopText = broskelString(IDS_STOP).c_str();
}

void MFSettingsPage::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_NEEDLES_AS, needlesCombo);
    DDX_Control(dx, IDC_TRIMS_AS, trimsCombo);
    DDX_Control(dx, IDC_END_CODE, endCodeCombo);
    DDX_Control(dx, IDC_MAX_NEEDLES, needlesEdit);
    DDX_Control(dx, IDC_JUMPS_PER_TRIM, jumpsEdit);
    DDX_Control(dx, IDC_NEEDLES_SPIN, needlesSpin);
    DDX_Control(dx, IDC_JUMPS_SPIN, jumpsSpin);
    // Binds each box to its place in checks, so UpdateData moves the boxes along with the other
    // controls.
    for (size_t i = 0; i < std::size(kChecks); ++i) DDX_Check(dx, kChecks[i].id, checks[i]);
}

BOOL MFSettingsPage::OnInitDialog() {
    MFPropertyPage::OnInitDialog();
    // The spin controls and fields are attached by the base call above. The ranges match the
    // limits used when storing, 999 needles and 99 jumps.
    needlesSpin.SetBuddy(&needlesEdit);
    needlesSpin.SetRange(0, 999);
    jumpsSpin.SetBuddy(&jumpsEdit);
    jumpsSpin.SetRange(0, 99);
    return TRUE;
}

// Loads the options anew, since a format chosen on the main page replaces them while this page is
// hidden.
BOOL MFSettingsPage::OnSetActive() {
    transferOptions(0);
    return MFPropertyPage::OnSetActive();
}

// Stores before the base class handles the change, so the next page works with these values.
BOOL MFSettingsPage::OnKillActive() {
    transferOptions(1);
    return MFPropertyPage::OnKillActive();
}

// The jump count applies only when trims are written as jumps, so its field follows the choice.
// With nothing selected the field stays as it was. The store at the end also puts the limited
// numbers back into the fields.
void MFSettingsPage::OnSelchangeTrims() {
    UpdateData(TRUE);
    CString chosen = selectedText(trimsCombo);
    if (chosen == jumpsText)
        jumpsEdit.EnableWindow(TRUE);
    else if (chosen == trimCodeText)
        jumpsEdit.EnableWindow(FALSE);
    transferOptions(1);
}

// Direction 0 fills the controls from the options; other values store the controls. Returns 0 if
// the page has no sheet or the data exchange fails, else 1. Whether the format has a needle code
// or a trim code decides if the matching list offers a second entry.
int MFSettingsPage::transferOptions(int direction) {
    CMachineFormats* s = sheet();
    if (!s) return 0;
    StitchOptions& o = s->currentOptions;
    const bool needleCode = o.getHasNeedleCode() != 0;
    const bool trimCode = o.getHasTrimCode() != 0;
    if (direction == 0) {
        // The option is 1 for the plain entry and 0 for the code, so a stored 0 selects the code
        // entry where the format has one.
        fillChoice(needlesCombo, stopsText, needleText, needleCode, o.getStopsAsNeedles() == 0);
        fillChoice(trimsCombo, jumpsText, trimCodeText, trimCode, o.getTrimsAsJumps() == 0);
        // Asks the list just filled rather than the option: a format without a trim code shows the
        // jumps entry whatever is stored, and the field must then be enabled.
        jumpsEdit.EnableWindow(selectedText(trimsCombo) == jumpsText);
        endCodeCombo.ResetContent();
        endCodeCombo.AddString(endCodeText);
        endCodeCombo.AddString(stopText);
        // The entries were added in this order, so 0 is the end code and 1 the stop. A stored
        // value other than 1 shows the end code.
        endCodeCombo.SetCurSel(o.getMelcoDiscardEnd() == 1 ? 1 : 0);
        showNumber(needlesEdit, o.getMaxNeedles());
        showNumber(jumpsEdit, o.getJumpsPerTrim());
        // Only fills the array; the boxes change when UpdateData(FALSE) runs below.
        for (size_t i = 0; i < std::size(kChecks); ++i) checks[i] = (o.*kChecks[i].get)();
        return UpdateData(FALSE) ? 1 : 0;
    }
    if (!UpdateData(TRUE)) return 0;
    // A copy of all options, because the setters below write straight into the sheet's. The
    // comparison after them needs the old state.
    const StitchOptions before = o;
    o.setStopsAsNeedles(
        mFSettingsPageReadChoice(selectedText(needlesCombo), stopsText, needleText, needleCode, o.getStopsAsNeedles()));
    o.setTrimsAsJumps(
        mFSettingsPageReadChoice(selectedText(trimsCombo), jumpsText, trimCodeText, trimCode, o.getTrimsAsJumps()));
    // Compared by text; with no selection the result is 0, the end code, unless the stop text is
    // empty.
    o.setMelcoDiscardEnd(selectedText(endCodeCombo) == stopText ? 1 : 0);
    // Limited while still an int, so the cast to short cannot wrap: 70000 gives 999. In the same
    // way 150 jumps are stored as 99.
    const short needles = static_cast<short>(std::clamp(readNumber(needlesEdit), 0, 999));
    const short jumps = static_cast<short>(std::clamp(readNumber(jumpsEdit), 0, 99));
    o.setMaxNeedles(needles);
    o.setJumpsPerTrim(jumps);
    // UpdateData(TRUE) above has filled checks from the boxes, so the setters get what the user
    // sees.
    for (size_t i = 0; i < std::size(kChecks); ++i) (o.*kChecks[i].set)(checks[i]);
    // Only the twelve values of this page changed; any difference is an edit.
    if (!s->modified && !(o == before)) s->modified = 1;
    // Shows the numbers as stored, which may differ from those typed.
    showNumber(needlesEdit, needles);
    showNumber(jumpsEdit, jumps);
    return UpdateData(FALSE) ? 1 : 0;
}
