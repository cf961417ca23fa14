// Running the steps of one edit as a single undoable composite: steps that
// must succeed for the edit to stand, and steps that may do nothing. A
// needed step that fails takes back every step that ran before it.
#pragma once
#include "besko/PHandle.h"
#include "corvane/PCommand.h"
#include "wendle/wendle.h"
#include <memory>
#include <utility>
#include <vector>

class IDesignWin;
class PathSeg;
class PathSegPathDesign;
class PMetaCmd;
class UnifiedDesign;

namespace editcmds {

// Executes the steps in order. A step marked as needed that answers 0 undoes
// the steps that ran before it, last first, and the run answers 0; other
// steps may answer 0. Answers 1 when every needed step ran.
int executeSteps(const std::vector<std::pair<PHandle<PCommand>, bool>>& steps);

// The steps of one execution of an edit command, kept in a composite that
// undoes them as one. The path operations among them change their segment
// through one path design that lives as long as the composite.
class EditSteps {
public:
    EditSteps();
    ~EditSteps();
    EditSteps(const EditSteps&) = delete;
    EditSteps& operator=(const EditSteps&) = delete;

    // Drops the steps of an earlier execution and starts an empty composite
    // on the window (not owned).
    void begin(IDesignWin* window);
    // Appends the step (taken); needed: the run fails when it answers 0.
    // Nothing before begin.
    void add(PCommand* command, bool needed);
    // Appends a step running the path operation (taken) on the segment's
    // paths, through the window's path console and views. Nothing before
    // begin or for a null operation.
    void addPathOperation(PathSeg& segment, UnifiedDesign& design, SimplePathOperation* operation, bool needed);
    // Executes the steps added since begin: 1 when every needed step ran;
    // 0 when one failed, and then what ran is undone and the steps dropped.
    int run();
    // Undoes the steps of the last run, last first, and drops them: 1; 0
    // when there are none.
    int undo();
    // Drops the steps (without undoing them).
    void clear();
    // The composite of the present steps; null before begin or after a
    // failed run, an undo or clear.
    PMetaCmd* composite() const { return composite_.get(); }

private:
    IDesignWin* window_ = nullptr;
    // One path design a segment the steps change paths of.
    std::vector<std::unique_ptr<PathSegPathDesign>> pathDesigns_;
    // Declared after the path designs: the steps refer to them and go first.
    std::unique_ptr<PMetaCmd> composite_;
    std::vector<std::pair<PHandle<PCommand>, bool>> steps_;
};

}  // namespace editcmds
