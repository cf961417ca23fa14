// Message queues (one per thread), sent messages across threads, timers on
// the controllable clock, painting and the system answers.
#include "core/platform.h"
#include "win32/automation.h"
#include "win32/framestyles.h"
#include "win32/internal.h"
#include "win32/launch.h"
#include "win32/sync.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

namespace win32impl {
namespace {

// A timer. When it falls due it becomes pending; the WM_TIMER message is made
// when its thread's queue has nothing else (after posted messages and paint),
// so one timer never has more than one WM_TIMER waiting.
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC proc;
    uint64_t due;
    DWORD threadId;
    bool pending;
    uint64_t pendingSeq;  // the order in which pending timers fell due
};

struct QState {
    std::mutex m;
    std::condition_variable cv;
    std::map<DWORD, std::shared_ptr<Queue>> queues;
    std::vector<Timer> timers;
    std::atomic<DWORD> nextThreadId{1};
    uint64_t nextSeq = 0;
    // Clock.
    bool fake = true;
    uint64_t fakeNow = 0;
    uint32_t tickStart = 0;
    std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
    UINT_PTR nextTimerId = 0x7000;
    // The threads' queues stay (each belongs to its thread) but lose what
    // waits in them; the clock is the fake one at 0 again; ids are never
    // reused.
    void resetState() {
        std::lock_guard<std::mutex> g(m);
        timers.clear();
        fake = true;
        fakeNow = 0;
        tickStart = 0;
        for (auto& [id, q] : queues) {
            q->posted.clear();
            q->quit = false;
            q->quitCode = 0;
            q->lastMessageTime = 0;
        }
    }
};
QState& qs() { return platform::processState<QState>(); }

// The queue of this thread. When the thread ends its queue goes: messages
// other threads are still sending to it end with 0 and its timers stop.
struct ThreadQueue {
    std::shared_ptr<Queue> q;
    ~ThreadQueue() {
        if (!q) return;
        auto& s = qs();
        std::lock_guard<std::mutex> g(s.m);
        auto it = s.queues.find(q->threadId);
        if (it != s.queues.end() && it->second == q) s.queues.erase(it);
        std::vector<SentMessage*> unsent;
        for (SentMessage* sm : q->sent) {
            sm->result = 0;
            sm->done = true;
            if (sm->onDone) unsent.push_back(sm);
        }
        q->sent.clear();
        for (SentMessage* sm : unsent) {
            sm->onDone(0);
            delete sm;
        }
        DWORD tid = q->threadId;
        s.timers.erase(
            std::remove_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) { return t.threadId == tid; }),
            s.timers.end());
        s.cv.notify_all();
    }
};

thread_local DWORD tlsThreadId = 0;
thread_local ThreadQueue tlsQueue;

uint64_t nowLocked() {
    auto& s = qs();
    if (s.fake) return s.fakeNow;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - s.realStart).count());
}

DWORD ticksLocked() { return static_cast<DWORD>(qs().tickStart + nowLocked()); }

void postLocked(Queue& q, HWND h, UINT m, WPARAM w, LPARAM l) {
    POINT pt{0, 0};
    GetCursorPos(&pt);
    MSG msg{h, m, w, l, ticksLocked(), pt};
    q.posted.push_back(msg);
    ++q.inputSeq;
    qs().cv.notify_all();
}

// Makes every timer due up to 'upTo' pending, earliest first, re-arming it
// for its next period. threadId 0 means every thread's timers.
void runTimersLocked(uint64_t upTo, DWORD threadId) {
    auto& s = qs();
    for (;;) {
        Timer* next = nullptr;
        for (auto& t : s.timers)
            if ((threadId == 0 || t.threadId == threadId) && t.due <= upTo && (!next || t.due < next->due)) next = &t;
        if (!next) break;
        next->due += std::max<UINT>(next->elapse, 1);
        if (!next->pending) {
            next->pending = true;
            next->pendingSeq = ++s.nextSeq;
            auto qit = s.queues.find(next->threadId);
            if (qit != s.queues.end()) ++qit->second->inputSeq;
        }
    }
    s.cv.notify_all();
}

bool inRange(UINT msg, UINT first, UINT last) {
    if (first == 0 && last == 0) return true;
    return msg >= first && msg <= last;
}

