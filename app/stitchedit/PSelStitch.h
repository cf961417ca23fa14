// The stitch selection tool: in the stitch layer of a design window the user
// picks a stitch, extends or trims the stitch selection with Shift and Ctrl,
// drags one stitch or the selection (one undoable command per drag), drags a
// band round stitches to select them, and opens the stitch menu with the
// right button. The select tool makes one for stitch work and hands it the
// pointer.
#pragma once
#include "besko/geometry.h"
#include "corvane/PTool.h"
#include "yarrick/PStitch.h"
#include <memory>

class PBoxTool;
class PchWin;
class PCursor;
class PStcSelection;
class GDevice;
class PMenu;
class PWindowObject;
class DesignWin;

class PSelStitch : public PTool {
public:
    PSelStitch();
    ~PSelStitch() override;

    // The command of the last event, once.
    PCommand* makeCommand(PEvent& e) override;
    // Pointer messages 0x601 to 0x605 only; see the mode handlers.
    int processEvent(PEvent& e, int& produce) override;
    // The repaint took the hover circle away; answers 1.
    int paintEvent(GContext& gc) override;
    // Stops the stitch player at its stitch for the navigator; answers 0
    // without a design window.
    int beforeActivation() override;
    // Hands the outline layer the segments of the current and selected
    // stitches and clears the stitch selection, unless the lasso takes over.
    void afterActivation() override;
    int isStitchTool() override { return 1; }
    void removeStitchSelection() override;
    // Called before the select tool switches to the lasso: nothing to do.
    void reset() {}

    // 0 idle, 1 dragging one stitch, 2 band, 3 dragging the selection.
    int getMode() const { return mode_; }

private:
    int handleIdle(PEvent& e, DesignWin* window);
    int dragStitch(PEvent& e, DesignWin* window);
    int dragSelection(PEvent& e, DesignWin* window);
    int trackBand(PEvent& e, DesignWin* window);
    void pressOnStitch(PEvent& e, PchWin& w, int inSelection);
    void moveNavigator(PchWin& w, int index);
    void addRange(PchWin& w, PStcSelection& selection, int hitIndex);
    void openMenu(PEvent& e, DesignWin* window, PchWin& w);
    void markStitch(GDevice& dc, PchWin& w, PStcNode* stitch);
    void drawStitchLines(GDevice& dc, PchWin& w, const DPoint& at);
    void drawSelectionPreview(GDevice& dc, PchWin& w, const DPoint& at);
    void showDragStatus(DesignWin* window, const DPoint& at);
    DPoint snapped(DesignWin* window, const PEvent& e) const;
    void hidePointer(DesignWin* window);
    void showPointer(DesignWin* window);

    int mode_ = 0;
    DPoint pressPoint_;
    int justDragged_ = 0;
    std::unique_ptr<PCommand> pending_;
    DPoint lastDragPoint_;
    int previewDrawn_ = 0;
    int hitIndex_ = -1;  // the stitch under the pointer at the last idle event
    int markedIndex_ = -1;
    DPoint markedAt_;
    std::unique_ptr<PCursor> pointCursor_;
    int notMoved_ = 1;
    int bandDone_ = 0;
    std::unique_ptr<PBoxTool> bandTool_;
    DPoint bandStart_;
    int bandStarted_ = 0;
    DPoint selectionMin_, selectionMax_;
};

// Fills the menu with the stitch menu of the window's stitch layer for the
// stitch (its group items when hasSelection); 0 when it cannot be loaded.
int buildStitchMenu(PMenu& out, int hasSelection, PWindowObject* window, PStcNode* stitch);
