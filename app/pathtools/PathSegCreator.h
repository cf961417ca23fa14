// The undoable commands that put newly entered outlines into the design as
// path segments of one stitch type: everything (paths, stitch client,
// settings, the connection to the segment before) is built when the command
// is made; executing inserts the segments and gives them their needles,
// undoing takes them out again.
#pragma once
#include "editcmds/PunchCmd.h"
#include "tamsic/tamsic.h"
#include <list>
#include <memory>
#include <vector>

class AddSegListCmd;
class CreateSimplePathCommand;
class DozWin;
class PathSeg;
class StitchClientBase;
class StitchClientFactory;
class StitchClientPostProcessFactory;

// One segment from one or more entered paths.
class PathSegCreator : public PunchCmd {
public:
    // Takes the segment and the path commands. The settings are copied. With
    // the insert flag set, inserting only inserts (no stitches, no repaint).
    PathSegCreator(DozWin* window, PathSeg* segment, const PList<PSetting*>* settings,
                   const std::list<CreateSimplePathCommand*>& paths, StitchClientFactory* factory,
                   StitchClientPostProcessFactory* postProcess, int insertFlag);
    ~PathSegCreator() override;
    PathSegCreator(const PathSegCreator&) = delete;
    PathSegCreator& operator=(const PathSegCreator&) = delete;

    // Inserts the segment on its needle: 1; 0 (a repaint only) without
    // paths or without a built segment.
    int execute() override;
    // Takes the segment out: 1, or 0 when it was never built or inserted.
    int undo() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    int canPreserveStcEdits() override;
    int getStcEditWarningType() override { return 0; }

    StitchClientBase* getStitchClient() const { return client_; }
    PathSeg* getSegment() const { return segment_; }
    int getNeedle() const { return needle_; }

private:
    DozWin* dozwin_;
    PathSeg* segment_ = nullptr;        // owned through the insert command once built
    std::unique_ptr<PathSeg> pending_;  // owned until the insert command takes it
    StitchClientBase* client_ = nullptr;
    std::list<std::unique_ptr<CreateSimplePathCommand>> paths_;
    PSetBag settings_;
    int needle_ = 1;
    std::unique_ptr<AddSegListCmd> insert_;
};

// Builds one segment for a creator: executes the path commands and gives
// their paths to the design and the segment, makes the client with the
// factory, copies the settings in, and connects the client to the stop of
// the path segment before the insert position. The stitch client made, or
// null when a step failed.
StitchClientBase* buildEnteredSegment(DozWin* window, PathSeg& segment,
                                      const std::list<std::unique_ptr<CreateSimplePathCommand>>& paths,
                                      const PList<PSetting*>& settings, StitchClientFactory* factory,
                                      StitchClientPostProcessFactory* postProcess);
