// Copy, Cut and Paste as commands of a design window's log, for the outline
// layer and for the stitch layer: each runs one operation of a clipboard
// edit under the wait cursor and repaints the window when it succeeded. The
// copies never enter the undo list; the stitch layer's cut and paste are
// not supported by its clipboard and change nothing.
#pragma once
#include "editcmds/POtlClipboardEdit.h"
#include "editcmds/StateCmds.h"
#include <memory>

class PStcClipboardEdit;

// The frame of the six: the edit operation between the cursors, a repaint
// on success.
namespace editcmds {
int runClipboardOperation(IDesignWin* window, PClipboardEdit* edit, int (PClipboardEdit::*operation)());
}  // namespace editcmds

class PCopyOtlCmd : public PDozStateCmd {
public:
    explicit PCopyOtlCmd(IDesignWin* window) : PDozStateCmd(window) {}
    int canUndo() override { return 0; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 0; }
    int modifiesWindow() override { return 0; }

protected:
    // Copies the selected segments: 1, or 0 with nothing to copy.
    int doExecute() override;
    int doUndo() override { return 0; }
};

class PCutOtlCmd : public PDozStateCmd {
public:
    explicit PCutOtlCmd(IDesignWin* window) : PDozStateCmd(window), edit_(window) {}
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

protected:
    // Copies and removes the selected segments: 1, or 0.
    int doExecute() override;
    // Puts them back where they were, selected.
    int doUndo() override;

private:
    // Keeps the cut segments while the command lives.
    POtlClipboardEdit edit_;
};

class PPasteOtlCmd : public PDozStateCmd {
public:
    explicit PPasteOtlCmd(IDesignWin* window);
    ~PPasteOtlCmd() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

protected:
    // Pastes what the clipboard holds now: 1, or 0 with nothing changed.
    int doExecute() override;
    // Removes the pasted segments; the selection before the paste is back.
    int doUndo() override;

private:
    std::unique_ptr<POtlClipboardEdit> edit_;
};

class PCopyStcCmd : public PPchStateCmd {
public:
    explicit PCopyStcCmd(IDesignWin* window) : PPchStateCmd(window) {}
    int canUndo() override { return 0; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 0; }
    int modifiesWindow() override { return 0; }

protected:
    // Copies the selected stitches: 1, or 0.
    int doExecute() override;
    int doUndo() override { return 0; }
};

class PCutStcCmd : public PPchStateCmd {
public:
    explicit PCutStcCmd(IDesignWin* window) : PPchStateCmd(window) {}
    int canUndo() override { return 0; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

protected:
    // The stitch clipboard cuts nothing: 0.
    int doExecute() override;
    int doUndo() override { return 0; }
};

class PPasteStcCmd : public PPchStateCmd {
public:
    explicit PPasteStcCmd(IDesignWin* window);
    ~PPasteStcCmd() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

protected:
    // The stitch clipboard pastes nothing through its edit: 0.
    int doExecute() override;
    int doUndo() override;

private:
    std::unique_ptr<PStcClipboardEdit> edit_;
};
