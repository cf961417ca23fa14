// The modeless "Output to Machine" window of one transfer: it starts the
// output on the device back end (retrying once a second while that fails),
// follows the progress messages the back end posts to it, and when closed
// cancels a running transfer or hands the sent file over to the
// machine-management client. It lives on its progress thread and deletes
// itself when its window is gone.
#pragma once
#include "broskel/BroskelApi.h"
#include "broskel/SendToMachine.h"
#include "mfc/CAnimateCtrl.h"
#include "mfc/CControls.h"
#include <cstdint>

class COutputProgress : public CDialog {
public:
    // The transfer's states.
    enum State : int {
        kUnknown = 0,
        kPreparing = 1,
        kWaiting = 2,
        kSending = 3,
        kAllSent = 4,
        kComplete = 5,
        kCancelled = 6,
        kFailed = 7
    };

    COutputProgress(const CString& device, const CString& filePath, const CString& displayName, int format);

    // Makes the window, without a parent: FALSE when it cannot be made.
    BOOL create();
    // Clears the started flag and tries to start the output; while that
    // fails, tries again each second.
    void startOutput();
    // Starts the output unless started: 0 when it runs, else the back end's
    // answer (and a failure message of type 1 to the window).
    int tryStartOutput();
    // Handles a progress message of type 0 to 7 with its record or null:
    // 0, or 13 for a type outside.
    int updateProgress(int type, const ProgressRecord* record);
    // Closing: cancels a transfer under way, hands a finished one over,
    // stores the auto-close switch, destroys the window and ends the
    // thread's message loop.
    void closeProgress();

    // The name the file takes on the machine: the display name's base name
    // with the sent file's extension ("rose.DST" for C:\Designs\rose and a
    // copy ending in .DST).
    CString machineFileName() const;

    int state() const { return m_state; }
    // The number of the picture shown (14011, 14013 or 14014).
    int shownPicture() const { return picture_; }

    void DoDataExchange(CDataExchange* dx) override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnOK() override {}
    void OnCancel() override { closeProgress(); }
    void PostNcDestroy() override;

    CString m_statusText, m_fileName, m_durationLabel, m_progressText, m_deviceName;
    int m_autoClose = 0;
    CString m_filePath;
    int m_format;
    int m_state = kPreparing;
    uint32_t m_startTime;  // seconds
    bool m_started = false;
    UINT_PTR m_timerId = 0;

private:
    void onShow();
    void onTimer();
    void setButtonText(int id);
    void showPicture(int id);
    void playAnimation(bool play);
    void showEndText(int id);
    void showProgress(const ProgressRecord* record, const CString& sizeText);

    CStatic icon_, endText_;
    CProgressCtrl bar_;
    CAnimateCtrl animation_;
    CButton button_;
    int picture_ = 0;
    HBITMAP pictures_[3] = {};
    CString sizeFormat_, percentFormat_;
};
