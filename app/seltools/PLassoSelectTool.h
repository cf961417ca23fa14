// The lasso: the user clicks the corners of a free polygon around segments,
// closes it, and the unlocked segments wholly inside become the outline
// selection (Ctrl toggles them in the selection, never emptying it). It
// changes the selection through the window and builds no command.
#pragma once
#include "corvane/PTool.h"
#include <memory>

class PolyTool;

class PLassoSelectTool : public PTool {
public:
    // rightClickMode 0: a right release closes the polygon; otherwise Enter
    // or the third button's release does.
    explicit PLassoSelectTool(int rightClickMode);
    ~PLassoSelectTool() override;
    // Null: the lasso builds no command.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int processEvent(PEvent& e, int& done) override;
    int paintEvent(GContext& gc) override;
    // The outline window's handles refreshed; a new lasso. 0 without an
    // active child (or an outline window behind an outline layer).
    int beforeActivation() override;
    // Repaints the outline window, which clears any lasso left on it.
    void afterActivation() override;
    void setActiveWindow(PWindowObject* w) override;
    // All 14, without 2, 3 and 11 when the window's workstation uses the
    // alternate angle-lines tool.
    BeadArray getBeadTypes(DozWin* window) override;
    void setRightClickMode(int mode) override;
    int getRightClickMode() const { return rightClickMode_; }
    PolyTool* getPolyTool() const { return polyTool_.get(); }
    int isLassoStarted() const { return lassoStarted_; }

private:
    std::unique_ptr<PolyTool> polyTool_;
    int rightClickMode_;
    int lassoStarted_ = 0;
};
