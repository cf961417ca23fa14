// "Set Element Name": asks for an element's name and refuses one that an
// element of the design already has (the typed name stays for correction).
#pragma once
#include "fosmere/Element.h"
#include "mfc/CWnd.h"

class UnifiedDesign;

class CNameElementDlg : public CDialog {
public:
    enum { IDD = 12023, kNameEdit = 1007 };
    // The result element is the caller's and takes the name on OK.
    CNameElementDlg(CWnd* parent, UnifiedDesign* design, const CString& initialName, Element* result);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnOK() override;

private:
    void enableOk();
    Element* result_;
    UnifiedDesign* design_;  // not owned
    CString initialName_;
};
