// A stitch file merged into a design window's design: read, centred on the
// placement point and cut into stitch segments or recognised as outlines,
// its threads merged into the design's palette, all as one command.
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"
#include "corvane/PBaseCmd.h"
#include "firrow/StitchOptions.h"

class PMetaCmd;
class StoOptions;
class UnifiedWindow;

// Marks the window's design as holding stitches from a stitch file while it
// stands; undo clears the mark, whatever it was before.
class PStitchSourceCmd : public PBaseCmd {
public:
    explicit PStitchSourceCmd(UnifiedWindow* window);
    int execute() override;
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

private:
    UnifiedWindow* window_;  // not owned
};

// The command that merges the stitch file at path with the centre of its
// stitches on at (design units): a colour-change command segment first when
// asked, then the file as one merged stitch block (options' type 0; with
// alignStart its first stitch goes on at instead, and the block keeps the
// machine format), its stitch segments (type 1) or recognised outlines
// (type 2). Null, changing nothing, when the file cannot be read (683 or
// 1842 is shown), when it yields no segment or its stitches placed there
// would leave the 16-bit stitch range.
PMetaCmd* buildMergeStitchFileCommand(UnifiedWindow* window, const DPoint& at, const PString& path,
                                      const StoOptions& options, int colourChangeFirst, int alignStart,
                                      const PString& machineFormatName, const StitchOptions& stitchOptions,
                                      int insertFlag);
