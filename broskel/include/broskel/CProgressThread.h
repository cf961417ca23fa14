// The user-interface thread of one transfer: it sends a copy of the file
// and shows the progress window while it runs. It deletes itself when it
// ends, after leaving the list of running progress threads.
#pragma once
#include "besko/PString.h"
#include "mfc/CWinThread.h"
#include <memory>

class PTemporaryFileManager;

class CProgressThread : public CWinThread {
    DECLARE_DYNCREATE(CProgressThread)
public:
    CProgressThread();
    ~CProgressThread() override;

    // Copies the file to a temporary file of the thread's own (removed with
    // the thread) and keeps the transfer's details; false when the file is
    // not a regular file of at most machineoutput::kMaxSendBytes, the copy
    // cannot be made or the display name is empty. An unprepared thread
    // ends as soon as it runs.
    bool prepare(const CString& device, const CString& path, const char* displayName, int format);
    // Makes and shows the progress window and starts the output: FALSE when
    // unprepared or the window cannot be made.
    BOOL InitInstance() override;
    // Destroys a window still there and leaves the list.
    int ExitInstance() override;

    CString m_filePath;  // the copy that is sent
    int m_format = 60;

private:
    CString device_, displayName_;
    bool prepared_ = false;
    std::unique_ptr<PTemporaryFileManager> temporary_;
    HWND dialog_ = nullptr;
};
