/*
 * Runs an edit's steps in order and makes them undoable together. Each step is held twice, in the
 * composite for undo and in the list that remembers whether it is needed; both refer to the path
 * designs, so a new start drops steps first and designs last.
 */
#include "editcmds/StepRunner.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "corvane/PathSegPathDesign.h"
#include "corvane/SimplePathOperationCmd.h"
#include "fosmere/PDesign.h"

namespace editcmds {

// Empty handles are skipped even when marked as needed. With A done, optional B answering 0 and
// needed C answering 0, only A is undone.
int executeSteps(const std::vector<std::pair<PHandle<PCommand>, bool>>& steps) {
    std::vector<PCommand*> done;
    for (const auto& [step, needed] : steps) {
        if (!step) continue;
        if (step->execute()) {
            done.push_back(step.get());
            continue;
        }
        if (!needed) continue;
        for (auto it = done.rbegin(); it != done.rend(); ++it) (*it)->undo();
        return 0;
    }
    return 1;
}

EditSteps::EditSteps() = default;

EditSteps::~EditSteps() { clear(); }

void EditSteps::clear() {
    // The steps refer to the path designs: they go first.
    steps_.clear();
    // The composite holds the same commands, so it too must go before the path designs.
    composite_.reset();
    pathDesigns_.clear();
}

void EditSteps::begin(IDesignWin* window) {
    clear();
    window_ = window;
    composite_ = std::make_unique<PMetaCmd>(window);
}

void EditSteps::add(PCommand* command, bool needed) {
    PHandle<PCommand> h(command);
    if (!composite_) return;
    composite_->addCommand(h);
    steps_.emplace_back(h, needed);
}

void EditSteps::addPathOperation(PathSeg& segment, UnifiedDesign& design, SimplePathOperation* operation, bool needed) {
    if (!composite_ || !window_ || !operation) {
        delete operation;
        return;
    }
    PathSegPathDesign* pathDesign = nullptr;
    // Operations on one segment share one path design, so later steps work on the same object as
    // earlier ones.
    for (const auto& d : pathDesigns_)
        if (&d->getPathSeg() == &segment) pathDesign = d.get();
    if (!pathDesign) {
        pathDesigns_.push_back(std::make_unique<PathSegPathDesign>(segment, design));
        pathDesign = pathDesigns_.back().get();
    }
    add(new SimplePathOperationCmd(window_, window_->getPathUserConsole(), window_->getPathViewSet(), *pathDesign,
                                   operation),
        needed);
}

int EditSteps::run() {
    // Run here rather than by the composite, which is not told which steps are needed.
    if (composite_ && executeSteps(steps_)) return 1;
    clear();
    return 0;
}

int EditSteps::undo() {
    if (!composite_) return 0;
    composite_->undo();
    clear();
    return 1;
}

}  // namespace editcmds
