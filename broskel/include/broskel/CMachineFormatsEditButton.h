// The push button beside a machine-formats combo box: a click opens the
// Machine Formats dialog, and the button answers the dialog's callback on the
// combo's behalf, so that the dialog starts from the combo's design format
// and selection and hands its result back. Flags: 1 open the dialog with the
// combo's filter; 2 register with the combo, which then enables and disables
// the button.
#pragma once
#include "broskel/BroskelApi.h"
#include "firrow/StitchOptions.h"
#include "mfc/CControls.h"

class CMachineFormatsComboBox;

class BROSKEL_API CMachineFormatsEditButton : public CButton {
    DECLARE_DYNAMIC(CMachineFormatsEditButton)
public:
    explicit CMachineFormatsEditButton(unsigned long flags);
    // Forgets the combo.
    ~CMachineFormatsEditButton() override;

    // Binds the button to the combo (null forgets it): 0; 87 for an object
    // that is no machine-formats combo box; with flag 2 the combo's answer to
    // taking the button.
    int AttachToComboBox(CMachineFormatsComboBox* combo);
    // The dialog's callback: code 0 gives the design format, 1 applies the
    // buffer's name with the options, 3 gives the selected format; the
    // buffer holds 256 characters, a name longer than 255 is refused (87).
    int OnMachineFormatsCallback(int code, char* buffer, StitchOptions* options);

protected:
    // Opens the Machine Formats dialog for one modal run.
    void OnClicked();

private:
    CMachineFormatsComboBox* comboBox_ = nullptr;  // not owned
    unsigned long flags_;
    DECLARE_MESSAGE_MAP()
};
