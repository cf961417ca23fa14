// "Segment Order": whether a laser applique's cut comes before or after its
// border, and the cut's offset, shown in the user's length unit and handed
// back in tenths of a millimetre.
#pragma once
#include "mfc/CControls.h"

class LaserAppliqueOrderDlg : public CDialog {
public:
    enum { IDD = 7035, kBefore = 1004, kAfter = 1005, kOffset = 1006 };
    // The greatest offset, in tenths of a millimetre.
    static constexpr double kMaxOffset = 1000;
    // Both values are the caller's (not owned), written as the dialog ends
    // with OK; the offset in tenths of a millimetre.
    LaserAppliqueOrderDlg(CWnd* parent, double* offset, bool* afterBorder);
    ~LaserAppliqueOrderDlg() override;

protected:
    BOOL OnInitDialog() override;
    // Takes the border order and the offset, then closes with OK.
    void OnOK() override;
    // The typed offset is clamped and shown again in the display unit.
    void OnOffsetKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void readOffset();
    void showOffset();
    CButton before_, after_;
    double* offset_;
    bool* afterBorder_;
};
