// "Reflect Group": the axis to reflect the selection about (an arbitrary
// one the user drags, or one of six through the selection's box), whether
// to reflect copies and whether the copies come in reverse order. The
// dialog only fills the caller's three integers; the reflecting is the
// caller's.
#pragma once
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class ReflectDialog : public PDialog {
public:
    enum : int {
        kArbitrary = 1000,
        kXRight = 1001,
        kXCentre = 1002,
        kXLeft = 1003,
        kYTop = 1004,
        kYCentre = 1005,
        kYBottom = 1006,
        kReverse = 1007,
        kCopy = 1008,
        kReflectGroup = 1009
    };
    static constexpr const char* kTemplate = "REFLECTDLG";

    ReflectDialog(PWindowObject* parent, PAppInterface* app = nullptr);
    ~ReflectDialog() override;
    const char* getClassName() const override { return "ReflectDialog"; }

    // The caller's integers (not owned), bound before the dialog runs: the
    // axis mode (1 to 7 after OK), the reverse flag and the copy flag. The
    // flags' values set the check boxes; OK writes all three, Cancel none.
    void bindResults(int* axisMode, int* reverse, int* copy);
    int setupWindow() override;
    void transfer(int direction) override;
    // "Copy Reflection" enables "Reverse segment order", or unchecks and
    // disables it; 1 for that check box, 0 for every other control.
    int processNotificationEvent(PEvent& e) override;

private:
    PRadioButton* axes_[7] = {};
    PCheckBox* reverse_ = nullptr;
    PCheckBox* copy_ = nullptr;
    int* axisMode_ = nullptr;
    int* reverseFlag_ = nullptr;
    int* copyFlag_ = nullptr;
};
