// The tool of the Commands bar that inserts a trim command at the end of the
// design.
#pragma once
#include "corvane/PTool.h"
#include "tamsic/tamsic.h"

class PCmdTool : public PTool {
public:
    PCmdTool();
    // Null until the tool's command work builds commands.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // The settings of the command segments it inserts.
    void getAllSettingList(PList<PSetting*>& list) override;

private:
    PSetBag settings_;
};
