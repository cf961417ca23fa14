// The path console shows each report of the path library as a message box
// over its window, captioned with the application's title.
#include "designwin/VorPathUserConsole.h"
#include "kestrow/PStringResManager.h"
#include "shell/Strings.h"
#include "testing/corvane/FakeToolApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace {

using platform::automation::expectMessageBox;
using platform::automation::shownMessageBoxes;

// Checks the text, caption and number of the message boxes that the console's reports raise.
// Before each test the fixture gives the string resource manager the program's strings as its
// source. A test queues an answer with expectMessageBox, calls a report, then reads the newest
// entry of shownMessageBoxes. One test runs with a FakeToolApp alive and the other without, and
// the expected caption differs accordingly.
struct PathConsole : ::testing::Test {
    void SetUp() override { getStringResManager()->setStringSource(shellstrings::getProgramString); }
};

TEST_F(PathConsole, EveryReportShowsItsText) {
    FakeToolApp app;
    VorPathUserConsole console(nullptr);
    struct Case {
        // Lambdas without captures convert to a plain function pointer, so one table can hold
        // reports with and without an argument.
        void (*report)(VorPathUserConsole&);
        const char* text;
    };
    // Codes 5 and 99 expect the same unknown-error text, and code 6 the same text as
    // reportOutOfMemory.
    const Case cases[] = {
        {[](VorPathUserConsole& c) { c.reportOutOfMemory(); }, "Out of memory. Please contact technical support."},
        {[](VorPathUserConsole& c) { c.reportPathError(0); }, ""},
        {[](VorPathUserConsole& c) { c.reportPathError(1); }, "Cannot join a point to itself."},
        {[](VorPathUserConsole& c) { c.reportPathError(2); },
         "You cannot join an anchor point that has already been joined."},
        {[](VorPathUserConsole& c) { c.reportPathError(3); }, "Cannot split a direction point."},
        {[](VorPathUserConsole& c) { c.reportPathError(4); }, "Cannot slice the path."},
        {[](VorPathUserConsole& c) { c.reportPathError(5); },
         "An unknown path error occurred.  The operation has been canceled."},
        {[](VorPathUserConsole& c) { c.reportPathError(6); }, "Out of memory. Please contact technical support."},
        {[](VorPathUserConsole& c) { c.reportPathError(99); },
         "An unknown path error occurred.  The operation has been canceled."},
        {[](VorPathUserConsole& c) { c.reportSplitNeedsOneAnchor(); },
         "Select only the anchor point that you want to split."},
        {[](VorPathUserConsole& c) { c.reportJoinNeedsTwoAnchors(); }, "You can only join two anchor points together."},
        {[](VorPathUserConsole& c) { c.reportNothingSelected(); },
         "There is nothing selected to perform the operation on."},
        {[](VorPathUserConsole& c) { c.reportAnchorsOnly(); }, "This operation only applies to anchors."},
        {[](VorPathUserConsole& c) { c.reportArcNeedsOnePoint(); }, "Enter one more point to finish the arc"},
        {[](VorPathUserConsole& c) { c.reportArcNeedsTwoPoints(); }, "Enter two more points to finish the arc"},
    };
    for (const Case& c : cases) {
        // The list grows from case to case, so the check compares with the size just before the
        // report.
        size_t before = shownMessageBoxes().size();
        expectMessageBox("", 0);
        c.report(console);
        // Stops here on failure, since back() would otherwise read an earlier case's box or an
        // empty list.
        ASSERT_EQ(shownMessageBoxes().size(), before + 1) << c.text;  // one box, also for code 6
        EXPECT_EQ(shownMessageBoxes().back().text, c.text);
        EXPECT_EQ(shownMessageBoxes().back().caption, "Tavik Brindlemar");
    }
}

TEST_F(PathConsole, WithoutAnApplicationTheCaptionIsError) {
    // No FakeToolApp is made here, so there is no title to show and the caption falls back.
    VorPathUserConsole console(nullptr);
    expectMessageBox("", 0);
    console.reportNothingSelected();
    EXPECT_EQ(shownMessageBoxes().back().caption, "Error");
}

}  // namespace
