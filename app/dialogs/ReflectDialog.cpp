/*
 * Offers seven axis choices and two check boxes, and turns them into three integers of the caller.
 * bindResults stores the addresses, setupWindow reads the two flags through them, and transfer
 * writes the results. Throughout, "Reverse segment order" can be checked only while "Copy
 * Reflection" is: setupWindow sets this up and processNotificationEvent keeps it so on each click.
 */
#include "dialogs/ReflectDialog.h"
#include "kestrow/PEvent.h"
#include "win32/dialog.h"

namespace {
// The window library's check states.
constexpr int kReflectDialogChecked = 0, kReflectDialogUnchecked = 2;
constexpr DWORD kReflectDialogRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kReflectDialogCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

// WS_GROUP on the first radio button and again on the first check box encloses the seven axes in
// one group, so that choosing one clears the others.
const DialogItem kReflectItems[] = {
    {WC_BUTTON, ReflectDialog::kReflectGroup, "Reflect", WS_VISIBLE | BS_GROUPBOX, 6, 4, 168, 134},
    {WC_BUTTON, ReflectDialog::kArbitrary, "Reflect about arbitrary axis", kReflectDialogRadio | WS_GROUP, 14, 16, 150,
     12},
    {WC_BUTTON, ReflectDialog::kXRight, "Reflect  X  about right ", kReflectDialogRadio, 14, 33, 150, 12},
    {WC_BUTTON, ReflectDialog::kXCentre, "Reflect  X  about center", kReflectDialogRadio, 14, 50, 150, 12},
    {WC_BUTTON, ReflectDialog::kXLeft, "Reflect  X  about left", kReflectDialogRadio, 14, 67, 150, 12},
    {WC_BUTTON, ReflectDialog::kYTop, "Reflect  Y  about top", kReflectDialogRadio, 14, 84, 150, 12},
    {WC_BUTTON, ReflectDialog::kYCentre, "Reflect  Y  about center", kReflectDialogRadio, 14, 101, 150, 12},
    {WC_BUTTON, ReflectDialog::kYBottom, "Reflect  Y  about bottom", kReflectDialogRadio, 14, 118, 150, 12},
    {WC_BUTTON, ReflectDialog::kReverse, "Reverse segment order", kReflectDialogCheck | WS_GROUP, 14, 160, 150, 10},
    {WC_BUTTON, ReflectDialog::kCopy, "Copy Reflection", kReflectDialogCheck, 14, 144, 150, 10},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 180, 8, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 180, 26, 50, 14},
};
const DialogTemplate kReflectTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                      "Reflect Group",
                                      "MS Sans Serif",
                                      8,
                                      0,
                                      0,
                                      236,
                                      178,
                                      kReflectItems,
                                      static_cast<int>(sizeof kReflectItems / sizeof kReflectItems[0])};

const bool kReflectResources = [] {
    platform::resources::addDialogTemplate(ReflectDialog::kTemplate, kReflectTemplate);
    return true;
}();

// Checked is 0 in this library, so the result of getCheck can't be used as a truth value. A box
// that was not made counts as unchecked.
bool isChecked(const PCheckBox* box) { return box && box->getCheck() == kReflectDialogChecked; }
}  // namespace

ReflectDialog::ReflectDialog(PWindowObject* parent, PAppInterface* app) : PDialog(parent, kTemplate, app) {
    (void)kReflectResources;
}

ReflectDialog::~ReflectDialog() {
    for (auto*& axis : axes_) axis = nullptr;
    reverse_ = copy_ = nullptr;
}

// Only the addresses are kept, so the integers have to live until transfer has run. Each of them
// may be null and is then skipped.
void ReflectDialog::bindResults(int* axisMode, int* reverse, int* copy) {
    axisMode_ = axisMode;
    reverseFlag_ = reverse;
    copyFlag_ = copy;
}

int ReflectDialog::setupWindow() {
    const int ok = PDialog::setupWindow();
    if (isError()) return ok;
    new PGroupBox(this, kReflectGroup);
    // Relies on the seven axis ids being consecutive and in the order of the modes: button i has
    // id kArbitrary + i.
    for (int i = 0; i < 7; ++i) axes_[i] = new PRadioButton(this, kArbitrary + i);
    reverse_ = new PCheckBox(this, kReverse);
    copy_ = new PCheckBox(this, kCopy);
    new PButton(this, IDOK);
    new PButton(this, IDCANCEL);
    axes_[0]->setCheck(kReflectDialogChecked);
    // A reverse flag of 1 is shown only together with a copy flag of 1; without copies the box
    // opens unchecked and disabled.
    if (copyFlag_ && *copyFlag_ == 1) {
        copy_->setCheck(kReflectDialogChecked);
        reverse_->setCheck(reverseFlag_ && *reverseFlag_ == 1 ? kReflectDialogChecked : kReflectDialogUnchecked);
    } else {
        copy_->setCheck(kReflectDialogUnchecked);
        reverse_->setCheck(kReflectDialogUnchecked);
        reverse_->enable(0);
    }
    return ok;
}

void ReflectDialog::transfer(int direction) {
    // A null copy_ means setupWindow stopped before making the controls, so there is nothing to
    // read.
    if (direction != 1 || !copy_) return;
    // The last checked radio button in id order.
    int mode = 0;
    // The mode is the button's position plus one: kXLeft is at i = 3 and gives 4. It stays 0 if no
    // button is checked.
    for (int i = 0; i < 7; ++i)
        if (isChecked(axes_[i])) mode = i + 1;
    // The caller's integers take 16-bit values.
    if (axisMode_) *axisMode_ = static_cast<int16_t>(mode);
    if (reverseFlag_) *reverseFlag_ = isChecked(reverse_) ? 1 : 0;
    if (copyFlag_) *copyFlag_ = isChecked(copy_) ? 1 : 0;
}

int ReflectDialog::processNotificationEvent(PEvent& e) {
    // Everything but a command from the copy box goes on to the base class.
    if (e.getMessage() != WM_COMMAND || e.getCommandId() != kCopy || !copy_ || !reverse_) {
        PDialog::processNotificationEvent(e);
        return 0;
    }
    // An automatic check box has already changed when its click is reported, so this reads the new
    // state.
    if (isChecked(copy_)) {
        reverse_->enable(1);
    } else {
        // Unchecked as well as disabled, because transfer reads the check mark and not whether the
        // box is enabled.
        reverse_->setCheck(kReflectDialogUnchecked);
        reverse_->enable(0);
    }
    return 1;
}
