// The add-device wizard's first page: its welcome, on the watermark.
#pragma once
#include "broskel/CWizardPage.h"
#include "mfc/CControls.h"

class BROSKEL_API CWelcomePage : public CWizardPage {
public:
    CWelcomePage();
    // Puts the large title font on the title.
    BOOL OnInitDialog() override;
    // Offers Next only.
    BOOL OnSetActive() override;
    // Offers Back and Next from then on.
    LRESULT OnWizardNext() override;
    void GetPageGUID(GUID& guid) const override;
    void DoDataExchange(CDataExchange* dx) override;

    CStatic title;
};
