// The add-device wizard's sensor page: the sensor card's port address and
// the shaft ratio.
#pragma once
#include "broskel/CWizardPage.h"
#include "mfc/CControls.h"

class BROSKEL_API CLindraSensor : public CWizardPage {
public:
    CLindraSensor();
    BOOL OnInitDialog() override;
    // Stores a port address from 0x10 to 0x3F0 on a 16-byte boundary (any
    // other resets the list) and a shaft ratio from 0.05 to 100.
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    void GetPageGUID(GUID& guid) const override;
    void DoDataExchange(CDataExchange* dx) override;

    CComboBox portCombo;
    CString helpText;
    float shaftRatio = 1.0f;

protected:
    void OnPortFocus();
    void OnRatioFocus();
    void OnFocusLost();
    // The candidate addresses, 0x300 selected.
    void fillPortAddresses();

private:
    void showHelp(int textId);
    DECLARE_MESSAGE_MAP()
};
