// "Tool Cabinet": how the workspace bar's folders are reset: the system's
// default arrangement, or only the names of folders and commands; and
// whether the folders the user added are kept.
#pragma once
#include "mfc/CWnd.h"

class CResetOutbarDlg : public CDialog {
public:
    enum { IDD = 32452, kSystemDefault = 1007, kNamesOnly = 1008, kPreserve = 1009 };
    enum { kChoiceSystemDefault = 0, kChoiceNamesOnly = 1 };
    explicit CResetOutbarDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;

    int restoreChoice = kChoiceSystemDefault;
    int preserveUserFolders = 1;
};
