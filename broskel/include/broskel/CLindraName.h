// The add-device wizard's name page: the machine's name in data-collection
// reports (at most 9 characters) and its number of heads.
#pragma once
#include "broskel/CWizardPage.h"
#include "mfc/CControls.h"

class BROSKEL_API CLindraName : public CWizardPage {
public:
    CLindraName();
    BOOL OnInitDialog() override;
    // Shows the stored name, else the maker's; skipped without either.
    BOOL OnSetActive() override;
    // Stores the name, then a head count from 1 to 10000 (another is reset
    // to 1 and the page stays).
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    void GetPageGUID(GUID& guid) const override;
    void DoDataExchange(CDataExchange* dx) override;

    CString machineName;
    UINT heads = 1;
    CSpinButtonCtrl headsSpin;
    CString helpText;

protected:
    void OnNameFocus();
    void OnHeadsFocus();
    void OnFocusLost();

private:
    void showHelp(int textId);
    DECLARE_MESSAGE_MAP()
};
