// The add-stitch tool: places clicked after or before the current stitch go
// in as one command in entry order; the right button or Enter completes as
// the right-click mode says; Backspace takes the last place back.
#include "app/editcmds/tests/EditFixture.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/PCanvas.h"
#include "fosmere/DesignRecords.h"
#include "kestrow/PInputEvent.h"
#include "stitchedit/PAddStitch.h"
#include <gtest/gtest.h>
#include <memory>

using edittest::EditFixture;

namespace {

// One segment of five stitches at x 0 to 40 on the x axis, all of colour 2, so an inserted stitch
// is easy to tell by its position and its colour can be compared.
struct AddFixture : EditFixture {
    AddFixture() : EditFixture(0) {
        std::vector<PStitch> s;
        for (int i = 0; i < 5; ++i) s.emplace_back(static_cast<int16_t>(10 * i), 0, PSF_Normal, 2);
        design().addSegment(std::make_unique<PStitchSeg>(s));
        design().updateStitchDesign();
        w->setStitchMode(1);
        app = getActiveToolApp();
    }
    // The body of the destructor runs before the members are destroyed, so the tools still exist
    // while the application lets go of the current one.
    ~AddFixture() {
        PTool* none = nullptr;
        if (app) app->setCurrentTool(none);
    }
    // A tool that outlives the application's hold on it: the fixture lets go
    // of it as current before the tool goes.
    PAddStitch& make(int mode) {
        tools.push_back(std::make_unique<PAddStitch>(mode));
        return *tools.back();
    }
    // Makes the tool current and sends it the events; its command is logged.
    void start(PAddStitch& tool) {
        PTool* t = &tool;
        app->setCurrentTool(t);
        ASSERT_EQ(app->getCurrentTool(), &tool);
    }
    int pointer(PAddStitch& tool, UINT code, const DPoint& at) {
        PLocatorEvent e(w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
        return deliver(tool, e);
    }
    int key(PAddStitch& tool, int vk) {
        PEvent e(w->getCanvas(), 0x100, static_cast<WPARAM>(vk), 0);
        return deliver(tool, e);
    }
    // The tool's answer and its done flag are kept apart: a key can be handled, answering 1, while
    // the tool goes on. A command is asked for only once the tool is done.
    int deliver(PAddStitch& tool, PEvent& e) {
        int done = 0;
        const int answer = tool.processEvent(e, done);
        lastDone = done;
        if (done)
            if (PCommand* c = tool.makeCommand(e)) run(c);
        return answer;
    }
    // A place takes a press and a release at the same point.
    void click(PAddStitch& tool, const DPoint& at) {
        pointer(tool, 0x601, at);
        pointer(tool, 0x603, at);
    }
    std::vector<std::pair<int, int>> points() {
        std::vector<std::pair<int, int>> r;
        for (const PStitch& s : w->getStcDesign().stitches()) r.emplace_back(s.x, s.y);
        return r;
    }
    IToolApp* app = nullptr;
    int lastDone = 0;
    std::vector<std::unique_ptr<PAddStitch>> tools;
};

TEST(AddStitch, ThreePlacesAfterTheCurrentStitchGoInOneCommandInClickOrder) {
    AddFixture f;
    f.w->setCurrentStitch(1);
    PAddStitch& tool = f.make(0);
    f.start(tool);
    f.click(tool, DPoint(11.7, 5));
    f.click(tool, DPoint(12, 9));
    f.click(tool, DPoint(99, 99));
    EXPECT_EQ(f.key(tool, 8), 1);  // Backspace takes (99, 99) back
    f.click(tool, DPoint(13, 7));
    EXPECT_EQ(f.key(tool, 13), 0) << "Enter is not this mode's";
    f.pointer(tool, 0x605, DPoint(0, 0));
    EXPECT_EQ(f.lastDone, 1);
    // The new stitches stand between the current stitch at index 1 and its old follower (20, 0).
    // The x of 11.7 is cut to 11, not rounded to 12.
    EXPECT_EQ(f.points(), (std::vector<std::pair<int, int>>{
                              {0, 0}, {10, 0}, {11, 5}, {12, 9}, {13, 7}, {20, 0}, {30, 0}, {40, 0}}));
    // Index 3 is the second new stitch, (12, 9); it has the colour of the stitches around it.
    EXPECT_EQ(f.w->getStcDesign().stitches()[3].getColor(), 2);
    EXPECT_EQ(f.log().length(), 1);
    // One undo takes out all three stitches, from eight back to five.
    f.log().undo();
    EXPECT_EQ(f.w->getStcDesign().getStcNumber(), 5);
}

TEST(AddStitch, BeforeTheCurrentStitchWithEnterCompletingInTheOtherMode) {
    AddFixture f;
    f.w->setCurrentStitch(2);
    PAddStitch& tool = f.make(1);
    // The current stitch is (20, 0), so the new ones land at indices 2 and 3, still in click order
    // rather than reversed.
    tool.setInsertAfter(-1);
    f.start(tool);
    f.click(tool, DPoint(15, 1));
    f.click(tool, DPoint(16, 2));
    f.pointer(tool, 0x605, DPoint(0, 0));
    EXPECT_EQ(f.lastDone, 0) << "the right button does not complete in this mode";
    EXPECT_EQ(f.key(tool, 13), 1);
    EXPECT_EQ(f.points(),
              (std::vector<std::pair<int, int>>{{0, 0}, {10, 0}, {15, 1}, {16, 2}, {20, 0}, {30, 0}, {40, 0}}));
}

TEST(AddStitch, AfterTheLastStitchTheBandHasOneLeg) {
    AddFixture f;
    f.w->setCurrentStitch(4);
    PAddStitch& tool = f.make(0);
    f.start(tool);
    f.pointer(tool, 0x601, DPoint(50, 5));
    EXPECT_EQ(tool.hasNoNeighbour(), 1);
    // Stitch 3 has a follower, stitch 4. The same tool notices the changed current stitch at its
    // next press, without being started again.
    f.w->setCurrentStitch(3);
    f.pointer(tool, 0x601, DPoint(50, 5));
    EXPECT_EQ(tool.hasNoNeighbour(), 0);
}

}  // namespace
