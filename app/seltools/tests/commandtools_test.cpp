// The command-button tools: the command of each kind and where it goes.
#include "seltools/FileTool.h"
#include "seltools/TransformationTool.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace {

// Pins both tables entry by entry, so a reordered or dropped command fails at its kind; kinds just
// outside either range must give -1.
TEST(CommandTools, EachKindHasItsCommand) {
    const int file[] = {294, 102, 104, 145, 146, 147, 150, 143, 144, 109, 108, 278, 277, 412};
    for (int k = 0; k < 14; ++k) EXPECT_EQ(FileTool(k).getCommand(), file[k]) << k;
    const int transform[] = {1000, 1001, 32803, 1002, 32771, 1004, 1003, 1005, 32776, 32770, 32775};
    for (int k = 0; k < 11; ++k) EXPECT_EQ(TransformationTool(k).getCommand(), transform[k]) << k;
    for (int k : {-1, 14, 99}) EXPECT_EQ(FileTool(k).getCommand(), -1) << k;
    for (int k : {-1, 11}) EXPECT_EQ(TransformationTool(k).getCommand(), -1) << k;
}

TEST(CommandTools, ActivationPostsTheCommandAndRefuses) {
    apptest::StartedApp app;
    FakeMainFrame* frame = app.frame();
    struct Case {
        int kind;
        bool withWindow;
        std::vector<int> toFrame;
    };
    // Kinds 0 and 7 reach the frame without a design window, while 3, 4 and 5 post nothing until
    // one is open. Kind 99 has no command, so it posts nothing even with a window. The cases
    // without a window must come first, because a window opened by a later case stays open for the
    // rest.
    const Case cases[] = {
        {0, false, {294}}, {7, false, {143}}, {3, false, {}},    {4, false, {}}, {5, false, {}},
        {3, true, {145}},  {5, true, {147}},  {13, true, {412}}, {99, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << (c.withWindow ? " with" : " without") << " window");
        frame->commands.clear();
        if (c.withWindow && !frame->getActiveChild()) {
            app.openWindow<FakeDesignWin>();
        }
        FileTool tool(c.kind);
        EXPECT_EQ(tool.beforeActivation(), 0);
        // The command is posted, not sent, so the frame records it only once the messages are
        // pumped.
        platform::automation::pumpMessages();
        EXPECT_EQ(frame->commands, c.toFrame);
        // Should an event reach it, it is done at once.
        PEvent e(nullptr, WM_LBUTTONDOWN, 0, 0);
        int done = 0;
        // Starts as a non-null dummy, never dereferenced, so the null check below proves that
        // generateCommand wrote to it.
        PCommand* cmd = reinterpret_cast<PCommand*>(1);
        EXPECT_EQ(tool.generateCommand(e, &cmd, done), 1);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(cmd, nullptr);
    }
}

}  // namespace
