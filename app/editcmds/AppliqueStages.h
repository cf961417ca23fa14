// The stages of an applique's break-up: the placement run, the stop and
// frame-out after a stage, the tack-down, the cover border, the laser cut
// and the finish over the pieces made. None of them makes a segment yet:
// each answers the status kAppliqueStagePassed (positive, so the break-up
// goes on), leaves the list of new segments and the client as they were.
// The break-up reaches them through appliqueStages(), which a test may
// fill with stages of its own.
#pragma once
#include "besko/PHashTable.h"
#include "besko/geometry.h"
#include "orrimet/PBezier.h"
#include <cstdint>
#include <functional>
#include <list>
#include <utility>

class GenericSegment;
class PLabel;
class PathSeg;
class PathSegDesign;
class StitchClientBase;

// Every stage's answer: positive and not zero.
constexpr int32_t kAppliqueStagePassed = 0x20090001;

using AppliqueOutlines = std::list<std::pair<int, PBezierCurve>>;
using NewSegmentList = std::list<GenericSegment*>;

// scale: tenths of a millimetre per design unit. repeats: how often the
// stage sews. min and max: the segment's extent.
int32_t addAppliqueRunSegments(PathSeg* segment, PathSegDesign* design, NewSegmentList* newSegments,
                               PHashablePointer<StitchClientBase> client, double scale);
int32_t addAppliqueStopSegments(PathSeg* segment, PathSegDesign* design, NewSegmentList* newSegments,
                                PHashablePointer<StitchClientBase> client, const PLabel* stopType,
                                const PLabel* frameOutDistance, DPoint* min, DPoint* max, double scale);
int32_t addAppliqueTackDownSegments(PathSeg* segment, PathSegDesign* design, NewSegmentList* newSegments,
                                    PHashablePointer<StitchClientBase> client, AppliqueOutlines* outlines,
                                    int repeats, double scale);
int32_t addAppliqueBorderSegments(PathSeg* segment, PathSegDesign* design, NewSegmentList* newSegments,
                                  PHashablePointer<StitchClientBase> client, AppliqueOutlines* outlines, int repeats,
                                  double scale);
// placeAfterBorder: 1 when the laser cuts after the border; offset in
// tenths of a millimetre.
int32_t addAppliqueLaserCutSegments(PathSeg* segment, PathSegDesign* design, NewSegmentList* newSegments,
                                    PHashablePointer<StitchClientBase> client, AppliqueOutlines* outlines,
                                    int placeAfterBorder, double offset, double scale);
int32_t finishAppliqueSegments(GenericSegment* first, GenericSegment* last, PHashablePointer<StitchClientBase> client);

// The stages the break-up runs, the functions above unless a test set
// others.
struct AppliqueStages {
    std::function<decltype(addAppliqueRunSegments)> run = addAppliqueRunSegments;
    std::function<decltype(addAppliqueStopSegments)> stop = addAppliqueStopSegments;
    std::function<decltype(addAppliqueTackDownSegments)> tackDown = addAppliqueTackDownSegments;
    std::function<decltype(addAppliqueBorderSegments)> border = addAppliqueBorderSegments;
    std::function<decltype(addAppliqueLaserCutSegments)> laserCut = addAppliqueLaserCutSegments;
    std::function<decltype(finishAppliqueSegments)> finish = finishAppliqueSegments;
};
AppliqueStages& appliqueStages();
