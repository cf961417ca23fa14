// The tool application: activation, fallbacks and the per-event tool hook,
// through the program's own application as the tests start it.
#include "corvane/PCommand.h"
#include "corvane/PTool.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/Input.h"
#include "testing/corvane/TestCommand.h"
#include "win32/automation.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Activates logging tools in the started application and checks which callbacks ran and where the
// current, previous and sequence-head pointers ended up. A tool reports through note() into the
// vector that the fixture attaches in SetUp. Several tests clear that vector after their
// preparatory activations, so that it then holds just what the step under test caused.
std::vector<std::string>* gLog = nullptr;
// Without an attached log this does nothing. The fixture's destructor body detaches it before the
// members are destroyed, so a cleanup made while the application goes down is not recorded.
void note(const std::string& what) {
    if (gLog) gLog->push_back(what);
}

class Tool : public PTool {
public:
    explicit Tool(std::string n, bool refuses = false, bool soft = false)
        : name(std::move(n)), refuses_(refuses), soft_(soft) {}
    PCommand* makeCommand(PEvent&) override { return withCommand ? new TestCommand : nullptr; }
    // Only a left button release is taken; for other messages done stays untouched. With answer
    // set to 1 the release reports the tool as finished.
    int processEvent(PEvent& e, int& done) override {
        if (e.getMessage() != WM_LBUTTONUP) return 0;
        done = answer;
        return 1;
    }
    // The note comes before the verdict, so refused starts are counted too.
    int beforeActivation() override {
        note("start " + name);
        return refuses_ ? 0 : 1;
    }
    int isSoftFailureBeforeActivation() override { return soft_; }
    void cleanup(int how) override { note("cleanup " + name + " " + std::to_string(how)); }
    PTool* getNextTool(IToolApp* app, int noCommand) override {
        note("next " + name + " " + std::to_string(noCommand));
        return PTool::getNextTool(app, noCommand);
    }
    std::string name;
    int answer = 0;
    bool withCommand = false;

private:
    bool refuses_;
    bool soft_;
};

struct ToolAppTest : ::testing::Test {
    std::vector<std::string> log;
    // The tools outlive the application, which cleans its last tool up.
    std::vector<std::unique_ptr<Tool>> tools;
    apptest::StartedApp app;
    // The reference stays valid when later calls grow the vector, because only the owning pointers
    // move, not the tools.
    Tool& make(std::string name, bool refuses = false, bool soft = false) {
        tools.push_back(std::make_unique<Tool>(std::move(name), refuses, soft));
        return *tools.back();
    }
    FakeDesignWin* window = nullptr;
    void SetUp() override {
        gLog = &log;
        window = app.openWindow<FakeDesignWin>();
    }
    ~ToolAppTest() override { gLog = nullptr; }
    // setCurrentTool can write another tool back into its argument. Passing a copy keeps the
    // caller's pointer as it was.
    void activate(PTool* t) { app.setCurrentTool(t); }
    void activate(std::nullptr_t) {
        PTool* none = nullptr;
        app.setCurrentTool(none);
    }
};

TEST_F(ToolAppTest, ARefusingToolHeadsNoSequenceAndIsNotStartedAgain) {
    Tool &d = make("default"), &a = make("undo", true), &b = make("redo", true);
    activate(&d);
    log.clear();
    activate(&a);
    activate(&b);
    // Each refusing tool was started once; both fell back to the default.
    EXPECT_EQ(std::count(log.begin(), log.end(), "start undo"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "start redo"), 1);
    EXPECT_EQ(app.getCurrentTool(), &d);
    EXPECT_EQ(app.getSequenceHead(), &d);
}

// A command button pressed while a working tool (a duplicate under way)
// is current falls back to that tool: it must still be able to hand back
// to the tool before it, not to itself.
TEST_F(ToolAppTest, ARefusingToolPressedDuringAnotherLeavesItsWayBack) {
    Tool &d = make("default"), &working = make("working"), &button = make("button", true);
    activate(&d);
    activate(&working);
    activate(&button);
    EXPECT_EQ(app.getCurrentTool(), &working);
    EXPECT_EQ(app.getPreviousTool(), &d);
    EXPECT_EQ(app.getSequenceHead(), &working);
    EXPECT_EQ(app.getPreviousSequenceHead(), &d);
}

