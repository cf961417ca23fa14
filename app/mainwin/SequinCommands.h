// The drop-sequin commands of the stitch layer's command dialog: the chosen
// sequin goes onto the stitch, and the segment holding the stitch takes the
// dialog's two sequins into its sequin settings, in one undoable step.
#pragma once
#include "besko/PList.h"
#include "designwin/StitchSeams.h"
#include "yarrick/PStitch.h"

class DesignWin;
class PSetting;
class UnifiedDesign;
using PStcNode = PStitch;

// The sequin run a stitch of a stitch segment belongs to, for the run
// markers placed around it. The start: walking back from the stitch before
// it to the segment's first stitch, a jump or a sequin end stops the walk
// (the run starts after it) and a drop sequin or a sequin start means the
// run already has its start (0); without a stop the run starts at the
// segment's first stitch. The end mirrors it. 1 and the list index, or 0
// (not a stitch segment's stitch, or the run is marked already).
int findSequinRunStart(const UnifiedDesign& design, const PStcNode* stitch, int& index);
int findSequinRunEnd(const UnifiedDesign& design, const PStcNode* stitch, int& index);
// The same in the design window's unified design; 0 without one.
int findSequinRunStart(DesignWin* window, const PStcNode* stitch, int& index);
int findSequinRunEnd(DesignWin* window, const PStcNode* stitch, int& index);

namespace mainwin {
// Changed copies (owned by the caller) of the settings of the list that
// describe sequins: sizes and holes in millimetres, shapes by name, threads
// by needle, and the stitch segment's pattern switched off. Settings with
// other labels, and those that cannot be copied, are left out.
PList<PSetting*> copySequinSettings(const PList<PSetting*>& settings, const SequinChoice& first,
                                    const SequinChoice& second);

// Sets the stitch layer's sequinCommand.
void installSequinCommands();
}  // namespace mainwin
