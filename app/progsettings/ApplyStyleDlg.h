// The Apply Style dialog: picks a stored style, or "Reset", for the
// selected segments. It only chooses; its caller applies the choice.
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "besko/PString.h"
#include "mfc/CControls.h"
#include "mfc/CWnd.h"

class PFStyle;

class ApplyStyleDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    enum { IDD = 7030, IDC_STYLE_LIST = 7071 };
    // The result is emptied; on OK it holds the chosen style's id, or the
    // reset entry's text, or stays empty when the name matched no style.
    explicit ApplyStyleDlg(PString* result);
    ~ApplyStyleDlg() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectionChanged();

    CButton okButton;
    CListBox styleList;
    PString* result;
    PList<PHandle<PFStyle>> styles;
};
