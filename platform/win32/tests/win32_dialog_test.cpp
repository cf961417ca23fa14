// Dialogs from templates, the scripted modal run and the message-aware wait.
#include "core/platform.h"
#include "win32/automation.h"
#include "win32/windows.h"
#include "win32_test_util.h"
#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace automation = platform::automation;
using namespace w32test;

namespace {

// One small template, registered as GRID, serves the dialog tests: gridProc answers its messages
// and records what it got through gSeen. Modal runs take their answers from scripts queued
// beforehand with expectDialog, so a script must be in place before DialogBoxParam is called. The
// Sync tests use no dialog: they check events, threads and a wait that keeps delivering messages,
// with workers that share a struct on the test's stack and are waited for before it goes.
const DialogItem kWin32DialogItems[] = {
    {WC_STATIC, 10, "Width:", SS_LEFT, 4, 4, 40, 8},
    {WC_EDIT, 11, "12", WS_TABSTOP | WS_VISIBLE, 48, 4, 40, 12},
    {WC_BUTTON, 12, "Snap", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 4, 20, 60, 10},
    {WC_COMBOBOX, 13, "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VISIBLE, 4, 34, 80, 60},
    {WC_BUTTON, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 4, 60, 40, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 48, 60, 40, 14},
};
// The last number is the count of rows in kWin32DialogItems and must change with them. There is no
// WS_VISIBLE here, so a modeless dialog stays hidden until it is shown.
const DialogTemplate kWin32DialogTemplate{
    WS_POPUP | WS_CAPTION | DS_MODALFRAME, "Grid", "MS Sans Serif", 8, 0, 0, 120, 80, kWin32DialogItems, 6};

// A dialog procedure that fills the combo box, remembers what it was given
// and ends on OK (taking the edit's text) or Cancel.
struct Seen {
    LPARAM init = 0;
    // Stays empty unless the dialog ends through OK.
    std::string onOk;
};
// gridProc writes through this without a null check, so it must point at a live Seen before a
// dialog is created.
Seen* gSeen = nullptr;

// TRUE marks a message as handled; FALSE leaves it to the dialog's default handling, which is how
// WM_CLOSE comes back here as the Cancel command.
INT_PTR gridProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_INITDIALOG:
        gSeen->init = lp;
        for (const char* s : {"Lines", "Dots", "Crosses"})
            SendDlgItemMessage(h, 13, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            char buf[32];
            GetDlgItemText(h, 11, buf, sizeof buf);
            gSeen->onOk = buf;
            EndDialog(h, IDOK);
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(h, IDCANCEL);
            return TRUE;
        }
    }
    return FALSE;
}

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        registerLogClass();
        gSeen = &seen;
        platform::resources::addTestDialogTemplate("GRID", kWin32DialogTemplate);
        owner = makeTop("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300);
    }
    Seen seen;
    HWND owner = nullptr;
};

TEST_F(Dialogs, TemplateMakesOneControlPerRowInDialogUnits) {
    HWND d = CreateDialogParam(nullptr, "GRID", owner, gridProc, 42);
    ASSERT_TRUE(d);
    EXPECT_EQ(seen.init, 42);
    RECT r;
    GetClientRect(d, &r);
    EXPECT_EQ(r.right, 240);  // 120 dialog units at base width 8
    EXPECT_EQ(r.bottom, 160);
    HWND edit = GetDlgItem(d, 11);
    GetWindowRect(edit, &r);
    // GetWindowRect gives screen coordinates, so the corner is turned into the dialog's own. The
    // edit's 48, 4 in dialog units becomes 48 * 8 / 4 = 96 and 4 * 16 / 8 = 8 pixels.
    POINT p{r.left, r.top};
    ScreenToClient(d, &p);
    EXPECT_EQ(p.x, 96);
    EXPECT_EQ(p.y, 8);
    EXPECT_EQ(SendDlgItemMessage(d, 13, CB_GETCOUNT, 0, 0), 3);
    EXPECT_TRUE(SendMessage(edit, WM_GETFONT, 0, 0));
    // The tab order walks the tab stops and wraps.
    EXPECT_EQ(GetNextDlgTabItem(d, GetDlgItem(d, IDCANCEL), FALSE), edit);
    EXPECT_EQ(GetNextDlgTabItem(d, edit, TRUE), GetDlgItem(d, IDCANCEL));
    // WM_CLOSE is the Cancel command.
    SendMessage(d, WM_CLOSE, 0, 0);
    // EndDialog only hides a dialog made without a modal loop, so the test has to destroy it
    // itself.
    EXPECT_TRUE(IsWindow(d));
    EXPECT_FALSE(IsWindowVisible(d));
    DestroyWindow(d);
}

