// The punch commands' cursors and the erase task's one drawing.
#include "app/editcmds/tests/EditFixture.h"
#include "editcmds/PunchCmd.h"
#include "kestrow/PCursor.h"
#include "wendle/wendle.h"
#include <gtest/gtest.h>

using edittest::EditFixture;

namespace {

// Gives the protected begin and end of a punch command a body that does nothing between them, so a
// test sees just what those two calls do. The other overrides answer 1.
class TestPunch : public PunchCmd {
public:
    using PunchCmd::PunchCmd;
    int execute() override {
        beginExecute();
        return endExecute();
    }
    int undo() override { return 1; }
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
};

TEST(PunchCommand, ShowsTheWaitCursorWhileItWorksAndTheArrowAfter) {
    EditFixture f(0);
    // The recorded setCursor calls are matched by cursor name, so the names are taken from cursors
    // built the same way.
    const std::string wait = PCursor(IDC_WAIT).getName(), arrow = PCursor(IDC_ARROW).getName();
    TestPunch punch(f.w);
    EXPECT_EQ(punch.execute(), 1);
    EXPECT_EQ(platform::countCalls("kestrow", "setCursor", wait), 1);
    EXPECT_EQ(platform::countCalls("kestrow", "setCursor", arrow), 1);
}

TEST(EraseTask, DrawsOnceAndTellsWhetherItWasStopped) {
    EditFixture f(0);
    SimplePath& path = *f.design().adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
        SimplePathVertexTriple(DPoint(0, 0)), SimplePathVertexTriple(DPoint(10, 0))}));
    auto* seg = new PathSeg;
    seg->addSimplePath(&path);
    seg->setActivePoint(&path, 0);
    f.w->insertSegment(seg, 0, 0);
    // The picked vertex is index 1, the end of the line at (10, 0).
    auto task = std::make_unique<PEraseTask>(f.w, seg, new SimplePathVertexPickContext(path, 1, SPT_Vertex, {10, 0}));
    EXPECT_EQ(task->isIncomplete(), 1);
    EXPECT_EQ(task->step(100), 1);
    EXPECT_EQ(task->isDone(), 1);
    EXPECT_EQ(task->isIncomplete(), 0);
    // A step after the task is done still answers 1.
    EXPECT_EQ(task->step(100), 1);
    PEraseTask stopped(f.w, seg, nullptr);
    // Stopped before its first step, the task is done and yet incomplete: isDone alone does not
    // tell whether the drawing was made, isIncomplete does.
    stopped.stop();
    EXPECT_EQ(stopped.isDone(), 1);
    EXPECT_EQ(stopped.isIncomplete(), 1);
}

}  // namespace
