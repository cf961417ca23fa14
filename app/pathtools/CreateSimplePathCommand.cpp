/*
 * Builds the finished outline at construction and keeps a memento from each side of it, so that
 * execute and undo only switch the path between the two. A failed build leaves path and mementos
 * null, which restore answers with an out-of-memory report and 0.
 */
#include "pathtools/CreateSimplePathCommand.h"
#include <new>

CreateSimplePathCommand::CreateSimplePathCommand(PWindowObject* window, PathUserConsole* console,
                                                 const std::vector<SimplePathLocationTriple>& triples, int closed)
    : PCommand(window), console_(console), numTriples_(static_cast<int>(triples.size())) {
    path_ = new (std::nothrow) SimplePath;
    if (!path_) return;
    before_ = path_->createMemento();
    if (!before_ || path_->initialize(triples, closed) != 0) {
        delete path_;
        path_ = nullptr;
        before_.reset();
        return;
    }
    after_ = path_->createMemento();
    if (!after_) {
        delete path_;
        path_ = nullptr;
        before_.reset();
        return;
    }
    // The shape was needed only to take after_; the path goes back to empty until execute runs.
    path_->undo(*before_);
}

CreateSimplePathCommand::~CreateSimplePathCommand() {
    if (!taken_) delete path_;
}

int CreateSimplePathCommand::restore(const std::unique_ptr<SimplePath::Memento>& memento) {
    if (!path_ || !memento) {
        if (console_) console_->reportOutOfMemory();
        return 0;
    }
    return path_->undo(*memento) == 0 ? 1 : 0;
}

int CreateSimplePathCommand::execute() { return restore(after_); }
int CreateSimplePathCommand::undo() { return restore(before_); }
