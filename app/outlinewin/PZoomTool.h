// The Zoom tool: a dragged box zooms in on it, a click zooms in two steps
// about the point, a right click zooms out (or back to the view before).
#pragma once
#include "besko/geometry.h"
#include "corvane/PTool.h"
#include "designwin/DesignWin.h"
#include "kestrow/GRect.h"
#include "kestrow/PCursor.h"
#include <memory>

class DesignWin;
class PCustomCursorBoxTool;

// The design window of the main frame's active child, or null.
DesignWin* activeDesignWindow();

class PZoomTool : public PTool {
public:
    PZoomTool();
    ~PZoomTool() override;

    // Null: viewing makes no command.
    PCommand* makeCommand(PEvent& e) override;
    // Events go to the box first; a right release zooms out, a finished box
    // zooms in; either ends the tool.
    int processEvent(PEvent& e, int& done) override;
    // Remembers the tool to return to; 1 (stays active), 0 without a window.
    int beforeActivation() override;
    // Leaving for another tool ends a stitch selection that was left for the
    // zoom as if it had been left directly.
    void afterActivation() override;
    // 0 while the stitch selection waits for the zoom to return, else 1.
    int needsVisibleHandles() override;

    const GRect& getLastZoomRect() const { return lastZoom_; }
    PTool* getReturnTool() const { return returnTool_; }

protected:
    // The active window and the tool to return to; false without either.
    bool rememberReturnTool();

    GRect lastZoom_;
    PCursor cursor_;
    std::unique_ptr<PCustomCursorBoxTool> box_;
    PTool* returnTool_ = nullptr;
};
