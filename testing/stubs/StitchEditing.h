// Stand in for stitch editing until it is built: the command that inserts
// stitches at a node (StubAddStitchesCmd), which undoes exactly and records
// what it was made with ("stubs", "StubAddStitchesCmd"). Deleting stitches is
// the real command's, the clipboard the real stitch clipboard.
#pragma once
#include "corvane/PBaseCmd.h"
#include "yarrick/PStitch.h"
#include <vector>

class PchWin;
struct PStitch;
using PStcNode = PStitch;
class PStcSelection;

class StubAddStitchesCmd : public PBaseCmd {
public:
    // The stitches go in before the node's index.
    StubAddStitchesCmd(PchWin* window, int index, const std::vector<PStitch>& stitches);
    int execute() override;
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

private:
    PchWin* window_;  // not owned
    int index_;
    std::vector<PStitch> stitches_;
};

// Makes the stitch layer use the stub above and the real stitch delete (call
// in each test that needs them: the seams return to none at every reset).
void installStitchEditingStubs();
