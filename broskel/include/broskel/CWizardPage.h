// The base of every page of the add-device wizard: a title font, the page's
// identity (a GUID) and the rebuilding of the pages that follow it.
#pragma once
#include "broskel/BroskelApi.h"
#include "broskel/CWizard97Page.h"
#include "ole/ole.h"
#include <memory>

class CDeviceWizard;

class BROSKEL_API CWizardPage : public CWizard97Page {
    DECLARE_DYNAMIC(CWizardPage)
public:
    CWizardPage(UINT templateId, UINT captionId, UINT headerTitleId, UINT headerSubTitleId);
    ~CWizardPage() override;

    // The base's initialisation, then the title font when there is none.
    BOOL OnInitDialog() override;
    // The page's identity; the base answers the GUID of no page, for which
    // the following pages cannot be rebuilt.
    virtual void GetPageGUID(GUID& guid) const;
    // Replaces the pages behind this one by those the component manager
    // names for the answers so far: 0; 31 no wizard, 13 no device kind or
    // no identity, 5 no list or a page that could not be made.
    int UpdateFollowingPages();
    // The wizard this page belongs to, or null.
    CDeviceWizard* wizard() const;

    std::unique_ptr<CFont> titleFont;
    int exterior = 0;
};

// Makes the page a GUID names (null for a GUID of no page); the caller owns it.
CWizardPage* CreateWizardPage(const GUID& guid);
