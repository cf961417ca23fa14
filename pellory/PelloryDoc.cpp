#include "pellory/PelloryDoc.h"
#include "pellory/CDesignDBInterface.h"

IMPLEMENT_DYNCREATE(CPelloryDoc, CDocument)

CPelloryDoc::CPelloryDoc() : m_pDBInterface(std::make_unique<CDesignDBInterface>()) {
    // A catalog that cannot be opened leaves every query empty.
    m_pDBInterface->OpenDatabase();
}
CPelloryDoc::~CPelloryDoc() = default;

void CPelloryDoc::RegisterResultPage(CWnd* page) {
    if (page) m_resultPages.push_back(page);
}

void CPelloryDoc::RefreshResultPages() {
    // The result pages read the catalog's current result when they are told.
    for (CWnd* page : m_resultPages)
        if (page && page->GetSafeHwnd()) page->SendMessage(WM_USER + 0x200);
}

std::string CPelloryDoc::GetUnitName() const { return m_bInchUnits ? "inch" : "mm"; }

double CPelloryDoc::GetUnitFactor() const { return m_bInchUnits ? 0.03937007874015748 : 1.0; }

void CPelloryDoc::OnCloseDocument() {
    if (!m_bClosing) {
        m_bClosing = 1;
        return;
    }
    CDocument::OnCloseDocument();
}
