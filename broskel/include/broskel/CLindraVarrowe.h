// The add-device wizard's data-collection method for the edition's own
// serial machines: over the serial connection or through a sensor card.
#pragma once
#include "broskel/CWizardPage.h"
#include "mfc/CControls.h"

class BROSKEL_API CLindraVarrowe : public CWizardPage {
public:
    CLindraVarrowe();
    // Serial collection is the default.
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    void GetPageGUID(GUID& guid) const override;
    void DoDataExchange(CDataExchange* dx) override;

    CButton serialButton, sensorButton;
};
