// The undo/redo log of one tool window. It owns every command given to it:
// commands are handed over by raw pointer (add), and the log's list holds raw
// pointers that the log deletes when a command drops out.
#pragma once
#include "besko/PList.h"
#include "corvane/PCommand.h"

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

    PList<PCommand*> commands_;  // owned, oldest first
    int cursor_ = 0;
    long limit_ = -1;
    int allUndone_ = 1;
    PToolWin* window_;  // not owned
};
