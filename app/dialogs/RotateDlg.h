// "Enter degree of the rotation": an angle in degrees and its direction,
// written back into the caller's text as a clockwise angle from 0 to 360
// with six decimals.
#pragma once
#include "mfc/CControls.h"

class RotateDlg : public CDialog {
public:
    enum { IDD = 7008, kAngle = 1000, kClockwise = 1001, kCounterClockwise = 1002, kLabel = 1003 };
    // The text is the caller's (not owned; may be null): shown on opening,
    // written on OK.
    RotateDlg(CWnd* parent, CString* angle);
    ~RotateDlg() override;

    // The clockwise angle from 0 to 360 for a typed angle: whole turns
    // taken off (360 stays 360, 720 becomes 360, -360 becomes 0), then
    // 360 - a for a counter-clockwise one. False, with the value untouched,
    // for a text that names no finite number or one so large that its
    // place within a turn is lost to rounding.
    static bool clockwiseAngle(double typed, bool counterClockwise, double& clockwise);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // 0 without a text; else shows it and checks "Clockwise".
    BOOL OnInitDialog() override;
    // Reads the leading number of the text (none gives 0); an angle
    // clockwiseAngle refuses is said with a message and the dialog stays
    // open.
    void OnOK() override;

private:
    CButton clockwise_, counterClockwise_;
    CString* angle_;
};
