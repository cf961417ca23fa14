// The Machine Formats dialog's page "Settings": how colour changes, trims,
// start and end codes, stops and drop sequins are written.
#pragma once
#include "broskel/MFPropertyPage.h"
#include "mfc/CControls.h"
#include "mfc/CString.h"

class BROSKEL_API MFSettingsPage : public MFPropertyPage {
    DECLARE_DYNAMIC(MFSettingsPage)
public:
    MFSettingsPage();

    // Direction 0 shows the current options; 1 takes the controls' values
    // (numbers limited, shown again) and marks the sheet modified when one
    // differs. 1 when done, 0 without a sheet or when reading failed.
    int transferOptions(int direction) override;
    // Binds the spins to their edits with their ranges.
    BOOL OnInitDialog() override;
    // Shows the current options, then the base's.
    BOOL OnSetActive() override;
    // Takes the controls' values, then the base's.
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The seven check boxes, in the order of the page's table.
    int checks[7] = {};
    CEdit needlesEdit, jumpsEdit;
    CSpinButtonCtrl needlesSpin, jumpsSpin;
    CComboBox needlesCombo, trimsCombo, endCodeCombo;
    CString stopsText, needleText, jumpsText, trimCodeText, endCodeText, stopText;

protected:
    void OnSelchangeTrims();

private:
    DECLARE_MESSAGE_MAP()
};
