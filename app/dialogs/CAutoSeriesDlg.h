// "Connect Shapes": how the selected open shapes are connected into series:
// closed or not, combined into one shape per chain or kept one per shape,
// keeping each shape's colour and segment type. Combining excludes both
// "preserve" choices and the other way round: the dialog unchecks and
// disables the excluded boxes as the user clicks. The caller may set the four
// options before running it and reads them after OK.
#pragma once
#include "mfc/CControls.h"

class CAutoSeriesDlg : public CDialog {
public:
    enum {
        IDD = 7007,
        IDC_CLOSE_SHAPES = 1000,
        IDC_COMBINE_SHAPES = 1001,
        IDC_PRESERVE_COLORS = 1002,
        IDC_PRESERVE_SEGMENT_TYPES = 1003
    };
    explicit CAutoSeriesDlg(CWnd* parent = nullptr);

    CButton m_preserveColorsButton;
    CButton m_combineButton;
    CButton m_preserveTypesButton;
    int m_closeShapes = 0;
    int m_combineShapes = 1;
    int m_preserveColors = 0;
    int m_preserveSegmentTypes = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCombineShapes();
    void OnPreserveColors();
    void OnPreserveSegmentTypes();
    DECLARE_MESSAGE_MAP()

private:
    // Unchecks and disables the two "preserve" boxes, or enables them.
    void excludePreserve(bool exclude);
    // Unchecks and disables "Combine Shapes", or enables it.
    void excludeCombine(bool exclude);
    void onPreserveClicked();
};
