/*
 * Describes the style dialog's window as a table of controls, registers it under the name
 * "FLASHDLG", and wraps its controls in objects. Registration happens during static
 * initialization, so the template can be found by the time a dialog is constructed with that name.
 * The constructor prepares the hot-key window class, and setupWindow then creates the control
 * objects that a derived dialog works with.
 */
#include "stitchsettings/FlashDlgBase.h"
#include "win32/dialog.h"
#include "win32/resource.h"

namespace {
using Flash = FlashDlgBase;
// WS_TABSTOP is left out here, so the Tab key passes over the texts.
constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The last four numbers of an entry are x, y, width and height in dialog units. The order of the
// entries is also the order in which Tab visits the controls.
const DialogItem kFlashItems[] = {
    {WC_STATIC, Flash::kNameLabel, "Name", kText, 7, 9, 30, 8},
    {WC_COMBOBOX, Flash::kNameBox, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, 40, 7, 157, 90},
    {WC_EDIT, Flash::kDescription, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE, 14, 37, 176,
     56},
    {WC_BUTTON, Flash::kDescriptionGroup, "Description", WS_VISIBLE | BS_GROUPBOX, 7, 26, 190, 74},
    {WC_STATIC, Flash::kHotKeyLabel, "Hot key", kText, 7, 112, 30, 8},
    {"msctls_hotkey32", Flash::kHotKeyField, "HotKeyControl", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 40, 110, 100, 12},
    {WC_STATIC, Flash::kSummaryPlace, "GRID_GOES_HERE", kText, 212, 19, 204, 137},
    {WC_BUTTON, Flash::kAddToStyle, "Add to Style", kButton, 212, 162, 70, 14},
    {WC_BUTTON, Flash::kSummaryGroup, "Style summary", WS_VISIBLE | BS_GROUPBOX, 205, 7, 218, 174},
    {WC_BUTTON, Flash::kDone, "Done", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 7, 167, 44, 14},
    {WC_BUTTON, Flash::kSave, "Save", kButton, 56, 167, 44, 14},
    {WC_BUTTON, Flash::kDelete, "Delete", kButton, 105, 167, 44, 14},
    {WC_BUTTON, Flash::kClear, "Clear", kButton, 154, 167, 43, 14},
    {WC_BUTTON, Flash::kCopyToClipboard, "Copy to Clipboard", kButton, 346, 162, 70, 14},
};
// The item count is computed from the array, so a control added above is counted without a change
// here.
const DialogTemplate kFlashTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                    "FlashDialog",
                                    "MS Sans Serif",
                                    8,
                                    0,
                                    0,
                                    430,
                                    188,
                                    kFlashItems,
                                    static_cast<int>(sizeof kFlashItems / sizeof kFlashItems[0])};

// The value itself means nothing; the variable exists so that its initializer runs once at
// startup.
const bool kFlashResources = [] {
    platform::resources::addDialogTemplate("FLASHDLG", kFlashTemplate);
    return true;
}();
}  // namespace

FlashDlgBase::FlashDlgBase(PWindowObject* parent, PAppInterface* app) : PDialog(parent, "FLASHDLG", app) {
    (void)kFlashResources;
    // The template names the system's hot-key field.
    PHotKey::registerControlClass();
}

FlashDlgBase::~FlashDlgBase() {
    nameLabel = nullptr;
    nameBox = nullptr;
    description = nullptr;
    hotKeyLabel = nullptr;
    hotKeyField = nullptr;
    summaryPlace = nullptr;
    addToStyleButton = nullptr;
    copyButton = nullptr;
    doneButton = nullptr;
    saveButton = nullptr;
    deleteButton = nullptr;
    clearButton = nullptr;
}

int FlashDlgBase::setupWindow() {
    int done = PDialog::setupWindow();
    // After a failure the control pointers stay null, and derived classes can test for that.
    if (isError()) return done;
    // Each object attaches to the template's control by id. The two group boxes get none, as they
    // are mere frames.
    nameLabel = new PStatic(this, kNameLabel);
    nameBox = new PComboBox(this, kNameBox, 0);
    description = new PEdit(this, kDescription);
    hotKeyLabel = new PStatic(this, kHotKeyLabel);
    hotKeyField = new PHotKey(this, kHotKeyField);
    summaryPlace = new PStatic(this, kSummaryPlace);
    addToStyleButton = new PButton(this, kAddToStyle);
    copyButton = new PButton(this, kCopyToClipboard);
    doneButton = new PButton(this, kDone);
    saveButton = new PButton(this, kSave);
    deleteButton = new PButton(this, kDelete);
    clearButton = new PButton(this, kClear);
    return done;
}
