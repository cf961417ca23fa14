/*
 * Lets the user pick, save, delete and make default a machine format, and edit its stitch lengths
 * and blank-stitch rule. The sheet holds the format names, the default and current names and the
 * options; the page mirrors them in a sorted list and in its fields. Each command first stores the
 * fields where their edits matter, then has the sheet load, save or delete, and then refreshes the
 * list or the fields. A design can bring its own format, which has a separate entry and is tracked
 * by designIsCurrent as well as by name.
 */
#include "broskel/MFMainPage.h"
#include "besko/PQuantity.h"
#include "broskel/CMachineFormats.h"
#include "broskel/ComponentManager.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"
#include "mfc/CFileDialog.h"
#include "win32/sysinfo.h"
#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(MFMainPage, MFPropertyPage)

namespace {

// The numbers of each radio group matter as a range: CheckRadioButton clears the buttons between
// the first and last it is given. 14088 to 14090 is the main choice and 14095 to 14099 the choice
// under it, with the group box at 14094 outside both.
enum : int {
    kMFMainPageTemplate = 14015,
    IDC_DELETE = 14038,
    IDC_SAVE_AS = 14039,
    IDC_MAKE_DEFAULT = 14040,
    IDC_FORMAT = 14037,
    IDC_MACHINE_TYPE = 14041,
    IDC_MFMAINPAGE_MAX_LENGTH = 14042,
    IDC_MFMAINPAGE_MIN_LENGTH = 14043,
    IDC_JUMP_SPLIT = 14045,
    IDC_IGNORE_MINIMUM = 14073,
    IDC_NEVER = 14088,
    IDC_ALWAYS = 14089,
    IDC_AT_COMMANDS = 14090,
    IDC_BEFORE = 14095,
    IDC_AFTER = 14098,
    IDC_BEFORE_AND_AFTER = 14099,
    IDC_BLANKS_GROUP = 14094
};

constexpr DWORD kMFMainPageChild = WS_CHILD | WS_VISIBLE;
const DialogItem kMFMainPageItems[] = {
    {WC_STATIC, -1, "Machine Format", kMFMainPageChild, 7, 7, 120, 8},
    {WC_COMBOBOX, IDC_FORMAT, "", kMFMainPageChild | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 7, 17, 150,
     80},
    {WC_BUTTON, IDC_SAVE_AS, "Sav&e As", kMFMainPageChild | BS_PUSHBUTTON | WS_TABSTOP, 165, 7, 60, 14},
    {WC_BUTTON, IDC_MAKE_DEFAULT, "&Make Default", kMFMainPageChild | BS_PUSHBUTTON | WS_TABSTOP, 165, 24, 60, 14},
    {WC_BUTTON, IDC_DELETE, "&Delete", kMFMainPageChild | BS_PUSHBUTTON | WS_TABSTOP, 165, 41, 60, 14},
    {WC_STATIC, -1, "Machine Type:", kMFMainPageChild, 7, 38, 70, 8},
    {WC_STATIC, IDC_MACHINE_TYPE, "", kMFMainPageChild, 80, 38, 80, 8},
    {WC_STATIC, -1, "Max Stitch Length:", kMFMainPageChild, 7, 58, 70, 8},
    {WC_EDIT, IDC_MFMAINPAGE_MAX_LENGTH, "", kMFMainPageChild | ES_AUTOHSCROLL | WS_TABSTOP, 80, 56, 60, 12},
    {WC_STATIC, -1, "Min Stitch Length:", kMFMainPageChild, 7, 74, 70, 8},
    {WC_EDIT, IDC_MFMAINPAGE_MIN_LENGTH, "", kMFMainPageChild | ES_AUTOHSCROLL | WS_TABSTOP, 80, 72, 60, 12},
    {WC_STATIC, -1, "Jump Split Length:", kMFMainPageChild, 7, 90, 70, 8},
    {WC_EDIT, IDC_JUMP_SPLIT, "", kMFMainPageChild | ES_AUTOHSCROLL | WS_TABSTOP, 80, 88, 60, 12},
    {WC_BUTTON, IDC_IGNORE_MINIMUM, "Ignore minimum stitch length.", kMFMainPageChild | BS_AUTOCHECKBOX | WS_TABSTOP, 7,
     106, 150, 10},
    {WC_BUTTON, IDC_BLANKS_GROUP, "Preserve blank (0,0) stitch", kMFMainPageChild | BS_GROUPBOX, 7, 120, 218, 58},
    {WC_BUTTON, IDC_NEVER, "Never", kMFMainPageChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 132, 60, 10},
    {WC_BUTTON, IDC_ALWAYS, "Always", kMFMainPageChild | BS_AUTORADIOBUTTON, 14, 144, 60, 10},
    {WC_BUTTON, IDC_AT_COMMANDS, "At commands", kMFMainPageChild | BS_AUTORADIOBUTTON, 14, 156, 60, 10},
    {WC_BUTTON, IDC_BEFORE, "Before commands", kMFMainPageChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 90, 132,
     120, 10},
    {WC_BUTTON, IDC_AFTER, "After commands", kMFMainPageChild | BS_AUTORADIOBUTTON, 90, 144, 120, 10},
    {WC_BUTTON, IDC_BEFORE_AND_AFTER, "Before and After commands", kMFMainPageChild | BS_AUTORADIOBUTTON, 90, 156, 120,
     10},
};
const DialogTemplate kMFMainPagePage =
    libraryTemplate(WS_CHILD | DS_CONTROL | WS_CAPTION, "Format", 232, 185, kMFMainPageItems);

// A length in tenths of a millimetre as its text in millimetres.
CString lengthText(short tenths) { return CString(PMillimeter(tenths / 10.0).getString(3, 1).c_str()); }
// A length text back in tenths of a millimetre, within 0..32767.
short tenthsOf(const CString& text) {
    // Rounding, not cutting off, keeps a product just under a whole number from losing a tenth. A
    // text of 12.34 gives 123.4 and so 123.
    double v = std::round(PMillimeter(PString(text.GetString())).getValue() * 10.0);
    return static_cast<short>(std::clamp(v, 0.0, 32767.0));
}

// The blank-stitch value of each radio pair (main, sub); one row per value.
struct BlankRow {
    int value, main, sub;
};
constexpr BlankRow kBlanks[] = {{StitchOptions::PreserveNever, IDC_NEVER, 0},
                                {StitchOptions::PreserveAlways, IDC_ALWAYS, 0},
                                {StitchOptions::PreserveBeforeCommands, IDC_AT_COMMANDS, IDC_BEFORE},
                                {StitchOptions::PreserveAfterCommands, IDC_AT_COMMANDS, IDC_AFTER},
                                {StitchOptions::PreserveBeforeAndAfterCommands, IDC_AT_COMMANDS, IDC_BEFORE_AND_AFTER}};

// The file's title: its name without folder and extension.
CString fileTitle(const CString& path) {
    std::string p = path.GetString();
    size_t slash = p.find_last_of("\\/");
    std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    size_t dot = name.rfind('.');
    return CString(dot == std::string::npos ? name : name.substr(0, dot));
}

}  // namespace