bool matches(const MSG& m, HWND filter, UINT first, UINT last) {
    if (filter && m.hwnd != filter) return false;
    return inRange(m.message, first, last);
}

// The message that carries platform::threads::callOnWindowThread's function;
// never seen by a window procedure.
constexpr UINT kRunOnThread = 0x0397;

// Runs the sent messages waiting for this thread. Called with s.m held.
void runSentLocked(std::unique_lock<std::mutex>& lk, Queue& q) {
    while (!q.sent.empty()) {
        SentMessage* sm = q.sent.front();
        q.sent.pop_front();
        lk.unlock();
        auto w = find(sm->hwnd);
        LRESULT r = 0;
        if (sm->msg == kRunOnThread) {
            if (w) (*reinterpret_cast<const std::function<void()>*>(sm->lp))();
        } else if (w && w->proc) {
            bool was = q.inSend;
            q.inSend = true;
            r = w->proc(sm->hwnd, sm->msg, sm->wp, sm->lp);
            q.inSend = was;
        }
        if (sm->onDone) {
            sm->onDone(r);
            delete sm;
            lk.lock();
            continue;
        }
        lk.lock();
        sm->result = r;
        sm->done = true;
        qs().cv.notify_all();
    }
}

// Takes the next message for GetMessage/PeekMessage, in the order: sent
// messages (run, never returned), posted messages, the quit message, WM_PAINT,
// WM_TIMER. Answers false when none is waiting (and wait is false).
bool nextMessage(MSG* out, HWND filter, UINT first, UINT last, bool remove, bool wait) {
    auto& s = qs();
    Queue& q = currentQueue();
    std::unique_lock<std::mutex> lk(s.m);
    // The pointer input waiting in the queue that was looked at, in its
    // order, with the message it gives (none: no window takes it). Which
    // window it goes to is asked without the queue lock, one input at a
    // time, as the windows and the capture stand once what came before it
    // was handled; a sent message run meanwhile may change them.
    std::vector<std::pair<MSG, std::optional<MSG>>> pointers;
    const auto samePosted = [](const MSG& a, const MSG& b) {
        return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam &&
               a.time == b.time;
    };
    for (;;) {
        if (!q.sent.empty()) pointers.clear();
        runSentLocked(lk, q);
        if (!s.fake) runTimersLocked(nowLocked(), q.threadId);
        q.seenSeq = q.inputSeq;
        // Keys typed on the display go to the window that has the focus now.
        // Where that is is asked without the queue lock (the window lock is
        // never taken inside it); a key typed meanwhile has the queue looked
        // at again.
        std::vector<std::pair<HWND, HWND>> routes;  // window typed in, window its keys go to
        for (const MSG& m : q.posted)
            if (m.message == kDisplayKeyInput &&
                std::none_of(routes.begin(), routes.end(), [&](const auto& known) { return known.first == m.hwnd; }))
                routes.emplace_back(m.hwnd, nullptr);
        if (!routes.empty()) {
            lk.unlock();
            for (auto& r : routes) r.second = keyInputTarget(r.first);
            lk.lock();
        }
        bool typedMeanwhile = false;
        std::optional<MSG> pointerToAsk;
        size_t pointerCount = 0;
        for (size_t i = 0; i < q.posted.size(); ++i) {
            MSG m = q.posted[i];
            const MSG posted = m;
            // An ask of the display waits until everything else is handled.
            if (m.message == kDisplayKeys || m.message == kDisplayPing) continue;
            if (m.message == kDisplayPointerInput) {
                const size_t k = pointerCount++;
                if (k >= pointers.size() || !samePosted(pointers[k].first, m)) {
                    pointers.resize(std::min(pointers.size(), k));
                    pointerToAsk = m;
                    break;
                }
                if (!pointers[k].second) {
                    // No window takes it now (it came behind a modal window,
                    // or its window is gone): it is dropped.
                    if (remove) {
                        q.posted.erase(q.posted.begin() + static_cast<std::ptrdiff_t>(i--));
                        pointers.erase(pointers.begin() + static_cast<std::ptrdiff_t>(k));
                        --pointerCount;
                    }
                    continue;
                }
                m = *pointers[k].second;
            }
            if (m.message == kDisplayKeyInput) {
                auto route = std::find_if(routes.begin(), routes.end(),
                                          [&](const auto& known) { return known.first == m.hwnd; });
                if (route == routes.end()) {
                    typedMeanwhile = true;
                    break;
                }
                if (!route->second) {
                    // No window takes the key now (it was typed behind a
                    // modal window, or its window is gone): it is dropped.
                    if (remove) q.posted.erase(q.posted.begin() + static_cast<std::ptrdiff_t>(i--));
                    continue;
                }
                m = MSG{route->second, keyInputMessage(m.wParam), keyInputKey(m.wParam), m.lParam, m.time, m.pt};
            }
            if (!matches(m, filter, first, last)) continue;
            *out = m;
            if (remove) {
                // The key states the display sent before this message hold
                // while it is handled.
                for (size_t k = 0; k < i;) {
                    if (q.posted[k].message != kDisplayKeys) {
                        ++k;
                        continue;
                    }
                    applyDisplayKeys(q.posted[k].wParam);
                    q.posted.erase(q.posted.begin() + static_cast<std::ptrdiff_t>(k));
                    --i;
                }
                q.posted.erase(q.posted.begin() + static_cast<std::ptrdiff_t>(i));
                noteMenuKeys(*out);
            }
            q.lastMessageTime = out->time;
            if (remove && posted.message == kDisplayPointerInput) {
                lk.unlock();
                if (auto shown = display()) shown->pointerMessageTaken(posted, *out);
            }
            return true;
        }
        if (typedMeanwhile) continue;
        if (pointerToAsk) {
            lk.unlock();
            MSG given{};
            std::optional<MSG> gives;
            if (auto shown = display(); shown && shown->pointerMessage(*pointerToAsk, given)) gives = given;
            lk.lock();
            pointers.emplace_back(*pointerToAsk, gives);
            continue;
        }
        // A menu closed: once everything posted was taken (the menu's
        // command, and what that posted in turn), the window under the
        // pointer hears where the pointer rests.
        if (q.pointerAgain && !filter && inRange(WM_MOUSEMOVE, first, last)) {
            q.pointerAgain = false;
            lk.unlock();
            if (auto shown = display()) shown->pointerMovesAgain();
            lk.lock();
            continue;
        }
        // The quit message comes whatever the filter, so that modal loops end.
        if (q.quit) {
            *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, ticksLocked(), {0, 0}};
            if (remove) q.quit = false;
            return true;
        }
        if (inRange(WM_PAINT, first, last)) {
            lk.unlock();
            HWND p = firstWindowNeedingPaint(q.threadId, filter);
            lk.lock();
            if (p) {
                *out = MSG{p, WM_PAINT, 0, 0, ticksLocked(), {0, 0}};
                q.lastMessageTime = out->time;
                return true;
            }
        }
        // Nothing else waits and nothing needs painting: the display's asks
        // are answered now.
        for (size_t i = 0; i < q.posted.size(); ++i) {
            const MSG& m = q.posted[i];
            if (m.message != kDisplayPing || (filter && m.hwnd != filter)) continue;
            *out = m;
            if (remove) q.posted.erase(q.posted.begin() + static_cast<std::ptrdiff_t>(i));
            q.lastMessageTime = out->time;
            return true;
        }
        if (inRange(WM_TIMER, first, last)) {
            Timer* next = nullptr;
            for (auto& t : s.timers)
                if (t.pending && t.threadId == q.threadId && (!filter || t.hwnd == filter) &&
                    (!next || t.pendingSeq < next->pendingSeq))
                    next = &t;
            if (next) {
                *out = MSG{next->hwnd, WM_TIMER, next->id, reinterpret_cast<LPARAM>(next->proc), ticksLocked(), {0, 0}};
                if (remove) next->pending = false;
                q.lastMessageTime = out->time;
                return true;
            }
        }
        if (!wait) return false;
        // Sleep until something is posted, sent, invalidated or timed (each
        // wakes the waiters), or the next real timer is due; an idle thread
        // looks again only once a second, so an idle program takes next to
        // no processor time. The fake clock is polled.
        uint64_t wakeMs = s.fake ? 50 : 1000;
        if (!s.fake) {
            uint64_t now = nowLocked();
            for (auto& t : s.timers)
                if (t.threadId == q.threadId && !t.pending) wakeMs = std::min(wakeMs, t.due > now ? t.due - now : 0);
        }
        s.cv.wait_for(lk, std::chrono::milliseconds(wakeMs));
    }
}

}  // namespace

