// The one command through which new segments enter a design undoably: the
// caller makes the segments and hands them over; executing puts them into
// the window's design (at their own indices, or one after another from an
// index, or range by range), makes their stitches and tells the observers;
// undoing takes the same segments out again.
#pragma once
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include <list>
#include <memory>
#include <vector>

class GenericSegment;

class AddSegListCmd : public PBaseCmd {
public:
    // Segments first .. last (positions in the command's list, both
    // included) go in one after another from insertIndex.
    struct SegmentRange {
        int insertIndex = 0;
        int first = 0;
        int last = 0;
    };

    // Every constructor takes over the segments that are in no design: the
    // command owns them while they are out of the design (before the first
    // execution and after an undo) and frees them with itself; the design
    // owns them while they are in it. An index of -1 puts each segment back
    // at its own index (clamped to the design).
    AddSegListCmd(IDesignWin* window, GenericSegment* segment);
    AddSegListCmd(IDesignWin* window, int index, GenericSegment* segment, int deferGeneration);
    AddSegListCmd(IDesignWin* window, const PList<GenericSegment*>& segments);
    AddSegListCmd(IDesignWin* window, int index, const PList<GenericSegment*>& segments);
    AddSegListCmd(IDesignWin* window, int index, const PList<GenericSegment*>& segments, int usesCommandData,
                  int deferGeneration);
    AddSegListCmd(IDesignWin* window, std::list<SegmentRange> ranges, const PList<GenericSegment*>& segments,
                  int deferGeneration);
    ~AddSegListCmd() override;
    AddSegListCmd(const AddSegListCmd&) = delete;
    AddSegListCmd& operator=(const AddSegListCmd&) = delete;

    // Puts the segments in: 1, or 0 (nothing changed) when the window is no
    // unified design window. Observers hear 258 and, unless generation is
    // deferred and when a segment is not locked, 256.
    int execute() override;
    // Takes the segments out again (260); 1.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when a segment lands where connection stitches were edited by hand.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }

    const PList<GenericSegment*>& getSegments() const { return segments_; }

private:
    void takeOver();
    // Lets go of the segments the design took.
    void releaseInserted();

    IDesignWin* window_;  // not owned
    PList<GenericSegment*> segments_;
    std::vector<std::unique_ptr<GenericSegment>> owned_;
    int insertIndex_ = -1;
    std::list<SegmentRange> ranges_;
    int useRanges_ = 0;
    int usesCommandData_ = 1;
    int deferGeneration_ = 0;
    StitchGenState stitchGenState_;
    UnifiedCommandMap commandData_;
};
