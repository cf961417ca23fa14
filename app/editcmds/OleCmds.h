// Undoable changes of an embedded object on the design canvas: resizing it
// by one of its handles and moving it as a whole. The first execution binds
// the canvas's selected object by its identifier; every later redo and undo
// finds that object again by it, whatever is selected then, and answers 0
// once it is gone.
#pragma once
#include "besko/geometry.h"
#include "editcmds/PSelCmd.h"
#include <cstdint>

class POleWin;
class PSite;

// The object's own lookup, shared by both commands.
class POleObjectBinding {
public:
    // The bound object, binding the canvas's selected one the first time;
    // null when it cannot be found (or nothing was selected to bind).
    PSite* bind(IDesignWin* window);
    uint16_t getId() const { return id_; }
    int isUnbound() const { return unbound_; }

private:
    uint16_t id_ = 0;
    int unbound_ = 1;
};

// Drags the edges of the handle (4 left, 8 right, 1 top, 2 bottom) from the
// start point to the end point; undo drags the edges that then stand there
// back, so a drag across the opposite edge is undone exactly.
class PMoveOleHandleCmd : public PSelCmd {
public:
    PMoveOleHandleCmd(IDesignWin* window, int flags, const DPoint& from, const DPoint& to);
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    // As the selection commands', an envelope selection counting as none.
    int canPreserveStcEdits() override;
    int getStcEditWarningType() override;
    int getExecuteFlags() const { return executeFlags_; }
    int getUndoFlags() const { return undoFlags_; }
    uint16_t getObjectId() const { return binding_.getId(); }

protected:
    int doExecute() override;
    int doUndo() override;

private:
    // Moves the flagged edges to the point, tells the server, repaints.
    int moveEdges(int flagsIn, const DPoint& to, int& flagsOut);
    DPoint from_, to_;
    int executeFlags_;
    int undoFlags_ = 0;
    POleObjectBinding binding_;
};

// Moves the object by the offset; undo moves it back.
class PMoveOleObjectCmd : public PSelCmd {
public:
    PMoveOleObjectCmd(IDesignWin* window, const float& dx, const float& dy);
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    int canPreserveStcEdits() override;
    int getStcEditWarningType() override;
    uint16_t getObjectId() const { return binding_.getId(); }

protected:
    int doExecute() override;
    int doUndo() override;

private:
    int move(float direction);
    float dx_, dy_;
    POleObjectBinding binding_;
};
