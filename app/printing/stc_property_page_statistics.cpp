/*
 * Connects the statistics grid to its property page: the grid is built on the window, attached
 * when the dialog starts and asked to store its ranges on OK, while both button messages go
 * straight to it.
 */
#include "printing/stc_property_page_statistics.h"
#include "printing/PropertyTemplates.h"

using namespace proptemplates;

BEGIN_MESSAGE_MAP(stc_property_page_statistics, CPropertyPage)
ON_BN_CLICKED(IDC_SET_DEFAULT_RANGE, OnSetDefaultRange)
ON_BN_CLICKED(IDC_RECALCULATE, OnRecalculate)
END_MESSAGE_MAP()

stc_property_page_statistics::stc_property_page_statistics(PWindowObject* w)
    : CPropertyPage(kStatisticsPage), statisticsGrid(w), window(w) {
    registerTemplates();
}

stc_property_page_statistics::~stc_property_page_statistics() { window = nullptr; }

BOOL stc_property_page_statistics::OnInitDialog() {
    if (!window) return FALSE;
    CPropertyPage::OnInitDialog();
    attached_ = statisticsGrid.AttachGrid(this, IDC_STAT_GRID) ? 1 : 0;
    return TRUE;
}

void stc_property_page_statistics::OnOK() {
    // Ranges are stored only from an attached grid; the base class handles OK either way.
    if (attached_) statisticsGrid.storeRanges();
    CPropertyPage::OnOK();
}

void stc_property_page_statistics::OnSetDefaultRange() { statisticsGrid.saveDefaultRanges(); }
void stc_property_page_statistics::OnRecalculate() { statisticsGrid.recalculate(); }
