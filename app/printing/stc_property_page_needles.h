// The Needles page of the design properties sheet: one row per colour block
// in sewing order with its thread colour, length, stitch count, maker and
// code, and a comment the user types per row. The comments are kept in the
// design's notes as needle-comment tag lines, changed through an undoable
// command.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "mfc/CPropertySheet.h"
#include "printing/CThreadGrid.h"

class PWindowObject;
class UnifiedDesign;

class stc_property_page_needles : public CPropertyPage {
public:
    explicit stc_property_page_needles(PWindowObject* window);
    ~stc_property_page_needles() override;

    // Fills the grid from the design; TRUE.
    BOOL OnInitDialog() override;
    // Stores the comments in the design's notes (nothing on a view-only
    // window): the rows' comments replace the needle-comment lines of the
    // rows the grid shows; lines of other rows stay.
    void OnOK() override;

    // The grid's rows, and a cell's text (empty outside the grid).
    int rowCount() const { return rows_; }
    PString cellText(int col, int row) const;
    int isFilled() const { return filled_; }

    CThreadGrid threadGrid;

private:
    UnifiedDesign* design() const;
    PWindowObject* window;
    int rows_ = 0;
    int filled_ = 0;
    int viewOnly_ = 0;
};
