// Carrying a segment's places from its old outline to the one its shape now
// has: shape records as simple paths, a place as a fraction of a path's arc
// length and back, and which stitch types keep their start and stop.
#pragma once
#include "artwork/CCorelData.h"
#include "besko/PHashTable.h"
#include "besko/PList.h"
#include "jorlane/StitchClient.h"
#include "wendle/wendle.h"
#include <memory>
#include <vector>

// The record's subpaths as new simple paths, each vertex with the mode its
// handles make. A closed subpath's last node, which repeats the first,
// becomes the closing piece.
std::vector<std::unique_ptr<SimplePath>> shapeToSimplePaths(const CorelShape& record);

// The share of the path's length before the place (0 to 1); 0 for a path
// shorter than 0.000001, 1 for a place past its last vertex.
double relativeLengthOfPosition(const SimplePath& path, const SimplePathPosition& position);
// The place at that share of the path's length; the path's end (a closed
// path's first vertex again) when no piece reaches it; vertex 0,
// parameter 0 for a path of one vertex or no length.
SimplePathPosition positionAtRelativeLength(const SimplePath& path, double fraction);
// The place at the vertex and parameter; vertex 0, parameter 0 on a path of
// one vertex.
SimplePathPosition makePathPosition(const SimplePath& path, int index, double parameter);

// Whether a segment of the type keeps its start, and its stop, when its
// outline changes.
int typeHasStart(int type);
int typeHasStop(int type);

class GenericStitchClient;
class PathSeg;
class UnifiedDesign;

// Moves a place on a client's outline from an old path to the path that
// replaced it, by path: the place keeps its vertex and parameter.
class SimplePathRemapChangeInstruction {
public:
    // Maps the old paths to the new ones in step; paths past the end of
    // the shorter list stay unmapped.
    SimplePathRemapChangeInstruction(const PList<PHashablePointer<SimplePath>>& oldPaths,
                                     const PList<PHashablePointer<SimplePath>>& newPaths);
    // 1 moved onto the new path; 2 its path has no partner (left alone); 3
    // not a place on one of the old paths (left alone).
    int remapPosition(StitchClientPathPosition& position) const;

private:
    PList<PHashablePointer<SimplePath>> old_, new_;
};

// The index of the position's path in the client path's paths; -1 when it
// is on none of them. simplePathAt: the path at the index, or null.
int simplePathIndexOf(const StitchClientPath& path, const StitchClientPathPosition& position);
const SimplePath* simplePathAt(const StitchClientPath& path, int index);

// The stitch-type number a segment of the client type shows (7 "Satin
// Path", 9 "Complex Fill", 19 "Artwork" ...); -1 for a type this exchange
// has no rule for.
int segmentTypeOfClient(int clientType);

// The segment takes the record's outline (the design keeps the new paths)
// and keeps its clients, their settings, their fill and angle lines carried
// to the same share of the new outline's length, and its start and stop
// moved to the nearest places of the new outline where its type keeps
// them; client receives the first client (null without one). Answers 0, or
// 1 when the new paths cannot be assigned: the segment then stays exactly
// as it was.
int updateSegmentFromShape(UnifiedDesign& design, PathSeg& segment, const CorelShape& record, int32_t colour,
                           int filled, StitchClientBase*& client);

// The fill's angle line carried onto the new outline (when both ends lie on
// paths both outlines have), its fill angle kept as the old line's
// direction.
void remapComplexFillAngleLine(GenericStitchClient& client, const StitchClientPath& newPath,
                               const StitchClientPath& oldPath);
// The satin path's angle lines carried onto the new outline; with a
// different number of paths it keeps none.
void remapTatamiAngleLines(const GenericStitchClient& oldClient, GenericStitchClient& client,
                           const StitchClientPath& oldPath, const StitchClientPath& newPath);
