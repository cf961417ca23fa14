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
    // Carries out a command of the stitch layer's menus (machine commands,
    // thread changes, group commands): 1 when handled.
    std::function<int(PchWin*, int id, long param)> layerCommand;
    // Whether layerCommand carries out the command id.
    std::function<int(int id)> handlesLayerCommand;
};

// The process's seams.
StitchSeams& stitchSeams();
