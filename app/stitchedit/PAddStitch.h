// The add-stitch tool: the user clicks the places of new stitches next to
// the current stitch (after it or before it) with a rubber band following
// the pointer; completing the entry (the right button, or Enter in the
// other right-click mode) inserts them all as normal stitches in entry
// order as one undoable command and gives the pointer back to the tool
// that was current before. Backspace takes the last place back.
#pragma once
#include "besko/geometry.h"
#include "corvane/PTool.h"
#include <memory>
#include <vector>

class PchWin;
class DesignWin;
class GDevice;

class PAddStitch : public PTool {
public:
    // Right-click mode 0: the right button completes; else Enter does.
    explicit PAddStitch(int rightClickMode);
    ~PAddStitch() override;
    PCommand* makeCommand(PEvent& e) override;
    int processEvent(PEvent& e, int& done) override;
    int paintEvent(GContext& gc) override;
    // Needs an active design window with a stitch layer; remembers the tool
    // current before.
    int beforeActivation() override;
    int isStitchTool() override { return 1; }
    void setActiveWindow(PWindowObject* w) override;
    void setRightClickMode(int mode) override { rightClickMode_ = mode; }
    // The tool current before this one comes back.
    PTool* getNextTool(IToolApp* app, int noCommand) override;
    // Greater than 0: after the current stitch; below 0: before it.
    void setInsertAfter(int direction) { direction_ = direction; }
    const std::vector<DPoint>& getPoints() const { return points_; }
    // Whether the band's second leg (back to the neighbour) is left out.
    int hasNoNeighbour() const { return noNeighbour_; }

private:
    DPoint snapped(DesignWin* window, const DPoint& at) const;
    void drawBand(GDevice& dc);
    void complete(DesignWin* window, int& done);

    int bandDrawn_ = 0;
    int noNeighbour_ = 0;
    DPoint cursor_, from_, to_;
    std::vector<DPoint> points_;
    PchWin* window_ = nullptr;   // not owned
    PTool* previous_ = nullptr;  // not owned
    std::unique_ptr<PCommand> pending_;
    int direction_ = 1;
    int rightClickMode_;
};
