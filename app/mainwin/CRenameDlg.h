// "Enter a name": the new name of a workspace-bar folder or button (at most
// 254 characters; an empty name is accepted).
#pragma once
#include "mfc/CWnd.h"

class CRenameDlg : public CDialog {
public:
    enum { IDD = 32451, kNameEdit = 1006 };
    static constexpr int kMaxName = 254;
    explicit CRenameDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;

    // Set before DoModal; read after IDOK.
    CString newName;
};
