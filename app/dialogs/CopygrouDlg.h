// "Enter Duplicate Displacement": the X and Y offset of a row of duplicates
// typed as text, each label showing the unit ("mm" or "in"), the number of
// repeats, and whether the row starts from the first or the last position.
// The dialog only edits the caller's four values; the copying is the
// caller's.
#pragma once
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class CopygrouDlg : public PDialog {
public:
    enum : int {
        kXEdit = 10001,
        kYEdit = 10002,
        kXLabel = 10003,
        kYLabel = 10004,
        kFirst = 10005,
        kLast = 10006,
        kRelativeGroup = 10007,
        kRepeatsEdit = 10008,
        kRepeatsLabel = 10009
    };
    static constexpr const char* kTemplate = "COPYGROU_DLG";

    // metric: nonzero for millimetres, else inches.
    CopygrouDlg(PWindowObject* parent, int metric);
    ~CopygrouDlg() override;
    const char* getClassName() const override { return "CopygrouDlg"; }

    // The caller's values (not owned), set before execute: the X and Y
    // offset texts, the relative-to flag (0 first, 1 last), the repeats
    // text. OK writes all four; Cancel none.
    virtual void setValues(PString* x, PString* y, int* relativeToLast, PString* repeats);
    int setupWindow() override;
    void transfer(int direction) override;

private:
    PRadioButton* first_ = nullptr;
    PRadioButton* last_ = nullptr;
    PStatic* xLabel_ = nullptr;
    PStatic* yLabel_ = nullptr;
    PEdit* xEdit_ = nullptr;
    PEdit* yEdit_ = nullptr;
    PEdit* repeatsEdit_ = nullptr;
    PString* x_ = nullptr;
    PString* y_ = nullptr;
    int* relativeToLast_ = nullptr;
    PString* repeats_ = nullptr;
    int metric_;
};
