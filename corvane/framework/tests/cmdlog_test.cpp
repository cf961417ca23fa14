// The command log: bounded undo and redo, ownership of every command, and the
// questions asked before a command destroys stitch edits or cannot be undone.
#include "core/platform.h"
#include "corvane/PCommandLog.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/FakeToolApp.h"
#include "win32/automation.h"
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::automation::expectMessageBox;
using platform::automation::shownMessageBoxes;

// The design the test commands change: the ids of the commands in effect, in
// the order they took effect, and the commands still alive.
struct Model {
    std::vector<int> applied;
    std::set<int> alive;
    std::vector<std::string> errors;
};

struct CmdFlags {
    int canUndo = 1;
    int canLog = 1;
    int preserve = 1;     // canPreserveStcEdits
    int warningType = 0;  // getStcEditWarningType
    int failExecute = 0;  // execute always fails
    int failRedo = 0;     // execute fails after the first success
    int failUndo = 0;
    int undoableOnlyBefore = 0;  // answers canUndo 0 once executed
};

class TestCmd : public PCommand {
public:
    TestCmd(PWindowObject* w, Model& m, int id, CmdFlags f) : PCommand(w), m_(m), id_(id), f_(f) {
        m_.alive.insert(id_);
    }
    ~TestCmd() override { m_.alive.erase(id_); }

    int execute() override {
        if (f_.failExecute || (f_.failRedo && executions_ > 0)) return 0;
        ++executions_;
        if (std::find(m_.applied.begin(), m_.applied.end(), id_) != m_.applied.end())
            m_.errors.push_back("command " + std::to_string(id_) + " applied twice");
        m_.applied.push_back(id_);
        return 1;
    }
    int undo() override {
        if (f_.failUndo) return 0;
        if (m_.applied.empty() || m_.applied.back() != id_) {
            m_.errors.push_back("command " + std::to_string(id_) + " undone but not the newest in effect");
            return 1;
        }
        m_.applied.pop_back();
        return 1;
    }
    int canUndo() override { return f_.undoableOnlyBefore && executions_ > 0 ? 0 : f_.canUndo; }
    int canPreserveStcEdits() override { return f_.preserve; }
    int canLog() override { return f_.canLog; }
    int getStcEditWarningType() override { return f_.warningType; }
    int id() const { return id_; }

private:
    Model& m_;
    int id_;
    CmdFlags f_;
    int executions_ = 0;
};

// A token of a case's script:
//   aN[flags]  add command N; flags: n cannot undo, l not loggable, sT loses
//              stitch edits (warning type T), x execute fails, R redo fails,
//              U undo fails, c cannot be undone once executed
//   u / r      undo / redo, the answer is recorded
//   L<n>       set the limit
struct Harness {
    PCommandLog* log;
    PWindowObject* window;
    Model model;
    std::vector<int> results;

    TestCmd* make(const std::string& tok) {
        size_t i = 1;
        int id = 0;
        while (i < tok.size() && isdigit(static_cast<unsigned char>(tok[i]))) id = id * 10 + (tok[i++] - '0');
        CmdFlags f;
        for (; i < tok.size(); ++i) {
            switch (tok[i]) {
            case 'n': f.canUndo = 0; break;
            case 'l': f.canLog = 0; break;
            case 's':
                f.preserve = 0;
                f.warningType = tok[++i] - '0';
                break;
            case 'x': f.failExecute = 1; break;
            case 'R': f.failRedo = 1; break;
            case 'U': f.failUndo = 1; break;
            case 'c': f.undoableOnlyBefore = 1; break;
            default: ADD_FAILURE() << "bad token " << tok;
            }
        }
        return new TestCmd(window, model, id, f);
    }

    void run(const std::string& script) {
        std::istringstream in(script);
        std::string tok;
        while (in >> tok) {
            if (tok[0] == 'a') {
                PCommand* c = make(tok);
                log->add(c);
            } else if (tok == "u") {
                results.push_back(log->undo());
            } else if (tok == "r") {
                results.push_back(log->execute());
            } else if (tok[0] == 'L') {
                log->setLimit(std::stol(tok.substr(1)));
            } else if (tok == "S") {
                log->markSaved();
            } else if (tok == "F") {
                log->markFullSaved();
            } else {
                ADD_FAILURE() << "bad token " << tok;
            }
        }
    }

