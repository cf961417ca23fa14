// The add-device wizard's page for a folder device: the folder the machine
// reads its designs from (a USB stick or a shared folder), into which a sent
// design is copied.
#pragma once
#include "broskel/CWizardPage.h"
#include "mfc/CControls.h"

class BROSKEL_API CFolderPage : public CWizardPage {
public:
    CFolderPage();
    // Shows the folder stored before.
    BOOL OnSetActive() override;
    // Removes this page's answer.
    LRESULT OnWizardBack() override;
    // Stores the folder when it is the full path of a folder that exists and
    // can be written to; else says so and stays.
    LRESULT OnWizardNext() override;
    void GetPageGUID(GUID& guid) const override;
    void DoDataExchange(CDataExchange* dx) override;

    CEdit folderEdit;
};
