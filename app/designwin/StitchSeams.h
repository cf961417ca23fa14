// What the stitch layer needs of stitch editing, built later: the commands
// that delete and add stitches. Each is set by the program at start-up
// (app/shell); without one, the step that needed it does nothing.
#pragma once
#include "besko/PGUIDWrapper.h"
#include "yarrick/PStitch.h"
#include <functional>
#include <vector>

class PchWin;
class PCommand;
struct PStitch;
using PStcNode = PStitch;
class PStcSelection;

// A sequin a machine command carries, as the stitch records it: the shape's
// number, the radii and hole in the stitch's sequin unit, the needle, whether
// it resizes proportionally and its angle.
// A new record is the plain sequin: a circle of 7 mm radius with a hole of
// 1 mm radius, on needle 1.
struct StitchSequinParams {
    int shape = 1;  // the circle
    int xRadius = 70, yRadius = 70;
    int holeRadius = 10;
    int needle = 1;
    int proportional = 1;  // 1: the sequin resizes proportionally
    int angle = 90;        // degrees
};

// A sequin as the command dialog's "Settings..." defines it: the shape, the
// size and hole in fifths of a millimetre, the needle.
struct SequinChoice {
    PGUIDWrapper shape = PGUIDWrapper::circle();
    double size = 0, holeSize = 0;
    int needle = 0;
    // As the stitch records it: the size is both radii, truncated.
    StitchSequinParams asStitchParams() const;
};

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
    // A drop-sequin command (713, 716: the first or second sequin) or
    // insertion (813, 814) at the current stitch or on the stitch
    // selection, logged together with the change of the sequin settings of
    // the segment holding the current stitch: 1 when logged.
    std::function<int(PchWin*, int id, const SequinChoice& first, const SequinChoice& second)> sequinCommand;
    // The undoable command that splits the segment of the current stitch
    // there; the caller's.
    std::function<PCommand*(PchWin*)> makeSplitAtStitchCmd;
};

// The process's seams.
StitchSeams& stitchSeams();
