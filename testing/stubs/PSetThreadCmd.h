// Stands in for the thread command of the outline editing commands until
// they are built: it gives the segment the thread at its index (a negative
// index adds the colour to the palette as a new thread first), undoes that
// exactly, and records each command made ("stubs", "PSetThreadCmd").
#pragma once
#include "corvane/PBaseCmd.h"
#include "kestrow/GColor.h"

class DozWin;
class GenericSegment;
class StitchClientBase;

class PSetThreadCmd : public PBaseCmd {
public:
    PSetThreadCmd(DozWin* window, GenericSegment* segment, StitchClientBase* client, int index, const GColor& colour);
    int execute() override;
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    int getIndex() const { return index_; }
    const GColor& getColour() const { return colour_; }

private:
    DozWin* window_;           // not owned
    GenericSegment* segment_;  // not owned
    int index_;
    GColor colour_;
    int oldNeedle_ = 0;
    int added_ = 0;
};

// Makes the outline layer build the stubs above (call in each test that
// needs them: the makers return to none at every test reset).
void installOutlineStubs();
