/*
 * Plays the person at the test display: finds windows by title or process, reads their place and
 * pixels, and sends pointer and key input through the XTEST extension. Everything runs over one
 * connection, opened under a lock file that keeps other users of the same display waiting until
 * this object goes. Input methods end with a round trip, so the server has taken the input in when
 * they return. Whether the program has handled it is a separate question, which a ping on a second
 * connection or a bounded wait answers.
 */
#include "testing/platform/XClient.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>
#include <xcb/xtest.h>

namespace {
// Owns a reply that xcb allocated with malloc, and frees it at the end of the scope. A null reply,
// as after a protocol error, tests false and must be checked before use. Don't copy one: both
// copies would free the same pointer.
template <class T>
struct Reply {
    T* p;
    explicit Reply(T* r) : p(r) {}
    ~Reply() { free(p); }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// The 0 asks the server to create the name if it is new, so a 0 result means the request failed,
// not that the name is unknown.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : 0;
}
}  // namespace

// Read from the environment at each call, so a server that OwnXServer names later is picked up. An
// unset variable and an empty one both mean no display.
std::string XClient::testDisplay() {
    const char* d = std::getenv("BRIND_TEST_DISPLAY");
    return d ? std::string(d) : std::string();
}

// Runs xclip as a process of its own and blocks until it ends, so the selection's owner must be
// able to answer meanwhile. After five seconds timeout ends it with a failing status, and "(none)"
// comes back; an empty selection that was read well gives an empty string.
std::string XClient::xclipOut(const std::string& selection) {
    const std::string command =
        "DISPLAY=" + testDisplay() + " timeout 5 xclip -o -selection " + selection + " 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return "(none)";
    std::string out;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    return pclose(p) == 0 ? out : "(none)";
}

XClient::XClient() {
    const std::string name = testDisplay();
    if (name.empty()) return;
    // Each display gets its own lock: ":99" becomes /tmp/brind-test-display-99.lock.
    std::string lockPath = "/tmp/brind-test-display" + name + ".lock";
    for (char& ch : lockPath)
        if (ch == ':') ch = '-';
    // Close-on-exec matters: a started program that inherited the descriptor would keep the lock
    // held after this object closed its own.
    lockFd_ = ::open(lockPath.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    // Blocks until the present holder lets go, and comes before the connection so that two clients
    // never type or move the pointer at once.
    if (lockFd_ >= 0) flock(lockFd_, LOCK_EX);
    int screen = 0;
    xcb_connection_t* c = xcb_connect(name.c_str(), &screen);
    // xcb_connect returns an object even when it fails, and that too must be disconnected. c_ then
    // keeps the value it had before, as it does when no display is named.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    c_ = c;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; it.rem && i < screen; ++i) xcb_screen_next(&it);
    root_ = it.data->root;
}

XClient::~XClient() {
    if (answers_) xcb_disconnect(answers_);
    if (c_) {
        // The keyboard mapping belongs to the server and outlives the connection, so the borrowed
        // key is emptied while c_ is still open. The lock goes last, so the next holder finds the
        // keyboard as it was.
        if (spareKey_) mapSpareKey(0);
        xcb_disconnect(c_);
    }
    if (lockFd_ >= 0) ::close(lockFd_);
}

// Runs pump, then the check, then looks at the clock, so the condition is tried at least once even
// with a timeout of 0. The pump lets a program living on this same thread handle its events
// between checks.
bool XClient::waitFor(const std::function<bool()>& done, int timeoutMs, const std::function<void()>& pump) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (pump) pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string XClient::titleOf(uint32_t window) {
    xcb_icccm_get_text_property_reply_t name;
    if (!xcb_icccm_get_wm_name_reply(c_, xcb_icccm_get_wm_name(c_, window), &name, nullptr)) return {};
    std::string title(name.name, name.name_len);
    // The text lies inside the reply and is not null-terminated, so it is copied by length before
    // the reply is released.
    xcb_icccm_get_text_property_reply_wipe(&name);
    return title;
}

// Asks for news of the root's direct children being shown or hidden. The round trip makes sure the
// server has the request before the caller goes on to cause such events.
void XClient::watch() {
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    sync();
}

// The round trip brings in every event the server sent before its answer, so the poll, which
// doesn't block, misses none of them. Titles are read now, not when the event happened: a window
// destroyed since gives "shown " with no name.
std::vector<std::string> XClient::heard() {
    sync();
    std::vector<std::string> r;
    while (xcb_generic_event_t* ev = xcb_poll_for_event(c_)) {
        // The top bit only marks events sent by another client; it is masked off to leave the
        // type.
        const uint8_t type = ev->response_type & 0x7F;
        if (type == XCB_MAP_NOTIFY)
            r.push_back("shown " + titleOf(reinterpret_cast<xcb_map_notify_event_t*>(ev)->window));
        else if (type == XCB_UNMAP_NOTIFY)
            r.push_back("hidden " + titleOf(reinterpret_cast<xcb_unmap_notify_event_t*>(ev)->window));
        free(ev);
    }
    return r;
}

// The process a window claims in _NET_WM_PID, or 0 when the property is absent or not a 32-bit
// value. Callers take 0 to mean unknown.
int XClient::pidOf(uint32_t window) {
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window, atom(c_, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.p) < 4) return 0;
    uint32_t pid = 0;
    std::memcpy(&pid, xcb_get_property_value(r.p), 4);
    return static_cast<int>(pid);
}

