// The list that chooses how stitch files come into the program: as stitch
// segments, converted to outlines, or (when merging) as a plain stitch file.
// It reads and writes the recognition type of its options and enables the
// options button only for a type that uses options.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "corvane/corvane_export.h"
#include "firrow/PDiskFileFormat.h"
#include "mfc/CControls.h"

class StoOptions;

class CORVANE_API CStoTypeList : public CComboBox {
public:
    // Options and button are not owned and may be null; opening nonzero for
    // the open dialog, 0 for merging.
    CStoTypeList(StoOptions* options, CButton* optionsButton, int opening);
    CStoTypeList(const CStoTypeList&) = delete;
    CStoTypeList& operator=(const CStoTypeList&) = delete;
    // Forgets the options; nothing is freed.
    ~CStoTypeList() override;

    // Fills the list for the mode and shows the options' type.
    void Initialize();
    // Shows the options' current type.
    void RefreshOptions();
    // Whether the format allows recognition (all but 32 to 34); with apply,
    // also enables or disables the list and the button.
    int FilterFormat(PDiskFileFormat format, int apply);
    // FilterFormat of the extension's format.
    int FilterExt(const PString& extension, int apply);
    // Whether any format of the list allows recognition; with apply, the list
    // and the button are enabled exactly then.
    int FilterFormats(const PList<PDiskFileFormat>& formats, int apply);

protected:
    // Writes the chosen type into the options.
    void OnSelChanged();
    DECLARE_MESSAGE_MAP()

private:
    void enableButton(BOOL on);

    int opening_;
    StoOptions* options_;
    CButton* button_;
    int plainMerge_ = -1;
    int stitchSegments_ = -1;
    int outlines_ = -1;
};
