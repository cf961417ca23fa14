/*
 * Groups commands so that they act as one: execute runs the children in list order, undo runs them
 * backwards, and a yes/no question gets yes only if no child refuses.
 */
#include "corvane/PMetaCmd.h"

PMetaCmd::PMetaCmd(IDesignWin* window) : PBaseCmd(window) {}

PMetaCmd::PMetaCmd(IDesignWin* window, const PList<PCommand*>& commands) : PBaseCmd(window) {
    for (int i = 0; i < commands.length(); ++i) addCommand(PHandle<PCommand>(commands[i]));
}

PMetaCmd::~PMetaCmd() {
    while (children_.length() > 0) children_.remove(children_.length() - 1);
}

int PMetaCmd::addCommand(PHandle<PCommand> command) {
    children_.add(command);
    return 0;
}

int PMetaCmd::insertCommand(PHandle<PCommand> command, int index) {
    // An index outside the list, its length included, appends.
    if (index < 0 || index >= children_.length())
        children_.add(command);
    else
        children_.insert(command, index);
    return 0;
}

void PMetaCmd::removeCommand(int index) {
    if (index < 0 || children_.length() == 0) return;
    // The index wraps round: with 3 children, 4 removes child 1. The length check above keeps the
    // modulo from dividing by zero.
    children_.remove(index % children_.length());
}

// A nonzero result does not stop the remaining children; the results are OR-ed together.
int PMetaCmd::execute() {
    int result = 0;
    for (int i = 0; i < children_.length(); ++i)
        if (PCommand* c = children_[i].get()) result |= c->execute();
    return result;
}

int PMetaCmd::undo() {
    int result = 0;
    for (int i = children_.length() - 1; i >= 0; --i)
        if (PCommand* c = children_[i].get()) result |= c->undo();
    return result;
}

// An empty list answers 1, a null child 0.
int PMetaCmd::all(int (PCommand::*question)()) {
    for (int i = 0; i < children_.length(); ++i) {
        PCommand* c = children_[i].get();
        if (!c || !(c->*question)()) return 0;
    }
    return 1;
}

int PMetaCmd::canUndo() { return all(&PCommand::canUndo); }
int PMetaCmd::canPreserveStcEdits() { return all(&PCommand::canPreserveStcEdits); }
int PMetaCmd::canLog() { return all(&PCommand::canLog); }

// The first child answering 1 or 2 decides, and later ones are not asked.
int PMetaCmd::getStcEditWarningType() {
    for (int i = 0; i < children_.length(); ++i)
        if (PCommand* c = children_[i].get()) {
            int w = c->getStcEditWarningType();
            if (w == 1 || w == 2) return w;
        }
    return 0;
}
