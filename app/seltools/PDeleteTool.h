// The delete tools: one thing at a time at the pointer. The delete cursor
// shows while the pointer is over something the tool can delete, and the
// left release there builds the delete command. The outline tool deletes a
// vertex (or other pickable part) of a selected segment, or without a
// selection the embedded object under the pointer; the stitch tool deletes
// the stitch under the pointer.
#pragma once
#include "besko/geometry.h"
#include "corvane/PTool.h"
#include "kestrow/PCursor.h"

class PDeleteTool : public PTool {
public:
    PDeleteTool();
    ~PDeleteTool() override;
    // The command of the last release; the caller owns it.
    PCommand* makeCommand(PEvent& e) override;
    // Nothing in the base.
    int processEvent(PEvent& e, int& done) override;
    // 0 without an active child; over an outline layer its handles are
    // refreshed. 1 otherwise.
    int beforeActivation() override;

protected:
    PCommand* pendingCommand_ = nullptr;
    PCursor deleteCursor_;
};
