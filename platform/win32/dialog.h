// Dialogs: templates are data (a caption, styles, a font and rows of
// controls in dialog units), kept as resources of type RT_DIALOG or handed
// over directly; a dialog is one window of class "#32770" with one child
// window per row. Modal dialogs run through the automation seam
// (platform::automation::expectDialog): a script works the dialog's controls
// and ends it, so no test ever blocks.
#pragma once
#include "win32/controls.h"
#include "win32/wintypes.h"
#include <string>
#include <vector>

#define RT_DIALOG MAKEINTRESOURCE(5)

typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_CENTER = 0x800;
inline constexpr DWORD DS_CONTROL = 0x400;
// Extra window data of dialogs (GetWindowLongPtr/SetWindowLongPtr).
enum : int { DWLP_MSGRESULT = 0, DWLP_DLGPROC = 8, DWLP_USER = 16 };
enum : UINT { DM_GETDEFID = 0x0400, DM_SETDEFID = 0x0401 };

// One control of a template: a window class ("BUTTON", "EDIT", "COMBOBOX",
// "STATIC", "msctls_progress32" or any registered class), its id, text and
// style (WS_CHILD is added), and its rectangle in dialog units.
struct DialogItem {
    const char* className;
    int id;
    const char* text;
    DWORD style;
    short x, y, cx, cy;
};

// A dialog template. Its strings and rows are static data of the program
// (or of a test), not owned.
struct DialogTemplate {
    DWORD style;
    const char* caption;
    const char* fontName;
    int fontSize;  // points
    short x, y, cx, cy;
    const DialogItem* items;
    int count;
    const char* className = nullptr;  // the dialog's own class; "#32770" when null
};

// Creates the dialog: its window, one child per row, the template's font on
// each, then WM_INITDIALOG (lParam: init) to the procedure. Null when the
// window or one of its controls cannot be made.
HWND CreateDialogIndirectParam(HINSTANCE inst, const DialogTemplate* t, HWND parent, DLGPROC proc, LPARAM init);
// The same from the RT_DIALOG resource of that name (or number); null when
// there is none.
HWND CreateDialogParam(HINSTANCE inst, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM init);
inline HWND CreateDialog(HINSTANCE inst, LPCSTR name, HWND parent, DLGPROC proc) {
    return CreateDialogParam(inst, name, parent, proc, 0);
}
// Runs the dialog modally (through the automation seam) and answers what
// EndDialog was given; -1 when it cannot be made.
INT_PTR DialogBoxIndirectParam(HINSTANCE inst, const DialogTemplate* t, HWND parent, DLGPROC proc, LPARAM init);
INT_PTR DialogBoxParam(HINSTANCE inst, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM init);
// Marks the dialog ended with the result and hides it; a modal run then
// destroys it. FALSE for a window that is no dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);
// The dialog class's default handling: WM_CLOSE becomes the IDCANCEL
// command, the background is the 3-D face colour.
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);

UINT GetDlgItemText(HWND dialog, int id, LPSTR buf, int max);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
// The item's text as an integer; *ok FALSE when it is none.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* ok, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks 'check' and unchecks the other buttons first..last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp);
// The next (or previous) control with WS_TABSTOP, wrapping (a shown child
// dialog with DS_CONTROL, as a property sheet's page, counts by its own
// controls, in its place); the next control of the same WS_GROUP group.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// A dialog's keyboard, for a loop that runs it: Tab and Shift+Tab move the
// focus between tab stops, Return presses the focused push button or the
// default one, Escape presses Cancel. TRUE when the message was such a key
// of the dialog (and is handled); a control that wants the keys keeps them.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
inline BOOL IsDialogMessageA(HWND dialog, MSG* msg) { return IsDialogMessage(dialog, msg); }
// Dialog units to pixels: x * base width / 4, y * base height / 8.
BOOL MapDialogRect(HWND dialog, RECT* r);
// Base width in the low word, base height in the high word (from the screen
// metrics of the automation seam; 8 and 16 by default).
LONG GetDialogBaseUnits();

namespace platform::resources {
// Adds a dialog template resource of the program module (or, for a test,
// until the next reset). The template's data must outlive its use.
void addDialogTemplate(LPCSTR name, const DialogTemplate& t);
void addTestDialogTemplate(LPCSTR name, const DialogTemplate& t);
// The template resource of that name or number, or null.
const DialogTemplate* findDialogTemplate(LPCSTR name);
// Adds the template under that name or number unless one is there already
// (a dialog registers its own template on first use; a test's stays).
void ensureDialogTemplate(LPCSTR name, const DialogTemplate& t);
void ensureDialogTemplate(int id, const DialogTemplate& t);
}  // namespace platform::resources

namespace platform::dialogs {
// Runs a dialog already created (modeless) as a modal one: its owner is
// disabled, the next dialog script whose name is among 'names' (template
// name, the kit's class name) works it, and the dialog is destroyed with the
// result its script ended it with. A dialog ended during its set-up answers
// at once. Without a matching script: with a display open the person answers
// it there; else in strict mode (the tests') UnscriptedModal is thrown; else
// its default button answers and says so on standard error. When the script
// does not end the dialog, the dialog is destroyed and UnscriptedModal is
// thrown.
INT_PTR runModal(HWND dialog, HWND owner, const std::vector<std::string>& names);
// The template name a dialog was made from ("" when made from data).
std::string templateName(HWND dialog);
}  // namespace platform::dialogs
