// The envelope tool: the selection as an envelope whose handles move one at
// a time once its sides are bent, and whose sides bend in both directions
// when dragged. While the tool is current the window's selection is an
// envelope selection; leaving the tool turns it back. Vertices, beads and
// stitch clients cannot be picked here, and stitch segments cannot be
// distorted.
#pragma once
#include "seltools/PSelOutline.h"

class PEnvelopeTool : public PSelOutline {
public:
    PEnvelopeTool() = default;

    // Only pointer events: the gesture of the state, else the idle handling.
    int processEvent(PEvent& e, int& produce) override;
    // Makes the window's selection an envelope selection.
    int beforeActivation() override;
    // Turns the envelope selection back into a plain one.
    void afterActivation() override;
    // No bead kinds.
    BeadArray getBeadTypes(DozWin* window) override;

    int handleRightPress(PEvent&, int&) override { return 0; }
    // The side bends by the pointer's offset in both directions.
    int processSideDrag(PEvent& e, int& produce) override;
    int processPickDrag(PEvent&, int&) override { return 0; }
    int hitBeadPoint(DozWin*, PSelection*, const DPoint&, double, int) override;
    int hitStitchClient(PEvent&, DozWin*, PSelection*, const DPoint&, double, double) override { return 0; }
    int startPickSession(PEvent&, DozWin*, const DPoint&, double, int) override { return 0; }
    void hoverPickPoint(PEvent&, DozWin*, const DPoint&, double, int) override {}
    void hoverCornerHandle(PEvent& e, DozWin* window) override;
    void hoverSideHandle(PEvent& e, DozWin* window, const DPoint& point) override;
    void hoverInsideBox(PEvent& e, DozWin* window, GenericSegment* segment, const DPoint& point,
                        GDevice& device) override;
    void hoverSelection(PEvent& e, GenericSegment* segment, DozWin* window, const DPoint& point, double tolerance,
                        double beadTolerance, double handleTolerance, GDevice& device) override;
    // The envelope's own bridge flags.
    void getBridgeFlags(PBoxForm* box, int& first, int& second) override;
    int openSegmentSettings() override { return 0; }
    // A right release shows the envelope menu.
    int prepareReleaseMenu(DozWin* window) override;
    PCommand* createPickCommand(PEvent&) override { return nullptr; }
    void killPressTimer(DozWin*) override {}
    BeadArray getEditableBeadTypes(DozWin*) override { return BeadArray(); }
    // The window's envelope selection; null for a plain one.
    PSelection* getSelection(DozWin* window) override;
    // 1 for a selection with segments none of which is a stitch segment.
    int canTransform(PSelection* selection) override;
};
