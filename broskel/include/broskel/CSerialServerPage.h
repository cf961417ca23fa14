// The add-device wizard's page for machines reached through a serial device
// server on the network: its address, TCP port and machine name.
#pragma once
#include "broskel/CWizardPage.h"
#include "mfc/CControls.h"

class BROSKEL_API CSerialServerPage : public CWizardPage {
public:
    CSerialServerPage();
    // Shows the stored answers (port 4660 when none).
    BOOL OnSetActive() override;
    // Removes this page's answers.
    LRESULT OnWizardBack() override;
    // Stores the answers when the address, a port from 1 to 65535 and a
    // name without punctuation are given; else stays, without a message.
    LRESULT OnWizardNext() override;
    void GetPageGUID(GUID& guid) const override;
    void DoDataExchange(CDataExchange* dx) override;

    CEdit portEdit, nameEdit;
    CIPAddressCtrl addressCtrl;
};
