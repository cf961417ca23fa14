// Threads and synchronisation objects of the window system: events, worker
// threads with exit codes, waits, and the message-aware wait that delivers
// messages other threads send while it waits. Waits run on real time (the
// controllable clock is for timers only).
#pragma once
#include "win32/wintypes.h"
#include <cstddef>
#include <functional>

#define INFINITE 0xFFFFFFFFu

enum : DWORD {
    WAIT_OBJECT_0 = 0x00000000u,
    WAIT_ABANDONED_0 = 0x00000080u,
    WAIT_TIMEOUT = 0x00000102u,
    WAIT_FAILED = 0xFFFFFFFFu,
    STILL_ACTIVE = 259u
};

// Wake masks of MsgWaitForMultipleObjects.
enum : DWORD {
    QS_KEY = 0x0001,
    QS_MOUSEMOVE = 0x0002,
    QS_MOUSEBUTTON = 0x0004,
    QS_POSTMESSAGE = 0x0008,
    QS_TIMER = 0x0010,
    QS_PAINT = 0x0020,
    QS_SENDMESSAGE = 0x0040,
    QS_HOTKEY = 0x0080,
    QS_ALLPOSTMESSAGE = 0x0100,
    QS_ALLINPUT = 0x04FF
};

enum : int {
    THREAD_PRIORITY_LOWEST = -2,
    THREAD_PRIORITY_BELOW_NORMAL = -1,
    THREAD_PRIORITY_NORMAL = 0,
    THREAD_PRIORITY_ABOVE_NORMAL = 1,
    THREAD_PRIORITY_HIGHEST = 2,
    THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF
};

enum : DWORD { CREATE_SUSPENDED = 0x4 };

typedef DWORD (*LPTHREAD_START_ROUTINE)(LPVOID);

// An event; a name is ignored (events are private to the process here).
// Manual-reset events stay set until reset; auto-reset events let one wait
// through and reset themselves.
HANDLE CreateEvent(LPVOID security, BOOL manualReset, BOOL initialState, LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// Closes an event or a thread handle; a thread keeps running without it.
BOOL CloseHandle(HANDLE h);

// Starts fn(param) on a new thread at once (CREATE_SUSPENDED is refused). The
// handle is signalled when the thread has ended; its exit code is fn's answer.
HANDLE CreateThread(LPVOID security, size_t stackSize, LPTHREAD_START_ROUTINE fn, LPVOID param, DWORD flags,
                    DWORD* threadId);
// STILL_ACTIVE while the thread runs.
BOOL GetExitCodeThread(HANDLE thread, DWORD* code);
// The priority is kept and recorded; the scheduler is not asked.
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);

// WAIT_OBJECT_0 + i for the first signalled handle (or all of them with
// waitAll), WAIT_TIMEOUT, or WAIT_FAILED for a handle that is none.
DWORD WaitForSingleObject(HANDLE h, DWORD ms);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms);
// As WaitForMultipleObjects (waitAll is not supported: WAIT_FAILED), and
// WAIT_OBJECT_0 + count when input of the mask arrived for this thread since
// it last looked at its queue. Messages other threads send to this thread's
// windows are delivered during the wait.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms, DWORD wakeMask);

namespace platform::threads {
// Runs fn on the thread that owns the window, as a sent message does: at
// once on that thread, else when that thread next pumps; answers false when
// the window does not exist.
bool callOnWindowThread(HWND hwnd, const std::function<void()>& fn);
// Threads started by CreateThread that have not ended yet.
int runningThreads();
}  // namespace platform::threads
