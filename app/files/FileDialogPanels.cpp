/*
 * Describes three dialog panels as tables of controls and hands them to the platform's resource
 * registry under their template ids. Each row gives a control's class, id, text, style, left, top,
 * width and height. The two open tables begin with the same rows, taken from one macro, and differ
 * in what follows. A small helper wraps each table with the frame, font and width common to the
 * panels, and ensureTemplates builds and registers the results.
 */
#include "files/FileDialogPanels.h"
#include "win32/controlstyles.h"
#include "win32/dialog.h"

namespace filepanels {
namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kCheck = kShown | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kPush = kShown | BS_PUSHBUTTON | WS_TABSTOP;
// CBS_DROPDOWN leaves the field open to typing, so its text need not match an entry. CBS_SORT
// orders entries by text, so an entry's index is not the order in which it was added.
constexpr DWORD kMachineCombo = kShown | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
// DS_CONTROL lets the Tab key and mnemonics reach the controls of this child window as if they
// belonged to the dialog around it.
constexpr DWORD kPanelStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_CONTROL;

// The rows both open panels share above the machine format.
#define OPEN_PANEL_TOP                                                                                       \
    {WC_BUTTON, kIconPreviewBox, "Icon pre&view", kCheck, 67, 14, 105, 10},                                  \
        {WC_STATIC, kIconPreviewFrame, "", kShown | SS_OWNERDRAW, 67, 24, 108, 105},                         \
        {WC_BUTTON, kInformationBox, "In&formation", kCheck, 183, 14, 100, 10},                              \
        {WC_EDIT, kInformationText, "", kShown | ES_MULTILINE | ES_READONLY | WS_BORDER, 183, 24, 108, 105}, \
        {WC_BUTTON, kOpenCartulonButton, "Cartulon...", kPush, 315, 1, 50, 14}, {                            \
        WC_BUTTON, kIconsButton, "I&cons...", kPush, 315, 24, 50, 14                                         \
    }

// The recognition row at 134 pushes the machine format label, list and note 15 units lower than in
// kOpenItems: 149, 161 and 177 instead of 134, 146 and 162. The type list is CBS_DROPDOWNLIST, so
// only its own entries can be chosen.
const DialogItem kOpenWithRecognitionItems[] = {
    OPEN_PANEL_TOP,
    {WC_COMBOBOX, kRecognitionTypeList, "", kShown | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 67, 134,
     224, 48},
    {WC_BUTTON, kRecognitionSettingsButton, "&Settings", kPush, 315, 133, 50, 14},
    {WC_STATIC, kOpenMachineFormatLabel, "Machine format:", kShown, 67, 149, 217, 10},
    {WC_COMBOBOX, kOpenMachineFormatCombo, "", kMachineCombo, 67, 161, 224, 48},
    {WC_BUTTON, kOpenMachineFormatEdit, "Edit", kPush, 315, 160, 50, 14},
    {WC_STATIC, kOpenMachineFormatNote, "The selected machine format will be applied to the design when opened.",
     kShown, 67, 177, 205, 30},
};

// The machine format controls keep the ids of the table above, so code that addresses them by id
// works with either panel.
const DialogItem kOpenItems[] = {
    OPEN_PANEL_TOP,
    {WC_STATIC, kOpenMachineFormatLabel, "Machine format:", kShown, 67, 134, 217, 10},
    {WC_COMBOBOX, kOpenMachineFormatCombo, "", kMachineCombo, 67, 146, 224, 48},
    {WC_BUTTON, kOpenMachineFormatEdit, "Edit", kPush, 315, 133, 50, 14},
    {WC_STATIC, kOpenMachineFormatNote, "The selected machine format will be applied to the design when opened.",
     kShown, 67, 162, 205, 30},
};
#undef OPEN_PANEL_TOP

// WS_GROUP on "Single head" opens the radio group that "Multi-head" joins, so checking one clears
// the other. ES_NUMBER limits typing in the angle and scale fields to digits; the vertical move
// field lacks it and takes a sign. The lowest control ends at 203 + 69 = 272, within the full
// height of 278, while "Advanced" ends at 134 + 14 = 148, above the collapsed height of 155.
const DialogItem kSaveItems[] = {
    {WC_BUTTON, kSelectionOnlyBox, "Selection only", kCheck, 67, 8, 112, 10},
    {WC_BUTTON, kSaveIconBox, "Save Icon", kCheck, 67, 24, 112, 10},
    {WC_BUTTON, kSaveImagesBox, "Save images in file", kCheck, 67, 40, 131, 10},
    {WC_BUTTON, kMakeDefaultButton, "Make Default", kPush, 67, 57, 107, 14},
    {WC_BUTTON, kSaveCartulonButton, "Cartulon", kPush, 315, 1, 50, 14},
    {WC_BUTTON, kSingleHeadButton, "Single head", kShown | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 258, 24, 107,
     10},
    {WC_BUTTON, kMultiHeadButton, "Multi-head", kShown | BS_AUTORADIOBUTTON, 258, 40, 107, 10},
    {WC_BUTTON, kExtraStopBox, "Insert extra stop between designs", kCheck, 258, 56, 107, 20},
    {WC_STATIC, -1, "Machine Format:", kShown, 67, 77, 205, 10},
    {WC_COMBOBOX, kSaveMachineFormatCombo, "", kMachineCombo, 67, 91, 224, 41},
    {WC_BUTTON, kSaveMachineFormatEdit, "Edit", kPush, 315, 90, 50, 14},
    {WC_STATIC, -1, "The selected machine format will be applied to the design when saved.", kShown, 67, 107, 205, 24},
    {WC_BUTTON, kAdvancedButton, "Advanced", kPush, 139, 134, 91, 14},
    {WC_BUTTON, kStitchParametersGroup, "Stitch Parameters", kShown | BS_GROUPBOX, 67, 154, 153, 44},
    {WC_BUTTON, kTraceDesignBox, "Trace design", kCheck, 74, 166, 139, 10},
    {WC_BUTTON, kMapCommandsBox, "Map commands", kCheck, 74, 180, 139, 10},
    {WC_BUTTON, kQuickChangeGroup, "Quick Change", kShown | BS_GROUPBOX, 67, 203, 153, 69},
    {WC_BUTTON, kQuickChangeBox, "Activate Quick Change", kCheck, 74, 215, 139, 21},
    {WC_STATIC, kVerticalMoveLabel, "Vertical move:", kShown | SS_RIGHT, 74, 248, 96, 19},
    {WC_EDIT, kVerticalMoveEdit, "", kShown | ES_RIGHT | WS_BORDER | WS_TABSTOP, 173, 246, 38, 12},
    {WC_BUTTON, kTransformationGroup, "Transformation", kShown | BS_GROUPBOX, 226, 154, 109, 98},
    {WC_STATIC, kRotateLabel, "Rotate angle:", kShown, 232, 167, 92, 10},
    {WC_EDIT, kRotateEdit, "", kShown | ES_NUMBER | ES_RIGHT | WS_BORDER | WS_TABSTOP, 242, 179, 38, 12},
    {WC_BUTTON, kMirrorXBox, "X", kCheck, 242, 207, 20, 10},
    {WC_BUTTON, kMirrorYBox, "Y", kCheck, 291, 207, 20, 10},
    {WC_STATIC, kMirrorLabel, "Mirror:", kShown, 232, 195, 71, 10},
    {WC_STATIC, kScaleLabel, "Scale:   ", kShown, 232, 221, 59, 10},
    {WC_STATIC, kScaleXLabel, "X", kShown | SS_RIGHT, 237, 235, 10, 10},
    {WC_EDIT, kScaleXEdit, "", kShown | ES_NUMBER | ES_RIGHT | WS_BORDER | WS_TABSTOP, 251, 233, 24, 12},
    {WC_STATIC, kScaleYLabel, "Y", kShown | SS_RIGHT, 285, 235, 10, 10},
    {WC_EDIT, kScaleYEdit, "", kShown | ES_NUMBER | ES_RIGHT | WS_BORDER | WS_TABSTOP, 298, 233, 24, 12},
    {WC_BUTTON, kSaveSettingsButton, "Save Settings", kPush, 226, 256, 102, 14},
};

// N comes from the array itself, so a row added to a table is counted without a second edit.
template <size_t N>
DialogTemplate fileDialogPanelsPanel(const char* caption, short height, const DialogItem (&items)[N]) {
    return DialogTemplate{kPanelStyle, caption, "MS Sans Serif", 8, 0, 0, 370, height, items, static_cast<int>(N)};
}

}  // namespace

// The templates are local statics: built on the first call, kept until the program ends, and
// passed again unchanged by later calls.
void ensureTemplates() {
    static const DialogTemplate openWithRecognition = fileDialogPanelsPanel("Dialog", 211, kOpenWithRecognitionItems);
    static const DialogTemplate open = fileDialogPanelsPanel("Dialog", 199, kOpenItems);
    static const DialogTemplate save = fileDialogPanelsPanel("Save As", kSavePanelHeight, kSaveItems);
    platform::resources::ensureDialogTemplate(kOpenWithRecognition, openWithRecognition);
    platform::resources::ensureDialogTemplate(kOpen, open);
    platform::resources::ensureDialogTemplate(kSave, save);
}

}  // namespace filepanels
