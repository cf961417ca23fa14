// Tools that stand for a menu command: activating one posts the command and
// declines to become the current tool, so the tool that was current stays.
#pragma once
#include "corvane/PTool.h"

class PWindowObject;

class CommandButtonTool : public PTool {
public:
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

private:
    int kind_;
    int command_;
};

// A command of the main window: new, open, save, the edit commands, print,
// help. Cut, copy and paste go only while a design window is active.
class FileTool : public CommandButtonTool {
public:
    explicit FileTool(int kind);
    // The command of a kind; -1 outside 0 to 13.
    static int commandOfKind(int kind);

protected:
    PWindowObject* getTarget() override;
};

// A transform command of the active design window (duplicate, power copy,
// rotate, ...); nothing is posted without an active design window.
class TransformationTool : public CommandButtonTool {
public:
    explicit TransformationTool(int kind);
    // The command of a kind; -1 outside 0 to 10.
    static int commandOfKind(int kind);

protected:
    PWindowObject* getTarget() override;
};
