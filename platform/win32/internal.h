// Internal state of the headless window manager, shared by its translation
// units (windows, queues, GDI). Not for callers outside platform/win32.
#pragma once
#include "win32/windows.h"
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct OPENFILENAME;
struct BROWSEINFO;
struct DialogTemplate;

typedef struct _cairo_surface cairo_surface_t;
namespace platform::automation {
struct Printer;
class ModalDialog;
}  // namespace platform::automation

namespace platform {
class LazyLibrary;
}  // namespace platform

namespace win32impl {

// The printing system's library (CUPS), loaded when first asked for: it and
// what it pulls in cost every process's start otherwise. Callers include
// "core/LazyLibrary.h" and reach its functions by CUPS_CALL.
platform::LazyLibrary& cupsLibrary();
#define CUPS_CALL(name) PLATFORM_LAZY_FUNCTION(win32impl::cupsLibrary(), name)

// The state a built-in control keeps in its window (controls.cpp).
struct ControlData {
    virtual ~ControlData() = default;
};

struct ClassInfo {
    WNDCLASS wc{};
    std::string name;
    std::string menuName;
    ATOM atom = 0;
};

struct Window {
    HWND handle = nullptr;
    std::string className;
    WNDPROC proc = nullptr;
    WNDCLASS cls{};
    HWND parent = nullptr;  // child windows only
    HWND owner = nullptr;   // top-level windows
    int id = 0;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{};  // parent-client coordinates for a child, screen for a top-level window
    LONG_PTR userData = 0;
    HMENU menu = nullptr;
    HMENU systemMenu = nullptr;  // top-level windows: the window menu, made on first request
    DWORD threadId = 0;
    std::vector<HWND> children;  // creation order
    bool needsPaint = false;
    bool paintedOnce = false;  // a paint has begun on it: what it drew is in its top-level window's picture
    bool eraseBackground = false;
    RECT invalid{};
    unsigned paintGeneration = 0;  // counts invalidations, so a paint can tell a new one
    bool destroying = false;
    bool minimized = false;
    bool maximized = false;                // top-level windows: filling the screen
    RECT normalRect{};                     // where a maximised window goes back to
    bool placedByDisplay = false;          // being moved or sized by the display: not told back
    bool placeOnShow = false;              // a dialog not shown yet: placed for the person at its first show
    POINT templatePlace{};                 // where its template put it
    bool captionActive = false;            // a child's caption: drawn active (WM_NCACTIVATE)
    cairo_surface_t* backing = nullptr;    // top-level windows: what was drawn
    std::unique_ptr<ControlData> control;  // built-in controls only
    HFONT font = nullptr;                  // WM_SETFONT of controls and dialogs
    // Dialogs (dialog.cpp).
    LONG_PTR dlgProc = 0;
    LONG_PTR dlgUser = 0;
    LONG_PTR dlgMsgResult = 0;
    bool isDialog = false;
    bool dlgOwnsFont = false;
    std::string dlgTemplate;
    bool dlgEnded = false;
    INT_PTR dlgResult = 0;
    // The control that had the keyboard when the dialog last became
    // inactive: it has it again when the dialog is active again.
    HWND dlgFocus = nullptr;
};

// The scroll bars a window shows around its client area: 1 the horizontal,
// 2 the vertical (scrollbar.cpp). A combo box's style bit is its list's.
int scrollBarsOf(const Window& w);
// Draws the window's shown scroll bars (nothing without any).
void paintScrollBars(HWND hwnd);
// A press on a scroll bar (hit HTHSCROLL or HTVSCROLL, the point on the
// screen): the window hears the scrolling it asks for.
void pressScrollBar(HWND hwnd, int hit, POINT screen);

struct SentMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    LRESULT result = 0;
    bool done = false;
    // A message sent without waiting: made with new, told its result (0 when
    // it never ran) and deleted by the queue.
    std::function<void(LRESULT)> onDone;
};

struct Queue {
    DWORD threadId = 0;
    std::mutex m;
    std::condition_variable cv;
    std::deque<MSG> posted;
    std::deque<SentMessage*> sent;
    bool quit = false;
    int quitCode = 0;
    DWORD lastMessageTime = 0;
    bool inSend = false;
    // Input posted, painted or timed since the thread last looked at its
    // queue: what wakes MsgWaitForMultipleObjects.
    uint64_t inputSeq = 0;
    uint64_t seenSeq = 0;
    // A menu closed on the display: the pointer is told again once the
    // posted messages are taken (pointerMovesAgainAfterMenu).
    bool pointerAgain = false;
};