// Searches depth first, at most three levels below the root, and returns the first match or 0. A
// pid of 0 accepts a window of any process.
uint32_t XClient::shownWindow(const std::string& title, int pid) {
    // A program's window is a child of the root, or, under a window
    // manager, inside the frame the manager made for it: there only the
    // windows a program made (those that name their process) are taken.
    std::function<uint32_t(xcb_window_t, int)> search = [&](xcb_window_t parent, int depth) -> uint32_t {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c_, xcb_query_tree(c_, parent), nullptr));
        if (!tree) return 0;
        xcb_window_t* kids = xcb_query_tree_children(tree.p);
        const int n = xcb_query_tree_children_length(tree.p);
        for (int i = 0; i < n; ++i) {
            Reply<xcb_get_window_attributes_reply_t> attr(
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, kids[i]), nullptr));
            // Viewable means that the window and all its ancestors are mapped, so nothing below a
            // window that fails this test can be on show, and its whole subtree is skipped.
            if (!attr || attr->map_state != XCB_MAP_STATE_VIEWABLE) continue;
            const int owner = pidOf(kids[i]);
            if ((depth == 0 || owner != 0) && titleOf(kids[i]) == title && (pid == 0 || owner == pid)) return kids[i];
            if (depth < 2)
                if (const uint32_t inside = search(kids[i], depth + 1)) return inside;
        }
        return 0;
    };
    return search(root_, 0);
}

uint32_t XClient::findWindowOf(int pid, const std::string& title, int timeoutMs) {
    uint32_t found = 0;
    // Without this, a pid of 0 from a program that failed to start would match any process's
    // window of that title.
    if (pid <= 0) return 0;
    waitFor([&] { return (found = shownWindow(title, pid)) != 0; }, timeoutMs);
    return found;
}

bool XClient::isShown(const std::string& title) { return shownWindow(title) != 0; }

// Override-redirect windows, such as menus and tooltips usually are, get no frame or placement
// from a window manager. A window that is gone gives false.
bool XClient::unmanaged(uint32_t window) {
    Reply<xcb_get_window_attributes_reply_t> attr(
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr));
    return attr && attr->override_redirect;
}

uint32_t XClient::findWindow(const std::string& title, int timeoutMs, const std::function<void()>& pump) {
    uint32_t found = 0;
    waitFor([&] { return (found = shownWindow(title)) != 0; }, timeoutMs, pump);
    return found;
}

