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
#include <unordered_map>
#include <vector>

class AddSegListCmd;
class CreateSimplePathCommand;
class DozWin;
class PathSeg;
class StitchClientBase;
class StitchClientFactory;
class StitchClientPostProcessFactory;

// What one new segment is made of until the design takes it: its entered
// paths and the client made for them.
struct EnteredSegmentParts {
    std::list<std::unique_ptr<CreateSimplePathCommand>> paths;
    std::unique_ptr<StitchClientBase> client;
    ~EnteredSegmentParts();
    // The design keeps the paths and the client from the first insertion
    // on (segments, copies and mementos refer to them).
    void handToDesign(DozWin* window);
};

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
    EnteredSegmentParts parts_;
    PSetBag settings_;
    int needle_ = 1;
    // Declared last: destroyed first, with a segment it still owns, before
    // the paths and the client that segment refers to.
    std::unique_ptr<AddSegListCmd> insert_;
};

// Several segments at once, one per group of paths a shape delivered, in one
// insertion.
class MultiplePathSegCreator : public PunchCmd {
public:
    MultiplePathSegCreator(DozWin* window, StitchClientFactory* factory, StitchClientPostProcessFactory* postProcess);
    ~MultiplePathSegCreator() override;
    MultiplePathSegCreator(const MultiplePathSegCreator&) = delete;
    MultiplePathSegCreator& operator=(const MultiplePathSegCreator&) = delete;

    // Builds the segment from the paths (taken in every case) with the
    // settings (copied); a needle below 1 means the window's current needle
    // plus one. 1, or 0 when the segment is null or a step failed (the
    // segment is then the caller's and no part of the command).
    int addPathSeg(PathSeg* segment, const PList<PSetting*>* settings, const std::list<CreateSimplePathCommand*>& paths,
                   int needle);
    // The client made for the segment; null for a segment not of this
    // command.
    StitchClientBase* getStitchClientOf(const PathSeg* segment) const;
    void clearNeedles() { needles_.clear(); }

    // Inserts every segment, each on its needle (the window's current needle
    // plus one past the needle list): 1; 0 without segments.
    int execute() override;
    int undo() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    int canPreserveStcEdits() override;
    int getStcEditWarningType() override { return 0; }

    int getNumSegments() const { return segments_.length(); }

private:
    DozWin* dozwin_;
    StitchClientFactory* factory_;
    StitchClientPostProcessFactory* postProcess_;
    std::vector<int> needles_;
    PList<PathSeg*> segments_;
    PList<StitchClientBase*> clients_;
    // Each segment's client at once, however many segments there are.
    std::unordered_map<const PathSeg*, StitchClientBase*> clientOf_;
    std::vector<std::unique_ptr<EnteredSegmentParts>> parts_;
    std::vector<std::unique_ptr<PSetBag>> settings_;
    // Owned until the insert command is made (it then owns them while they
    // are out of the design).
    std::vector<std::unique_ptr<PathSeg>> pending_;
    std::unique_ptr<AddSegListCmd> insert_;
};

// Builds one segment: executes the path commands and gives their paths to
// the segment, makes the client with the factory from the paths, gives the
// segment the settings, and applies the post-process of the factory for the
// stop of the path segment before the insert position. The client made
// (kept in parts), or null when a step failed. A post-process factory that
// makes nothing fails the build only when failWithoutPostProcess is set.
StitchClientBase* buildEnteredSegment(DozWin* window, PathSeg& segment, EnteredSegmentParts& parts,
                                      const PList<PSetting*>& settings, StitchClientFactory* factory,
                                      StitchClientPostProcessFactory* postProcess, int failWithoutPostProcess);