// Another window taking the keyboard takes it from the dialog's control:
// when the dialog is active again the keyboard is back on that control, not
// on the dialog as a whole; a control gone hidden meanwhile is not given it.
TEST_F(Dialogs, ActiveAgainItGivesTheKeyboardBackToTheControlThatHadIt) {
    HWND d = CreateDialogParam(nullptr, "GRID", owner, gridProc, 0);
    ASSERT_TRUE(d);
    ShowWindow(d, SW_SHOW);
    HWND combo = GetDlgItem(d, 13);
    // The hidden pass must come last, since nothing shows the combo box again.
    for (const bool hiddenMeanwhile : {false, true}) {
        SetFocus(combo);
        ASSERT_EQ(GetFocus(), combo);
        // Sent while the combo box still has the keyboard, so that the dialog can note which
        // control to give it back to; after SetFocus(owner) it would be too late.
        SendMessage(d, WM_ACTIVATE, 0, 0);  // WA_INACTIVE
        SetFocus(owner);
        if (hiddenMeanwhile) ShowWindow(combo, SW_HIDE);
        SendMessage(d, WM_ACTIVATE, 1, 0);  // WA_ACTIVE
        if (hiddenMeanwhile)
            EXPECT_EQ(GetFocus(), owner);
        else
            EXPECT_EQ(GetFocus(), combo);
    }
    DestroyWindow(d);
}

TEST_F(Dialogs, ModalRunsItsScriptWhichWorksTheControlsAndEndsIt) {
    // The script is only queued here; it runs inside DialogBoxParam below, once the dialog is up.
    automation::expectDialog("GRID", [](automation::ModalDialog& dlg) {
        EXPECT_EQ(dlg.caption(), "Grid");
        EXPECT_FALSE(IsWindowEnabled(GetParent(dlg.hwnd())));
        dlg.type(11, "25");
        dlg.click(12);
        // Finds "Dots": the start of an entry is enough, whatever its case.
        EXPECT_TRUE(dlg.select(13, "dot"));
        EXPECT_EQ(dlg.check(12), BST_CHECKED);
        // Goes through gridProc, which reads the edit before it ends the dialog, so the typed 25
        // reaches seen.onOk.
        dlg.click(IDOK);
    });
    EXPECT_EQ(DialogBoxParam(nullptr, "GRID", owner, gridProc, 0), IDOK);
    EXPECT_EQ(seen.onOk, "25");
    EXPECT_TRUE(IsWindowEnabled(owner));
    ASSERT_EQ(automation::shownDialogs().size(), 1u);
    EXPECT_EQ(automation::shownDialogs()[0].caption, "Grid");
}

TEST_F(Dialogs, UnscriptedOrUnendedModalsFailAndLeaveNothingBehind) {
    EXPECT_THROW(DialogBoxParam(nullptr, "GRID", owner, gridProc, 0), automation::UnscriptedModal);
    // This script is taken but returns without ending the dialog, which fails like having no
    // script.
    automation::expectDialog("GRID", [](automation::ModalDialog&) {});
    EXPECT_THROW(DialogBoxParam(nullptr, "GRID", owner, gridProc, 0), automation::UnscriptedModal);
    // A script for another dialog is not taken by this one.
    automation::expectDialog("OTHER", [](automation::ModalDialog& d) { d.end(IDOK); });
    EXPECT_THROW(DialogBoxParam(nullptr, "GRID", owner, gridProc, 0), automation::UnscriptedModal);
    // The one left is OTHER: the failed run did not use it up.
    EXPECT_EQ(automation::unusedDialogScripts().size(), 1u);
    automation::expectDialog("GRID", [](automation::ModalDialog& d) { d.end(7); });
    // Scripts are used in order: OTHER still waits in front.
    EXPECT_THROW(DialogBoxParam(nullptr, "GRID", owner, gridProc, 0), automation::UnscriptedModal);
    platform::resetForTests();
    EXPECT_TRUE(automation::unusedDialogScripts().empty());
    // A template name that is not registered gives -1 and no exception, even with no script
    // queued.
    EXPECT_EQ(DialogBoxParam(nullptr, "NONE", nullptr, gridProc, 0), -1);
}

