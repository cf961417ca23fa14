// The stitch group tools: the scale and angle the pointer gives, the
// command a left release makes, Escape, and the stitch layer's commands that
// start them one after another.
#include "app/editcmds/tests/EditFixture.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/PCanvas.h"
#include "designwin/StitchSeams.h"
#include "fosmere/DesignRecords.h"
#include "fosmere/PStcSelection.h"
#include "kestrow/PInputEvent.h"
#include "stitchedit/StitchGroupTools.h"
#include "stitchedit/StitchLayerCommands.h"
#include "win32/automation.h"
#include <cmath>
#include <gtest/gtest.h>

using edittest::EditFixture;

namespace {

// Stitches at x = 0, 50, ..., 200 (y 0), the middle three selected along
// with both ends: a selection 200 units wide centred on (100, 0).
struct ToolFixture : EditFixture {
    // Two more stitches, at x -50 and 250, stay outside the selection, so the tests can see that a
    // transform leaves them alone.
    ToolFixture() : EditFixture(0) {
        std::vector<PStitch> s;
        for (int i = 0; i < 7; ++i) s.emplace_back(static_cast<int16_t>(50 * i - 50), i == 6 ? 0 : 0);
        s[0].setMark(PSM_Begin, 1);
        design().addSegment(std::make_unique<PStitchSeg>(s));
        design().updateStitchDesign();
        w->setStitchMode(1);
        selection = std::make_unique<PStcSelection>(w->getStcDesign());
        for (int i = 1; i <= 5; ++i) selection->add(w->getStcDesign().getStitchNode(i));
    }
    // Sends the event; a finished tool's command goes to the log.
    int send(PTool& tool, UINT code, const DPoint& at, int key = 0) {
        int done = 0;
        int answer = 0;
        // Keys go in as a plain event and everything else as a locator event with a position, so
        // the point is ignored for a key.
        if (code == 0x100) {
            PEvent e(w->getCanvas(), code, static_cast<WPARAM>(key), 0);
            answer = tool.processEvent(e, done);
            if (done)
                if (PCommand* c = tool.makeCommand(e)) run(c);
        } else {
            PLocatorEvent e(w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
            answer = tool.processEvent(e, done);
            if (done)
                if (PCommand* c = tool.makeCommand(e)) run(c);
        }
        lastDone = done;
        return answer;
    }
    std::vector<int> xs() {
        std::vector<int> r;
        for (const PStitch& s : w->getStcDesign().stitches()) r.push_back(s.x);
        return r;
    }
    std::unique_ptr<PStcSelection> selection;
    int lastDone = 0;
};

TEST(StitchGroupTools, ResizeScalesByTheDistanceFromTheCentreOverHalfTheWidth) {
    ToolFixture f;
    ResizeStitchGroup tool(f.selection.get());
    EXPECT_EQ(tool.getCentre().x, 100);
    // The pointer is 150 from the centre at x 100 and half the width is 100, hence 1.5.
    EXPECT_DOUBLE_EQ(tool.scaleAt(DPoint(250, 0)), 1.5);
    f.send(tool, 0x601, DPoint(250, 0));
    EXPECT_EQ(f.lastDone, 0);
    // The scale comes from the release, not the earlier press: 50 over 100 is 0.5, so the stitch
    // at x 0 moves to 100 - 100 * 0.5 = 50.
    f.send(tool, 0x603, DPoint(150, 0));
    EXPECT_EQ(f.lastDone, 1);
    EXPECT_EQ(f.xs(), (std::vector<int>{-50, 50, 75, 100, 125, 150, 250}));
    f.log().undo();
    EXPECT_EQ(f.xs(), (std::vector<int>{-50, 0, 50, 100, 150, 200, 250}));
}

TEST(StitchGroupTools, EscapeEndsATransformWithoutACommand) {
    ToolFixture f;
    RotateStitchGroup rotate(f.selection.get());
    f.send(rotate, 0x601, DPoint(100, 50));
    EXPECT_EQ(f.send(rotate, 0x100, DPoint(), 27), 1);
    // Done means that the tool has finished, not that it changed something; the log stays empty.
    EXPECT_EQ(f.lastDone, 1);
    EXPECT_EQ(f.log().length(), 0);
}

TEST(StitchGroupTools, RotateTurnsByThePointersAngleAndReadsWholeDegrees) {
    ToolFixture f;
    RotateStitchGroup tool(f.selection.get());
    // A quarter of a degree below the x axis reads 360.
    const double a = -0.25 * 3.141592653589793 / 180;
    // The angle itself stays signed at -0.25. Only the shown value is turned positive, 359.75, and
    // rounded to 360.
    const double angle = tool.angleAt(DPoint(100 + 100 * std::cos(a), 100 * std::sin(a)));
    EXPECT_NEAR(angle, -0.25, 1e-9);
    EXPECT_EQ(RotateStitchGroup::shownDegrees(angle), 360);
    EXPECT_EQ(RotateStitchGroup::shownDegrees(90), 90);
    // The pointer is straight along positive y from the centre, a turn of 90 degrees; its distance
    // of 80 does not matter. The stitch at (0, 0), offset (-100, 0), goes to (100, -100).
    f.send(tool, 0x603, DPoint(100, 80));
    const auto& s = f.w->getStcDesign().stitches();
    EXPECT_EQ(s[1].x, 100);
    EXPECT_EQ(s[1].y, -100);
    EXPECT_EQ(s[5].y, 100);
    EXPECT_EQ(s[6].x, 250);
}

TEST(StitchGroupTools, ARightClickTakesATypedPercentageOrAngleAndPassesOverOthers) {
    namespace automation = platform::automation;
    // The dialog is modal and opens while the event is being processed, so its answer has to be
    // set up before the event is sent.
    auto typeInto = [](const char* templateName, int id, const char* text) {
        automation::expectDialog(templateName, [=](automation::ModalDialog& d) {
            d.setText(id, text);
            d.click(IDOK);
        });
    };
    {
        ToolFixture f;
        ResizeStitchGroup tool(f.selection.get());
        // Zero, a negative, a huge number and plain text are each turned down. The same tool then
        // accepts a good value, so a refusal leaves nothing behind.
        for (const char* refused : {"0", "-10", "2000000000", "abc"}) {
            typeInto("PPROMPT", 10001, refused);
            EXPECT_EQ(f.send(tool, 0x605, DPoint(150, 0)), 0) << refused;
            EXPECT_EQ(f.lastDone, 0) << "still tracking after " << refused;
            EXPECT_EQ(f.log().length(), 0);
        }
        automation::expectDialog("PPROMPT", [](automation::ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Enter resize percentage");
            EXPECT_EQ(d.text(10002), "Resize (%):");
            // A leading blank is accepted, and 50 percent gives the same positions as a release at
            // half the selection's half width.
            d.setText(10001, " 50");
            d.click(IDOK);
        });
        EXPECT_EQ(f.send(tool, 0x605, DPoint(150, 0)), 1);
        EXPECT_EQ(f.lastDone, 1);
        EXPECT_EQ(f.xs(), (std::vector<int>{-50, 50, 75, 100, 125, 150, 250}));
    }
    {
        ToolFixture f;
        RotateStitchGroup tool(f.selection.get());
        // One full turn comes off 400, leaving 40 degrees.
        typeInto("#7008", 1000, "400");
        EXPECT_EQ(f.send(tool, 0x605, DPoint(150, 0)), 1);
        EXPECT_EQ(f.lastDone, 1);
        // The first selected stitch, 100 left of the centre (100, 0), turned
        // by 40 degrees.
        const auto& s = f.w->getStcDesign().stitches();
        const double a = 40 * 3.141592653589793 / 180;
        // Stitches hold whole coordinates, so the exact 23.4 and 64.3 can only be met to within 1.
        // The absolute value of y leaves the direction of the turn unchecked.
        EXPECT_NEAR(s[1].x, 100 - 100 * std::cos(a), 1);
        EXPECT_NEAR(std::abs(s[1].y), 100 * std::sin(a), 1);
    }
    {
        ToolFixture f;
        RotateStitchGroup tool(f.selection.get());
        automation::expectDialog("#7008", [](automation::ModalDialog& d) { d.click(IDCANCEL); });
        // Cancel answers 1 and finishes the tool, whereas a refused number answers 0 and keeps it
        // running.
        EXPECT_EQ(f.send(tool, 0x605, DPoint(150, 0)), 1);
        EXPECT_EQ(f.lastDone, 1) << "Cancel ends the tool as Escape does";
        EXPECT_EQ(f.log().length(), 0);
    }
}

TEST(StitchGroupTools, MirrorActsAtTheFirstPointerEvent) {
    ToolFixture f;
    MirrorStitchGroup tool(f.selection.get(), 0);
    f.send(tool, 0x601, DPoint(5, 5));
    EXPECT_EQ(f.lastDone, 1);
    // Each selected x becomes 200 - x, so 0 goes to 200 and 50 to 150. The mirror line runs
    // through the selection's centre, not the pointer at (5, 5), and the stitches keep their order
    // in the list.
    EXPECT_EQ(f.xs(), (std::vector<int>{-50, 200, 150, 100, 50, 0, 250}));
}

TEST(StitchGroupTools, AGroupCommandReplacingTheCurrentGroupToolReturnsToTheToolBeforeIt) {
    ToolFixture f;
    stitchedit::installStitchLayerCommands();
    // The window gets a copy because the fixture goes on owning its own selection.
    f.w->setStcSelection(new PStcSelection(*f.selection));
    IToolApp* app = getActiveToolApp();
    ASSERT_NE(app, nullptr);
    MirrorStitchGroup earlier(nullptr, 0);
    PTool* before = &earlier;
    app->setCurrentTool(before);
    ASSERT_EQ(app->getCurrentTool(), &earlier);
    // Without a selection nothing starts.
    f.w->setStcSelection(nullptr);
    EXPECT_EQ(stitchedit::runStitchLayerCommand(f.w, 226, 0), 0);
    f.w->setStcSelection(new PStcSelection(*f.selection));
    ASSERT_EQ(stitchedit::runStitchLayerCommand(f.w, 226, 0), 1);
    auto* resize = dynamic_cast<ResizeStitchGroup*>(app->getCurrentTool());
    ASSERT_NE(resize, nullptr);
    f.w->setStcSelection(new PStcSelection(*f.selection));
    ASSERT_EQ(stitchedit::runStitchLayerCommand(f.w, 227, 0), 1);
    auto* rotate = dynamic_cast<RotateStitchGroup*>(app->getCurrentTool());
    ASSERT_NE(rotate, nullptr);
    // Rotate was started while resize was current, yet it remembers the tool from before resize,
    // so finishing it does not bring resize back.
    EXPECT_EQ(rotate->getPreviousTool(), before);
    EXPECT_EQ(rotate->getNextTool(app, 0), before);
    PTool* none = nullptr;
    // The earlier tool is a local of this test and must not stay current once the test returns.
    app->setCurrentTool(none);
    // The seams are shared by the whole program, so they are emptied for the tests that follow.
    stitchSeams().layerCommand = nullptr;
    stitchSeams().handlesLayerCommand = nullptr;
}

}  // namespace
