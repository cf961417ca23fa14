// The base of the tools that stand for a menu command: activating one posts
// the command and declines to become the current tool, so the tool that was
// current stays.
#pragma once
#include "corvane/PTool.h"
#include <span>

class PWindowObject;

class CommandButtonTool : public PTool {
public:
    // Null: the tool never interacts.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // Posts the command where it belongs and answers 0: the tool never
    // becomes current.
    int beforeActivation() override;
    // Should it ever get an event, it is done at once and the next tool takes over.
    int processEvent(PEvent& e, int& done) override;
    // The command the tool posts; -1 for a kind without one.
    int getCommand() const { return command_; }
    int getKind() const { return kind_; }

protected:
    CommandButtonTool(int kind, int command) : kind_(kind), command_(command) {}
    // The window the command goes to, or null when it goes nowhere now.
    virtual PWindowObject* getTarget() = 0;
    // The command of the kind in a table indexed by kind; -1 outside it.
    static int lookUpCommand(std::span<const int> commands, int kind);
    // The active design window of the running tool application, or null.
    static PWindowObject* activeDesignWindow();

private:
    int kind_;
    int command_;
};
