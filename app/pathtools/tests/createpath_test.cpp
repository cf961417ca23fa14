// The command that carries an entered outline: empty until executed, the
// shape after execute, empty again after undo, and its path kept or freed by
// whether a segment took it.
#include "pathtools/CreateSimplePathCommand.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts out-of-memory reports and drops every other message, so a test can check at its end that
// execute and undo never reported a failure.
struct CountingConsole : PathUserConsole {
    int outOfMemory = 0;
    void reportOutOfMemory() override { ++outOfMemory; }
    void reportPathError(unsigned) override {}
    void reportSplitNeedsOneAnchor() override {}
    void reportJoinNeedsTwoAnchors() override {}
    void reportNothingSelected() override {}
    void reportAnchorsOnly() override {}
    void reportArcNeedsOnePoint() override {}
    void reportArcNeedsTwoPoints() override {}
};

// The corners in outline order. The side from (0, 10) back to (0, 0) has no triple of its own; it
// exists only when the command's last argument, the closed flag, is 1, so the count stays 4 either
// way.
std::vector<SimplePathLocationTriple> squareTriples() {
    return {SimplePathLocationTriple(DPoint(0, 0)), SimplePathLocationTriple(DPoint(10, 0)),
            SimplePathLocationTriple(DPoint(10, 10)), SimplePathLocationTriple(DPoint(0, 10))};
}

TEST(CreateSimplePathCommand, AClosedListIsClosedAfterExecuteAndEmptyAfterUndo) {
    CountingConsole console;
    CreateSimplePathCommand command(nullptr, &console, squareTriples(), 1);
    ASSERT_NE(command.getSimplePath(), nullptr);
    EXPECT_EQ(command.getNumTriples(), 4);
    EXPECT_EQ(command.getSimplePath()->numTriples(), 0) << "empty until executed";
    // The second round shows that undo leaves the command able to execute again: it must keep its
    // own triples, and it must fill an empty path, since appending to leftovers would give 8
    // instead of 4.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(command.execute(), 1);
        EXPECT_EQ(command.getSimplePath()->numTriples(), 4);
        EXPECT_EQ(command.getSimplePath()->isClosedSimplePath(), 1);
        EXPECT_EQ(command.getSimplePath()->getTriple(2).vertex, DPoint(10, 10));
        EXPECT_EQ(command.undo(), 1);
        EXPECT_EQ(command.getSimplePath()->numTriples(), 0);
        // Undo has to clear the closed flag as well as the triples, or an empty path would still
        // claim to be closed.
        EXPECT_EQ(command.getSimplePath()->isClosedSimplePath(), 0);
    }
    EXPECT_EQ(console.outOfMemory, 0);
    EXPECT_EQ(command.canUndo() + command.canPreserveStcEdits() + command.canLog(), 3);
    EXPECT_EQ(command.getStcEditWarningType(), 0);
}

TEST(CreateSimplePathCommand, AnEmptyListCountsNoTriples) {
    CountingConsole console;
    CreateSimplePathCommand command(nullptr, &console, {}, 0);
    EXPECT_EQ(command.getNumTriples(), 0);
    EXPECT_EQ(command.execute(), 1);
    EXPECT_EQ(command.getSimplePath()->numTriples(), 0);
}

TEST(CreateSimplePathCommand, ATakenPathOutlivesTheCommand) {
    CountingConsole console;
    // Declared outside the block so that the path is read after the command's destructor has run.
    // Once taken, the path belongs to the caller, and a command that still freed it would leave
    // this pointer dangling.
    std::unique_ptr<SimplePath> kept;
    {
        CreateSimplePathCommand command(nullptr, &console, squareTriples(), 0);
        command.execute();
        kept.reset(command.takeSimplePath());
        EXPECT_EQ(command.isPathTaken(), 1);
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->numTriples(), 4);
    EXPECT_EQ(kept->isClosedSimplePath(), 0);
}

}  // namespace
