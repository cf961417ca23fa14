// Changes the palette the needle bar shows, which hands every change on to
// the active design window. The add form appends one thread as a new needle
// and undoes that by giving the bar back its view and palette as they were
// when the command was made; the replace form puts one thread in place of
// another at a palette index.
#pragma once
#include "althrom/ThreadPalette.h"
#include "corvane/PBaseCmd.h"

class IDesignWin;
class INeedleBar;

class PThreadCmd : public PBaseCmd {
public:
    enum Mode { kAppend = 0, kReplace = 2 };
    // The add form: records the bar's current needle, visible range, anchor
    // and palette now (none without a bar). The bar is not owned.
    PThreadCmd(IDesignWin* window, INeedleBar* bar, const ThreadProperty& thread);
    // The replace form: the thread at the index becomes newThread, and
    // oldThread again on undo.
    PThreadCmd(IDesignWin* window, INeedleBar* bar, const ThreadProperty& oldThread, const ThreadProperty& newThread,
               int index);
    // 1 done; 0 without a needle bar.
    int execute() override;
    // 1 undone; 0 without a needle bar.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    int getMode() const { return mode_; }
    int getIndex() const { return index_; }
    const ThreadProperty& getNewThread() const { return newThread_; }

private:
    int mode_;
    INeedleBar* bar_;  // not owned
    int index_ = 0;
    int lastVisible_ = 0;
    int firstVisible_ = 0;
    ThreadPalette savedPalette_;
    int anchorLeft_ = 1;
    ThreadProperty newThread_;
    ThreadProperty oldThread_;
};
