// "Screen Calibration": a reference picture, the size the program believes
// it has on this screen, and the width and height the user measures with a
// ruler. OK stores the true-size scale that makes the two agree and rescales
// every open design window by the same correction.
#pragma once
#include "mfc/CControls.h"

class PFrame;

class CalibrateDlg : public CDialog {
public:
    enum { IDD = 1006, kWidth = 1000, kHeight = 1001, kInstruction = 1004, kPicture = 1005 };
    // The reference picture's size in pixels.
    static constexpr int kPictureWidth = 175, kPictureHeight = 150;

    // owner: the main window whose design windows are rescaled (not owned).
    CalibrateDlg(PFrame* owner, const CString& caption);

    // The sizes in millimetres as the dialog works with them.
    double getShownWidth() const { return shownWidth_; }
    double getShownHeight() const { return shownHeight_; }
    double getBaseWidth() const { return baseWidth_; }
    double getBaseHeight() const { return baseHeight_; }

protected:
    BOOL OnInitDialog() override;
    // Refuses (the dialog stays open) a measure that is empty, zero or no
    // number: no scale that is zero or not finite is ever stored.
    void OnOK() override;
    void OnWidthChange();
    void OnHeightChange();
    void OnWidthKillFocus();
    void OnHeightKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    // Lengths are shown in millimetres unless the user's units are inches.
    bool metric() const;
    // The edit's text as millimetres; a bare number is in the shown unit.
    double readLength(int id) const;
    void showLength(int id, double mm);
    void showShown();
    void leaveEdit(int id, double shown);
    CEdit width_, height_;
    PFrame* owner_;
    CString caption_;
    double pictureHeight_ = 0, pictureWidth_ = 0;
    double shownHeight_ = 0, shownWidth_ = 0;
    double baseHeight_ = 0, baseWidth_ = 0;
    bool initialising_ = false, writingWidth_ = false, writingHeight_ = false;
};
