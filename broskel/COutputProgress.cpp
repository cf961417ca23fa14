/*
 * Shows how far a file has been sent to a device and lets the user cancel. The window starts the
 * output through the device back end, giving it its own handle, and progress comes back as posted
 * messages that carry a ProgressRecord in a global memory block. WindowProc unpacks the block,
 * updateProgress moves m_state from preparing through waiting and sending to an end state, and
 * closeProgress decides from that state whether to cancel or hand the file over. The object must
 * come from new, because the end of its window deletes it.
 */
#include "broskel/COutputProgress.h"
#include "broskel/BroskelProfile.h"
#include "broskel/DeviceKinds.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"
#include "win32/clock.h"
#include "win32/memory.h"
#include "win32/resource.h"
#include "win32/sysinfo.h"
#include <cstdio>

namespace {
constexpr UINT kOutputProgressTemplate = 14009;
enum : int {
    IDC_BAR = 14026,
    IDC_FILE_NAME = 14027,
    IDC_STATUS = 14028,
    IDC_ICON = 14029,
    IDC_DURATION_LABEL = 14030,
    IDC_PROGRESS_TEXT = 14031,
    IDC_OUTPUTPROGRESS_DEVICE_NAME = 14032,
    IDC_AUTO_CLOSE = 14033,
    IDC_CLOSE = 14034,
    IDC_END_TEXT = 14035,
    IDC_ANIMATION = 14036
};
enum : int { kAnimation = 14012, kPictureSending = 14011, kPictureDone = 14013, kPictureStopped = 14014 };
constexpr UINT_PTR kRetryTimer = 1;
constexpr DWORD kOutputProgressChild = WS_CHILD | WS_VISIBLE;
// The animation covers the area of the icon and the end text. It and the end text therefore start
// without WS_VISIBLE, and playAnimation hides the icon while the animation runs.
const DialogItem kOutputProgressItems[] = {
    {ANIMATE_CLASS, IDC_ANIMATION, "", WS_CHILD | ACS_CENTER | ACS_TRANSPARENT, 7, 7, 242, 30},
    {WC_STATIC, IDC_ICON, "", kOutputProgressChild | SS_BITMAP, 7, 7, 21, 20},
    {WC_STATIC, IDC_END_TEXT, "Download In Progress", WS_CHILD, 35, 12, 214, 20},
    {WC_STATIC, IDC_STATUS, "Getting File Information", kOutputProgressChild, 7, 42, 242, 10},
    {WC_STATIC, IDC_FILE_NAME, "MyDesign.TVS", kOutputProgressChild, 7, 54, 242, 10},
    {PROGRESS_CLASS, IDC_BAR, "", kOutputProgressChild | WS_BORDER, 7, 68, 242, 10},
    {WC_STATIC, IDC_DURATION_LABEL, "Estimated Duration:", kOutputProgressChild, 7, 84, 70, 10},
    {WC_STATIC, -1, "Output Device:", kOutputProgressChild, 7, 98, 70, 10},
    {WC_STATIC, IDC_PROGRESS_TEXT, "10 min 20 sec (30KB of 300KB sent.)", kOutputProgressChild, 80, 84, 169, 10},
    {WC_STATIC, IDC_OUTPUTPROGRESS_DEVICE_NAME, "My Device's Name Text", kOutputProgressChild, 80, 98, 169, 10},
    {WC_BUTTON, IDC_AUTO_CLOSE, "Close this dialog box when output completes.",
     kOutputProgressChild | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 116, 242, 10},
    {WC_BUTTON, IDC_CLOSE, "&Close", kOutputProgressChild | WS_TABSTOP | BS_PUSHBUTTON, 189, 136, 60, 14},
};
const DialogTemplate kOutputProgressDialog =
    libraryTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU, "Output to Machine", 256, 157, kOutputProgressItems);

