// The composite command: order of execution and undo, the log's questions
// answered for the bundle, and the child list's edits.
#include "corvane/PCommandLog.h"
#include "corvane/PMetaCmd.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// A child that writes its name into a shared trace and answers as told.
class Child : public PCommand {
public:
    Child(std::string& trace, char name, int result = 1, int undoable = 1, int loggable = 1, int keeps = 1,
          int warning = 0)
        : PCommand(nullptr),
          trace_(trace),
          name_(name),
          result_(result),
          undoable_(undoable),
          loggable_(loggable),
          keeps_(keeps),
          warning_(warning) {}
    int execute() override {
        trace_ += name_;
        return result_;
    }
    int undo() override {
        trace_ += static_cast<char>(name_ - 'A' + 'a');
        return result_;
    }
    int canUndo() override { return undoable_; }
    int canPreserveStcEdits() override { return keeps_; }
    int canLog() override { return loggable_; }
    int getStcEditWarningType() override { return warning_; }

private:
    std::string& trace_;
    char name_;
    int result_, undoable_, loggable_, keeps_, warning_;
};

PHandle<PCommand> child(std::string& t, char n, int result = 1, int undoable = 1, int loggable = 1, int keeps = 1,
                        int warning = 0) {
    return PHandle<PCommand>(new Child(t, n, result, undoable, loggable, keeps, warning));
}

TEST(MetaCmd, ChildrenRunInOrderAndUndoInReverse) {
    std::string t;
    PMetaCmd m(nullptr);
    m.addCommand(child(t, 'A', 0));
    m.addCommand(child(t, 'B', 1));
    m.addCommand(child(t, 'C', 0));
    EXPECT_EQ(m.execute(), 1);  // every child runs; one success is enough
    EXPECT_EQ(m.undo(), 1);
    EXPECT_EQ(m.execute(), 1);
    EXPECT_EQ(t, "ABCcbaABC");
}

TEST(MetaCmd, TheBundleAnswersTheLogsQuestions) {
    std::string t;
    struct Case {
        const char* name;
        std::vector<PHandle<PCommand>> children;
        int execute, canUndo, canLog, keeps, warning;
    };
    const Case cases[] = {
        {"empty", {}, 0, 1, 1, 1, 0},
        {"one without a command", {child(t, 'A'), PHandle<PCommand>()}, 1, 0, 0, 0, 0},
        {"one unloggable", {child(t, 'A'), child(t, 'B', 1, 1, 0)}, 1, 1, 0, 1, 0},
        {"one not undoable", {child(t, 'A', 1, 0)}, 1, 0, 1, 1, 0},
        {"one losing stitch edits", {child(t, 'A', 1, 1, 1, 0)}, 1, 1, 1, 0, 0},
        {"warnings 0, 1, 2 give the first",
         {child(t, 'A'), child(t, 'B', 1, 1, 1, 1, 1), child(t, 'C', 1, 1, 1, 1, 2)},
         1,
         1,
         1,
         1,
         1},
        {"warning 2 after none", {PHandle<PCommand>(), child(t, 'B', 1, 1, 1, 1, 2)}, 1, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PMetaCmd m(nullptr);
        for (const auto& h : c.children) m.addCommand(h);
        EXPECT_EQ(m.canUndo(), c.canUndo);
        EXPECT_EQ(m.canLog(), c.canLog);
        EXPECT_EQ(m.canPreserveStcEdits(), c.keeps);
        EXPECT_EQ(m.getStcEditWarningType(), c.warning);
        EXPECT_EQ(m.execute(), c.execute);
        EXPECT_EQ(m.undo(), c.execute);
    }
}

TEST(MetaCmd, ChildListEditsAndOwnership) {
    std::string t;
    PMetaCmd m(nullptr);
    m.addCommand(child(t, 'B'));
    m.insertCommand(child(t, 'A'), 0);
    m.insertCommand(child(t, 'C'), 2);   // the count appends
    m.insertCommand(child(t, 'D'), -1);  // so does a negative index
    m.execute();
    EXPECT_EQ(t, "ABCD");
    m.removeCommand(5);  // modulo the count: the second
    m.removeCommand(-1);
    t.clear();
    m.execute();
    EXPECT_EQ(t, "ACD");
    while (m.getCommandCount()) m.removeCommand(0);
    m.removeCommand(0);
    EXPECT_EQ(m.execute(), 0);

    // Handed over by raw pointer, the children live as long as the composite;
    // another handle keeps one alive after it.
    PHandle<PCommand> kept = child(t, 'K');
    {
        PList<PCommand*> list;
        list.add(new Child(t, 'X'));
        PMetaCmd owner(nullptr, list);
        owner.addCommand(kept);
        t.clear();
        owner.execute();
        EXPECT_EQ(t, "XK");
    }
    t.clear();
    kept->execute();
    EXPECT_EQ(t, "K");
}

}  // namespace
