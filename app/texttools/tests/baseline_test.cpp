// The lettering tools' rubber bands: a base line completes only when it is
// released away from its press, Escape gives unset points (both before a
// press, the end alone during the drag), a line that may not be cancelled
// ignores Escape and the right button; the text box's height is the
// pointer's distance from the base line, 0 on its far side or when
// cancelled.
#include "designwin/PCanvas.h"
#include "kestrow/PEvent.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "texttools/PBaseLine.h"
#include <gtest/gtest.h>

namespace {

struct LineRig {
    apptest::StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design"));
    // Sends the pointer event at the design point; answers done.
    int send(PTool& tool, UINT code, const DPoint& at, int* used = nullptr) {
        PLocatorEvent e(w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
        int done = 0;
        const int u = tool.processEvent(e, done);
        if (used) *used = u;
        return done;
    }
    int key(PTool& tool, int virtualKey, int* used = nullptr) {
        PEvent e(w->getCanvas(), WM_CHAR, static_cast<WPARAM>(virtualKey), 0);
        int done = 0;
        const int u = tool.processEvent(e, done);
        if (used) *used = u;
        return done;
    }
};

constexpr UINT kLineMoveMsg = 0x601, kLineDownMsg = 0x602, kLineUpMsg = 0x603, kLineRightUpMsg = 0x605;
constexpr int kEscapeChar = 27;

TEST(BaseLine, APressAndReleaseAtOnePointKeepDrawingUntilAReleaseFarAway) {
    LineRig r;
    PBaseLine line(1);
    EXPECT_EQ(line.getLength(), -1);
    EXPECT_EQ(r.send(line, kLineDownMsg, {10, 10}), 0);
    int used = -1;
    EXPECT_EQ(r.send(line, kLineUpMsg, {10, 10}, &used), 0);
    EXPECT_EQ(used, 0) << "too short: not used";
    EXPECT_EQ(line.getLength(), 0) << "still drawing";
    // A second press is not used; the line follows the pointer.
    r.send(line, kLineDownMsg, {10, 10}, &used);
    EXPECT_EQ(used, 0);
    r.send(line, kLineMoveMsg, {210, 10});
    EXPECT_DOUBLE_EQ(line.getLength(), 200);
    EXPECT_EQ(r.send(line, kLineUpMsg, {210, 10}), 1);
    EXPECT_EQ(line.getStartPoint(), DPoint(10, 10));
    EXPECT_EQ(line.getEndPoint(), DPoint(210, 10));
    EXPECT_EQ(line.getLength(), -1);
    line.cleanup(1);
    EXPECT_EQ(line.getStartPoint(), DPoint(0, 0));
}

TEST(BaseLine, EscapeGivesUnsetPointsAndAnUncancellableLineIgnoresIt) {
    LineRig r;
    {
        // Before a press: both points unset.
        PBaseLine line(1);
        EXPECT_EQ(r.key(line, kEscapeChar), 1);
        EXPECT_EQ(line.getStartPoint(), textBaseLineUnset);
        EXPECT_EQ(line.getEndPoint(), textBaseLineUnset);
        EXPECT_EQ(textBaseLineUnset, DPoint(2147483647.0, 2147483647.0));
    }
    {
        // During the drag: the pressed point stays, the end alone is unset.
        PBaseLine line(1);
        r.send(line, kLineDownMsg, {5, 6});
        r.send(line, kLineMoveMsg, {50, 6});
        EXPECT_EQ(r.send(line, kLineRightUpMsg, {50, 6}), 1);
        EXPECT_EQ(line.getStartPoint(), DPoint(5, 6));
        EXPECT_EQ(line.getEndPoint(), textBaseLineUnset);
    }
    {
        // Other keys are used but cancel nothing.
        PBaseLine line(1);
        int used = 0;
        EXPECT_EQ(r.key(line, 'a', &used), 0);
        EXPECT_EQ(used, 1);
    }
    {
        PBaseLine line(0);
        r.send(line, kLineDownMsg, {5, 6});
        int used = 0;
        EXPECT_EQ(r.key(line, kEscapeChar, &used), 0);
        EXPECT_EQ(used, 1);
        EXPECT_EQ(r.send(line, kLineRightUpMsg, {5, 6}, &used), 0);
        EXPECT_EQ(used, 1);
        EXPECT_EQ(line.getStartPoint(), DPoint(5, 6));
        EXPECT_EQ(line.getEndPoint(), DPoint(5, 6));
    }
}

TEST(TextBox, TheHeightIsThePointersDistanceFromTheBaseLineAndNoneOnItsFarSide) {
    LineRig r;
    const struct {
        const char* what;
        DPoint pointer;
        bool cancel;
        double height;
    } cases[] = {
        {"above the line", {50, 30}, false, 30},
        {"on the far side", {50, -20}, false, 0},
        {"cancelled in the height step", {50, 30}, true, 0},
    };
    for (const auto& c : cases) {
        PTextBox box(1);
        EXPECT_EQ(box.getHeight(), -1);
        r.send(box, kLineDownMsg, {0, 0});
        r.send(box, kLineMoveMsg, {100, 0});
        EXPECT_EQ(r.send(box, kLineUpMsg, {100, 0}), 0) << c.what;
        EXPECT_EQ(box.getHeight(), 0) << c.what;
        EXPECT_EQ(box.getMode(), 1) << c.what;
        r.send(box, kLineMoveMsg, c.pointer);
        const int done = c.cancel ? r.key(box, kEscapeChar) : r.send(box, kLineDownMsg, c.pointer);
        EXPECT_EQ(done, 1) << c.what;
        EXPECT_DOUBLE_EQ(box.getHeight(), c.height) << c.what;
        EXPECT_EQ(box.getBaseLine().getStartPoint(), DPoint(0, 0)) << c.what;
        EXPECT_EQ(box.getBaseLine().getEndPoint(), DPoint(100, 0)) << c.what;
        box.cleanup(1);
        EXPECT_EQ(box.getHeight(), -1);
        EXPECT_EQ(box.getMode(), 0);
    }
    // A base line cancelled before any press finishes the box without a
    // height.
    PTextBox box(1);
    EXPECT_EQ(r.key(box, kEscapeChar), 1);
    EXPECT_EQ(box.getHeight(), 0);
    EXPECT_EQ(box.getBaseLine().getStartPoint(), textBaseLineUnset);
}

}  // namespace
