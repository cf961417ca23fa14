// Building stitch-client segments from recognised stitches: the builder
// interface a window implements (paths, positions on them, segments), and
// the basic builder that turns a recognised run, satin or fill into those
// calls. Results are 0 success, 1 failure.
#pragma once
#include "besko/PHashTable.h"
#include "besko/PXArray.h"
#include "jorlane/StitchClient.h"
#include "orrimet/PBezier.h"
#include "yarrick/PStitch.h"
#include <list>
#include <map>
#include <utility>
#include <vector>

class StitchClientDesignBuilder {
public:
    virtual ~StitchClientDesignBuilder() = default;
    // A new path of the curve; position receives some position on it.
    virtual int createPath(PBezierCurve& curve, StitchClientPathPosition& position) = 0;
    // 0 when the position lies on a path the builder made.
    virtual int checkPosition(const StitchClientPathPosition& position) = 0;
    // The position on the path of pathPosition at the curve position.
    virtual int createPosition(const PBezierCurvePosition& curvePosition, const StitchClientPathPosition& pathPosition,
                               StitchClientPathPosition& position) = 0;
    // An operation a builder may refuse (1).
    virtual int createTaggedPosition(int tag, const StitchClientPathPosition& position) = 0;
    // A path segment of the client on the paths of the positions. The
    // builder takes the client over whatever it answers.
    virtual int createSegment(PHashablePointer<StitchClientBase> client,
                              const std::list<StitchClientPathPosition>& positions) = 0;
    // A stitch segment of count stitches from first on.
    virtual int addStitchSegment(PXArray<PStitch>& stitches, int first, int count) = 0;
};

class BasicStitchClientDesignBuilder {
public:
    explicit BasicStitchClientDesignBuilder(StitchClientDesignBuilder& builder) : builder_(builder) {}
    // The factory that makes clients of the type (not owned).
    void registerFactory(int clientType, StitchClientFactory* factory) { factories_[clientType] = factory; }
    int addStitchSegment(PXArray<PStitch>& stitches, int first, int count) {
        return builder_.addStitchSegment(stitches, first, count);
    }
    // A run segment along the curve.
    int addRun(int thread, int style, PBezierCurve& curve, double stitchLength, int command);
    // A satin column (steil) or a fill between the two sides.
    int addSatin(int flag, int thread, PBezierCurve& side1, PBezierCurve& side2,
                 const std::vector<std::pair<PBezierCurvePosition, PBezierCurvePosition>>& pairs,
                 const std::vector<std::pair<PBezierCurvePosition, PBezierCurvePosition>>& extra, double density,
                 int command);
    int addTatami(int flag, int thread, PBezierCurve& side1, PBezierCurve& side2,
                  const std::vector<std::pair<PBezierCurvePosition, PBezierCurvePosition>>& pairs,
                  const std::vector<std::pair<PBezierCurvePosition, PBezierCurvePosition>>& extra, double density,
                  int command, int connectionType);

private:
    // thread: the stitches' palette entry, or -1 for none.
    int addClientSegment(int clientType, int thread, std::vector<PBezierCurve*> curves);
    StitchClientDesignBuilder& builder_;
    std::map<int, StitchClientFactory*> factories_;
};
