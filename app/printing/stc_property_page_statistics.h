// The Statistics page of the design properties sheet: the stitch-length
// grid, its "Set default range" and "Recalculate" buttons; OK keeps the
// grid's bounds in the design.
#pragma once
#include "mfc/CGdi.h"
#include "mfc/CPropertySheet.h"
#include "printing/CStatisticsGrid.h"

class PWindowObject;

class stc_property_page_statistics : public CPropertyPage {
    DECLARE_MESSAGE_MAP()
public:
    explicit stc_property_page_statistics(PWindowObject* window);
    ~stc_property_page_statistics() override;
    // Attaches the grid (which fills itself); FALSE without a window.
    BOOL OnInitDialog() override;
    // The grid's bounds into the design.
    void OnOK() override;
    void OnSetDefaultRange();
    void OnRecalculate();

    CStatisticsGrid statisticsGrid;

private:
    PWindowObject* window;
    CFont gridFont;
    int attached_ = 0;
};
