// The display back end over X11. Each shown top-level window of the window
// system is an X window; cairo's XCB surface copies the window's backing
// surface into it. One thread reads the X events and turns them into the
// window system's messages, posted to each window's own thread, so that
// window procedures only ever run on the thread that owns the window.
#include "besko/StringConv.h"
#include "core/platform.h"
#include "win32/automation.h"
#include "win32/cursors.h"
#include "win32/display.h"
#include "win32/internal.h"
#include "win32/scrollbar.h"
#include <algorithm>
#include <array>
#include <atomic>
#include <cairo-xcb.h>
#include <cairo.h>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_cursor.h>
#include <xcb/xcb_icccm.h>
// A field of this C header is named like a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace win32impl {
namespace {

// The virtual key of a key, by the symbol its layout gives it without Shift.
// Letters and digits are their own upper-case characters and not listed.
struct KeyName {
    uint32_t keysym;
    uint8_t vk;
};
constexpr KeyName kKeys[] = {
    {0xff08, 0x08},  // BackSpace
    {0xff09, 0x09},  // Tab
    {0xfe20, 0x09},  // ISO_Left_Tab (Shift+Tab)
    {0xff0d, 0x0D},  // Return
    {0xff8d, 0x0D},  // KP_Enter
    {0xff13, 0x13},  // Pause
    {0xff1b, 0x1B},  // Escape
    {0x0020, 0x20},  // space
    {0xff55, 0x21},  // Prior (Page Up)
    {0xff56, 0x22},  // Next (Page Down)
    {0xff57, 0x23},  // End
    {0xff50, 0x24},  // Home
    {0xff51, 0x25},  // Left
    {0xff52, 0x26},  // Up
    {0xff53, 0x27},  // Right
    {0xff54, 0x28},  // Down
    {0xff61, 0x2C},  // Print
    {0xff63, 0x2D},  // Insert
    {0xffff, 0x2E},  // Delete
    {0xffeb, 0x5B},  // Super_L
    {0xffec, 0x5C},  // Super_R
    {0xff67, 0x5D},  // Menu
    {0xffaa, 0x6A},  // KP_Multiply
    {0xffab, 0x6B},  // KP_Add
    {0xffac, 0x6C},  // KP_Separator
    {0xffad, 0x6D},  // KP_Subtract
    {0xffae, 0x6E},  // KP_Decimal
    {0xffaf, 0x6F},  // KP_Divide
    {0xff95, 0x24},  // KP_Home
    {0xff96, 0x25},  // KP_Left
    {0xff97, 0x26},  // KP_Up
    {0xff98, 0x27},  // KP_Right
    {0xff99, 0x28},  // KP_Down
    {0xff9a, 0x21},  // KP_Prior
    {0xff9b, 0x22},  // KP_Next
    {0xff9c, 0x23},  // KP_End
    {0xff9d, 0x0C},  // KP_Begin (Clear)
    {0xff9e, 0x2D},  // KP_Insert
    {0xff9f, 0x2E},  // KP_Delete
    {0xffe1, 0x10},  // Shift_L
    {0xffe2, 0x10},  // Shift_R
    {0xffe3, 0x11},  // Control_L
    {0xffe4, 0x11},  // Control_R
    {0xffe9, 0x12},  // Alt_L
    {0xffea, 0x12},  // Alt_R
    {0xffe5, 0x14},  // Caps_Lock
    {0xff7f, 0x90},  // Num_Lock
    {0xff14, 0x91},  // Scroll_Lock
    {0x003b, 0xBA},  // semicolon
    {0x003d, 0xBB},  // equal
    {0x002b, 0xBB},  // plus (a key of its own on some layouts)
    {0x002c, 0xBC},  // comma
    {0x002d, 0xBD},  // minus
    {0x002e, 0xBE},  // period
    {0x002f, 0xBF},  // slash
    {0x0060, 0xC0},  // grave
    {0x005b, 0xDB},  // bracketleft
    {0x005c, 0xDC},  // backslash
    {0x005d, 0xDD},  // bracketright
    {0x0027, 0xDE},  // apostrophe
};
constexpr uint32_t kKeypadFirst = 0xff80, kKeypadLast = 0xffbd;  // keypad symbols follow Num Lock
constexpr uint32_t kKeypad0 = 0xffb0, kKeypad9 = 0xffb9;
constexpr uint32_t kF1 = 0xffbe, kF24 = 0xffd5;
constexpr uint8_t kVkNumpad0 = 0x60, kVkF1 = 0x70, kDisplayX11VkF10 = 0x79;
// The virtual key of a key that types a character but has no key of its own.
constexpr uint8_t kVkPacket = 0xE7;

constexpr uintptr_t kArrow = 32512;

// Modifier and button bits of an X event's state.
constexpr uint16_t kShiftMask = XCB_MOD_MASK_SHIFT, kControlMask = XCB_MOD_MASK_CONTROL, kAltMask = XCB_MOD_MASK_1;
constexpr uint16_t kButton1Mask = XCB_BUTTON_MASK_1, kButton2Mask = XCB_BUTTON_MASK_2, kButton3Mask = XCB_BUTTON_MASK_3;

// Mouse buttons: X button number, window messages and key.
struct Button {
    uint8_t x;
    UINT down, up, doubleClick;
    int vk;
    WPARAM mk;
};
constexpr Button kButtons[] = {
    {1, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, VK_LBUTTON, MK_LBUTTON},
    {2, WM_MBUTTONDOWN, WM_MBUTTONUP, 0x0209 /* WM_MBUTTONDBLCLK */, VK_MBUTTON, MK_MBUTTON},
    {3, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, VK_RBUTTON, MK_RBUTTON},
};
constexpr UINT kMouseHWheel = 0x020E;
constexpr int kWheelDelta = 120;
constexpr UINT kDoubleClickClass = 0x0008;  // CS_DBLCLKS
constexpr int kDoubleClickSlop = 4;

// The longest text a key may give, in bytes of UTF-8.
constexpr size_t kMaxKeyText = 64;

bool activates(int showCommand) {
    return showCommand == SW_SHOW || showCommand == SW_SHOWNORMAL || showCommand == SW_RESTORE ||
           showCommand == SW_SHOWMAXIMIZED;
}

// WM_NAME is Latin-1; the window system's texts are CP1252.
std::string latin1Of(const std::string& cp1252) {
    std::string r = cp1252;
    for (char& ch : r)
        if (static_cast<unsigned char>(ch) >= 0x80 && static_cast<unsigned char>(ch) < 0xA0) ch = '?';
    return r;
}

// A key's text as the window system's characters: UTF-8 decoded, bad
// sequences dropped, each character in CP1252 ('?' where it has none).
std::string keyCharacters(const char* utf8, size_t n) {
    PWideString wide = utf8ToWide(std::string_view(utf8, n));
    std::string out;
    for (wchar_t ch : wide) {
        if (ch == 0xFFFD || ch == 0x7F) continue;
        out += wideToStr(PWideString(1, ch)).str();
    }
    return out;
}

class X11Display final : public DisplayBackEnd {
public:
    X11Display() = default;
    ~X11Display() override;
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    bool connect(const std::string& name, std::string& why);

    void showWindow(HWND top, int showCommand) override;
    void destroyWindow(HWND top) override;
    void placeWindow(HWND top, const RECT& screen) override;
    bool isPlaceNoticeCurrent(HWND top, WPARAM notice) const override;
    void setWindowText(HWND top, const std::string& text) override;
    void activateWindow(HWND top) override;
    void present(HWND top, cairo_surface_t* backing, const RECT& area) override;
    void setCursor(HCURSOR cursor) override;
    void warpPointer(int x, int y) override;
    void pointerMovesAgain() override;
    bool takeKeyText(LPARAM keyData, std::string& text) override;
    bool isBroken() const override { return broken_; }
    uint32_t displayWindowOf(HWND top) const override;
    bool settledFocus(HWND& focused) const override;
    void answerPing(HWND top, uint32_t ask) override;
    bool pointerMessage(const MSG& input, MSG& out) override;
    void pointerMessageTaken(const MSG& input, const MSG& out) override;
    void offerClipboardText(const std::string* text) override { offerText(kClipboard, text); }
    int desktopClipboardText(std::string& text) override { return askText(kClipboard, text); }
    void offerSelectionText(const std::string& text) override { offerText(kPrimary, &text); }
    int desktopSelectionText(std::string& text) override { return askText(kPrimary, text); }
    void offerClipboardData(const std::string& target, const std::string& bytes) override;
    void offerClipboardDataLater(const std::string& target, std::function<std::string()> bytes) override;
    int desktopClipboardTargets(std::vector<std::string>& targets) override;
    int desktopClipboardData(const std::string& target, std::string& bytes) override;

private:
    struct Win {
        xcb_window_t id = 0;
        cairo_surface_t* surface = nullptr;
        int width = 1, height = 1;
        bool mapped = false;
        bool wantsFocus = false;
        bool reparented = false;
        bool fixedSize = false;
        // The number of the last request that placed or sized the window:
        // a configure notice the server numbered before it is stale.
        uint32_t placedBy = 0;
    };

