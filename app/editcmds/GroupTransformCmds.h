// Moving, reflecting, rotating and transforming the window's outline
// selection as a whole, through its box handles. Move, reflect and rotate
// keep the stitches the segments have and apply the same motion to them in
// whole stitch units (a rotation undone may differ by rounding), then bring
// the connections between segments up to date; the transform has the
// selection's stitches generated again.
#pragma once
#include "editcmds/PSelCmd.h"
#include <vector>

class GenericStitchClient;
class PSelection;

// Where the stitching of each changed segment starts and stops, as it was
// before a change of the whole selection: the change carries the entry and
// exit with the outline, and undo puts them back.
class CarriedStitchPlaces {
public:
    void carry(PSelection& selection, const P2DTrans& change);
    void putBack();

private:
    struct Places {
        GenericStitchClient* client;
        DPoint entry, exit;
    };
    std::vector<Places> places_;
};

class PMoveGroupCmd : public PSelCmd {
public:
    // The vector is in design units.
    PMoveGroupCmd(IDesignWin* window, const DVector& move);
    ~PMoveGroupCmd() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    // 0 when connection stitches next to the selection were edited by hand.
    int canPreserveStcEdits() override;
    const DVector& getMove() const { return move_; }

protected:
    // 0 without a unified window, a selection (the envelope's counts) or its
    // box; tells the design 269 with the selection.
    int doExecute() override;
    int doUndo() override;

private:
    DVector move_;
    std::unique_ptr<PSelectionMemento> memento_;
    CarriedStitchPlaces places_;
    // Set while the last execution changed the selection: one that was
    // refused (its result would leave the design range) has nothing to undo.
    int applied_ = 0;
};

class PReflectGroupCmd : public PSelCmd {
public:
    // Across the line through the two points.
    PReflectGroupCmd(IDesignWin* window, const DPoint& axisStart, const DPoint& axisEnd);
    ~PReflectGroupCmd() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    int canPreserveStcEdits() override;

protected:
    // 0 without a unified window or a selection, and for an envelope one.
    int doExecute() override;
    int doUndo() override;

private:
    int reflect(int undoing);
    DPoint axisStart_, axisEnd_;
    std::unique_ptr<PSelectionMemento> memento_;
    CarriedStitchPlaces places_;
    // Set while the last execution changed the selection: one that was
    // refused (its result would leave the design range) has nothing to undo.
    int applied_ = 0;
};

class PRotateGroupCmd : public PSelCmd {
public:
    // By the angle (radians) about the centre, or with useVectors from the
    // direction of from to that of to (both seen from the centre).
    PRotateGroupCmd(IDesignWin* window, double angle, const DPoint& centre, const DPoint& from, const DPoint& to,
                    int useVectors);
    ~PRotateGroupCmd() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    int canPreserveStcEdits() override;

protected:
    // 0 without a unified window or a selection, for an envelope one, and
    // when nothing would turn (angle 0 and a point on the centre).
    int doExecute() override;
    int doUndo() override;

private:
    int rotate(int undoing);
    double angle_;
    DPoint centre_, from_, to_;
    int useVectors_;
    std::unique_ptr<PSelectionMemento> memento_;
    CarriedStitchPlaces places_;
    // Set while the last execution changed the selection: one that was
    // refused (its result would leave the design range) has nothing to undo.
    int applied_ = 0;
};

class PTransformGroupCmd : public PSelCmd {
public:
    // A transform whose diagonal is uniform also scales steil widths.
    PTransformGroupCmd(IDesignWin* window, const P2DTrans& transform, const DPoint& pivot);
    ~PTransformGroupCmd() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }

protected:
    // 0 without a selection (the envelope's counts).
    int doExecute() override;
    int doUndo() override;

private:
    P2DTrans transform_;
    DPoint pivot_;
    std::unique_ptr<PSelectionMemento> memento_;
    CarriedStitchPlaces places_;
    // Set while the last execution changed the selection: one that was
    // refused (its result would leave the design range) has nothing to undo.
    int applied_ = 0;
};
