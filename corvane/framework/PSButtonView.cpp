/*
 * Shows a ribbon setting as a push button, where a command or notification from the button ends in
 * useInput. A derived view replaces the push button with a picture button and uses it to send the
 * ribbon forward and lay it out again.
 */
#include "corvane/PSButtonView.h"
#include "corvane/PSRibbon.h"
#include "kestrow/PCButton.h"
#include "kestrow/PStringResManager.h"
#include <new>

namespace {
constexpr int kButtonId = 291;
constexpr int kMoreTip = 136;  // "Show more settings"
const COLORREF kPSButtonViewCyan = RGB(0, 255, 255);
PString buttonString(const PLabel& label) {
    auto* kind = dynamic_cast<const PViewLabel*>(&label);
    return kind ? kind->getButtonString() : label.getLabel();
}
}  // namespace

PSVIEW_RUNTIME(PSButtonView, "PButtonLabel")

PSButtonView::PSButtonView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PSButtonView(label, parent, designWin, buttonString(label)) {}

PSButtonView::PSButtonView(const PLabel& label, PWindow* parent, PWindow* designWin, const PString& caption)
    : PSView(label, parent, designWin), cells_(static_cast<int>(caption.str().size()) + 6) {
    setStyle(WS_CHILD);
    auto* button = new PButton(this, kButtonId, caption, 35, 4, 50, 24);
    control_ = button;
    button->setFont(getRibbonFont());
    resizeControl();
}

GPoint PSButtonView::getInputSize() {
    GPoint cell = cellSize();
    // cells_ is the caption length plus 6, so a 4-character caption with cells of 8 by 16 gives 80
    // by 22.
    return GPoint(cells_ * cell.x, cell.y + 6);
}

int PSButtonView::setupWindow() {
    int r = PWindow::setupWindow();
    // The client size can be read only after the base has set up the window.
    GPoint s = getClientSize();
    recalcPosition(s.x, s.y);
    return r;
}

int PSButtonView::processNotificationEvent(PEvent&) {
    useInput();
    return 1;
}

int PSButtonView::processCommandEvent(PEvent&) {
    useInput();
    return 1;
}

PSMore::PSMore(PWindow* parent, PWindow* designWin, const PString& caption)
    : PSButtonView(label_, parent, designWin, caption), label_(16, caption.c_str()) {
    PAppInterface* app = getApp();
    GBitmap picture;
    if (picture.load(app ? app->getInstance() : nullptr, "RIBBONDOWN")) {
        images_.reset(picture.getWidth(), picture.getHeight());
        images_.add(picture, kPSButtonViewCyan);
    }
    // The button view's push button gives way to the picture button.
    delete control_;
    // Cleared so that nothing reaches the deleted button through control_; getControlWindow
    // returns the picture button instead.
    control_ = nullptr;
    button_ = new PCImageListButton(this, PControl::getUniqueControlId(), &images_, 0, 0, 0, 24, 24, GPoint(2, 2));
    button_->setTipText(getStringResManager()->get(kMoreTip));
}

PWindow* PSMore::getControlWindow() const { return button_; }

int PSMore::useInput() {
    if (PSRibbon* ribbon = getRibbon()) {
        ribbon->forward();
        // Comes last, because it places the views as forward has left them.
        ribbon->organize();
    }
    return 0;
}