// Only differences of this value are used, so unsigned subtraction stays right even when the
// 32-bit count wraps.
uint32_t nowSeconds() { return static_cast<uint32_t>(platform::clock::nowMs() / 1000); }
CString outputProgressText(int id) { return CString(broskelString(id).c_str()); }
}  // namespace

COutputProgress::COutputProgress(const CString& device, const CString& filePath, const CString& displayName, int format)
    : CDialog(kOutputProgressTemplate, nullptr),
      m_fileName(displayName),
      m_deviceName(device),
      m_filePath(filePath),
      m_format(format),
      m_startTime(nowSeconds()) {
    platform::resources::ensureDialogTemplate(kOutputProgressTemplate, kOutputProgressDialog);
    registerLibraryPictures();
}

BOOL COutputProgress::create() { return Create(kOutputProgressTemplate, nullptr); }

void COutputProgress::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ICON, icon_);
    DDX_Control(dx, IDC_END_TEXT, endText_);
    DDX_Control(dx, IDC_BAR, bar_);
    DDX_Control(dx, IDC_ANIMATION, animation_);
    DDX_Control(dx, IDC_CLOSE, button_);
    DDX_Text(dx, IDC_STATUS, m_statusText);
    DDX_Text(dx, IDC_FILE_NAME, m_fileName);
    DDX_Text(dx, IDC_DURATION_LABEL, m_durationLabel);
    DDX_Text(dx, IDC_PROGRESS_TEXT, m_progressText);
    DDX_Text(dx, IDC_OUTPUTPROGRESS_DEVICE_NAME, m_deviceName);
    DDX_Check(dx, IDC_AUTO_CLOSE, m_autoClose);
}

LRESULT COutputProgress::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == progressMessageId()) {
        HGLOBAL block = reinterpret_cast<HGLOBAL>(lp);
        auto* record = static_cast<const ProgressRecord*>(GlobalLock(block));
        // The window may be gone after this (closed when done): only the
        // record is touched afterwards.
        LRESULT r = updateProgress(static_cast<int>(wp), record);
        // Whoever takes the message owns the block and frees it. The message tryStartOutput posts
        // carries no block, hence the test.
        if (block) {
            GlobalUnlock(block);
            GlobalFree(block);
        }
        return r;
    }
    if (msg == WM_NCDESTROY) {
        // Progress records the transfer posted that the window will never
        // take are freed here; once the window is gone a post fails and the
        // poster frees its own record. The window object is deleted below.
        HWND window = m_hWnd;
        // The base call ends in PostNcDestroy, which deletes this object, so the handle is copied
        // first and used from the local afterwards.
        LRESULT r = CDialog::WindowProc(msg, wp, lp);
        MSG pending;
        while (PeekMessage(&pending, window, progressMessageId(), progressMessageId(), PM_REMOVE))
            if (pending.lParam) GlobalFree(reinterpret_cast<HGLOBAL>(pending.lParam));
        return r;
    }
    switch (msg) {
    case WM_SHOWWINDOW:
        if (wp) onShow();
        break;
    case WM_TIMER:
        if (wp == kRetryTimer) {
            onTimer();
            return 0;
        }
        break;
    // closeProgress destroys the window and with it this object, so the message must not go on to
    // the base class.
    case WM_CLOSE: closeProgress(); return 0;
    }
    return CDialog::WindowProc(msg, wp, lp);
}

