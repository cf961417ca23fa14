// Commands that replace each of a recorded set of segments, in place, by the
// segments made of it, and undo that by putting the old segments back: text
// to segments, and stitches to outlines. The design change goes through the
// design's quick removal and insertion inside one unified segment command.
#pragma once
#include "corvane/PBaseCmd.h"
#include "fosmere/SegConvert.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include <list>
#include <memory>

class DozWinStitchClientDesignBuilder;
class GenericSegment;
class PSelection;

class PGConvertCmd : public PBaseCmd {
public:
    // Records the selection's segments and the window's insert index.
    PGConvertCmd(IDesignWin* window, const PSelection& selection);
    // An executed command frees the old segments (the design no longer
    // holds them); otherwise they are the design's.
    ~PGConvertCmd() override;
    PGConvertCmd(const PGConvertCmd&) = delete;
    PGConvertCmd& operator=(const PGConvertCmd&) = delete;

    // Replaces every recorded segment that converts, the highest design
    // index first; a segment that does not convert stays and leaves the
    // command. 1, also when nothing converted; 0 without a unified window or
    // with nothing recorded.
    int execute() override;
    // Takes the new segments out (they are freed), puts the old ones back
    // and the insert index as it was at construction; 1.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when the recorded segments' stitches or connections were edited by
    // hand.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }
    // 2 for stitch-to-outline segments of a design that keeps them; else 0.
    int getStcEditWarningType() override;

    const std::list<GenericSegment*>& getOriginals() const { return originals_; }
    const std::list<GenericSegment*>& getCreated() const { return created_; }

protected:
    // Appends the new segments made of the segment to made (the caller's);
    // nothing when the segment is not converted.
    virtual void convertSegment(GenericSegment* segment, std::list<GenericSegment*>& made) = 0;

    IDesignWin* window_;  // not owned
    std::list<GenericSegment*> originals_;
    std::list<GenericSegment*> created_;
    int savedInsertIndex_ = 0;
    StitchGenState genState_;
    UnifiedCommandMap commandData_;
};

// Text, embroidery text and TrueType text segments to one option of the
// conversion table; other segments stay.
class PGroupConvertCmd : public PGConvertCmd {
public:
    // Clears the window's selection (observers hear 256 with none).
    PGroupConvertCmd(IDesignWin* window, const PSelection& selection, const PConversionOption& target);

protected:
    void convertSegment(GenericSegment* segment, std::list<GenericSegment*>& made) override;

private:
    PConversionOption targetOption_;
};

// The stitches of each recorded segment that allows it become stitch-client
// outline segments, recognised with the options of the state profile.
class PGroupSTOCmd : public PGConvertCmd {
public:
    PGroupSTOCmd(IDesignWin* window, const PSelection& selection);
    ~PGroupSTOCmd() override;
    int getStcEditWarningType() override { return 1; }

protected:
    void convertSegment(GenericSegment* segment, std::list<GenericSegment*>& made) override;

private:
    std::unique_ptr<DozWinStitchClientDesignBuilder> builder_;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    int recognitionFlag_ = 0;
    double densityParameter_ = 0.0;
};
