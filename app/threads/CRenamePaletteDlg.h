// "Set Palette Name": asks for the name of a new or renamed palette. OK is
// offered only for a name that is not blank; the name comes back as typed.
#pragma once
#include "mfc/CControls.h"
#include "mfc/CString.h"

class CRenamePaletteDlg : public CDialog {
public:
    enum { IDD = 7050, kNameEdit = 1000 };
    explicit CRenamePaletteDlg(CWnd* parent = nullptr);
    ~CRenamePaletteDlg() override;

    // Filled by the caller before the run; after OK the name typed, untrimmed.
    CString m_name;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // OK follows whether the text holds more than blanks.
    void OnNameChange();
    DECLARE_MESSAGE_MAP()

private:
    CEdit nameEdit_;
};