    std::vector<int> held() const {
        std::vector<int> ids;
        for (int i = 0; i < log->length(); ++i) ids.push_back(static_cast<TestCmd*>(log->getCommand(i))->id());
        return ids;
    }
};

struct Answer {
    const char* match;
    int answer;
};

struct LogCase {
    const char* name;
    const char* script;
    std::vector<Answer> answers;
    std::vector<int> held;  // the log's commands, oldest first
    int cursor;
    int allUndone;
    std::vector<int> applied;  // the commands in effect in the design
    std::vector<int> results;  // answers of the undos and redos, in order
    int modified;              // the canvas's modified state, -1 unchecked
};

constexpr int kYes = PMessageBox::Yes;
constexpr int kNo = PMessageBox::No;

const std::vector<LogCase> kLogCases = {
    {"one command", "a1", {}, {1}, 0, 0, {1}, {}, 1},
    {"undo the only command", "a1 u", {}, {1}, 0, 1, {}, {0}, 0},
    {"redo after undoing everything", "a1 a2 u u r r", {}, {1, 2}, 1, 0, {1, 2}, {0, 1, 1, 1}, 1},
    {"nothing to redo", "a1 a2 r", {}, {1, 2}, 1, 0, {1, 2}, {0}, 1},
    {"undo answers the backward move", "a1 a2 a3 u u u u", {}, {1, 2, 3}, 2, 1, {}, {1, 0, 1, 0}, 0},
    {"a new command cuts the redo tail", "a1 a2 a3 u u a4", {}, {1, 4}, 1, 0, {1, 4}, {1, 0}, 1},
    {"a new command after everything was undone", "a1 a2 u u a3", {}, {3}, 0, 0, {3}, {0, 1}, 1},
    {"unlimited", "L-1 a1 a2 a3 a4 a5", {}, {1, 2, 3, 4, 5}, 4, 0, {1, 2, 3, 4, 5}, {}, 1},
    {"limit 2 drops the oldest", "L2 a1 a2 a3 u", {}, {2, 3}, 0, 0, {1, 2}, {0}, 1},
    {"limit 0 keeps nothing", "L0 a1 a2", {}, {}, 0, 1, {1, 2}, {}, 1},
    {"lowered limit shrinks one per add", "a1 a2 a3 a4 L2 a5", {}, {2, 3, 4, 5}, 3, 0, {1, 2, 3, 4, 5}, {}, 1},
    {"lowered limit, two more adds", "a1 a2 a3 a4 L2 a5 a6", {}, {3, 4, 5, 6}, 3, 0, {1, 2, 3, 4, 5, 6}, {}, 1},
    {"cannot undo, Yes ends the history", "a1 a2 a3n", {{"cannot be undone", kYes}}, {}, 0, 1, {1, 2, 3}, {}, 1},
    {"cannot undo, No refuses", "a1 a2 u a3n", {{"cannot be undone", kNo}}, {1, 2}, 0, 0, {1}, {0}, 1},
    {"cannot undo, No keeps everything undone", "a1 u a2n r", {{"cannot be undone", kNo}}, {1}, 0, 0, {1}, {0, 1}, 1},
    {"stitch-edit warning, No refuses", "a1 a2 u a3s0", {{"stitch changes", IDNO}}, {1, 2}, 0, 0, {1}, {0}, 1},
    {"stitch-edit warning, Cancel refuses", "a1 u a2s1 r", {{"stitch changes", IDCANCEL}}, {1}, 0, 0, {1}, {0, 1}, 1},
    {"stitch-edit warning, Yes adds", "a1 a2s2", {{"stitch changes", IDYES}}, {1, 2}, 1, 0, {1, 2}, {}, 1},
    {"stitch-edit warning, Yes to all",
     "a1s0 a2s0",
     {{"stitch changes", FakeToolApp::kYesToAll}},
     {1, 2},
     1,
     0,
     {1, 2},
     {},
     1},
    {"unknown warning type asks nothing", "a1s3", {}, {1}, 0, 0, {1}, {}, 1},
    {"not loggable: run and dropped", "a1 a2 u a3l", {}, {1, 2}, 0, 0, {1, 3}, {0}, 1},
    {"not loggable with everything undone", "a1 u a2l r", {}, {1}, 0, 0, {2, 1}, {0, 1}, 1},
    {"execute fails after undos", "a1 a2 a3 u u a4x", {}, {1}, 0, 0, {1}, {1, 0}, 1},
    {"execute fails on an empty log", "a1x", {}, {}, 0, 1, {}, {}, 0},
    {"execute fails after everything was undone", "a1 a2 u u a3x", {}, {}, 0, 1, {}, {0, 1}, 0},
    {"not undoable once executed ends the history", "a1 a2 a3c u r", {}, {}, 0, 1, {1, 2, 3}, {0, 0}, 1},
    {"failed undo of the first entry", "a1U u r", {}, {1}, 0, 0, {1}, {0, 0}, 1},
    {"failed undo of the first entry, then more", "a1U a2 u u r", {}, {1, 2}, 1, 0, {1, 2}, {0, 0, 1}, 1},
    {"failed undo in the middle", "a1 a2U u", {}, {1, 2}, 1, 0, {1, 2}, {0}, 1},
    {"failed redo stays the next redo", "a1 a2R u u r r u", {}, {1, 2}, 1, 1, {}, {0, 1, 1, 0, 1}, 0},
    {"empty log", "u r", {}, {}, 0, 1, {}, {0, 0}, 0},
};

