// The lasso stitch-selection tool: the stitches inside a free polygon drawn
// round them become the stitch selection, or are toggled in it while Ctrl
// is held. It makes no command (a selection is not undoable); after each
// lasso the application goes on to its next tool, Stitch Select.
#pragma once
#include "corvane/PTool.h"
#include <memory>

class PolyTool;
class PTPolygon;
class PchWin;
class PStcSelection;

class PLassoStcSelTool : public PTool {
public:
    explicit PLassoStcSelTool(int rightClickCurvePoint);
    ~PLassoStcSelTool() override;
    // Null: selecting stitches is not a command.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // Vertices go to the polygon tool; once it closes, the stitches inside
    // are selected and done is set. A lasso round nothing, or without area,
    // changes nothing.
    int processEvent(PEvent& e, int& done) override;
    int paintEvent(GContext& gc) override;
    // Puts the active design window into stitch mode; 0 without one.
    int beforeActivation() override;
    // Always: it works on stitches.
    int isStitchTool() override { return 1; }
    // After each lasso the pointer goes to the tool set here (Stitch
    // Select), whatever the application's next-tool setting.
    void setNextTool(PTool* tool) override;
    PTool* getNextTool(IToolApp* app, int noCommand) override;
    // Whether a right click places a curve point.
    void setRightClickMode(int mode) override;
    int getRightClickMode() const { return rightClick_; }

    // Selects (or with toggle, toggles) the window's visible, unlocked
    // stitches inside the polygon, end stitches never: 0 when none lies
    // inside (nothing changes), else 1.
    static int selectInside(PchWin& window, const PTPolygon& polygon, int toggle);

private:
    std::unique_ptr<PolyTool> poly_;
    PTool* next_ = nullptr;  // not owned
    int rightClick_;
};
