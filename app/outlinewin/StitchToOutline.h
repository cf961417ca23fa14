// Stitches turned back into editable outline segments: the builder that
// makes the recognised pieces' paths and segments in an outline window's
// design, and the walker that recognises the stitches and drives the builder
// with a progress display.
#pragma once
#include "besko/PXArray.h"
#include "fosmere/StitchClientDesignBuilder.h"
#include <list>
#include <utility>
#include <vector>

class DozWin;
class GenericSegment;
class SimplePath;
class StoOptions;

class DozWinStitchClientDesignBuilder : public StitchClientDesignBuilder {
public:
    // collect 1: the path segments made are kept in the created list and
    // not added to the design; 0: they go to the end of the design. Stitch
    // segments always go to the created list.
    DozWinStitchClientDesignBuilder(DozWin* window, int collect);
    // The created segments still held are freed.
    ~DozWinStitchClientDesignBuilder() override;
    DozWinStitchClientDesignBuilder(const DozWinStitchClientDesignBuilder&) = delete;
    DozWinStitchClientDesignBuilder& operator=(const DozWinStitchClientDesignBuilder&) = delete;

    // An empty curve fails; a curve standing on one point makes a path of
    // one vertex.
    int createPath(PBezierCurve& curve, StitchClientPathPosition& position) override;
    int checkPosition(const StitchClientPathPosition& position) override;
    int createPosition(const PBezierCurvePosition& curvePosition, const StitchClientPathPosition& pathPosition,
                       StitchClientPathPosition& position) override;
    // Not supported: 1.
    int createTaggedPosition(int tag, const StitchClientPathPosition& position) override;
    int createSegment(PHashablePointer<StitchClientBase> client,
                      const std::list<StitchClientPathPosition>& positions) override;
    // Fails for a count of 0 or less or a first index past the stitches.
    int addStitchSegment(PXArray<PStitch>& stitches, int first, int count) override;

    // The segments made and still held; the caller may move them out (it
    // then owns them).
    std::list<GenericSegment*>& getCreatedSegments() { return created_; }

private:
    DozWin* window_;                         // not owned
    std::vector<SimplePath*> createdPaths_;  // kept alive by the design
    int collect_;
    std::list<GenericSegment*> created_;
};

// One record per segment made: its place (in the created list, else in the
// design) and the first and last stitch it was made of.
using StitchIndexPairs = std::list<std::pair<int, std::pair<int, int>>>;

// Recognises the stitches and builds their segments through the builder,
// showing "Recognizing stitches", then "Defining Outlines" with the percent
// done at every s-th piece. sizeFactor scales the outlines unless it is 1;
// a satin's density is densityFactor x its own - densityOffset.
void convertStitchesToClientSegments(DozWin* window, DozWinStitchClientDesignBuilder& builder,
                                     PXArray<PStitch>& stitches, double densityFactor, double sizeFactor,
                                     int outlineOption, double densityOffset, const StoOptions* options);
// The same, filling pairs (emptied first).
void walkRecognizedStitches(DozWin* window, DozWinStitchClientDesignBuilder& builder, PXArray<PStitch>& stitches,
                            double densityFactor, double sizeFactor, int outlineOption, double densityOffset,
                            const StoOptions* options, StitchIndexPairs& pairs);
// The progress step of the walker over n pieces.
int recognizedProgressStep(int n);
