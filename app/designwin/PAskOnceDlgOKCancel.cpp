/*
 * Adapts the base dialog's controls after its setup; the renamed Yes keeps its id, so OK still
 * answers 2.
 */
#include "designwin/PAskOnceDlgOKCancel.h"
#include "kestrow/PStringResManager.h"

PAskOnceDlgOKCancel::~PAskOnceDlgOKCancel() = default;

int PAskOnceDlgOKCancel::setupWindow() {
    constexpr int kOkText = 1708;
    int ok = PAskOnceDlg::setupWindow();
    if (yesButton_) yesButton_->setText(getStringResManager()->get(kOkText));
    if (noButton_) noButton_->hide();
    return ok;
}