bool XClient::waitForFocus(uint32_t window, int timeoutMs, const std::function<void()>& pump) {
    return waitFor(
        [&] {
            Reply<xcb_get_input_focus_reply_t> f(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
            return f && f->focus == window;
        },
        timeoutMs, pump);
}

uint32_t XClient::focusedWindow() {
    Reply<xcb_get_input_focus_reply_t> f(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    return f && f->focus > 1 ? f->focus : 0;  // 0 none, 1 the pointer's root: none of a client's
}

// Position on the screen, size without the border. A window's own x and y count from its parent,
// so they are translated: at (2, 22) inside a frame at (100, 80) it is reported at (102, 102), if
// neither has a border.
XClient::Rect XClient::geometry(uint32_t window) {
    Rect r;
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr));
    if (!g) return r;
    Reply<xcb_translate_coordinates_reply_t> t(
        xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, window, root_, 0, 0), nullptr));
    r.x = t ? t->dst_x : g->x;
    r.y = t ? t->dst_y : g->y;
    r.width = g->width;
    r.height = g->height;
    return r;
}

std::vector<uint32_t> XClient::screenshot(uint32_t window, int& width, int& height) {
    Rect g = geometry(window);
    width = g.width;
    height = g.height;
    return screenshot(window, Rect{0, 0, width, height});
}

// The part is in the window's own coordinates. The server refuses a window that isn't viewable or
// a part reaching off the screen; the result is then empty, so callers must check its size before
// indexing.
std::vector<uint32_t> XClient::screenshot(uint32_t window, const Rect& part) {
    const int width = part.width, height = part.height;
    std::vector<uint32_t> pixels;
    if (width <= 0 || height <= 0) return pixels;
    Reply<xcb_get_image_reply_t> img(xcb_get_image_reply(
        c_,
        xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(part.x), static_cast<int16_t>(part.y),
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
        nullptr));
    if (!img || img->depth < 24) return pixels;
    const uint8_t* data = xcb_get_image_data(img.p);
    const int length = xcb_get_image_data_length(img.p);
    if (length < width * height * 4) return pixels;
    // Depth 24 at 32 bits a pixel, in the server's (little-endian) order;
    // the unused top byte dropped as each row is taken.
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // The row length is taken from what the server sent, not from the width, so padding at the end
    // of a row wouldn't shift the rows after it.
    const size_t stride = static_cast<size_t>(length) / static_cast<size_t>(height);
    uint32_t* out = pixels.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = data + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x, ++out) {
            uint32_t v;
            std::memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
            *out = v & 0x00FFFFFF;
        }
    }
    return pixels;
}

XClient::Rect XClient::screenArea() {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    return Rect{0, 0, screen->width_in_pixels, screen->height_in_pixels};
}

// Detail 0 makes the motion absolute, in root coordinates.
void XClient::moveTo(int x, int y) {
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), 0);
    sync();
}