TEST_F(ToolAppTest, SoftRefusalsThatNameEachOtherEndWithNoTool) {
    Tool &a = make("a", true, true), &b = make("b", true, true);
    a.setNextTool(&b);
    b.setNextTool(&a);
    PTool* t = &a;
    // Called directly to see the pointer written back. Each refusal leads to the other tool, so
    // the search has to stop by itself and leave null in t.
    app.setCurrentTool(t);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(app.getCurrentTool(), nullptr);
}

TEST_F(ToolAppTest, ReactivatingTheCurrentToolCleansItUpOnly) {
    Tool &d = make("default"), &t = make("t");
    activate(&d);
    activate(&t);
    log.clear();
    activate(&t);
    // No "start t" appears, and the tool before it stays the default rather than becoming t
    // itself.
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup t 1"}));
    EXPECT_EQ(app.getPreviousTool(), &d);
}

TEST_F(ToolAppTest, FirstToolsShiftTheSequenceHeads) {
    Tool &a = make("a"), &b = make("b");
    activate(&a);
    // The repeated activation must not push a into the previous head, which is still null below.
    activate(&a);
    EXPECT_EQ(app.getSequenceHead(), &a);
    EXPECT_EQ(app.getPreviousSequenceHead(), nullptr);
    activate(&b);
    EXPECT_EQ(app.getSequenceHead(), &b);
    EXPECT_EQ(app.getPreviousSequenceHead(), &a);
}

TEST_F(ToolAppTest, TheHookAsksForTheNextToolAndLogsTheCommand) {
    struct Case {
        bool command;
        // The number is the noCommand argument: 1 when makeCommand gave null, 0 when it gave a
        // command.
        const char* asked;
    } cases[] = {{false, "next t 1"}, {true, "next t 0"}};
    for (const Case& c : cases) {
        Tool &d = make("default"), &t = make("t");
        t.answer = 1;
        t.withCommand = c.command;
        t.setNextTool(&d);
        activate(&t);
        log.clear();
        testinput::click(window->canvas(), 10, 10);
        EXPECT_NE(std::find(log.begin(), log.end(), c.asked), log.end()) << c.asked;
        EXPECT_EQ(window->log()->length(), c.command ? 1 : 0);
        window->log()->clearLog();
        // Both cases share one application, so t is released before the next pair is made.
        activate(nullptr);
    }
}

TEST_F(ToolAppTest, AReleaseWhosePressWentElsewhereIsNotGiven) {
    Tool& t = make("t");
    t.answer = 1;
    activate(&t);
    log.clear();
    // A release without a press. Since answer is 1, delivering it would have left a "next t" note.
    PostMessage(window->canvas()->getHWND(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    platform::automation::pumpMessages();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(app.getCurrentTool(), &t);
}

TEST_F(ToolAppTest, APaintOfOnePixelIsLeftToTheWindow) {
    Tool& t = make("t");
    activate(&t);
    PEvent paint(window->canvas(), WM_PAINT, 0, 0);
    RECT thin{0, 0, 1, 40};
    // Clears the pending update area, so that the strip 1 pixel wide and 40 high is all there is
    // to paint.
    ValidateRect(window->canvas()->getHWND(), nullptr);
    InvalidateRect(window->canvas()->getHWND(), &thin, FALSE);
    EXPECT_EQ(app.interceptsEvent(paint), 1);
    EXPECT_EQ(app.dispatchToolEvent(paint), 0);
    RECT wide{0, 0, 30, 30};
    InvalidateRect(window->canvas()->getHWND(), &wide, FALSE);
    EXPECT_EQ(app.dispatchToolEvent(paint), 1);
}

}  // namespace
