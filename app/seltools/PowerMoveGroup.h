// Power move: the selection is moved, rotated, scaled and sheared by
// dragging handles drawn around it. Each finished gesture becomes one
// undoable command (a transform, a rotation and a move as made); while it
// runs the reference box, the changed box with its handles and a preview of
// the outlines and stitches are drawn in XOR. A right click on the rotation
// handle asks for an angle, on a corner or side handle for a size.
#pragma once
#include "kestrow/PCursor.h"
#include "orrimet/PBezier.h"
#include "outlinewin/DozWinTool.h"
#include "seltools/PowerMoveGeometry.h"
#include <vector>

class GDevice;
class GenericSegment;

class PowerMoveGroup : public GroupTool {
public:
    enum State {
        kFresh,
        kIdle,
        kMove,
        kRotate,
        kShear,
        kCornerScale,
        kHorizontalScale,
        kVerticalScale,
        kPivotDrag,
        kFinish,
        kCancel
    };

    // Works on the selection (the window's; not owned) and reads it at once:
    // a box whose sides lie on one line cancels the tool at its first event.
    explicit PowerMoveGroup(PSelection* selection);
    // Frees a command not handed over.
    ~PowerMoveGroup() override;

    // The command of the last finished gesture (the caller's from now on),
    // or null.
    PCommand* makeCommand(PEvent& e) override;
    // Keys (Esc leaves, Enter finishes), pointer moves, left press and
    // release, right release; 0 for an event outside an outline window and
    // for other keys, which the window handles (undo among them).
    int processEvent(PEvent& e, int& produce) override;
    // Draws the box, the handles and the preview again after the window
    // painted (a fresh tool first reads the selection); 0 when the window's
    // selection is no longer the tool's.
    int paintEvent(GContext& gc) override;
    // Ends a gesture: back to fresh, arrow cursor, window repainted, capture
    // released.
    void cleanup(int flag) override;
    // As the base; over its window's selection the canvas is then painted
    // again, which shows the handles.
    int beforeActivation() override;
    // Clears the status line's measure pane; the tool is not busy until a
    // gesture starts.
    void afterActivation() override;
    void setActiveWindow(PWindowObject* w) override;

    // Re-reads the selection's box, outlines and stitches; the change made
    // so far is forgotten.
    void resetFromSelection();
    // The four corners after the change made so far; untouched when the
    // window's selection is no longer the tool's.
    void getCurrentCorners(powermove::Corners& corners);
    // The hit code at the point and the handle's position.
    int hitTest(const DPoint& p, const powermove::Corners& corners, DPoint& handle);

    // The XOR feedback: the box as read, the changed box with its handles
    // (and the measures on the status line), the preview.
    void drawReferenceBox(GDevice& device);
    void drawHandles(GDevice& device);
    void drawPreview(GDevice& device);

    int getState() const { return state_; }
    const powermove::Change& getChange() const { return change_; }
    DPoint getShearHandle() const { return shearHandle_; }
    DPoint getRotationHandle() const { return rotationHandle_; }

private:
    bool selectionIsCurrent() const;
    void eraseAndDraw(GDevice& device);
    void layOutHandles(GDevice& device);
    void placeLevers(const powermove::Corners& corners, bool shear, bool rotation);
    void setCursor(const PCursor& cursor);
    void setResizeCursor(const DPoint& from, const DPoint& to);
    void showMeasures(const DVector& h, const DVector& v);
    void pointerMoved(PEvent& e, GDevice& device);
    void leftPressed(PEvent& e);
    // Each answers false when the handler is to answer at once.
    bool leftReleased(PEvent& e, GDevice& device);
    bool rightReleased(PEvent& e, GDevice& device, int& produce);
    void openRotateDialog(PEvent& e);
    void openResizeDialog(PEvent& e, int keepProportions, int& produce);
    void buildCommand();
    void dropPendingCommand();
    void leave(int& produce);

    int state_ = kFresh;
    PCursor handCursor_, rotationCursor_, shearCursor_;
    // The outlines, flattened, and the stitch segments, as read at the last
    // reset; only drawn.
    std::vector<PBezierCurve> curves_;
    std::vector<GenericSegment*> stitchSegments_;
    int capture_ = 0;
    int layoutNeeded_ = 1;
    int transformed_ = 0, rotated_ = 0, moved_ = 0;
    powermove::Change change_;
    powermove::Corners reference_;
    DPoint currentCentre_, pointer_, press_;
    DPoint shearHandle_, rotationHandle_, savedPivot_;
    double handleDistance_ = 0, handleRadius_ = 0;
    P2DTrans scaleBase_;
    DPoint shearReference_, grab_;
    int dialogOpen_ = 0;
    DozWin* window_ = nullptr;
};
