// The Commands bar's "End Lock": the last selected segment (in design
// order) ends with a lock: its locks become "End" and its lock stitch the
// first kind, as one undoable command. The tool never stays current.
#pragma once
#include "corvane/PTool.h"

class PEndLockTool : public PTool {
public:
    PEndLockTool() = default;
    // Null: the work is done on activation.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int processEvent(PEvent&, int& done) override {
        done = 0;
        return 0;
    }
    void cleanup(int) override {}
    // Sets the end lock (or nothing when the segment has no such settings);
    // always 0.
    int beforeActivation() override;
};
