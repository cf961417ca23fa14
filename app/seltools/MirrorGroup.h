// Reflect: the selection is reflected about an axis, in place or on copies.
// Modes 2 to 7 reflect about a line through the selection's box at the
// first event the tool receives; mode 1 lets the user drag the axis. The
// result is one undoable command; the tool never changes the design itself.
#pragma once
#include "orrimet/PBezier.h"
#include "outlinewin/DozWinTool.h"
#include <vector>

class GDevice;
class GenericSegment;

namespace mirror {

// The axis of the mode (2 to 7) through the box's four corners: start and
// end. False for mode 1 (the user's axis) and any other.
bool boxAxis(int mode, const DPoint corners[4], DPoint& start, DPoint& end);

// The direction of the axis in radians from 0 up to 2 pi; (1, 0) for an
// axis shorter than 1e-9. With snap, rounded to a multiple of pi / 12.
double axisAngle(const DPoint& start, const DPoint& end, bool snap);

// The reflection about the line through start and end.
P2DTrans reflection(const DPoint& start, const DPoint& end);

// The fill angle (degrees) after a reflection about an axis of the
// direction theta (radians): 180 - old + theta in degrees.
double reflectedFillAngle(double oldDegrees, double theta);

}  // namespace mirror

class MirrorGroup : public GroupTool {
public:
    enum State { kWaitAxis = 0, kDragAxis = 1, kBuild = 2, kBuilt = 3, kCancel = 4 };

    // Works on the window's selection (not owned); axisMode 1 to 7; copy
    // reflects copies inserted after the selection, reverse puts them in
    // reverse order with entry and exit swapped.
    MirrorGroup(PSelection* selection, int axisMode, int copy, int reverse);
    ~MirrorGroup() override;

    // The command built (the caller's from now on), or null.
    PCommand* makeCommand(PEvent& e) override;
    // 0 for an event outside an outline window; otherwise 1.
    int processEvent(PEvent& e, int& produce) override;
    // The axis and the reflected box and outlines again after the window
    // painted; 0 when the window's selection is no longer the tool's.
    int paintEvent(GContext& gc) override;
    // Back to the previous tool; arrow cursor, repaint, capture released.
    void cleanup(int flag) override;
    void setActiveWindow(PWindowObject* w) override;

    int getState() const { return state_; }
    const DPoint& getAxisStart() const { return axisStart_; }
    const DPoint& getAxisEnd() const { return axisEnd_; }

private:
    void showStatus();
    void drawFeedback(GDevice& device);
    // False, handing over nothing, when a copy cannot be made.
    bool buildCommand();
    void dropPendingCommand();

    int state_;
    int capture_ = 0;
    int axisMode_;
    DPoint axisStart_, axisEnd_;
    std::vector<PBezierCurve> curves_;
    std::vector<GenericSegment*> stitchSegments_;
    int shift_ = 0;
    int reverse_;
    int copy_;
    DozWin* window_ = nullptr;
};
