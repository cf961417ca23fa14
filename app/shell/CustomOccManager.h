// The program's control-container manager: every control site it makes
// answers the browser's questions about its host (no context menu, no 3-D
// border, no browser tool bars) and gives pages the application's
// window.external.
#pragma once
#include "mfc/CFrameWnd.h"

class CImpIDispatch;

class CCustomControlSite : public COleControlSite {
public:
    explicit CCustomControlSite(CImpIDispatch* external);
    ~CCustomControlSite() override;
    platform::browser::IDocHostUIHandler* GetDocHostUIHandler() override;

    class XDocHostUIHandler;

private:
    std::unique_ptr<XDocHostUIHandler> m_xDocHostUIHandler;
};

class CCustomOccManager : public COccManager {
public:
    // external: the application's window.external (not owned).
    explicit CCustomOccManager(CImpIDispatch* external) : m_external(external) {}
    std::unique_ptr<COleControlSite> CreateSite(COleControlContainer* container) override;

private:
    CImpIDispatch* m_external;
};
