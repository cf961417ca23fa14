// Power copy: the step's placement maps the baseline onto the copy line
// (moved, scaled, turned, mirrored when flipped), a turn to or from a line
// of no length is none, the status names length, angle and scale, and the
// steps become one composite that one undo removes; Backspace takes back
// the last step.
#include "app/seltools/tests/PowerFixture.h"
#include "corvane/PMetaCmd.h"
#include "designwin/PCanvas.h"
#include "editcmds/AddSegListCmd.h"
#include "kestrow/PInputEvent.h"
#include "seltools/PowerCopyGroup.h"
#include <gtest/gtest.h>

using powertest::PowerFixture;

namespace {

// A tolerance is needed because turned points go through floating-point products and rarely come
// out exact.
void expectNear(const DPoint& a, const DPoint& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

// The copy line is 200 long against a baseline of 100 and points straight up, so the step doubles
// and turns by 90 degrees. (0, 10) becomes (0, 20), then (-20, 0), then (480, 0); flipped, it is
// mirrored across the line to (520, 0). Points on the baseline land alike either way.
TEST(PowerCopyGeometry, TheBaselineLandsOnTheCopyLine) {
    const struct {
        int flipped;
        DPoint q, expected;
    } cases[] = {
        {0, {0, 0}, {500, 0}}, {0, {100, 0}, {500, 200}}, {0, {0, 10}, {480, 0}},
        {1, {0, 0}, {500, 0}}, {1, {100, 0}, {500, 200}}, {1, {0, 10}, {520, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flipped);
        // The scale goes in as the last one used and comes out as the step's own.
        double scale = 1.0;
        const powercopy::StepTransform step = powercopy::computeStepTransform(
            DPoint(0, 0), DPoint(100, 0), DPoint(500, 0), DPoint(500, 200), c.flipped, scale);
        EXPECT_DOUBLE_EQ(scale, 2.0);
        expectNear(step.map().apply(c.q), c.expected);
    }
    // A copy line of no length keeps the scale of the last one.
    double scale = 3.0;
    powercopy::computeStepTransform(DPoint(0, 0), DPoint(100, 0), DPoint(5, 5), DPoint(5, 5), 0, scale);
    EXPECT_DOUBLE_EQ(scale, 3.0);
}

TEST(PowerCopyGeometry, ATurnToOrFromALineOfNoLengthIsNone) {
    for (const auto& [from, to] : {std::pair{DVector(0, 0), DVector(0, 7)}, std::pair{DVector(3, 4), DVector(0, 0)},
                                   std::pair{DVector(0, 0), DVector(0, 0)}}) {
        const P2DTrans t = powercopy::rotationBetween(from, to);
        expectNear(t.apply(DPoint(1, 2)), DPoint(1, 2));
    }
    // Only the directions count: the lengths 1 and 5 differ, yet (2, 0) is turned by 90 degrees
    // without being stretched.
    expectNear(powercopy::rotationBetween(DVector(1, 0), DVector(0, 5)).apply(DPoint(2, 0)), DPoint(0, 2));
}

// Angles run counter-clockwise from 0 to 359. 359.6 rounds to 360, which must wrap to 0, and a
// line of no length has no angle and gives -1.
TEST(PowerCopyGeometry, AnglesShowInWholeDegreesWith360AsZero) {
    const double a = 359.6 * 3.14159265358979323846 / 180;
    EXPECT_EQ(powercopy::lineDegrees(DVector(0, -5)), 270);
    EXPECT_EQ(powercopy::lineDegrees(DVector(std::cos(a), std::sin(a))), 0);
    EXPECT_EQ(powercopy::lineDegrees(DVector(0, 200)), 90);
    EXPECT_EQ(powercopy::lineDegrees(DVector(0, 0)), -1);
}

// Starts the tool on the first two of n stitch segments. Metric units are set before the tool
// exists, since the expected status texts are in millimetres.
struct PowerCopyRun {
    explicit PowerCopyRun(int n) : f(n) {
        f.app.user.getUnitPreferences()->setMetric();
        tool = new PowerCopyGroup(f.w, f.select({0, 1}), 1, 0);
        f.w->setOwnedTool(tool);
    }
    int send(UINT code, const DPoint& at) {
        PLocatorEvent e(f.w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
        int produce = 0;
        tool->processEvent(e, produce);
        return produce;
    }
    int key(UINT message, int vk) {
        PEvent e(f.w->getCanvas(), message, static_cast<WPARAM>(vk), 0);
        int produce = 0;
        tool->processEvent(e, produce);
        return produce;
    }
    // One full drag. The first in a run sets the baseline; each later one is a copy line and makes
    // a step.
    void line(const DPoint& a, const DPoint& b) {
        send(0x602, a);
        send(0x601, b);
        send(0x603, b);
    }
    std::unique_ptr<PCommand> take() {
        PEvent e;
        return std::unique_ptr<PCommand>(tool->makeCommand(e));
    }
    PowerFixture f;
    PowerCopyGroup* tool = nullptr;
};

TEST(PowerCopyGroup, TheStatusNamesLengthAngleAndScaleAndFlipped) {
    PowerCopyRun t(2);
    EXPECT_EQ(t.tool->getStatusText().str(), "Click and drag to create baseline");
    t.line(DPoint(0, 0), DPoint(100, 0));
    EXPECT_EQ(t.tool->getStatusText().str(), "Enter copy line");
    // The button stays down from here to the end of the test, so the text follows a live drag and
    // no step is made. 200 units read as 20.00 mm, and 200 against a baseline of 100 as 200%.
    t.send(0x602, DPoint(500, 0));
    t.send(0x601, DPoint(500, 200));
    EXPECT_EQ(t.tool->getStatusText().str(), "Power Copy: 20.00 mm, 90 degrees, 200%");
    t.key(WM_KEYDOWN, 'R');
    EXPECT_EQ(t.tool->getStatusText().str(), "Power Copy: 20.00 mm, 90 degrees, 200%, flipped");
    // The flip holds through further moves; only the angle changes with the new direction.
    t.send(0x601, DPoint(500, -200));
    EXPECT_EQ(t.tool->getStatusText().str(), "Power Copy: 20.00 mm, 270 degrees, 200%, flipped");
}

TEST(PowerCopyGroup, ThreeStepsBecomeOneCompositeThatOneUndoRemoves) {
    PowerCopyRun t(2);
    t.line(DPoint(0, 0), DPoint(100, 0));
    // Kept only to compare addresses; it is not dereferenced after the step replaces the
    // selection.
    const PSelection* before = t.f.w->getSelection(0);
    t.line(DPoint(500, 0), DPoint(500, 200));
    // Each step selects the same segments afresh, and the tool follows.
    const PSelection* after = t.f.w->getSelection(0);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->getNumSegments(), 2);
    t.line(DPoint(0, 100), DPoint(100, 100));
    t.line(DPoint(0, 300), DPoint(50, 300));
    EXPECT_EQ(t.tool->stepCount(), 3u);
    // Steps are held by the tool, and the design does not grow until the composite runs.
    EXPECT_EQ(t.f.design().numSegs(), 2);
    // Here Esc finishes the tool and keeps its steps, unlike in the offset tool, where it discards
    // the drag.
    EXPECT_EQ(t.key(WM_KEYUP, 27), 1);
    auto command = t.take();
    auto* meta = dynamic_cast<PMetaCmd*>(command.get());
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->getCommandCount(), 3);
    PCommand* raw = command.release();
    t.f.log().add(raw);
    // Three steps of two segments each follow the two sources, so step k starts at index 2k. Index
    // 7 is the second segment of step 3, where halving (15, 5) gives (7.5, 2.5) and the stitch
    // lands rounded at (8, 303).
    ASSERT_EQ(t.f.design().numSegs(), 8);
    // Step 1: doubled and turned by 90 degrees about (500, 0): stitch (0, 0)
    // lands on (500, 0), (5, 5) on (490, 10).
    EXPECT_EQ(PowerFixture::points(t.f.seg(2)), "500,0 490,10 480,0");
    // Step 2: moved up by 100.
    EXPECT_EQ(PowerFixture::points(t.f.seg(4)), "0,100 5,105 0,110");
    // Step 3: halved.
    EXPECT_EQ(PowerFixture::points(t.f.seg(7)), "5,300 8,303 5,305");
    t.f.log().undo();
    EXPECT_EQ(t.f.design().numSegs(), 2);
}

TEST(PowerCopyGroup, BackspaceTakesBackTheLastStepAndTheNextStepFollowsTheFirst) {
    PowerCopyRun t(3);
    t.line(DPoint(0, 0), DPoint(100, 0));
    t.line(DPoint(0, 100), DPoint(100, 100));
    t.line(DPoint(0, 200), DPoint(100, 200));
    // Three segments plus two steps of two copies each give 7; taking back one step gives 5.
    EXPECT_EQ(t.tool->getInsertionIndex(), 7);
    t.key(WM_KEYDOWN, 8);
    EXPECT_EQ(t.tool->stepCount(), 1u);
    EXPECT_EQ(t.tool->getInsertionIndex(), 5);
    EXPECT_EQ(t.tool->getState(), PowerCopyGroup::kWaitNext);
    // With the last step gone the tool waits for a copy line again, and the baseline is kept.
    t.key(WM_KEYDOWN, 8);
    EXPECT_EQ(t.tool->getState(), PowerCopyGroup::kWaitCopyLine);
    EXPECT_EQ(t.tool->getStatusText().str(), "Enter copy line");
    // A press and release on one point makes no step.
    t.send(0x602, DPoint(7, 7));
    t.send(0x603, DPoint(7, 7));
    EXPECT_EQ(t.tool->stepCount(), 0u);
    // The tool still reports that it is done, so the caller must accept a null command.
    EXPECT_EQ(t.key(WM_KEYUP, 27), 1);
    // Finishing without a step hands over nothing.
    EXPECT_EQ(t.take(), nullptr);
}

}  // namespace
