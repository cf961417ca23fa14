// "Enter Size Parameters": an X and a Y size typed as text, each label
// showing the unit ("mm" or "in"). In uniform mode the Y size is the X
// size: its field is disabled and follows every change of the X field.
#pragma once
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class PDimensionDlg : public PDialog {
public:
    enum : int { kXEdit = 10001, kYEdit = 10002, kXLabel = 10003, kYLabel = 10004 };
    // Templates name this dialog by it.
    static constexpr const char* kTemplate = "PDIM_DLG";
    // The largest size, either sign, in design units that a typed size may
    // give.
    static constexpr double kLargestSize = 1073741824.0;

    // metric: nonzero for millimetres, else inches; uniform: nonzero to keep
    // the Y size equal to the X size.
    PDimensionDlg(PWindowObject* parent, int metric, int uniform);
    ~PDimensionDlg() override;
    const char* getClassName() const override { return "PDimensionDlg"; }

    // The caller's texts (not owned): shown when the dialog opens, and
    // given the typed sizes on OK only. Set before execute.
    virtual void setStrings(PString* x, PString* y);
    // Attaches the labels and the edits, adds the unit to the labels and
    // shows the texts; in uniform mode the Y field shows the X text and is
    // disabled.
    int setupWindow() override;
    // On OK: the first line of each edit into the caller's texts.
    void transfer(int direction) override;
    // In uniform mode every notification of the X field copies its first
    // line into the Y field.
    int processNotificationEvent(PEvent& e) override;

    // Reads a typed size: the longest leading decimal number of the text
    // (none gives 0), times the design units per typed unit. False, with
    // the value untouched, when that number or the size is not finite or
    // lies beyond kLargestSize either way: such a size makes nothing.
    static bool readSize(const PString& text, double unitsPerTyped, double& designUnits);

private:
    PStatic* xLabel_ = nullptr;
    PStatic* yLabel_ = nullptr;
    PEdit* xEdit_ = nullptr;
    PEdit* yEdit_ = nullptr;
    PString* x_ = nullptr;
    PString* y_ = nullptr;
    int metric_;
    int uniform_;
};
