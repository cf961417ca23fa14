/*
 * Describes five dialogs as constant tables, so that they can be added to the program's resources
 * at run time. Each item table lists a dialog's controls with class, id, text, style and
 * rectangle; kTemplates wraps the tables with caption, font and size, and kIds gives the resource
 * id for each position. registerTemplates joins the two by index and has to run before a dialog is
 * opened by one of these ids.
 */
#include "printing/PropertyTemplates.h"
#include "win32/dialog.h"

namespace proptemplates {
namespace {
// The styles build on one another, so a change here reaches nearly every control below. WS_VISIBLE
// is part of it: a control that must start hidden has to spell out its styles without kChild.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// Read-only fields keep the tab stop from kEdit, so their text can still be reached by keyboard
// and copied.
constexpr DWORD kReadOnly = kEdit | ES_READONLY;
constexpr DWORD kDropList = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// WS_CHILD lets a page sit inside a parent window, and DS_SETFONT announces that a typeface and
// point size come with the template.
constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;

// Positions and sizes are in dialog units, which scale with the dialog font. Order matters: the
// "&" key of a label moves the focus to the next control that can take it, so "&Height:" must
// stand directly before its edit field. Items that code need not address have the id -1; the
// starting command and chenille height labels have real ids. The height of 100 on a combo box
// covers its dropped list as well. Only the recipe and machine format lists sort their entries.
const DialogItem kGeneral[] = {
    {WC_BUTTON, -1, "&Size", kChild | BS_GROUPBOX, 7, 4, 170, 64},
    {WC_STATIC, -1, "&Height:", kChild, 14, 18, 60, 8},
    {WC_EDIT, IDC_HEIGHT, "", kEdit, 80, 16, 90, 12},
    {WC_STATIC, -1, "&Width:", kChild, 14, 34, 60, 8},
    {WC_EDIT, IDC_WIDTH, "", kEdit, 80, 32, 90, 12},
    {WC_STATIC, -1, "&Percentage:", kChild, 14, 50, 60, 8},
    {WC_EDIT, IDC_PERCENT, "", kEdit, 80, 48, 90, 12},
    {WC_STATIC, -1, "Master &Density:", kChild, 14, 76, 60, 8},
    {WC_EDIT, IDC_DENSITY, "", kEdit, 80, 74, 90, 12},
    {WC_STATIC, -1, "Fabric Thickness", kChild, 14, 92, 60, 8},
    {WC_EDIT, IDC_FABRIC_THICKNESS, "", kEdit, 80, 90, 90, 12},
    {WC_BUTTON, -1, "Design notes", kChild | BS_GROUPBOX, 7, 108, 170, 70},
    {WC_EDIT, IDC_NOTES, "", kEdit | ES_MULTILINE | WS_VSCROLL, 14, 120, 156, 52},
    {WC_BUTTON, -1, "Recipe", kChild | BS_GROUPBOX, 7, 182, 170, 30},
    {WC_COMBOBOX, IDC_RECIPE, "", kDropList | CBS_SORT, 14, 194, 156, 100},
    {WC_STATIC, -1, "Machine Format:", kChild, 7, 218, 80, 8},
    {WC_COMBOBOX, IDC_MACHINE_FORMAT, "", kDropList | CBS_SORT, 7, 228, 130, 100},
    {WC_BUTTON, IDC_MACHINE_FORMAT_EDIT, "Edit", kChild | WS_TABSTOP, 140, 228, 37, 14},
    {WC_STATIC, -1, "The selected machine format will be applied to the design.", kChild, 7, 244, 170, 16},
    {WC_BUTTON, IDC_CORDING, "Cording", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 185, 8, 80, 10},
    {WC_STATIC, -1, "Customer name", kChild, 185, 24, 80, 8},
    {WC_EDIT, IDC_CUSTOMER, "", kEdit, 185, 34, 167, 12},
    {WC_STATIC, -1, "Palette name", kChild, 185, 52, 80, 8},
    {WC_EDIT, IDC_PALETTE_NAME, "", kReadOnly, 185, 62, 167, 12},
    {WC_STATIC, -1, "Hoop name", kChild, 185, 80, 80, 8},
    {WC_EDIT, IDC_HOOP_NAME, "", kReadOnly, 185, 90, 167, 12},
    {WC_STATIC, -1, "Number of colors", kChild, 185, 110, 100, 8},
    {WC_EDIT, IDC_NUM_COLORS, "", kReadOnly, 290, 108, 62, 12},
    {WC_STATIC, -1, "Number of trims", kChild, 185, 126, 100, 8},
    {WC_EDIT, IDC_NUM_TRIMS, "", kReadOnly, 290, 124, 62, 12},
    {WC_STATIC, -1, "Number of stitches", kChild, 185, 142, 100, 8},
    {WC_EDIT, IDC_NUM_STITCHES, "", kReadOnly, 290, 140, 62, 12},
    {WC_STATIC, -1, "Number of sequins", kChild, 185, 158, 100, 8},
    {WC_EDIT, IDC_NUM_SEQUINS, "", kReadOnly, 290, 156, 62, 12},
    {WC_STATIC, -1, "Number of jumps", kChild, 185, 174, 100, 8},
    {WC_EDIT, IDC_NUM_JUMPS, "", kReadOnly, 290, 172, 62, 12},
    {WC_STATIC, IDC_START_COMMAND_LABEL, "Starting command", kChild, 185, 194, 100, 8},
    {WC_COMBOBOX, IDC_START_COMMAND, "", kDropList, 185, 204, 167, 100},
    {WC_STATIC, IDC_CHENILLE_HEIGHT_LABEL, "Starting chenille height", kChild, 185, 222, 100, 8},
    {WC_COMBOBOX, IDC_CHENILLE_HEIGHT, "", kDropList, 185, 232, 167, 100},
    {WC_BUTTON, IDC_APPLY, "Apply", kChild | WS_TABSTOP, 245, 316, 50, 14},
    {WC_BUTTON, IDC_EXPORT, "Export", kChild | WS_TABSTOP, 302, 316, 50, 14},
};
// The black frame marks out the grid's area: 6 + 328 = 334 of the page's 340 units across, and 7 +
// 145 = 152 of its 159 down.
const DialogItem kNeedles[] = {
    {WC_STATIC, IDC_NEEDLE_GRID, "", kChild | SS_BLACKFRAME, 6, 7, 328, 145},
};
// "Recalculate" lacks WS_VISIBLE, so it starts hidden and appears only once code shows it.
const DialogItem kStatistics[] = {
    {WC_STATIC, IDC_STAT_GRID, "", kChild | SS_BLACKFRAME, 7, 7, 326, 120},
    {WC_BUTTON, IDC_SET_DEFAULT_RANGE, "Set default range", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 7, 136, 80, 14},
    {WC_BUTTON, IDC_RECALCULATE, "Recalculate", WS_CHILD | WS_TABSTOP, 95, 136, 60, 14},
};
// ES_NUMBER lets only digits be typed, so the times are entered as whole seconds, without sign or
// decimal point. The sewing time and cost are static texts with ids of their own, which lets code
// write the results into them.
const DialogItem kSewTime[] = {
    {WC_BUTTON, -1, "&Machine Times", kChild | BS_GROUPBOX, 7, 7, 320, 70},
    {WC_STATIC, -1, "&Trim time (sec):", kChild, 14, 22, 100, 8},
    {WC_EDIT, IDC_TRIM_TIME, "", kEdit | ES_NUMBER, 120, 20, 60, 12},
    {WC_STATIC, -1, "&Color change (sec):", kChild, 14, 40, 100, 8},
    {WC_EDIT, IDC_COLOR_CHANGE_TIME, "", kEdit | ES_NUMBER, 120, 38, 60, 12},
    {WC_STATIC, -1, "&RPM:", kChild, 14, 58, 100, 8},
    {WC_EDIT, IDC_RPM, "", kEdit | ES_NUMBER, 120, 56, 60, 12},
    {WC_STATIC, -1, "Sewing time (h:m:s):", kChild, 14, 90, 100, 8},
    {WC_STATIC, IDC_SEWING_TIME, "", kChild, 120, 90, 100, 8},
    {WC_STATIC, -1, "Design cost:", kChild, 14, 108, 100, 8},
    {WC_STATIC, IDC_COST, "", kChild, 120, 108, 100, 8},
};
// The fabric and garment lists share one rectangle, so only one of them may be visible at a time;
// View3DDialog::showKind sees to that. WS_GROUP on "Fabric" opens the radio group that "Garment"
// continues, and Windows itself clears one when the other is clicked. Some ids also occur on the
// General page (1006 and 1012), which works because a control id need only be unique within its
// own dialog.
const DialogItem kView3D[] = {
    {WC_BUTTON, IDC_BACKGROUND_GROUP, "Background", kChild | BS_GROUPBOX, 6, 4, 260, 54},
    {WC_BUTTON, IDC_FABRIC, "Fabric", kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 13, 21, 79, 10},
    {WC_BUTTON, IDC_GARMENT, "Garment", kChild | BS_AUTORADIOBUTTON, 13, 38, 79, 10},
    {WC_COMBOBOX, IDC_GARMENT_LIST, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | 0x313, 98, 19, 140, 150},
    {WC_COMBOBOX, IDC_FABRIC_LIST, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | 0x313, 98, 19, 140, 150},
    {WC_BUTTON, IDC_OPTIONS_GROUP, "Options", kChild | BS_GROUPBOX, 6, 71, 260, 50},
    {WC_STATIC, IDC_WIDTH_LABEL, "Thread width (0.2 to 1.0):", kChild, 13, 86, 111, 10},
    {WC_EDIT, IDC_THREAD_WIDTH, "", kEdit, 128, 85, 25, 12},
    {WC_BUTTON, IDC_ACTUAL_SIZE, "Show actual size", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 13, 103, 144, 10},
    {WC_BUTTON, 1, "OK", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 159, 137, 50, 14},
    {WC_BUTTON, 2, "Cancel", kChild | WS_TABSTOP, 216, 137, 50, 14},
};

// Taking the array by reference lets N be deduced, so the item count follows the table when a
// control is added or removed.
template <size_t N>
constexpr DialogTemplate propertyTemplatesPage(const char* caption, short cx, short cy, const DialogItem (&items)[N]) {
    return DialogTemplate{kPageStyle, caption, "MS Sans Serif", 8, 0, 0, cx, cy, items, static_cast<int>(N)};
}
// The entries must stay in the order of kIds. The last one is written out in full because it is a
// popup window with a system menu, not a child page.
const DialogTemplate kTemplates[] = {
    propertyTemplatesPage("General", 359, 337, kGeneral),
    propertyTemplatesPage("Needles", 340, 159, kNeedles),
    propertyTemplatesPage("Statistics", 340, 159, kStatistics),
    propertyTemplatesPage("Production", 334, 180, kSewTime),
    DialogTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "3-D View options", "MS Sans Serif", 8, 0, 0,
                   272, 157, kView3D, static_cast<int>(sizeof kView3D / sizeof kView3D[0])},
};
// The length of this array bounds the loop in registerTemplates, so a new dialog needs an entry
// here and one at the same position in kTemplates.
constexpr int kIds[] = {kGeneralPage, kNeedlesPage, kStatisticsPage, kSewTimePage, kView3DOptions};
}  // namespace

// MAKEINTRESOURCE turns the number into the form in which Windows takes integer resource names.
// View3DDialog calls this from its constructor, thus once for every dialog made.
void registerTemplates() {
    for (size_t i = 0; i < sizeof kIds / sizeof kIds[0]; ++i)
        platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(kIds[i]), kTemplates[i]);
}

}  // namespace proptemplates
