/*
 * A push button that opens the machine formats dialog and stands between that dialog and an
 * attached combo box. A click takes the filter from the combo box if flag bit 1 is set, then runs
 * the dialog modally. The dialog calls forwardCallback with this button as its context, and
 * OnMachineFormatsCallback reads a format from the combo box or stores one in it. The combo box is
 * only pointed to and is not deleted here.
 */
#include "broskel/CMachineFormatsEditButton.h"
#include "broskel/CFilteredMachineFormats.h"
#include "broskel/CMachineFormatsComboBox.h"
#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CMachineFormatsEditButton, CButton)

BEGIN_MESSAGE_MAP(CMachineFormatsEditButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

namespace {

constexpr size_t kMachineFormatsEditButtonBuffer = 256;

// The dialog's callback: the context must be an edit button.
int forwardCallback(void* context, int code, char* buffer, StitchOptions* options) {
    auto* object = static_cast<CObject*>(context);
    if (!object || !object->IsKindOf(RUNTIME_CLASS(CMachineFormatsEditButton))) return 87;
    return static_cast<CMachineFormatsEditButton*>(object)->OnMachineFormatsCallback(code, buffer, options);
}

}  // namespace

CMachineFormatsEditButton::CMachineFormatsEditButton(unsigned long flags) : flags_(flags) {}

CMachineFormatsEditButton::~CMachineFormatsEditButton() {
    comboBox_ = nullptr;
    flags_ = 0;
}

int CMachineFormatsEditButton::AttachToComboBox(CMachineFormatsComboBox* combo) {
    if (!combo) {
        comboBox_ = nullptr;
        return 0;
    }
    if (!static_cast<CObject*>(combo)->IsKindOf(RUNTIME_CLASS(CMachineFormatsComboBox))) return 87;
    comboBox_ = combo;
    // Flag bit 2 makes the link two-way. comboBox_ is already set by then and stays set even if
    // the combo box returns an error.
    if (flags_ & 2) return combo->AssignEditButton(this);
    return 0;
}

void CMachineFormatsEditButton::OnClicked() {
    int filterActive = 0;
    PDiskFileFormat format = PDFF_TVX;
    if (flags_ & 1) {
        if (!comboBox_) return;
        int openFlag = 0;
        if (comboBox_->GetFormatFilterSettings(filterActive, format, openFlag) != 0) return;
    }
    CFilteredMachineFormats dialog(filterActive, format, this, this, &forwardCallback);
    dialog.DoModal();
}

int CMachineFormatsEditButton::OnMachineFormatsCallback(int code, char* buffer, StitchOptions* options) {
    if (code != 0 && code != 1 && code != 3) return 0;
    if (!buffer) return 87;
    if (code == 1) {
        if (!comboBox_) return 0;
        size_t n = strnlen(buffer, kMachineFormatsEditButtonBuffer);
        if (n == kMachineFormatsEditButtonBuffer) return 87;  // not terminated within the buffer
        CString name(std::string(buffer, n));
        // An empty name is passed on without options, so this must come before the check that
        // refuses null options.
        if (name.IsEmpty()) return comboBox_->SetDesignFormat(name, nullptr);
        if (!options) return 87;
        int r = comboBox_->SetDesignFormat(name, options);
        if (r == 0) comboBox_->Initialize();
        return r;
    }
    // The caller's buffer must hold 256 bytes. Clearing all of it supplies the terminator, which
    // the copy below leaves out.
    std::memset(buffer, 0, kMachineFormatsEditButtonBuffer);
    CString name;
    StitchOptions found;
    if (comboBox_) {
        // Code 0 takes the design format; code 3 does so only while that format is the selected
        // one.
        int r = code == 0 || comboBox_->IsDesignFormatSelected() ? comboBox_->GetDesignFormat(name, found)
                                                                 : comboBox_->GetSelectedFormat(name, found);
        if (r != 0) return r;
    }
    // The buffer holds 255 characters and the terminator; a longer name
    // would run past it.
    if (static_cast<size_t>(name.GetLength()) >= kMachineFormatsEditButtonBuffer) return 87;
    std::memcpy(buffer, name.GetString(), static_cast<size_t>(name.GetLength()));
    if (options) *options = found;
    return 0;
}