void XClient::click(int x, int y, int button, const std::vector<uint32_t>& modifiers) {
    moveTo(x, y);
    holding(modifiers, [&] {
        xcb_test_fake_input(c_, XCB_BUTTON_PRESS, static_cast<uint8_t>(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, static_cast<uint8_t>(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    });
    sync();
}

// With release, makes a drag: the button stays down between the two calls, and moveTo can add
// steps on the way.
void XClient::press(int x, int y, int button) {
    moveTo(x, y);
    xcb_test_fake_input(c_, XCB_BUTTON_PRESS, static_cast<uint8_t>(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
}

void XClient::release(int x, int y, int button) {
    moveTo(x, y);
    xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, static_cast<uint8_t>(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
}

// Finds the first key carrying the symbol in any position, and reports that position as the level.
// With 7 symbols a key and a first code of 8, a match at index 211 is k = 30, i = 1: key code 38,
// level 1. 0 means not found, as real key codes start at 8.
uint8_t XClient::keycodeOf(uint32_t keysym, int* level) {
    const xcb_setup_t* setup = xcb_get_setup(c_);
    const uint8_t first = setup->min_keycode, last = setup->max_keycode;
    Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
        c_, xcb_get_keyboard_mapping(c_, first, static_cast<uint8_t>(last - first + 1)), nullptr));
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.p);
    const int per = map->keysyms_per_keycode;
    for (int k = 0; k <= last - first; ++k)
        for (int i = 0; i < per; ++i)
            if (syms[k * per + i] == keysym) {
                if (level) *level = i;
                return static_cast<uint8_t>(first + k);
            }
    return 0;
}

void XClient::fakeKey(uint8_t keycode, bool down) {
    xcb_test_fake_input(c_, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

// Looks up every modifier before pressing one, so an unknown symbol returns false with no key left
// down and act not run. Release goes in reverse order, as a hand would do it.
bool XClient::holding(const std::vector<uint32_t>& modifiers, const std::function<void()>& act) {
    std::vector<uint8_t> held;
    for (uint32_t m : modifiers) {
        uint8_t k = keycodeOf(m);
        if (!k) return false;
        held.push_back(k);
    }
    for (uint8_t k : held) fakeKey(k, true);
    act();
    for (auto it = held.rbegin(); it != held.rend(); ++it) fakeKey(*it, false);
    return true;
}

// The level isn't applied here: for a symbol in a key's shifted position the caller must pass
// Shift itself.
bool XClient::type(uint32_t keysym, const std::vector<uint32_t>& modifiers) {
    uint8_t key = keycodeOf(keysym);
    if (!key) return false;
    bool done = holding(modifiers, [&] {
        fakeKey(key, true);
        fakeKey(key, false);
    });
    sync();
    return done;
}

// All keys are looked up before the first is pressed, so a missing one sends nothing. The
// modifiers stay down for the whole run instead of being pressed anew for each key.
bool XClient::typeKeys(const std::vector<uint32_t>& keysyms, const std::vector<uint32_t>& modifiers) {
    std::vector<uint8_t> keys;
    for (uint32_t k : keysyms) {
        const uint8_t key = keycodeOf(k);
        if (!key) return false;
        keys.push_back(key);
    }
    bool done = holding(modifiers, [&] {
        for (uint8_t key : keys) {
            fakeKey(key, true);
            fakeKey(key, false);
        }
    });
    sync();
    return done;
}

bool XClient::typeText(const std::string& text) {
    constexpr uint32_t kShift = 0xffe1;
    for (unsigned char ch : text) {
        // Printable ASCII characters are their own key symbols; the second
        // symbol of a key is typed with Shift.
        if (ch < 0x20 || ch > 0x7e) return false;
        int level = 0;
        const uint8_t key = keycodeOf(ch, &level);
        // Levels above 1 need modifiers other than Shift, so they are refused. Characters go out
        // one by one: a false result may follow the start of the text already typed.
        if (!key || level > 1) return false;
        bool done = holding(level == 1 ? std::vector<uint32_t>{kShift} : std::vector<uint32_t>{}, [&] {
            fakeKey(key, true);
            fakeKey(key, false);
        });
        if (!done) return false;
    }
    sync();
    return true;
}

bool XClient::waitForShown(uint32_t window, int timeoutMs) {
    return waitFor(
        [&] {
            Reply<xcb_get_window_attributes_reply_t> attr(
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr));
            return attr && attr->map_state == XCB_MAP_STATE_VIEWABLE;
        },
        timeoutMs);
}

// Puts a symbol the layout lacks on an unused key and returns its code. Later calls reuse the same
// key; a symbol of 0 empties it and forgets it. 0 comes back when no key is free.
uint8_t XClient::mapSpareKey(uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c_);
    const uint8_t first = setup->min_keycode, last = setup->max_keycode;
    if (!spareKey_) {
        Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
            c_, xcb_get_keyboard_mapping(c_, first, static_cast<uint8_t>(last - first + 1)), nullptr));
        if (!map) return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.p);
        const int per = map->keysyms_per_keycode;
        // The highest key code without any symbol.
        for (int k = last - first; k >= 0 && !spareKey_; --k) {
            bool empty = true;
            for (int i = 0; i < per; ++i) empty = empty && syms[k * per + i] == 0;
            if (empty) spareKey_ = static_cast<uint8_t>(first + k);
        }
        if (!spareKey_) return 0;
    }
    // The same symbol in both positions, so that Shift doesn't change what the key gives.
    const xcb_keysym_t syms[2] = {keysym, keysym};
    xcb_change_keyboard_mapping(c_, 1, spareKey_, 2, syms);
    sync();
    uint8_t used = spareKey_;
    if (!keysym) spareKey_ = 0;
    return used;
}

