// The ask-once question with one confirming button, "OK", besides "Cancel".
#pragma once
#include "designwin/PAskOnceDlg.h"

class PAskOnceDlgOKCancel : public PAskOnceDlg {
public:
    using PAskOnceDlg::PAskOnceDlg;
    ~PAskOnceDlgOKCancel() override;
    // Yes becomes "OK" and No is hidden.
    int setupWindow() override;
};
