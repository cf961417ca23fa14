// Message queues (one per thread), sent messages across threads, timers on
// the controllable clock, painting and the system answers.
#include "internal.h"
#include "automation.h"
#include "../core/platform.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace win32impl {
namespace {

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC proc;
    uint64_t due;
    DWORD threadId;
    bool posted;
};

struct QState {
    std::mutex m;
    std::condition_variable cv;
    std::map<DWORD, std::shared_ptr<Queue>> queues;
    std::vector<Timer> timers;
    std::atomic<DWORD> nextThreadId{1};
    // Clock.
    bool fake = true;
    uint64_t fakeNow = 0;
    uint32_t tickStart = 0;
    std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
    UINT_PTR nextTimerId = 0x7000;
};
QState& qs() { static QState s; return s; }

thread_local DWORD tlsThreadId = 0;
thread_local std::shared_ptr<Queue> tlsQueue;

uint64_t nowLocked() {
    auto& s = qs();
    if (s.fake) return s.fakeNow;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - s.realStart).count());
}

void postLocked(Queue& q, HWND h, UINT m, WPARAM w, LPARAM l) {
    MSG msg{h, m, w, l, static_cast<DWORD>(qs().tickStart + nowLocked()), POINT{0, 0}};
    q.posted.push_back(msg);
    qs().cv.notify_all();
}

// Posts WM_TIMER for every due timer of the thread (one pending per timer).
void fireDueLocked(DWORD threadId) {
    auto& s = qs();
    uint64_t now = nowLocked();
    for (auto& t : s.timers) {
        if (t.threadId != threadId || t.due > now) continue;
        while (t.due <= now) t.due += std::max<UINT>(t.elapse, 1);
        if (t.posted) continue;
        auto it = s.queues.find(t.threadId);
        if (it == s.queues.end()) continue;
        t.posted = true;
        postLocked(*it->second, t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc));
    }
}

struct Init {
    Init() {
        platform::onReset([] {
            auto& s = qs();
            std::lock_guard<std::mutex> g(s.m);
            s.timers.clear();
            s.fake = true;
            s.fakeNow = 0;
            s.tickStart = 0;
            for (auto& [id, q] : s.queues) {
                q->posted.clear();
                q->quit = false;
            }
        });
    }
};
Init initOnce;

bool matches(const MSG& m, HWND filter, UINT first, UINT last) {
    if (filter && m.hwnd != filter) return false;
    if (first == 0 && last == 0) return true;
    return m.message >= first && m.message <= last;
}

// The first window of this thread (parents before children) that needs paint.
HWND windowNeedingPaint(DWORD threadId, HWND filter) {
    std::lock_guard<std::recursive_mutex> g(lock());
    std::vector<HWND> stack;
    // Walk every top-level window and its children.
    auto tops = allTopLevels();
    stack.assign(tops.rbegin(), tops.rend());
    while (!stack.empty()) {
        HWND h = stack.back();
        stack.pop_back();
        auto w = find(h);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        if (w->threadId == threadId && w->needsPaint && (!filter || filter == h)) return h;
        stack.insert(stack.end(), w->children.rbegin(), w->children.rend());
    }
    return nullptr;
}

// Runs the sent messages waiting for this thread. Called with s.m held.
void runSentLocked(std::unique_lock<std::mutex>& lk, Queue& q) {
    while (!q.sent.empty()) {
        SentMessage* sm = q.sent.front();
        q.sent.pop_front();
        lk.unlock();
        auto w = find(sm->hwnd);
        LRESULT r = 0;
        if (w && w->proc) {
            bool was = q.inSend;
            q.inSend = true;
            r = w->proc(sm->hwnd, sm->msg, sm->wp, sm->lp);
            q.inSend = was;
        }
        lk.lock();
        sm->result = r;
        sm->done = true;
        qs().cv.notify_all();
    }
}