    xcb_atom_t intern(const char* name);
    void setupKeyboard();
    void reloadKeymap();
    void makeWindowLocked(HWND top, Win& w);
    void setTitleLocked(const Win& w, const std::string& text);
    void focusLocked(Win& w);
    void askFocusLocked(Win& w);
    // The top-level window that takes the keyboard when this one goes: its
    // owner, when that is shown (a dialog hides while its owner is still
    // disabled; the keys are routed when they are taken, by then to the
    // enabled owner); for a window without an owner, the window that is
    // activated in its place (nextActiveWindow); null otherwise. Takes the
    // window lock: never called under m_.
    static HWND heirOf(HWND top);
    // Before a window that has (or was given) the keyboard is unmapped or
    // destroyed, its heir is given the focus in the same request stream:
    // the server never reverts the focus to the root in between, where keys
    // typed meanwhile would reach no window of this program.
    void handFocusLocked(HWND top, HWND heir);
    // The heir of a destroyed window; null when none is known.
    HWND heirOfGone(xcb_window_t id);
    void applyCursorLocked();
    HWND hwndOf(xcb_window_t id);

    void run();
    void handle(xcb_generic_event_t* ev);
    void onBroken();
    void onExpose(const xcb_expose_event_t& e);
    // `sequence` numbers the notice among this connection's requests.
    void onConfigure(const xcb_configure_notify_event_t& e, bool synthetic, uint32_t sequence);
    void onFocus(xcb_window_t window, uint8_t mode, uint8_t detail, bool in);
    void onPointer(xcb_window_t window, int16_t ex, int16_t ey, int16_t rootX, int16_t rootY, uint16_t state,
                   uint8_t button, int kind, xcb_timestamp_t time);
    void onKey(const xcb_key_press_event_t& e, bool press);
    // The messages of an X button; null for a button without any.
    static const Button* buttonOf(uint8_t button);
    void onXkb(xcb_generic_event_t* ev);
    void onSelectionRequest(const xcb_selection_request_event_t& e);
    // The two desktop selections this program offers text in and reads
    // other programs' from: the clipboard and the primary selection.
    enum Selection { kClipboard, kPrimary, kSelections };
    xcb_atom_t atomOf(Selection which) const {
        return which == kClipboard ? atoms_.clipboard : static_cast<xcb_atom_t>(XCB_ATOM_PRIMARY);
    }
    // The selection an atom names; kSelections for none of them.
    Selection selectionOf(xcb_atom_t atom) const {
        return atom == atoms_.clipboard ? kClipboard : atom == XCB_ATOM_PRIMARY ? kPrimary : kSelections;
    }
    void offerText(Selection which, const std::string* text);
    int askText(Selection which, std::string& text);
    // Makes this program the selection's owner (under m_).
    void takeSelectionLocked(Selection which);
    // An owner's answer: its type, format and bytes (format 32 values as the
    // server gives them), and whether it came whole within the bytes asked
    // for.
    struct Answer {
        xcb_atom_t type = XCB_ATOM_NONE;
        uint8_t format = 0;
        std::string bytes;
        bool whole = true;
    };
    // Asks the selection's owner for the target: -1 when this program holds
    // it (or nobody does and this program never did), 0 when there is no
    // answer, 1 with the owner's answer. An answer in pieces (INCR) is
    // gathered piece by piece, each within the time an answer may take.
    int askOwner(Selection which, xcb_atom_t target, uint32_t mostBytes, Answer& answer);
    // Reads and deletes the answer property: false without a reply.
    bool takeAnswerProperty(uint32_t mostBytes, Answer& answer);
    // Hands the bytes to the requestor's property as the answer: whole when
    // one request holds them, else in pieces (INCR) as it deletes each.
    void answerWith(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, const std::string& bytes);
    // The next piece of a transfer in pieces, once the requestor deleted
    // the last one (event thread).
    void continueTransfer(xcb_window_t requestor, xcb_atom_t property);
    // The virtual keys an event's state holds down (modifiers and buttons).
    static std::vector<int> heldKeys(uint16_t state);
    // Posts an input message after the key state it is handled with; false
    // when the window is gone.
    static bool post(HWND target, UINT msg, WPARAM wp, LPARAM lp, const std::vector<int>& held, int vk = 0,
                     bool down = false);
    uint8_t virtualKeyOf(xcb_keycode_t key);

    xcb_connection_t* c_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    xcb_visualtype_t* visual_ = nullptr;
    cairo_device_t* device_ = nullptr;
    xcb_window_t wake_ = 0;
    struct {
        xcb_atom_t protocols = 0, deleteWindow = 0, netWmName = 0, netWmPid = 0, netWmPing = 0, utf8 = 0,
                   motifHints = 0, wake = 0, clipboard = 0, targets = 0, text = 0, clipboardProperty = 0, incr = 0;
    } atoms_;
    std::string programName_;

    // Shared by every thread; innermost lock (nothing else is taken inside).
    mutable std::mutex m_;
    std::map<HWND, Win> wins_;
    std::map<xcb_window_t, HWND> byId_;
    xcb_cursor_context_t* cursorContext_ = nullptr;
    std::map<uintptr_t, xcb_cursor_t> cursors_;
    uintptr_t cursor_ = kArrow;
    std::array<std::string, 256> keyTexts_;
    uint8_t nextKeyText_ = 0;
    HWND focused_ = nullptr;         // has the keyboard focus, as the server last said
    xcb_window_t pendingFocus_ = 0;  // asked for the focus; the server has not said so yet
    // Destroyed windows whose keys may still wait in the event queue, and
    // the top-level window (its heir) they count as typed in now; a few of
    // the newest are kept.
    std::deque<std::pair<xcb_window_t, HWND>> gone_;

    // The event thread's own.
    xkb_context* xkb_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* keyState_ = nullptr;
    int32_t keyboard_ = -1;
    uint8_t xkbEvent_ = 0;
    std::map<xcb_keycode_t, uint8_t> keysDown_;  // the virtual key each held key went down as

    // Under m_, kept by the threads that take pointer input from their
    // queues: the window the pointer was last handed to, and the last press
    // (a double click's first).
    HWND pointerWindow_ = nullptr;
    struct {
        HWND window = nullptr;
        uint8_t button = 0;
        xcb_timestamp_t time = 0;
        int x = 0, y = 0;
    } lastPress_;

    // The desktop clipboard: the text this program offers there (under m_),
    // and the answer to its own last ask for another program's text.
    std::array<std::string, kSelections> offeredText_;
    std::array<bool, kSelections> offering_{};
    // Beside the clipboard's text: bytes offered under other targets (under
    // m_), and whether this program ever held each selection.
    std::map<xcb_atom_t, std::string> offeredData_;
    std::map<xcb_atom_t, std::function<std::string()>> offeredLater_;  // made when asked for
    std::array<bool, kSelections> everHeld_{};
    std::mutex askM_;
    std::condition_variable asked_;
    bool answered_ = false;
    xcb_atom_t answerProperty_ = 0;
    // Under askM_: how often the answer property got a new value (a piece
    // of an answer in pieces arrived).
    uint64_t answerPieces_ = 0;
    // The event thread's own: data handed to other programs in pieces, by
    // requestor window and property.
    struct Transfer {
        xcb_atom_t type = XCB_ATOM_NONE;
        std::string bytes;
        size_t sent = 0;
        bool ended = false;  // the closing empty piece was written
    };
    std::map<std::pair<xcb_window_t, xcb_atom_t>, Transfer> transfers_;

    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> broken_{false};
};

// ---- connection ----

xcb_atom_t X11Display::intern(const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(r);
    return a;
}

bool X11Display::connect(const std::string& name, std::string& why) {
    int screenNumber = 0;
    // A server that goes away turns the next write on its socket into
    // SIGPIPE, which would end the program before it can save anything; with
    // the signal ignored the write fails and the broken connection is seen.
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGPIPE, SIG_IGN);
    // Exactly the display named: never a fallback to another server.
    c_ = xcb_connect(name.c_str(), &screenNumber);
    if (!c_ || xcb_connection_has_error(c_)) {
        why = "cannot open display \"" + name + "\"";
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; it.rem && i < screenNumber; ++i) xcb_screen_next(&it);
    screen_ = it.rem ? it.data : nullptr;
    if (!screen_) {
        why = "display \"" + name + "\" has no screen " + std::to_string(screenNumber);
        return false;
    }
    for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(screen_); d.rem && !visual_; xcb_depth_next(&d))
        for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen_->root_visual) {
                visual_ = v.data;
                break;
            }
    if (!visual_ || screen_->root_depth < 24) {
        why = "display \"" + name + "\" has no true-colour visual";
        return false;
    }
    atoms_.protocols = intern("WM_PROTOCOLS");
    atoms_.deleteWindow = intern("WM_DELETE_WINDOW");
    atoms_.netWmName = intern("_NET_WM_NAME");
    atoms_.netWmPid = intern("_NET_WM_PID");
    atoms_.netWmPing = intern("_NET_WM_PING");
    atoms_.utf8 = intern("UTF8_STRING");
    atoms_.motifHints = intern("_MOTIF_WM_HINTS");
    atoms_.wake = intern("_BRIND_WAKE");
    atoms_.clipboard = intern("CLIPBOARD");
    atoms_.targets = intern("TARGETS");
    atoms_.text = intern("TEXT");
    atoms_.clipboardProperty = intern("_BRIND_CLIPBOARD");
    atoms_.incr = intern("INCR");
    const char* invoked = program_invocation_short_name;
    programName_ = invoked && *invoked ? invoked : "program";

    // The window the event thread is woken through when the display closes.
    wake_ = xcb_generate_id(c_);
    // Its property changes tell of the pieces of large data another
    // program hands over.
    const uint32_t wakeEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, wake_, screen_->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &wakeEvents);
    if (xcb_cursor_context_new(c_, screen_, &cursorContext_) < 0) cursorContext_ = nullptr;
    setupKeyboard();
    xcb_flush(c_);

    platform::automation::ScreenMetrics& metrics = platform::automation::screenMetrics();
    metrics.width = screen_->width_in_pixels;
    metrics.height = screen_->height_in_pixels;
    thread_ = std::thread([this] { run(); });
    return true;
}

