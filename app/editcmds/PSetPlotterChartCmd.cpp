/*
 * Swaps a design's whole laser chart for a stored copy and keeps the displaced chart, so that undo
 * is a plain copy back.
 */
#include "editcmds/PSetPlotterChartCmd.h"
#include "fosmere/PDesign.h"

PSetPlotterChartCmd::PSetPlotterChartCmd(IDesignWin* window, PDesign* design,
                                         const PList<PSEITPlotterChartEntry>& chart)
    : PBaseCmd(window), design_(design), chart_(chart) {}

int PSetPlotterChartCmd::execute() {
    if (!design_) return 0;
    PList<PSEITPlotterChartEntry>& chart = design_->getSEITPlotterChart();
    // Saved at each execute, so a redo remembers the chart as it then stands.
    before_ = chart;
    chart = chart_;
    executed_ = true;
    return 1;
}

int PSetPlotterChartCmd::undo() {
    if (!design_ || !executed_) return 0;
    design_->getSEITPlotterChart() = before_;
    return 1;
}
