// The bases of the outline layer's tools and the lookups they use to find the
// design window behind an event or a drawing context.
//
// A tool never changes a design itself: it builds an undoable command, keeps
// it until the tool application takes it (makeCommand), and the application
// logs it in the window's command log, which executes it. Feedback is drawn
// in XOR on the canvas and drawn again in paintEvent after the window
// repainted.
#pragma once
#include "besko/geometry.h"
#include "corvane/PTool.h"

class DesignWin;
class DozWin;
class GContext;
class PEvent;
class PMetaHandleCmd;
class PSelection;
class UnifiedWindow;

// A tool of the outline layer. With needsActiveOutlineWindow it may only
// become current while an outline window is the active design window.
class DozWinTool : public PTool {
public:
    explicit DozWinTool(int needsActiveOutlineWindow);
    ~DozWinTool() override;
    // 1 when the tool may become current: always without the flag; with it
    // only over an active outline window, whose canvas then takes the
    // keyboard focus and which leaves stitch mode.
    int beforeActivation() override;
    // Passes the window on to the base (which ignores it).
    void setActiveWindow(PWindowObject* w) override;
    int needsActiveOutlineWindow() const { return needsActiveOutlineWindow_; }

private:
    int needsActiveOutlineWindow_;
};

// A tool that works on the outline selection as a whole. The selection is
// the window's (not owned); a command a derived tool built and has not yet
// handed over waits in the pending command, which the base neither fills
// nor deletes.
class GroupTool : public DozWinTool {
public:
    explicit GroupTool(PSelection* selection);
    // Forgets both pointers; deletes neither.
    ~GroupTool() override;
    // Nothing to drop in the base.
    void cleanup(int) override {}
    // The selection is what the tool works on: Escape and Empty Selection
    // leave it while the tool is current, so that the tool's own Escape can
    // end its work with the segments it was given.
    int cancelDeselect() override { return 1; }

    PSelection* getSelection() const { return selection_; }
    PMetaHandleCmd* getPendingCommand() const { return pendingCommand_; }

    // point = centre + transform x (point - centre), the transform applied to
    // the difference as a vector (its translation left out); answers point.
    static DPoint& transformPoint(DPoint& point, const P2DTrans& transform, const DPoint& centre);
    // point = point + offset; answers point.
    static DPoint& movePoint(DPoint& point, const DVector& offset);

protected:
    PSelection* selection_;
    PMetaHandleCmd* pendingCommand_ = nullptr;
};

// The active design window as outline window (null without a main frame,
// an active child or an outline layer).
DozWin* getActiveDozWin();
// The design window holding the event's window (its canvas), as outline
// window: null for a window that is gone or has no parent; a parent without
// an outline layer shows the no-entry cursor and answers null.
DozWin* getEventDozWin(const PEvent& e);
// The same as unified window; never changes the cursor.
UnifiedWindow* getEventUnifiedWindow(const PEvent& e);
// The design window holding the window a context draws on; a parent of the
// wrong kind shows the no-entry cursor and answers null.
DozWin* getContextDozWin(GContext& context);
UnifiedWindow* getContextUnifiedWindow(GContext& context);
// The window goes back to working on outlines.
void leaveStitchMode(DesignWin* window);
// Where a pointer event of the canvas happened, in design units (the event's
// location for any other event).
DPoint eventPoint(const PEvent& e);