BEGIN_MESSAGE_MAP(MFMainPage, MFPropertyPage)
ON_CBN_SELCHANGE(IDC_FORMAT, OnSelchangeFormat)
ON_BN_CLICKED(IDC_MAKE_DEFAULT, OnMakeDefault)
ON_BN_CLICKED(IDC_SAVE_AS, OnSaveAs)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
ON_BN_CLICKED(IDC_NEVER, OnNever)
ON_BN_CLICKED(IDC_ALWAYS, OnAlways)
ON_BN_CLICKED(IDC_AT_COMMANDS, OnAtCommands)
END_MESSAGE_MAP()

MFMainPage::MFMainPage() : MFPropertyPage(kMFMainPageTemplate) {
    platform::resources::ensureDialogTemplate(kMFMainPageTemplate, kMFMainPagePage);
    defaultSuffix = broskelString(IDS_DEFAULT_SUFFIX).c_str();
}

void MFMainPage::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_SAVE_AS, saveAsButton);
    DDX_Control(dx, IDC_MAKE_DEFAULT, makeDefaultButton);
    DDX_Control(dx, IDC_DELETE, deleteButton);
    DDX_Control(dx, IDC_FORMAT, formatCombo);
    DDX_Text(dx, IDC_MACHINE_TYPE, machineTypeText);
    DDX_Text(dx, IDC_MFMAINPAGE_MAX_LENGTH, maxLengthText);
    DDX_Text(dx, IDC_MFMAINPAGE_MIN_LENGTH, minLengthText);
    DDX_Text(dx, IDC_JUMP_SPLIT, jumpSplitText);
    DDX_Check(dx, IDC_IGNORE_MINIMUM, ignoreMinimumLength);
}

BOOL MFMainPage::OnInitDialog() {
    // The base call attaches formatCombo through DoDataExchange, so the list can be filled only
    // after it.
    MFPropertyPage::OnInitDialog();
    fillFormatList();
    return TRUE;
}

