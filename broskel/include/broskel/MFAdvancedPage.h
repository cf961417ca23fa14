// The Machine Formats dialog's page "Advanced": chenille, borer, changeover
// and penetration settings.
#pragma once
#include "broskel/MFPropertyPage.h"
#include "mfc/CControls.h"
#include "mfc/CString.h"

class BROSKEL_API MFAdvancedPage : public MFPropertyPage {
    DECLARE_DYNAMIC(MFAdvancedPage)
public:
    MFAdvancedPage();

    // Direction 0 shows the current options (chenille fields only with
    // chenille support, the needle only with a borer needle); 1 takes them
    // back, corrected, marking the sheet modified when one differs. 1 when
    // done, 0 without a sheet or when reading failed.
    int transferOptions(int direction) override;
    // Binds the needle spin to its edit with its range.
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* dx) override;

    CEdit maxLengthEdit, minLengthEdit, angleEdit, borerOffsetEdit, needleEdit;
    CSpinButtonCtrl needleSpin;
    CStatic needleLabel;
    CComboBox changeoverCombo, penetrationCombo;

protected:
    void OnSelchangeChangeover();

private:
    DECLARE_MESSAGE_MAP()
};