// Sends the window a _NET_WM_PING and waits for the program to pass it back to the root window. A
// program that takes its events in order has by then reached all the input sent before. Answers
// are read on a connection of their own, since polling c_ would swallow the events heard()
// reports.
bool XClient::caughtUp(uint32_t window, int timeoutMs, const std::function<void()>& pump) {
    if (!answers_) {
        xcb_connection_t* a = xcb_connect(testDisplay().c_str(), nullptr);
        if (xcb_connection_has_error(a)) {
            xcb_disconnect(a);
            return false;
        }
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(a, root_, XCB_CW_EVENT_MASK, &mask);
        // A round trip on the new connection: the server must know of the interest in the root's
        // events before the ping goes out, or the answer could be lost.
        free(xcb_get_input_focus_reply(a, xcb_get_input_focus(a), nullptr));
        answers_ = a;
    }
    const xcb_atom_t protocols = atom(c_, "WM_PROTOCOLS"), ping = atom(c_, "_NET_WM_PING");
    // A fresh number for each ping, so a late answer to one that timed out isn't taken for this
    // one.
    const uint32_t ask = ++lastPing_;
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = window;
    ev.type = protocols;
    ev.data.data32[0] = ping;
    ev.data.data32[1] = ask;
    ev.data.data32[2] = window;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    sync();
    bool answered = false;
    waitFor(
        [&] {
            while (xcb_generic_event_t* e = xcb_poll_for_event(answers_)) {
                if ((e->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                    auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
                    answered = answered || (m->type == protocols && m->data.data32[0] == ping &&
                                            m->data.data32[1] == ask && m->data.data32[2] == window);
                }
                free(e);
            }
            return answered;
        },
        timeoutMs, pump);
    return answered;
}

// Asks the program to close the window, as a window manager's close button does. The program
// decides, and may show a question first, so the window can still be there on return.
void XClient::close(uint32_t window) {
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = window;
    ev.type = atom(c_, "WM_PROTOCOLS");
    ev.data.data32[0] = atom(c_, "WM_DELETE_WINDOW");
    ev.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    sync();
}

void XClient::place(uint32_t window, int x, int y, int width, int height) {
    uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y;
    // The server reads the values in the order of the mask's bits: x, y, width, height. With width
    // 0 and height 300 the list is x, y, 300, and the width stays as it is.
    std::vector<uint32_t> values{static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
    if (width > 0) {
        mask |= XCB_CONFIG_WINDOW_WIDTH;
        values.push_back(static_cast<uint32_t>(width));
    }
    if (height > 0) {
        mask |= XCB_CONFIG_WINDOW_HEIGHT;
        values.push_back(static_cast<uint32_t>(height));
    }
    xcb_configure_window(c_, window, mask, values.data());
    sync();
}

// Compares position only, not size. It polls because a window manager may carry out the move some
// time after place() returns.
bool XClient::movedFrom(uint32_t window, const Rect& was, int timeoutMs) {
    return waitFor(
        [&] {
            const Rect g = geometry(window);
            return g.x != was.x || g.y != was.y;
        },
        timeoutMs);
}

// The server handles one connection's requests in order, so once this answer arrives, all earlier
// ones have been carried out. Other programs may not yet have read the events that came of them.
void XClient::sync() { free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }
