// Replaces a design's laser chart (the laser values of its needles) with an
// edited one, and puts the earlier chart back on undo: one edit of the
// laser settings dialog is one step of the window's undo.
#pragma once
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"
#include "fosmere/PSEITPlotterChart.h"

class IDesignWin;
class PDesign;

class PSetPlotterChartCmd : public PBaseCmd {
public:
    // The window (may be null) and the design are not owned.
    PSetPlotterChartCmd(IDesignWin* window, PDesign* design, const PList<PSEITPlotterChartEntry>& chart);
    // 1 when the chart was set; 0 without a design.
    int execute() override;
    // 1 when the earlier chart is back; 0 before an execute.
    int undo() override;
    int canUndo() override { return 1; }
    // Laser values change no stitch.
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

private:
    PDesign* design_;
    PList<PSEITPlotterChartEntry> chart_;
    PList<PSEITPlotterChartEntry> before_;
    bool executed_ = false;
};
