/*
 * Runs the splash window on a second thread, so it can be painted while the main thread is busy
 * starting up. SplashControl holds one shared pointer to the CSplashThread and the running thread
 * holds another. Commands cross over as posted thread messages; progress comes back through the
 * flags in State, under its mutex and condition variable. The order is CreateThread,
 * waitForWindow, show or hide posts, then WM_SPLASH_CLOSE and waitForEnd. The window is made on
 * the splash thread and ExitInstance destroys it there, since Windows ties a window to the thread
 * that made it.
 */
#include "shell/SplashThread.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "win32/windows.h"
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Activation states of WM_ACTIVATE's low word.
constexpr WORD kInactive = 0;
// The show value of WM_SPLASH_SHOW that shows the window.
constexpr WPARAM kShow = SW_SHOW;
// The product token of the notice lines.
constexpr const char* kProductToken = "Tavik Tessiwarp";

// Moves each channel from a towards b by num/den in whole numbers. Halfway down the field, red 16
// to 22 at 146 of 294 gives 16 + 6 * 146 / 294 = 18. den must not be 0.
COLORREF mix(COLORREF a, COLORREF b, int num, int den) {
    auto ch = [&](int ca, int cb) { return ca + (cb - ca) * num / den; };
    return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

HFONT makeFont(int height, int weight) {
    LOGFONT lf{};
    // A negative height asks for the character height; a positive one would mean the cell height,
    // leading included, and give smaller letters.
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    std::strcpy(lf.lfFaceName, "Arial");
    return CreateFontIndirect(&lf);
}

// The product picture (the program's bitmap resource 14102): a dark blue
// field with the product name and a row of stitches, and a light band at the
// bottom where the notice lines go.
HGDIOBJ makePicture(int w, int h) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return nullptr;
    HGDIOBJ bmp = CreateCompatibleBitmap(dc, w, h);
    if (!bmp) {
        DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    const int band = h - 80;
    // One brush for each strip of two rows: a picture 374 high has its band at 294, which makes
    // 147 strips.
    for (int y = 0; y < band; y += 2) {
        HBRUSH b = CreateSolidBrush(mix(RGB(16, 32, 86), RGB(22, 110, 140), y, band));
        RECT r{0, y, w, y + 2};
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    HBRUSH light = CreateSolidBrush(RGB(236, 232, 220));
    RECT low{0, band, w, h};
    FillRect(dc, &low, light);
    DeleteObject(light);

    // A satin column of stitches across the field.
    HPEN thread = CreatePen(PS_SOLID, 2, RGB(232, 190, 72));
    HGDIOBJ oldPen = SelectObject(dc, thread);
    POINT pts[40];
    // A zigzag: x runs from 40 to 40 + 39 * 11 = 469, inside the width of 499, while y alternates
    // between 228 and 200.
    for (int i = 0; i < 40; ++i) pts[i] = POINT{40 + i * 11, (i % 2) ? 200 : 228};
    Polyline(dc, pts, 40);
    SelectObject(dc, oldPen);
    DeleteObject(thread);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    HFONT small = makeFont(20, FW_NORMAL);
    HGDIOBJ oldFont = SelectObject(dc, small);
    TextOut(dc, 44, 60, "Tavik", -1);
    HFONT big = makeFont(56, FW_BOLD);
    SelectObject(dc, big);
    TextOut(dc, 40, 84, "Brindlemar", -1);
    // Selecting the big font took the small one out of the DC, and this takes out the big one. A
    // font must not be deleted while it is selected.
    SelectObject(dc, oldFont);
    DeleteObject(small);
    DeleteObject(big);

    // The picture has to leave this DC before it is handed out, because a bitmap can be selected
    // into only one DC at a time and DrawSplash selects it again.
    SelectObject(dc, oldBmp);
    DeleteDC(dc);
    return bmp;
}

}  // namespace

// ---- the splash window ----

CSplashScreen::CSplashScreen() = default;

CSplashScreen::~CSplashScreen() {
    // DestroyWindow works only on the thread that made the window. The window goes before the
    // picture because messages sent during its destruction still reach this object.
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    // What lay under the splash is repainted.
    RECT covered{pos_.x, pos_.y, pos_.x + width_, pos_.y + height_};
    InvalidateRect(nullptr, &covered, FALSE);
    if (picture_) DeleteObject(picture_);
    picture_ = nullptr;
}

PString CSplashScreen::noticeLine(int stringId) {
    PString name = appTitle();
    PString line = getStringResManager()->get(stringId);
    line.replaceAll(kProductToken, name.str());
    return line;
}

// A failed step returns at once and leaves what was made so far in the members. The destructor
// frees it, so the caller only has to drop the object.
BOOL CSplashScreen::Create() {
    IConsoleApp* app = getConsoleApp();
    if (!app) return FALSE;
    HINSTANCE module = app->getInstance();
    if (!module) return FALSE;

    picture_ = makePicture(kPictureWidth, kPictureHeight);
    if (!picture_) return FALSE;
    BITMAP bm{};
    if (!GetObject(picture_, sizeof(bm), &bm)) return FALSE;
    width_ = bm.bmWidth;
    height_ = bm.bmHeight;

    // A DC made from null is compatible with the screen, so it reports the screen's size.
    HDC screen = CreateCompatibleDC(nullptr);
    if (!screen) return FALSE;
    screenWidth_ = GetDeviceCaps(screen, HORZRES);
    screenHeight_ = GetDeviceCaps(screen, VERTRES);
    DeleteDC(screen);
    // On a screen of 1920 by 1080 the picture of 499 by 374 lands at (710, 353).
    pos_ = POINT{(screenWidth_ - width_) / 2, (screenHeight_ - height_) / 2};

    // The texts are read once here, on the splash thread, while the main
    // thread no longer changes the string resources.
    for (int i = 0; i < 4; ++i) notices_[i] = noticeLine(kNoticeIds[i]);

    className_ = kClassName;
    WNDCLASS wc{};
    // The window class outlives the window, so a later splash in the same process finds it here
    // and skips the registration. RegisterClass fails when the name is already taken; the second
    // lookup accepts that case.
    if (!GetClassInfo(module, className_.c_str(), &wc)) {
        wc.style = 0x0008 /* double clicks */ | 0x0002 /* horizontal redraw */ | 0x0001 /* vertical redraw */;
        wc.lpfnWndProc = &CSplashScreen::windowProc;
        wc.hInstance = module;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // Without a background brush Windows does not erase the area first, which would flicker
        // before the picture covers it.
        wc.hbrBackground = nullptr;
        wc.lpszClassName = className_.c_str();
        if (!RegisterClass(&wc) && !GetClassInfo(module, className_.c_str(), &wc)) return FALSE;
    }
    // Without WS_VISIBLE the window stays hidden until InitInstance shows it. The last argument
    // reaches windowProc with WM_NCCREATE and ties the window to this object.
    hwnd_ = CreateWindowEx(0, className_.c_str(), kTitle, WS_POPUP, pos_.x, pos_.y, width_, height_, nullptr, nullptr,
                           module, this);
    return hwnd_ ? TRUE : FALSE;
}

void CSplashScreen::SetText(const PString& text) { (void)text; }

void CSplashScreen::DrawSplash() {
    if (!hwnd_ || !IsWindow(hwnd_) || !picture_) return;
    HDC mem = CreateCompatibleDC(nullptr);
    if (!mem) return;
    HGDIOBJ oldBmp = SelectObject(mem, picture_);
    // GetDC rather than the paint DC lets the same code serve WM_PAINT and the direct call from
    // WM_ACTIVATE. It draws the whole client area each time.
    HDC dc = GetDC(hwnd_);
    if (dc) {
        BitBlt(dc, 0, 0, width_, height_, mem, 0, 0, SRCCOPY);
        RECT r;
        GetClientRect(hwnd_, &r);
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
        // The raised edge is two pixels wide.
        r.left += 2;
        r.top += 2;
        r.right -= 2;
        r.bottom -= 2;
        const int h = r.bottom - r.top;
        COLORREF oldColor = SetTextColor(dc, RGB(0, 0, 0));
        HFONT font = makeFont(11, FW_NORMAL);
        HGDIOBJ oldFont = SelectObject(dc, font);
        int oldMode = SetBkMode(dc, TRANSPARENT);
        // With a client height of 374, h is 370 and the lines start at y 315, 326, 337 and 348,
        // all within the light band that begins at 294.
        for (int i = 0; i < 4; ++i) TextOut(dc, 55, h - 55 + 11 * i, notices_[i].c_str(), notices_[i].length());
        SetBkMode(dc, oldMode);
        SelectObject(dc, oldFont);
        DeleteObject(font);
        SetTextColor(dc, oldColor);
        ReleaseDC(hwnd_, dc);
    }
    SelectObject(mem, oldBmp);
    DeleteDC(mem);
}

// Finds the object behind a window: WM_NCCREATE stores the pointer given to CreateWindowEx in the
// window's user data, and later messages read it back. A message that finds no object, or one
// bound to another window, gets the default handling.
LRESULT CSplashScreen::windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE && lp) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<CSplashScreen*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!self || (self->hwnd_ && self->hwnd_ != hwnd)) return DefWindowProc(hwnd, msg, wp, lp);
    // Creation messages arrive before CreateWindowEx returns, so the handle is filled in here for
    // onMessage to use.
    if (!self->hwnd_) self->hwnd_ = hwnd;
    if (msg == WM_NCDESTROY) {
        // This is the last message a window gets; the link is cut so that nothing reaches the
        // object through it afterwards.
        SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
        return DefWindowProc(hwnd, msg, wp, lp);
    }
    return self->onMessage(msg, wp, lp);
}

