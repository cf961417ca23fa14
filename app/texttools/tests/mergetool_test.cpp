// The File bar's Merge Design tool on a real outline window: it asks for the
// file when it becomes current, refuses to start on a cancelled dialog or an
// unreadable file (saying so), shows a rectangle of the stitches' size, and a
// click places the file as one undoable command while Escape places nothing.
#include "core/platform.h"
#include "corvane/PCommandLog.h"
#include "corvane/PTool.h"
#include "designwin/PCanvas.h"
#include "firrow/PDiskFileFormat.h"
#include "firrow/StitchFile.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "kestrow/PEvent.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "texttools/PMergeTool.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

constexpr UINT kMergeToolMove = 0x601, kMergeToolDown = 0x602, kMergeToolUp = 0x603;

// Events go straight to the tool here, not through the application, so a test that doesn't call
// activateTool has to call beforeActivation itself. Members are destroyed in reverse order: the
// folder and the tool go while the application and its window still exist.
struct MergeToolRig {
    apptest::StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design"));
    PMergeTool tool{1};
    TempDir dir;
    // A DST file: a run of four stitches 400 stitch units wide, 100 high.
    std::string dst(const char* name = "merged.dst") {
        // Five points make the four stitches: x runs -200, -100, 0, 100, 200 and y alternates
        // between -50 and 50, which gives the 400 by 100 extent the size checks rely on.
        PStitchFileData data;
        for (int i = 0; i < 5; ++i)
            data.stitches.emplace_back(int16_t(-200 + 100 * i), int16_t(i % 2 ? 50 : -50), PSF_Normal);
        const std::string path = dir.file(name);
        // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that
        // returns a value.
        EXPECT_EQ(PStitchFile::write(PString(path), PDFF_DST, data), PStitchFile::Ok);
        return path;
    }
    // Returns the done flag the tool sets, starting from 0 for each event; what processEvent
    // itself returns is dropped.
    int send(UINT code, const DPoint& at) {
        PLocatorEvent e(w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
        int done = 0;
        tool.processEvent(e, done);
        return done;
    }
    int key(UINT message, int vk) {
        PEvent e(w->getCanvas(), message, static_cast<WPARAM>(vk), 0);
        int done = 0;
        tool.processEvent(e, done);
        return done;
    }
    // Asks for the command with a blank event, so the command can only come from what the tool
    // remembers of earlier events. The caller passes the raw pointer on to logCommand.
    PCommand* take() {
        PEvent e;
        return tool.makeCommand(e);
    }
};

TEST(MergeTool, AClickPlacesTheStitchFileAsOneUndoableCommand) {
    MergeToolRig r;
    const std::string path = r.dst();
    // The answer has to be queued first, since the file dialog opens and closes inside
    // beforeActivation.
    automation::expectFileDialog(path);
    ASSERT_EQ(r.tool.beforeActivation(), 1);
    EXPECT_EQ(r.tool.isStitchLoaded(), 1);
    // Ten stitch units go to a tenth of a millimetre, scaled by the window's unit factor. At a
    // factor of 1, f is 10, so 400 stitch units wide gives a half width of 20 and 100 high a half
    // height of 5.
    const double f = 10 * r.w->getUnitFactor();
    EXPECT_NEAR(r.tool.getHalfWidth(), 400 / (2 * f), 1e-9);
    EXPECT_NEAR(r.tool.getHalfHeight(), 100 / (2 * f), 1e-9);
    // How many segments the file turns into is left open: placing must raise the count, and a
    // single undo must bring it back to exactly this number, which shows that one command covers
    // them all.
    const int before = r.w->getUnifiedDesign()->numSegs();
    r.send(kMergeToolMove, DPoint(30, 40));
    r.send(kMergeToolDown, DPoint(30, 40));
    EXPECT_EQ(r.send(kMergeToolUp, DPoint(30, 40)), 1);
    PCommand* command = r.take();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(r.take(), nullptr) << "handed over once";
    r.app.logCommand(r.w->getCanvas(), command);
    EXPECT_GT(r.w->getUnifiedDesign()->numSegs(), before);
    EXPECT_EQ(r.w->getUnifiedDesign()->hasSourceStitchFile(), 1);
    r.w->getCommandLog()->undo();
    EXPECT_EQ(r.w->getUnifiedDesign()->numSegs(), before);
    EXPECT_EQ(r.tool.isStitchLoaded(), 0) << "placed: nothing waits any more";
}

TEST(MergeTool, ACancelledDialogOrAnUnreadableFileDoesNotStartTheTool) {
    MergeToolRig r;
    automation::expectFileDialogCancel();
    EXPECT_EQ(r.tool.beforeActivation(), 0);
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before the tool opens it.
    std::ofstream(r.dir.file("junk.dst")) << "not stitches";
    automation::expectFileDialog(r.dir.file("junk.dst"));
    automation::expectMessageBox("Error reading the design.", IDOK);
    EXPECT_EQ(r.tool.beforeActivation(), 0);
    EXPECT_EQ(r.tool.isStitchLoaded(), 0);
    // A return of 0 alone would not show that the user was told. An empty list means the cancel,
    // the file answer and the message box were all used up.
    EXPECT_TRUE(automation::unusedScripts().empty());
}

// The pattern loaders that ran, in order, as "<loader> <design|none> <reload>".
std::vector<std::string> mergeToolPatternLoads() {
    // Keeps the calls to one library whose name begins with "init"; rfind with position 0 matches
    // only at the start. The arguments are appended, giving entries such as "initFillPattern
    // design 1".
    std::vector<std::string> out;
    for (const platform::Call& c : platform::callLog())
        if (c.library == "tamsic" && c.op.rfind("init", 0) == 0) out.push_back(c.op + " " + c.args);
    return out;
}

TEST(MergeTool, ADesignFileReadsThePatternLibrariesAgainAndAStitchFileDoesNot) {
    {
        // The inner scope ends this rig, with its application, before the second one starts.
        MergeToolRig r;
        // Cleared after the rig is built, so loads made while the application starts are not
        // counted.
        platform::callLog().clear();
        automation::expectFileDialog(r.dst());
        ASSERT_EQ(r.tool.beforeActivation(), 1);
        EXPECT_TRUE(mergeToolPatternLoads().empty()) << "stitches name no pattern";
    }
    MergeToolRig r;
    platform::callLog().clear();
    // A design of one stitch segment, saved.
    UnifiedDesign saved;
    saved.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(100, 50)}));
    const std::string file = r.dir.file("one.tvx");
    // Zero is the good answer from save, whereas beforeActivation answers 1 when the tool may
    // start.
    ASSERT_EQ(saved.save(PString(file), PDFF_TVX), 0);
    automation::expectFileDialog(file);
    ASSERT_EQ(r.tool.beforeActivation(), 1);
    EXPECT_EQ(r.tool.isOutlineLoaded(), 1);
    // The whole list is compared, so a loader that is missing, repeated or out of order fails the
    // test, as does a reload flag other than 1. The lock stitch loader is the one entry that gets
    // no design.
    EXPECT_EQ(
        mergeToolPatternLoads(),
        (std::vector<std::string>{"initFillPattern design 1", "initCarvePattern design 1",
                                  "initProgrammedPattern design 1", "initLockStitch none 1", "initSequinShape design 1",
                                  "initCustomConnectionEnd design 1", "initSequinPattern design 1"}));
}

