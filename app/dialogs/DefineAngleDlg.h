// "Enter the angle": an angle in degrees, written back into the caller's
// text within 0 to 360 with six decimals.
#pragma once
#include "mfc/CWnd.h"

class DefineAngleDlg : public CDialog {
public:
    enum { IDD = 7023, kAngle = 1000, kLabel = 1001 };
    // The text is the caller's (not owned): shown on opening, written on OK.
    DefineAngleDlg(CWnd* parent, CString* angle);
    ~DefineAngleDlg() override;

    // The angle brought into 0 to 360 by whole turns: 360 stays 360, 720
    // becomes 360, -360 becomes 0.
    static double normalise(double degrees);

protected:
    BOOL OnInitDialog() override;
    // Reads the leading number of the text (none gives 0); a value that is
    // not finite is refused with a message and the dialog stays open.
    void OnOK() override;

private:
    CString* angle_;
};
