// The Machine Formats dialog's first page, "Format": the format to edit
// chosen from the stored ones, saved under a name, deleted or made the
// default; its stitch lengths and how blank stitches are kept.
#pragma once
#include "broskel/MFPropertyPage.h"
#include "mfc/CControls.h"
#include "mfc/CString.h"

class BROSKEL_API MFMainPage : public MFPropertyPage {
    DECLARE_DYNAMIC(MFMainPage)
public:
    MFMainPage();

    // Direction 0 shows the current options (lengths in millimetres); 1 takes
    // the controls' values, corrected (limits and the lengths' order) and
    // shown again at once. 1 when done, 0 without a sheet.
    int transferOptions(int direction) override;
    // The base's, then the list of formats: 1.
    BOOL OnInitDialog() override;
    // Takes the controls' values, then the base's.
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* dx) override;

    CButton saveAsButton, makeDefaultButton, deleteButton;
    CComboBox formatCombo;
    CString machineTypeText, maxLengthText, minLengthText, jumpSplitText;
    int ignoreMinimumLength = 0;
    CString defaultEntry, defaultSuffix;

protected:
    void OnSelchangeFormat();
    void OnMakeDefault();
    void OnSaveAs();
    void OnDelete();
    void OnNever();
    void OnAlways();
    void OnAtCommands();

    // Fills the list from the sheet's state and selects the current format's
    // entry, loading it when the sheet edits something else.
    void fillFormatList();
    // Moves the default suffix from the old default's entry to the new one's.
    void markDefaultEntry(CString newDefault);
    // The blank-stitch radios to (0) or from (1) the current options.
    void transferPreserveBlanks(int direction);
    // Asks whether unsaved edits may go: true for OK.
    bool confirmDiscardChanges();

private:
    CString currentEntry() const;
    void selectEntry(const CString& text);
    // The entry reading exactly the text, or -1.
    int findExact(const CString& text) const;
    void enableAtCommands(BOOL enable);
    DECLARE_MESSAGE_MAP()
};