// Takes the next message for GetMessage/PeekMessage. Answers false when none
// is waiting (and wait is false).
bool nextMessage(MSG* out, HWND filter, UINT first, UINT last, bool remove, bool wait) {
    auto& s = qs();
    Queue& q = currentQueue();
    std::unique_lock<std::mutex> lk(s.m);
    for (;;) {
        runSentLocked(lk, q);
        fireDueLocked(q.threadId);
        for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
            if (!matches(*it, filter, first, last)) continue;
            *out = *it;
            if (remove) {
                if (it->message == WM_TIMER)
                    for (auto& t : s.timers)
                        if (t.hwnd == it->hwnd && t.id == it->wParam && t.threadId == q.threadId) t.posted = false;
                q.posted.erase(it);
            }
            q.lastMessageTime = out->time;
            return true;
        }
        if (q.quit && (!filter && first == 0 && last == 0)) {
            *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, static_cast<DWORD>(s.tickStart + nowLocked()), {0, 0}};
            if (remove) q.quit = false;
            return true;
        }
        lk.unlock();
        HWND p = windowNeedingPaint(q.threadId, filter);
        lk.lock();
        if (p && (first == 0 || (WM_PAINT >= first && WM_PAINT <= last))) {
            *out = MSG{p, WM_PAINT, 0, 0, static_cast<DWORD>(s.tickStart + nowLocked()), {0, 0}};
            return true;
        }
        if (!wait) return false;
        // Sleep until something is posted or sent, or the next real timer.
        uint64_t nextDue = UINT64_MAX;
        for (auto& t : s.timers)
            if (t.threadId == q.threadId && !t.posted) nextDue = std::min(nextDue, t.due);
        if (!s.fake && nextDue != UINT64_MAX) {
            uint64_t now = nowLocked();
            s.cv.wait_for(lk, std::chrono::milliseconds(nextDue > now ? nextDue - now : 0));
        } else {
            s.cv.wait_for(lk, std::chrono::milliseconds(50));
        }
    }
}

} // namespace

Queue& currentQueue() {
    if (!tlsQueue) {
        auto q = std::make_shared<Queue>();
        q->threadId = GetCurrentThreadId();
        std::lock_guard<std::mutex> g(qs().m);
        qs().queues[q->threadId] = q;
        tlsQueue = q;
    }
    return *tlsQueue;
}

Queue* queueOf(DWORD threadId) {
    std::lock_guard<std::mutex> g(qs().m);
    auto it = qs().queues.find(threadId);
    return it == qs().queues.end() ? nullptr : it->second.get();
}

DWORD nowTicks() {
    std::lock_guard<std::mutex> g(qs().m);
    return static_cast<DWORD>(qs().tickStart + nowLocked());
}

void fireDueTimers(Queue& q) {
    std::lock_guard<std::mutex> g(qs().m);
    fireDueLocked(q.threadId);
}

} // namespace win32impl

using namespace win32impl;

namespace platform::clock {
void setFake(bool fake) {
    auto& s = qs();
    std::lock_guard<std::mutex> g(s.m);
    if (s.fake == fake) return;
    uint64_t now = nowLocked();
    s.fake = fake;
    if (fake) s.fakeNow = now;
    else s.realStart = std::chrono::steady_clock::now() - std::chrono::milliseconds(now);
}
bool isFake() { std::lock_guard<std::mutex> g(qs().m); return qs().fake; }
void advance(uint32_t ms) {
    auto& s = qs();
    std::lock_guard<std::mutex> g(s.m);
    if (!s.fake) return;
    uint64_t target = s.fakeNow + ms;
    for (;;) {
        // The earliest timer due within the step.
        Timer* next = nullptr;
        for (auto& t : s.timers)
            if (t.due <= target && (!next || t.due < next->due)) next = &t;
        if (!next) break;
        s.fakeNow = std::max(s.fakeNow, next->due);
        next->due += std::max<UINT>(next->elapse, 1);
        if (!next->posted) {
            auto it = s.queues.find(next->threadId);
            if (it != s.queues.end()) {
                next->posted = true;
                postLocked(*it->second, next->hwnd, WM_TIMER, next->id, reinterpret_cast<LPARAM>(next->proc));
            }
        }
    }
    s.fakeNow = target;
}
void setTickStart(uint32_t ticks) { std::lock_guard<std::mutex> g(qs().m); qs().tickStart = ticks; }
uint64_t nowMs() { std::lock_guard<std::mutex> g(qs().m); return nowLocked(); }
} // namespace platform::clock

