// Fit to Window and Fit Selection to Window: the whole design, or the
// selection, fills the active window, at activation; the tool hands back at
// once.
#pragma once
#include "corvane/PTool.h"

class PFitWinTool : public PTool {
public:
    // selection: 1 fits the selection, 0 the whole design.
    explicit PFitWinTool(int selection) : selection_(selection) {}
    // Null: viewing makes no command.
    PCommand* makeCommand(PEvent& e) override;
    // Every event ends the tool.
    int processEvent(PEvent& e, int& done) override;
    void cleanup(int flag) override;
    // Fits and forgets the zoom history; 0 (back to the tool before).
    int beforeActivation() override;
    int isStitchTool() override { return 1; }
    int zoomsAndReturns() override { return 1; }
    void setActiveWindow(PWindowObject* w) override;
    int fitsSelection() const { return selection_; }
    int isBusy() const { return busy_; }

private:
    int busy_ = 0;
    int selection_;
};
