// The add-device wizard's last page: Finish has the component manager
// create the device from the answers.
#pragma once
#include "broskel/CWizardPage.h"
#include "mfc/CControls.h"

class BROSKEL_API CCompletionPage : public CWizardPage {
public:
    CCompletionPage();
    BOOL OnInitDialog() override;
    // Offers Back and Finish.
    BOOL OnSetActive() override;
    // Offers Back and Next again.
    LRESULT OnWizardBack() override;
    // Creates the device; a failure is told with its code, and the wizard
    // closes either way.
    BOOL OnWizardFinish() override;
    void GetPageGUID(GUID& guid) const override;
    void DoDataExchange(CDataExchange* dx) override;

    CStatic title;
};