DWORD GetCurrentThreadId() {
    if (!tlsThreadId) tlsThreadId = qs().nextThreadId++;
    return tlsThreadId;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto w = find(hwnd);
    if (!w || !w->proc) return 0;
    if (w->threadId == GetCurrentThreadId()) {
        Queue& q = currentQueue();
        bool was = q.inSend;
        q.inSend = true;
        LRESULT r = w->proc(hwnd, msg, wp, lp);
        q.inSend = was;
        return r;
    }
    // Another thread's window: wait in its sent-message queue until it pumps,
    // running messages sent to this thread meanwhile.
    auto& s = qs();
    Queue& mine = currentQueue();
    SentMessage sm{hwnd, msg, wp, lp};
    std::unique_lock<std::mutex> lk(s.m);
    auto it = s.queues.find(w->threadId);
    if (it == s.queues.end()) return 0;
    auto target = it->second;
    target->sent.push_back(&sm);
    s.cv.notify_all();
    while (!sm.done) {
        runSentLocked(lk, mine);
        if (sm.done) break;
        if (!IsWindow(hwnd)) {
            auto& d = target->sent;
            d.erase(std::remove(d.begin(), d.end(), &sm), d.end());
            return 0;
        }
        s.cv.wait_for(lk, std::chrono::milliseconds(20));
    }
    return sm.result;
}

BOOL InSendMessage() { return currentQueue().inSend ? TRUE : FALSE; }

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    DWORD tid;
    if (!hwnd) {
        tid = GetCurrentThreadId();
        currentQueue();
    } else {
        auto w = find(hwnd);
        if (!w) return FALSE;
        tid = w->threadId;
    }
    auto& s = qs();
    std::lock_guard<std::mutex> g(s.m);
    auto it = s.queues.find(tid);
    if (it == s.queues.end()) return FALSE;
    postLocked(*it->second, hwnd, msg, wp, lp);
    return TRUE;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wp, LPARAM lp) {
    auto& s = qs();
    std::lock_guard<std::mutex> g(s.m);
    auto it = s.queues.find(threadId);
    if (it == s.queues.end()) return FALSE;
    postLocked(*it->second, nullptr, msg, wp, lp);
    return TRUE;
}

void PostQuitMessage(int code) {
    Queue& q = currentQueue();
    std::lock_guard<std::mutex> g(qs().m);
    q.quit = true;
    q.quitCode = code;
    qs().cv.notify_all();
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    if (!msg) return FALSE;
    nextMessage(msg, hwnd, first, last, true, true);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    if (!msg) return FALSE;
    return nextMessage(msg, hwnd, first, last, (remove & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

BOOL WaitMessage() {
    MSG m;
    nextMessage(&m, nullptr, 0, 0, false, true);
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    int vk = static_cast<int>(msg->wParam);
    char c = 0;
    bool shift = platform::automation::isKeyDown(VK_SHIFT);
    if (vk >= 'A' && vk <= 'Z') c = static_cast<char>(shift ? vk : vk + 32);
    else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE) c = static_cast<char>(vk);
    if (!c) return FALSE;
    PostMessage(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), msg->lParam);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    auto w = find(msg->hwnd);
    if (!w || !w->proc) return 0;
    LRESULT r = w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT) {
        // A procedure that did not paint still leaves the window valid.
        if (auto w2 = find(msg->hwnd)) w2->needsPaint = false;
    }
    return r;
}

