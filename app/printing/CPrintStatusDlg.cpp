/*
 * Keeps a print job open to cancelling while it runs: every step call moves the progress bar if
 * its unit counts, then lets waiting messages through so that a click on Cancel gets handled. The
 * outcome travels in one process-wide flag, which OnCancel sets, the dialog's constructor clears,
 * and the message pump, the abort procedure and the step methods read.
 */
#include "printing/CPrintStatusDlg.h"
#include "core/platform.h"
#include "mfc/CDataExchange.h"
#include "win32/dialog.h"
#include "win32/windows.h"

namespace {
struct PrintCancel {
    int cancelled = 0;
};
int& cancelled() { return platform::processState<PrintCancel>().cancelled; }

constexpr DialogItem kItems[] = {
    {"STATIC", 1000, "", WS_VISIBLE | SS_ICON, 7, 7, 20, 20},
    {"STATIC", -1, "Send design to the printer...", WS_VISIBLE, 34, 7, 120, 8},
    {"BUTTON", IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 166, 18, 50, 14},
    {"msctls_progress32", CPrintStatusDlg::IDC_PROGRESS, "", WS_VISIBLE | WS_BORDER, 34, 20, 124, 10},
};
constexpr DialogTemplate kStatus{
    WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, "Printing", "MS Sans Serif", 8, 0, 0, 223, 39, kItems,
    static_cast<int>(sizeof kItems / sizeof kItems[0])};
}  // namespace

int isPrintCancelled() { return cancelled(); }

int pumpPendingMessages() {
    MSG msg;
    // Peeking without removal leaves a quit message queued for the program's own loop. The flag is
    // tested before each message, so a handled Cancel stops the pump at once.
    while (!cancelled() && PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT) return 0;  // left for the program's own loop
        // Taking the quit message here removes it from the queue, so it is posted again with its
        // exit code.
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return 0;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 1;
}

BOOL printAbortProc(HDC, int) {
    if (!pumpPendingMessages()) return FALSE;
    // The pump also answers 1 when a cancel stopped it, so the flag needs its own test.
    return cancelled() ? FALSE : TRUE;
}

void CPrintStatusDlg::registerTemplate() { platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kStatus); }

CPrintStatusDlg::CPrintStatusDlg(CWnd* parent) {
    registerTemplate();
    // Cleared before the window exists, or a cancel of the previous job would end this one at its
    // first step.
    cancelled() = 0;
    Create(static_cast<UINT>(IDD), parent);
}

CPrintStatusDlg::~CPrintStatusDlg() {
    if (GetSafeHwnd()) {
        if (GetCapture() == GetSafeHwnd()) ReleaseCapture();
        DestroyWindow();
    }
}

void CPrintStatusDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PROGRESS, progress_);
}

BOOL CPrintStatusDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Centred on the screen, holding the mouse so that clicks reach Cancel.
    RECT r;
    ::GetWindowRect(GetSafeHwnd(), &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    ::SetWindowPos(GetSafeHwnd(), nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetCapture(GetSafeHwnd());
    return TRUE;
}

void CPrintStatusDlg::OnCancel() {
    cancelled() = 1;
    CDialog::OnCancel();
}

void CPrintStatusDlg::setRange(int n) {
    // Both unit flags drop here, so the variants set theirs after this call. After
    // setRangeBySegments(12), stepSegments(1) moves the bar by one, while stepStitches(500) only
    // handles messages.
    byStitches_ = bySegments_ = 0;
    progress_.SetRange32(0, n);
}
void CPrintStatusDlg::setRangeByStitches(int n) {
    setRange(n);
    byStitches_ = 1;
}
void CPrintStatusDlg::setRangeBySegments(int n) {
    setRange(n);
    bySegments_ = 1;
}

int CPrintStatusDlg::step(int n, bool counts) {
    if (counts && progress_.GetSafeHwnd()) progress_.OffsetPos(n);
    pumpPendingMessages();
    return cancelled();
}

int CPrintStatusDlg::stepStitches(int n) { return step(n, byStitches_ != 0); }
int CPrintStatusDlg::stepSegments(int n) { return step(n, bySegments_ != 0); }
int CPrintStatusDlg::stepUnits(int n) { return step(n, !byStitches_ && !bySegments_); }

int CPrintStatusDlg::isCancelled() {
    pumpPendingMessages();
    return cancelled();
}

int CPrintStatusDlg::getPosition() const { return progress_.GetSafeHwnd() ? progress_.GetPos() : 0; }
