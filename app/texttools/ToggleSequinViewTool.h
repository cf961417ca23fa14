// The tool behind "Toggle Sequin View": activating it flips the active
// design window's sequins-with-gravity switch (stored in the state profile)
// and repaints it; it never stays active, so the previous tool goes on.
#pragma once
#include "corvane/PTool.h"

class ToggleSequinViewTool : public PTool {
public:
    ToggleSequinViewTool() = default;
    ~ToggleSequinViewTool() override;
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // Every event is used up.
    int processEvent(PEvent& e, int& done) override;
    void cleanup(int) override {}
    // Flips the switch of the active design window; answers 0 so that the
    // tool is not kept.
    int beforeActivation() override;
    // Repaints the active design window.
    void afterActivation() override;
    int isStitchTool() override { return 1; }
    void setActiveWindow(PWindowObject* w) override;
};