// The lock over the window table. Never held while a window procedure runs,
// and never held together with the lock of the queues and timers (queue.cpp):
// a thread holding one never waits for the other.
std::recursive_mutex& lock();
std::shared_ptr<Window> find(HWND hwnd);
Queue& currentQueue();
Queue* queueOf(DWORD threadId);
HWND topLevelOf(HWND hwnd);
std::vector<HWND> allTopLevels();
// The first shown window of the thread (parents before children, top-level
// windows in their order) that needs paint and passes the filter.
HWND firstWindowNeedingPaint(DWORD threadId, HWND filter);
// The height of the menu bar along the top of a top-level window with a
// menu; 0 for any other window.
int menuBarHeight(HWND hwnd);
// Draws the menu bar of a top-level window (nothing for a window without one).
void paintMenuBar(HWND hwnd);
// The height of the caption along the top of a child window with one
// (WS_CAPTION), above its client area; 0 for any other window.
int captionHeightOf(const Window& w);
int captionHeight(HWND hwnd);
// Draws the caption of a child window that has one (caption.cpp).
void paintCaption(HWND hwnd);
// A left press on that caption at the screen point: the window follows the
// pointer inside its parent until the button is let go (Escape puts it
// back).
void dragByCaption(HWND hwnd, POINT from);
// The area (client coordinates) of the window was drawn: the windows drawn
// later over it (the later siblings of the window and of those parents of
// it that keep clear of their siblings, WS_CLIPSIBLINGS) draw their part of
// it again, so that no such window shows through one above it.
void repaintWindowsAbove(HWND painted, const RECT& area);
// A person pressed the menu bar of a top-level window at x (window
// coordinates): the item there is tracked, its pop-up shown on the display,
// and a chosen command goes to the window as WM_COMMAND.
void trackMenuBarAt(HWND top, int x);
// The keyboard's way into the menu bar of a top-level window: the item whose
// title underlines the letter (any case), or the first item for 0, opens
// its pop-up with its first row selected; on the display the arrows then
// move through the bar. Headless the pop-up is tracked as TrackPopupMenu
// tracks one. False when the window has no menu or no item has the letter.
bool keyMenu(HWND top, char letter);
// Every message handed out to the thread passes here, so that a lone Alt
// press (Alt down and up with no key or button pressed between) is told
// apart; takeLoneAlt answers whether the Alt going up now was one, once.
void noteMenuKeys(const MSG& m);
bool takeLoneAlt();
// Tracks a pop-up menu on the display from the screen point; answers the
// chosen command, 0 when none was chosen.
UINT trackPopupOnDisplay(HMENU menu, UINT flags, int x, int y, HWND owner);
// A menu on the display closed: the window now under the pointer hears
// it once the thread took what was posted so far and what that posted in
// turn (the menu's command first), as input comes after posted messages.
void pointerMovesAgainAfterMenu();
// Runs the open (or save) dialog on the display for a person: 1 with the
// chosen path and the 1-based type index, 0 when cancelled, -1 when the
// dialog cannot be made. 'filters' holds description and pattern pairs.
int runFileDialogOnDisplay(OPENFILENAME* ofn, bool open, const std::vector<std::string>& filters, std::string& chosen,
                           DWORD& filterIndex);
// The panel a file dialog's caller asked for (OFN_ENABLETEMPLATE or
// OFN_ENABLEHOOK): its template in 'panel' (null without one); answers the
// extended error when the request cannot be met, else 0.
DWORD filePanelTemplate(const OPENFILENAME& ofn, const DialogTemplate*& panel);
// A scripted run of a file dialog with a panel, played on a headless window
// (filedialog.h): kind 0 cancels, 1 chooses 'path', 2 chooses 'names' of the
// folder 'path'; a non-zero filterIndex is chosen first. Answers 1 when
// chosen (the caller then fills the OPENFILENAME), 0 when cancelled, 2 when
// the hook refused the choice, -1 when the dialog cannot be made.
struct ScriptedFileChoice {
    int kind = 0;
    std::string path;
    std::vector<std::string> names;
    DWORD filterIndex = 0;
    std::function<void(platform::automation::ModalDialog&)> panel;
};
int runFileDialogScripted(OPENFILENAME* ofn, bool open, const std::vector<std::string>& filters,
                          const ScriptedFileChoice& choice);
