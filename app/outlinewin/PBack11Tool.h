// Back to 1:1: the design at its real size on the screen, centred on the
// design (and the backdrop image when one is shown), at activation; the tool
// hands back at once.
#pragma once
#include "corvane/PTool.h"

class PBack11Tool : public PTool {
public:
    // Null: viewing makes no command.
    PCommand* makeCommand(PEvent& e) override;
    // Every event ends the tool.
    int processEvent(PEvent& e, int& done) override;
    void cleanup(int flag) override;
    // Shows the active window at real size; 0 (back to the tool before).
    int beforeActivation() override;
    int isStitchTool() override { return 1; }
    int zoomsAndReturns() override { return 1; }
    void setActiveWindow(PWindowObject* w) override;
    int isBusy() const { return busy_; }

private:
    int busy_ = 0;
};
