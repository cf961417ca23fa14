// "Draw Ribbon Setting": how a design window plays its stitches back: the
// draw mode, grey after the active stitch, the machine commands playback
// stops at (a bit per command kind) and whether it stops during playback.
// The caller fills the four values, runs the dialog and reads them back on
// OK; Cancel leaves them.
#pragma once
#include "mfc/CControls.h"

// The display name of a machine command kind: clears the text, fills it for
// a named kind; answers 1 for a known kind (0 to 28), else 0.
int getMachineCommandName(int kind, CString& name);

class CDrawRibbonSetting : public CDialog {
public:
    enum {
        IDD = 400,
        kNormal = 1000,
        kAutoPan = 1001,
        kInsideOnly = 1002,
        kGrayAfterActive = 1003,
        kStopList = 1004,
        kStopAtPlayback = 1005
    };
    explicit CDrawRibbonSetting(CWnd* parent);

    int grayAfterActive = 0;
    // 0, 1 or 2; -1 checks no radio.
    int drawMode = -1;
    int stopAtPlayback = 0;
    // Bit n: playback stops at machine commands of kind n (modulo 32).
    unsigned stopMask = 0;

    CCheckListBox& getStopList() { return stopList_; }

protected:
    // The values into the controls; the stop list holds every named kind,
    // sorted by name, checked as the mask says.
    BOOL OnInitDialog() override;
    // The mask from the checked items alone, then the other values.
    void OnOK() override;

private:
    CCheckListBox stopList_;
};