// The folder-browse dialog on the display, worked by the person (its
// callback told as on Windows): true with the chosen folder.
bool runFolderDialogOnDisplay(const BROWSEINFO& info, std::string& chosen);
// Offset of the window's client origin within its top-level window (below a
// menu bar).
POINT offsetInTopLevel(HWND hwnd);
// The backing surface of a top-level window, (re)made at its size.
cairo_surface_t* backingSurface(HWND topLevel);
// GDI: a DC drawing into the window's area of its top-level backing surface.
// A DC on the window's client area; with wholeWindow on its whole window, the
// non-client scroll bars included.
HDC makeWindowDC(HWND hwnd, bool wholeWindow = false);
void releaseWindowDC(HDC dc);
// GDI: a printer's context; its documents go to the printer's PDF file.
HDC makePrinterDC(const platform::automation::Printer& printer);
// What CommDlgExtendedError answers next (a common dialog's last failure).
void setCommDlgExtendedError(DWORD error);
void fireDueTimers(Queue& q);
// Removes every timer of the window (and its pending WM_TIMER).
void killWindowTimers(HWND hwnd);
// Narrows a window DC's clipping to a rectangle in the window's client
// coordinates (BeginPaint clips to the update region).
void clipWindowDC(HDC dc, const RECT& client);
DWORD nowTicks();
// The lock and the signal of the queues, timers and synchronisation objects
// (queue.cpp, sync.cpp): one lock, so a wait sees every wake-up.
std::mutex& queueMutex();
std::condition_variable& queueSignal();
// Synchronisation objects (sync.cpp), with the queue lock held: whether the
// handle is signalled (taking an auto-reset event), and whether it is one.
bool takeSignalLocked(HANDLE h);
bool isWaitableLocked(HANDLE h);
// Closes a file-mapping handle (remote.cpp); CloseHandle's other half.
BOOL closeMappingHandle(HANDLE h);
// A built-in control's window procedure by class name; null for none.
WNDPROC builtinControlProc(const std::string& lowerClassName);
// The tooltips of the dispatching thread see a window's pointer or key
// message before the window does.
void relayToTooltips(const MSG& m);
// The scroll bar control's procedure (scrollbar.cpp).
LRESULT scrollBarControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The tree view's procedure (treeview.cpp).
LRESULT treeViewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The row lists (list box, list view, tree view) answer their scroll bar
// alike (controls.cpp): the first row shown after the WM_VSCROLL request
// `wp`, from the first row `top`, with `shown` rows a page and `count` rows
// in all, for the list to keep in range; none for a request a list leaves.
std::optional<int> scrolledTopRow(WPARAM wp, int top, int shown, int count);
// The font a control draws with (its own, else the GUI font) and the height
// of a line of it (controls.cpp).
HFONT fontOf(HWND h);
int lineHeight(HWND h);
// The procedure of the dialog class "#32770" (dialog.cpp).
LRESULT dialogClassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
void destroySurface(cairo_surface_t* s);
// A top-level window of another process of this user, found through the
// per-user runtime folder; null when there is none.
HWND findRemoteWindow(LPCSTR className, LPCSTR windowName);
// Handles that stand for another process's windows (see process.h).
bool isRemoteHandle(HWND h);
bool sendRemote(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
// Sends the message to the window's thread without waiting for it: done is
// called with the result on that thread once the message ran (with 0 when
// it never can). False, and done not called, when there is no such window.
bool sendMessageAsync(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, std::function<void(LRESULT)> done);

// ---- the display back end (display.h) ----
// What the window system tells the display about its top-level windows, and
// what it asks of it. Calls come from any thread, never with the window
// table's or the queues' lock held; present comes with the GDI lock held.
// Without a display (headless) nothing is called.
class DisplayBackEnd {
public:
    virtual ~DisplayBackEnd() = default;
    // A top-level window was shown with the show command (made on the
    // display when new) or hidden (SW_HIDE).
    virtual void showWindow(HWND top, int showCommand) = 0;
    // A top-level window is destroyed, or became a child window.
    virtual void destroyWindow(HWND top) = 0;
    // A top-level window's rectangle (screen coordinates) changed.
    virtual void placeWindow(HWND top, const RECT& screen) = 0;
    // Whether the display's notice of the window's place (kDisplayPlace,
    // whose wParam is the notice's number) came after the window's last
    // placeWindow: one the display sent before it is stale, and taken it
    // would put the window back where the display no longer shows it.
    virtual bool isPlaceNoticeCurrent(HWND top, WPARAM notice) const = 0;
    virtual void setWindowText(HWND top, const std::string& text) = 0;
    // The window becomes the active one: raised and given the keyboard.
    virtual void activateWindow(HWND top) = 0;
    // Copies an area (top-level client coordinates) of the window's backing
    // surface onto the display.
    virtual void present(HWND top, cairo_surface_t* backing, const RECT& area) = 0;
    // The mouse cursor's shape: a cursor handle of LoadCursor.
    virtual void setCursor(HCURSOR cursor) = 0;
    virtual void warpPointer(int x, int y) = 0;
    // The window under the pointer hears the pointer once more, as a move
    // where it rests, behind the messages posted so far: a menu that closed
    // changes what lies under a pointer that never moved, and what its
    // command started (a tool waiting for its first event) is then told.
    virtual void pointerMovesAgain() = 0;
    // The text the layout gave a key message's key (the message's lParam
    // carries kDisplayKey); false when it has none.
    virtual bool takeKeyText(LPARAM keyData, std::string& text) = 0;
    // The connection broke: from now on nothing is shown.
    virtual bool isBroken() const = 0;
    // The display's window of a top-level window; 0 when it has none.
    virtual uint32_t displayWindowOf(HWND top) const = 0;
    // The top-level window that has the display's keyboard focus (null: none
    // of ours); false while a focus change the window system asked for has
    // not arrived yet, so that older focus events are not taken for new ones.
    virtual bool settledFocus(HWND& focused) const = 0;
    // Answers the display's ask (kDisplayPing) of the top-level window: its
    // thread has handled and shown everything before it.
    virtual void answerPing(HWND top, uint32_t ask) = 0;
    // The message pointer input the display posted (kDisplayPointerInput)
    // gives now, as the capture and the windows stand once everything before
    // it was handled; false when no window takes it. Takes the window lock:
    // never called with the queue lock held.
    virtual bool pointerMessage(const MSG& input, MSG& out) = 0;
    // The message pointerMessage gave is handed out: a press counts towards
    // a double click, and the window under the pointer shows its cursor.
    virtual void pointerMessageTaken(const MSG& input, const MSG& out) = 0;
    // Offers the text (CP1252, lines ended by CR LF) to the desktop's other
    // programs as the clipboard's text, this program owning the desktop
    // clipboard; null: this program has no text there any more.
    virtual void offerClipboardText(const std::string* text) = 0;
    // The desktop clipboard's text when another program owns it: 1 with its
    // text (CP1252, lines ended by CR LF), 0 when that program has no text
    // or does not answer in time; -1 when this program owns it or no program
    // does (the window system's own store then holds the truth).
    virtual int desktopClipboardText(std::string& text) = 0;
    // The same for the desktop's primary selection (the text last selected,
    // which a middle click pastes): this program offers the text there, and
    // reads another program's.
    virtual void offerSelectionText(const std::string& text) = 0;
    virtual int desktopSelectionText(std::string& text) = 0;
    // Offers the bytes to the desktop's other programs under the target (a
    // MIME type such as "image/png", or the name of one of this program's
    // own formats) beside what this program offers there already, taking
    // the desktop clipboard when this program does not hold it. Emptying
    // (offerClipboardText(nullptr)) takes these back too.
    virtual void offerClipboardData(const std::string& target, const std::string& bytes) = 0;
    // The same for bytes made only when another program asks for them:
    // bytes() is called on the display's thread, each time asked (the
    // caller keeps what it made).
    virtual void offerClipboardDataLater(const std::string& target, std::function<std::string()> bytes) = 0;
    // What the desktop clipboard's owner offers when it is another program:
    // 1 with the targets' names; 0 with none when nobody holds it, the
    // owner offers nothing or does not answer in time (this program's own
    // data, left from before another program took the clipboard, is stale
    // then); -1 when this program holds it (its store holds the truth).
    virtual int desktopClipboardTargets(std::vector<std::string>& targets) = 0;
    // The bytes another program offers under the target: 1 with them; 0
    // without (as above); -1 when this program holds the clipboard.
    virtual int desktopClipboardData(const std::string& target, std::string& bytes) = 0;
};
// The name a format or window message was registered under (lower case);
// empty for a number never registered.
std::string registeredName(UINT id);
// The open display, null when the window system is headless.
std::shared_ptr<DisplayBackEnd> display();
// Connects to the named X server; null (and why set) when it cannot.
std::unique_ptr<DisplayBackEnd> connectX11(const std::string& name, std::string& why);
// Messages the display posts to a window's own thread, so that the window's
// procedures run there; DispatchMessage carries them out, no procedure sees
// them. kDisplayActivate: see kTellActivation; wParam 1 active, 0 inactive.
// kDisplayPlace: lParam packs x, y, width and height as 16-bit fields from
// the lowest.
// kDisplayKeys: the key and button state (packDisplayKeys) that holds from
// the next message on; taken out of the queue with that message, never
// returned, so GetKeyState answers as of the message being handled.
// kDisplayMenuBar: a press on the window's menu bar at x (wParam, window
// coordinates).
// kDisplayKeyInput: a key typed on the display that no window has yet (hwnd:
// the top-level window it was typed in; wParam: packKeyInput; lParam: the
// key data). GetMessage and PeekMessage hand it out as that key message to
// the window keyInputTarget names then, so that a key follows the focus the
// keys typed before it moved; never returned as it is.
// kDisplayPointerInput: a move, press or release of the pointer (or its
// wheel) in a top-level window that no window has yet (hwnd: that window;
// wParam: packPointerInput; lParam: packPointerPlace). GetMessage and
// PeekMessage hand it out as the message DisplayBackEnd::pointerMessage
// gives then, so that a press that came while an earlier press still held
// the pointer reaches the window under it once that one let go; never
// returned as it is.
// kDisplayPing: the display asks whether the window's thread keeps up
// (wParam: the ask's own number). GetMessage and PeekMessage hand it out only
// once no other posted message is waiting and no window of the thread needs
// painting, so the answer says that everything before it was handled and
// shown.
enum : UINT {
    kDisplayActivate = 0x03F0,
    kDisplayPlace = 0x03F1,
    kDisplayKeys = 0x03F2,
    kDisplayMenuBar = 0x03F3,
    kDisplayKeyInput = 0x03F4,
    kDisplayPing = 0x03F5,
    kDisplayPointerInput = 0x03F6
};
static_assert(sizeof(WPARAM) >= 8 && sizeof(LPARAM) >= 8, "pointer input packs 58 bits and 64 bits");
// kDisplayPointerInput's wParam: the kind (0 move, 1 press, 2 release), the
// X button, the X key and button state and the server's time; its lParam:
// the point in the top-level window and on the screen.
constexpr WPARAM packPointerInput(int kind, uint8_t button, uint16_t state, uint32_t time) {
    return static_cast<WPARAM>(kind & 3) | (static_cast<WPARAM>(button) << 2) | (static_cast<WPARAM>(state) << 10) |
           (static_cast<WPARAM>(time) << 26);
}
constexpr int pointerInputKind(WPARAM packed) { return static_cast<int>(packed & 3); }
constexpr uint8_t pointerInputButton(WPARAM packed) { return static_cast<uint8_t>(packed >> 2); }
constexpr uint16_t pointerInputState(WPARAM packed) { return static_cast<uint16_t>(packed >> 10); }
constexpr uint32_t pointerInputTime(WPARAM packed) { return static_cast<uint32_t>(packed >> 26); }
constexpr LPARAM packPointerPlace(int16_t x, int16_t y, int16_t rootX, int16_t rootY) {
    return static_cast<LPARAM>(static_cast<uint64_t>(static_cast<uint16_t>(x)) |
                               (static_cast<uint64_t>(static_cast<uint16_t>(y)) << 16) |
                               (static_cast<uint64_t>(static_cast<uint16_t>(rootX)) << 32) |
                               (static_cast<uint64_t>(static_cast<uint16_t>(rootY)) << 48));
}
// The field (0 x, 1 y, 2 screen x, 3 screen y) of packPointerPlace.
constexpr int16_t pointerPlaceField(LPARAM packed, int field) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(packed) >> (16 * field)));
}
// kDisplayKeyInput's wParam: the key message (WM_KEYDOWN ... WM_SYSKEYUP) and
// its virtual key.
constexpr WPARAM packKeyInput(UINT keyMessage, int vk) {
    return (static_cast<WPARAM>(keyMessage) << 16) | static_cast<WPARAM>(vk & 0xFF);
}
constexpr UINT keyInputMessage(WPARAM packed) { return static_cast<UINT>(packed >> 16); }
constexpr WPARAM keyInputKey(WPARAM packed) { return packed & 0xFF; }
// Where a key typed in a top-level window of this thread goes now: the
// window with the focus when it is this thread's (unless it was left behind
// a modal window, which then has the keys), else the window typed in; null
// when that takes no keys (disabled, behind a modal window, or gone). Takes
// the window lock: never called with the queue lock held.
HWND keyInputTarget(HWND typedIn);
// A control of a property sheet's page that the keyboard gave the focus to:
// a page scrolled by the sheet's bars (it is larger than the room it has) is
// scrolled until the control is wholly in view. Nothing for other dialogs.
void showFocusOnSheet(HWND sheet, HWND control);
bool runDisplayMessage(const MSG& msg);
// The held modifiers and buttons (the virtual keys VK_SHIFT, VK_CONTROL,
// VK_MENU, VK_LBUTTON, VK_MBUTTON, VK_RBUTTON that are down) and one key
// going down or up (vk 0: none), as kDisplayKeys carries them.
WPARAM packDisplayKeys(const std::vector<int>& held, int vk, bool down);
void applyDisplayKeys(WPARAM packed);
// A key message from the display: bits 16-23 of its lParam then name the
// slot of its text (see takeKeyText).
constexpr LPARAM kDisplayKey = LPARAM(1) << 25;
// The deepest visible window of a top-level window under a point of its
// client area; the point becomes that window's client coordinates.
HWND windowAtPoint(HWND top, POINT& point);
// Activation while a display is open, as the person sees it: the active
// top-level window changes, the one active before is told first (each on its
// own thread), and the display is asked to give the new one the keyboard
// when askDisplay. Null makes none active.
void activateTopLevel(HWND top, bool askDisplay);
// The top-level window activated in place of one without an owner that
// goes while it is active: the shown, enabled window of the program that was
// active last (else the newest one), never one the going window owns nor a
// pop-up that is never activated; null when there is none.
HWND nextActiveWindow(HWND going);
// Tells a window (on its own thread) that it became active or inactive; an
// active one takes the keyboard.
void tellActivation(HWND top, bool active);
// Whether a show command activates the window it shows.
bool activatingShow(int cmd);
// kDisplayActivate with this lParam tells the window its activation; with 0
// it asks the window's thread to follow the display's keyboard focus.
constexpr LPARAM kTellActivation = 1;
// Runs fn with a top-level window's backing surface under the GDI lock.
void withBacking(HWND top, const std::function<void(cairo_surface_t*)>& fn);

