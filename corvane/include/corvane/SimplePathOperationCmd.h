// The command that applies one simple-path operation to a path design and
// keeps the path views in step.
#pragma once
#include "corvane/PCommand.h"
#include "wendle/wendle.h"
#include <memory>

class CORVANE_API SimplePathOperationCmd : public PCommand {
public:
    // Takes ownership of the operation (by raw pointer, as its makers hand
    // it over); console and views may be null; nothing else is owned.
    SimplePathOperationCmd(PWindowObject* window, PathUserConsole* console, PathUserViewSet* views, PathDesign& design,
                           SimplePathOperation* operation);
    ~SimplePathOperationCmd() override;
    SimplePathOperationCmd(const SimplePathOperationCmd&) = delete;
    SimplePathOperationCmd& operator=(const SimplePathOperationCmd&) = delete;

    // Runs the operation and tells the design and the views; a failure is
    // reported through the console and changes nothing.
    int execute() override;
    // Reverts the last successful execute; after a failed one it does
    // nothing and answers 0.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    int getStcEditWarningType() override { return 0; }

private:
    PathUserConsole* console_;
    PathUserViewSet* views_;
    PathDesign& design_;
    std::unique_ptr<SimplePathOperation> operation_;
    std::unique_ptr<PathDesign::Memento> memento_;
    int executed_ = 0;
};
