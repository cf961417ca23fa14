/*
 * Applies a path operation, then tells the design and the views which paths changed. executed_
 * links the two directions: undo acts only after a successful execute, and clears the flag so that
 * it cannot run twice in a row.
 */
#include "corvane/SimplePathOperationCmd.h"

SimplePathOperationCmd::SimplePathOperationCmd(PWindowObject* window, PathUserConsole* console, PathUserViewSet* views,
                                               PathDesign& design, SimplePathOperation* operation)
    : PCommand(window), console_(console), views_(views), design_(design), operation_(operation) {}

SimplePathOperationCmd::~SimplePathOperationCmd() = default;

int SimplePathOperationCmd::execute() {
    if (!operation_) return 0;
    PList<PHashablePointer<SimplePath>> changed;
    SimplePathChangeInstruction instruction;
    int result = operation_->executeOperation(changed, instruction);
    // Result 0 means success; other values are error codes for the console, and execute then
    // returns 0 itself.
    if (result != 0) {
        if (console_) console_->reportPathError(static_cast<unsigned>(result));
        executed_ = 0;
        return 0;
    }
    memento_.reset(design_.simplePathsChanged(changed, instruction));
    if (views_) views_->simplePathsChanged(changed, instruction);
    executed_ = 1;
    return 1;
}

int SimplePathOperationCmd::undo() {
    // After a failed execute there is nothing of this command to revert:
    // letting the operation undo itself would revert an older change.
    if (!operation_ || !executed_) return 0;
    // The design's follow-up changes came after the operation, so they are reverted before it.
    if (memento_) {
        design_.undo(memento_.get());
        memento_.reset();
    }
    if (views_) views_->refresh();
    operation_->undoOperation();
    executed_ = 0;
    return 1;
}
