// The print job's status window: a modeless dialog with a progress bar and
// Cancel. The worksheet's drawers step it and ask it whether the user
// cancelled; each step lets the program handle its waiting messages.
#pragma once
#include "mfc/CControls.h"
#include "mfc/CWnd.h"
#include "win32/printer.h"

// Whether the user cancelled the running print job (one per process).
int isPrintCancelled();

// Lets the program handle the messages waiting for any window, one at a
// time, until none waits, the job is cancelled or the program is quitting.
// Answers 0 when the program's message loop is ending (the quit message was
// met and left for the loop), else 1.
int pumpPendingMessages();

// The printer context's abort procedure: handles waiting messages; nonzero
// to go on printing, 0 when the job was cancelled or the program is ending.
BOOL printAbortProc(HDC dc, int code);

class CPrintStatusDlg : public CDialog {
public:
    enum { IDD = 109, IDC_PROGRESS = 1001 };
    // Makes the window from its template and clears the cancel flag.
    explicit CPrintStatusDlg(CWnd* parent = nullptr);
    ~CPrintStatusDlg() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    // The progress range is 0..n; what the steps count: neither, stitches
    // or segments.
    void setRange(int n);
    void setRangeByStitches(int n);
    void setRangeBySegments(int n);
    // Each advances the bar by n when it counts that unit, handles waiting
    // messages and answers whether the job was cancelled. Virtual, so that
    // a window made for a test can press Cancel at a chosen step.
    virtual int stepStitches(int n);
    virtual int stepSegments(int n);
    virtual int stepUnits(int n);
    // Handles waiting messages; whether the job was cancelled.
    virtual int isCancelled();
    // The bar's position, for tests.
    int getPosition() const;

    // Makes the template a resource of the program (once).
    static void registerTemplate();

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    int step(int n, bool counts);
    CProgressCtrl progress_;
    int byStitches_ = 1;
    int bySegments_ = 0;
};