LRESULT CSplashScreen::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd_, &ps);
        DrawSplash();
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_ACTIVATE: {
        HWND other = reinterpret_cast<HWND>(lp);
        if (LOWORD(wp) != kInactive) {
            // On activation lp is the window that lost it, and it may be null.
            if (!other || other == hwnd_) {
                ShowWindow(hwnd_, SW_SHOW);
                InvalidateRect(hwnd_, nullptr, TRUE);
                DrawSplash();
            }
        } else {
            // Another window took the activation: the splash gets out of the
            // way. It is only hidden: minimising a hidden window here would
            // show it again as an icon.
            ShowWindow(hwnd_, SW_HIDE);
            platform::record("shell", "splashMinimized");
        }
        break;
    }
    }
    return DefWindowProc(hwnd_, msg, wp, lp);
}

// ---- the splash thread ----

struct CSplashThread::State {
    // Not guarded by m, unlike the flags and handles below.
    std::thread thread;
    mutable std::mutex m;
    std::condition_variable cv;
    bool made = false;     // the thread exists
    bool started = false;  // it has its message queue
    bool set = false;      // InitInstance has answered: the window is shown, or there is none
    bool ended = false;
    // Stays 0 until the queue exists, so a nonzero id means that posts can arrive.
    DWORD threadId = 0;
    HWND splashWindow = nullptr;
};

