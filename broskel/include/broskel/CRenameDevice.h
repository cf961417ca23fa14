// The dialog in which the user edits a device's name. It only edits the
// text: the name is neither checked nor looked up.
#pragma once
#include "broskel/BroskelApi.h"
#include "mfc/CWnd.h"

class BROSKEL_API CRenameDevice : public CDialog {
public:
    CRenameDevice(const CString& name, CWnd* parent);

    // The base exchange, then the name's edit box with m_deviceName.
    void DoDataExchange(CDataExchange* dx) override;
    // Takes the edit box's text into m_deviceName and closes with IDOK.
    void OnOK() override;

    // The name shown; after Rename, the name typed.
    CString m_deviceName;
};
