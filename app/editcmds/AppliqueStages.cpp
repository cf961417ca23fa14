/*
 * Fills the applique break-up's default stages with functions that ignore their arguments and
 * answer one shared status, and hands out the table through which the stages are called.
 */
#include "editcmds/AppliqueStages.h"
#include "core/platform.h"

int32_t addAppliqueRunSegments(PathSeg*, PathSegDesign*, NewSegmentList*, PHashablePointer<StitchClientBase>, double) {
    return kAppliqueStagePassed;
}

int32_t addAppliqueStopSegments(PathSeg*, PathSegDesign*, NewSegmentList*, PHashablePointer<StitchClientBase>,
                                const PLabel*, const PLabel*, DPoint*, DPoint*, double) {
    return kAppliqueStagePassed;
}

int32_t addAppliqueTackDownSegments(PathSeg*, PathSegDesign*, NewSegmentList*, PHashablePointer<StitchClientBase>,
                                    AppliqueOutlines*, int, double) {
    return kAppliqueStagePassed;
}

int32_t addAppliqueBorderSegments(PathSeg*, PathSegDesign*, NewSegmentList*, PHashablePointer<StitchClientBase>,
                                  AppliqueOutlines*, int, double) {
    return kAppliqueStagePassed;
}

int32_t addAppliqueLaserCutSegments(PathSeg*, PathSegDesign*, NewSegmentList*, PHashablePointer<StitchClientBase>,
                                    AppliqueOutlines*, int, double, double) {
    return kAppliqueStagePassed;
}

int32_t finishAppliqueSegments(GenericSegment*, GenericSegment*, PHashablePointer<StitchClientBase>) {
    return kAppliqueStagePassed;
}

// The table is returned by reference, so a stage replaced through it changes the shared object
// itself. Its slots start out with the functions above, through the default initialisers in the
// struct.
AppliqueStages& appliqueStages() { return platform::processState<AppliqueStages>(); }