std::mutex& queueMutex() { return qs().m; }
std::condition_variable& queueSignal() { return qs().cv; }

Queue& currentQueue() {
    if (!tlsQueue.q) {
        auto q = std::make_shared<Queue>();
        q->threadId = GetCurrentThreadId();
        std::lock_guard<std::mutex> g(qs().m);
        qs().queues[q->threadId] = q;
        tlsQueue.q = q;
    }
    return *tlsQueue.q;
}

Queue* queueOf(DWORD threadId) {
    std::lock_guard<std::mutex> g(qs().m);
    auto it = qs().queues.find(threadId);
    return it == qs().queues.end() ? nullptr : it->second.get();
}

DWORD nowTicks() {
    std::lock_guard<std::mutex> g(qs().m);
    return ticksLocked();
}

void fireDueTimers(Queue& q) {
    std::lock_guard<std::mutex> g(qs().m);
    runTimersLocked(nowLocked(), q.threadId);
}

void killWindowTimers(HWND hwnd) {
    if (!hwnd) return;
    auto& s = qs();
    std::lock_guard<std::mutex> g(s.m);
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                   s.timers.end());
}

}  // namespace win32impl

using namespace win32impl;

namespace platform::clock {
void setFake(bool fake) {
    auto& s = qs();
    std::lock_guard<std::mutex> g(s.m);
    if (s.fake == fake) return;
    uint64_t now = nowLocked();
    s.fake = fake;
    if (fake)
        s.fakeNow = now;
    else
        s.realStart = std::chrono::steady_clock::now() - std::chrono::milliseconds(now);
}
bool isFake() {
    std::lock_guard<std::mutex> g(qs().m);
    return qs().fake;
}
void advance(uint32_t ms) {
    auto& s = qs();
    std::lock_guard<std::mutex> g(s.m);
    if (!s.fake) return;
    s.fakeNow += ms;
    runTimersLocked(s.fakeNow, 0);
}
void setTickStart(uint32_t ticks) {
    std::lock_guard<std::mutex> g(qs().m);
    qs().tickStart = ticks;
}
uint64_t nowMs() {
    std::lock_guard<std::mutex> g(qs().m);
    return nowLocked();
}
}  // namespace platform::clock