void X11Display::setupKeyboard() {
    uint8_t firstEvent = 0;
    if (!xkb_x11_setup_xkb_extension(c_, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &firstEvent, nullptr)) {
        std::fprintf(stderr, "The display has no keyboard extension: keys are not read.\n");
        return;
    }
    xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    keyboard_ = xkb_x11_get_core_keyboard_device_id(c_);
    if (!xkb_ || keyboard_ < 0) return;
    xkbEvent_ = firstEvent;
    reloadKeymap();
    const uint16_t events =
        XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    const uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
                              XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
                              XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    xcb_xkb_select_events(c_, static_cast<xcb_xkb_device_spec_t>(keyboard_), events, 0, events, mapParts, mapParts,
                          nullptr);
    // A held key repeats as presses alone, so a repeat is told from a new press.
    xcb_xkb_per_client_flags(c_, static_cast<xcb_xkb_device_spec_t>(keyboard_),
                             XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                             XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0);
}

void X11Display::reloadKeymap() {
    xkb_keymap* map = xkb_x11_keymap_new_from_device(xkb_, c_, keyboard_, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_state* state = map ? xkb_x11_state_new_from_device(map, c_, keyboard_) : nullptr;
    if (!state) {
        xkb_keymap_unref(map);
        return;
    }
    xkb_state_unref(keyState_);
    xkb_keymap_unref(keymap_);
    keymap_ = map;
    keyState_ = state;
}

X11Display::~X11Display() {
    stopping_ = true;
    if (thread_.joinable()) {
        if (!broken_) {
            xcb_client_message_event_t wake{};
            wake.response_type = XCB_CLIENT_MESSAGE;
            wake.format = 32;
            wake.window = wake_;
            wake.type = atoms_.wake;
            xcb_send_event(c_, 0, wake_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&wake));
            xcb_flush(c_);
        }
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();
        else
            thread_.join();
    }
    for (auto& [h, w] : wins_)
        if (w.surface) cairo_surface_destroy(w.surface);
    // cairo keeps the connection in its device: it lets go before the
    // connection ends.
    if (device_) {
        cairo_device_finish(device_);
        cairo_device_destroy(device_);
    }
    for (auto& [id, cursor] : cursors_) xcb_free_cursor(c_, cursor);
    if (cursorContext_) xcb_cursor_context_free(cursorContext_);
    xkb_state_unref(keyState_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(xkb_);
    if (c_) xcb_disconnect(c_);
}

// ---- windows ----

HWND X11Display::hwndOf(xcb_window_t id) {
    std::lock_guard<std::mutex> g(m_);
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

uint32_t X11Display::displayWindowOf(HWND top) const {
    std::lock_guard<std::mutex> g(m_);
    auto it = wins_.find(top);
    return it == wins_.end() ? 0 : it->second.id;
}

void X11Display::setTitleLocked(const Win& w, const std::string& text) {
    std::string latin1 = latin1Of(text);
    xcb_icccm_set_wm_name(c_, w.id, XCB_ATOM_STRING, 8, static_cast<uint32_t>(latin1.size()), latin1.data());
    std::string utf8 = cp1252ToUtf8(PString(text));
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w.id, atoms_.netWmName, atoms_.utf8, 8,
                        static_cast<uint32_t>(utf8.size()), utf8.data());
}

void X11Display::makeWindowLocked(HWND top, Win& w) {
    auto info = find(top);
    if (!info) return;
    const RECT r = info->rect;
    w.width = std::max<int>(1, r.right - r.left);
    w.height = std::max<int>(1, r.bottom - r.top);
    w.id = xcb_generate_id(c_);
    // A pop-up that is never activated (a tool tip) is no business of the
    // window manager's: it would frame it, place it and give it the
    // keyboard, and the pointer, entering its frame, would leave the tool.
    const bool unmanaged =
        (info->style & WS_POPUP) && (info->style & WS_CAPTION) != WS_CAPTION && (info->exStyle & WS_EX_NOACTIVATE);
    const uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK;
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE,  // the backing surface paints everything: no flicker
                               unmanaged ? 1u : 0u,
                               XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE |
                                   XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
                                   XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                   XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w.id, screen_->root, static_cast<int16_t>(r.left),
                      static_cast<int16_t>(r.top), static_cast<uint16_t>(w.width), static_cast<uint16_t>(w.height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, mask, values);
    setTitleLocked(w, info->text);
    std::string cls = programName_;
    cls[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cls[0])));
    std::string classHint = programName_ + '\0' + cls + '\0';
    xcb_icccm_set_wm_class(c_, w.id, static_cast<uint32_t>(classHint.size()), classHint.data());
    // The close button, and the ping by which a desktop (or a test) learns
    // that the program keeps up with what it was sent.
    xcb_atom_t protocols[] = {atoms_.deleteWindow, atoms_.netWmPing};
    xcb_icccm_set_wm_protocols(c_, w.id, atoms_.protocols, 2, protocols);
    // Which process shows it: a desktop (or a person's script) tells this
    // program's windows from those of another instance by it.
    const uint32_t pid = static_cast<uint32_t>(getpid());
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w.id, atoms_.netWmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    // Where the program put it, at the size it gave; only framed windows
    // may be resized by the person.
    w.fixedSize = !(info->style & WS_THICKFRAME);
    xcb_size_hints_t hints{};
    xcb_icccm_size_hints_set_position(&hints, 1, static_cast<int32_t>(r.left), static_cast<int32_t>(r.top));
    xcb_icccm_size_hints_set_size(&hints, 1, w.width, w.height);
    // The position is the window's own, not its frame's: a window manager
    // puts its frame around it there, as it reports it back, so a window
    // placed where it says it is stays put.
    xcb_icccm_size_hints_set_win_gravity(&hints, XCB_GRAVITY_STATIC);
    if (w.fixedSize) {
        xcb_icccm_size_hints_set_min_size(&hints, w.width, w.height);
        xcb_icccm_size_hints_set_max_size(&hints, w.width, w.height);
    }
    xcb_icccm_set_wm_normal_hints(c_, w.id, &hints);
    xcb_icccm_wm_hints_t wmHints{};
    xcb_icccm_wm_hints_set_input(&wmHints, 1);
    xcb_icccm_wm_hints_set_normal(&wmHints);
    xcb_icccm_set_wm_hints(c_, w.id, &wmHints);
    if (info->owner) {
        auto owner = wins_.find(info->owner);
        if (owner != wins_.end()) xcb_icccm_set_wm_transient_for(c_, w.id, owner->second.id);
    }
    // A pop-up without a caption (a splash, a menu) has no frame either.
    if ((info->style & WS_POPUP) && (info->style & WS_CAPTION) != WS_CAPTION) {
        const uint32_t motif[5] = {2 /* decorations given */, 0, 0 /* none */, 0, 0};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w.id, atoms_.motifHints, atoms_.motifHints, 32, 5, motif);
    }
    w.surface = cairo_xcb_surface_create(c_, w.id, visual_, w.width, w.height);
    if (!device_) device_ = cairo_device_reference(cairo_surface_get_device(w.surface));
    byId_[w.id] = top;
    gone_.erase(std::remove_if(gone_.begin(), gone_.end(), [&](const auto& was) { return was.first == w.id; }),
                gone_.end());
    if (cursor_ != kArrow) applyCursorLocked();
}

HWND X11Display::heirOf(HWND top) {
    auto w = find(top);
    if (!w) return nullptr;
    if (!w->owner) return nextActiveWindow(top);
    const HWND owner = topLevelOf(w->owner);
    return owner && owner != top && IsWindowVisible(owner) ? owner : nullptr;
}