void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name << ": " << c.script; }

class CommandLogTable : public ::testing::TestWithParam<LogCase> {};

TEST_P(CommandLogTable, Runs) {
    const LogCase& c = GetParam();
    Harness h{nullptr, nullptr, {}, {}};  // outlives the window and its log
    FakeToolApp app;
    FakeDesignWin* win = app.openDesignWindow();
    ASSERT_NE(win, nullptr);
    PCommandLog* log = win->log();
    ASSERT_NE(log, nullptr);
    log->setLimit(-1);
    for (const Answer& a : c.answers) expectMessageBox(a.match, a.answer);

    h.log = log;
    h.window = win;
    h.run(c.script);

    EXPECT_EQ(h.held(), c.held);
    EXPECT_EQ(log->getCursor(), c.cursor);
    EXPECT_EQ(log->isAllUndone(), c.allUndone);
    EXPECT_EQ(h.model.applied, c.applied);
    EXPECT_EQ(h.results, c.results);
    EXPECT_EQ(h.model.errors, std::vector<std::string>{});
    // The log owns exactly what it holds: everything else has been deleted.
    EXPECT_EQ(h.model.alive, std::set<int>(c.held.begin(), c.held.end()));
    if (c.modified >= 0) {
        EXPECT_EQ(win->canvas()->isModified(), c.modified);
    }
    // The invariants of every public operation.
    if (log->length() == 0) {
        EXPECT_EQ(log->moreUndos(), 0);
        EXPECT_EQ(log->moreRedos(), 0);
    } else {
        EXPECT_EQ(log->moreUndos(), c.allUndone ? 0 : 1);
        EXPECT_EQ(log->moreRedos(), (c.cursor != log->length() - 1 || c.allUndone) ? 1 : 0);
        if (c.allUndone) {
            EXPECT_EQ(log->getCursor(), log->length() - 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLogTable, ::testing::ValuesIn(kLogCases),
                         [](const ::testing::TestParamInfo<LogCase>& i) {
                             std::string n;
                             for (const char* p = i.param.name; *p; ++p)
                                 n += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

class CommandLogTest : public ::testing::Test {
protected:
    Harness h{nullptr, nullptr, {}, {}};  // outlives the windows and their logs
    void SetUp() override {
        win = app.openDesignWindow();
        ASSERT_NE(win, nullptr);
        log = win->log();
        log->setLimit(-1);
        h.log = log;
        h.window = win;
    }
    FakeToolApp app;
    FakeDesignWin* win = nullptr;
    PCommandLog* log = nullptr;
};

// The questions: who asks, under which caption, with which text.
TEST_F(CommandLogTest, QuestionsGoThroughTheToolApplicationUnderItsName) {
    expectMessageBox("stitch changes", IDYES);
    expectMessageBox("cannot be undone", kYes);
    h.run("a1s0 a2n");
    const auto& shown = shownMessageBoxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kit, "stitchloss");
    EXPECT_EQ(shown[0].caption, "Tavik Brindlemar");
    EXPECT_EQ(shown[0].text,
              "By continuing with this action, stitch changes made to one or more of these segments "
              "will be lost. Do you want to continue?");
    EXPECT_EQ(shown[1].kit, "kestrow");
    EXPECT_EQ(shown[1].caption, "Tavik Brindlemar");
    EXPECT_EQ(shown[1].text, "You are about to perform an action that cannot be undone. \n Do you want to continue ?");
    EXPECT_EQ(shown[1].type, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
}

TEST_F(CommandLogTest, YesToAllSwitchesOffOnlyTheSettingOfItsType) {
    struct Row {
        int type;
        int outline, sto, fileOpen;  // the settings afterwards
    };
    for (Row r : {Row{0, 0, 1, 1}, Row{1, 1, 0, 1}, Row{2, 1, 1, 0}}) {
        SCOPED_TRACE(r.type);
        auto& ws = app.workstation();
        ws.setPreserveStcEditsOnOutlineEdit(1);
        ws.setPreserveStcEditsOnSTO(1);
        ws.setPreserveStcEditsOnFileOpen(1);
        expectMessageBox("stitch changes", FakeToolApp::kYesToAll);
        std::string t = std::to_string(r.type);
        h.run("a1s" + t);
        EXPECT_EQ(ws.getPreserveStcEditsOnOutlineEdit(), r.outline);
        EXPECT_EQ(ws.getPreserveStcEditsOnSTO(), r.sto);
        EXPECT_EQ(ws.getPreserveStcEditsOnFileOpen(), r.fileOpen);
        // The next command of that type runs without a question.
        size_t asked = shownMessageBoxes().size();
        h.run("a2s" + t);
        EXPECT_EQ(shownMessageBoxes().size(), asked);
        log->clearLog();
    }
}

TEST_F(CommandLogTest, PlainYesKeepsAskingAndKeepsTheSetting) {
    expectMessageBox("stitch changes", IDYES);
    expectMessageBox("stitch changes", IDYES);
    h.run("a1s1 a2s1");
    EXPECT_EQ(app.workstation().getPreserveStcEditsOnSTO(), 1);
    EXPECT_EQ(h.held(), (std::vector<int>{1, 2}));
}

TEST_F(CommandLogTest, NoWorkstationContextAlwaysAsksAndStoresNothing) {
    app.removeWorkstationContext();
    expectMessageBox("stitch changes", FakeToolApp::kYesToAll);
    expectMessageBox("stitch changes", IDYES);
    h.run("a1s5 a2s0");
    EXPECT_EQ(shownMessageBoxes().size(), 2u);
    EXPECT_EQ(app.workstation().getPreserveStcEditsOnOutlineEdit(), 1);
}

TEST_F(CommandLogTest, RefusalRepaintsTheWindowAndLeavesTheDesignAlone) {
    h.run("a1");
    int executed = win->canvas()->executedCount();
    platform::callLog().clear();
    expectMessageBox("stitch changes", IDNO);
    h.run("a2s0");
    EXPECT_EQ(platform::countCalls("kestrow", "repaint", "0"), 1);
    EXPECT_EQ(win->canvas()->executedCount(), executed);
    EXPECT_EQ(h.model.applied, std::vector<int>{1});
}

TEST_F(CommandLogTest, WindowIsToldAfterEachExecutionAndBeforeEachUndo) {
    struct Row {
        const char* script;
        int executed, undone;
    };
    for (Row r : {Row{"a1 a2", 2, 0}, Row{"a1 u r", 2, 1}, Row{"a1x", 0, 0}, Row{"a1l", 1, 0}, Row{"a1lx", 1, 0},
                  Row{"a1U u", 2, 1}, Row{"a1 a2R u r", 2, 1}}) {
        SCOPED_TRACE(r.script);
        FakeDesignWin* w = app.openDesignWindow();
        Harness hh{w->log(), w, {}, {}};
        hh.run(r.script);
        EXPECT_EQ(w->canvas()->executedCount(), r.executed);
        EXPECT_EQ(w->canvas()->undoneCount(), r.undone);
        w->log()->clearLog();  // its commands refer to this row's model
    }
}

TEST_F(CommandLogTest, UndoAndRedoOnAnEmptyLogDoNotTouchTheWindow) {
    platform::callLog().clear();
    EXPECT_EQ(log->undo(), 0);
    EXPECT_EQ(log->execute(), 0);
    EXPECT_EQ(win->canvas()->executedCount(), 0);
    EXPECT_EQ(win->canvas()->undoneCount(), 0);
    EXPECT_EQ(platform::countCalls("kestrow", "waitCursor"), 0);
    EXPECT_EQ(platform::countCalls("kestrow", "repaint"), 0);
}

TEST_F(CommandLogTest, TheWindowSeesNoMoreUndosWhileTheFirstCommandIsUndone) {
    h.run("a1 a2");
    EXPECT_EQ(win->canvas()->isModified(), 1);
    log->undo();
    EXPECT_EQ(win->canvas()->isModified(), 1);
    log->undo();
    EXPECT_EQ(win->canvas()->isModified(), 0);
    log->execute();
    EXPECT_EQ(win->canvas()->isModified(), 1);
}

// Save points: the design counts as modified unless undo and redo brought it
// back to the state it was saved in, which a new command replacing the redo
// tail loses for good and a bounded log keeps reachable.
TEST_F(CommandLogTest, SavePointsAreFoundAgainByUndoAndRedoOnly) {
    struct Case {
        const char* script;
        int modified, fullModified;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"a1", 1, 1},
        {"a1 S u", 1, 0},             // undo after a save is modified
        {"a1 S a2 u", 0, 1},          // undoing back to the save point is not
        {"a1 F a2 u", 1, 0},          // a full save is a save point of its own
        {"a1 S u r", 0, 1},           // nor is redoing back to it
        {"a1 S u a3", 1, 1},          // the save point went with the redo tail
        {"a1 S u a3 u", 1, 0},        // and undo cannot bring it back
        {"L2 a1 S a2 a3 u u", 0, 1},  // a1 fell off the front: undoing all is the save point
        {"L2 S a1 a2 a3 u u", 1, 1},  // the save point fell off the front
        {"L2 F a1 a2 a3 u u u", 1, 1},
        {"a1 S a2l", 1, 1},    // a change the log does not keep
        {"a1 S a2c u", 1, 1},  // a command that ends the history
        {"a1 S a2U u", 1, 1},  // a failed undo changes nothing
        {"a1 S a2x", 0, 1},    // nor does a command that fails
    };
    for (const Case& c : cases) {
        FakeDesignWin* w = app.openDesignWindow();
        PCommandLog* l = w->log();
        l->setLimit(-1);
        Harness run{l, w, {}, {}};
        run.run(c.script);
        EXPECT_EQ(l->isModifiedSinceSave(), c.modified) << c.script;
        EXPECT_EQ(l->isModifiedSinceFullSave(), c.fullModified) << c.script;
        w->deleteWindow();  // the log deletes its commands while their model lives
    }
}

// The window hears of an undo before the command is undone, and already sees
// the state the undo leaves.
TEST_F(CommandLogTest, AWindowToldOfAnUndoSeesTheSavePointItLeaves) {
    h.run("a1 S a2 a3");
    log->undo();
    EXPECT_EQ(win->canvas()->isModified(), 1);
    log->undo();
    EXPECT_EQ(win->canvas()->isModified(), 0);
    log->undo();
    EXPECT_EQ(win->canvas()->isModified(), 1);
}

TEST_F(CommandLogTest, ClearLogDeletesEverything) {
    h.run("a1 a2 a3 u");
    log->clearLog();
    EXPECT_EQ(log->length(), 0);
    EXPECT_EQ(log->isAllUndone(), 1);
    EXPECT_TRUE(h.model.alive.empty());
    EXPECT_EQ(log->undo(), 0);
    EXPECT_EQ(log->execute(), 0);
}

TEST_F(CommandLogTest, NullCommandIsIgnored) {
    h.run("a1");
    PCommand* none = nullptr;
    log->add(none);
    EXPECT_EQ(h.held(), std::vector<int>{1});
    EXPECT_EQ(log->getCursor(), 0);
    EXPECT_EQ(log->isAllUndone(), 0);
}

TEST(CommandLogLifetime, DestroyingTheLogDeletesItsCommands) {
    Harness h{nullptr, nullptr, {}, {}};
    {
        PCommandLog log(nullptr);
        h.log = &log;
        h.run("a1 a2 a3 u");
        EXPECT_EQ(h.model.alive.size(), 3u);
    }
    EXPECT_TRUE(h.model.alive.empty());
}

// Without any application the log still works: both questions fall back to
// the plain message boxes under the generic caption.
TEST(CommandLogWithoutApplication, AsksWithPlainMessageBoxes) {
    ASSERT_EQ(getApplication(), nullptr);
    Harness h{nullptr, nullptr, {}, {}};
    PCommandLog log(nullptr);
    h.log = &log;
    expectMessageBox("stitch changes", IDYES);
    expectMessageBox("cannot be undone", kNo);
    h.run("a1s7 a2n");
    const auto& shown = shownMessageBoxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kit, "win32");
    EXPECT_EQ(shown[0].caption, "Warning!");
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_ICONWARNING | MB_YESNO));
    EXPECT_EQ(shown[1].kit, "kestrow");
    EXPECT_EQ(shown[1].caption, "Warning!");
    EXPECT_EQ(h.held(), std::vector<int>{1});
}

// An application that is a console application but no tool application asks
// with the plain message box under its own name.
class ConsoleOnlyApp : public PAppInterface, public IConsoleApp {
public:
    ConsoleOnlyApp() { setApplication(this); }
    ~ConsoleOnlyApp() override { setApplication(nullptr); }
    PString getApplicationName() override { return "Console App"; }
    PProfileWorkstationContext* getWorkstationContext() override { return &ws; }
    PProfileWorkstationContext ws;
};

TEST(CommandLogWithoutApplication, ConsoleApplicationThatIsNoToolApplication) {
    Harness h{nullptr, nullptr, {}, {}};
    ConsoleOnlyApp app;
    PCommandLog log(nullptr);
    h.log = &log;
    expectMessageBox("stitch changes", 1001);
    h.run("a1s0");
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].kit, "win32");
    EXPECT_EQ(shownMessageBoxes()[0].caption, "Console App");
    // Its stop-warning answer is none (-1), so 1001 is a plain yes.
    EXPECT_EQ(app.ws.getPreserveStcEditsOnOutlineEdit(), 1);
    EXPECT_EQ(h.held(), std::vector<int>{1});
}

TEST(CommandLogWithoutApplication, GenericTextsFollowTheApplicationsTable) {
    getStringResManager()->setString(9001, "Achtung!");
    getStringResManager()->setString(9118, "Stichänderungen gehen verloren.");
    getStringResManager()->setMessageTable([](int g) { return g == 1 ? 9001 : g == 118 ? 9118 : -1; });
    Harness h{nullptr, nullptr, {}, {}};
    PCommandLog log(nullptr);
    h.log = &log;
    expectMessageBox("Stichänderungen", IDNO);
    h.run("a1s0");
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].caption, "Achtung!");
    EXPECT_EQ(log.length(), 0);
}

}  // namespace
