/*
 * Gives each row of an image combo box a picture that a worker thread loads, so that the window
 * need not wait. addStrings and refill put in the texts and start the worker, which goes round the
 * rows and sends kLoadComplete to the window after a full round. The two events and the thread
 * handle belong together: a set worker_ means that a load is on record, and closeEvents ends that
 * record. Refilling and destroying stop a recorded worker first, because it reads the rows by
 * index.
 */
#include "corvane/PPictureCombo.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "corvane/PictureFiles.h"
#include "kestrow/GContext.h"
#include "ostrane/ostrane.h"
#include <algorithm>
#include <cstdio>

PPictureCombo::PPictureCombo(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind,
                             int keepStrings, PAppInterface* app)
    : PImgComboBox(parent, id, x, y, w, h, style, kind, keepStrings, app) {
    SetImgTransparentColor(RGB(255, 0, 255));
}

PPictureCombo::PPictureCombo(PWindowObject* parent, int id, uint16_t style, PAppInterface* app)
    : PImgComboBox(parent, id, style, app) {
    SetImgTransparentColor(RGB(255, 0, 255));
}

PPictureCombo::~PPictureCombo() {
    // A combo whose window never went still may have a worker recorded.
    if (worker_) KillWorkerThread();
    closeEvents();
}

// Adds a picture filled with the colour that the constructors declare transparent, so it takes up
// space but shows nothing.
void PPictureCombo::addDefaultPicture(int w, int h) {
    HBITMAP picture = pictures::filledBitmap(w, h, RGB(255, 0, 255));
    if (!picture) return;
    AddImage(picture);
    DeleteObject(picture);
}

PProfileWorkstationContext* PPictureCombo::appWorkstation() const {
    auto* console = dynamic_cast<IConsoleApp*>(getApp());
    return console ? console->getWorkstationContext() : nullptr;
}

// The worker must stop before the rows change under it. Clearing the list can lose the shown text,
// so the text is saved before and put back after.
void PPictureCombo::refill(const std::vector<PString>& names) {
    if (worker_) KillWorkerThread();
    PString shown = getText();
    clearList();
    for (const PString& name : names) addString(name);
    if (!shown.isEmpty()) setText(shown);
    startLoading();
}

// Puts comboProc in front of the window procedure once the window exists; previous_ receives the
// messages that comboProc does not handle itself.
int PPictureCombo::setupWindow() {
    int r = PImgComboBox::setupWindow();
    if (getHWND())
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(getHWND(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&PPictureCombo::comboProc)));
    return r;
}

LRESULT PPictureCombo::comboProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* combo = dynamic_cast<PPictureCombo*>(PWindowObject::getWinPtr(hwnd));
    if (!combo) return DefWindowProc(hwnd, msg, wp, lp);
    if (msg == WM_DESTROY) {
        PEvent e(combo, msg, wp, lp);
        combo->destroyEvent(e);
        return 0;
    }
    if (msg == kLoadComplete) {
        // Only the recorded worker's own report completes the load: one that
        // a refill stopped may still deliver its report after a fresh worker
        // has started.
        if (combo->worker_ && WaitForSingleObject(combo->done_, 0) == WAIT_OBJECT_0) combo->onLoadComplete();
        return 1;
    }
    return CallWindowProc(combo->previous_, hwnd, msg, wp, lp);
}

void PPictureCombo::addStrings(const PList<PString>& texts) {
    PImgComboBox::addStrings(texts);
    startLoading();
}

void PPictureCombo::startLoading() {
    if (worker_) return;  // one worker at a time: it reads entries as it reaches them
    // Both events are manual-reset: once set they stay set, so checking one does not use up the
    // signal for a later check.
    stop_ = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    done_ = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    worker_ = CreateThread(nullptr, 0, &PPictureCombo::workerThreadProc, this, 0, nullptr);
    // Without a thread the rows just stay without loaded pictures, and clearing the events lets a
    // later call try again.
    if (!worker_) closeEvents();
}

// Polls with a zero timeout, so the worker can ask before each row without waiting.
int PPictureCombo::stopRequested() const { return stop_ && WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0 ? 1 : 0; }

