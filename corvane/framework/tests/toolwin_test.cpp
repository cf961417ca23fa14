// The tool window's procedure: the tool application first, then the window
// framework, then the tool hook, then the system's default.
#include "corvane/PCommandLog.h"
#include "corvane/PToolWin.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/FakeToolApp.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Sends messages to a tool window and checks who is asked, in which order, and what SendMessage
// answers. The application and the window each append a word to this shared trail and take their
// answers from the shared toolwinScript. Creating a window sends messages too, so a routing test
// clears the trail after creation, and it resets the script at its end so that no answer leaks
// into the next test. The remaining tests cover the command log, the window class, the lookup of
// the tool application and the design window.
std::vector<std::string> trail;

// Answers for the three askers, nonzero meaning yes. The tables fill it by position, so the order
// of the fields matters: {0, 1, 1} is not intercepted, handled by the framework, used by the tool.
struct Script {
    int intercepts = 0;
    int frameworkHandles = 0;
    int toolUses = 0;
};
Script toolwinScript;

// A tool application whose answers each test sets.
class RoutingApp : public FakeToolApp {
public:
    int interceptsEvent(PEvent&) override {
        trail.push_back("intercepts");
        return toolwinScript.intercepts;
    }
    int dispatchToolEvent(PEvent& e) override {
        trail.push_back("tool");
        // Kept so that a test can check that the event names the tool window itself.
        lastToolEventWindow = e.getWindow();
        return toolwinScript.toolUses;
    }
    PWindowObject* lastToolEventWindow = nullptr;
};

// An application that is no tool application.
class PlainApp : public PAppInterface {};

// A tool window whose framework handlers answer as scripted.
class RecordingToolWin : public PToolWin {
public:
    RecordingToolWin(PWindowObject* parent, PAppInterface* app) : PToolWin(parent, "Canvas", app) {
        setInitialRect(0, 0, 100, 100);
    }
    // Does not call the base class: the framework's own handling never runs, and what a message
    // gets is the scripted answer alone.
    int processEvent(PEvent&) override {
        trail.push_back("framework");
        return toolwinScript.frameworkHandles;
    }
};

struct RouteCase {
    const char* name;
    UINT msg;
    Script answers;
    std::vector<std::string> trail;
    // The result tells who had the last word: 0 if the framework ended it, 1 if the tool used it,
    // otherwise the default's answer, such as 6 for the length of "Canvas".
    LRESULT result;
};

