// The tools that resize, rotate and mirror the selected stitches as one
// group about the centre of their extents. Resize and rotate follow the
// pointer with XOR feedback and a status readout until the left button is
// let go; Escape cancels. Mirror acts at the first pointer event. Each
// makes one undoable stitch group command and then gives the pointer back
// to the tool that was current before it.
#pragma once
#include "besko/geometry.h"
#include "corvane/PTool.h"
#include <memory>

class PStcSelection;
class PchWin;
class GDevice;
class DesignWin;

class StitchGroupTool : public PTool {
public:
    // Copies the selection (none: an empty group) and takes its extents.
    explicit StitchGroupTool(const PStcSelection* selection);
    ~StitchGroupTool() override;
    PCommand* makeCommand(PEvent& e) override;
    int isStitchTool() override { return 1; }
    // The canvas gets the keyboard (for Escape) and the window its stitch
    // layer; 0 without an active design window.
    int beforeActivation() override;
    // Drops a command not yet handed over.
    void setActiveWindow(PWindowObject* w) override;
    // The tool that was current when this one was made comes back.
    PTool* getNextTool(IToolApp* app, int noCommand) override;
    void setPreviousTool(PTool* tool) { previous_ = tool; }
    PTool* getPreviousTool() const { return previous_; }
    const DPoint& getCentre() const { return centre_; }

protected:
    // The stitch layer of the event's design window, else null.
    static DesignWin* eventWindow(PEvent& e);
    std::unique_ptr<PStcSelection> selection_;
    DPoint min_, max_, centre_;
    std::unique_ptr<PCommand> pending_;
    PTool* previous_ = nullptr;  // not owned
};

class ResizeStitchGroup : public StitchGroupTool {
public:
    explicit ResizeStitchGroup(const PStcSelection* selection);
    int processEvent(PEvent& e, int& done) override;
    int paintEvent(GContext& gc) override;
    // The scale the point gives: its distance from the centre over half the
    // selection's width (1 for a selection without width).
    double scaleAt(const DPoint& p) const;

private:
    void drawFeedback(GDevice& dc, DesignWin* window);
    double halfWidth_;
    DPoint current_;
    int nothingDrawn_ = 1;
};

class RotateStitchGroup : public StitchGroupTool {
public:
    explicit RotateStitchGroup(const PStcSelection* selection);
    int processEvent(PEvent& e, int& done) override;
    int paintEvent(GContext& gc) override;
    // The angle in degrees of the point about the centre, and the whole
    // degrees from 0 to 360 the readout shows for it.
    double angleAt(const DPoint& p) const;
    static int shownDegrees(double angle);

private:
    void drawFeedback(GDevice& dc, DesignWin* window);
    DPoint current_;
    int nothingDrawn_ = 1;
};

class MirrorStitchGroup : public StitchGroupTool {
public:
    // Direction 0 flips left and right, 1 top and bottom.
    MirrorStitchGroup(const PStcSelection* selection, int direction);
    int processEvent(PEvent& e, int& done) override;

private:
    int direction_;
};
