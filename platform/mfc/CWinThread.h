// User-interface threads of the framework: a thread with its own message
// queue and loop, made from a run-time class and started at once or held
// until it is resumed.
#pragma once
#include "mfc/CWnd.h"
#include "win32/sync.h"

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    // Closes the thread's handle; the thread itself is not stopped.
    ~CWinThread() override;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts the thread, held before InitInstance when flags has
    // CREATE_SUSPENDED. The thread's queue exists on return, so messages
    // posted to it are kept. FALSE when no thread could be started.
    BOOL CreateThread(DWORD flags = 0, UINT stackSize = 0);
    // Lets a held thread run: 1 when it was held, 0 when it ran already,
    // 0xFFFFFFFF when it was never started.
    DWORD ResumeThread();
    BOOL SetThreadPriority(int priority);
    // Posts to the thread's queue (a null window).
    BOOL PostThreadMessage(UINT msg, WPARAM wp, LPARAM lp) const;

    // Set-up on the thread: FALSE ends it (ExitInstance still runs).
    virtual BOOL InitInstance() { return FALSE; }
    // The message loop until WM_QUIT; answers ExitInstance's answer.
    virtual int Run();
    // The thread's clean-up; answers its exit code (the quit message's code
    // by default).
    virtual int ExitInstance() { return exitCode_; }
    // Lets the main window handle its dialog keys first; TRUE when used.
    virtual BOOL PreTranslateMessage(MSG* msg);

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    CWnd* m_pMainWnd = nullptr;  // not owned; cleared when its window is destroyed
    // The object deletes itself when its thread ends.
    BOOL m_bAutoDelete = TRUE;

private:
    static DWORD entry(LPVOID self);
    HANDLE ready_ = nullptr;   // set on the thread once its queue exists
    HANDLE resume_ = nullptr;  // set when the thread may run
    bool held_ = false;
    int exitCode_ = 0;
};

// The framework's thread object of the calling thread; null on a thread the
// framework did not start.
CWinThread* AfxGetThread();

// A new object of the class (which must derive from CWinThread) running on
// a new thread of that priority; null when it cannot be made or started.
CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD flags = 0, void* security = nullptr);