namespace platform::automation {
int pendingSentMessages() {
    Queue& q = currentQueue();
    std::lock_guard<std::mutex> g(qs().m);
    return static_cast<int>(q.sent.size());
}
}  // namespace platform::automation

DWORD GetCurrentThreadId() {
    if (!tlsThreadId) tlsThreadId = qs().nextThreadId++;
    return tlsThreadId;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto w = find(hwnd);
    if (!w) {
        // Another process's window, found through FindWindow.
        LRESULT r = 0;
        if (isRemoteHandle(hwnd)) sendRemote(hwnd, msg, wp, lp, r);
        return r;
    }
    if (!w->proc) return 0;
    if (w->threadId == GetCurrentThreadId()) {
        // A message from the own thread is a plain call (InSendMessage: no).
        Queue& q = currentQueue();
        bool was = q.inSend;
        q.inSend = false;
        LRESULT r = w->proc(hwnd, msg, wp, lp);
        q.inSend = was;
        return r;
    }
    // Another thread's window: wait in its sent-message queue until it pumps,
    // running messages sent to this thread meanwhile, so that two threads
    // sending to each other both finish.
    auto& s = qs();
    Queue& mine = currentQueue();
    SentMessage sm{hwnd, msg, wp, lp, 0, false, {}};
    std::unique_lock<std::mutex> lk(s.m);
    auto it = s.queues.find(w->threadId);
    if (it == s.queues.end()) return 0;  // the window's thread has ended
    auto target = it->second;
    target->sent.push_back(&sm);
    s.cv.notify_all();
    for (;;) {
        runSentLocked(lk, mine);
        if (sm.done) break;
        s.cv.wait_for(lk, std::chrono::milliseconds(20));
        if (sm.done) break;
        // A window destroyed before its thread took the message: take it back.
        // Once taken, the message is being run and must be waited for.
        lk.unlock();
        bool alive = IsWindow(hwnd) != FALSE;
        lk.lock();
        if (!alive && !sm.done) {
            auto& d = target->sent;
            auto pos = std::find(d.begin(), d.end(), &sm);
            if (pos != d.end()) {
                d.erase(pos);
                return 0;
            }
        }
    }
    return sm.result;
}

