// The undoable replacement of one path segment's list of stitch types. The
// command keeps the segment's old list and the new one, and the sets of
// clients the new list adds and drops; execute installs the new list and
// regenerates the segment's stitches, undo puts the old list back (with the
// segment's fresh-artwork mark) and selects the segment alone.
#pragma once
#include "besko/PHashTable.h"
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include <set>

class PathSeg;
class StitchClientBase;

class PathSegStitchClientListCmd : public PBaseCmd {
public:
    typedef PList<PHashablePointer<StitchClientBase>> ClientList;
    typedef std::set<PHashablePointer<StitchClientBase>> ClientSet;

    // Copies the lists and sets; the window and segment are not owned. The
    // command starts not applied.
    PathSegStitchClientListCmd(IDesignWin* window, PathSeg* segment, const ClientList& newList, const ClientSet& added,
                               const ClientSet& deleted);
    ~PathSegStitchClientListCmd() override;
    PathSegStitchClientListCmd(const PathSegStitchClientListCmd&) = delete;
    PathSegStitchClientListCmd& operator=(const PathSegStitchClientListCmd&) = delete;

    // Installs the new list: 1.
    int execute() override;
    // Puts the old list back: 1, or 0 (nothing changed) without a unified
    // design window.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    int isApplied() const { return notApplied_ == 0; }
    const ClientList& getOldList() const { return oldList_; }
    const ClientList& getNewList() const { return newList_; }

private:
    void tellViews();

    IDesignWin* window_;
    PathSeg* segment_;
    ClientList oldList_;
    ClientList newList_;
    ClientSet added_;
    ClientSet deleted_;
    int freshArtwork_;
    int notApplied_ = 1;
    StitchGenState state_;
    UnifiedCommandMap map_;
};
