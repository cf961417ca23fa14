// The undoable commands that change the machine command of stitches: one
// stitch (recolouring the stitches up to the next colour change where the
// command changes the thread), every stitch of a selection, and a new stitch
// carrying a command after a given one. Each remembers every stitch record
// and hand-edited mark it changes, so that undo gives back exactly what was
// there.
#pragma once
#include "designwin/StitchSeams.h"
#include "editcmds/StateCmds.h"
#include "stitchedit/StitchWrites.h"
#include "yarrick/PStitch.h"
#include <optional>
#include <vector>

class GenericSegment;
class PStcSelection;
using PStcNode = PStitch;

class PStitchCommandCmd : public PPchStateCmd {
public:
    PStitchCommandCmd(IDesignWin* window, PStcNode* node, int command, int data = 0, int colour = -1);
    // A drop-sequin command giving the stitch that sequin as well.
    PStitchCommandCmd(IDesignWin* window, PStcNode* node, int command, const StitchSequinParams& sequin);
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    int getStitchIndex() const { return index_; }

protected:
    // 0 without a stitch at the index, and on a connection stitch (made
    // again from the segments) unless a colour change there becomes another
    // thread or a normal stitch.
    int doExecute() override;
    int doUndo() override;

private:
    int index_ = -1;
    int command_;
    int data_;
    int colour_;
    std::optional<StitchSequinParams> sequin_;
    stitchedit::StitchEdits edits_;
};

class PMultiStitchCommandCmd : public PPchStateCmd {
public:
    // The selection's stitches by index, in the selection's order.
    PMultiStitchCommandCmd(IDesignWin* window, const PStcSelection& selection, int command, int data = 0,
                           int colour = -1);
    PMultiStitchCommandCmd(IDesignWin* window, const PStcSelection& selection, int command,
                           const StitchSequinParams& sequin);
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    const std::vector<int>& getIndices() const { return indices_; }

protected:
    // 0 for a command outside the set table (thread changes included), and
    // when no selected stitch could take it (connection stitches keep
    // theirs).
    int doExecute() override;
    int doUndo() override;

private:
    std::vector<int> indices_;
    int command_;
    int data_;
    int colour_;
    std::optional<StitchSequinParams> sequin_;
    stitchedit::StitchEdits edits_;
};

class PStitchAddCmdByMenu : public PPchStateCmd {
public:
    // Inserts after the node's stitch.
    PStitchAddCmdByMenu(IDesignWin* window, int command, PStcNode* node, int data, int colour = -1);
    PStitchAddCmdByMenu(IDesignWin* window, int command, PStcNode* node, int data, const StitchSequinParams& sequin);
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

protected:
    // 0 without a stitch at the index, or when the list is full.
    int doExecute() override;
    int doUndo() override;

private:
    int index_ = -1;
    int command_;
    int data_;
    int colour_;
    std::optional<StitchSequinParams> sequin_;
    int inserted_ = -1;                     // the new stitch's index while it is in
    GenericSegment* insertedIn_ = nullptr;  // whose own stitches hold it; not owned
    int insertedOffset_ = 0;
    stitchedit::StitchEdits edits_;
};