void win32impl::pointerMovesAgainAfterMenu() {
    Queue& q = currentQueue();
    std::lock_guard<std::mutex> g(qs().m);
    q.pointerAgain = true;
    ++q.inputSeq;
}

bool win32impl::sendMessageAsync(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, std::function<void(LRESULT)> done) {
    auto w = find(hwnd);
    if (!w) return false;
    auto& s = qs();
    std::lock_guard<std::mutex> g(s.m);
    auto it = s.queues.find(w->threadId);
    if (it == s.queues.end()) return false;
    auto* sm = new SentMessage{hwnd, msg, wp, lp, 0, false, std::move(done)};
    it->second->sent.push_back(sm);
    s.cv.notify_all();
    return true;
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
    const UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    if (msg->lParam & kDisplayKey) {
        // A key from the display types what its keyboard layout says.
        // Its characters come next, before any later key, as typed.
        std::string text;
        auto shown = display();
        if (!shown || !shown->takeKeyText(msg->lParam, text)) return FALSE;
        auto w = find(msg->hwnd);
        if (!w) return FALSE;
        auto& s = qs();
        std::lock_guard<std::mutex> g(s.m);
        auto it = s.queues.find(w->threadId);
        if (it == s.queues.end()) return FALSE;
        POINT pt{0, 0};
        GetCursorPos(&pt);
        auto& posted = it->second->posted;
        for (auto ch = text.rbegin(); ch != text.rend(); ++ch)
            posted.push_front(MSG{msg->hwnd, charMessage, static_cast<WPARAM>(static_cast<unsigned char>(*ch)),
                                  msg->lParam, ticksLocked(), pt});
        ++it->second->inputSeq;
        s.cv.notify_all();
        return TRUE;
    }
    int vk = static_cast<int>(msg->wParam);
    char c = 0;
    bool shift = platform::automation::isKeyDown(VK_SHIFT);
    if (vk >= 'A' && vk <= 'Z')
        c = static_cast<char>(shift ? vk : vk + 32);
    else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB ||
             vk == VK_ESCAPE)
        c = static_cast<char>(vk);
    if (!c) return FALSE;
    PostMessage(msg->hwnd, charMessage, static_cast<WPARAM>(static_cast<unsigned char>(c)), msg->lParam);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    if (runDisplayMessage(*msg)) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd) return 0;
    auto w = find(msg->hwnd);
    if (!w || !w->proc) return 0;
    relayToTooltips(*msg);
    unsigned gen = w->paintGeneration;
    LRESULT r = w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT) {
        // A procedure that did not paint still leaves the window valid (else
        // it would be asked forever), unless it was invalidated meanwhile.
        if (auto w2 = find(msg->hwnd); w2 && w2->paintGeneration == gen) w2->needsPaint = false;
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
    uint64_t due = nowLocked() + std::max<UINT>(elapse, 1);
    // Setting a timer again restarts it; a thread timer (no window) is only
    // found again by the id it was given.
    for (auto& t : s.timers)
        if (t.hwnd == hwnd && t.id == id && t.threadId == tid && (hwnd || id)) {
            t.elapse = elapse;
            t.proc = proc;
            t.due = due;
            s.cv.notify_all();
            return id ? id : 1;
        }
    if (!hwnd) id = s.nextTimerId++;
    s.timers.push_back(Timer{hwnd, id, elapse, proc, due, tid, false, 0});
    // A thread asleep in its loop wakes in time for the new timer.
    s.cv.notify_all();
    return id ? id : 1;
}