CSplashThread::CSplashThread() : state_(std::make_unique<State>()) {}

CSplashThread::~CSplashThread() {
    // Normally empty by now, since ExitInstance drops the window on the splash thread.
    splash_.reset();
    if (state_->thread.joinable()) {
        // The last owner is either the thread itself (ending) or a caller after
        // the thread ended: join only from another thread.
        if (state_->thread.get_id() == std::this_thread::get_id())
            state_->thread.detach();
        else
            state_->thread.join();
    }
}

BOOL CSplashThread::CreateThread() {
    // The lambda below takes this pointer along, which keeps the object alive until threadMain
    // returns, even when the other owners have let go. It is null when no shared_ptr owns the
    // object, and then no thread is started.
    std::shared_ptr<CSplashThread> self = weak_from_this().lock();
    if (!self) return FALSE;
    {
        std::lock_guard<std::mutex> g(state_->m);
        if (state_->made) return FALSE;
    }
    try {
        // The default stack of a thread here is larger than the 2 MiB the
        // splash was given elsewhere.
        state_->thread = std::thread([self] { self->threadMain(); });
    } catch (const std::system_error&) {
        return FALSE;
    }
    // The new thread may have set started before this lock is taken. The wait tests the condition
    // before it sleeps, so that signal is not lost.
    std::unique_lock<std::mutex> lk(state_->m);
    state_->made = true;
    // The queue exists within moments; the wait is bounded all the same.
    state_->cv.wait_for(lk, std::chrono::milliseconds(SplashControl::kDefaultCloseTimeoutMs),
                        [this] { return state_->started; });
    return TRUE;
}

