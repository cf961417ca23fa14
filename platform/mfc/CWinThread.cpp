/*
 * Starts a thread in two steps, with an event for each. The new thread makes its message queue and
 * sets ready_, then waits on resume_ until its creator or ResumeThread lets it go. Once released
 * it publishes its object for AfxGetThread and calls InitInstance, followed by the message loop or
 * directly by ExitInstance. AfxBeginThread makes the object from its run-time class and keeps the
 * thread held while the priority is set.
 */
#include "mfc/CWinThread.h"
#include "win32/dialog.h"

IMPLEMENT_DYNAMIC(CWinThread, CObject)

namespace {
thread_local CWinThread* tlsThread = nullptr;
}  // namespace

CWinThread* AfxGetThread() { return tlsThread; }

CWinThread::CWinThread() = default;

CWinThread::~CWinThread() {
    if (m_hThread) CloseHandle(m_hThread);
    if (ready_) CloseHandle(ready_);
    if (resume_) CloseHandle(resume_);
}

DWORD CWinThread::entry(LPVOID self) {
    auto* t = static_cast<CWinThread*>(self);
    MSG m;
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
    SetEvent(t->ready_);
    WaitForSingleObject(t->resume_, INFINITE);
    tlsThread = t;
    int code = t->InitInstance() ? t->Run() : t->ExitInstance();
    tlsThread = nullptr;
    // The exit code is already in a local, as the object is gone after this. With m_bAutoDelete
    // set, a pointer to it must not be used once the thread may have ended.
    if (t->m_bAutoDelete) delete t;
    return static_cast<DWORD>(code);
}

BOOL CWinThread::CreateThread(DWORD flags, UINT) {
    if (m_hThread) return FALSE;
    ready_ = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    resume_ = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    held_ = (flags & CREATE_SUSPENDED) != 0;
    DWORD id = 0;
    HANDLE h = ::CreateThread(nullptr, 0, &CWinThread::entry, this, 0, &id);
    if (!h) return FALSE;
    WaitForSingleObject(ready_, INFINITE);
    // Handle and id are stored before resume_ is set, so InitInstance finds both filled in.
    m_hThread = h;
    m_nThreadID = id;
    if (!held_) SetEvent(resume_);
    return TRUE;
}

DWORD CWinThread::ResumeThread() {
    if (!m_hThread) return 0xFFFFFFFFu;
    if (!held_) return 0;
    held_ = false;
    SetEvent(resume_);
    return 1;
}

BOOL CWinThread::SetThreadPriority(int priority) { return ::SetThreadPriority(m_hThread, priority); }

BOOL CWinThread::PostThreadMessage(UINT msg, WPARAM wp, LPARAM lp) const {
    return m_nThreadID ? ::PostThreadMessage(m_nThreadID, msg, wp, lp) : FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
    HWND main = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    return main && IsWindow(main) && IsDialogMessage(main, msg);
}

int CWinThread::Run() {
    MSG m{};
    for (;;) {
        BOOL got = GetMessage(&m, nullptr, 0, 0);
        // GetMessage answers 0 for WM_QUIT and -1 for an error; both end the loop.
        if (got == 0 || got == -1) break;
        if (PreTranslateMessage(&m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    exitCode_ = static_cast<int>(m.wParam);
    return ExitInstance();
}

CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority, UINT stackSize, DWORD flags, void*) {
    if (!threadClass || !threadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) return nullptr;
    auto* t = static_cast<CWinThread*>(threadClass->CreateObject());
    if (!t) return nullptr;
    // Held whatever the caller asked, so the priority applies before InitInstance runs.
    if (!t->CreateThread(flags | CREATE_SUSPENDED, stackSize)) {
        delete t;
        return nullptr;
    }
    t->SetThreadPriority(priority);
    if (!(flags & CREATE_SUSPENDED)) t->ResumeThread();
    return t;
}