// The timer goes with its pending WM_TIMER, if any.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    DWORD tid = hwnd ? 0 : GetCurrentThreadId();
    auto& s = qs();
    std::lock_guard<std::mutex> g(s.m);
    size_t before = s.timers.size();
    s.timers.erase(
        std::remove_if(s.timers.begin(), s.timers.end(),
                       [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && (hwnd || t.threadId == tid); }),
        s.timers.end());
    return s.timers.size() != before ? TRUE : FALSE;
}

DWORD GetTickCount() { return nowTicks(); }

void Sleep(DWORD ms) {
    if (platform::clock::isFake())
        platform::clock::advance(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

UINT GetDoubleClickTime() { return 500; }

namespace win32impl {
namespace {
// Adds the area (the window's own coordinates; null: all of it) to what
// the window must paint. Only a caller's own invalidation is recorded; the
// repaints the window system adds for a window's children are not.
bool invalidate(HWND hwnd, const RECT* r, bool erase, bool recorded) {
    auto w = find(hwnd);
    if (!w) return false;
    RECT full{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    RECT add = r ? *r : full;
    // Only the client area can need paint.
    add.left = std::max(add.left, full.left);
    add.top = std::max(add.top, full.top);
    add.right = std::min(add.right, full.right);
    add.bottom = std::min(add.bottom, full.bottom);
    if (r && (add.right <= add.left || add.bottom <= add.top)) return true;
    std::lock_guard<std::recursive_mutex> g(lock());
    ++w->paintGeneration;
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
    if (recorded) platform::record("win32", "InvalidateRect");
    {
        std::lock_guard<std::mutex> qg(qs().m);
        auto qit = qs().queues.find(w->threadId);
        if (qit != qs().queues.end()) ++qit->second->inputSeq;
    }
    qs().cv.notify_all();
    return true;
}

// Every window draws into its top-level window's one surface, and nothing
// there keeps a parent's paint off its children: the shown children that a
// paint of their parent covered (the area in the parent's client
// coordinates) paint themselves again after it, over their own background.
void repaintCoveredChildren(HWND parent, const RECT& area) {
    std::vector<std::pair<HWND, RECT>> covered;
    {
        std::lock_guard<std::recursive_mutex> g(lock());
        auto w = find(parent);
        if (!w) return;
        for (HWND k : w->children) {
            auto c = find(k);
            if (!c || !(c->style & WS_VISIBLE) || c->destroying) continue;
            const RECT& cr = c->rect;
            RECT part{std::max(area.left, cr.left), std::max(area.top, cr.top), std::min(area.right, cr.right),
                      std::min(area.bottom, cr.bottom)};
            if (part.right <= part.left || part.bottom <= part.top) continue;
            covered.emplace_back(
                k, RECT{part.left - cr.left, part.top - cr.top, part.right - cr.left, part.bottom - cr.top});
        }
    }
    for (const auto& [child, part] : covered) invalidate(child, &part, true, false);
}
}  // namespace
}  // namespace win32impl

BOOL InvalidateRect(HWND hwnd, const RECT* r, BOOL erase) {
    return invalidate(hwnd, r, erase != FALSE, true) ? TRUE : FALSE;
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

BOOL RedrawWindow(HWND hwnd, const RECT* r, HRGN, UINT flags) {
    if (!IsWindow(hwnd)) return FALSE;
    if (flags & RDW_INVALIDATE) InvalidateRect(hwnd, r, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_ALLCHILDREN) {
        std::vector<HWND> kids;
        {
            std::lock_guard<std::recursive_mutex> g(lock());
            if (auto w = find(hwnd)) kids = w->children;
        }
        for (HWND k : kids) {
            if (!IsWindowVisible(k)) continue;
            if (!r) {
                RedrawWindow(k, nullptr, nullptr, flags & ~RDW_UPDATENOW);
                continue;
            }
            // The area in the child's own client coordinates.
            POINT tl{r->left, r->top}, br{r->right, r->bottom};
            ClientToScreen(hwnd, &tl);
            ClientToScreen(hwnd, &br);
            ScreenToClient(k, &tl);
            ScreenToClient(k, &br);
            RECT part{tl.x, tl.y, br.x, br.y};
            RedrawWindow(k, &part, nullptr, flags & ~RDW_UPDATENOW);
        }
    }
    if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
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

namespace {
// The program's windows share one drawing surface per top-level window, and a
// parent's paint is not clipped around its children: whatever of a child the
// paint may cover, the child draws again after it (parents are painted before
// their children). `area` is in the parent's client coordinates; null: all.
void invalidateCoveredChildren(HWND parent, const RECT* area) {
    std::vector<HWND> kids;
    {
        std::lock_guard<std::recursive_mutex> g(lock());
        if (auto w = find(parent)) kids = w->children;
    }
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    for (HWND k : kids) {
        if (!IsWindowVisible(k)) continue;
        RECT r;
        GetWindowRect(k, &r);
        r = RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
        if (area)
            r = RECT{std::max(r.left, area->left), std::max(r.top, area->top), std::min(r.right, area->right),
                     std::min(r.bottom, area->bottom)};
        if (r.right <= r.left || r.bottom <= r.top) continue;
        // Into the child's client coordinates.
        POINT tl{r.left + origin.x, r.top + origin.y}, br{r.right + origin.x, r.bottom + origin.y};
        ScreenToClient(k, &tl);
        ScreenToClient(k, &br);
        const RECT part{tl.x, tl.y, br.x, br.y};
        InvalidateRect(k, &part, TRUE);
    }
}
}  // namespace

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    auto w = find(hwnd);
    if (!w || !ps) return nullptr;
    // The non-client scroll bars are drawn with every paint of the window.
    paintScrollBars(hwnd);
    paintMenuBar(hwnd);
    paintCaption(hwnd);
    ps->hdc = makeWindowDC(hwnd);
    ps->rcPaint = w->needsPaint ? w->invalid : RECT{0, 0, 0, 0};
    // Drawing is clipped to what needs paint; a paint nobody asked for (a
    // WM_PAINT sent directly) may draw anywhere in the client area.
    if (w->needsPaint) clipWindowDC(ps->hdc, ps->rcPaint);
    invalidateCoveredChildren(hwnd, w->needsPaint ? &ps->rcPaint : nullptr);
    ps->fErase = w->eraseBackground ? TRUE : FALSE;
    bool erase = w->eraseBackground;
    // What this paint may cover: the area that needed paint, or the whole
    // client area for a paint nobody asked for.
    RECT covers = ps->rcPaint;
    if (!w->needsPaint) GetClientRect(hwnd, &covers);
    w->needsPaint = false;
    w->paintedOnce = true;
    w->eraseBackground = false;
    if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) ? FALSE : TRUE;
    repaintCoveredChildren(hwnd, covers);
    return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc) releaseWindowDC(ps->hdc);
    // A paint nobody asked for may have drawn anywhere in the client area.
    RECT area = ps ? ps->rcPaint : RECT{0, 0, 0, 0};
    if (area.right <= area.left || area.bottom <= area.top) GetClientRect(hwnd, &area);
    repaintWindowsAbove(hwnd, area);
    return TRUE;
}

HDC GetDC(HWND hwnd) { return makeWindowDC(hwnd); }
int ReleaseDC(HWND hwnd, HDC dc) {
    releaseWindowDC(dc);
    RECT area{0, 0, 0, 0};
    if (hwnd && GetClientRect(hwnd, &area)) repaintWindowsAbove(hwnd, area);
    return 1;
}

BOOL MessageBeep(UINT type) {
    platform::record("win32", "MessageBeep", [&] { return std::to_string(type); });
    return TRUE;
}

int GetSystemMetrics(int index) {
    auto& m = platform::automation::screenMetrics();
    switch (index) {
    case SM_CXSCREEN: return m.width;
    case SM_CYSCREEN: return m.height;
    // A maximised window's client area: the screen less a task bar of 30
    // pixels and a caption.
    case SM_CXFULLSCREEN: return m.width;
    case SM_CYFULLSCREEN: return m.height - 30 - 19;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHTHUMB:
    case SM_CYVTHUMB: return 17;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CYCAPTION: return 19;
    case SM_CYSIZE: return 18;  // a caption button
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    }
    return 0;
}

DWORD GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_BTNHIGHLIGHT:
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_MENU:
    case COLOR_BTNFACE: return RGB(212, 208, 200);
    case COLOR_SCROLLBAR: return RGB(234, 232, 226);
    case COLOR_BTNSHADOW: return RGB(128, 128, 128);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_3DDKSHADOW: return RGB(64, 64, 64);
    case COLOR_3DLIGHT: return RGB(212, 208, 200);
    case COLOR_HIGHLIGHT: return RGB(10, 36, 106);
    case COLOR_BACKGROUND: return RGB(58, 110, 165);
    case 12: return RGB(128, 128, 128);  // COLOR_APPWORKSPACE
    case COLOR_INFOBK: return RGB(255, 255, 225);
    }
    return RGB(0, 0, 0);
}