void X11Display::handFocusLocked(HWND top, HWND heir) {
    auto it = wins_.find(top);
    auto to = heir ? wins_.find(heir) : wins_.end();
    if (it == wins_.end() || to == wins_.end() || !to->second.mapped) return;
    if (focused_ != top && pendingFocus_ != it->second.id) return;
    focusLocked(to->second);
}

void X11Display::showWindow(HWND top, int showCommand) {
    if (broken_) return;
    const HWND heir = showCommand == SW_HIDE ? heirOf(top) : nullptr;
    std::lock_guard<std::mutex> g(m_);
    auto it = wins_.find(top);
    if (showCommand == SW_HIDE) {
        if (it != wins_.end()) {
            handFocusLocked(top, heir);
            xcb_unmap_window(c_, it->second.id);
            // No focus goes to it from now on, even before the server says so.
            it->second.mapped = false;
            it->second.wantsFocus = false;
            if (pendingFocus_ == it->second.id) pendingFocus_ = 0;
        }
        xcb_flush(c_);
        return;
    }
    if (it == wins_.end()) {
        it = wins_.emplace(top, Win{}).first;
        makeWindowLocked(top, it->second);
        if (!it->second.id) {
            wins_.erase(it);
            return;
        }
    }
    Win& w = it->second;
    if (showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINIMIZED) {
        xcb_icccm_wm_hints_t hints{};
        xcb_icccm_wm_hints_set_input(&hints, 1);
        xcb_icccm_wm_hints_set_iconic(&hints);
        xcb_icccm_set_wm_hints(c_, w.id, &hints);
        if (w.mapped) {
            // ICCCM: a mapped window is iconified by asking the window manager.
            xcb_client_message_event_t change{};
            change.response_type = XCB_CLIENT_MESSAGE;
            change.format = 32;
            change.window = w.id;
            change.type = intern("WM_CHANGE_STATE");
            change.data.data32[0] = XCB_ICCCM_WM_STATE_ICONIC;
            xcb_send_event(c_, 0, screen_->root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&change));
        }
    } else {
        if (activates(showCommand)) askFocusLocked(w);
    }
    xcb_map_window(c_, w.id);
    xcb_flush(c_);
}

void X11Display::destroyWindow(HWND top) {
    const HWND heir = heirOf(top);
    std::lock_guard<std::mutex> g(m_);
    auto it = wins_.find(top);
    if (it == wins_.end()) return;
    if (!broken_) handFocusLocked(top, heir);
    if (it->second.surface) cairo_surface_destroy(it->second.surface);
    if (!broken_) xcb_destroy_window(c_, it->second.id);
    if (pendingFocus_ == it->second.id) pendingFocus_ = 0;
    if (focused_ == top) focused_ = nullptr;
    byId_.erase(it->second.id);
    // Keys the server gave the window before it went still reach the program.
    constexpr size_t kGoneKept = 16;
    if (heir) {
        gone_.emplace_back(it->second.id, heir);
        if (gone_.size() > kGoneKept) gone_.pop_front();
    }
    wins_.erase(it);
    if (!broken_) xcb_flush(c_);
}

void X11Display::placeWindow(HWND top, const RECT& r) {
    if (broken_) return;
    std::lock_guard<std::mutex> g(m_);
    auto it = wins_.find(top);
    if (it == wins_.end()) return;
    Win& w = it->second;
    const int width = std::max<int>(1, r.right - r.left), height = std::max<int>(1, r.bottom - r.top);
    const uint32_t values[] = {static_cast<uint32_t>(r.left), static_cast<uint32_t>(r.top),
                               static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    if (w.fixedSize && (width != w.width || height != w.height)) {
        xcb_size_hints_t hints{};
        xcb_icccm_size_hints_set_win_gravity(&hints, XCB_GRAVITY_STATIC);
        xcb_icccm_size_hints_set_min_size(&hints, width, height);
        xcb_icccm_size_hints_set_max_size(&hints, width, height);
        xcb_icccm_set_wm_normal_hints(c_, w.id, &hints);
    }
    w.placedBy =
        xcb_configure_window(
            c_, w.id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
            values)
            .sequence;
    if (width != w.width || height != w.height) {
        w.width = width;
        w.height = height;
        cairo_xcb_surface_set_size(w.surface, width, height);
    }
    xcb_flush(c_);
}

// Numbers wrap: a notice is older than a request when it lies less than
// half the number range before it.
static bool x11NoticeBefore(uint32_t notice, uint32_t request) { return static_cast<int32_t>(notice - request) < 0; }

bool X11Display::isPlaceNoticeCurrent(HWND top, WPARAM notice) const {
    std::lock_guard<std::mutex> g(m_);
    auto it = wins_.find(top);
    return it != wins_.end() && !x11NoticeBefore(static_cast<uint32_t>(notice), it->second.placedBy);
}

void X11Display::setWindowText(HWND top, const std::string& text) {
    if (broken_) return;
    std::lock_guard<std::mutex> g(m_);
    auto it = wins_.find(top);
    if (it == wins_.end()) return;
    setTitleLocked(it->second, text);
    xcb_flush(c_);
}

void X11Display::focusLocked(Win& w) {
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c_, w.id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, w.id, XCB_CURRENT_TIME);
    w.wantsFocus = false;
    pendingFocus_ = w.id;
}

void X11Display::askFocusLocked(Win& w) {
    // Focus goes to a window only once the server shows it; until its focus
    // arrives, older focus news is not taken for new.
    if (w.mapped) {
        focusLocked(w);
        return;
    }
    w.wantsFocus = true;
    pendingFocus_ = w.id;
}

bool X11Display::settledFocus(HWND& focused) const {
    std::lock_guard<std::mutex> g(m_);
    if (pendingFocus_) return false;
    focused = focused_;
    return true;
}

void X11Display::activateWindow(HWND top) {
    if (broken_) return;
    std::lock_guard<std::mutex> g(m_);
    auto it = wins_.find(top);
    if (it == wins_.end()) return;
    askFocusLocked(it->second);
    xcb_flush(c_);
}

void X11Display::present(HWND top, cairo_surface_t* backing, const RECT& area) {
    if (broken_ || !backing) return;
    std::lock_guard<std::mutex> g(m_);
    auto it = wins_.find(top);
    if (it == wins_.end() || !it->second.mapped || area.right <= area.left || area.bottom <= area.top) return;
    cairo_surface_flush(backing);
    cairo_t* cr = cairo_create(it->second.surface);
    cairo_rectangle(cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, backing, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(it->second.surface);
    xcb_flush(c_);
}

void X11Display::answerPing(HWND top, uint32_t ask) {
    if (broken_) return;
    std::lock_guard<std::mutex> g(m_);
    auto it = wins_.find(top);
    if (it == wins_.end()) return;
    // The ping goes back to the root window with the window it asked.
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = screen_->root;
    ev.type = atoms_.protocols;
    ev.data.data32[0] = atoms_.netWmPing;
    ev.data.data32[1] = ask;
    ev.data.data32[2] = it->second.id;
    xcb_send_event(c_, 0, screen_->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c_);
}

void X11Display::applyCursorLocked() {
    if (!cursorContext_) return;
    const char* name = platform::cursors::shapeOf(reinterpret_cast<HCURSOR>(cursor_));
    auto it = cursors_.find(cursor_);
    if (it == cursors_.end()) it = cursors_.emplace(cursor_, xcb_cursor_load_cursor(cursorContext_, name)).first;
    for (auto& [h, w] : wins_) xcb_change_window_attributes(c_, w.id, XCB_CW_CURSOR, &it->second);
}

void X11Display::setCursor(HCURSOR cursor) {
    if (broken_) return;
    std::lock_guard<std::mutex> g(m_);
    const uintptr_t id = cursor ? reinterpret_cast<uintptr_t>(cursor) : kArrow;
    if (id == cursor_) return;
    cursor_ = id;
    applyCursorLocked();
    xcb_flush(c_);
}

void X11Display::warpPointer(int x, int y) {
    if (broken_) return;
    std::lock_guard<std::mutex> g(m_);
    xcb_warp_pointer(c_, XCB_NONE, screen_->root, 0, 0, 0, 0, static_cast<int16_t>(x), static_cast<int16_t>(y));
    xcb_flush(c_);
}

void X11Display::pointerMovesAgain() {
    if (broken_) return;
    // Down from the root to the top-level window under the pointer (under
    // a window manager, inside its frame).
    xcb_window_t at = screen_->root;
    for (int depth = 0; depth < 3; ++depth) {
        xcb_query_pointer_reply_t* p = xcb_query_pointer_reply(c_, xcb_query_pointer(c_, at), nullptr);
        if (!p) return;
        const bool onScreen = p->same_screen != 0;
        const xcb_window_t child = p->child;
        free(p);
        if (!onScreen || child == XCB_NONE) return;
        if (hwndOf(child)) {
            xcb_query_pointer_reply_t* in = xcb_query_pointer_reply(c_, xcb_query_pointer(c_, child), nullptr);
            if (!in) return;
            onPointer(child, in->win_x, in->win_y, in->root_x, in->root_y, in->mask, 0, 0, XCB_CURRENT_TIME);
            free(in);
            return;
        }
        at = child;
    }
}

bool X11Display::takeKeyText(LPARAM keyData, std::string& text) {
    std::lock_guard<std::mutex> g(m_);
    std::string& slot = keyTexts_[static_cast<size_t>((keyData >> 16) & 0xFF)];
    text = std::move(slot);
    slot.clear();
    return !text.empty();
}

// ---- the desktop clipboard ----

namespace {
// Desktop text ends its lines with LF; the clipboard's text with CR LF.
std::string lfLines(const std::string& crlf) {
    std::string r;
    for (size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) r += crlf[i];
    return r;
}
std::string crlfLines(const std::string& text) {
    std::string r;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) r += '\r';
        r += text[i];
    }
    return r;
}
// The most text taken from another program.
constexpr uint32_t kMostDesktopText = 32 << 20;
// How long another program may take to hand its text over: the time the
// desktop's toolkits wait, after which the paste is given up.
struct AnswerTime {
    int ms = 3000;
};
std::chrono::milliseconds answerTime() { return std::chrono::milliseconds(platform::processState<AnswerTime>().ms); }
// The most bytes taken from another program under any other target.
constexpr uint32_t kMostDesktopData = 32 << 20;
// The most bytes handed to another program in one property, whole or as
// one piece of a transfer in pieces: the core protocol's largest request,
// which a server without big requests still takes, and a size every
// requestor reads in one go.
constexpr size_t kTransferPiece = 256 << 10;
// How many transfers in pieces are kept at once: a requestor that stops
// asking for the next piece has its transfer dropped for a newer one.
constexpr size_t kMostTransfers = 8;
}  // namespace

