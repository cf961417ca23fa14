// The stitch-loss warning: a modal dialog with "Yes", "No" and "Yes to All
// Future Actions".
#pragma once
#include "besko/PString.h"

class StitchLossDlg {
public:
    static constexpr int kTemplate = 7000;
    static constexpr int kYesToAll = 1001;
    StitchLossDlg(const PString& caption, const PString& text) : caption_(caption), text_(text) {}
    // 6 "Yes", 7 "No", 1001 "Yes to All Future Actions".
    int DoModal();
    const PString& getCaption() const { return caption_; }
    const PString& getText() const { return text_; }

private:
    PString caption_;
    PString text_;
};
