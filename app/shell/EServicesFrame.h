// The online services window: a frame with a status bar (status text and a
// progress bar) around the browser view. After every page it reads the
// page's META tags; a page of the service's host that reports a finished
// order starts the order download in the same window.
#pragma once
#include "besko/PString.h"
#include "mfc/CFrameWnd.h"
#include "oxstatus/COXStatusBar.h"

class CEServicesFrame : public CFrameWnd {
public:
    CEServicesFrame() = default;
    ~CEServicesFrame() override;
    int OnCreate(CREATESTRUCT* cs) override;
    // The secured-connection text when empty.
    void SetStatusText(const PString& text);
    void SetProgressRange(int total, int force);
    void SetProgressPos(int pos, int force);
    void ResetProgress(int force);
    void Navigate(const PString& url);
    // S_OK, or E_FAIL without a view.
    HRESULT NavigateHome();
    void ProcessMetaTags();
    // 1 and the value of the attribute of the element's outer HTML; 0 when
    // it has none.
    int GetMetaAttribute(const PString& outerHtml, const PString& name, PString& value) const;
    bool IsBusy() const { return m_bBusy != 0; }
    COXStatusBar& StatusBar() { return m_wndStatusBar; }

private:
    COXStatusBar m_wndStatusBar;
    HICON m_hLockIcon = nullptr;
    int m_nProgressTotal = 0;
    int m_bBusy = 0;
};

// Opens the online services window: 0 opened or the notice cancelled; -1 on
// failure.
int openEServices();
// The notice before the window opens: 0 go on, 0xA001000C cancelled,
// 0xA0000001 failed.
HRESULT confirmWebLinkNotice();
