// The notice before the online services window opens; its check box turns
// the notice off at once.
#pragma once
#include "mfc/CWnd.h"

class PProfileWorkstationContext;

class CShowMsgDlg : public CDialog {
public:
    enum { IDD = 1005, IDC_DONT_SHOW = 1006 };
    explicit CShowMsgDlg(PProfileWorkstationContext* context, CWnd* parent = nullptr);
    // Makes the notice's template a resource of the program (once).
    static void registerTemplate();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnDontShow();
    DECLARE_MESSAGE_MAP()

private:
    int m_bDontShow = 0;
    PProfileWorkstationContext* m_context;
};
