/*
 * The device wizard's sheet, which collects the answers in its dictionary and changes its set of
 * pages while it runs. The two fixed pages live in DoModal; the others are created by GUID, owned
 * by the pages map and also listed in the sheet. A page must leave the sheet before its map entry
 * is erased, or the sheet would keep a pointer to a deleted page.
 */
#include "broskel/CDeviceWizard.h"
#include "broskel/CDeviceTypePage.h"
#include "broskel/CWelcomePage.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"

IMPLEMENT_DYNAMIC(CDeviceWizard, CWizard97Sheet)

namespace {
constexpr UINT kWatermark = 14004, kDeviceWizardHeader = 14005;
}  // namespace

CDeviceWizard::CDeviceWizard(CWnd* parent) : CWizard97Sheet(IDS_DEVICE_WIZARD, parent, 0) {
    registerLibraryPictures();
    SetWatermark(kWatermark, 0);
    SetHeader(kDeviceWizardHeader, 0);
}

CDeviceWizard::~CDeviceWizard() {
    // The pages go before the window; take the window down first.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    pages.clear();
    dictionary.DeleteAll();
}

INT_PTR CDeviceWizard::DoModal() {
    CWelcomePage welcome;
    CDeviceTypePage deviceType;
    AddPage(&welcome);
    AddPage(&deviceType);
    INT_PTR r = CWizard97Sheet::DoModal();
    // The fixed pages end with this call; the sheet forgets them.
    RemovePage(&deviceType);
    RemovePage(&welcome);
    return r;
}

// Gives the page's position in the sheet, or -1 when the GUID has no page in the map. The fixed
// pages aren't in the map, so they are not found this way.
int CDeviceWizard::FindPage(const GUID& guid) const {
    auto it = pages.find(guid);
    return it == pages.end() || !it->second ? -1 : GetPageIndex(it->second.get());
}

void CDeviceWizard::AddPage(CPropertyPage* page) { CPropertySheet::AddPage(page); }

// Takes ownership of the page. A different page already held under the same GUID is removed from
// the sheet first and then deleted.
void CDeviceWizard::AddPage(const GUID& guid, CWizardPage* page) {
    auto& slot = pages[guid];
    if (slot && slot.get() != page) {
        RemovePage(slot.get());
        slot.reset();
    }
    slot.reset(page);
    AddPage(static_cast<CPropertyPage*>(page));
}

void CDeviceWizard::RemoveGUIDPages() {
    for (auto& [guid, page] : pages)
        if (page) RemovePage(page.get());
    pages.clear();
}

void CDeviceWizard::RemoveGUIDPagesAfter(const GUID& guid) {
    int at = FindPage(guid);
    if (at < 0) return;
    // Runs from the end so that a removal doesn't shift the positions still to be visited. With
    // five pages and the GUID at 1, it removes 4, 3 and 2.
    for (int i = GetPageCount() - 1; i > at; --i) {
        auto* page = dynamic_cast<CWizardPage*>(GetPage(i));
        RemovePage(i);
        if (!page) continue;
        GUID key{};
        page->GetPageGUID(key);
        auto it = pages.find(key);
        // Erasing deletes the page, so it is done only when the entry holds this very page, and
        // after the sheet has let it go.
        if (it != pages.end() && it->second.get() == page) pages.erase(it);
    }
}

// Pages already present are kept where they are. If one can't be created the result is false, and
// the pages added before it stay.
bool CDeviceWizard::addPagesOf(const CPageGuidList& list) {
    for (const CGUIDObject& g : list) {
        GUID guid = *const_cast<CGUIDObject&>(g).GetValue();
        if (FindPage(guid) >= 0) continue;
        CWizardPage* page = CreateWizardPage(guid);
        if (!page) return false;
        AddPage(guid, page);
    }
    return true;
}