// ---- message boxes (msgbox.cpp) ----
// The buttons of a message-box type, left to right (IDOK, IDCANCEL ...).
std::vector<int> boxButtons(UINT type);
// The button MB_DEFBUTTONn names; the first when the box has no such button.
int boxDefaultAnswer(UINT type);
// What Escape and the close button answer: Cancel, else No, else OK of a box
// with OK alone; 0 when the box has none of them.
int boxEscapeAnswer(UINT type);
const char* boxButtonText(int id);
// An unscripted box without a display: caption and text go to standard
// error; answers the default button.
int answerOnStandardError(const std::string& caption, const std::string& text, UINT type);
// A box on the display, answered by the person; runs its own message loop
// on the calling thread until then.
int runMessageBoxWindow(HWND owner, const std::string& caption, const std::string& text, UINT type);

// ---- modal runs on the display (modal.cpp) ----
// The one modal loop of the display, for message boxes and dialogs alike:
// runs the calling thread's messages until `ended` says so. `preTranslate`
// may take a message first (a dialog's keyboard). When nobody can answer any
// more `giveUp` ends the run before anything else is handled: with
// `quitting` true when the program is ending (the window is closed, as by
// Escape), false when the display went away or the modal window is gone.
void runModalLoop(HWND modal, const std::function<bool()>& ended, const std::function<void(bool quitting)>& giveUp,
                  const std::function<bool(MSG&)>& preTranslate = {});
// A modal dialog on the display, answered by the person; a dialog nobody can
// answer any more is cancelled.
void runDialogOnDisplay(HWND dialog);
// A modal dialog nobody can answer (no display, no script): its caption and
// default button go to standard error and the default button is pressed; a
// dialog that does not end then is cancelled.
void answerDialogOnStandardError(HWND dialog);
// A program whose window is a dialog (one without an owner), run headless
// for a picture (PLATFORM_SNAPSHOT): the dialog is rendered there, then
// closed as by its close button.
void snapshotDialogAndClose(HWND dialog, const std::string& png);

// Draws the message-box icon of the kind (MB_ICONERROR, MB_ICONQUESTION,
// MB_ICONWARNING, MB_ICONINFORMATION) as a 32 x 32 picture at (x, y).
void drawSystemIcon(HDC dc, UINT icon, int x, int y);

// Off: every figure goes through cairo, none from a remembered pattern (for
// the tests that compare both).
void setFigurePatterns(bool on);

}  // namespace win32impl