BOOL MFMainPage::OnKillActive() {
    transferOptions(1);
    return MFPropertyPage::OnKillActive();
}

// The list text that stands for what the sheet has loaded. The design's entry is tested first,
// since designIsCurrent outranks the names. The default's name must not be empty, or an empty
// current name would match it and give an entry made of the suffix alone.
CString MFMainPage::currentEntry() const {
    CMachineFormats* s = sheet();
    if (!s) return CString();
    if (s->hasDesignFormat && s->designIsCurrent) return s->designEntry;
    if (!s->defaultName.IsEmpty() && s->currentName == s->defaultName) return defaultEntry;
    return s->currentName;
}

// Falls back to the first entry when the text is not listed, for example after its format was
// deleted. Callers that need the options to match must then load that entry, as fillFormatList
// does.
void MFMainPage::selectEntry(const CString& text) {
    int at = formatCombo.FindStringExact(-1, text);
    formatCombo.SetCurSel(at >= 0 ? at : 0);
}

// Compares with CString's ==, which heeds letter case; FindStringExact does not, and could hit a
// name that differs only in case.
int MFMainPage::findExact(const CString& text) const {
    for (int i = 0; i < formatCombo.GetCount(); ++i) {
        CString t;
        formatCombo.GetLBText(i, t);
        if (t == text) return i;
    }
    return -1;
}

// Rebuilds the list from the sheet, selects the current entry and loads a format if the selection
// ended up on another one. The default format is listed with the suffix, so a selected text must
// pass through filterString before it is compared with the sheet's names.
void MFMainPage::fillFormatList() {
    CMachineFormats* s = sheet();
    if (!s) return;
    formatCombo.ResetContent();
    defaultEntry = s->defaultName;
    defaultEntry += defaultSuffix;
    if (s->hasDesignFormat && !s->designEntry.IsEmpty()) formatCombo.AddString(s->designEntry);
    for (POSITION p = s->formatNames.GetHeadPosition(); p;) {
        const CString& name = s->formatNames.GetNext(p);
        if (name.IsEmpty()) continue;
        formatCombo.AddString(name == s->defaultName ? defaultEntry : name);
    }
    if (formatCombo.GetCount() == 0) {
        CString unknown = broskelString(IDS_UNKNOWN_FORMAT).c_str();
        formatCombo.SetCurSel(formatCombo.AddString(unknown));
        // With no formats at all the placeholder becomes the current name and the options start
        // afresh, so the page still has something to show.
        s->currentName = unknown;
        s->currentOptions = StitchOptions();
    } else {
        selectEntry(currentEntry());
        CString text = selectedText(formatCombo);
        CString base = CMachineFormats::filterString(text);
        const bool design = s->hasDesignFormat != 0;
        // The base name alone does not settle whether to load: moving to or from the design's
        // entry needs a load even when the names are equal.
        const bool toDesign = design && !s->designIsCurrent && text == s->designEntry;
        const bool fromDesign = design && s->designIsCurrent && text != s->designEntry;
        if (base != s->currentName || toDesign || fromDesign) {
            if (s->loadFormat(toDesign ? s->designEntry : base) != 0) {
                // After a failed load nothing is selected and the current name is emptied, so the
                // page does not claim a format whose options were not loaded.
                formatCombo.SetCurSel(-1);
                s->currentName.Empty();
            }
        }
    }
    markDefaultEntry(s->defaultName);
    // Comes last, so the fields show the options that the steps above loaded.
    transferOptions(0);
}

// Moves the suffix from the old default's entry to the new one's. A list text cannot be changed in
// place, so the entry is deleted and put back. InsertString is used because, unlike AddString, it
// does not sort and keeps the position. With A as default and B chosen, A loses the suffix first,
// then B gains it.
void MFMainPage::markDefaultEntry(CString newDefault) {
    CString oldDefault = CMachineFormats::filterString(defaultEntry);
    if (newDefault == oldDefault) return;
    int at = findExact(defaultEntry);
    if (at >= 0) {
        formatCombo.DeleteString(static_cast<UINT>(at));
        if (!oldDefault.IsEmpty()) formatCombo.InsertString(at, oldDefault);
    }
    if (!newDefault.IsEmpty()) {
        int to = findExact(newDefault);
        if (to >= 0) {
            defaultEntry = newDefault;
            defaultEntry += defaultSuffix;
            formatCombo.DeleteString(static_cast<UINT>(to));
            formatCombo.InsertString(to, defaultEntry);
        }
    }
    // Deleting the selected entry drops the selection, so it is set again from the sheet's state.
    selectEntry(currentEntry());
}