short GetKeyState(int vk) { return platform::automation::isKeyDown(vk) ? static_cast<short>(0x8000) : 0; }
short GetAsyncKeyState(int vk) { return GetKeyState(vk); }

// ---- waits ----
namespace {
// Real-time deadline of a wait; none for INFINITE.
struct Deadline {
    explicit Deadline(DWORD ms)
        : infinite(ms == INFINITE),
          at(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms == INFINITE ? 0 : ms)) {}
    bool infinite;
    std::chrono::steady_clock::time_point at;
    bool passed() const { return !infinite && std::chrono::steady_clock::now() >= at; }
};

// With the queue lock held: WAIT_OBJECT_0 + i when handle i (or, with all,
// every handle) is signalled; WAIT_FAILED for a handle that is none; else
// WAIT_TIMEOUT.
DWORD checkHandlesLocked(DWORD count, const HANDLE* handles, bool all) {
    for (DWORD i = 0; i < count; ++i)
        if (!isWaitableLocked(handles[i])) return WAIT_FAILED;
    if (all) {
        for (DWORD i = 0; i < count; ++i)
            if (!takeSignalLocked(handles[i])) return WAIT_TIMEOUT;
        return WAIT_OBJECT_0;
    }
    for (DWORD i = 0; i < count; ++i)
        if (takeSignalLocked(handles[i])) return WAIT_OBJECT_0 + i;
    return WAIT_TIMEOUT;
}

