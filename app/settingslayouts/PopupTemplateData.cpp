// The templates of the option popups: the five underlay popups, the corner
// settings, the short-stitch frame with its two child views and the fur
// zig-zag popup, each control with its id, kind, text, style and place in
// dialog units, in template (tab) order.
#include "settingslayouts/CSettingPopup.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace {
// Button style words of the templates.
constexpr DWORD kPopupTemplateDataPushLike = 0x1000, kPopupTemplateDataLeftText = 0x20;
// Part of each item style below, since a dialog control without WS_VISIBLE is created hidden.
constexpr DWORD kVis = WS_VISIBLE;
// WS_GROUP on a label closes the group before it, so the arrow keys don't run on from one field's
// controls into the next. Labels have no WS_TABSTOP and the Tab key passes over them.
constexpr DWORD kLText = SS_LEFT | WS_GROUP | kVis, kRText = SS_RIGHT | WS_GROUP | kVis;
// ES_AUTOHSCROLL lets the text grow beyond the width of the box; without it typing would stop at
// the right edge.
constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | kVis;
// CBS_DROPDOWN keeps an edit field, so the user can type as well as pick. The height given to such
// a combo includes its open list, which is why the items below have 60 or 70 units' room in width
// but 60 in height, against 12 for an edit.
constexpr DWORD kCombo = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | kVis;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | kVis;
// A check box that looks like a push button and stays pressed while ticked. Its state is still
// read and set as a check, just as with kCheck.
constexpr DWORD kApply = BS_AUTOCHECKBOX | kPopupTemplateDataPushLike | WS_TABSTOP | kVis;
// The default style marks the button that the Enter key presses; it goes with the OK buttons that
// have the id IDOK.
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | kVis, kDefPush = BS_DEFPUSHBUTTON | WS_TABSTOP | kVis;
constexpr DWORD kGroup = BS_GROUPBOX | kVis;
// A framed window with a title bar and a close box, for the templates that open on their own.
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// DS_CONTROL makes the child dialog act as part of its parent, so that Tab moves through the
// controls of both. WS_VISIBLE is absent, so a child starts hidden.
constexpr DWORD kChild = WS_CHILD | DS_CONTROL;

