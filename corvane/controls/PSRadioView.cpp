/*
 * Shows a setting as a row of picture buttons of which one is selected. setData takes the value,
 * builds the buttons when the picture names have changed, and selects the one whose text matches;
 * refreshView does the same matching for the first setting. A click comes in as a notification or
 * a command and calls updateRibbon, while useInput turns the active button back into a choice
 * text. A position found in texts_ is used directly as a position in buttons_.
 */
#include "corvane/PSRadioView.h"
#include "kestrow/PCButton.h"
#include "kestrow/PTooltip.h"
#include <new>

namespace {
constexpr int kPSRadioViewX = 35, kPSRadioViewY = 4;
constexpr int kButtonSize = 23;
constexpr int kTippedButtons = 10;
const COLORREF kPSRadioViewCyan = RGB(0, 255, 255);
}  // namespace

PSVIEW_RUNTIME(PSRadioView, "PRadioLabel")

PSRadioView::PSRadioView(const PLabel& label, PWindow* parent, PWindow* designWin) : PSView(label, parent, designWin) {
    setStyle(WS_CHILD);
    const PViewLabel* kind = viewLabel(label);
    choices_ = kind ? kind->getChoiceMapper() : nullptr;
    int w = kind ? kind->getBmpWidth() : 0, h = kind ? kind->getBmpHeight() : 0;
    int n = choices_ ? choices_->length() : 0;
    // The group box is as wide as the pictures together: three choices of 20 pixels give 60. A
    // label that is not a view label gives 0 by 0.
    control_ = new PCGroup(this, PControl::getUniqueControlId(), "", kPSRadioViewX, kPSRadioViewY, n * w, h);
}

PSRadioView::~PSRadioView() {
    if (tooltip_) tooltip_->shutdown();
}

// Returns the width plus a margin of 4. A group box with a window is measured; before that the
// width is worked out from the label, so three choices of 20 pixels give 64.
int PSRadioView::size() {
    if (!control_) return 4;
    RECT r;
    if (control_->getHWND() && GetWindowRect(control_->getHWND(), &r)) return r.right - r.left + 4;
    const PViewLabel* kind = viewLabel(*getLabel());
    return (choices_ ? choices_->length() : 0) * (kind ? kind->getBmpWidth() : 0) + 4;
}

void PSRadioView::setData(const PSetting& setting) {
    takeValue(setting);
    PString current = getValue()->getString();
    PList<PString> names = getValue()->getPossibleHardCodedStrings();
    // Comparing the picture names lets repeated calls with the same pictures keep their buttons.
    if (names != pictureNames_) buildButtons(*getValue(), names);
    for (int i = 0; i < texts_.length(); ++i)
        if (texts_[i] == current) {
            selectAt(i);
            break;
        }
}

void PSRadioView::buildButtons(const PSetting& value, const PList<PString>& names) {
    // The names are stored before anything is loaded, so a failed load is not tried again until
    // different names arrive.
    pictureNames_ = names;
    texts_ = value.getPossibleStrings();
    choiceIndex_ = PList<int>();
    for (int i = 0; i < texts_.length(); ++i) choiceIndex_.add(i);
    // Before the group box has a window it stands where it was made.
    GPoint origin = control_ && control_->getHWND() ? control_->getPosition() : GPoint(kPSRadioViewX, kPSRadioViewY);
    if (names.length() == 0) return;
    HINSTANCE module = getApp() ? getApp()->getInstance() : nullptr;
    // Every picture is cut to the first one's size, which gives the row's step.
    GBitmap first;
    if (!first.load(module, names[0])) return;
    images_.reset(first.getWidth(), first.getHeight());
    for (const PString& name : names) {
        GBitmap picture;
        // One picture that cannot be loaded or added ends the build before any new button is made.
        // texts_ is already filled by then, which is why selectAt checks its range.
        if (!picture.load(module, name) || images_.add(picture, kPSRadioViewCyan) <= 0) return;
    }
    for (int i = 0; i < texts_.length(); ++i) {
        auto* button = new PCImageListRadio(this, PControl::getUniqueControlId(), &images_, i, origin.x, origin.y,
                                            kButtonSize, kButtonSize, GPoint(2, 2));
        // Buttons past the tenth get no tip text, and the loop at the end leaves them off the
        // tooltip.
        if (i < kTippedButtons) button->setTipText(texts_[i]);
        buttons_.add(button);
        if (getHWND()) button->create();
        // With pictures 18 pixels wide the step is 23, the width of a button, so buttons starting
        // at x 35 go on at 58 and 81 without a gap.
        origin.x += first.getWidth() + 5;
    }
    if (tooltip_) {
        // The old tooltip is shut down before it is deleted, and the new one must exist before the
        // buttons are attached to it.
        tooltip_->shutdown();
        delete tooltip_;
    }
    tooltip_ = new PTooltip(this);
    if (getHWND()) tooltip_->create();
    for (PCRadio* b : buttons_) {
        if (b->getTipText().str().empty()) continue;
        b->setTipWindow(tooltip_);
        b->attachToTip();
    }
}

void PSRadioView::selectAt(int position) {
    if (position >= 0 && position < buttons_.length()) buttons_[position]->select();
}

// A blank view clears all buttons. Otherwise the first matching text is selected; a text with no
// match leaves the selection as it was.
void PSRadioView::refreshView() {
    if (viewShouldBlank()) {
        for (PCRadio* b : buttons_) b->unselect();
        return;
    }
    if (getSettings().length() == 0 || texts_.length() == 0) return;
    PString text = getSettings()[0]->getString();
    for (int i = 0; i < texts_.length(); ++i)
        if (texts_[i] == text) {
            selectAt(i);
            return;
        }
}

// Returns -1 only when the label gave no choice mapper. With no active button or no value it
// changes nothing and still returns 0, and the result of setString is not passed on.
int PSRadioView::useInput() {
    if (!choices_) return -1;
    for (int i = 0; i < buttons_.length(); ++i)
        if (buttons_[i]->isActive()) {
            if (getValue()) getValue()->setString(choices_->getSelectedString(choiceIndex_[i]));
            break;
        }
    return 0;
}

bool PSRadioView::fromButton(int id) const {
    for (PCRadio* b : buttons_)
        if (b->getId() == id) return true;
    return false;
}

// Clicks on the view's own buttons are answered here with 1; other ids go on to the base class.
// Commands are handled the same way below.
int PSRadioView::processNotificationEvent(PEvent& e) {
    if (!fromButton(e.getCommandId())) return PSView::processNotificationEvent(e);
    updateRibbon();
    return 1;
}

int PSRadioView::processCommandEvent(PEvent& e) {
    if (!fromButton(e.getCommandId())) return PSView::processCommandEvent(e);
    updateRibbon();
    return 1;
}
