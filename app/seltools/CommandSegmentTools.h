// The tools of the Commands bar: inserting a trim command at the end of the
// design, and the end lock.
#pragma once
#include "corvane/PTool.h"
#include "tamsic/tamsic.h"

class PCmdTool : public PTool {
public:
    PCmdTool();
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // The settings of the command segments it inserts.
    void getAllSettingList(PList<PSetting*>& list) override;

private:
    PSetBag settings_;
};

class PEndLockTool : public PTool {
public:
    PEndLockTool() = default;
    PCommand* makeCommand(PEvent&) override { return nullptr; }
};
