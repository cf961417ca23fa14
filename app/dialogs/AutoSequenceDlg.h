// "Auto Sequence": the options of automatic sequencing (the order, automatic
// start and stop, trims at a distance, lock stitches and their style). The
// dialog opens on what the profile section "Auto Sequencing" keeps and, on
// OK, writes the choices into the caller's context and all six keys back.
// Cancel changes neither.
#pragma once
#include "mfc/CControls.h"
#include "murnak/AutoSequencing.h"

class AutoSequenceDlg : public CDialog {
public:
    enum {
        IDD = 30200,
        IDC_NONE = 1011,
        IDC_PRESERVE = 1012,
        IDC_MIN_JUMP = 1013,
        IDC_MIN_COLOUR = 1014,
        IDC_BEST_QUALITY = 1015,
        IDC_AUTO_START_STOP = 1043,
        IDC_TRIM_NEVER = 1021,
        IDC_TRIM_ALWAYS = 1022,
        IDC_TRIM_AT = 1023,
        IDC_TRIM_DISTANCE = 1042,
        IDC_TRIM_SPIN = 1041,
        IDC_LOCK_NEVER = 1031,
        IDC_LOCK_ALWAYS = 1032,
        IDC_LOCK_AROUND_TRIM = 1033,
        IDC_LOCK_STYLE = 1044
    };
    static constexpr const char* kSection = "Auto Sequencing";
    // The largest trim distance the spin reaches, in tenths of a millimetre.
    static constexpr int kMaxTrimDistance = 120;

    // The context is the caller's; OK writes into it.
    AutoSequenceDlg(PADContext* context, CWnd* parent = nullptr);

    CComboBox m_lockStyleCombo;
    int m_lockStitchType = -1;
    int m_trimType = -1;
    CString m_trimDistanceText;
    int m_sequenceType = -1;
    int m_autoStartStop = -1;
    int m_trimDistance = -1;
    int m_trimDistanceMax = kMaxTrimDistance;

    // The trim distance (tenths of a millimetre) as the user's embroidery
    // units write it: "5.00 mm", "0.1969 in" or "50.0 pt".
    static CString formatTrimDistance(int points);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnTrimType(UINT id);
    void OnLockStitchType(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void enableTrimDistance();
    void enableLockStyle();
    // One step of the spin: the distance moves by -delta within 0..max.
    void onSpin(int delta);

    PADContext* context_;  // not owned
    int initialStyle_ = 0;
};

// A new options dialog over the context, its parent the window of the
// handle (null when it cannot be made).
AutoSequenceDlg* createAutoSequenceDlg(PADContext* context, HWND parent);