DWORD GetMessageTime() { return currentQueue().lastMessageTime; }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    DWORD tid = GetCurrentThreadId();
    if (hwnd) {
        auto w = find(hwnd);
        if (!w) return 0;
        tid = w->threadId;
    }
    currentQueue();
    auto& s = qs();
    std::lock_guard<std::mutex> g(s.m);
    if (!hwnd) id = s.nextTimerId++;
    uint64_t due = nowLocked() + std::max<UINT>(elapse, 1);
    for (auto& t : s.timers)
        if (t.hwnd == hwnd && t.id == id && t.threadId == tid) {
            t.elapse = elapse;
            t.proc = proc;
            t.due = due;
            return id ? id : 1;
        }
    s.timers.push_back(Timer{hwnd, id, elapse, proc, due, tid, false});
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& s = qs();
    std::lock_guard<std::mutex> g(s.m);
    size_t before = s.timers.size();
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(),
                                  [&](const Timer& t) { return t.hwnd == hwnd && (t.id == id || id == 0xFFFFFFFFu); }),
                   s.timers.end());
    // A WM_TIMER already waiting for it goes too.
    for (auto& [tid, q] : s.queues)
        q->posted.erase(std::remove_if(q->posted.begin(), q->posted.end(),
                                       [&](const MSG& m) { return m.message == WM_TIMER && m.hwnd == hwnd && (m.wParam == id || id == 0xFFFFFFFFu); }),
                        q->posted.end());
    return s.timers.size() != before ? TRUE : FALSE;
}

DWORD GetTickCount() { return nowTicks(); }

void Sleep(DWORD ms) {
    if (platform::clock::isFake()) platform::clock::advance(ms);
    else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

UINT GetDoubleClickTime() { return 500; }

BOOL InvalidateRect(HWND hwnd, const RECT* r, BOOL erase) {
    auto w = find(hwnd);
    if (!w) return FALSE;
    RECT full{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    RECT add = r ? *r : full;
    std::lock_guard<std::recursive_mutex> g(lock());
    if (w->needsPaint) {
        w->invalid.left = std::min(w->invalid.left, add.left);
        w->invalid.top = std::min(w->invalid.top, add.top);
        w->invalid.right = std::max(w->invalid.right, add.right);
        w->invalid.bottom = std::max(w->invalid.bottom, add.bottom);
    } else {
        w->invalid = add;
    }
    w->needsPaint = true;
    if (erase) w->eraseBackground = true;
    platform::record("win32", "InvalidateRect");
    qs().cv.notify_all();
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) {
    auto w = find(hwnd);
    if (!w) return FALSE;
    w->needsPaint = false;
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    auto w = find(hwnd);
    if (!w) return FALSE;
    if (w->needsPaint && IsWindowVisible(hwnd)) SendMessage(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* r, BOOL) {
    auto w = find(hwnd);
    if (!w || !w->needsPaint) {
        if (r) *r = RECT{0, 0, 0, 0};
        return FALSE;
    }
    if (r) *r = w->invalid;
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    auto w = find(hwnd);
    if (!w || !ps) return nullptr;
    ps->hdc = makeWindowDC(hwnd);
    ps->rcPaint = w->needsPaint ? w->invalid : RECT{0, 0, 0, 0};
    ps->fErase = w->eraseBackground ? TRUE : FALSE;
    bool erase = w->eraseBackground;
    w->needsPaint = false;
    w->eraseBackground = false;
    if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) ? FALSE : TRUE;
    return ps->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc) releaseWindowDC(ps->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) { return makeWindowDC(hwnd); }
int ReleaseDC(HWND, HDC dc) { releaseWindowDC(dc); return 1; }

int MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    return platform::automation::takeMessageBox("win32", caption ? caption : "Error", text ? text : "", type);
}

BOOL MessageBeep(UINT type) {
    platform::record("win32", "MessageBeep", std::to_string(type));
    return TRUE;
}

int GetSystemMetrics(int index) {
    auto& m = platform::automation::screenMetrics();
    switch (index) {
    case SM_CXSCREEN: return m.width;
    case SM_CYSCREEN: return m.height;
    case SM_CXVSCROLL: case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXICON: case SM_CYICON: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    }
    return 0;
}

DWORD GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW: case COLOR_BTNHIGHLIGHT: case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(212, 208, 200);
    case COLOR_BTNSHADOW: return RGB(128, 128, 128);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_3DDKSHADOW: return RGB(64, 64, 64);
    case COLOR_3DLIGHT: return RGB(212, 208, 200);
    case COLOR_HIGHLIGHT: return RGB(10, 36, 106);
    case COLOR_BACKGROUND: return RGB(58, 110, 165);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    }
    return RGB(0, 0, 0);
}

short GetKeyState(int vk) { return platform::automation::isKeyDown(vk) ? static_cast<short>(0x8000) : 0; }
short GetAsyncKeyState(int vk) { return GetKeyState(vk); }