// Contour: a group box outside the visible area, as in every underlay popup
// but the lattice one, so that no frame is seen around the fields.
constexpr DialogItem kContour[] = {
    {WC_STATIC, 116, "Repeats:", kLText, 10, 12, 84, 8},
    {WC_EDIT, 115, "", kEdit, 98, 10, 70, 12},
    {WC_STATIC, 117, "Drop Run Stitch:", kLText, 10, 30, 84, 8},
    {WC_COMBOBOX, 118, "", kCombo, 98, 28, 70, 60},
    {WC_STATIC, 119, "Max Chord Gap distance:", kLText, 10, 48, 86, 8},
    {WC_EDIT, 114, "", kEdit, 98, 46, 70, 12},
    {WC_STATIC, 1171, "Min Stitch Length", kLText, 10, 66, 84, 8},
    {WC_EDIT, 1172, "", kEdit, 98, 64, 70, 12},
    {WC_STATIC, 122, "Inset B", kLText, 10, 84, 84, 8},
    {WC_EDIT, 113, "", kEdit, 98, 82, 70, 12},
    {WC_BUTTON, 123, "OK", kPush, 36, 128, 50, 14},
    {WC_BUTTON, 124, "Cancel", kPush, 98, 128, 50, 14},
    {WC_BUTTON, -1, "Contour", kGroup, 200, 0, 60, 40},
};
// The group box starts at x 210 while the dialog is 197 units wide. The override check has its
// text on the left and ends at 110, with its blank apply box following at 114. OK and Cancel have
// ids of their own, so a click on OK arrives as command 1059 and not as IDOK.
constexpr DialogItem kParallel[] = {
    {WC_STATIC, 1051, "Connection end:", kLText, 10, 12, 84, 8},
    {WC_COMBOBOX, 1047, "", kCombo, 98, 10, 88, 60},
    {WC_STATIC, 1055, "Angle:", kLText, 10, 30, 84, 8},
    {WC_EDIT, 1057, "", kEdit, 98, 28, 60, 12},
    {WC_BUTTON, 1195, "Override Parallel Pattern", kCheck | kPopupTemplateDataLeftText, 10, 48, 100, 10},
    {WC_BUTTON, 1196, "", kApply, 114, 48, 12, 10},
    {WC_STATIC, 1053, "Pattern type:", kLText, 10, 66, 84, 8},
    {WC_COMBOBOX, 1054, "", kCombo, 98, 64, 88, 60},
    {WC_BUTTON, 1059, "OK", kPush, 40, 100, 50, 14},
    {WC_BUTTON, 1061, "Cancel", kPush, 104, 100, 50, 14},
    {WC_BUTTON, -1, "Parallel", kGroup, 210, 0, 60, 40},
};
// Ids have to be unique within one dialog but not across dialogs: 1036 and 1039 occur here and
// again in the standard short-stitch view, where 1036 is a label.
constexpr DialogItem kPerpendicular[] = {
    {WC_STATIC, 1063, "Number of Lines:", kLText, 10, 12, 84, 8},
    {WC_EDIT, 1036, "", kEdit, 98, 10, 60, 12},
    {WC_STATIC, 1073, "Connection end:", kLText, 10, 30, 84, 8},
    {WC_COMBOBOX, 1065, "", kCombo, 98, 28, 84, 60},
    {WC_STATIC, 1071, "Drop Run Stitch:", kLText, 10, 48, 84, 8},
    {WC_COMBOBOX, 1067, "", kCombo, 98, 46, 84, 60},
    {WC_STATIC, 1069, "Max Chord Gap distance:", kLText, 10, 66, 86, 8},
    {WC_EDIT, 1039, "", kEdit, 98, 64, 60, 12},
    {WC_STATIC, 1173, "Min Stitch Length", kLText, 10, 84, 84, 8},
    {WC_EDIT, 1169, "", kEdit, 98, 82, 60, 12},
    {WC_BUTTON, 1181, "OK", kPush, 38, 112, 50, 14},
    {WC_BUTTON, 1182, "Cancel", kPush, 102, 112, 50, 14},
    {WC_BUTTON, -1, "Perpendicular", kGroup, 206, 0, 60, 40},
};
// Built like the parallel popup, with the override check 1194 and its apply box 1193 on one line.
// The group box at x 220 lies beyond the dialog's width of 207.
constexpr DialogItem kZigZag[] = {
    {WC_STATIC, 1079, "Angle:", kLText, 10, 12, 84, 8},
    {WC_EDIT, 1078, "", kEdit, 98, 10, 60, 12},
    {WC_BUTTON, 1194, "Override ZigZag Pattern", kCheck | kPopupTemplateDataLeftText, 10, 30, 100, 10},
    {WC_BUTTON, 1193, "", kApply, 114, 30, 12, 10},
    {WC_STATIC, 1080, "Pattern type:", kLText, 10, 48, 84, 8},
    {WC_COMBOBOX, 1083, "", kCombo, 98, 46, 96, 60},
    {WC_BUTTON, 1076, "OK", kPush, 44, 100, 50, 14},
    {WC_BUTTON, 1077, "Cancel", kPush, 110, 100, 50, 14},
    {WC_BUTTON, -1, "Zig Zag", kGroup, 220, 0, 60, 40},
};
// The apply box 1183 belongs to the "Full Lattice" check, which ends at x 80, four units before
// it. Being the last item it comes after Cancel in the tab order, though it is drawn beside the
// check.
constexpr DialogItem kLattice[] = {
    {WC_STATIC, 1162, "Connection end:", kLText, 10, 12, 84, 8}, {WC_COMBOBOX, 1158, "", kCombo, 98, 10, 96, 60},
    {WC_STATIC, 1163, "Angle:", kLText, 10, 30, 84, 8},          {WC_EDIT, 1159, "", kEdit, 98, 28, 60, 12},
    {WC_BUTTON, 1157, "Full Lattice", kCheck, 10, 46, 70, 10},   {WC_BUTTON, 1160, "OK", kPush, 46, 62, 50, 14},
    {WC_BUTTON, 1161, "Cancel", kPush, 112, 62, 50, 14},         {WC_BUTTON, 1183, "", kApply, 84, 46, 12, 10},
};
// The three range rows are 18 units apart, each with two edits and a combo. For row n the ids are
// 999 + 2n, 1000 + 2n and 1006 + n, so row 2 has 1003, 1004 and 1008. The tolerance edit 1022
// stands after Cancel and is reached last by Tab, although it is drawn above the buttons.
constexpr DialogItem kCorner[] = {
    {WC_BUTTON, 1000, "Ranges", kGroup, 7, 7, 266, 86},
    {WC_STATIC, 1010, "From:", kLText, 64, 20, 40, 8},
    {WC_STATIC, 1011, "To:", kLText, 124, 20, 40, 8},
    {WC_STATIC, 1012, "Range 1:", kLText, 16, 34, 44, 8},
    {WC_EDIT, 1001, "", kEdit, 64, 32, 52, 12},
    {WC_EDIT, 1002, "", kEdit, 124, 32, 52, 12},
    {WC_COMBOBOX, 1007, "", kCombo, 184, 32, 80, 60},
    {WC_STATIC, 1013, "Range 2:", kLText, 16, 52, 44, 8},
    {WC_EDIT, 1003, "", kEdit, 64, 50, 52, 12},
    {WC_EDIT, 1004, "", kEdit, 124, 50, 52, 12},
    {WC_COMBOBOX, 1008, "", kCombo, 184, 50, 80, 60},
    {WC_STATIC, 1014, "Range 3:", kLText, 16, 70, 44, 8},
    {WC_EDIT, 1005, "", kEdit, 64, 68, 52, 12},
    {WC_EDIT, 1006, "", kEdit, 124, 68, 52, 12},
    {WC_COMBOBOX, 1009, "", kCombo, 184, 68, 80, 60},
    {WC_BUTTON, 1021, "Corner Settings", kGroup, 7, 102, 266, 96},
    {WC_STATIC, 1018, "Auto-Turn Distance:", kLText, 16, 118, 110, 8},
    {WC_EDIT, 1015, "", kEdit, 136, 116, 64, 12},
    {WC_STATIC, 1019, "Capped Overlap Distance:", kLText, 16, 136, 110, 8},
    {WC_EDIT, 1016, "", kEdit, 136, 134, 64, 12},
    {WC_STATIC, 1020, "Mitered Overlap Distance:", kLText, 16, 154, 110, 8},
    {WC_EDIT, 1017, "", kEdit, 136, 152, 64, 12},
    {WC_BUTTON, IDOK, "OK", kDefPush, 80, 214, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", kPush, 150, 214, 50, 14},
    {WC_STATIC, 1023, "Corner distance tolerance:", kLText, 16, 172, 110, 8},
    {WC_EDIT, 1022, "", kEdit, 136, 170, 64, 12},
};
// Labels are right-aligned and end at x 104, six units before the fields at 110. They sit two
// units lower than their fields, which centres 8 units of text on a 12-unit box. The buttons send
// 3008 and 3009, not IDOK and IDCANCEL.
constexpr DialogItem kFurZigZag[] = {
    {WC_COMBOBOX, 3005, "", kCombo, 110, 10, 110, 60},
    {WC_STATIC, 3006, "Zig-zag style", kRText, 10, 12, 94, 8},
    {WC_STATIC, 3003, "Zig-zag range:", kRText, 10, 32, 94, 8},
    {WC_EDIT, 3004, "", kEdit, 110, 30, 60, 12},
    {WC_STATIC, 3002, "Zig-zag random range:", kRText, 10, 52, 94, 8},
    {WC_EDIT, 3001, "", kEdit, 110, 50, 60, 12},
    {WC_BUTTON, 3008, "OK", kPush, 70, 124, 50, 14},
    {WC_BUTTON, 3009, "Cancel", kPush, 134, 124, 50, 14},
};
// The short-stitch frame: the switch between its views above the child
// that shows (placed at 0,37); the value box and its apply box share a spot
// until the frame moves them.
constexpr DialogItem kShortStitchFrame[] = {
    {WC_STATIC, 1043, "Show standard settings", kRText, 8, 14, 96, 8},
    {WC_BUTTON, 1042, "", kCheck | kPopupTemplateDataLeftText, 108, 13, 12, 10},
    {WC_BUTTON, 1044, "", kApply, 108, 13, 12, 10},
};
// The four edits come before most of their labels, but Tab still goes down the screen, since their
// own order is 8, 26, 44, 62 from the top. Each label's id is one less than its edit's.
constexpr DialogItem kShortStitchStandard[] = {
    {WC_STATIC, 1034, "Min. spacing allowance:", kRText, 8, 10, 90, 8},
    {WC_EDIT, 1035, "", kEdit, 104, 8, 60, 12},
    {WC_EDIT, 1037, "", kEdit, 104, 26, 60, 12},
    {WC_EDIT, 1039, "", kEdit, 104, 44, 60, 12},
    {WC_EDIT, 1041, "", kEdit, 104, 62, 60, 12},
    {WC_STATIC, 1036, "Target spacing:", kRText, 8, 28, 90, 8},
    {WC_STATIC, 1038, "Min. stitch length:", kRText, 8, 46, 90, 8},
    {WC_STATIC, 1040, "Parallel threshold:", kRText, 8, 64, 90, 8},
    {WC_BUTTON, IDOK, "OK", kDefPush, 30, 118, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", kPush, 92, 118, 50, 14},
};
// Offset cells: row r (1 to 5), stitch k, in the columns of the heads.
constexpr short cellX(int k) { return static_cast<short>(32 + (k - 1) * 42); }
// Row 1 is at 96 and row 5 at 96 + 4 * 24 = 192. With a height of 12 the last row ends at 204,
// inside the group box, which ends at 46 + 174 = 220.
constexpr short rowY(int r) { return static_cast<short>(96 + (r - 1) * 24); }
// Cells are 38 wide on a pitch of 42, which leaves a gap of 4. The fifth column starts at 200 and
// ends at 238, within the group box's right edge at 250.
#define CELL(id, r, k) \
    { WC_EDIT, id, "", kEdit, cellX(k), rowY(r), 38, 12 }
// The head ends at x 28, four units before the first cell, and is moved down by 2 to centre its
// text on the row.
#define ROWHEAD(id, r, text) \
    { WC_STATIC, id, text, kRText, 14, static_cast<short>(rowY(r) + 2), 14, 8 }
// The cells form a triangle: row r has r of them, with ids running on from 1005 row by row. Row 4
// therefore starts at 1005 + 1 + 2 + 3 = 1011. The dialog turns an id into a table index by
// subtracting 1005, so these ids must stay consecutive and in this order. WS_GROUP on 1002 opens
// the radio group and on 1033 ends it, so that "Absolute" and "Percentage" exclude each other. The
// apply box 1033 starts on the same spot as "Random".
constexpr DialogItem kShortStitchOther[] = {
    {WC_STATIC, 1020, "Min. spacing allowance:", kLText, 10, 10, 100, 8},
    {WC_EDIT, 1000, "", kEdit, 120, 8, 60, 12},
    {WC_STATIC, 1021, "Max. number of offsets: ", kLText, 10, 28, 100, 8},
    {WC_EDIT, 1001, "", kEdit, 120, 26, 60, 12},
    {WC_BUTTON, 1022, "Short stitch offsets", kGroup, 6, 46, 244, 174},
    {WC_BUTTON, 1002, "Absolute", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | kVis, 16, 60, 60, 10},
    {WC_BUTTON, 1003, "Percentage", BS_AUTORADIOBUTTON | WS_TABSTOP | kVis, 82, 60, 60, 10},
    {WC_BUTTON, 1033, "", kApply | WS_GROUP, 176, 60, 12, 10},
    {WC_BUTTON, 1004, "Random", kCheck, 176, 60, 54, 10},
    {WC_STATIC, 1023, "Stitch 1", kLText, cellX(1), 80, 40, 8},
    {WC_STATIC, 1024, "Stitch 2", kLText, cellX(2), 80, 40, 8},
    {WC_STATIC, 1025, "Stitch 3", kLText, cellX(3), 80, 40, 8},
    {WC_STATIC, 1026, "Stitch 4", kLText, cellX(4), 80, 40, 8},
    {WC_STATIC, 1027, "Stitch 5", kLText, cellX(5), 80, 40, 8},
    ROWHEAD(1028, 1, "1"),
    CELL(1005, 1, 1),
    ROWHEAD(1029, 2, "2"),
    CELL(1006, 2, 1),
    CELL(1007, 2, 2),
    ROWHEAD(1030, 3, "3"),
    CELL(1008, 3, 1),
    CELL(1009, 3, 2),
    CELL(1010, 3, 3),
    ROWHEAD(1031, 4, "4"),
    CELL(1011, 4, 1),
    CELL(1012, 4, 2),
    CELL(1013, 4, 3),
    CELL(1014, 4, 4),
    ROWHEAD(1032, 5, "5"),
    CELL(1015, 5, 1),
    CELL(1016, 5, 2),
    CELL(1017, 5, 3),
    CELL(1018, 5, 4),
    CELL(1019, 5, 5),
    {WC_BUTTON, IDOK, "OK", kDefPush, 70, 246, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", kPush, 136, 246, 50, 14},
};
#undef CELL
#undef ROWHEAD

// Takes the array by reference so that its length is deduced, and an added item is counted without
// further change. A plain pointer would not compile here. For kShortStitchFrame the result is 3.
template <size_t N>
constexpr int countOf(const DialogItem (&)[N]) {
    return static_cast<int>(N);
}
// Pairs a template with the resource number under which it is registered.
struct PopupTemplate {
    int number;
    DialogTemplate dlg;
};
// Positions and sizes are in dialog units, which depend on the font, so another font or point size
// would rescale the whole dialog. The two child templates start at y 37, below the frame's own
// controls, which end at 23. Each count has to be taken from the array named beside it, or items
// would be lost or read past the end.
const PopupTemplate kTemplates[] = {
    {139, {kPopup, "Contour", "MS Sans Serif", 8, 0, 0, 184, 154, kContour, countOf(kContour)}},
    {191, {kPopup, "Parallel", "MS Sans Serif", 8, 0, 0, 197, 124, kParallel, countOf(kParallel)}},
    {192, {kPopup, "Perpendicular", "MS Sans Serif", 8, 0, 0, 193, 137, kPerpendicular, countOf(kPerpendicular)}},
    {193, {kPopup, "Zig Zag", "MS Sans Serif", 8, 0, 0, 207, 124, kZigZag, countOf(kZigZag)}},
    {194, {kPopup, "Lattice", "MS Sans Serif", 8, 0, 0, 211, 81, kLattice, countOf(kLattice)}},
    {7010, {kPopup, "Corner Settings", "MS Sans Serif", 8, 0, 0, 280, 262, kCorner, countOf(kCorner)}},
    {3007, {kPopup, "Fur zig-zag effect", "MS Sans Serif", 8, 0, 0, 254, 150, kFurZigZag, countOf(kFurZigZag)}},
    {7025,
     {kPopup, "Short Stitch Settings", "MS Sans Serif", 8, 0, 0, 256, 331, kShortStitchFrame,
      countOf(kShortStitchFrame)}},
    {7026, {kChild, "", "MS Sans Serif", 8, 0, 37, 173, 141, kShortStitchStandard, countOf(kShortStitchStandard)}},
    {7027, {kChild, "", "MS Sans Serif", 8, 0, 37, 256, 304, kShortStitchOther, countOf(kShortStitchOther)}},
};
}  // namespace

// Registers the templates under their numbers and has to run before a dialog that uses one is
// created.
void addPopupTemplates() {
    for (const PopupTemplate& t : kTemplates) {
        // Puts the number into the form of a resource name; it is an id in pointer form and must
        // not be read as text.
        LPCSTR id = MAKEINTRESOURCE(t.number);
        // A template already present under the number is kept. This also makes a repeated call
        // harmless, as the second pass finds what the first one added.
        if (!platform::resources::findDialogTemplate(id)) platform::resources::addDialogTemplate(id, t.dlg);
    }
}