void X11Display::offerText(Selection which, const std::string* text) {
    if (broken_) return;
    std::lock_guard<std::mutex> g(m_);
    if (!text) {
        // Nothing to offer: other programs asking get no text; the
        // ownership stays until another program takes it.
        offering_[which] = false;
        offeredText_[which].clear();
        if (which == kClipboard) {
            offeredData_.clear();
            offeredLater_.clear();
        }
        return;
    }
    offering_[which] = true;
    offeredText_[which] = lfLines(text->substr(0, text->find('\0')));
    takeSelectionLocked(which);
}

void X11Display::takeSelectionLocked(Selection which) {
    everHeld_[which] = true;
    xcb_set_selection_owner(c_, wake_, atomOf(which), XCB_CURRENT_TIME);
    // The round trip makes the server hold the ownership before the copy
    // returns, so a paste in another program right after it finds the data.
    free(xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, atomOf(which)), nullptr));
}

void X11Display::offerClipboardData(const std::string& target, const std::string& bytes) {
    if (target.empty() || broken_) return;
    const xcb_atom_t atom = intern(target.c_str());
    if (atom == XCB_ATOM_NONE) return;
    std::lock_guard<std::mutex> g(m_);
    offeredData_[atom] = bytes;
    offeredLater_.erase(atom);
    takeSelectionLocked(kClipboard);
}

void X11Display::offerClipboardDataLater(const std::string& target, std::function<std::string()> bytes) {
    if (target.empty() || !bytes || broken_) return;
    const xcb_atom_t atom = intern(target.c_str());
    if (atom == XCB_ATOM_NONE) return;
    std::lock_guard<std::mutex> g(m_);
    offeredLater_[atom] = std::move(bytes);
    offeredData_.erase(atom);
    takeSelectionLocked(kClipboard);
}

int X11Display::askOwner(Selection which, xcb_atom_t target, uint32_t mostBytes, Answer& answer) {
    answer = Answer();
    if (broken_) return -1;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, atomOf(which)), nullptr);
    const xcb_window_t who = owner ? owner->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
    free(owner);
    if (who == wake_) return -1;
    if (who == XCB_WINDOW_NONE) {
        // Nobody holds it: what this program put there was taken by another
        // program that has gone since, and is stale.
        std::lock_guard<std::mutex> g(m_);
        return everHeld_[which] ? 0 : -1;
    }
    std::unique_lock<std::mutex> lock(askM_);
    answered_ = false;
    answerProperty_ = XCB_ATOM_NONE;
    xcb_delete_property(c_, wake_, atoms_.clipboardProperty);
    xcb_convert_selection(c_, wake_, atomOf(which), target, atoms_.clipboardProperty, XCB_CURRENT_TIME);
    xcb_flush(c_);
    if (!asked_.wait_for(lock, answerTime(), [this] { return answered_ || broken_.load(); }) || !answered_ ||
        answerProperty_ == XCB_ATOM_NONE)
        return 0;
    // The property's new values from here on are the pieces of an answer in
    // pieces (the answer's own value came before the owner said it answered).
    uint64_t seen = answerPieces_;
    lock.unlock();
    if (!takeAnswerProperty(mostBytes, answer)) return 0;
    if (answer.type != atoms_.incr) return 1;

    // In pieces: deleting the property asked for the first; each piece is
    // taken (and deleted) as it comes, up to the empty one that ends them.
    Answer all;
    all.bytes.clear();
    for (;;) {
        lock.lock();
        if (!asked_.wait_for(lock, answerTime(), [&] { return answerPieces_ != seen || broken_.load(); }) || broken_)
            return 0;
        seen = answerPieces_;
        lock.unlock();
        Answer piece;
        const uint32_t room = mostBytes > all.bytes.size() ? mostBytes - static_cast<uint32_t>(all.bytes.size()) : 0;
        if (!takeAnswerProperty(room + 4, piece)) return 0;
        if (piece.bytes.empty() && piece.whole) break;
        if (all.type == XCB_ATOM_NONE) all.type = piece.type, all.format = piece.format;
        if (!piece.whole || all.bytes.size() + piece.bytes.size() > mostBytes) {
            // More than is taken here: the rest is left to the owner.
            all.whole = false;
            break;
        }
        all.bytes += piece.bytes;
    }
    answer = std::move(all);
    return 1;
}

bool X11Display::takeAnswerProperty(uint32_t mostBytes, Answer& answer) {
    xcb_get_property_reply_t* value = xcb_get_property_reply(
        c_, xcb_get_property(c_, 1, wake_, atoms_.clipboardProperty, XCB_GET_PROPERTY_TYPE_ANY, 0, (mostBytes + 3) / 4),
        nullptr);
    if (!value) return false;
    answer.type = value->type;
    answer.format = value->format;
    answer.whole = value->bytes_after == 0;
    answer.bytes.assign(static_cast<const char*>(xcb_get_property_value(value)),
                        static_cast<size_t>(xcb_get_property_value_length(value)));
    free(value);
    return true;
}

int X11Display::desktopClipboardTargets(std::vector<std::string>& targets) {
    targets.clear();
    Answer value;
    const int asked = askOwner(kClipboard, atoms_.targets, 4096, value);
    if (asked != 1) return asked;
    std::vector<xcb_atom_t> atoms;
    if (value.format == 32 && value.type == XCB_ATOM_ATOM) {
        atoms.resize(value.bytes.size() / sizeof(xcb_atom_t));
        std::memcpy(atoms.data(), value.bytes.data(), atoms.size() * sizeof(xcb_atom_t));
    }
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    for (xcb_atom_t a : atoms) cookies.push_back(xcb_get_atom_name(c_, a));
    for (xcb_get_atom_name_cookie_t cookie : cookies) {
        xcb_get_atom_name_reply_t* name = xcb_get_atom_name_reply(c_, cookie, nullptr);
        if (!name) continue;
        targets.emplace_back(xcb_get_atom_name_name(name), static_cast<size_t>(xcb_get_atom_name_name_length(name)));
        free(name);
    }
    return 1;
}

int X11Display::desktopClipboardData(const std::string& target, std::string& bytes) {
    bytes.clear();
    if (target.empty() || broken_) return -1;
    const xcb_atom_t atom = intern(target.c_str());
    Answer value;
    const int asked = askOwner(kClipboard, atom, kMostDesktopData, value);
    if (asked != 1) return asked;
    // Data bigger than taken here, or not of the kind asked for, is not
    // pasted.
    const bool whole = value.format == 8 && value.whole && value.type == atom;
    if (whole) bytes = std::move(value.bytes);
    return whole ? 1 : 0;
}

int X11Display::askText(Selection which, std::string& text) {
    text.clear();
    Answer value;
    const int asked = askOwner(which, atoms_.utf8, kMostDesktopText, value);
    if (asked != 1) return asked;
    const bool textual = value.format == 8 && (value.type == atoms_.utf8 || value.type == XCB_ATOM_STRING);
    const bool whole = value.whole;
    std::string bytes;
    if (textual && whole) bytes = std::move(value.bytes);
    const bool latin1 = value.type == XCB_ATOM_STRING;
    if (!textual) return 0;
    if (!whole) {
        std::fprintf(stderr, "The desktop clipboard's text is over %u bytes; it is not pasted.\n", kMostDesktopText);
        return 0;
    }
    bytes = bytes.substr(0, bytes.find('\0'));
    if (latin1) {
        // Latin-1 is CP1252 but for 0x80-0x9F, which are control codes there.
        for (char& ch : bytes)
            if (static_cast<unsigned char>(ch) >= 0x80 && static_cast<unsigned char>(ch) < 0xA0) ch = '?';
        text = crlfLines(bytes);
    } else {
        text = crlfLines(utf8ToCp1252(bytes).str());
    }
    return 1;
}