BOOL COutputProgress::OnCommand(WPARAM wp, LPARAM lp) {
    if (LOWORD(wp) == IDC_CLOSE && HIWORD(wp) == BN_CLICKED) {
        closeProgress();
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

void COutputProgress::PostNcDestroy() { delete this; }

void COutputProgress::setButtonText(int id) { button_.SetWindowText(outputProgressText(id)); }

void COutputProgress::showPicture(int id) {
    picture_ = id;
    // The slots follow the order of kPictures in onShow; an id that is neither sending nor done
    // takes the stopped picture.
    int slot = id == kPictureSending ? 0 : id == kPictureDone ? 1 : 2;
    icon_.SetBitmap(pictures_[slot]);
    icon_.ShowWindow(SW_SHOW);
}

void COutputProgress::playAnimation(bool play) {
    if (play) {
        icon_.ShowWindow(SW_HIDE);
        // Plays from the first frame to the last and repeats until stopped.
        animation_.Play(0, 0xFFFF, 0xFFFFFFFFu);
        animation_.ShowWindow(SW_SHOW);
    } else {
        animation_.Stop();
        animation_.ShowWindow(SW_HIDE);
    }
}

void COutputProgress::showEndText(int id) {
    endText_.SetWindowText(outputProgressText(id));
    endText_.ShowWindow(SW_SHOW);
}

void COutputProgress::showProgress(const ProgressRecord* record, const CString& sizeText) {
    if (!record) return;
    // The range must be set before the position: with the range still at 0 to 0, a position of 30
    // out of 300 would be clamped to 0. The text only changes the member here and reaches the
    // control at the next UpdateData(FALSE).
    bar_.SetRange32(0, static_cast<int>(record->total));
    bar_.SetPos(static_cast<int>(record->sent));
    m_progressText = sizeText;
}

void COutputProgress::onShow() {
    setButtonText(IDS_CANCEL_BUTTON);
    sizeFormat_ = outputProgressText(IDS_SIZE_FORMAT);
    percentFormat_ = outputProgressText(IDS_PERCENT_FORMAT);
    m_statusText = outputProgressText(IDS_PREPARING_DEVICE);
    m_durationLabel = outputProgressText(IDS_ESTIMATED_DURATION);
    bar_.SetRange32(0, 0);
    bar_.SetPos(0);
    m_autoClose = BroskelProfile::getSharedProfile().getAutoClose();
    static constexpr int kPictures[] = {kPictureSending, kPictureDone, kPictureStopped};
    // Each bitmap is loaded once, since this runs again whenever the window is shown again.
    for (int i = 0; i < 3; ++i)
        if (!pictures_[i]) pictures_[i] = LoadBitmap(nullptr, MAKEINTRESOURCE(kPictures[i]));
    showPicture(kPictureSending);
    animation_.Open(kAnimation);
    endText_.ShowWindow(SW_HIDE);
    animation_.ShowWindow(SW_HIDE);
    // The new texts and the check box state must reach the controls before updateProgress runs,
    // because it starts by reading the controls back into the members and would undo them.
    UpdateData(FALSE);
    // No branch of updateProgress tests for type 7, so this only lets the current state act on the
    // window.
    updateProgress(7, nullptr);
}

// Returns 0 once the output has started, now or earlier, so m_started keeps a repeated call from
// starting it twice. Another result leaves the start to be tried again by the timer.
int COutputProgress::tryStartOutput() {
    if (m_started) return 0;
    int r = deviceBackEnd().startDeviceOutput(m_deviceName, m_filePath, m_hWnd, machineFileName());
    if (r == 0) {
        m_started = true;
        return 0;
    }
    // A post that fails while the system names no error is tried again, a
    // few times: the window is this one's own, so it should never fail.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Clearing the error first makes sure that a nonzero GetLastError comes from this post and
        // not from an earlier call.
        SetLastError(0);
        if (PostMessage(progressMessageId(), 1, 0) || GetLastError() != 0) break;
    }
    return r;
}

CString COutputProgress::machineFileName() const {
    // The design's own name (the display name without folder or extension)
    // with the extension of the file sent.
    auto baseName = [](const std::string& path) {
        size_t slash = path.find_last_of("\\/");
        return slash == std::string::npos ? path : path.substr(slash + 1);
    };
    std::string display = baseName(m_fileName.GetString()), sent = baseName(m_filePath.GetString());
    // With the display name "C:\Work\Rose.tvs" and the sent file "/tmp/copy.dst", the extension is
    // ".dst", the display name is cut to "Rose" and the result is "Rose.dst".
    size_t dot = sent.find_last_of('.');
    std::string extension = dot == std::string::npos ? std::string() : sent.substr(dot);
    dot = display.find_last_of('.');
    // Only the last extension goes, so "a.b.tvs" becomes "a.b". A name whose only dot comes first,
    // such as ".tvs", is kept whole instead of being emptied.
    if (dot != std::string::npos && dot > 0) display.erase(dot);
    return display.empty() ? CString(sent) : CString(display + extension);
}

void COutputProgress::onTimer() {
    if (m_started || tryStartOutput() == 0) {
        KillTimer(m_hWnd, kRetryTimer);
        m_timerId = 0;
    }
}

void COutputProgress::startOutput() {
    m_started = false;
    // If the first try fails, onTimer tries again every second until the output starts or the
    // window closes.
    if (tryStartOutput() != 0) m_timerId = SetTimer(m_hWnd, kRetryTimer, 1000, nullptr);
}

// Here type is the event and m_state decides what it does. Types 5 and 6 force the cancelled and
// failed states from any other state, 3 reports sending, 4 reports the end, and 0 or 2 lead from
// preparing to waiting. An event that the current state does not expect leaves the state as it is.
// A type outside 0 to 7 is refused before anything is touched.
int COutputProgress::updateProgress(int type, const ProgressRecord* record) {
    if (type < 0 || type > 7) return 13;
    // Picks up the check box as the user last left it; otherwise the UpdateData(FALSE) at the end
    // would set it back.
    UpdateData(TRUE);
    if (type == 5) m_state = kCancelled;
    if (type == 6) m_state = kFailed;
    if (type == 4) {
        if (m_autoClose) {
            // The state must be complete before closing, so that closeProgress hands the file over
            // instead of cancelling. The object is deleted after that call, so nothing but the
            // return may follow.
            m_state = kComplete;
            closeProgress();
            return 0;
        }
        setButtonText(IDS_CLOSE_BUTTON);
    }
    int percent = 0;
    CString sizeText;
    if (record) {
        percent = progressPercent(record->sent, record->total);
        std::string size = progressSizeText(record->sent, record->total).str();
        // m_state is still the state before this event. The record that first moves the window to
        // kSending thus shows its size without a time, as the clock only starts with that change.
        // Once all is sent the remaining time is 0.
        if (m_state == kSending || m_state == kAllSent || m_state == kComplete) {
            uint32_t remaining = 0;
            if (m_state == kSending)
                remaining = remainingSeconds(record->sent, record->total, nowSeconds() - m_startTime);
            size = remainingTimeText(remaining).str() + " " + size;
        }
        sizeText = CString(size);
    }
    char percentText[64];
    // The format is loaded by onShow, which must run first, and the resource text must take
    // exactly one int.
    std::snprintf(percentText, sizeof percentText, percentFormat_.GetString(), percent);
    // False without a record. 300 of 300 counts as all sent, and so does 0 of 0.
    const bool sentAll = record && record->sent >= record->total;
    auto complete = [&] {
        m_statusText = outputProgressText(IDS_DOWNLOAD_COMPLETE);
        showProgress(record, sizeText);
        SetWindowText(m_statusText);
        playAnimation(false);
        showPicture(kPictureDone);
        m_state = kComplete;
    };
    // Shared by the cancelled and failed states. The bar stays where it stood, and the status line
    // is left to the caller because the two states fill it differently.
    auto stopped = [&](int title, int endText) {
        SetWindowText(outputProgressText(title));
        if (record) m_progressText = sizeText;
        playAnimation(false);
        showPicture(kPictureStopped);
        showEndText(endText);
        setButtonText(IDS_CLOSE_BUTTON);
    };
    switch (m_state) {
    case kPreparing:
        if (type == 0 || type == 2) {
            m_statusText = outputProgressText(IDS_WAITING_FOR_MACHINE);
            m_state = kWaiting;
        } else if (type == 3) {
            m_statusText = outputProgressText(IDS_SENDING_DATA);
            SetWindowText(percentText);
            endText_.ShowWindow(SW_HIDE);
            playAnimation(true);
            // The time spent preparing is left out, so that the estimate rests on the sending
            // alone.
            m_startTime = nowSeconds();
            m_state = kSending;
        } else if (type == 4) {
            m_statusText = outputProgressText(IDS_DOWNLOAD_COMPLETE);
            showPicture(kPictureDone);
            SetWindowText(m_statusText);
            m_state = kComplete;
        }
        showProgress(record, sizeText);
        break;
    case kWaiting:
        if (type == 3) {
            m_state = kSending;
            m_startTime = nowSeconds();
            // Without a record the state and the clock still change but nothing is shown. If the
            // first record already covers the whole file, the state goes straight to kAllSent.
            if (record) {
                if (!sentAll)
                    m_statusText = outputProgressText(IDS_SENDING_DATA);
                else
                    m_state = kAllSent;
                SetWindowText(percentText);
                showProgress(record, sizeText);
                playAnimation(true);
            }
        } else if (type == 4) {
            m_statusText = outputProgressText(IDS_DOWNLOAD_COMPLETE);
            showProgress(record, sizeText);
            SetWindowText(m_statusText);
            showPicture(kPictureDone);
            m_state = kComplete;
        }
        break;
    case kSending:
        if (type == 3 && record) {
            showProgress(record, sizeText);
            SetWindowText(percentText);
            if (sentAll) m_state = kAllSent;
        } else if (type == 4) {
            complete();
        }
        break;
    // All bytes are out but the end has not been reported, so only type 4 leads on from here.
    case kAllSent:
        if (type == 4) complete();
        break;
    case kComplete:
        // The box may have been ticked after the output completed, so a later event can still
        // close the window. As above, the object is gone afterwards.
        if (m_autoClose) {
            closeProgress();
            return 0;
        }
        setButtonText(IDS_CLOSE_BUTTON);
        break;
    case kCancelled:
        stopped(IDS_ABORTED, IDS_OUTPUT_CANCELLED);
        m_statusText.Empty();
        break;
    case kFailed:
        stopped(IDS_ERROR, IDS_OUTPUT_FAILED);
        if (record) {
            char system[512] = {};
            FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, record->error, 0, system, sizeof system, nullptr);
            // System messages end with a line break, which is cut off for the one-line label. If
            // no text is found, the zeroed buffer gives an empty status.
            std::string message = system;
            while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
            m_statusText = CString(message);
        }
        break;
    default: m_state = kUnknown; break;
    }
    UpdateData(FALSE);
    return 0;
}

// Acts on the state the output had reached: waiting and sending cancel it, all sent cancels and
// also hands the file over, complete only hands it over. Reading the controls first makes the
// stored auto-close setting the one the user sees.
void COutputProgress::closeProgress() {
    UpdateData(TRUE);
    switch (m_state) {
    case kWaiting:
    case kSending: deviceBackEnd().cancelDeviceOutput(m_deviceName); break;
    case kAllSent:
        deviceBackEnd().cancelDeviceOutput(m_deviceName);
        handOverToMachineManager(m_deviceName, m_filePath, m_fileName, m_format);
        break;
    case kComplete: handOverToMachineManager(m_deviceName, m_filePath, m_fileName, m_format); break;
    default: break;
    }
    BroskelProfile::getSharedProfile().setAutoClose(m_autoClose);
    animation_.Stop();
    animation_.Close();
    if (m_timerId) KillTimer(m_hWnd, m_timerId);
    DestroyWindow();  // deletes this object
    // Ends the message loop of the thread that runs this window. It uses no member, so it may
    // follow the deletion.
    PostQuitMessage(0);
}