// Reports progress in three steps, each set under the lock and then signalled: started releases
// CreateThread, set releases waitForWindow, and ended releases waitForEnd.
void CSplashThread::threadMain() {
    DWORD id = GetCurrentThreadId();
    MSG probe;
    // Windows gives a thread its queue at its first message call, and a post to a thread without
    // one fails. The peek therefore comes before the id is published.
    PeekMessage(&probe, nullptr, 0, 0, PM_NOREMOVE);  // makes this thread's queue
    {
        std::lock_guard<std::mutex> g(state_->m);
        state_->threadId = id;
        state_->started = true;
    }
    state_->cv.notify_all();
    const bool made = InitInstance();
    {
        std::lock_guard<std::mutex> g(state_->m);
        state_->set = true;
    }
    state_->cv.notify_all();
    // Run calls ExitInstance itself, so it is called directly only when there is no loop to run.
    if (made)
        Run();
    else
        ExitInstance();
    {
        std::lock_guard<std::mutex> g(state_->m);
        state_->ended = true;
        state_->splashWindow = nullptr;
    }
    state_->cv.notify_all();
}

bool CSplashThread::hasThread() const {
    std::lock_guard<std::mutex> g(state_->m);
    return state_->made;
}

bool CSplashThread::isRunning() const {
    std::lock_guard<std::mutex> g(state_->m);
    return state_->made && !state_->ended;
}

DWORD CSplashThread::getThreadId() const {
    std::lock_guard<std::mutex> g(state_->m);
    return state_->threadId;
}

HWND CSplashThread::getSplashWindow() const {
    std::lock_guard<std::mutex> g(state_->m);
    return state_->splashWindow;
}

BOOL CSplashThread::PostThreadMessage(UINT msg, WPARAM wp, LPARAM lp) {
    DWORD id = getThreadId();
    // No id means no queue yet, so nothing is posted. The :: below reaches the Win32 function,
    // which this member's name would otherwise hide.
    if (!id) return FALSE;
    return ::PostThreadMessage(id, msg, wp, lp);
}

BOOL CSplashThread::PostText(const PString& text) {
    // The extra byte is the terminating zero, needed because the receiver gets a bare pointer
    // without a length: "abc" takes 4 bytes.
    char* copy = new char[static_cast<size_t>(text.length()) + 1];
    std::memcpy(copy, text.c_str(), static_cast<size_t>(text.length()) + 1);
    if (PostThreadMessage(WM_SPLASH_TEXT, 0, reinterpret_cast<LPARAM>(copy))) return TRUE;
    delete[] copy;
    return FALSE;
}

bool CSplashThread::waitForWindow(unsigned ms) {
    std::unique_lock<std::mutex> lk(state_->m);
    if (!state_->made) return false;
    // True does not promise a window, since InitInstance may have failed; getSplashWindow tells
    // which it was.
    return state_->cv.wait_for(lk, std::chrono::milliseconds(ms), [this] { return state_->set || state_->ended; });
}

bool CSplashThread::waitForEnd(unsigned ms) {
    {
        std::unique_lock<std::mutex> lk(state_->m);
        if (!state_->made) return true;
        if (!state_->cv.wait_for(lk, std::chrono::milliseconds(ms), [this] { return state_->ended; })) return false;
    }
    // ended is set at the tail of threadMain, so this join is short. A thread that joined itself
    // would get a system_error, hence the id test.
    if (state_->thread.joinable() && state_->thread.get_id() != std::this_thread::get_id()) state_->thread.join();
    return true;
}

void CSplashThread::abandon() {
    // Once detached the thread is no longer joinable, so the destructor will not block on it.
    if (state_->thread.joinable()) state_->thread.detach();
}