void X11Display::onSelectionRequest(const xcb_selection_request_event_t& e) {
    xcb_selection_notify_event_t answer{};
    answer.response_type = XCB_SELECTION_NOTIFY;
    answer.time = e.time;
    answer.requestor = e.requestor;
    answer.selection = e.selection;
    answer.target = e.target;
    answer.property = XCB_ATOM_NONE;
    // Old clients name no property: the target's name stands for it.
    const xcb_atom_t property = e.property != XCB_ATOM_NONE ? e.property : e.target;
    std::string text;
    bool offering = false;
    std::map<xcb_atom_t, std::string> data;
    std::function<std::string()> later;  // the target's bytes, made now
    std::vector<xcb_atom_t> laterTargets;
    if (const Selection which = selectionOf(e.selection); which != kSelections) {
        std::lock_guard<std::mutex> g(m_);
        offering = offering_[which];
        text = offeredText_[which];
        if (which == kClipboard) {
            data = offeredData_;
            for (const auto& offer : offeredLater_) laterTargets.push_back(offer.first);
            if (auto it = offeredLater_.find(e.target); it != offeredLater_.end()) later = it->second;
        }
    }
    if (later) data[e.target] = later();
    if ((offering || !data.empty() || !laterTargets.empty()) && e.target == atoms_.targets) {
        std::vector<xcb_atom_t> targets{atoms_.targets};
        if (offering) targets.insert(targets.end(), {atoms_.utf8, atoms_.text, XCB_ATOM_STRING});
        for (const auto& [atom, bytes] : data) targets.push_back(atom);
        targets.insert(targets.end(), laterTargets.begin(), laterTargets.end());
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, e.requestor, property, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(targets.size()), targets.data());
        answer.property = property;
    } else if (auto it = data.find(e.target); it != data.end()) {
        answerWith(e.requestor, property, e.target, it->second);
        answer.property = property;
    } else if (offering) {
        if (e.target == atoms_.utf8 || e.target == atoms_.text || e.target == XCB_ATOM_STRING) {
            const bool latin1 = e.target == XCB_ATOM_STRING;
            const std::string bytes = latin1 ? latin1Of(text) : cp1252ToUtf8(PString(text));
            answerWith(e.requestor, property, latin1 ? static_cast<xcb_atom_t>(XCB_ATOM_STRING) : atoms_.utf8, bytes);
            answer.property = property;
        }
    }
    xcb_send_event(c_, 0, e.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&answer));
    xcb_flush(c_);
}

void X11Display::answerWith(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, const std::string& bytes) {
    // Room in one request beside its header, and no more than a piece.
    const size_t most = std::min(size_t(xcb_get_maximum_request_length(c_)) * 4 - 64, kTransferPiece);
    if (bytes.size() <= most) {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, requestor, property, type, 8,
                            static_cast<uint32_t>(bytes.size()), bytes.data());
        return;
    }
    // In pieces: the property first says INCR with the size (a lower
    // bound); each time the requestor deletes it, the next piece follows,
    // and an empty piece ends them.
    if (transfers_.size() >= kMostTransfers) transfers_.erase(transfers_.begin());
    Transfer& t = transfers_[{requestor, property}];
    t = Transfer{type, bytes, 0, false};
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c_, requestor, XCB_CW_EVENT_MASK, &events);
    const uint32_t size = static_cast<uint32_t>(std::min<size_t>(bytes.size(), UINT32_MAX));
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, requestor, property, atoms_.incr, 32, 1, &size);
}

void X11Display::continueTransfer(xcb_window_t requestor, xcb_atom_t property) {
    auto it = transfers_.find({requestor, property});
    if (it == transfers_.end()) return;
    Transfer& t = it->second;
    if (t.ended) {
        // The empty piece was taken: the transfer is done, and without
        // another to it this program no longer hears of the requestor's
        // properties.
        transfers_.erase(it);
        const bool more = std::any_of(transfers_.begin(), transfers_.end(),
                                      [&](const auto& other) { return other.first.first == requestor; });
        if (!more) {
            const uint32_t none = 0;
            xcb_change_window_attributes(c_, requestor, XCB_CW_EVENT_MASK, &none);
            xcb_flush(c_);
        }
        return;
    }
    const size_t room = std::min(size_t(xcb_get_maximum_request_length(c_)) * 4 - 64, kTransferPiece);
    const size_t piece = std::min(room, t.bytes.size() - t.sent);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, requestor, property, t.type, 8, static_cast<uint32_t>(piece),
                        t.bytes.data() + t.sent);
    t.sent += piece;
    t.ended = piece == 0;
    xcb_flush(c_);
}

// ---- events ----

void X11Display::run() {
    while (!stopping_) {
        xcb_generic_event_t* ev = xcb_wait_for_event(c_);
        if (!ev) {
            if (!stopping_) onBroken();
            return;
        }
        handle(ev);
        free(ev);
    }
}

void X11Display::onBroken() {
    broken_ = true;
    std::fprintf(stderr, "The connection to the display broke; the program's windows are closed.\n");
    // As if the person closed every window: the program ends as it does then.
    for (HWND top : allTopLevels()) {
        auto w = find(top);
        if (w && (w->style & WS_VISIBLE) && !w->owner) PostMessage(top, WM_CLOSE, 0, 0);
    }
}