bool MFMainPage::confirmDiscardChanges() {
    return MessageBox(broskelString(IDS_DISCARD_CHANGES).c_str(), broskelString(IDS_MACHINE_FORMATS).c_str(),
                      MB_ICONWARNING | MB_OKCANCEL) == IDOK;
}

void MFMainPage::OnSelchangeFormat() {
    CMachineFormats* s = sheet();
    if (!s) return;
    // The list already shows the new choice, but the sheet still holds the old format. Storing the
    // fields now puts pending edits into the old options and sets modified, which the question
    // below depends on.
    transferOptions(1);
    if (formatCombo.GetCurSel() < 0) {
        selectEntry(currentEntry());
        return;
    }
    CString text = selectedText(formatCombo);
    CString base = CMachineFormats::filterString(text);
    const bool isDesign = s->hasDesignFormat && text == s->designEntry;
    const bool change =
        base != s->currentName ||
        (s->hasDesignFormat && ((!isDesign && s->designIsCurrent) || (isDesign && !s->designIsCurrent)));
    if (change) {
        if (s->modified && !confirmDiscardChanges()) {
            // The user kept the edits, so the list goes back to the format that is still loaded. A
            // failed load is treated the same way.
            selectEntry(currentEntry());
            return;
        }
        if (s->loadFormat(isDesign ? s->designEntry : base) != 0) {
            selectEntry(currentEntry());
            return;
        }
    }
    transferOptions(0);
}

void MFMainPage::OnMakeDefault() {
    CMachineFormats* s = sheet();
    // When the sheet refuses, neither the button nor the list changes.
    if (!s || s->makeDefault(s->currentName) != 0) return;
    if (s->defaultName == s->currentName) makeDefaultButton.EnableWindow(FALSE);
    markDefaultEntry(s->defaultName);
}

namespace {
// The store's refusal told the user with the system's text for the code.
void showStoreError(CWnd* page, int textId, int code) {
    // Zeroed so that the message is just the page's own text when the system has none for the
    // code.
    char system[512] = {};
    FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, static_cast<DWORD>(code), 0, system, sizeof system, nullptr);
    std::string text = broskelString(textId).str() + system;
    page->MessageBox(text.c_str(), broskelString(IDS_MACHINE_FORMATS_ERROR).c_str(), MB_ICONERROR | MB_OK);
}
}  // namespace

void MFMainPage::OnSaveAs() {
    CMachineFormats* s = sheet();
    if (!s) return;
    // Stores the fields first, so the saved format has what the user sees.
    transferOptions(1);
    CString folder = getFormatsFolder();
    if (folder.IsEmpty()) return;
    std::string initial = std::string(folder.GetString()) + "\\" + broskelString(IDS_UNTITLED).str();
    std::string filter = broskelString(IDS_FORMAT_FILTER).str() + "|";
    CFileDialog dialog(FALSE, broskelString(IDS_FORMAT_EXTENSION).c_str(), initial.c_str(),
                       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_NONETWORKBUTTON, filter.c_str(),
                       this);
    if (dialog.DoModal() != IDOK) return;
    // The sheet gets the bare title as the format's name, without folder or extension.
    int r = s->saveFormat(fileTitle(dialog.GetPathName()));
    if (r == 0)
        fillFormatList();
    else
        showStoreError(this, IDS_SAVE_FAILED, r);
}

// Checks getCanDelete itself and does not rely on the disabled button alone. The list is rebuilt
// after a failure too, so it shows what the sheet really holds; after a success the rebuild also
// loads the entry that takes the deleted one's place.
void MFMainPage::OnDelete() {
    CMachineFormats* s = sheet();
    if (!s) return;
    transferOptions(1);
    if (!s->currentOptions.getCanDelete()) return;
    int r = s->deleteFormat(s->hasDesignFormat && s->designIsCurrent ? s->designEntry : s->currentName);
    if (r != 0) showStoreError(this, IDS_DELETE_FAILED, r);
    fillFormatList();
}

