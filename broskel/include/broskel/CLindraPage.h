// The add-device wizard's data-collection choice: configure the device for
// data collection or not; the pages behind follow the choice.
#pragma once
#include "broskel/CWizardPage.h"
#include "mfc/CControls.h"

class BROSKEL_API CLindraPage : public CWizardPage {
public:
    CLindraPage();
    // Declining is the default.
    BOOL OnInitDialog() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    void GetPageGUID(GUID& guid) const override;
    void DoDataExchange(CDataExchange* dx) override;

    CButton configureButton, declineButton;
};

// A choice page's Next: the key stored (1) when 'chosen', else removed, then
// the pages behind rebuilt; and its Back: the key removed. 0 to move, -1 to
// stay.
LRESULT storeChoiceAndFollow(CWizardPage& page, const char* key, bool chosen);
LRESULT removeChoice(CWizardPage& page, const char* key);
