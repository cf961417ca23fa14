// The base of the commands that punch path segments out of entered paths,
// and the task that redraws a vertex pick once the window has painted.
#pragma once
#include "corvane/PBaseCmd.h"
#include "designwin/PTask.h"
#include <memory>

class IDesignWin;
class PathSeg;
class PWindowObject;

// The commands that make path segments from entered paths: they show the
// wait cursor while they work.
class PunchCmd : public PBaseCmd {
public:
    explicit PunchCmd(IDesignWin* window);
    ~PunchCmd() override;
    // The wait cursor over the window; answers 1.
    virtual int beginExecute();
    // The arrow again; answers 1, which the makers answer from execute.
    virtual int endExecute();

protected:
    IDesignWin* window_;
};

class SimplePathVertexPickContext;

// Draws a segment's active point and a vertex pick once more in XOR after
// the window painted, then is done.
class PEraseTask : public PTask {
public:
    // Takes the pick context; neither the window nor the segment is owned.
    PEraseTask(PWindowObject* window, PathSeg* segment, SimplePathVertexPickContext* pick);
    ~PEraseTask() override;
    // Draws once (nothing when done already); answers 1.
    int step(int budget) override;
    void stop() override;
    int isIncomplete() override;

private:
    PWindowObject* window_;
    int stopped = 0;
    std::unique_ptr<SimplePathVertexPickContext> pick_;
    PathSeg* segment_;
};
