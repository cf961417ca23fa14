// The base of the Machine Formats dialog's pages: one operation moves values
// between the page's controls and the sheet's format being edited. A page
// without its sheet does nothing.
#pragma once
#include "broskel/BroskelApi.h"
#include "mfc/CControls.h"
#include "mfc/CPropertySheet.h"

class CMachineFormats;

class BROSKEL_API MFPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(MFPropertyPage)
public:
    explicit MFPropertyPage(UINT templateId);

    // Direction 1: the controls' values into the sheet's current options;
    // 0: the current options into the controls. 1 when done.
    virtual int transferOptions(int direction);

protected:
    // The sheet this page belongs to (its parent window), or null.
    CMachineFormats* sheet() const;
    // A number field: shown with "%i", read back as a decimal integer (0 for
    // a text that is no number).
    static void showNumber(CWnd& edit, int value);
    static int readNumber(const CWnd& edit);
    // The selected entry's text; empty with no selection.
    static CString selectedText(const CComboBox& combo);
};
