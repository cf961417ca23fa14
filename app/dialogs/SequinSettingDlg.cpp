/*
 * Adds a sequin pattern choice to the two-device dialog of SequinCommandDlg, using a template of
 * its own that is registered when the program starts. setSettingObjects must run before
 * setupWindow, which turns the caller's pattern identifier into a name and fills the controls.
 * okEvent goes the other way: it reads the controls, checks them all, and only then writes through
 * the stored pointers. The base class handles the eight device values throughout, and the colour
 * swatches come from a process-wide hook that is asked once, on construction.
 */
#include "dialogs/SequinSettingDlg.h"
#include "althrom/ThreadPalette.h"
#include "core/platform.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include "win32/dialog.h"

namespace {
constexpr DWORD kSettingEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// CBS_HASSTRINGS makes an owner-drawn list keep its entries' text. CBS_SORT orders the shapes by
// name; the colour list below goes without it, so its entries stay in the order they are added.
constexpr DWORD kSettingShapeCombo =
    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT | CBS_HASSTRINGS;
constexpr DWORD kSettingColourCombo =
    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
constexpr DWORD kSettingPatternCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

using SDlg = SequinSettingDlg;
// The order of the rows is also the tab order: the pattern choice, sequin 1, sequin 2, then the
// buttons.
const DialogItem kSequinSettingItems[] = {
    {WC_BUTTON, SDlg::kUsePattern, "Use Sequin Pattern:", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 7, 120, 10},
    {WC_STATIC, -1, "Sequin Pattern:", WS_VISIBLE, 7, 24, 70, 8},
    {WC_COMBOBOX, SDlg::kPattern, "", kSettingPatternCombo, 80, 22, 174, 80},
    {WC_BUTTON, SDlg::kSequin1Group, "Sequin 1", WS_VISIBLE | BS_GROUPBOX, 7, 42, 120, 150},
    {WC_STATIC, -1, "Size:", WS_VISIBLE, 15, 55, 100, 8},
    {WC_EDIT, SDlg::kSize1, "", kSettingEdit, 15, 65, 100, 12},
    {WC_STATIC, -1, "Hole Size:", WS_VISIBLE, 15, 83, 100, 8},
    {WC_EDIT, SDlg::kHole1, "", kSettingEdit, 15, 93, 100, 12},
    {WC_STATIC, -1, "Sequin Shape:", WS_VISIBLE, 15, 111, 100, 8},
    {WC_COMBOBOX, SDlg::kShape1, "", kSettingShapeCombo, 15, 121, 100, 80},
    {WC_STATIC, -1, "Sequin Color:", WS_VISIBLE, 15, 151, 100, 8},
    {WC_COMBOBOX, SDlg::kColour1, "", kSettingColourCombo, 15, 161, 100, 80},
    {WC_BUTTON, SDlg::kSequin2Group, "Sequin 2", WS_VISIBLE | BS_GROUPBOX, 134, 42, 120, 150},
    {WC_STATIC, -1, "Size:", WS_VISIBLE, 142, 55, 100, 8},
    {WC_EDIT, SDlg::kSize2, "", kSettingEdit, 142, 65, 100, 12},
    {WC_STATIC, -1, "Hole Size:", WS_VISIBLE, 142, 83, 100, 8},
    {WC_EDIT, SDlg::kHole2, "", kSettingEdit, 142, 93, 100, 12},
    {WC_STATIC, -1, "Sequin Shape:", WS_VISIBLE, 142, 111, 100, 8},
    {WC_COMBOBOX, SDlg::kShape2, "", kSettingShapeCombo, 142, 121, 100, 80},
    {WC_STATIC, -1, "Sequin Color:", WS_VISIBLE, 142, 151, 100, 8},
    {WC_COMBOBOX, SDlg::kColour2, "", kSettingColourCombo, 142, 161, 100, 80},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 146, 199, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 204, 199, 50, 14},
};
const DialogTemplate kSequinSettingTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Sequin Settings",
    "MS Sans Serif",
    8,
    0,
    0,
    261,
    220,
    kSequinSettingItems,
    static_cast<int>(sizeof kSequinSettingItems / sizeof kSequinSettingItems[0])};

// Initialised for its side effect: the template is registered before any dialog of this class asks
// for it by name.
const bool kSequinSettingResources = [] {
    platform::resources::addDialogTemplate(SequinSettingDlg::kTemplate, kSequinSettingTemplate);
    return true;
}();

