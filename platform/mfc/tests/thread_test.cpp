// User-interface threads: held until resumed, their queue ready at once,
// their loop ended by a quit message whose code ExitInstance answers, their
// main window forgotten when it goes, and the object deleted at the end.
#include "core/platform.h"
#include "mfc/CWinThread.h"
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Starts framework threads from a runtime class and follows their lives through a log. The threads
// write the lines and the test polls for a given number of them, because the thread object deletes
// itself and cannot be asked once it has ended. Posted messages drive the thread: some are logged,
// one destroys its main window, and a quit message ends the loop.
constexpr UINT kDestroyMain = WM_USER + 1;

// What the threads did, in order.
struct Log {
    // Guards lines, which the started thread writes while the test reads.
    std::mutex m;
    std::vector<std::string> lines;
    void add(const std::string& line) {
        std::lock_guard<std::mutex> g(m);
        lines.push_back(line);
    }
    std::vector<std::string> get() {
        std::lock_guard<std::mutex> g(m);
        // A copy, so the caller can compare it without holding the lock.
        return lines;
    }
    void resetState() {
        std::lock_guard<std::mutex> g(m);
        lines.clear();
    }
};
Log& threadLog() { return platform::processState<Log>(); }

class MainWindow : public CWnd {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == kDestroyMain) {
            // A window can be destroyed only by the thread that made it, so the test posts a
            // message and the destruction happens here.
            DestroyWindow();
            return 0;
        }
        return CWnd::WindowProc(msg, wp, lp);
    }
};

class RecordingThread : public CWinThread {
    DECLARE_DYNCREATE(RecordingThread)
public:
    ~RecordingThread() override { threadLog().add("deleted"); }
    BOOL InitInstance() override {
        threadLog().add("init");
        // Refusing before the window is made still leads to ExitInstance and the deletion, with
        // exit code 0.
        if (refuse) return FALSE;
        main_.CreateEx(0, AfxRegisterWndClass(0), "Main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
        m_pMainWnd = &main_;
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        // Messages posted to a thread carry no window, so no window procedure would see them; they
        // are caught here before dispatch.
        if (msg->message == WM_USER + 2) threadLog().add("message " + std::to_string(msg->wParam));
        if (msg->message == WM_USER + 3) threadLog().add(m_pMainWnd ? "main window" : "no main window");
        return CWinThread::PreTranslateMessage(msg);
    }
    int ExitInstance() override {
        // The base answers the quit message's code, such as 995.
        int code = CWinThread::ExitInstance();
        threadLog().add("exit " + std::to_string(code));
        return code;
    }
    // Static because the framework makes the object itself; it has to be set before the thread is
    // started.
    static inline bool refuse = false;

private:
    MainWindow main_;
};
IMPLEMENT_DYNCREATE(RecordingThread, CWinThread)

bool eventually(size_t lines) {
    // Waits up to five seconds, looking every 2 ms, and stops as soon as the log holds at least
    // the lines asked for.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (threadLog().get().size() < lines)
        if (std::chrono::steady_clock::now() > until)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return true;
}

TEST(MfcThreads, AHeldThreadKeepsWhatIsPostedAndEndsWithTheQuitCode) {
    RecordingThread::refuse = false;
    // Starting suspended lets the test post its messages before any code of the thread runs.
    CWinThread* t = AfxBeginThread(RUNTIME_CLASS(RecordingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsKindOf(RUNTIME_CLASS(CWinThread)));
    EXPECT_TRUE(t->PostThreadMessage(WM_USER + 2, 1, 0));
    EXPECT_TRUE(t->PostThreadMessage(WM_USER + 3, 0, 0));
    EXPECT_TRUE(t->PostThreadMessage(WM_USER + 2, 2, 0));
    // Gives a thread that wrongly started time to show itself in the log.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(threadLog().get().empty()) << "nothing runs before it is resumed";
    // The answer is the suspend count before the call: 1 while held, then 0 once it runs.
    EXPECT_EQ(t->ResumeThread(), 1u);
    EXPECT_EQ(t->ResumeThread(), 0u);
    // Copied while the object is sure to exist, since it is deleted when the loop ends; the later
    // posts use the id.
    DWORD id = t->m_nThreadID;
    // The first four lines include "init", so the main window exists by the time it is searched
    // for.
    ASSERT_TRUE(eventually(4));
    // The main window destroyed on its thread is no longer the main window.
    PostMessage(FindWindow(nullptr, "Main"), kDestroyMain, 0, 0);
    PostThreadMessage(id, WM_USER + 3, 0, 0);
    // Posted last, so the destruction and the question about the main window are handled before
    // the loop ends.
    PostThreadMessage(id, WM_QUIT, 995, 0);
    ASSERT_TRUE(eventually(7));
    EXPECT_EQ(threadLog().get(), (std::vector<std::string>{"init", "message 1", "main window", "message 2",
                                                           "no main window", "exit 995", "deleted"}));
}

TEST(MfcThreads, AThreadWhoseSetUpFailsEndsAtOnce) {
    RecordingThread::refuse = true;
    ASSERT_NE(AfxBeginThread(RUNTIME_CLASS(RecordingThread)), nullptr);
    ASSERT_TRUE(eventually(3));
    EXPECT_EQ(threadLog().get(), (std::vector<std::string>{"init", "exit 0", "deleted"}));
    // CWnd is not derived from CWinThread, so no thread is started and there is no object to
    // delete.
    EXPECT_EQ(AfxBeginThread(RUNTIME_CLASS(CWnd)), nullptr) << "no thread class";
}

}  // namespace
