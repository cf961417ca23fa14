// The add-device wizard's port-speed page: the speeds the chosen port
// reaches, fastest first.
#pragma once
#include "broskel/CWizardPage.h"
#include "broskel/ObjectDictionary.h"
#include "mfc/CControls.h"
#include <map>
#include <memory>
#include <string>

class BROSKEL_API CBaudPage : public CWizardPage {
public:
    CBaudPage();
    BOOL OnInitDialog() override;
    // Stores the speed; for the kinds whose data collection depends on it,
    // rebuilds the pages behind.
    LRESULT OnWizardNext() override;
    void GetPageGUID(GUID& guid) const override;
    void DoDataExchange(CDataExchange* dx) override;

    CListBox speedList;
    std::map<std::string, std::unique_ptr<CDWORDObject>> speeds;
};
