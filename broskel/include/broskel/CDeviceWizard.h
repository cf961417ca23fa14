// The "Add New Device Wizard": asks for the kind of machine connection to
// install and its settings, collecting every answer in one dictionary, and
// has the component manager create the device. Its first two pages are
// fixed; the pages behind them are made from the GUIDs the component
// manager names for the answers so far.
#pragma once
#include "broskel/BroskelApi.h"
#include "broskel/CWizard97Sheet.h"
#include "broskel/DeviceKinds.h"
#include "broskel/ObjectDictionary.h"
#include "broskel/WizardPages.h"
#include <map>
#include <memory>

class CWizardPage;

class BROSKEL_API CDeviceWizard : public CWizard97Sheet {
    DECLARE_DYNAMIC(CDeviceWizard)
public:
    explicit CDeviceWizard(CWnd* parent = nullptr);
    // Deletes the pages made from GUIDs and every answer.
    ~CDeviceWizard() override;

    // Runs the wizard with its welcome and device-type pages: ID_WIZFINISH
    // when finished, IDCANCEL otherwise.
    INT_PTR DoModal() override;
    // The sheet index of the page made for the GUID; -1 when none.
    int FindPage(const GUID& guid) const;
    // Keeps the page under its GUID (owned; one made before for the GUID
    // goes) and adds it to the sheet.
    void AddPage(const GUID& guid, CWizardPage* page);
    // Adds a page to the sheet (also while it runs); not owned.
    void AddPage(CPropertyPage* page);
    // Removes and deletes every page made from a GUID.
    void RemoveGUIDPages();
    // Removes and deletes the pages behind the page of the GUID.
    void RemoveGUIDPagesAfter(const GUID& guid);
    // Makes and adds the listed pages not there yet, in order: false when
    // one could not be made (those added stay).
    bool addPagesOf(const CPageGuidList& list);

    CObjectDictionary dictionary;
    std::map<GUID, std::unique_ptr<CWizardPage>, GuidLess> pages;
};
