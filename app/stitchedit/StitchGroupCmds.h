// The undoable commands that move, mirror, resize or rotate the selected
// stitches as a group. The base remembers the selection by index, keeps the
// soft stitches at the ends of each chain (PStitchChainMap) where the
// transform puts them by marking them preserved, keeps the current stitch
// on its stitch and selects the moved stitches; undo writes back every
// stitch's recorded value, marks included.
#pragma once
#include "besko/geometry.h"
#include "editcmds/StateCmds.h"
#include "stitchedit/StitchWrites.h"
#include <vector>

class PStcSelection;

class PStitchGroupCmd : public PPchStateCmd {
public:
    // The selection is read here only (none: an empty group).
    PStitchGroupCmd(IDesignWin* window, const PStcSelection* selection);
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    const std::vector<int>& getSelectedIndices() const { return selected_; }
    // The chain ends after the last execute.
    const std::vector<int>& getChainEnds() const { return chainEnds_; }

protected:
    // 0 without a stitch layer, when no selected stitch could move, and when
    // a new position falls outside the 16-bit stitch range (nothing
    // changes).
    int doExecute() override;
    int doUndo() override;
    // Moves the stitch; 1 when its new position had to be clamped.
    virtual int applyTransform(PStitch& stitch) const = 0;
    // 0 when the transform cannot be undone and must not run.
    virtual int isReversible() const { return 1; }

private:
    std::vector<int> selected_;
    std::vector<int> chainEnds_;
    int currentBefore_ = -1;
    int currentAfter_ = -1;
    stitchedit::StitchEdits edits_;
};

class PMoveStitchGroupCmd : public PStitchGroupCmd {
public:
    PMoveStitchGroupCmd(IDesignWin* window, const PStcSelection* selection, const DVector& offset)
        : PStitchGroupCmd(window, selection), offset_(offset) {}

protected:
    int applyTransform(PStitch& stitch) const override;

private:
    DVector offset_;
};

class PMirrorStitchGroupCmd : public PStitchGroupCmd {
public:
    // Direction 0 flips left and right about the vertical line through the
    // centre, any other top and bottom about the horizontal one.
    PMirrorStitchGroupCmd(IDesignWin* window, const PStcSelection* selection, const DPoint& minimum,
                          const DPoint& maximum, const DPoint& centre, int direction)
        : PStitchGroupCmd(window, selection),
          minimum_(minimum),
          maximum_(maximum),
          centre_(centre),
          direction_(direction) {}

protected:
    int applyTransform(PStitch& stitch) const override;

private:
    DPoint minimum_, maximum_, centre_;
    int direction_;
};

class PResizeStitchGroupCmd : public PStitchGroupCmd {
public:
    PResizeStitchGroupCmd(IDesignWin* window, const PStcSelection* selection, const DPoint& centre, double factor)
        : PStitchGroupCmd(window, selection), centre_(centre), factor_(factor) {}

protected:
    int applyTransform(PStitch& stitch) const override;
    // A factor within 1e-9 of zero would collapse the stitches.
    int isReversible() const override;

private:
    DPoint centre_;
    double factor_;
};

class PRotateStitchGroupCmd : public PStitchGroupCmd {
public:
    // The angle in degrees, counter-clockwise in design units.
    PRotateStitchGroupCmd(IDesignWin* window, const PStcSelection* selection, const DPoint& centre, double angle)
        : PStitchGroupCmd(window, selection), centre_(centre), angle_(angle) {}

protected:
    int applyTransform(PStitch& stitch) const override;

private:
    DPoint centre_;
    double angle_;
};