// The three lower buttons mean something only under "At commands", so the handlers of the main
// choice switch them on and off.
void MFMainPage::enableAtCommands(BOOL enable) {
    for (int id : {IDC_BEFORE, IDC_AFTER, IDC_BEFORE_AND_AFTER})
        if (HWND h = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(h, enable);
}

void MFMainPage::OnNever() { enableAtCommands(FALSE); }
void MFMainPage::OnAlways() { enableAtCommands(FALSE); }
void MFMainPage::OnAtCommands() { enableAtCommands(TRUE); }

// Reads and sets the radio buttons by window calls, outside DoDataExchange. Direction 0 shows the
// stored value; other values store the choice.
void MFMainPage::transferPreserveBlanks(int direction) {
    CMachineFormats* s = sheet();
    if (!s) return;
    if (direction == 0) {
        int value = s->currentOptions.getPreserveBlanks();
        // A value that no row has is shown as the first row, "Never".
        const BlankRow* row = &kBlanks[0];
        for (const BlankRow& r : kBlanks)
            if (r.value == value) row = &r;
        ::CheckRadioButton(m_hWnd, IDC_NEVER, IDC_AT_COMMANDS, row->main);
        ::CheckRadioButton(
            m_hWnd, IDC_BEFORE, IDC_BEFORE_AND_AFTER,
            value == StitchOptions::PreserveAfterCommands || value == StitchOptions::PreserveBeforeAndAfterCommands
                ? row->sub
                : IDC_BEFORE);
        enableAtCommands(row->main == IDC_AT_COMMANDS);
        return;
    }
    int value = 0;
    for (const BlankRow& r : kBlanks)
        if (::IsDlgButtonChecked(m_hWnd, r.main) == BST_CHECKED &&
            (!r.sub || ::IsDlgButtonChecked(m_hWnd, r.sub) == BST_CHECKED))
            value = r.value;
    if (value != s->currentOptions.getPreserveBlanks() && !s->modified) s->modified = 1;
    s->currentOptions.setPreserveBlanks(value);
}

// Direction 0 shows the sheet's options; other values store the fields. Returns 0 without a sheet
// or when the data exchange fails, else 1. The format list is not read here, so storing is
// possible while the list already shows another choice.
int MFMainPage::transferOptions(int direction) {
    CMachineFormats* s = sheet();
    if (!s) return 0;
    StitchOptions& o = s->currentOptions;
    if (direction == 0) {
        PString type = o.getFormatType();
        machineTypeText = type.isEmpty() ? broskelString(IDS_UNKNOWN_TYPE).c_str() : type.c_str();
        maxLengthText = lengthText(o.getMaxLength());
        minLengthText = lengthText(o.getCleanLength());
        jumpSplitText = lengthText(o.getSplitJumpLength());
        // The box says "ignore" while the option says "clean", so the two are opposites in both
        // directions.
        ignoreMinimumLength = o.getCleanShort() ? 0 : 1;
        deleteButton.EnableWindow(o.getCanDelete() ? TRUE : FALSE);
        const bool editingDesign = s->hasDesignFormat && s->designIsCurrent;
        // Off for the format that is the default already and for the design's own format.
        makeDefaultButton.EnableWindow(s->currentName == s->defaultName || editingDesign ? FALSE : TRUE);
        transferPreserveBlanks(0);
        return UpdateData(FALSE) ? 1 : 0;
    }
    if (!UpdateData(TRUE)) return 0;
    short maxLength = tenthsOf(maxLengthText);
    short minLength = tenthsOf(minLengthText);
    short jumpSplit = tenthsOf(jumpSplitText);
    // The order matters: each limit uses the one fixed before it, so that minimum <= jump split <=
    // maximum <= hard length. With a hard length of 127, entries of 200, 5 and 300 become 127, 5
    // and 127. Limiting the minimum first would let it pass a maximum that is lowered afterwards.
    maxLength = std::min(maxLength, o.getHardLength());
    minLength = std::min(minLength, maxLength);
    jumpSplit = std::max(jumpSplit, minLength);
    jumpSplit = std::min(jumpSplit, maxLength);
    const int cleanShort = ignoreMinimumLength ? 0 : 1;
    // The old values must still be in place for this test, so the setters follow it. getCleanShort
    // is brought to 0 or 1, so another non-zero value does not count as an edit.
    if (!s->modified && (maxLength != o.getMaxLength() || minLength != o.getCleanLength() ||
                         jumpSplit != o.getSplitJumpLength() || (o.getCleanShort() ? 1 : 0) != cleanShort))
        s->modified = 1;
    transferPreserveBlanks(1);
    o.setMaxLength(maxLength);
    o.setCleanLength(minLength);
    o.setSplitJumpLength(jumpSplit);
    o.setCleanShort(cleanShort);
    maxLengthText = lengthText(maxLength);
    minLengthText = lengthText(minLength);
    jumpSplitText = lengthText(jumpSplit);
    return UpdateData(FALSE) ? 1 : 0;
}
