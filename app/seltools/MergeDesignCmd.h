// The one undoable command that merges a design loaded on its own into a
// window: every segment of the source, scaled from the source's units into
// the window's, moved by the offset (outlines exactly, stitches by whole
// stitch units, truncated), optionally behind a new command segment, with
// the source's palette merged for them first.
#pragma once
#include "besko/geometry.h"

class DozWin;
class PDesign;
class PMetaCmd;

// The source design is emptied (its segments then belong to the command);
// the caller still deletes it and owns the command until it logs it. With
// underCommandSegment a command segment (command 13, at the first segment's
// start, with its transform) goes in front. sourceFactor is the source's
// millimetres per design unit.
PMetaCmd* makeMergeDesignCmd(DozWin* window, PDesign* source, const DVector& offset, int underCommandSegment,
                             double sourceFactor);
