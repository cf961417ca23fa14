// The command that carries one finished outline from an entry tool to what
// turns it into a design object: executed, its path has the entered shape;
// undone, the path is empty again. Whoever builds the segment takes the path
// over; a path nobody took goes with the command.
#pragma once
#include "corvane/PCommand.h"
#include "wendle/wendle.h"
#include <memory>
#include <vector>

class CreateSimplePathCommand : public PCommand {
public:
    // The triple count is the list's size; the path stays empty until the
    // command executes.
    CreateSimplePathCommand(PWindowObject* window, PathUserConsole* console,
                            const std::vector<SimplePathLocationTriple>& triples, int closed);
    // Deletes the mementos, and the path unless it was taken.
    ~CreateSimplePathCommand() override;
    CreateSimplePathCommand(const CreateSimplePathCommand&) = delete;
    CreateSimplePathCommand& operator=(const CreateSimplePathCommand&) = delete;

    // The entered shape into the path (1); without a path or memento the
    // console reports out of memory (0).
    int execute() override;
    // The path empty again (1), or as execute's failure (0).
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    int getStcEditWarningType() override { return 0; }

    int getNumTriples() const { return numTriples_; }
    // The path (null when it could not be made).
    SimplePath* getSimplePath() const { return path_; }
    // The path, which the caller (a segment holding it) owns from now on;
    // the command still switches it on execute and undo.
    SimplePath* takeSimplePath() {
        taken_ = 1;
        return path_;
    }
    int isPathTaken() const { return taken_; }

private:
    int restore(const std::unique_ptr<SimplePath::Memento>& memento);

    PathUserConsole* console_;
    SimplePath* path_ = nullptr;
    std::unique_ptr<SimplePath::Memento> before_;
    std::unique_ptr<SimplePath::Memento> after_;
    int numTriples_;
    int taken_ = 0;
};
