// What a compound segment's client answers about its parts, so that the
// segment can be broken up or others combined into it: its slice lines and
// exit, its satin columns, its fill polygons and wave, and the sequins placed
// by hand on one of its sub-paths. Each query answers through the references
// it was made with; a client's query answers 0, or 1 when it cannot.
#pragma once
#include "jorlane/StitchClient.h"
#include "umbrel/SequinPoints.h"
#include "vantrow/SatinRenderShape.h"
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

// The client's slice lines with their tags, in the client's order.
class StitchClientQuery_GetSliceLines : public StitchClientQuery {
public:
    explicit StitchClientQuery_GetSliceLines(StitchClientAngleLineList& out) : lines(out) {}
    StitchClientAngleLineList& lines;
};

// Where the client ends: its exit's place on the path and its point. A
// client whose exit has no place cannot answer.
class StitchClientQuery_GetExitPoint : public StitchClientQuery {
public:
    StitchClientQuery_GetExitPoint(StitchClientPathPosition& pos, DPoint& p) : position(pos), point(p) {}
    StitchClientPathPosition& position;
    DPoint& point;
};

// The satin columns of a satin-path or fur-stitch client on the path: the
// paths taken two by two as the two rails of a column (a last path without
// a partner a column of one rail), each with the angle lines across it and
// those of them that turn a corner.
class StitchClientQuery_GetColumns : public StitchClientQuery {
public:
    StitchClientQuery_GetColumns(const StitchClientPath& p, std::list<SatinRenderShape>& out,
                                 std::vector<int>& singleCurve)
        : path(p), columns(out), singleCurveFlags(singleCurve) {}
    const StitchClientPath& path;
    std::list<SatinRenderShape>& columns;
    // One flag per column: 1 when it is given by its first rail alone.
    std::vector<int>& singleCurveFlags;
};

// The polygons a fill forms on the path (each an outline and the holes
// inside it, StitchClientPath::getPolygons) and the fill's angle.
class StitchClientQuery_GetPolygons : public StitchClientQuery {
public:
    StitchClientQuery_GetPolygons(const StitchClientPath& p, std::list<std::list<PBezierCurve>>& out, double& angle)
        : path(p), polygons(out), fillAngle(angle) {}
    const StitchClientPath& path;
    std::list<std::list<PBezierCurve>>& polygons;
    double& fillAngle;
};

// A wave fill's wave: its number and its first and second wave line (each
// with its count of triples; 0 for none).
struct StitchClientWaveData {
    double value = 0;
    int firstCount = 0;
    std::vector<SimplePathLocationTriple> first;
    int secondCount = 0;
    std::vector<SimplePathLocationTriple> second;
};
class StitchClientQuery_GetWave : public StitchClientQuery {
public:
    explicit StitchClientQuery_GetWave(StitchClientWaveData& out) : wave(out) {}
    StitchClientWaveData& wave;
};

// The sequins placed by hand on one sub-path of the path, in order; only a
// sequin client answers.
class StitchClientQuery_GetFreeplaceSequins : public StitchClientQuery {
public:
    StitchClientQuery_GetFreeplaceSequins(const StitchClientPath& p, const SimplePath* sub,
                                          std::vector<SequinPointData>& out)
        : path(p), subPath(sub), sequins(out) {}
    const StitchClientPath& path;
    const SimplePath* subPath;
    std::vector<SequinPointData>& sequins;
};

// The outlines an applique's stages sew along: each path of the client path
// that has a curve, as (its index, its curve), in path order. 0, or -1 when
// no path has a curve (the list then empty).
int32_t getAppliqueOutlines(const StitchClientPath& path, std::list<std::pair<int, PBezierCurve>>& outlines);
