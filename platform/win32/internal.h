// Internal state of the headless window manager, shared by its translation
// units (windows, queues, GDI). Not for callers outside platform/win32.
#pragma once
#include "win32/windows.h"
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace win32impl {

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
    DWORD threadId = 0;
    std::vector<HWND> children;  // creation order
    bool needsPaint = false;
    bool eraseBackground = false;
    RECT invalid{};
    unsigned paintGeneration = 0;  // counts invalidations, so a paint can tell a new one
    bool destroying = false;
    bool minimized = false;
    cairo_surface_t* backing = nullptr;  // top-level windows: what was drawn
};

struct SentMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    LRESULT result = 0;
    bool done = false;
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
// Offset of the window's client origin within its top-level window.
POINT offsetInTopLevel(HWND hwnd);
// The backing surface of a top-level window, (re)made at its size.
cairo_surface_t* backingSurface(HWND topLevel);
// GDI: a DC drawing into the window's area of its top-level backing surface.
HDC makeWindowDC(HWND hwnd);
void releaseWindowDC(HDC dc);
void fireDueTimers(Queue& q);
// Removes every timer of the window (and its pending WM_TIMER).
void killWindowTimers(HWND hwnd);
// Narrows a window DC's clipping to a rectangle in the window's client
// coordinates (BeginPaint clips to the update region).
void clipWindowDC(HDC dc, const RECT& client);
DWORD nowTicks();
void destroySurface(cairo_surface_t* s);
// A top-level window of another process of this user, found through the
// per-user runtime folder; null when there is none.
HWND findRemoteWindow(LPCSTR className, LPCSTR windowName);
// Handles that stand for another process's windows (see process.h).
bool isRemoteHandle(HWND h);
bool sendRemote(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

}  // namespace win32impl
