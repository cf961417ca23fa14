// What the stitch layer needs of stitch editing, built later: the commands
// that delete and add stitches. Each is set by
// the subsystem that builds it (until then by the test stubs); without one,
// the step that needed it does nothing.
#pragma once
#include "yarrick/PStitch.h"
#include <functional>
#include <vector>

class PchWin;
class PCommand;
struct PStitch;
using PStcNode = PStitch;
class PStcSelection;

struct StitchSeams {
    // The undoable command that deletes the selected stitches; the caller's.
    std::function<PCommand*(PchWin*, PStcSelection*)> deleteStitches;
    // The undoable command that inserts the stitches at the node; the
    // caller's.
    std::function<PCommand*(PchWin*, PStcNode*, const std::vector<PStitch>&)> addStitches;
};

// The process's seams.
StitchSeams& stitchSeams();