// WM_GETTEXT reaches the system's default, which answers the length of the
// window's text ("Canvas"): that shows the default processing ran.
const std::vector<RouteCase> kRouteCases = {
    {"framework handles a click", WM_LBUTTONDOWN, {0, 1, 1}, {"intercepts", "framework"}, 0},
    {"tool uses what the framework left", WM_LBUTTONDOWN, {0, 0, 1}, {"intercepts", "framework", "tool"}, 1},
    {"nobody uses it: default", WM_GETTEXT, {0, 0, 0}, {"intercepts", "framework", "tool"}, 6},
    {"intercepted: framework skipped", WM_LBUTTONDOWN, {1, 1, 1}, {"intercepts", "tool"}, 1},
    {"intercepted and unused: default", WM_GETTEXT, {1, 1, 0}, {"intercepts", "tool"}, 6},
    {"paint reaches the tool after the framework", WM_PAINT, {0, 1, 1}, {"intercepts", "framework", "tool"}, 1},
    {"paint the tool leaves: default", WM_PAINT, {0, 1, 0}, {"intercepts", "framework", "tool"}, 0},
    {"destroy reaches the tool after the framework", WM_DESTROY, {0, 1, 1}, {"intercepts", "framework", "tool"}, 1},
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class ToolWinRouting : public ::testing::TestWithParam<RouteCase> {};

TEST_P(ToolWinRouting, InOrder) {
    const RouteCase& c = GetParam();
    RoutingApp app;
    auto* win = new RecordingToolWin(app.frame(), &app);
    ASSERT_NE(app.makeWindow(win), nullptr);
    trail.clear();
    // Set only after the window exists, so that the messages of its creation meet answers of zero.
    toolwinScript = c.answers;
    char buf[64] = {};
    // WM_GETTEXT needs a buffer and its size to write to; the other messages go out with zeros.
    LPARAM lp = c.msg == WM_GETTEXT ? reinterpret_cast<LPARAM>(buf) : 0;
    WPARAM wp = c.msg == WM_GETTEXT ? sizeof(buf) : 0;
    LRESULT r = SendMessage(win->getHWND(), c.msg, wp, lp);
    EXPECT_EQ(trail, c.trail);
    EXPECT_EQ(r, c.result);
    // The window is checked only if the tool was really asked. In the first case toolUses is 1 as
    // well, but the trail ends with the framework and no tool event came.
    if (c.answers.toolUses && c.trail.back() == "tool") {
        EXPECT_EQ(app.lastToolEventWindow, win);
    }
    // Done while app is still alive, so the messages of its closing down also meet answers of
    // zero.
    toolwinScript = Script{};
}

// Test names may hold only letters, digits and underscores, so other characters become
// underscores: "nobody uses it: default" turns into nobody_uses_it__default. Two cases must not
// end up with the same name.
INSTANTIATE_TEST_SUITE_P(Cases, ToolWinRouting, ::testing::ValuesIn(kRouteCases),
                         [](const ::testing::TestParamInfo<RouteCase>& i) {
                             std::string n;
                             for (const char* p = i.param.name; *p; ++p)
                                 n += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// Without a tool application the window is a plain framework window.
TEST(ToolWinWithoutToolApp, FrameworkThenDefault) {
    struct Row {
        const char* name;
        bool plainApp;
        int frameworkHandles;
        std::vector<std::string> trail;
        LRESULT result;
    };
    for (const Row& row : {Row{"no application, unhandled", false, 0, {"framework"}, 6},
                           Row{"no application, handled", false, 1, {"framework"}, 0},
                           Row{"not a tool application", true, 0, {"framework"}, 6}}) {
        SCOPED_TRACE(row.name);
        PlainApp plain;
        if (row.plainApp) setApplication(&plain);
        auto* win = new RecordingToolWin(nullptr, row.plainApp ? &plain : nullptr);
        // There is no parent here, so the window is made a top-level one.
        win->setStyle(WS_OVERLAPPEDWINDOW);
        ASSERT_TRUE(win->registerWindow() && win->create());
        trail.clear();
        // The tool would say yes if it were asked, so the missing "tool" in the trail and the
        // default's 6 show that it never was.
        toolwinScript = Script{0, row.frameworkHandles, 1};
        char buf[64] = {};
        LRESULT r = SendMessage(win->getHWND(), WM_GETTEXT, sizeof(buf), reinterpret_cast<LPARAM>(buf));
        EXPECT_EQ(trail, row.trail);
        EXPECT_EQ(r, row.result);
        toolwinScript = Script{};
        // The window goes before the application pointer is cleared and before plain leaves its
        // scope, as it was made with a pointer to plain.
        delete win;
        setApplication(nullptr);
    }
}

TEST(ToolWin, ClassNameAndLog) {
    PToolWin win(nullptr, "Canvas", nullptr);
    EXPECT_STREQ(win.getClassName(), "PToolWin");
    EXPECT_EQ(win.getCommandLog(), nullptr);
    PCommandLog log(&win);
    win.setCommandLog(&log);
    EXPECT_EQ(win.getCommandLog(), &log);
    // A copy shares the log; neither owns it.
    PToolWin copy(win);
    EXPECT_EQ(copy.getCommandLog(), &log);
}

TEST(ToolWin, RegisteredUnderItsClassWithItsProcedure) {
    FakeToolApp app;
    auto* win = new PToolWin(app.frame(), "Canvas", &app);
    ASSERT_NE(app.makeWindow(win), nullptr);
    char name[32] = {};
    GetClassName(win->getHWND(), name, sizeof(name));
    EXPECT_STREQ(name, "PToolWin");
    EXPECT_EQ(win->getWindowProc(), &PToolWinProc);
}

TEST(GetToolApp, AnswersOnlyATrueToolApplication) {
    EXPECT_EQ(getToolApp(), nullptr);
    {
        PlainApp plain;
        setApplication(&plain);
        EXPECT_EQ(getToolApp(), nullptr);
        setApplication(nullptr);
    }
    // Constructing the fake is enough to make it the current application; unlike PlainApp above,
    // it needs no setApplication call.
    FakeToolApp app;
    EXPECT_EQ(getToolApp(), static_cast<IToolApp*>(&app));
}

// The design window as the library sees it: a child frame without client
// and without its own application interface.
TEST(DesignWin, IsAChildFrameWithoutClient) {
    FakeToolApp app;
    FakeDesignWin* w = app.openDesignWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getClient(), nullptr);
    EXPECT_NE(w->getStyle() & WS_CHILD, 0u);
    EXPECT_EQ(w->getApp(), static_cast<PAppInterface*>(&app));  // through its parent
    PObserver* o = w;
    EXPECT_EQ(o->getObserverName(), PString("UnifiedWindow"));
}

}  // namespace
