// Reshaping the window's selection through its box: one handle dragged to a
// point, every box point moved at once (with a scale for steil widths), one
// side moved by an offset; and closing the open shapes of the selected
// paths. None computes geometry of its own: the box form and the selection
// turn the moved box into the segments' change.
#pragma once
#include "editcmds/PSelCmd.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include "wexlin/PBoxFormHandles.h"
#include <set>
#include <utility>

class PathSeg;

class PMoveHandleCmd : public PSelCmd {
public:
    // With regenerate the command makes the selection's stitches itself.
    PMoveHandleCmd(IDesignWin* window, const PBoxFormHitToken& hit, const DPoint& from, const DPoint& to,
                   int regenerate);
    ~PMoveHandleCmd() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    // 1 without regeneration and steil widths to keep, else as PSelCmd.
    int canPreserveStcEdits() override;

protected:
    // 0 without a selection or for a token of no handle.
    int doExecute() override;
    int doUndo() override;

private:
    PBoxFormHitToken hit_;
    DPoint from_, to_;
    int regenerate_;
    std::unique_ptr<PSelectionMemento> memento_;
    StitchGenState stitchGenState_;
    UnifiedCommandMap commandData_;
};

class PMoveMultiHandlesCmd : public PSelCmd {
public:
    // The box points in order: corners 0 to 3, then the side handles; the
    // corners decide the box.
    PMoveMultiHandlesCmd(IDesignWin* window, const PList<DPoint>& from, const PList<DPoint>& to, double scale);
    ~PMoveMultiHandlesCmd() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }

protected:
    // 0 without a selection, or with fewer than three points listed.
    int doExecute() override;
    int doUndo() override;

private:
    int moveTo(int undoing);
    PList<DPoint> from_, to_;
    std::unique_ptr<PSelectionMemento> memento_;
};

class PMoveSideCmd : public PSelCmd {
public:
    // The side moves by to - from.
    PMoveSideCmd(IDesignWin* window, const PBoxFormHitToken& hit, const DPoint& to, const DPoint& from);
    ~PMoveSideCmd() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }

protected:
    // 0 without a selection or for a token of no side. On an envelope the
    // side bends and the outlines bend with it; otherwise the box stretches.
    int doExecute() override;
    int doUndo() override;

private:
    // Moves the side of the token by the offset (an envelope's side bends):
    // 0, or 1 for a token of no side.
    int moveSide(PBoxForm& box, double dx, double dy) const;
    PBoxFormHitToken hit_;
    DPoint to_, from_;
    std::unique_ptr<PSelectionMemento> memento_;
};

// Closes every open path of the selected path segments; undo reopens
// exactly those it closed.
class PCloseShapeCmd : public PSelCmd {
public:
    // Keeps the selection's path segments (the selection may go).
    PCloseShapeCmd(IDesignWin* window, PSelection* selection);
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    // 0 for an envelope selection, else as PSelCmd.
    int getStcEditWarningType() override;
    // 1 for an envelope selection, else as PSelCmd.
    int canPreserveStcEdits() override;
    // (segment, path) of each path the last execution closed.
    const std::set<std::pair<int, int>>& getClosedPaths() const { return closedPaths_; }

protected:
    int doExecute() override;
    int doUndo() override;

private:
    PList<PathSeg*> pathSegments_;
    std::set<std::pair<int, int>> closedPaths_;
};
