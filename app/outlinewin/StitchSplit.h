// A flat stitch array cut into runs, each run becoming one design segment:
// stitch segments when a stitch file is merged, manual path segments when
// the outline save carries a design's stitch segments into the outline file.
// A run ends at a colour change, a trim or a stop; a changeover block is a
// run of its own; the connections between runs may become segments of their
// own. Nothing here is undoable: the callers put the segments into commands.
#pragma once
#include "besko/geometry.h"
#include "yarrick/PStitch.h"
#include <list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class GenericSegment;
class StoOptions;
class UnifiedDesign;

using StitchRunPairs = std::list<std::pair<int, int>>;
using SplitSegments = std::vector<std::unique_ptr<GenericSegment>>;

// Where a changeover block opening at stitch c really starts: walks back
// from c - 2 to the stitches around the one two before the changeover and
// moves runStart there (never below its value on entry).
void findChangeoverRunStart(std::span<const PStitch> stitches, int& runStart, int c);
// Where a changeover block closing at runEnd really ends: at the stitch
// before the next flagged or far one, three stitches later when the machine
// came back over its own trail, else where it was; the last stitch when the
// array ends first.
void findChangeoverRunEnd(std::span<const PStitch> stitches, int& runEnd);

// One stitch segment of stitches first..last (both inclusive) on needle
// needle (counted from 1). With keepConnections, the longest run of at least
// two jumps between the last connected stitch and first becomes a segment
// before it. Appends (first, last) to pairs and the segment to out; answers
// the segment, or null when the run holds nothing to keep. Indexes out of
// the array give null.
GenericSegment* createStitchSegFromStitches(std::span<const PStitch> stitches, int first, int last,
                                            StitchRunPairs& pairs, int needle, int keepConnections, int autoDetect,
                                            int& lastConnected, SplitSegments& out);

// One path segment through stitches first..last, its vertices at origin +
// scale x the stitch, stitched by a manual client that keeps the stitches.
// The paths belong to design. Answers the segment (appended to out) or null.
GenericSegment* createManualPathSegFromStitches(const DPoint& origin, std::span<const PStitch> stitches, int first,
                                                int last, UnifiedDesign& design, int needle, double scale,
                                                SplitSegments& out);

// Cuts the stitches from first on into stitch segments by the options
// (connections, auto-detect, sequins); the drop-sequin stitches take their
// sequin properties from the options, so the array changes. pairs is
// emptied and then holds each segment's (first, last).
void splitStitchesIntoStitchSegs(std::vector<PStitch>& stitches, StitchRunPairs& pairs, int first, SplitSegments& out,
                                 const StoOptions& options);
// Cuts the stitches from first on into manual path segments of design.
void splitStitchesIntoManualPathSegs(std::span<const PStitch> stitches, const DPoint& origin, int first, double scale,
                                     UnifiedDesign& design, SplitSegments& out);

// The stop command a segment ending at a trim (0, "Trim") or a stop (7,
// "Stop") gets, as a choice of the command list.
constexpr int kSplitStopTrim = 0, kSplitStopStop = 7;