TEST_F(Dialogs, ANestedModalIsScriptedInsideItsParentsScript) {
    automation::expectDialog("GRID", [](automation::ModalDialog& outer) {
        // Queued from inside the outer script, which has already been taken, so this one is next
        // in line for the nested dialog.
        automation::expectDialog("GRID", [](automation::ModalDialog& inner) { inner.click(IDCANCEL); });
        EXPECT_EQ(DialogBoxParam(nullptr, "GRID", outer.hwnd(), gridProc, 0), IDCANCEL);
        // Ends the outer dialog with a result of its own, without a command to gridProc.
        outer.end(5);
    });
    EXPECT_EQ(DialogBoxParam(nullptr, "GRID", owner, gridProc, 0), 5);
}

TEST(Sync, EventsAndThreadsSignalAcrossThreads) {
    // The second argument chooses manual reset and the third the starting state: this event starts
    // unset and stays set once signalled, the other starts set and is cleared by the wait it
    // satisfies.
    HANDLE manual = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE autoReset = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT);  // it let one wait through
    HANDLE both[] = {manual, autoReset};
    SetEvent(autoReset);
    // The result names the handle by its index: manual, at 0, is still unset, so autoReset at 1
    // ends the wait and is cleared again.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(0x1234), 0), WAIT_FAILED);

    struct Args {
        HANDLE go;
    } args{manual};
    HANDLE t = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            WaitForSingleObject(static_cast<Args*>(p)->go, INFINITE);
            return 7;
        },
        &args, 0, nullptr);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(t, &code));
    // Certain, not a matter of timing: the thread cannot return before the manual event is set
    // below.
    EXPECT_EQ(code, STILL_ACTIVE);
    SetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
    GetExitCodeThread(t, &code);
    EXPECT_EQ(code, 7u);
    for (HANDLE h : {manual, autoReset, t}) EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(CloseHandle(manual));
}

// The owner of a window waits for a worker that sends to that window: the
// wait delivers the sent message, so both finish.
TEST(Sync, MessageAwareWaitDeliversWhatAWorkerSendsWhileWaiting) {
    registerLogClass();
    std::atomic<int> handled{0};
    handlers()[WM_APP + 1] = [&](HWND, WPARAM, LPARAM) {
        ++handled;
        return LRESULT(5);
    };
    HWND w = makeTop();
    struct Args {
        HWND w;
        HANDLE done;
        // Needs no atomic: the worker writes it before setting done, and this thread reads it only
        // after waiting for done.
        LRESULT answer = 0;
    } args{w, CreateEvent(nullptr, TRUE, FALSE, nullptr)};
    HANDLE t = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* a = static_cast<Args*>(p);
            // Blocks the worker until the window's own thread has run the handler, so done is not
            // set before that.
            a->answer = SendMessage(a->w, WM_APP + 1, 0, 0);
            SetEvent(a->done);
            return 0;
        },
        &args, 0, nullptr);
    DWORD r;
    do {
        // With one handle, WAIT_OBJECT_0 means done was set and WAIT_OBJECT_0 + 1 means messages
        // came, which are drained before waiting again. A timeout leaves the loop and fails the
        // check after it.
        r = MsgWaitForMultipleObjects(1, &args.done, FALSE, 5000, QS_ALLINPUT);
        MSG m;
        if (r == WAIT_OBJECT_0 + 1)
            while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    } while (r == WAIT_OBJECT_0 + 1);
    EXPECT_EQ(r, WAIT_OBJECT_0);
    EXPECT_EQ(handled.load(), 1);
    EXPECT_EQ(args.answer, 5);
    // done is set before the worker returns, so its end is awaited separately before the handles
    // are closed.
    WaitForSingleObject(t, 5000);
    CloseHandle(t);
    CloseHandle(args.done);
    // Input posted before the wait wakes it once, then not again.
    PostMessage(w, WM_APP + 2, 0, 0);
    // With no handles the message result is index 0, hence plain WAIT_OBJECT_0. The posted message
    // stays queued, yet the second wait times out because only input new since the last look
    // counts.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);
}

}  // namespace
