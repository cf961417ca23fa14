#include "dialogs/SequinSettingDlg.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "tamsic/Sequins.h"
#include "win32/dialog.h"

namespace {

constexpr DWORD kSequinSettingEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kSequinSettingShapes =
    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT | CBS_HASSTRINGS;
constexpr DWORD kSequinSettingColours =
    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

using SettingDlg = SequinSettingDlg;
const DialogItem kSequinSettingItems[] = {
    {WC_BUTTON, SettingDlg::kUsePatternBox, "Use Sequin Pattern:", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 7,
     120, 10},
    {WC_STATIC, -1, "Sequin Pattern:", WS_VISIBLE, 7, 22, 120, 8},
    {WC_COMBOBOX, SettingDlg::kPatternCombo, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 7, 32, 247,
     80},
    {WC_BUTTON, SettingDlg::kSequin1Group, "Sequin 1", WS_VISIBLE | BS_GROUPBOX, 7, 52, 120, 150},
    {WC_STATIC, -1, "Size:", WS_VISIBLE, 15, 65, 100, 8},
    {WC_EDIT, SettingDlg::kSize1, "", kSequinSettingEdit, 15, 75, 100, 12},
    {WC_STATIC, -1, "Hole Size:", WS_VISIBLE, 15, 93, 100, 8},
    {WC_EDIT, SettingDlg::kHole1, "", kSequinSettingEdit, 15, 103, 100, 12},
    {WC_STATIC, -1, "Sequin Shape:", WS_VISIBLE, 15, 121, 100, 8},
    {WC_COMBOBOX, SettingDlg::kShape1, "", kSequinSettingShapes, 15, 131, 100, 80},
    {WC_STATIC, -1, "Sequin Color:", WS_VISIBLE, 15, 161, 100, 8},
    {WC_COMBOBOX, SettingDlg::kColour1, "", kSequinSettingColours, 15, 171, 100, 80},
    {WC_BUTTON, SettingDlg::kSequin2Group, "Sequin 2", WS_VISIBLE | BS_GROUPBOX, 134, 52, 120, 150},
    {WC_STATIC, -1, "Size:", WS_VISIBLE, 142, 65, 100, 8},
    {WC_EDIT, SettingDlg::kSize2, "", kSequinSettingEdit, 142, 75, 100, 12},
    {WC_STATIC, -1, "Hole Size:", WS_VISIBLE, 142, 93, 100, 8},
    {WC_EDIT, SettingDlg::kHole2, "", kSequinSettingEdit, 142, 103, 100, 12},
    {WC_STATIC, -1, "Sequin Shape:", WS_VISIBLE, 142, 121, 100, 8},
    {WC_COMBOBOX, SettingDlg::kShape2, "", kSequinSettingShapes, 142, 131, 100, 80},
    {WC_STATIC, -1, "Sequin Color:", WS_VISIBLE, 142, 161, 100, 8},
    {WC_COMBOBOX, SettingDlg::kColour2, "", kSequinSettingColours, 142, 171, 100, 80},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 146, 209, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 204, 209, 50, 14},
};
const DialogTemplate kSequinSettingTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Sequin Settings",
    "MS Sans Serif",
    8,
    0,
    0,
    261,
    230,
    kSequinSettingItems,
    static_cast<int>(sizeof kSequinSettingItems / sizeof kSequinSettingItems[0])};

const bool kSequinSettingResources = [] {
    platform::resources::addDialogTemplate(SequinSettingDlg::kTemplate, kSequinSettingTemplate);
    return true;
}();

}  // namespace

SequinSettingDlg::SequinSettingDlg(PWindowObject* parent, const ThreadPalette* palette, PAppInterface* app)
    : SequinCommandDlg(parent, kTemplate, palette, app),
      usePattern_(std::make_unique<PListData>(&gStitchSequinIsUsePattern, &gNoYesData, 0)),
      pattern_(std::make_unique<PChoiceStringData>(&gSequinPattern, PString(), &gSequinPatternManager)) {
    (void)kSequinSettingResources;
    const std::vector<PString> names = gSequinPatternManager.getNames();
    if (!names.empty()) pattern_->setString(names.front());
}

SequinSettingDlg::~SequinSettingDlg() {
    usePatternBox_ = nullptr;
    patternCombo_ = nullptr;
}

void SequinSettingDlg::setSettingObjects(int* usePattern, PGUIDWrapper* pattern, PGUIDWrapper* shape1,
                                         PGUIDWrapper* shape2, int* colour1, int* colour2, double* size1,
                                         double* size2, double* hole1, double* hole2) {
    usePatternOut_ = usePattern;
    patternOut_ = pattern;
    setValues(shape1, shape2, colour1, colour2, size1, size2, hole1, hole2);
}

int SequinSettingDlg::setupWindow() {
    const int ok = SequinCommandDlg::setupWindow();
    if (isError()) return ok;
    usePatternBox_ = new PCheckBox(this, kUsePatternBox);
    patternCombo_ = new PComboBox(this, kPatternCombo, 0);

    if (usePatternOut_) usePattern_->setSelectedInd(*usePatternOut_ == 1 ? 1 : 0);
    usePatternBox_->setCheck(usePattern_->getSelectedInd() == 1 ? BST_CHECKED : BST_UNCHECKED);

    // A pattern the table knows names itself; only patterns of one row are
    // offered here.
    if (patternOut_)
        if (auto known = findSequinPatternById(*patternOut_)) pattern_->setString(known->getName());
    patternCombo_->clearList();
    const PString current = pattern_->getString();
    bool listed = false;
    for (const PString& name : pattern_->getPossibleStrings()) {
        auto entry = gSequinPatternManager.lookup(name);
        if (entry && entry->getNumRows() > 1) continue;
        patternCombo_->addString(name);
        listed = listed || name == current;
    }
    if (!listed && current.length()) patternCombo_->addString(current);
    patternCombo_->setSelString(current);
    return ok;
}

void SequinSettingDlg::okEvent() {
    if (!hasControls() || !usePatternBox_) return SequinCommandDlg::okEvent();
    const int use = usePatternBox_->getCheck() == BST_CHECKED ? 1 : 0;
    const PString chosen = patternCombo_->getSelString();
    // Without a pattern to choose, the sequin values can still be set as
    // long as no pattern is to be used; the caller's pattern then stays.
    const bool keepPattern = !chosen.length() && !use;
    if (!keepPattern && (!chosen.length() || pattern_->setString(chosen) != 0)) {
        patternCombo_->setFocus();
        return;
    }
    auto entry = keepPattern ? nullptr : gSequinPatternManager.lookup(pattern_->getString());
    // The eight sequin values go to the caller only when all are accepted,
    // and then the pattern's two with them.
    if (!takeValues()) return;
    usePattern_->setSelectedInd(use);
    if (usePatternOut_) *usePatternOut_ = use;
    if (patternOut_ && !keepPattern) *patternOut_ = entry ? entry->getID() : PGUIDWrapper();
    PDialog::okEvent();
}
