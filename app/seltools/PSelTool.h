// The select tool of a design window. It picks nothing itself: it owns an
// outline sub-tool (the selection box over the outline selection) and a
// stitch sub-tool (stitch selection), passes events, painting and queries
// to the one that fits the window, switches the window between outline and
// stitch mode to match, keeps the stitch sub-tool active while the user
// borrows a zoom or view tool, and handles Backspace, Delete and Space.
#pragma once
#include "corvane/PTool.h"
#include <memory>

class IToolApp;
class PSelOutline;

class PSelTool : public PTool {
public:
    // Mode 1 selects outlines, 2 stitches, 3 both; a mode makes the
    // sub-tools it needs (another mode makes none).
    explicit PSelTool(int mode);
    ~PSelTool() override;
    int getMode() const { return mode_; }

    // The current sub-tool's command (null without one).
    PCommand* makeCommand(PEvent& e) override;
    // Pointer codes and the timer go to the current sub-tool; Backspace
    // sends the main window Delete (150), Delete only over an outline layer
    // inserting inside with the outline sub-tool; Space toggles between the
    // select tools and is not forwarded; raw mouse messages, key up and
    // every other message answer 0.
    int processEvent(PEvent& e, int& done) override;
    int paintEvent(GContext& gc) override;
    // Marks the select tool active, clears the active punch and text tools,
    // shows the arrow and takes the active child as window. Always 1.
    int beforeActivation() override;
    // Leaves stitch mode (unless a zoom interrupts stitch selection), turns
    // range select off when a select tool comes, and lets go of the
    // sub-tool (kept under the zoom exception).
    void afterActivation() override;
    int isToolBusy() override;
    int isStitchTool() override;
    int needsVisibleHandles() override;
    void removeStitchSelection() override;
    // Chooses the sub-tool for the window and puts the window in its mode.
    void setActiveWindow(PWindowObject* w) override;
    // The current sub-tool's answer; else all 14, without 2, 3 and 11 when
    // the workstation uses the alternate angle-lines tool.
    BeadArray getBeadTypes(DozWin* window) override;
    void notifyScaleChanged() override;
    // The outline sub-tool's answer; 0 without one.
    int cancelDeselect() override;

    // From the default tool to the stitch select tool and from any other
    // tool back to the default tool; nothing unless both are registered.
    void toggleSelectTools(IToolApp* app);

    PTool* getCurrentSubTool() const { return current_; }
    PSelOutline* getOutlineSubTool() const { return outline_.get(); }
    PTool* getStitchSubTool() const { return stitch_.get(); }
    PWindowObject* getActiveWindow() const { return activeWindow_; }

private:
    PWindowObject* activeWindow_ = nullptr;
    std::unique_ptr<PTool> stitch_;
    std::unique_ptr<PSelOutline> outline_;
    PTool* current_ = nullptr;
    int mode_;
};