void X11Display::handle(xcb_generic_event_t* ev) {
    const uint8_t type = ev->response_type & 0x7F;
    if (type == 0) {
        auto* e = reinterpret_cast<xcb_generic_error_t*>(ev);
        std::fprintf(stderr, "X error %u on request %u.%u (resource 0x%x); going on.\n", e->error_code, e->major_code,
                     e->minor_code, e->resource_id);
        // A focus request that failed never arrives.
        if (e->major_code == XCB_SET_INPUT_FOCUS) {
            std::lock_guard<std::mutex> g(m_);
            pendingFocus_ = 0;
        }
        return;
    }
    if (xkbEvent_ && type == xkbEvent_) {
        onXkb(ev);
        return;
    }
    switch (type) {
    case XCB_EXPOSE: onExpose(*reinterpret_cast<xcb_expose_event_t*>(ev)); break;
    case XCB_CONFIGURE_NOTIFY:
        onConfigure(*reinterpret_cast<xcb_configure_notify_event_t*>(ev), (ev->response_type & 0x80) != 0,
                    ev->full_sequence);
        break;
    case XCB_MAP_NOTIFY: {
        auto* e = reinterpret_cast<xcb_map_notify_event_t*>(ev);
        std::lock_guard<std::mutex> g(m_);
        auto id = byId_.find(e->window);
        if (id == byId_.end()) break;
        Win& w = wins_[id->second];
        w.mapped = true;
        if (w.wantsFocus) focusLocked(w);
        xcb_flush(c_);
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        auto* e = reinterpret_cast<xcb_unmap_notify_event_t*>(ev);
        std::lock_guard<std::mutex> g(m_);
        auto id = byId_.find(e->window);
        if (id != byId_.end()) wins_[id->second].mapped = false;
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        auto* e = reinterpret_cast<xcb_reparent_notify_event_t*>(ev);
        std::lock_guard<std::mutex> g(m_);
        auto id = byId_.find(e->window);
        if (id != byId_.end()) wins_[id->second].reparented = e->parent != screen_->root;
        break;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        auto* e = reinterpret_cast<xcb_focus_in_event_t*>(ev);
        onFocus(e->event, e->mode, e->detail, type == XCB_FOCUS_IN);
        break;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
        auto* e = reinterpret_cast<xcb_button_press_event_t*>(ev);
        onPointer(e->event, e->event_x, e->event_y, e->root_x, e->root_y, e->state, e->detail,
                  type == XCB_BUTTON_PRESS ? 1 : 2, e->time);
        break;
    }
    case XCB_MOTION_NOTIFY: {
        auto* e = reinterpret_cast<xcb_motion_notify_event_t*>(ev);
        onPointer(e->event, e->event_x, e->event_y, e->root_x, e->root_y, e->state, 0, 0, e->time);
        break;
    }
    case XCB_ENTER_NOTIFY: {
        auto* e = reinterpret_cast<xcb_enter_notify_event_t*>(ev);
        onPointer(e->event, e->event_x, e->event_y, e->root_x, e->root_y, e->state, 0, 0, e->time);
        break;
    }
    case XCB_LEAVE_NOTIFY: {
        std::lock_guard<std::mutex> g(m_);
        pointerWindow_ = nullptr;
        break;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: onKey(*reinterpret_cast<xcb_key_press_event_t*>(ev), type == XCB_KEY_PRESS); break;
    case XCB_SELECTION_REQUEST: onSelectionRequest(*reinterpret_cast<xcb_selection_request_event_t*>(ev)); break;
    case XCB_SELECTION_CLEAR: {
        // Another program took the desktop clipboard (or selection): ours is
        // no longer offered.
        auto* e = reinterpret_cast<xcb_selection_clear_event_t*>(ev);
        if (const Selection which = selectionOf(e->selection); which != kSelections) {
            std::lock_guard<std::mutex> g(m_);
            offering_[which] = false;
            offeredText_[which].clear();
            if (which == kClipboard) {
                offeredData_.clear();
                offeredLater_.clear();
            }
        }
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        auto* e = reinterpret_cast<xcb_property_notify_event_t*>(ev);
        if (e->window == wake_ && e->atom == atoms_.clipboardProperty && e->state == XCB_PROPERTY_NEW_VALUE) {
            std::lock_guard<std::mutex> g(askM_);
            ++answerPieces_;
            asked_.notify_all();
        } else if (e->state == XCB_PROPERTY_DELETE) {
            continueTransfer(e->window, e->atom);
        }
        break;
    }
    case XCB_SELECTION_NOTIFY: {
        auto* e = reinterpret_cast<xcb_selection_notify_event_t*>(ev);
        if (e->requestor == wake_ && selectionOf(e->selection) != kSelections) {
            std::lock_guard<std::mutex> g(askM_);
            answered_ = true;
            answerProperty_ = e->property;
            asked_.notify_all();
        }
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        auto* e = reinterpret_cast<xcb_client_message_event_t*>(ev);
        if (e->type == atoms_.protocols && e->data.data32[0] == atoms_.deleteWindow)
            if (HWND h = hwndOf(e->window)) PostMessage(h, WM_CLOSE, 0, 0);
        // Answered by the window's thread once it has handled and shown
        // everything before the ping.
        if (e->type == atoms_.protocols && e->data.data32[0] == atoms_.netWmPing)
            if (HWND h = hwndOf(e->window)) PostMessage(h, kDisplayPing, e->data.data32[1], 0);
        break;
    }
    }
}

void X11Display::onExpose(const xcb_expose_event_t& e) {
    HWND top = hwndOf(e.window);
    if (!top) return;
    const RECT area{e.x, e.y, e.x + e.width, e.y + e.height};
    withBacking(top, [&](cairo_surface_t* backing) { present(top, backing, area); });
}

void X11Display::onConfigure(const xcb_configure_notify_event_t& e, bool synthetic, uint32_t sequence) {
    HWND top = hwndOf(e.window);
    auto info = top ? find(top) : nullptr;
    if (!info) return;
    bool positionKnown = synthetic;
    {
        std::lock_guard<std::mutex> g(m_);
        auto it = wins_.find(top);
        if (it == wins_.end()) return;
        Win& w = it->second;
        // A notice of a place or size from before the program's last move
        // (a manager's answer to an earlier request, a person's move the
        // program has since overruled): the window no longer stands there.
        if (x11NoticeBefore(sequence, w.placedBy)) return;
        // Without a frame around it the window's own position is the screen
        // position; a framed one learns it from the manager's notices.
        positionKnown = positionKnown || !w.reparented;
        if (e.width != w.width || e.height != w.height) {
            w.width = e.width;
            w.height = e.height;
            cairo_xcb_surface_set_size(w.surface, e.width, e.height);
        }
    }
    const RECT r = info->rect;
    const int x = positionKnown ? e.x : r.left, y = positionKnown ? e.y : r.top;
    if (x == r.left && y == r.top && e.width == r.right - r.left && e.height == r.bottom - r.top) return;
    auto field = [](int v, int i) {
        return static_cast<LPARAM>(static_cast<uint64_t>(static_cast<uint16_t>(v)) << (16 * i));
    };
    PostMessage(top, kDisplayPlace, sequence, field(x, 0) | field(y, 1) | field(e.width, 2) | field(e.height, 3));
}

void X11Display::onFocus(xcb_window_t window, uint8_t mode, uint8_t detail, bool in) {
    if (mode == XCB_NOTIFY_MODE_GRAB || mode == XCB_NOTIFY_MODE_UNGRAB) return;
    if (detail == XCB_NOTIFY_DETAIL_INFERIOR || detail == XCB_NOTIFY_DETAIL_POINTER ||
        detail == XCB_NOTIFY_DETAIL_POINTER_ROOT || detail == XCB_NOTIFY_DETAIL_NONE)
        return;
    HWND top = nullptr;
    {
        std::lock_guard<std::mutex> g(m_);
        auto id = byId_.find(window);
        if (id == byId_.end()) return;
        top = id->second;
        if (in) {
            focused_ = top;
            if (pendingFocus_ == window) pendingFocus_ = 0;
        } else if (focused_ == top) {
            focused_ = nullptr;
        }
    }
    PostMessage(top, kDisplayActivate, in ? 1 : 0, 0);
}

std::vector<int> X11Display::heldKeys(uint16_t state) {
    std::vector<int> held;
    if (state & kShiftMask) held.push_back(VK_SHIFT);
    if (state & kControlMask) held.push_back(VK_CONTROL);
    if (state & kAltMask) held.push_back(VK_MENU);
    for (const Button& b : kButtons)
        if (state & (XCB_BUTTON_MASK_1 << (b.x - 1))) held.push_back(b.vk);
    return held;
}

bool X11Display::post(HWND target, UINT msg, WPARAM wp, LPARAM lp, const std::vector<int>& held, int vk, bool down) {
    // The key state first, so that it holds when the message is handled.
    PostMessage(target, kDisplayKeys, packDisplayKeys(held, vk, down), 0);
    return PostMessage(target, msg, wp, lp) != FALSE;
}

// kind: 0 motion, 1 press, 2 release. Which window the input goes to is
// chosen when it is taken from the queue (pointerMessage): a press that came
// while an earlier press still held the pointer goes where it was made once
// the earlier release let go.
void X11Display::onPointer(xcb_window_t window, int16_t ex, int16_t ey, int16_t rootX, int16_t rootY, uint16_t state,
                           uint8_t button, int kind, xcb_timestamp_t time) {
    HWND top = hwndOf(window);
    if (!top) return;
    platform::automation::setCursorPos(rootX, rootY);
    const bool wheel = button >= 4 && button <= 7;
    // The wheel's buttons only press; a button without a message gives none.
    if (kind != 0 && (wheel ? kind != 1 : !buttonOf(button))) return;
    // The key state: the buttons and keys held, with this press and
    // without this release.
    std::vector<int> held = heldKeys(state);
    if (const Button* b = kind != 0 ? buttonOf(button) : nullptr) {
        if (kind == 1)
            held.push_back(b->vk);
        else
            held.erase(std::remove(held.begin(), held.end(), b->vk), held.end());
    }
    post(top, kDisplayPointerInput, packPointerInput(kind, button, state, time), packPointerPlace(ex, ey, rootX, rootY),
         held);
}

const Button* X11Display::buttonOf(uint8_t button) {
    for (const Button& candidate : kButtons)
        if (candidate.x == button) return &candidate;
    return nullptr;
}

bool X11Display::pointerMessage(const MSG& input, MSG& out) {
    HWND top = input.hwnd;
    if (!IsWindow(top)) return false;
    const int kind = pointerInputKind(input.wParam);
    const uint8_t button = pointerInputButton(input.wParam);
    const uint16_t state = pointerInputState(input.wParam);
    const int16_t ex = pointerPlaceField(input.lParam, 0), ey = pointerPlaceField(input.lParam, 1);
    const int16_t rootX = pointerPlaceField(input.lParam, 2), rootY = pointerPlaceField(input.lParam, 3);
    auto give = [&](HWND target, UINT msg, WPARAM wp, LPARAM lp) {
        out = MSG{target, msg, wp, lp, input.time, input.pt};
        return true;
    };
    // The message's key state: the buttons and keys held, with this press
    // and without this release.
    WPARAM mk = 0;
    if (state & kShiftMask) mk |= MK_SHIFT;
    if (state & kControlMask) mk |= MK_CONTROL;
    for (const Button& candidate : kButtons)
        if (state & (XCB_BUTTON_MASK_1 << (candidate.x - 1))) mk |= candidate.mk;
    const Button* b = kind != 0 ? buttonOf(button) : nullptr;
    if (b) mk = kind == 1 ? (mk | b->mk) : (mk & ~b->mk);

    // The menu bar is the window's own: a left press there tracks its menu.
    const int bar = menuBarHeight(top);
    if (ey < bar && !GetCapture()) {
        if (kind == 1 && button == 1 && IsWindowEnabled(top)) return give(top, kDisplayMenuBar, ex, 0);
        return false;
    }

    // The wheel (buttons 4 to 7) goes to the window under the pointer, with
    // screen coordinates.
    if (kind != 0 && button >= 4 && button <= 7) {
        POINT pt{ex, ey - bar};
        HWND target = windowAtPoint(top, pt);
        if (!target || !IsWindowEnabled(target) || !IsWindowEnabled(top)) return false;
        const int delta = (button == 4 || button == 7) ? kWheelDelta : -kWheelDelta;
        return give(target, button <= 5 ? WM_MOUSEWHEEL : kMouseHWheel, MAKEWPARAM(static_cast<int>(mk), delta),
                    MAKELPARAM(rootX, rootY));
    }
    if (kind != 0 && !b) return false;

    POINT pt{ex, ey};
    HWND target = GetCapture();
    if (target && IsWindow(target)) {
        if (topLevelOf(target) == top) {
            POINT o = offsetInTopLevel(target);
            pt = POINT{ex - o.x, ey - o.y};
        } else {
            POINT o{0, 0};
            ClientToScreen(target, &o);
            pt = POINT{rootX - o.x, rootY - o.y};
        }
    } else {
        pt.y -= bar;
        target = windowAtPoint(top, pt);
        // A disabled window (one behind a modal box) takes no input.
        if (!target || !IsWindowEnabled(target) || !IsWindowEnabled(top)) return false;
        // A scroll bar is the window's non-client part: a left press there
        // is the window's to scroll with, and nothing else reaches it.
        // A child's caption lies above its client area: a left press there
        // is the window's own, and nothing else reaches it.
        if (pt.y < 0) {
            if (kind == 1 && button == 1)
                return give(target, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), MAKELPARAM(rootX, rootY));
            return false;
        }
        const int hit = platform::scrollbars::hitTest(target, pt, nullptr);
        if (hit == HTHSCROLL || hit == HTVSCROLL) {
            if (kind == 1 && button == 1)
                return give(target, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(rootX, rootY));
            return false;
        }
    }
    UINT msg = WM_MOUSEMOVE;
    if (kind == 1) {
        msg = b->down;
        auto info = find(target);
        const bool doubleClicks = info && (info->cls.style & kDoubleClickClass);
        const UINT doubleClickTime = GetDoubleClickTime();
        std::lock_guard<std::mutex> g(m_);
        if (doubleClicks && lastPress_.window == target && lastPress_.button == button &&
            pointerInputTime(input.wParam) - lastPress_.time <= doubleClickTime &&
            std::abs(pt.x - lastPress_.x) <= kDoubleClickSlop && std::abs(pt.y - lastPress_.y) <= kDoubleClickSlop)
            msg = b->doubleClick;
    } else if (kind == 2) {
        msg = b->up;
    }
    return give(target, msg, mk, MAKELPARAM(pt.x, pt.y));
}