DWORD PPictureCombo::workerThreadProc(LPVOID param) {
    auto* self = static_cast<PPictureCombo*>(param);
    HWND hwnd = self->getHWND();
    // The worker signals through its own copy, because KillWorkerThread may clear the member while
    // the worker still runs.
    HANDLE done = self->done_;
    int silent = setErrorMessagesSilentMode(1);
    int n = self->getCount();
    int selected = self->getSelIndex();
    // Begins three rows above the selection, so that the rows around it get their pictures first,
    // and wraps round at the end: 10 rows with row 5 selected load as 2 to 9, then 0 and 1. No
    // selection (-1) starts at row 0, and an empty list skips the loop.
    int start = std::max(selected - 3, 0);
    bool stopped = false;
    for (int i = start; n > 0;) {
        if (self->stopRequested()) {
            stopped = true;
            break;
        }
        PString name = self->getString(i);
        platform::record("corvane", "loadPicture", [&] {
            char index[16];
            std::snprintf(index, sizeof index, "%d ", i);
            return index + name.str();
        });
        // A row whose picture cannot be loaded keeps the image it has. If the image list refuses a
        // picture, refusedPicture supplies the index instead.
        if (HBITMAP picture = self->loadPicture(name)) {
            int image = self->AddImage(picture);
            if (image < 0) image = self->refusedPicture(name);
            self->SetItemImage(i, image);
            DeleteObject(picture);
        }
        if (i == selected) self->invalidate();
        if (self->repaintsOpenList() && self->getDroppedState()) {
            // The loaded row of the open list, when it is in view.
            platform::threads::callOnWindowThread(hwnd, [&] {
                RECT r;
                SendMessage(hwnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
                // The open list is a window of its own, so it is looked up at the middle of its
                // rectangle. The class name check rejects any other window that lies there.
                HWND list = WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                char cls[32] = {};
                if (!list || !GetClassName(list, cls, sizeof cls) || std::string(cls) != WC_COMBOLBOX) return;
                int top = static_cast<int>(SendMessage(hwnd, CB_GETTOPINDEX, 0, 0));
                int h = static_cast<int>(SendMessage(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0));
                if (i < top) return;
                // Only the one row is repainted: with top row 4 and height 20, row 6 covers 40 to
                // 60.
                RECT row{0, (i - top) * h, r.right - r.left, (i - top) * h + h};
                InvalidateRect(list, &row, FALSE);
            });
        }
        i = (i + 1) % n;
        if (i == start) break;
    }
    setErrorMessagesSilentMode(silent);
    SetEvent(done);
    // After the done event the worker touches nothing of the combo but its window.
    if (!stopped) SendMessage(hwnd, kLoadComplete, 0, 0);
    return 0;
}

// Closing the thread handle does not end the thread. Clearing worker_ is what allows startLoading
// to begin again.
void PPictureCombo::closeEvents() {
    if (stop_) CloseHandle(stop_);
    if (done_) CloseHandle(done_);
    if (worker_) CloseHandle(worker_);
    stop_ = done_ = worker_ = nullptr;
}

void PPictureCombo::onLoadComplete() { closeEvents(); }

// Asks the worker to stop and waits for its done event, handling messages meanwhile. A plain wait
// could lock up, because the worker may itself be waiting for this thread to answer a SendMessage.
// A worker that has already ended goes straight to closing.
void PPictureCombo::KillWorkerThread() {
    DWORD code = 0;
    if (worker_ && GetExitCodeThread(worker_, &code) && code == STILL_ACTIVE) {
        SetEvent(stop_);
        SetThreadPriority(worker_, THREAD_PRIORITY_ABOVE_NORMAL);
        for (;;) {
            DWORD r = MsgWaitForMultipleObjects(1, &done_, FALSE, INFINITE, QS_ALLINPUT);
            if (r == WAIT_OBJECT_0) break;
            if (r == WAIT_FAILED) {
                // The worker's handles are abandoned; the control goes all the same.
                stop_ = done_ = worker_ = nullptr;
                return;
            }
            MSG m;
            if (PeekMessage(&m, getHWND(), 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessage(&m);
            }
        }
    }
    closeEvents();
}

// The worker is stopped while the window it sends messages to still exists; the old window
// procedure returns last.
int PPictureCombo::destroyEvent(PEvent& e) {
    if (worker_) KillWorkerThread();
    int r = PImgComboBox::destroyEvent(e);
    if (getHWND() && previous_) SetWindowLongPtr(getHWND(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    return r;
}