DWORD waitLocked(DWORD count, const HANDLE* handles, bool all, DWORD ms, bool pump, DWORD mask) {
    auto& s = qs();
    Queue* q = pump ? &currentQueue() : nullptr;
    if (count > 64 || (count && !handles)) return WAIT_FAILED;
    Deadline deadline(ms);
    std::unique_lock<std::mutex> lk(s.m);
    for (;;) {
        DWORD r = checkHandlesLocked(count, handles, all);
        if (r != WAIT_TIMEOUT) return r;
        if (q) {
            // Sent messages are delivered by the wait itself; then look again.
            if (!q->sent.empty()) {
                runSentLocked(lk, *q);
                continue;
            }
            if (!s.fake) runTimersLocked(nowLocked(), q->threadId);
            if ((mask & ~QS_SENDMESSAGE) && q->inputSeq != q->seenSeq) {
                q->seenSeq = q->inputSeq;
                return WAIT_OBJECT_0 + count;
            }
        }
        if (deadline.passed()) return WAIT_TIMEOUT;
        s.cv.wait_for(lk, std::chrono::milliseconds(20));
    }
}
}  // namespace

DWORD WaitForSingleObject(HANDLE h, DWORD ms) {
    // A started program is waited for by the launcher.
    if (platform::launcher::isProcessHandle(h)) return platform::launcher::waitForProcess(h, ms);
    return waitLocked(1, &h, false, ms, false, 0);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms) {
    return waitLocked(count, handles, waitAll != FALSE, ms, false, 0);
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms, DWORD wakeMask) {
    if (waitAll) return WAIT_FAILED;
    return waitLocked(count, handles, false, ms, true, wakeMask);
}

namespace platform::threads {
bool callOnWindowThread(HWND hwnd, const std::function<void()>& fn) {
    auto w = find(hwnd);
    if (!w) return false;
    if (w->threadId == GetCurrentThreadId()) {
        fn();
        return true;
    }
    SendMessage(hwnd, kRunOnThread, 0, reinterpret_cast<LPARAM>(&fn));
    return true;
}
}  // namespace platform::threads