BOOL CSplashThread::InitInstance() {
    auto splash = std::make_unique<CSplashScreen>();
    // On failure the local pointer frees the half-made splash and splash_ stays null, which the
    // other methods take as "no window".
    if (!splash->Create()) return FALSE;
    splash_ = std::move(splash);
    HWND h = splash_->GetSafeHwnd();
    ShowWindow(h, SW_SHOW);
    // Paints at once instead of waiting for the message loop, so the picture stands before
    // waitForWindow returns.
    UpdateWindow(h);
    std::lock_guard<std::mutex> g(state_->m);
    state_->splashWindow = h;
    return TRUE;
}

int CSplashThread::ExitInstance() {
    if (splash_) {
        HWND h = splash_->GetSafeHwnd();
        if (h && IsWindow(h)) ShowWindow(h, SW_HIDE);
        {
            std::lock_guard<std::mutex> g(state_->m);
            // Cleared before the window is destroyed, so getSplashWindow stops handing out the
            // handle in time.
            state_->splashWindow = nullptr;
        }
        splash_.reset();  // destroys the window
    }
    return 0;
}

int CSplashThread::Run() {
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // Messages posted to the thread carry no window, and DispatchMessage would drop them, so
        // they are sorted out first.
        if (!msg.hwnd) {
            onThreadMessage(msg);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return ExitInstance();
}

void CSplashThread::onThreadMessage(const MSG& msg) {
    HWND h = splash_ ? splash_->GetSafeHwnd() : nullptr;
    bool hasWindow = h && IsWindow(h);
    switch (msg.message) {
    case WM_SPLASH_TEXT: {
        // The text is this thread's now, whether or not there is a window.
        char* text = reinterpret_cast<char*>(msg.lParam);
        PString copy(text ? text : "");
        delete[] text;
        if (hasWindow) splash_->SetText(copy);
        break;
    }
    // Makes GetMessage in Run return 0, which leads on to ExitInstance.
    case WM_SPLASH_CLOSE: PostQuitMessage(0); break;
    case WM_SPLASH_SHOW:
        if (!hasWindow) break;
        if (msg.wParam == kShow) {
            ShowWindow(h, SW_SHOW);
            SetForegroundWindow(h);
        } else {
            ShowWindow(h, SW_HIDE);
        }
        break;
    }
}

// ---- the application's side ----

SplashControl::~SplashControl() { closeSplash(nullptr); }

void SplashControl::start(std::shared_ptr<CSplashThread> thread) {
    // An earlier splash is closed first. If the new thread then fails to start, thread_ stays null
    // and the other calls do nothing.
    closeSplash(nullptr);
    if (!thread) thread = std::make_shared<CSplashThread>();
    if (!thread->CreateThread()) return;
    // The splash stands before start-up goes on, so it is seen while the
    // program starts and every later window comes after it.
    thread->waitForWindow(closeTimeoutMs_);
    // Kept even when the wait ran out, so that closeSplash can still end the thread.
    thread_ = std::move(thread);
}

void SplashControl::closeSplash(PWindowObject* mainWindow) {
    if (!thread_) return;
    if (thread_->hasThread() && thread_->isRunning()) {
        // The main window takes the foreground while the splash still stands; otherwise Windows
        // would choose the next active window itself.
        if (mainWindow) mainWindow->makeForeground();
        // A failed post skips the wait, because nothing would then end the loop.
        bool ended = thread_->PostThreadMessage(WM_SPLASH_CLOSE, 0, 0) && thread_->waitForEnd(closeTimeoutMs_);
        if (!ended) {
            thread_->abandon();
            platform::record("shell", "splashAbandoned");
        }
    }
    thread_.reset();
}

void SplashControl::postShow(int show, PWindowObject* mainWindow) {
    if (!thread_) return;
    if (thread_->isRunning() && thread_->PostThreadMessage(WM_SPLASH_SHOW, static_cast<WPARAM>(show), 0)) return;
    closeSplash(mainWindow);
}

void SplashControl::showSplash(PWindowObject* mainWindow) { postShow(SW_SHOW, mainWindow); }
void SplashControl::hideSplash(PWindowObject* mainWindow) { postShow(SW_HIDE, mainWindow); }
