// The one test seam of the platform layer: scripted answers for message boxes
// (and later dialogs), injected input, screen metrics, the fake clock, message
// pumping and rendering a window to PNG.
#pragma once
#include "win32/clock.h"
#include "win32/wintypes.h"
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::automation {

// A modal that no script answered. It fails the test that caused it.
struct UnscriptedModal : std::runtime_error {
    UnscriptedModal(std::string kit, std::string caption, std::string text);
    std::string kit, caption, text;
};

// The next message box whose caption or text contains 'match' (empty: any)
// ends with 'answer', in the encoding of the kit that shows it (Windows:
// IDOK/IDYES/...; the in-house window library: 0 OK, 1 Cancel, 2 Yes, 3 No).
// Scripts are used in order.
void expectMessageBox(std::string match, int answer);
// Called by a kit when it would show a message box (owner: the window it
// belongs to, may be null); answers in the kit's encoding. A waiting script
// answers first. Without one: with a display open, the box is a window there
// that the person answers; else in strict mode UnscriptedModal is thrown;
// else the caption and text go to standard error and the box's default
// button answers.
int takeMessageBox(const std::string& kit, const std::string& caption, const std::string& text, UINT type,
                   HWND owner = nullptr);
// Whether a modal that nothing answers fails (strict: the tests' default, so
// that an unexpected question fails its test) or is answered by its default
// as above. The running program turns strictness off.
void setStrictModals(bool strict);
bool strictModals();
struct ShownMessageBox {
    std::string kit, caption, text;
    UINT type;
    int answer;
};
const std::vector<ShownMessageBox>& shownMessageBoxes();
// Scripts that were never used; tear-down fails on any.
std::vector<std::string> unusedScripts();

// Input.
void setKeyDown(int vk, bool down);
bool isKeyDown(int vk);
void setCursorPos(int x, int y);

// Screen metrics: 96 dpi and a 1280 x 1024 screen by default.
struct ScreenMetrics {
    int width = 1280;
    int height = 1024;
    int dpiX = 96;
    int dpiY = 96;
    // The system font's dialog base units (GetDialogBaseUnits).
    int dialogBaseX = 8;
    int dialogBaseY = 16;
    // Colour depth of the screen and of windows on it (GetDeviceCaps
    // BITSPIXEL); a test sets 8 to stand for a palette display.
    int bitsPerPixel = 32;
};
ScreenMetrics& screenMetrics();

// Dispatches every message waiting for this thread (sent, posted, paint,
// due timers) without blocking; answers how many were dispatched. Stops after
// 100000, so a handler that keeps posting cannot hang a test.
int pumpMessages();
// How many messages other threads have sent to this thread's windows that
// wait for it to pump.
int pendingSentMessages();

// Paints the window and its visible children into an image of its size (a
// top-level window whole, with its menu bar) and writes it as PNG. False when
// the window does not exist or writing fails. With whatIsShown, a visible
// window whose picture is up to date (nothing invalid in it) is taken as it
// stands rather than painted again: a large design drawn once is not drawn
// a second time for its picture.
bool renderWindowToPng(HWND hwnd, const std::string& path, bool whatIsShown = false);
// The colour (0x00RRGGBB) of one pixel of the window as last rendered or drawn.
uint32_t pixelAt(HWND hwnd, int x, int y);
// The colours of the window's whole client area, row by row, as pixelAt
// gives them: one look-up of the window for all of them.
std::vector<uint32_t> clientPixels(HWND hwnd);
// Writes what a memory device context's bitmap holds as PNG. False for
// another kind of context or when writing fails.
bool writeDeviceToPng(HDC dc, const std::string& path);

// The headless display's instruction to a program: when the environment
// setting PLATFORM_SNAPSHOT names a PNG path, the program renders its main
// window there once it is idle and then ends. Empty when not set.
std::string headlessSnapshotPath();

}  // namespace platform::automation

// ---- pop-up menus ----
namespace platform::automation {

// The next tracked pop-up menu ends with the user choosing 'command' (0:
// dismissed without a choice). Scripts are used in order; a menu tracked
// without a script is dismissed (0). A non-zero command must be an enabled
// item of the menu or of its submenus, else UnscriptedModal (kit "menu").
void expectPopupMenu(int command);
// Whether a scripted choice waits for the next tracked pop-up menu.
bool hasPopupMenuScript();
// A menu item as it was when its menu was tracked.
struct TrackedMenuItem {
    UINT flags = 0;  // the MF_ flags it was appended with
    UINT id = 0;     // the command id; 0 for a separator and a submenu
    std::string text;
    bool separator = false;
    bool popup = false;
    std::vector<TrackedMenuItem> submenu;  // the submenu's items (popup only)
};
struct TrackedMenu {
    HWND owner = nullptr;
    int x = 0, y = 0;  // screen coordinates
    UINT flags = 0;    // the TPM_ flags
    int answer = 0;    // the command chosen, 0 for none
    std::vector<TrackedMenuItem> items;
};
// Called by the window system when it tracks a pop-up menu: records it and
// answers the scripted command, 0 without a script.
int takePopupMenu(TrackedMenu menu);
// The menus tracked since the last reset, in order.
const std::vector<TrackedMenu>& trackedMenus();
// The last tracked menu, null when none; valid until the next one or reset.
const TrackedMenu* lastTrackedMenu();
// Pop-up menu scripts that were never used.
std::vector<std::string> unusedPopupMenuScripts();

}  // namespace platform::automation

// ---- modal dialogs ----
namespace platform::automation {

// A running modal dialog as its script sees it: the script works its
// controls by id, as the user would, and ends it.
class ModalDialog {
public:
    explicit ModalDialog(HWND dialog) : hwnd_(dialog) {}
    HWND hwnd() const { return hwnd_; }
    std::string caption() const;
    // The control with the id (of the dialog, else of the page a property
    // sheet shows), or null.
    HWND item(int id) const;
    std::string text(int id) const;
    // Sets the control's text (an edit tells its parent EN_CHANGE).
    void setText(int id, const std::string& text);
    // Focuses the control, selects its text and types the characters.
    void type(int id, const std::string& text);
    // Clicks the button (BM_CLICK): check boxes and radio buttons change and
    // the parent gets BN_CLICKED.
    void click(int id);
    int check(int id) const;
    // Selects the combo box entry (by index, or the first starting with the
    // text) and tells the parent CBN_SELCHANGE; false when there is none.
    bool select(int id, int index);
    bool select(int id, const std::string& text);
    int selection(int id) const;
    // Moves the focus to the control (the old one gets its kill-focus).
    void focus(int id);
    // Ends the dialog with the result (EndDialog).
    void end(INT_PTR result);
    bool ended() const;

private:
    HWND hwnd_;
};

// The next modal dialog whose template name (or the class name of the kit's
// dialog object) is templateOrClass runs 'handler', which must end it.
// Scripts are used in order; a modal dialog without a script, or whose
// script does not end it, fails with UnscriptedModal (kit "dialog").
void expectDialog(std::string templateOrClass, std::function<void(ModalDialog&)> handler);
struct ShownDialog {
    std::vector<std::string> names;
    std::string caption;
};
const std::vector<ShownDialog>& shownDialogs();
std::vector<std::string> unusedDialogScripts();
// Whether the next dialog script is for a dialog of one of these names.
bool dialogScriptWaits(const std::vector<std::string>& names);
// Called by the window system's modal run: takes the next script if its name
// is among 'names' and runs it on the dialog; else UnscriptedModal.
void runDialogScript(HWND dialog, const std::vector<std::string>& names);

}  // namespace platform::automation
