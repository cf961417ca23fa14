// A person at the test X server: a client of its own that finds the
// program's windows, takes screenshots of them (xcb_get_image) and gives
// pointer and key input through XTest. scripts/test starts the server and
// names it in BRIND_TEST_DISPLAY; without it the display tests skip and
// nothing connects. One person at a time: the object holds a lock that every
// test process of that server shares, since the pointer and the keyboard are
// the server's, not a test's.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct xcb_connection_t;

class XClient {
public:
    // The test server's display name; empty when there is none.
    static std::string testDisplay();
    // What xclip reads from a selection of the test server ("clipboard" or
    // "primary"); "(none)" when it reads nothing.
    static std::string xclipOut(const std::string& selection);

    // Connects to the test server and takes the lock; ok() says whether it
    // could.
    XClient();
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;
    bool ok() const { return c_ != nullptr; }
    xcb_connection_t* connection() const { return c_; }

    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;  // x, y on the screen
    };
    // The shown top-level window titled so (WM_NAME); 0 when none appears
    // before the time is up. Each wait step runs `pump` (the program's own
    // messages, when it runs in this process).
    uint32_t findWindow(const std::string& title, int timeoutMs, const std::function<void()>& pump = {});
    // The shown top-level window titled so that the process with the id made
    // (_NET_WM_PID); 0 when none appears before the time is up. A window of
    // an earlier program under the same title, not yet gone from the
    // server, is never taken for it.
    uint32_t findWindowOf(int pid, const std::string& title, int timeoutMs);
    // Whether a window titled so is shown now.
    bool isShown(const std::string& title);
    // Whether the window stands outside any window manager's care
    // (override-redirect), as a tool tip or a menu does.
    bool unmanaged(uint32_t window);
    Rect geometry(uint32_t window);
    // Whether the window gets the keyboard (the server's input focus) before
    // the time is up; a person types only into the window they see focused.
    bool waitForFocus(uint32_t window, int timeoutMs, const std::function<void()>& pump = {});
    // The window that has the keyboard now; 0 when no client's has.
    uint32_t focusedWindow();
    // The window's pixels as 0x00RRGGBB, rows top to bottom.
    std::vector<uint32_t> screenshot(uint32_t window, int& width, int& height);
    // The pixels of a part of the window (x, y from its top-left corner),
    // rows top to bottom; empty unless all of the part is on the screen.
    std::vector<uint32_t> screenshot(uint32_t window, const Rect& part);
    // The screen's size (x and y 0).
    Rect screenArea();

    void moveTo(int x, int y);
    // Presses and releases a mouse button (1 left, 3 right) at a screen
    // point, holding the modifiers' key symbols down meanwhile.
    void click(int x, int y, int button = 1, const std::vector<uint32_t>& modifiers = {});
    // A drag's start: moves to the screen point and presses the button,
    // which stays down until release.
    void press(int x, int y, int button = 1);
    // A drag's end: moves to the screen point and lets the button go.
    void release(int x, int y, int button = 1);
    // Types the key of a key symbol (holding the modifiers' key symbols
    // down meanwhile); false when the keyboard has no key for it.
    bool type(uint32_t keysym, const std::vector<uint32_t>& modifiers = {});
    // Types the keys one after another while the modifiers stay down the
    // whole time (Alt held across three arrows); false when a key is missing.
    bool typeKeys(const std::vector<uint32_t>& keysyms, const std::vector<uint32_t>& modifiers);
    // Types printable ASCII text key by key, with Shift where the layout
    // puts a character on a key's second level; false at a character the
    // keyboard has no key for (nothing after it is typed).
    bool typeText(const std::string& text);
    // Whether the window is shown (mapped and viewable) before the time is up.
    bool waitForShown(uint32_t window, int timeoutMs);
    // Gives the key code a key symbol of its own (0 clears it); answers the
    // key code used, 0 when none is free.
    uint8_t mapSpareKey(uint32_t keysym);
    // From now on the client hears of every top-level window the server
    // shows or hides; heard() answers "shown <title>" and "hidden <title>"
    // in the order it happened, since the last call.
    void watch();
    std::vector<std::string> heard();

    // Pings the window's program (_NET_WM_PING, as a desktop does) and
    // waits for its answer: true when it came before the time was up. The
    // program answers once it has handled everything sent to it before the
    // ping (input too) and has shown the result, so a screenshot then shows
    // what that input led to. Each wait step runs `pump`.
    bool caughtUp(uint32_t window, int timeoutMs, const std::function<void()>& pump = {});
    // Asks the window to close, as a window manager's close button does.
    void close(uint32_t window);
    // Moves the window's top-left corner to the screen point and gives it
    // the size (a width or height of 0 keeps that side), asked of the
    // server as a person's tool asks it: a window manager, when one runs,
    // carries the request out.
    void place(uint32_t window, int x, int y, int width = 0, int height = 0);
    // Waits until the window's top-left corner is no longer where `was`
    // puts it: true when it moved before the time was up.
    bool movedFrom(uint32_t window, const Rect& was, int timeoutMs);
    // Waits until the server has handled everything sent so far.
    void sync();

    // Runs `pump` until `done` answers true or the time is up.
    static bool waitFor(const std::function<bool()>& done, int timeoutMs, const std::function<void()>& pump = {});

private:
    // pid 0: of any process.
    uint32_t shownWindow(const std::string& title, int pid = 0);
    // The process id a window gives (_NET_WM_PID); 0 when it gives none.
    int pidOf(uint32_t window);
    std::string titleOf(uint32_t window);
    // The key code of a key symbol and the level it is on; 0 when none.
    uint8_t keycodeOf(uint32_t keysym, int* level = nullptr);
    void fakeKey(uint8_t keycode, bool down);
    // Holds the modifiers' keys down while `act` runs; false when one has no key.
    bool holding(const std::vector<uint32_t>& modifiers, const std::function<void()>& act);

    xcb_connection_t* c_ = nullptr;
    // Hears the programs' answers to pings (sent to the root window), apart
    // from the events heard() tells.
    xcb_connection_t* answers_ = nullptr;
    uint32_t lastPing_ = 0;
    uint32_t root_ = 0;
    int lockFd_ = -1;
    uint8_t spareKey_ = 0;
};
