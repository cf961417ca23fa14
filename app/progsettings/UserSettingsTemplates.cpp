/*
 * Holds the settings pages' dialog layouts as constant tables and registers them with the platform
 * under their page ids. Each table row gives a control's window class, id, text, style, position
 * and size; page() wraps a table with a caption, font and common page size, and kTemplates pairs
 * the result with its id for registerTemplates() to pass on. Row order matters: it sets the tab
 * order and, with WS_GROUP, decides which radio buttons exclude each other.
 */
#include "progsettings/UserSettingsTemplates.h"
#include "win32/dialog.h"

namespace usersettings {
namespace {
// Contains WS_VISIBLE, so a control that must start hidden has to use plain WS_CHILD or mask the
// flag out, as kDrawing does.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// ES_AUTOHSCROLL lets the text grow past the box's width; without it typing would stop at the
// right edge, which matters for long folder paths.
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// ES_RIGHT only aligns the text; letters can still be typed. Rows for whole numbers add ES_NUMBER
// themselves, while the others leave room for a decimal separator.
constexpr DWORD kNumber = kEdit | ES_RIGHT;
// The user can pick an entry but not type one. The height in a row is that of the opened list,
// which is why it is 80 to 120 where an edit field has 12.
constexpr DWORD kDropList = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// An auto check box flips its own mark when clicked, so a page needs no click handler for that and
// can simply read the state with isChecked.
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// Selecting one auto radio button clears the others of its group. A group runs in row order from
// one WS_GROUP control up to the next.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
// Opens a new radio group and is its tab stop; the arrow keys reach the kRadio rows that follow. A
// set of choices that began with kRadio would join the group before it.
constexpr DWORD kFirstRadio = kRadio | WS_GROUP | WS_TABSTOP;
// Only draws a frame with a title. It neither owns the controls inside it nor separates radio
// buttons, and their coordinates count from the page, not from the frame.
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
constexpr DWORD kRightLabel = kChild | SS_RIGHT;
// DS_SETFONT is what makes the font name and size given in page() take effect; WS_CHILD lets the
// page sit inside the property sheet.
constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;

// The two image check boxes share one rectangle, so a page can show only one of them properly and
// has to hide the other, for example with hideItem. Both lists are sorted by text, so an entry's
// index does not tell when it was added.
const DialogItem kGeneral[] = {
    {WC_STATIC, IDC_LANGUAGE_LABEL, "Language:", kChild, 7, 9, 60, 8},
    {WC_COMBOBOX, IDC_LANGUAGE, "", kDropList | CBS_SORT, 70, 7, 120, 120},
    {WC_BUTTON, IDC_COMPANY_GROUP, "Company name", kGroup, 7, 26, 250, 30},
    {WC_EDIT, IDC_COMPANY, "", kEdit, 14, 38, 236, 12},
    {WC_BUTTON, IDC_COST_GROUP, "Cost setting", kGroup, 7, 60, 250, 30},
    {WC_STATIC, IDC_COST_LABEL, "Cost per 1000 stitches:", kChild, 14, 73, 100, 8},
    {WC_EDIT, IDC_COST, "", kNumber, 120, 71, 70, 12},
    {WC_STATIC, IDC_DRAWMODE_LABEL, "Default draw mode for entry tool:", kChild, 7, 99, 120, 8},
    {WC_COMBOBOX, IDC_DRAWMODE, "", kDropList | CBS_SORT, 130, 97, 90, 100},
    {WC_BUTTON, IDC_SAVE_IMAGES_TVX, "Save images in TVX files", kCheck, 7, 118, 150, 10},
    {WC_BUTTON, IDC_SAVE_IMAGES_LAS, "Save images in LAS files", kCheck, 7, 118, 150, 10},
};

// Controls with id -1 are fixed texts and frames that cannot be looked up individually. The mouse
// wheel list has no CBS_SORT, so its entries keep the order in which they are added. The box for
// saving icons is indented by 10 units to show that it belongs to the one above.
const DialogItem kEnvironment[] = {
    {WC_STATIC, IDC_AUTOSAVE_LABEL, "Autosave timer:", kChild, 7, 9, 60, 8},
    {WC_EDIT, IDC_AUTOSAVE, "", kNumber, 70, 7, 30, 12},
    {WC_STATIC, -1, "minute(s)", kChild, 104, 9, 40, 8},
    {WC_BUTTON, -1, "Mouse wheel behaviour", kGroup, 150, 2, 110, 46},
    {WC_COMBOBOX, IDC_MOUSE_WHEEL, "", kDropList, 156, 14, 98, 80},
    {WC_BUTTON, IDC_SWAP_ZOOM, "Swap zoom direction", kCheck, 156, 32, 98, 10},
    {WC_BUTTON, IDC_AUTOFIX_BOWTIE, "Autofix bowtie", kCheck, 7, 54, 250, 10},
    {WC_BUTTON, IDC_AUTOPAN, "Activate auto-panning", kCheck, 7, 67, 250, 10},
    {WC_BUTTON, IDC_WEBLINK_NOTICE, "Show notice before connect to Tavik", kCheck, 7, 80, 250, 10},
    {WC_BUTTON, IDC_MANUAL_STARTSTOP, "Manual start/stop", kCheck, 7, 93, 250, 10},
    {WC_BUTTON, IDC_AUTO_RESET_STYLES, "Automatically reset styles", kCheck, 7, 106, 250, 10},
    {WC_BUTTON, IDC_AUTO_HANDLES, "Automatic handles display", kCheck, 7, 119, 250, 10},
    {WC_BUTTON, IDC_GENERATE_ICONS, "Generate icons when necessary", kCheck, 7, 132, 250, 10},
    {WC_BUTTON, IDC_SAVE_ICONS, "Save generated icons", kCheck, 17, 145, 240, 10},
    {WC_BUTTON, IDC_LAUNCH_TODAY, "Launch Tavik Today on startup", kCheck, 7, 158, 250, 10},
    {WC_BUTTON, IDC_VERTEX_SELECT, "Enable outline selection with vertex select tool", kCheck, 7, 171, 250, 10},
    {WC_BUTTON, IDC_ANGLE_LINES_SELECT, "Edit angle lines with select tool", kCheck, 7, 184, 250, 10},
    {WC_BUTTON, IDC_RIGHT_CLICK, "Right click to complete segments", kCheck, 7, 197, 250, 10},
    {WC_BUTTON, IDC_ANGLE_LINE_OUTLINE, "Enable outline selection with angle line tool", kCheck, 7, 210, 250, 10},
};

// Three radio groups follow each other, each opened by a kFirstRadio row: button size, point size
// and point colour. WS_GROUP on the ribbon check box closes the last one. The two colour buttons
// are BS_OWNERDRAW: the system paints nothing on them, so their parent has to draw them on
// WM_DRAWITEM.
const DialogItem kEnvDisplay[] = {
    {WC_BUTTON, IDC_BUTTON_SIZE_GROUP, "Tool button size", kGroup, 7, 2, 80, 44},
    {WC_BUTTON, IDC_BUTTON_LARGE, "Large", kFirstRadio, 14, 14, 60, 10},
    {WC_BUTTON, IDC_BUTTON_SMALL, "Small", kRadio, 14, 28, 60, 10},
    {WC_BUTTON, IDC_POINT_SIZE_GROUP, "Stitch point size", kGroup, 92, 2, 80, 56},
    {WC_BUTTON, IDC_POINT_LARGE, "Large", kFirstRadio, 99, 14, 60, 10},
    {WC_BUTTON, IDC_POINT_MEDIUM, "Medium", kRadio, 99, 28, 60, 10},
    {WC_BUTTON, IDC_POINT_SMALL, "Small", kRadio, 99, 42, 60, 10},
    {WC_BUTTON, IDC_POINT_COLOUR_GROUP, "Stitch point color", kGroup, 177, 2, 84, 44},
    {WC_BUTTON, IDC_POINT_BLACK, "Black", kFirstRadio, 184, 14, 70, 10},
    {WC_BUTTON, IDC_POINT_CONTRASTING, "Contrasting", kRadio, 184, 28, 70, 10},
    {WC_BUTTON, IDC_HIDE_RIBBON, "Hide ribbon", kCheck | WS_GROUP, 7, 66, 250, 10},
    {WC_BUTTON, IDC_CROSSHAIR, "Show crosshair cursor", kCheck, 7, 79, 250, 10},
    {WC_BUTTON, IDC_SHOW_GREY, "Show gray after active", kCheck, 7, 92, 250, 10},
    {WC_BUTTON, IDC_DRAGGING_CONTENT, "Show contents when dragging", kCheck, 7, 105, 250, 10},
    {WC_BUTTON, IDC_CROSSHAIRS_MOVING, "Draw crosshairs when moving segments", kCheck, 7, 118, 250, 10},
    {WC_BUTTON, IDC_DRAW_RIBBON, "Show draw ribbon by default", kCheck, 7, 131, 250, 10},
    {WC_BUTTON, IDC_OVERRIDE_OUTLINE, "Override outline color", kCheck, 7, 148, 130, 10},
    {WC_BUTTON, IDC_OUTLINE_COLOUR, "", kChild | WS_TABSTOP | BS_OWNERDRAW, 150, 146, 50, 14},
    {WC_BUTTON, IDC_OVERRIDE_STITCH, "Override selected stitch color", kCheck, 7, 166, 130, 10},
    {WC_BUTTON, IDC_STITCH_COLOUR, "", kChild | WS_TABSTOP | BS_OWNERDRAW, 150, 164, 50, 14},
};

// The last row names no button type, which makes it an ordinary push button: it reports clicks but
// has no checked state to read or store.
const DialogItem kEnvWarnings[] = {
    {WC_BUTTON, IDC_WARN_OUTLINE_EDIT, "Show warning when stitch changes will be lost due to outline editing", kCheck,
     7, 7, 250, 20},
    {WC_BUTTON, IDC_WARN_STO, "Show warning when stitch changes will be lost due to stitch to outline conversion",
     kCheck, 7, 32, 250, 20},
    {WC_BUTTON, IDC_WARN_FILE_OPEN,
     "Show warning when stitches created by stitch to outline conversion will be lost due to outline editing", kCheck,
     7, 57, 250, 20},
    {WC_BUTTON, IDC_TELL_ME_MORE, "Tell Me More", kChild | WS_TABSTOP, 7, 86, 70, 14},
};

// Expands to three items, a label, an edit field and a browse button, with their ids taken from c.
// The last item has no comma after it, so each use supplies one. The label lies 2 units lower to
// centre its 8 units on the field's 12: for y = 18 the field covers 18 to 30 and the label 20 to
// 28.
#define FOLDER_ROW(c, text, y)                                                                                \
    {WC_STATIC, c.label, text, kRightLabel, 4, y + 2, 84, 8}, {WC_EDIT, c.edit, "", kEdit, 92, y, 150, 12}, { \
        WC_BUTTON, c.button, "...", kChild | WS_TABSTOP, 245, y, 16, 12                                       \
    }
// Seventeen rows, 14 units apart, become 51 controls. The last starts at 4 + 16 * 14 = 228 and its
// field ends at 240, just inside the page height of 244, so one more row needs a smaller step or a
// taller page.
const DialogItem kFileLocations[] = {
    FOLDER_ROW(kDesignFolder, "Design:", 4),
    FOLDER_ROW(kArtworkFolder, "Artwork:", 18),
    FOLDER_ROW(kHoopFolder, "Hoop:", 32),
    FOLDER_ROW(kThreadFolder, "Thread database:", 46),
    FOLDER_ROW(kFabricFolder, "Fabric:", 60),
    FOLDER_ROW(kGarmentFolder, "Garment:", 74),
    FOLDER_ROW(kDxfFolder, "DXF/HPGL:", 88),
    FOLDER_ROW(kSymbolFolder, "Symbol:", 102),
    FOLDER_ROW(kCarveFolder, "Carved tile:", 116),
    FOLDER_ROW(kProgrammedFolder, "Programmed fill:", 130),
    FOLDER_ROW(kLockStitchFolder, "Lock stitch:", 144),
    FOLDER_ROW(kFontFolder, "Embroidery font:", 158),
    FOLDER_ROW(kStyleFolder, "Style:", 172),
    FOLDER_ROW(kPresetFolder, "Preset:", 186),
    FOLDER_ROW(kSequinShapeFolder, "Sequin shape:", 200),
    FOLDER_ROW(kConnectionEndFolder, "Custom connection end:", 214),
    FOLDER_ROW(kSequinPatternFolder, "Sequin pattern:", 228),
};
#undef FOLDER_ROW

// The stitch speed controls are created without WS_VISIBLE: they exist and can be filled and read
// by id, but stay unseen and out of the tab order until code shows them. The mask on kNumber
// removes the flag that comes in through kChild.
const DialogItem kDrawing[] = {
    {WC_BUTTON, IDC_EXCEPTION_GROUP, "Stitch exception", kGroup, 7, 2, 250, 46},
    {WC_STATIC, IDC_SHORT_LIMIT_LABEL, "Highlight stitch shorter than (pt):", kRightLabel, 14, 16, 150, 8},
    {WC_EDIT, IDC_SHORT_LIMIT, "", kNumber, 170, 14, 50, 12},
    {WC_STATIC, IDC_LONG_LIMIT_LABEL, "Highlight stitch longer than (pt):", kRightLabel, 14, 32, 150, 8},
    {WC_EDIT, IDC_LONG_LIMIT, "", kNumber, 170, 30, 50, 12},
    {WC_BUTTON, IDC_SPEED_GROUP, "Stitch speed", WS_CHILD | BS_GROUPBOX, 7, 54, 250, 46},
    {WC_STATIC, IDC_MEDIUM_SPEED_LABEL, "Medium speed:", WS_CHILD | SS_RIGHT, 14, 68, 150, 8},
    {WC_EDIT, IDC_MEDIUM_SPEED, "", (kNumber & ~WS_VISIBLE), 170, 66, 50, 12},
    {WC_STATIC, IDC_SLOW_SPEED_LABEL, "Slow speed:", WS_CHILD | SS_RIGHT, 14, 84, 150, 8},
    {WC_EDIT, IDC_SLOW_SPEED, "", (kNumber & ~WS_VISIBLE), 170, 82, 50, 12},
};

// The last choice is a check box, not a third radio button, so it can be ticked whichever radio
// button is selected. Its WS_GROUP ends the radio group, and its indent places it under the
// "always" choice.
const DialogItem kImportArtwork[] = {
    {WC_BUTTON, IDC_PALETTE_GROUP, "Add to palette when importing artwork", kGroup, 7, 2, 250, 74},
    {WC_BUTTON, IDC_NEVER_ADD, "Never add to palette", kFirstRadio, 14, 16, 200, 10},
    {WC_BUTTON, IDC_ALWAYS_ADD, "Always add to palette", kRadio, 14, 30, 200, 10},
    {WC_BUTTON, IDC_ASK_ADD, "Ask if number of colours exceeds:", kCheck | WS_GROUP, 24, 46, 140, 10},
    {WC_EDIT, IDC_COLOUR_COUNT, "", kNumber, 170, 45, 40, 12},
};

// The three conversion lists and the thickness list are unsorted, so an entry's index follows the
// order of adding. The thickness label is split over two static rows at 79 and 89, with its list
// between them at 84. The two inner frames (140 to 180) lie within the outer one (128 to 186).
const DialogItem kVelmora[] = {
    {WC_BUTTON, 30639, "When adding artwork from Velmora", kGroup, 7, 2, 250, 122},
    {WC_BUTTON, IDC_ALL_ARTWORK, "Convert everything to artwork", kCheck, 14, 14, 200, 10},
    {WC_STATIC, 30643, "Convert fill shapes to:", kChild, 14, 31, 110, 8},
    {WC_COMBOBOX, IDC_FILL_MODE, "", kDropList, 130, 29, 120, 100},
    {WC_STATIC, 30644, "Convert outline shapes to:", kChild, 14, 47, 110, 8},
    {WC_COMBOBOX, IDC_OUTLINE_MODE, "", kDropList, 130, 45, 120, 100},
    {WC_STATIC, 30645, "Convert thick outline shapes to:", kChild, 14, 63, 110, 8},
    {WC_COMBOBOX, IDC_THICK_MODE, "", kDropList, 130, 61, 120, 100},
    {WC_STATIC, 30646, "Treat outlines as thick", kChild, 14, 79, 110, 8},
    {WC_STATIC, 30648, "when thickness is more than:", kChild, 14, 89, 110, 8},
    {WC_COMBOBOX, IDC_THICKNESS, "", kDropList, 130, 84, 120, 100},
    {WC_BUTTON, IDC_AUTO_STARTSTOP, "Auto start/stop", kCheck, 14, 106, 200, 10},
    {WC_BUTTON, 30635, "Transaction options", kGroup, 7, 128, 250, 58},
    {WC_BUTTON, 30636, "From Velmora", kGroup, 14, 140, 115, 40},
    {WC_BUTTON, IDC_SELECTION_ONLY, "Selection only", kCheck, 20, 152, 100, 10},
    {WC_BUTTON, IDC_RESYNC, "Re-synchronize", kCheck, 20, 165, 100, 10},
    {WC_BUTTON, 30637, "To Velmora", kGroup, 135, 140, 115, 40},
    {WC_BUTTON, IDC_REFRESH, "Refresh Velmora", kCheck, 141, 152, 105, 10},
    {WC_BUTTON, IDC_SHOW_DIALOG, "Show this during transactions", kCheck, 141, 165, 105, 10},
};

// The density field uses kEdit, as in kMelcoCondensed, so its text is left-aligned and not limited
// to digits.
const DialogItem kStitchGen[] = {
    {WC_STATIC, IDC_DESIGN_DENSITY_LABEL, "Default design density:", kChild, 7, 9, 90, 8},
    {WC_EDIT, IDC_DESIGN_DENSITY, "", kEdit, 100, 7, 70, 12},
    {WC_BUTTON, IDC_GEN_RIGHT_CLICK, "Generate stitches on right click", kCheck, 7, 28, 250, 10},
    {WC_BUTTON, IDC_GEN_NODE_EDIT, "Generate stitches after node edit", kCheck, 7, 42, 250, 10},
    {WC_BUTTON, IDC_GEN_ENVELOPE, "Generate stitches after editing envelope", kCheck, 7, 56, 250, 10},
    {WC_BUTTON, IDC_GEN_BEADS, "Generate stitches after editing beads", kCheck, 7, 70, 250, 10},
};

// Three independent radio groups: two units of measurement, three embroidery units and three
// density units. If IDC_EMB_MM were a plain kRadio, choosing it would clear the metric or imperial
// choice above. WS_GROUP on the last check box ends the third group.
const DialogItem kUnits[] = {
    {WC_BUTTON, 30371, "Units of measurement", kGroup, 7, 2, 250, 42},
    {WC_BUTTON, IDC_METRIC, "Metric (mm)", kFirstRadio, 14, 14, 200, 10},
    {WC_BUTTON, IDC_IMPERIAL, "Imperial (inch)", kRadio, 14, 28, 200, 10},
    {WC_BUTTON, 30385, "Embroidery setting units", kGroup, 7, 48, 250, 56},
    {WC_BUTTON, IDC_EMB_MM, "Millimeters", kFirstRadio, 14, 60, 200, 10},
    {WC_BUTTON, IDC_EMB_POINTS, "Points", kRadio, 14, 74, 200, 10},
    {WC_BUTTON, IDC_EMB_INCHES, "Inches", kRadio, 14, 88, 200, 10},
    {WC_BUTTON, 30380, "Units of density", kGroup, 7, 108, 250, 56},
    {WC_BUTTON, IDC_DENSITY_MM, "Millimeters", kFirstRadio, 14, 120, 200, 10},
    {WC_BUTTON, IDC_DENSITY_POINTS, "Points", kRadio, 14, 134, 200, 10},
    {WC_BUTTON, IDC_DENSITY_SPI, "Stitches per inch (SPI)", kRadio, 14, 148, 200, 10},
    {WC_BUTTON, IDC_ABSOLUTE_DENSITY, "Absolute density", kCheck | WS_GROUP, 7, 170, 200, 10},
};

// ES_NUMBER keeps letters, signs and decimal points from being typed, but sets no range: 0 and 999
// can both be entered. The percent sign is a separate label, so the field's text is the bare
// number.
const DialogItem kText[] = {
    {WC_STATIC, IDC_BRIDGE_RISE_LABEL, "Default bridge rise:", kChild, 7, 9, 80, 8},
    {WC_EDIT, IDC_BRIDGE_RISE, "", kNumber | ES_NUMBER, 90, 7, 40, 12},
    {WC_STATIC, 30353, "%", kChild, 134, 9, 10, 8},
};

// No WS_GROUP follows the two angle buttons, so their group runs to the end of the table. A radio
// button appended here would join it unless it starts a group of its own.
const DialogItem kMelcoCondensed[] = {
    {WC_STATIC, IDC_CONDENSED_DENSITY_LABEL, "Default density:", kChild, 7, 9, 70, 8},
    {WC_EDIT, IDC_CONDENSED_DENSITY, "", kEdit, 80, 7, 70, 12},
    {WC_BUTTON, 30362, "Fill angle", kGroup, 7, 26, 250, 42},
    {WC_BUTTON, IDC_AVERAGE_ANGLE, "Use average fill angle", kFirstRadio, 14, 38, 200, 10},
    {WC_BUTTON, IDC_FIRST_LINE_ANGLE, "Use angle of first line", kRadio, 14, 52, 200, 10},
};

// What to print and at what size are separate radio groups, so IDC_ACTUAL_SIZE must keep
// kFirstRadio. The scale field stands beside "Scale design" on screen but comes after "Fit to
// page" in the table: its WS_GROUP would otherwise cut the last size choice off from the other
// two.
const DialogItem kPrint[] = {
    {WC_BUTTON, 1000, "Print design as", kGroup, 7, 2, 250, 42},
    {WC_BUTTON, IDC_PRINT_OUTLINES, "Outlines", kFirstRadio, 14, 14, 200, 10},
    {WC_BUTTON, IDC_PRINT_STITCHES, "Stitches", kRadio, 14, 28, 200, 10},
    {WC_BUTTON, IDC_ACTUAL_SIZE, "Print actual size", kFirstRadio, 14, 52, 200, 10},
    {WC_BUTTON, IDC_SCALE_DESIGN, "Scale design", kRadio, 14, 66, 80, 10},
    {WC_BUTTON, IDC_FIT_TO_PAGE, "Fit to page", kRadio, 14, 80, 200, 10},
    {WC_EDIT, IDC_SCALE, "", kNumber | ES_NUMBER | WS_GROUP, 100, 65, 40, 12},
    {WC_STATIC, 30563, "%", kChild, 144, 67, 10, 8},
};

// The check boxes need no WS_GROUP because they come before the radio buttons; the ghost size
// group starts at its own first button and runs to the end of the table.
const DialogItem kPrintImages[] = {
    {WC_BUTTON, IDC_SIMPLIFY, "Simplify", kCheck, 7, 7, 120, 10},
    {WC_BUTTON, IDC_HIDE_JUMPS, "Hide jumps", kCheck, 7, 21, 120, 10},
    {WC_BUTTON, IDC_PRINT_HOOP, "Print hoop", kCheck, 7, 35, 120, 10},
    {WC_BUTTON, IDC_HIDE_CROSSHAIRS, "Hide crosshairs", kCheck, 7, 49, 120, 10},
    {WC_BUTTON, IDC_EXTEND_CROSSHAIRS, "Extend crosshairs", kCheck, 7, 63, 120, 10},
    {WC_BUTTON, IDC_PRINT_3D, "Print 3-D", kCheck, 7, 77, 120, 10},
    {WC_BUTTON, IDC_PRINT_IMAGES, "Print images", kCheck, 7, 91, 120, 10},
    {WC_BUTTON, IDC_PRINT_GHOST, "Print design ghost", kCheck, 7, 105, 120, 10},
    {WC_BUTTON, IDC_GHOST_GROUP, "Ghost size", kGroup, 7, 119, 120, 56},
    {WC_BUTTON, IDC_GHOST_SMALL, "Small", kFirstRadio, 14, 131, 100, 10},
    {WC_BUTTON, IDC_GHOST_MEDIUM, "Medium", kRadio, 14, 145, 100, 10},
    {WC_BUTTON, IDC_GHOST_LARGE, "Large", kRadio, 14, 159, 100, 10},
};

// Makes each box 120 by 10 units, so a use gives only id, text and position. With columns at 7 and
// 135 the left one ends at 127 and the right one at 255, inside the page width of 264.
#define WS_BOX(id, text, x, y) \
    { WC_BUTTON, id, text, kCheck, x, y, 120, 10 }
// Tabbing runs down the 14 boxes on the left, then the 13 on the right. The ids follow neither
// screen order nor an unbroken sequence (30539, 30533, 30571 come first), so code cannot work out
// a box's id from its position.
const DialogItem kPrintWorksheets[] = {
    WS_BOX(30539, "Company name", 7, 4),
    WS_BOX(30533, "Design name", 7, 17),
    WS_BOX(30571, "Add to every page", 17, 30),
    WS_BOX(30535, "Design dimension", 7, 43),
    WS_BOX(30536, "Thread changes", 7, 56),
    WS_BOX(30534, "Stitch count", 7, 69),
    WS_BOX(30548, "Creation date", 7, 82),
    WS_BOX(30537, "Estimate cost", 7, 95),
    WS_BOX(30559, "Bar coded design name", 7, 108),
    WS_BOX(30558, "Customer name", 7, 121),
    WS_BOX(30544, "Design origin", 7, 134),
    WS_BOX(30565, "Scale", 7, 147),
    WS_BOX(30553, "Number of stops", 7, 160),
    WS_BOX(30542, "Number of trims", 7, 173),
    WS_BOX(30556, "Cording info", 135, 4),
    WS_BOX(30545, "Thread usage", 135, 17),
    WS_BOX(30555, "Sequin info", 135, 30),
    WS_BOX(30546, "Bobbin usage", 135, 43),
    WS_BOX(30554, "Borer info", 135, 56),
    WS_BOX(30538, "Thread sequence", 135, 69),
    WS_BOX(30568, "Palette name", 135, 82),
    WS_BOX(30580, "Recipe name", 135, 95),
    WS_BOX(30577, "Hoop name", 135, 108),
    WS_BOX(30578, "Hoop size", 135, 121),
    WS_BOX(30560, "Commands", 135, 134),
    WS_BOX(30543, "Design notes", 135, 147),
    WS_BOX(30579, "Thread map", 135, 160),
};
#undef WS_BOX

// The two bordered fields are static controls, so the user cannot type in them; they start empty
// and change only when code sets their text.
const DialogItem kPrintFonts[] = {
    {WC_STATIC, IDC_PRINT_FONT, "", kChild | WS_BORDER, 7, 9, 170, 12},
    {WC_BUTTON, IDC_FONT_BUTTON, "Font...", kChild | WS_TABSTOP, 185, 8, 70, 14},
    {WC_STATIC, IDC_BARCODE_FONT, "", kChild | WS_BORDER, 7, 31, 170, 12},
    {WC_BUTTON, IDC_BARCODE_FONT_BUTTON, "Bar Code Font...", kChild | WS_TABSTOP, 185, 30, 70, 14},
};

// WS_GROUP on the second frame ends the pair of number buttons. The ids of the information boxes
// run from 30693 to 30699 in screen order, so id - 30693 gives a box's place from 0 to 6.
const DialogItem kPrintBarcode[] = {
    {WC_BUTTON, -1, "Number of Designs", kGroup, 7, 2, 250, 30},
    {WC_BUTTON, IDC_BARCODE_FIVE, "5", kFirstRadio, 14, 15, 40, 10},
    {WC_BUTTON, IDC_BARCODE_TEN, "10", kRadio, 60, 15, 40, 10},
    {WC_BUTTON, -1, "Print Information", kGroup | WS_GROUP, 7, 36, 250, 104},
    {WC_BUTTON, 30693, "File name", kCheck, 14, 48, 200, 10},
    {WC_BUTTON, 30694, "Design name", kCheck, 14, 61, 200, 10},
    {WC_BUTTON, 30695, "Number of stitches", kCheck, 14, 74, 200, 10},
    {WC_BUTTON, 30696, "Number of colors", kCheck, 14, 87, 200, 10},
    {WC_BUTTON, 30697, "Company name", kCheck, 14, 100, 200, 10},
    {WC_BUTTON, 30698, "Size", kCheck, 14, 113, 200, 10},
    {WC_BUTTON, 30699, "Printed date", kCheck, 14, 126, 200, 10},
};

// Both lists are sorted by text, so the index of a palette or chart can shift when another is
// added; a remembered index is no lasting key.
const DialogItem kThreadChart[] = {
    {WC_STATIC, 30681, "Default palette:", kChild, 7, 9, 70, 8},
    {WC_COMBOBOX, IDC_DEFAULT_PALETTE, "", kDropList | CBS_SORT, 80, 7, 170, 100},
    {WC_STATIC, 30684, "Default chart:", kChild, 7, 27, 70, 8},
    {WC_COMBOBOX, IDC_DEFAULT_CHART, "", kDropList | CBS_SORT, 80, 25, 170, 100},
};

// N is deduced from the array, so the item count follows the table when rows are added or removed.
// This works only with a real array; a pointer to the items would not compile.
template <size_t N>
constexpr DialogTemplate page(const char* caption, const DialogItem (&items)[N]) {
    // All pages share the size 264 by 244, so a table's rows have to stay within it whatever page
    // they are for.
    return DialogTemplate{kPageStyle, caption, "MS Sans Serif", 8, 0, 0, 264, 244, items, static_cast<int>(N)};
}

// Pairs a layout with its resource id, which has to be the templateId that the page hands to the
// UserSettingsPage constructor.
struct Registered {
    int id;
    DialogTemplate t;
};
// A new page needs a row here as well as its table, otherwise its layout is never registered.
// Captions with "::" put the parent page's name first, as in "Print::Images".
const Registered kTemplates[] = {
    {kGeneralPage, page("General", kGeneral)},
    {kEnvironmentPage, page("Environment", kEnvironment)},
    {kEnvDisplayPage, page("Environment::Display", kEnvDisplay)},
    {kEnvWarningsPage, page("Environment::Warnings", kEnvWarnings)},
    {kFileLocationsPage, page("File Locations", kFileLocations)},
    {kDrawingPage, page("Drawing", kDrawing)},
    {kImportArtworkPage, page("Import Artwork", kImportArtwork)},
    {kVelmoraPage, page("Velmora", kVelmora)},
    {kStitchGenPage, page("Stitch Generation", kStitchGen)},
    {kThreadChartPage, page("Thread Charts", kThreadChart)},
    {kPrintPage, page("Print", kPrint)},
    {kPrintImagesPage, page("Print::Images", kPrintImages)},
    {kPrintWorksheetsPage, page("Print::Worksheets", kPrintWorksheets)},
    {kPrintFontsPage, page("Print::Fonts", kPrintFonts)},
    {kPrintBarcodePage, page("Print::Barcode List", kPrintBarcode)},
    {kUnitsPage, page("Units", kUnits)},
    {kTextPage, page("Text", kText)},
    {kMelcoCondensedPage, page("Melco Condensed", kMelcoCondensed)},
};
}  // namespace

// Called by each UserSettingsPage constructor, so the whole set is passed again for every page
// that is built; the registration has to cope with ids it already holds.
void registerTemplates() {
    // MAKEINTRESOURCE packs the id into the low 16 bits of a pointer, so page ids must not exceed
    // 65535. r refers to the entry in kTemplates itself, which lasts as long as the program.
    for (const auto& r : kTemplates) platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(r.id), r.t);
}

}  // namespace usersettings
