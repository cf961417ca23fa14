// The splash screen: while the main thread starts the application, a
// user-interface thread of its own shows a borderless window in the middle of
// the screen with the product picture and four notice lines. The main thread
// steers it only by posted thread messages and never waits for it longer than
// the close bound.
#pragma once
#include "besko/PString.h"
#include "win32/wintypes.h"
#include <memory>

class PWindowObject;

// Thread messages of the splash thread (posted with PostThreadMessage).
enum : UINT {
    WM_SPLASH_TEXT = 0x1410,   // lParam: a text made with new[]; the thread frees it; the window ignores it
    WM_SPLASH_CLOSE = 0x1411,  // ends the thread's message loop
    WM_SPLASH_SHOW = 0x1412,   // wParam 5 shows the window and brings it to the front, anything else hides it
};

// The splash window.
class CSplashScreen {
public:
    static constexpr int kPictureId = 14102;
    static constexpr int kPictureWidth = 499;
    static constexpr int kPictureHeight = 374;
    static constexpr const char* kTitle = "Splash";
    static constexpr const char* kClassName = "BrindlemarSplash";
    // The notice lines' string resources, top to bottom.
    static constexpr int kNoticeIds[4] = {1923, 989, 990, 1702};

    CSplashScreen();
    ~CSplashScreen();
    CSplashScreen(const CSplashScreen&) = delete;
    CSplashScreen& operator=(const CSplashScreen&) = delete;

    // Makes the picture and the (hidden) window, centred on the screen;
    // FALSE when any step fails.
    BOOL Create();
    HWND GetSafeHwnd() const { return hwnd_; }
    // Draws the picture, a raised edge and the notice lines.
    void DrawSplash();
    // The splash has no place for a text; it is dropped.
    void SetText(const PString& text);

    // A notice line with the product token "Tavik Tessiwarp" replaced by the
    // application's name ("Error" without a console application).
    static PString noticeLine(int stringId);
    POINT getPosition() const { return pos_; }

private:
    static LRESULT windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp);

    HWND hwnd_ = nullptr;
    HGDIOBJ picture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    POINT pos_{0, 0};
    PString className_;
    PString notices_[4];
};

// The splash thread: a user-interface thread with its own message queue. The
// thread keeps its object alive while it runs, so an abandoned thread never
// runs on a deleted object.
class CSplashThread : public std::enable_shared_from_this<CSplashThread> {
public:
    CSplashThread();
    virtual ~CSplashThread();
    CSplashThread(const CSplashThread&) = delete;
    CSplashThread& operator=(const CSplashThread&) = delete;

    // Starts the thread (the object must be owned by a shared_ptr); FALSE when
    // no thread could be made. Returns once the thread has its message queue,
    // so messages posted right after reach it.
    BOOL CreateThread();
    // The thread was made.
    bool hasThread() const;
    // The thread was made and has not ended.
    bool isRunning() const;
    DWORD getThreadId() const;
    BOOL PostThreadMessage(UINT msg, WPARAM wp, LPARAM lp);
    // Posts WM_SPLASH_TEXT with a copy of the text; frees it when the post
    // fails.
    BOOL PostText(const PString& text);
    // Waits at most `ms` milliseconds of real time until InitInstance has
    // answered (the splash window is shown, or there is none); true then.
    bool waitForWindow(unsigned ms);
    // Waits at most `ms` milliseconds of real time for the thread to end;
    // true when it ended (it is then joined).
    bool waitForEnd(unsigned ms);
    // Gives up a thread that does not end: it is detached and runs on alone;
    // it frees its object if it ever ends.
    void abandon();
    // The splash window while it exists, else null.
    HWND getSplashWindow() const;

protected:
    // Run on the thread: create and show the splash; FALSE ends the thread at
    // once (ExitInstance runs).
    virtual BOOL InitInstance();
    // Run on the thread when it ends: destroys the splash window.
    virtual int ExitInstance();
    // The message loop; ends with ExitInstance.
    virtual int Run();
    // A message posted to the thread (no window).
    virtual void onThreadMessage(const MSG& msg);

private:
    struct State;
    void threadMain();

    std::unique_ptr<CSplashScreen> splash_;
    std::unique_ptr<State> state_;
};

// The application's side of the splash: start, show, hide and close. Closing
// posts WM_SPLASH_CLOSE and waits at most the close bound; a thread that does
// not end by then is abandoned (detached and left to end on its own, its
// object with it; if it never ends, that object is leaked), so the program
// never waits longer than the bound.
class SplashControl {
public:
    static constexpr unsigned kDefaultCloseTimeoutMs = 5000;

    SplashControl() = default;
    ~SplashControl();  // closes the splash
    SplashControl(const SplashControl&) = delete;
    SplashControl& operator=(const SplashControl&) = delete;

    // Starts a splash thread (a CSplashThread when none is given) and waits,
    // at most the close bound, until its window is shown; keeps none when it
    // cannot be started.
    void start(std::shared_ptr<CSplashThread> thread = nullptr);
    // When the thread runs: brings the main window (may be null) to the front,
    // posts the close message and waits at most the bound, abandoning the
    // thread after it. The thread object is dropped in every case.
    void closeSplash(PWindowObject* mainWindow = nullptr);
    // Posts WM_SPLASH_SHOW (5 or 0) while the thread runs; closes the splash
    // when the thread has ended or the post fails.
    void showSplash(PWindowObject* mainWindow = nullptr);
    void hideSplash(PWindowObject* mainWindow = nullptr);

    bool hasThread() const { return thread_ != nullptr; }
    CSplashThread* getThread() const { return thread_.get(); }
    void setCloseTimeout(unsigned ms) { closeTimeoutMs_ = ms; }
    unsigned getCloseTimeout() const { return closeTimeoutMs_; }

private:
    void postShow(int show, PWindowObject* mainWindow);

    std::shared_ptr<CSplashThread> thread_;
    unsigned closeTimeoutMs_ = kDefaultCloseTimeoutMs;
};