TEST(MergeTool, EscapeOrTheRightButtonPlacesNothing) {
    for (int byKey : {1, 0}) {
        // Each way out needs a fresh rig, because backing out drops the loaded file. Escape goes
        // in as a key event and the right button as a locator event; both must report done.
        MergeToolRig r;
        automation::expectFileDialog(r.dst());
        ASSERT_EQ(r.tool.beforeActivation(), 1);
        const int before = r.w->getUnifiedDesign()->numSegs();
        r.send(kMergeToolMove, DPoint(5, 5));
        EXPECT_EQ(byKey ? r.key(WM_KEYDOWN, VK_ESCAPE) : r.send(0x605, DPoint(5, 5)), 1);
        EXPECT_EQ(r.take(), nullptr);
        EXPECT_EQ(r.tool.isStitchLoaded(), 0);
        EXPECT_EQ(r.w->getUnifiedDesign()->numSegs(), before);
    }
}

// A tool of the zoom kind (it zooms and hands back) or of another kind.
class MergeWalkIn : public PTool {
public:
    explicit MergeWalkIn(int zooms) : zooms_(zooms) {}
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int zoomsAndReturns() override { return zooms_; }

private:
    int zooms_;
};

TEST(MergeTool, AZoomThatComesBackKeepsTheLoadedFileAndPlacingGoesOnWithoutTheDialog) {
    for (int zooms : {1, 0}) {
        SCOPED_TRACE(zooms ? "a zoom" : "another tool");
        MergeToolRig r;
        automation::setStrictModals(true);
        // One answer is queued for the first activation only. Any later activation that asks for a
        // file needs a script of its own.
        automation::expectFileDialog(r.dst());
        PTool* merge = &r.tool;
        r.app.activateTool(merge);
        ASSERT_EQ(r.app.getCurrentTool(), merge);
        ASSERT_EQ(r.tool.isStitchLoaded(), 1);
        // Declared after the rig, so it is destroyed before the application is. Both branches
        // therefore end by activating no tool, or the application would be left pointing at a dead
        // one.
        MergeWalkIn other(zooms);
        PTool* next = &other;
        r.app.activateTool(next);
        // The loop value doubles as the expected flag: 1 (still loaded) after a zoom, 0 after
        // another tool.
        EXPECT_EQ(r.tool.isStitchLoaded(), zooms) << "kept only for a zoom";
        if (!zooms) {
            // With its file gone the merge tool must open the dialog again. Cancelling refuses the
            // activation, so this case has nothing to place and skips the rest.
            automation::expectFileDialogCancel();
            r.app.activateTool(merge);
            EXPECT_TRUE(automation::unusedScripts().empty()) << "asked for a file again";
            // The refused merge tool leaves the walk-in tool current; it
            // lives on this stack, so the application lets it go first.
            PTool* none = nullptr;
            r.app.activateTool(none);
            continue;
        }
        // Back from the zoom: no dialog (none is expected), and a click places.
        r.app.activateTool(merge);
        EXPECT_EQ(r.app.getCurrentTool(), merge);
        const int before = r.w->getUnifiedDesign()->numSegs();
        r.send(kMergeToolMove, DPoint(30, 40));
        r.send(kMergeToolDown, DPoint(30, 40));
        EXPECT_EQ(r.send(kMergeToolUp, DPoint(30, 40)), 1);
        PCommand* command = r.take();
        ASSERT_NE(command, nullptr);
        r.app.logCommand(r.w->getCanvas(), command);
        EXPECT_GT(r.w->getUnifiedDesign()->numSegs(), before);
        PTool* none = nullptr;
        r.app.activateTool(none);
    }
}

}  // namespace
