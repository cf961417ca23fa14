// Named mutexes that work across processes: each name is a lock file in the
// per-user runtime folder held with flock, and within the process a mutex
// that its owning thread may take again. A process that ends while holding
// one releases it.
#pragma once
#include "win32/wintypes.h"

// The mutex of that name (made when missing; any name is allowed, it is
// encoded into the lock file's name); null when the runtime folder cannot
// hold it. Handles of one name in one process share one mutex.
HANDLE CreateMutex(void* security, BOOL initialOwner, LPCSTR name);
// Releases one hold of the calling thread; FALSE when it holds none.
BOOL ReleaseMutex(HANDLE mutex);
#define CreateMutexA CreateMutex

namespace platform::mutexes {
// Waits up to ms milliseconds (0xFFFFFFFF: without limit) for the mutex: 0
// (WAIT_OBJECT_0) when the calling thread holds it, 0x102 (WAIT_TIMEOUT), or
// 0xFFFFFFFF (WAIT_FAILED) for a handle that is no mutex.
DWORD wait(HANDLE mutex, DWORD ms);
}  // namespace platform::mutexes