// A type of its own, since processState finds its object by type.
struct SequinSettingPaletteHook {
    std::function<const ThreadPalette*()> hook;
};

// With no hook set the result is null, which the base class takes as showing needle numbers
// without swatches.
const ThreadPalette* sequinSettingSwatches() {
    const auto& hook = sequinSettingPalette();
    return hook ? hook() : nullptr;
}

// A pattern of one row (or one the table does not know) may be chosen;
// patterns of more rows are not offered.
bool sequinSettingOneRow(const PString& name) {
    auto pattern = gSequinPatternManager.lookup(name);
    return !pattern || pattern->getNumRows() <= 1;
}
}  // namespace

// Handed out by reference, so the program sets the hook by assigning to the result.
std::function<const ThreadPalette*()>& sequinSettingPalette() {
    return platform::processState<SequinSettingPaletteHook>().hook;
}

SequinSettingDlg::SequinSettingDlg(PWindowObject* parent)
    : SequinCommandDlg(parent, kTemplate, sequinSettingSwatches(), nullptr),
      pattern_(std::make_unique<PChoiceStringData>(&gSequinPattern, PString(), &gSequinPatternManager)) {
    (void)kSequinSettingResources;
}

SequinSettingDlg::~SequinSettingDlg() {
    usePatternBox_ = nullptr;
    patternCombo_ = nullptr;
}

void SequinSettingDlg::setSettingObjects(int* usePattern, PGUIDWrapper* pattern, PGUIDWrapper* shape1,
                                         PGUIDWrapper* shape2, int* colour1, int* colour2, double* size1, double* size2,
                                         double* hole1, double* hole2) {
    usePatternOut_ = usePattern;
    patternOut_ = pattern;
    setValues(shape1, shape2, colour1, colour2, size1, size2, hole1, hole2);
}

int SequinSettingDlg::setupWindow() {
    // The base class sets up first. If that fails no pattern controls are created, and their null
    // pointers are what okEvent tests for.
    const int ok = SequinCommandDlg::setupWindow();
    if (isError()) return ok;
    usePatternBox_ = new PCheckBox(this, kUsePattern);
    patternCombo_ = new PComboBox(this, kPattern, 0);
    // Only exactly 1 means yes; a caller's 2 or -1 opens with the box clear.
    if (usePatternOut_) usePatternValue_ = *usePatternOut_ == 1 ? 1 : 0;
    // The framework's check boxes read 0 ticked, 1 mixed and 2 clear.
    usePatternBox_->setCheck(usePatternValue_ ? 0 : 2);
    // The caller holds an identifier but the list works with names, so the table is searched for
    // the pattern that has it. Without a match pattern_ keeps its default.
    if (patternOut_)
        for (const PString& name : gSequinPatternManager.getNames())
            if (auto p = gSequinPatternManager.lookup(name); p && p->getID() == *patternOut_) {
                pattern_->setString(name);
                break;
            }
    patternCombo_->clearList();
    const PString current = pattern_->getString();
    bool listed = false;
    for (const PString& name : pattern_->getPossibleStrings()) {
        if (!sequinSettingOneRow(name)) continue;
        patternCombo_->addString(name);
        listed = listed || name == current;
    }
    // The current pattern may have been filtered out above, for example one of three rows. It is
    // added back so that opening the dialog and pressing OK does not change the caller's choice.
    if (!listed && !current.str().empty()) patternCombo_->addString(current);
    if (!current.str().empty()) patternCombo_->setSelString(current);
    return ok;
}

void SequinSettingDlg::okEvent() {
    if (!usePatternBox_ || !patternCombo_) return PDialog::okEvent();
    // Every value is checked before any reaches the caller.
    const int use = usePatternBox_->getCheck() == 0 ? 1 : 0;
    const PString text = patternCombo_->getSelString();
    // Returning without the base call keeps the dialog open. The caller's variables are still
    // untouched here, although pattern_ may already hold the new name.
    if (text.str().empty() || pattern_->setString(text) != 0) return;
    auto pattern = gSequinPatternManager.lookup(pattern_->getString());
    // The last check that can refuse. Moving any of the writes below above it would leave the
    // caller with a mix of old and new values.
    if (!takeDeviceValues()) return;
    usePatternValue_ = use;
    if (usePatternOut_) *usePatternOut_ = use;
    // A name the table does not know is reported as an empty identifier.
    if (patternOut_) *patternOut_ = pattern ? pattern->getID() : PGUIDWrapper();
    writeDeviceValues();
    PDialog::okEvent();
}
