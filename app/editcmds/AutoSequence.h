// Automatic sewing order of the selected outline segments: each selected
// path segment becomes an element of a contour tree, the sequencer reports
// them in the order they should be sewn, and what it reports becomes one
// composite command: the new order, the selection of the moved segments
// and, as the options ask, automatic start and stop points, trims and lock
// stitches. The composite is handed back unexecuted; the caller logs it.
#pragma once
#include "besko/PList.h"
#include "besko/geometry.h"
#include "corvane/PBaseCmd.h"
#include "juniven/PADCTree.h"
#include "murnak/AutoSequencing.h"
#include <memory>
#include <vector>

class GenericSegment;
class PMetaCmd;
class PSelection;
class ThreadPalette;

// One segment as an element of the contour tree: its extent as the frame
// (top is the larger y), its centre and its thread colour.
class PADCTSegElement : public PADCTElement {
public:
    // An element without a segment (type code 0).
    PADCTSegElement();
    // The segment's element (type code 8): the colour of palette entry
    // needle - 1 (black when the palette has no such entry).
    PADCTSegElement(GenericSegment* segment, const ThreadPalette& palette);
    ~PADCTSegElement() override;

    // 1: an element the sequencer may report.
    int getClassType() const override { return 1; }
    DRect getBoundingRect() const override { return frame_; }
    EncodeDistance getDistance(const PADCTElement& other) const override;
    double getDistance(const DPoint& point) const override;
    // Whether the other element's rectangle lies inside this frame.
    int isInside(const PADCTElement& other) const;
    int isInsideOutline(const PADCTElement& other) const { return isInside(other); }
    // Whether the point lies in the frame.
    int isInside(const DPoint& point) const;
    int isInsideOutline(const DPoint& point) const { return isInside(point); }
    // 1 for a run candidate: never for elements made here.
    int isRunCandidate() const { return typeCode_ == 1 ? 1 : 0; }
    GenericSegment* getSegment() const { return segment_; }
    int getTypeCode() const { return typeCode_; }
    const DPoint& getCentre() const { return centre_; }

private:
    GenericSegment* segment_ = nullptr;  // not owned
    DPoint centre_;
    DRect frame_;
    int typeCode_ = 0;
};

// Turns what the sequencer reports into commands of the composite: the new
// order once, at the first follow-up call, then one command per call.
class SeqCmdDestination : public PADDestination {
public:
    // Neither the window nor the composite is owned.
    SeqCmdDestination(IDesignWin* window, PMetaCmd* composite, PADContext& context);
    ~SeqCmdDestination() override;
    SeqCmdDestination(const SeqCmdDestination&) = delete;
    SeqCmdDestination& operator=(const SeqCmdDestination&) = delete;

    // Records the element's segment as the next in sewing order; an element
    // of another kind, without a segment, whose segment is no longer in the
    // design, or reported before, is ignored.
    void onElement(PADCTElement& element) override;
    // Applies the order and adds the selection of the moved segments; 1.
    int onSelectionReset() override;
    // Applies the order and adds the automatic start and stop points.
    void onStartStop() override;
    // Applies the order and adds the trims and lock stitches the context asks for.
    void onTrimsAndLockStitches(PADContext& context) override;

    // Entry p: the design index of the segment that goes to place p.
    const std::vector<int>& getNewOrder() const { return newOrder_; }

private:
    void applyOrder();
    void refreshSelection();

    IDesignWin* window_;               // not owned
    PMetaCmd* composite_;              // not owned
    PSelection* selection_ = nullptr;  // the window's, not owned
    // Arrays, not the base library's linked list: both are indexed per
    // segment.
    std::vector<int> position_;
    std::vector<int> newOrder_;
    int lowest_ = 0;
    int highest_ = -1;
    int count_ = 0;
    int applied_ = 0;
};

// Sequencing shows no progress.
class LocalDozWinReporter : public PADReporter {
public:
    ~LocalDozWinReporter() override;
    void onStart(int) override {}
    void onProgress(int, int) override {}
    void onEnd(int) override {}
};

// A whole new sewing order, undoable: entry p of the order is the design
// index of the segment that goes to place p.
class ResequenceInstrCmd : public PBaseCmd {
public:
    ResequenceInstrCmd(IDesignWin* window, const PList<int>& newOrder);
    ResequenceInstrCmd(IDesignWin* window, std::vector<int> newOrder);
    ~ResequenceInstrCmd() override;
    ResequenceInstrCmd(const ResequenceInstrCmd&) = delete;
    ResequenceInstrCmd& operator=(const ResequenceInstrCmd&) = delete;

    // The segments in the new order, the window repainted and its sequence
    // view refreshed: 1; 0 (nothing changed) when the order does not fit
    // the design as it is.
    int execute() override;
    // The order before, exactly: 1; 0 as execute.
    int undo() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    int canPreserveStcEdits() override { return 1; }

    // Whether the order holds each of 0 .. length-1 once.
    static bool isPermutation(const std::vector<int>& order);

private:
    int reorder(const std::vector<int>& keys);

    IDesignWin* window_;  // not owned
    std::vector<int> newOrder_;
};

// The sequencing of the window's selection by the context's options: a new
// composite command (not executed; the caller's), or null when the window
// has no usable selection.
PMetaCmd* autoSequenceSelection(PADContext& context, IDesignWin* window);
// As autoSequenceSelection with the fewest jumps, no trims, no lock
// stitches and no automatic start and stop (trim distance and lock-stitch
// style stay as the context has them).
PMetaCmd* autoSequenceWithDefaults(PADContext& context, IDesignWin* window);
