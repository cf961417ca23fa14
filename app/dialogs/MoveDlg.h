// "Enter Displacement": an X and a Y offset typed as text, each label
// showing the unit ("mm" or "in"). The texts are returned as typed; the
// caller reads them as numbers in that unit.
#pragma once
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class MoveDlg : public PDialog {
public:
    enum : int { kXEdit = 1000, kYEdit = 1001, kXLabel = 1002, kYLabel = 1003 };
    // Templates name this dialog by it.
    static constexpr const char* kTemplate = "MOVE_DLG";

    // metric: nonzero for millimetres, else inches.
    MoveDlg(PWindowObject* parent, int metric);
    ~MoveDlg() override;
    const char* getClassName() const override { return "MoveDlg"; }

    // Where the typed texts go on OK (not owned); set before execute.
    virtual void setStrings(PString* x, PString* y);
    // Attaches the labels and the empty edits and adds the unit to both
    // labels: "&X offset (mm):".
    int setupWindow() override;
    // On OK: the first line of each edit into the caller's texts.
    void transfer(int direction) override;

    // Reads a typed offset: the leading decimal number of the text (none
    // gives 0, as a user who typed nothing means); false when the text
    // names no finite number (an infinity, a NaN, or one beyond the range
    // of a double), which must move nothing.
    static bool readOffset(const PString& text, double& value);

private:
    PStatic* xLabel_ = nullptr;
    PStatic* yLabel_ = nullptr;
    PEdit* xEdit_ = nullptr;
    PEdit* yEdit_ = nullptr;
    PString* x_ = nullptr;
    PString* y_ = nullptr;
    int metric_;
};
