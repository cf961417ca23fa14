// Breaking a compound path segment up: the segment leaves the design and
// separate path segments, one per sub-path, column or polygon (or the
// stages of an applique), take its place, each with a stitch client of its
// own. Which split runs is decided by the segment's break-up code and the
// variant the user asked for. The first execution splits and builds the
// delete, insert (and for a laser applique the conversion) as one
// composite; undo and redo replay it, so the same pieces come back.
#pragma once
#include "besko/PHandle.h"
#include "besko/geometry.h"
#include "corvane/PBaseCmd.h"
#include "fosmere/GenericSegment.h"
#include <list>
#include <memory>

class PathSegDesign;
class PathUserConsole;
class PMetaCmd;
class SegResetHandleCmd;
class StitchClientFactory;
class UnifiedDesign;

class CompoundPathBreakupCmd : public PBaseCmd {
public:
    // The variants the user can ask for.
    enum Variant {
        kPlainSplit = 1,          // slices and split at stitch
        kBreakupSelection = 2,    // Breakup (Ctrl+K)
        kAppliqueBreakup = 8,     // Breakup Applique
        kAutoLaserApplique = 15,  // Auto Laser Applique
        kLaserApplique = 16,      // Breakup Laser Applique
    };
    // The conversion that follows a laser applique break-up: outline to
    // stitch segments.
    static constexpr uint16_t kLaserAppliqueConversion = 0x9F26;

    // variantData and variantValue: the laser applique order (1 after the
    // border, 0 before) and the laser cut's offset in tenths of a
    // millimetre. The fill pieces read their entry and exit from the
    // compound segment.
    CompoundPathBreakupCmd(IDesignWin* window, PathUserConsole* console, PathSegDesign* pathSegDesign, PathSeg* segment,
                           int variantData, double variantValue, int breakupVariant);
    // A plain split whose fill pieces take the fill angle (radians) and the
    // entry and exit points given.
    CompoundPathBreakupCmd(IDesignWin* window, PathUserConsole* console, PathSegDesign* pathSegDesign, PathSeg* segment,
                           double fillAngle, const DPoint& entryPoint, const DPoint& exitPoint);
    ~CompoundPathBreakupCmd() override;
    CompoundPathBreakupCmd(const CompoundPathBreakupCmd&) = delete;
    CompoundPathBreakupCmd& operator=(const CompoundPathBreakupCmd&) = delete;

    // First time: splits and puts the pieces in the segment's place: 1; 0
    // for a segment that is no compound or gives no pieces (the design then
    // as it was, the handle reset undone). Again: replays the composite.
    int execute() override;
    // Takes the pieces out and the segment back: 1.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when the segment's stitches or connections were edited by hand.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }

    // 0 new, 1 executed, 2 undone, 3 executed again.
    int getState() const { return state_; }
    PMetaCmd* getComposite() const { return composite_.get(); }

    // ---- the splits: each appends the pieces it makes (in no design) to
    // newSegments; 1 done, 0 failed ----
    int splitByStitchType(std::list<GenericSegment*>& newSegments, PHashablePointer<StitchClientBase> client);
    int splitColumns(std::list<GenericSegment*>& newSegments, PHashablePointer<StitchClientBase> client,
                     int allowSingle);
    int splitFurColumns(std::list<GenericSegment*>& newSegments, PHashablePointer<StitchClientBase> client,
                        int allowSingle);
    int splitSequins(std::list<GenericSegment*>& newSegments, PHashablePointer<StitchClientBase> client);
    int splitEachClient(std::list<GenericSegment*>& newSegments);
    int splitFillAndSteil(std::list<GenericSegment*>& newSegments);
    int splitComplexFill(std::list<GenericSegment*>& newSegments, PHashablePointer<StitchClientBase> client,
                         int allowSingle, int fromOutlines);
    int splitRhinestoneFill(std::list<GenericSegment*>& newSegments, PHashablePointer<StitchClientBase> client,
                            double angle, const DPoint& entry, const DPoint& exit, int allowSingle);
    int splitCrossStitchFill(std::list<GenericSegment*>& newSegments, PHashablePointer<StitchClientBase> client,
                             int allowSingle);
    int splitApplique(std::list<GenericSegment*>& newSegments, PHashablePointer<StitchClientBase> client);
    int splitLaserApplique(std::list<GenericSegment*>& newSegments, PHashablePointer<StitchClientBase> client);
    int splitToLaserApplique(std::list<GenericSegment*>& newSegments, PHashablePointer<StitchClientBase> client);

private:
    // Runs the split the code and the variant call for: its answer, 0 for a
    // code without one.
    int runSplit(int code, std::list<GenericSegment*>& newSegments);
    int splitColumnsWith(std::list<GenericSegment*>& newSegments, PHashablePointer<StitchClientBase> client,
                         int allowSingle, int fur);
    // The fill splits' common work over the polygons, with the factory's
    // type and fill-angle action; readEnds: ask the compound segment for
    // its entry and exit first.
    int splitPolygons(std::list<GenericSegment*>& newSegments, StitchClientBase& client,
                      const std::list<std::list<PBezierCurve>>& polygons, int pieceType, int readEnds,
                      int withAngleAndWave);
    // A new piece of the sub-paths (taken: adopted by the design) with a new
    // client of the type carrying the compound segment's settings and
    // needle; null (the paths freed) when none can be made.
    PathSeg* makePiece(std::vector<std::unique_ptr<SimplePath>> paths, int clientType, StitchClientBase& source);
    // The applique stages of the three applique variants over the source's
    // extent, outlines and client (the converted segment's for the laser
    // applique).
    int runAppliqueStages(PathSeg& source, std::list<GenericSegment*>& newSegments,
                          PHashablePointer<StitchClientBase> client, int variant);
    UnifiedDesign* unifiedDesign() const;

    IDesignWin* window_;            // not owned
    PathUserConsole* console_;      // not owned; kept for the callers
    PathSegDesign* pathSegDesign_;  // not owned
    PathSeg* segment_;              // the design's, then the delete command's
    std::unique_ptr<PMetaCmd> composite_;
    std::unique_ptr<SegResetHandleCmd> resetHandles_;
    double fillAngle_ = 0;
    DPoint entryPoint_;
    DPoint exitPoint_;
    int readEndPoints_ = 1;
    int breakupVariant_ = kPlainSplit;
    int variantData_ = 0;
    double variantValue_ = 0;
    int state_ = 0;
    // The converted segment of a laser applique break-up, kept while its
    // stages run.
    std::unique_ptr<GenericSegment> converted_;
};