void X11Display::pointerMessageTaken(const MSG& input, const MSG& out) {
    // The menu bar's press, the wheel and the scroll bars' presses leave the
    // window under the pointer as it was.
    if (out.message != WM_MOUSEMOVE && !(out.message >= WM_LBUTTONDOWN && out.message <= 0x0209)) return;
    const int kind = pointerInputKind(input.wParam);
    const uint8_t button = pointerInputButton(input.wParam);
    HCURSOR cursor = nullptr;
    bool newWindow = false;
    {
        std::lock_guard<std::mutex> g(m_);
        if (out.hwnd != pointerWindow_) {
            pointerWindow_ = out.hwnd;
            newWindow = true;
        }
        const Button* b = buttonOf(button);
        if (kind == 1 && b) {
            if (out.message == b->doubleClick)
                lastPress_.window = nullptr;
            else
                lastPress_ = {out.hwnd, button, pointerInputTime(input.wParam),
                              static_cast<int16_t>(LOWORD(out.lParam)), static_cast<int16_t>(HIWORD(out.lParam))};
        }
    }
    // The window's class cursor, as the system shows it on entering.
    if (newWindow)
        if (auto info = find(out.hwnd); info && info->cls.hCursor) cursor = info->cls.hCursor;
    if (cursor) setCursor(cursor);
}

uint8_t X11Display::virtualKeyOf(xcb_keycode_t key) {
    const xkb_layout_index_t layout = xkb_state_key_get_layout(keyState_, key);
    const xkb_keysym_t* syms = nullptr;
    int n = layout == XKB_LAYOUT_INVALID ? 0 : xkb_keymap_key_get_syms_by_level(keymap_, key, layout, 0, &syms);
    xkb_keysym_t sym = n > 0 ? syms[0] : XKB_KEY_NoSymbol;
    // Keypad keys are digits or movement keys as Num Lock says.
    const xkb_keysym_t actual = xkb_state_key_get_one_sym(keyState_, key);
    if (actual >= kKeypadFirst && actual <= kKeypadLast) sym = actual;
    if (sym >= 'a' && sym <= 'z') return static_cast<uint8_t>(sym - 'a' + 'A');
    if ((sym >= 'A' && sym <= 'Z') || (sym >= '0' && sym <= '9')) return static_cast<uint8_t>(sym);
    if (sym >= kKeypad0 && sym <= kKeypad9) return static_cast<uint8_t>(kVkNumpad0 + (sym - kKeypad0));
    if (sym >= kF1 && sym <= kF24) return static_cast<uint8_t>(kVkF1 + (sym - kF1));
    for (const KeyName& k : kKeys)
        if (k.keysym == sym) return k.vk;
    return 0;
}

void X11Display::onKey(const xcb_key_press_event_t& e, bool press) {
    HWND top = hwndOf(e.event);
    if (!top) top = heirOfGone(e.event);
    if (!top || !keyState_) return;
    std::vector<int> held = heldKeys(e.state);
    uint8_t vk = virtualKeyOf(e.detail);
    std::string text;
    const auto down = keysDown_.find(e.detail);
    const bool repeat = press && down != keysDown_.end();
    if (press) {
        char buf[kMaxKeyText + 1] = {};
        int n = xkb_state_key_get_utf8(keyState_, e.detail, buf, sizeof buf);
        if (n > 0 && static_cast<size_t>(n) <= kMaxKeyText) text = keyCharacters(buf, static_cast<size_t>(n));
        // A key the layout cannot map is ignored.
        if (!vk && text.empty()) return;
        if (!vk) vk = kVkPacket;
        keysDown_[e.detail] = vk;
    } else {
        // A key goes up as the key it went down as.
        if (down == keysDown_.end()) return;
        vk = down->second;
        keysDown_.erase(down);
    }

    // A modifier's own key counts from its press on, as the message's state says.
    std::vector<int> state = held;
    state.erase(std::remove(state.begin(), state.end(), vk), state.end());
    if (press && (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU)) state.push_back(vk);
    auto holds = [&](int key) { return std::find(state.begin(), state.end(), key) != state.end(); };
    const bool alt = holds(VK_MENU), control = holds(VK_CONTROL);
    const bool system = (alt && !control) || vk == kDisplayX11VkF10 || vk == VK_MENU;
    UINT msg = press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM data = 1;
    if (!text.empty()) {
        std::lock_guard<std::mutex> g(m_);
        const uint8_t slot = nextKeyText_++;
        keyTexts_[slot] = std::move(text);
        data |= (static_cast<LPARAM>(slot) << 16) | kDisplayKey;
    }
    if (alt) data |= LPARAM(1) << 29;
    if (repeat || !press) data |= LPARAM(1) << 30;
    if (!press) data |= LPARAM(1) << 31;
    // The window the key goes to is chosen when the key is taken from the
    // queue: keys typed ahead follow the focus the keys before them move.
    // A window destroyed since it was looked up hands the key to its heir.
    if (!post(top, kDisplayKeyInput, packKeyInput(msg, vk), data, state, vk, press))
        if (HWND heir = heirOfGone(e.event))
            post(heir, kDisplayKeyInput, packKeyInput(msg, vk), data, state, vk, press);
}

HWND X11Display::heirOfGone(xcb_window_t id) {
    std::lock_guard<std::mutex> g(m_);
    auto at = std::find_if(gone_.begin(), gone_.end(), [&](const auto& was) { return was.first == id; });
    return at == gone_.end() ? nullptr : at->second;
}

void X11Display::onXkb(xcb_generic_event_t* ev) {
    struct Any {
        uint8_t response_type, xkbType;
        uint16_t sequence;
        xcb_timestamp_t time;
        uint8_t deviceID;
    };
    const auto* any = reinterpret_cast<const Any*>(ev);
    if (any->deviceID != keyboard_) return;
    switch (any->xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY: reloadKeymap(); break;
    case XCB_XKB_STATE_NOTIFY: {
        auto* e = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(ev);
        if (keyState_)
            xkb_state_update_mask(keyState_, e->baseMods, e->latchedMods, e->lockedMods,
                                  static_cast<xkb_layout_index_t>(e->baseGroup),
                                  static_cast<xkb_layout_index_t>(e->latchedGroup), e->lockedGroup);
        break;
    }
    }
}

}  // namespace

std::unique_ptr<DisplayBackEnd> connectX11(const std::string& name, std::string& why) {
    auto d = std::make_unique<X11Display>();
    if (!d->connect(name, why)) return nullptr;
    return d;
}

}  // namespace win32impl

void platform::display::setSelectionAnswerTime(int ms) {
    platform::processState<win32impl::AnswerTime>().ms = std::max(0, ms);
}
