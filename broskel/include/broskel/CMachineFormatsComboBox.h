// The combo box of machine formats that the host programs' dialogs attach to
// a combo-box control of their own: every stored format (the default marked
// " <default>"), the design's own format as an entry " <from design>" when
// no stored format of its name holds equal options, and filters by the disk
// file format being opened or saved. Results: 0 success, 6 no window, 87 a
// bad argument, else the store's answer.
#pragma once
#include "broskel/BroskelApi.h"
#include "firrow/StitchOptions.h"
#include "mfc/CControls.h"

class CMachineFormatsEditButton;

class BROSKEL_API CMachineFormatsComboBox : public CComboBox {
    DECLARE_DYNAMIC(CMachineFormatsComboBox)
public:
    CMachineFormatsComboBox();
    // Forgets the edit button.
    ~CMachineFormatsComboBox() override;

    // Refills the list with every stored format and selects the design's
    // entry, else the default's.
    int Initialize();
    // Sets the design's format (an empty name without options clears it); the
    // list is not refilled.
    int SetDesignFormat(const CString& name, StitchOptions* options);
    // The design entry's text and options (empty and default when none): 0.
    int GetDesignFormat(CString& name, StitchOptions& options);
    // The selected entry's format name and options (empty and default with
    // no selection); a stored format that cannot be loaded answers the
    // store's error and leaves both outputs as they were.
    int GetSelectedFormat(CString& name, StitchOptions& options);
    // 1 when the design's entry is selected.
    int IsDesignFormatSelected();
    // Refills with the formats compatible with the disk file format and
    // selects the best; the product's own design formats are handled by
    // FilterVorFormats.
    int FilterCompatibleFormats(PDiskFileFormat format, int openFlag, int keepDisabled);
    // The same for a file, by its content: 87 for an empty name.
    int FilterCompatibleFormats(const CString& fileName, int openFlag);
    // The product's own design formats (19, 31 to 34, 48).
    int FilterVorFormats(PDiskFileFormat format, int openFlag);
    // One disabled entry for several designs at once: 87 for flag 0.
    int FilterMultipleFormats(int flag);
    // The button that the combo enables and disables (not owned): 0.
    int AssignEditButton(CMachineFormatsEditButton* button);
    // The last compatible-format filter: 0.
    int GetFormatFilterSettings(int& filterActive, PDiskFileFormat& format, int& openFlag);

private:
    void enableEditButton(BOOL enable);
    void disableBoth();
    int selectText(const CString& text);
    CString selectedText();

    CString designEntry_;
    StitchOptions designOptions_;
    CString defaultSuffix_, designSuffix_;
    int filterActive_ = 0;
    int openFlag_ = 0;
    PDiskFileFormat filterFormat_ = PDFF_TVX;
    CMachineFormatsEditButton* editButton_ = nullptr;  // not owned
};
