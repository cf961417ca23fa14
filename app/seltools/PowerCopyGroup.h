// Power copy: the user drags a baseline that stands for the selection, then
// each further drag draws a copy line; on its release a copy of every
// selected segment is placed so that the baseline lands on the copy line
// (moved, scaled, turned and, after R or F3, mirrored). Backspace takes back
// the last step. Finishing hands over one command that inserts the copies
// of every step; until then the copies live only in the tool.
#pragma once
#include "orrimet/PBezier.h"
#include "outlinewin/DozWinTool.h"
#include <memory>
#include <utility>
#include <vector>

class GDevice;
class GenericSegment;
class PMetaCmd;

namespace powercopy {

// The rotation that turns the direction of from into that of to; the
// identity when either has no length (within 1e-9).
P2DTrans rotationBetween(const DVector& from, const DVector& to);

// One step's placement: a point q of the selection goes to
// centre + transform (q + move - centre), that is copyStart + L (q - baseStart).
struct StepTransform {
    DVector move;
    DPoint centre;
    P2DTrans transform;
    // The whole map as one affine transform.
    P2DTrans map() const;
};

// The placement that maps the baseline p0-p1 onto the copy line a-b,
// mirrored about the baseline's direction first when flipped. scale keeps
// the last ratio of lengths: it is recomputed only when both lines have a
// length.
StepTransform computeStepTransform(const DPoint& p0, const DPoint& p1, const DPoint& a, const DPoint& b, int flipped,
                                   double& scale);

// The direction of the line in whole degrees, 0 to 359 (360 shows as 0);
// -1 for a line of no length.
int lineDegrees(const DVector& line);

// Copies of the segments placed by the step: outlines exactly, stitches
// moved by whole stitch units and then transformed. False, with nothing
// left in copies, when a copy cannot be made.
bool placeCopies(const std::vector<GenericSegment*>& segments, const StepTransform& step, double stitchFactor,
                 std::vector<std::unique_ptr<GenericSegment>>& copies);

}  // namespace powercopy

class PowerCopyGroup : public GroupTool {
public:
    enum State {
        kWaitBaseline = 0,
        kDragBaseline = 1,
        kWaitCopyLine = 2,
        kDragCopyLine = 3,
        kWaitNext = 4,
        kEnded = 5
    };

    // Works on the window's selection (not owned); rightClickCurvePoint
    // leaves the right button to curve points (the middle button and Enter
    // finish then).
    PowerCopyGroup(DozWin* window, PSelection* selection, int unused, int rightClickCurvePoint);
    ~PowerCopyGroup() override;

    // The composite of every step (the caller's from now on), or null.
    PCommand* makeCommand(PEvent& e) override;
    // 1 only when it sets produce.
    int processEvent(PEvent& e, int& produce) override;
    int paintEvent(GContext& gc) override;
    void cleanup(int flag) override;
    void setActiveWindow(PWindowObject* w) override;

    int getState() const { return state_; }
    int isFlipped() const { return flipped_; }
    size_t stepCount() const { return steps_.size(); }
    int getInsertionIndex() const { return insertionIndex_; }
    const DPoint& getCopyEnd() const { return copyEnd_; }
    // The status text as last shown.
    const PString& getStatusText() const { return status_; }

private:
    void showStatus();
    void makeStep();
    void finish(int& produce);
    void drawLine(GDevice& device, const DPoint& a, const DPoint& b);
    void drawStepBox(GDevice& device, const DPoint& a, const DPoint& b);
    void drawStepShapes(GDevice& device);
    DPoint snapped(const DPoint& p, const DPoint& anchor) const;
    bool ownsWindowSelection() const;

    int state_ = kWaitBaseline;
    DozWin* window_ = nullptr;
    DPoint referencePoint_;
    DPoint baseStart_, baseEnd_, copyStart_, copyEnd_;
    double scale_ = 1.0;
    std::vector<PBezierCurve> curves_;
    std::vector<GenericSegment*> stitchSegments_;
    std::vector<GenericSegment*> selected_;
    DPoint corners_[4];
    int shift_ = 0, ctrl_ = 0, alt_ = 0;
    int flipped_ = 0;
    int rightClickCurvePoint_;
    int insertionIndex_ = 0;
    PMetaCmd* command_ = nullptr;
    // Each step's copies; the step's insert command owns them.
    std::vector<std::vector<GenericSegment*>> steps_;
    std::vector<std::pair<DPoint, DPoint>> copyLines_;
    int copiesPerStep_ = 0;
    PString status_;
};
