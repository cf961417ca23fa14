// "Circular Copy": the number of objects, their distance from the rotation
// point and the angle between neighbours, for the circular copy tool. The
// tool makes the dialog modeless and destroys it; the dialog tells the tool
// of every change and of its closing.
#pragma once
#include "mfc/CControls.h"

class CircularCopy;

class CircularCopyDlg : public CDialog {
public:
    enum { IDD = 7024, kCount = 1001, kRadius = 1003, kAngle = 1005, kFullCircle = 1006 };
    // The largest distance taken, in millimetres.
    static constexpr double kLargestRadius = 100000.0;

    // The tool is told of changes (not owned; may be null); metric:
    // nonzero shows the distance in millimetres, else in inches.
    CircularCopyDlg(CWnd* parent, CircularCopy* tool, int metric);
    ~CircularCopyDlg() override;

    // The number of objects, the selection itself included (at least 1).
    int getCount() const { return count_; }
    // The distance from the rotation point in millimetres.
    double getRadius() const { return radius_; }
    // The angle between neighbouring objects in degrees.
    double getAngle() const { return angle_; }
    // Stores the distance (millimetres) and shows it; the field's change
    // then tells the tool.
    void setRadius(double millimetres);
    int isFullCircle() const { return fullCircle_; }

    // A typed distance in millimetres: a text without a unit is in the
    // dialog's unit. False for one that is no finite number or longer than
    // kLargestRadius.
    bool readRadius(const CString& text, double& millimetres) const;
    // The distance as the field shows it.
    CString radiusText(double millimetres) const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Shows the count, ticks "Force a full circle" (the angle follows from
    // the count), shows the distance and tells the tool.
    BOOL OnInitDialog() override;
    // Each tells the tool that the dialog closed (1 OK, 2 Cancel) first.
    void OnOK() override;
    void OnCancel() override;
    // After OK or Cancel: the owner's window active again, with the keyboard.
    static void giveBackKeyboard(HWND owner);
    void OnFullCircleClicked();
    void OnAngleChanged();
    void OnRadiusChanged();
    void OnRadiusKillFocus();
    void OnCountChanged();
    DECLARE_MESSAGE_MAP()

private:
    void applyFullCircle();
    void showRadius();
    void notifyTool();
    CString fieldText(int id) const;

    CEdit countEdit_, radiusEdit_, angleEdit_;
    CButton fullCircleButton_;
    CString scratch_;
    int metric_;
    int count_ = 7;
    double radius_ = 30.0;
    double angle_ = 51.0;
    int fullCircle_ = 1;
    CircularCopy* tool_;
};
