// The undo/redo log of one tool window. It owns every command given to it:
// commands are handed over by raw pointer (add), and the log's list holds raw
// pointers that the log deletes when a command drops out.
#pragma once
#include "besko/PList.h"
#include "corvane/PCommand.h"
#include <cstdint>

class PToolWin;

class CORVANE_API PCommandLog {
public:
    explicit PCommandLog(PToolWin* window);
    // Two logs must never own the same commands.
    PCommandLog(const PCommandLog&) = delete;
    PCommandLog& operator=(const PCommandLog&) = delete;
    ~PCommandLog();

    // Takes effect at the next add; -1 is unlimited.
    void setLimit(long limit) { limit_ = limit; }
    long getLimit() const { return limit_; }
    // Takes ownership: after add the caller must not use the command again.
    void add(PCommand*& command);
    int execute();  // redo
    int undo();
    int moreUndos() const;
    int moreRedos() const;
    void clearLog();

    // Save points. The state the design is in is known by the command last
    // in effect, so a save point is found again by undo or redo and lost for
    // good when a new command replaces the redo tail. markSaved: the design
    // as it is now was saved; markFullSaved: saved in a format that keeps the
    // whole design; markUnsaved: the design changed outside the log, so no
    // save point can come back.
    void markSaved();
    void markFullSaved();
    void markUnsaved();
    // Nonzero unless the design is in the state of the last save (full save),
    // also while the window hears of an undo: it sees the state the undo leaves.
    int isModifiedSinceSave() const;
    int isModifiedSinceFullSave() const;

    // Read-only views for the window and for tests.
    int length() const { return commands_.length(); }
    int getCursor() const { return cursor_; }
    int isAllUndone() const { return allUndone_; }
    PCommand* getCommand(int i) const { return commands_[i]; }
    PToolWin* getWindow() const { return window_; }

private:
    int first();
    int next();
    int prev();
    PCommand* curElement() const;
    void remove();
    void remove(int index);
    int find(PCommand* c) const;
    // Deletes the redo tail: every command after the cursor.
    void deleteAfterCursor();
    // The stitch-edit warning and the cannot-undo question; 0 refuses.
    int confirm(PCommand* c);
    void refuse(PCommand* c);

    // The state with the commands up to the cursor in effect.
    uint64_t stateId() const;
    uint64_t currentOrPendingState() const { return pending_ ? pendingState_ : stateId(); }

    PList<PCommand*> commands_;  // owned, oldest first
    PList<uint64_t> serials_;    // one per command, unique for the log's life
    uint64_t lastSerial_ = 0;
    uint64_t baseState_ = 0;  // the state with every command in the log undone
    uint64_t saved_ = 0;
    uint64_t fullSaved_ = 0;
    bool pending_ = false;  // the window is being told of an undo
    uint64_t pendingState_ = 0;
    int cursor_ = 0;
    long limit_ = -1;
    int allUndone_ = 1;
    PToolWin* window_;  // not owned
};
