// "Export Melco Condensed (CND)": which variant of the condensed format to
// write, the new one with complex fill or the compatible one. The answer is
// the user's profile value, kept as the user changes it.
#pragma once
#include "mfc/CControls.h"

// The user's choice: 1 the new format with complex fill (also without a
// user context), any other value the compatible one.
int getSaveComplexFill();
// Stores the choice in the user context; nothing without one.
void setSaveComplexFill(int on);

class CExportCNDDlg : public CDialog {
public:
    enum { kNewFormat = 1001, kCompatible = 1002 };
    static constexpr const char* kTemplateName = "EXPORTCND";
    explicit CExportCNDDlg(CWnd* parent);

protected:
    // Checks the stored choice.
    BOOL OnInitDialog() override;
    // "Save": stores the choice when it changed, then closes with IDOK.
    void OnOK() override;
};
