// The delete commands: the segments of an outline selection, an embedded
// object of the canvas, and selected stitches of the stitch layer. What a
// command took out of the design is the command's while it stays executed
// and dies with it; undo gives it back to the design.
#pragma once
#include "designwin/PSite.h"
#include "editcmds/StateCmds.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include "yarrick/PStitch.h"
#include <map>
#include <memory>
#include <vector>

struct PStitch;
using PStcNode = PStitch;
class PStcSelection;

class PDeleteCmd : public PBaseCmd {
public:
    explicit PDeleteCmd(IDesignWin* window) : PBaseCmd(window), window_(window) {}
    int canUndo() override { return 0; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 0; }

protected:
    IDesignWin* window_;  // not owned
};

// Deletes the segments of a selection (copied at construction); undo puts
// each back at its former index and selects them.
class PDeleteGroupCmd : public PDeleteCmd {
public:
    PDeleteGroupCmd(IDesignWin* window, const PSelection& selection);
    ~PDeleteGroupCmd() override;
    // 0 without a unified design window.
    int execute() override;
    int undo() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    // The segments out of the design, owned by the command.
    int getDeletedCount() const { return static_cast<int>(deletedSegments_.size()); }

private:
    std::unique_ptr<PSelection> selection_;
    // Lowest former index first.
    std::vector<std::unique_ptr<GenericSegment>> deletedSegments_;
    std::map<const GenericSegment*, int> formerIndex_;
    StitchGenState stitchGenState_;
    UnifiedCommandMap commandData_;
};

// Deletes the canvas's selected embedded object; redo and undo find it again
// by its identifier.
class PDeleteOleObjectCmd : public PDeleteCmd {
public:
    explicit PDeleteOleObjectCmd(IDesignWin* window) : PDeleteCmd(window) {}
    // 0 when the object cannot be found.
    int execute() override;
    // 0 when the command is no longer undoable.
    int undo() override;
    int canUndo() override { return undoable_; }
    int canLog() override { return 1; }
    uint16_t getSiteId() const { return siteId_; }

private:
    uint16_t siteId_ = 0;
    PSiteRecord record_;
    int undoable_ = 1;
    int mayUseSelectedSite_ = 1;
};

// Where a deleted stitch belonged: a segment's own stitches or the
// connection before a segment, and its place there.
struct StitchPosition {
    GenericSegment* segment = nullptr;  // the owner; null for a connection
    int connection = -1;                // the segment the connection leads into
    int offset = 0;
};

class PDeleteStcCmd : public PPchStateCmd {
public:
    explicit PDeleteStcCmd(IDesignWin* window) : PPchStateCmd(window) {}
    int canUndo() override { return 0; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 0; }
};

// Deletes the selected stitches, the highest index first; undo puts them
// back, the lowest first, selects them and restores the hand-edited marks
// of their segments and connections.
class PDeleteStcGroupCmd : public PDeleteStcCmd {
public:
    // Records each selected stitch of the window's design by index; a node
    // not in the design is left out.
    PDeleteStcGroupCmd(IDesignWin* window, const PStcSelection& selection);
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    // The recorded stitch indices, ascending.
    std::vector<int> getIndices() const;

protected:
    int doExecute() override;
    int doUndo() override;

private:
    struct RemovedStitch {
        PStitch stitch;
        int removed = 0;  // the stitch is out of the design
        StitchPosition position;
        int hasPosition = 0;
        int wasModified = 0;
    };
    std::map<int, RemovedStitch> removedStitches_;
};

// The same for one stitch.
class PDeleteStcPointCmd : public PDeleteStcGroupCmd {
public:
    PDeleteStcPointCmd(IDesignWin* window, PStcNode* node);
};
