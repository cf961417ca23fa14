// The setting command on a real outline window of the started program: one
// value for every target, what the design's observers hear, the wave edit it
// starts once, undo from the last target to the first, and a failed merge
// that leaves nothing changed behind.
#include "app/editcmds/tests/SettingsDesign.h"
#include "editcmds/PMergeStcPaletteCmd.h"
#include "editcmds/PSetCmd.h"
#include "testing/app/PaletteWindow.h"
#include "yarrick/PStcDesign.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// The setting commands' window whose clients also hold a merge file.
struct SetCmdDesign : edittest::SettingsDesign {
    explicit SetCmdDesign(int count) : SettingsDesign(count, PSetting(&gMergeFile, PString(""))) {}
    PList<PSetting*> targets(const PLabel& label) {
        PList<PSetting*> r;
        for (size_t i = 0; i < clients.size(); ++i) r.add(setting(static_cast<int>(i), label));
        return r;
    }
    // Logs the command as the ribbon does; the log executes it.
    PSetCmd* log(PSetCmd* command) {
        PCommand* given = command;
        commandLog().add(given);
        return command;
    }
};

// A merge of threads that fails, or works.
class SetCmdMerge : public PCommand {
public:
    explicit SetCmdMerge(int answer) : PCommand(nullptr), answer_(answer) {}
    int execute() override { return answer_; }
    int undo() override { return 1; }
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    int getStcEditWarningType() override { return 0; }

private:
    int answer_;
};

double setCmdNumber(const PSetting* s) { return std::get<double>(s->getValue()); }

TEST(SetCmd, SendsWhatTheLabelBearsOn) {
    struct Case {
        const char* what;
        PSetting value;
        int selectTool;
        std::vector<int> heard;  // after the selection's own 256s are left out
    };
    const Case cases[] = {
        {"a stitch type: sequencing changed, then changed in place", PSetting(&gStitchType, 2), 0, {277, 266}},
        {"a segment colour under the selection tool: appearance", PSetting(&gSegmentColor, 3), 1, {265}},
        {"a segment colour under another tool: nothing", PSetting(&gSegmentColor, 3), 0, {}},
        {"a length: nothing", PSetting(&gStitchLength, 3.0), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCmdDesign t(1);
        setSelectToolActive(c.selectTool);
        t.heard.clear();
        PSetCmd* cmd = t.log(new PSetCmd(t.window, c.value, t.targets(*c.value.getLabel())));
        EXPECT_EQ(t.heardBesidesSelection(), c.heard);
        EXPECT_TRUE(t.setting(0, *c.value.getLabel())->isEqual(c.value));
        EXPECT_EQ(cmd->getExecuteCount(), 1);
        // Undo always tells the selection's observers, whatever changed.
        t.heard.clear();
        t.commandLog().undo();
        ASSERT_FALSE(t.heard.ids.empty());
        EXPECT_EQ(t.heard.ids.back(), 256);
    }
}

TEST(SetCmd, AWaveFillOfOneSegmentStartsItsWaveEditOnceAndNeverForTwo) {
    for (int count : {1, 2}) {
        SCOPED_TRACE(count);
        SetCmdDesign t(count);
        t.wavePunches();
        PListData wave(&gFillPatternType, &gFillPatternTypeData, 3);
        t.log(new PSetCmd(t.window, wave, t.targets(gFillPatternType)));
        EXPECT_EQ(t.wavePunches(), count == 1 ? 1 : 0);
        t.commandLog().undo();
        EXPECT_EQ(t.setting(0, gFillPatternType)->getSelectedInd(), 0);
        t.commandLog().execute();
        EXPECT_EQ(t.setting(0, gFillPatternType)->getSelectedInd(), 3);
        EXPECT_EQ(t.wavePunches(), 0) << "a redo leaves the person where they were";
    }
}

TEST(SetCmd, UndoRestoresTheTargetsFromTheLastToTheFirst) {
    SetCmdDesign t(1);
    // One setting named twice: only restoring the newest change first
    // leaves it with its value from before the command.
    PList<PSetting*> twice;
    twice.add(t.setting(0, gStitchLength));
    twice.add(t.setting(0, gStitchLength));
    t.log(new PSetCmd(t.window, PSetting(&gStitchLength, 5.0), twice));
    EXPECT_EQ(setCmdNumber(t.setting(0, gStitchLength)), 5.0);
    t.commandLog().undo();
    EXPECT_EQ(setCmdNumber(t.setting(0, gStitchLength)), 2.0);
    t.commandLog().execute();
    EXPECT_EQ(setCmdNumber(t.setting(0, gStitchLength)), 5.0);
}

TEST(SetCmd, AFailedMergeLeavesEveryTargetAndTheSelectionAsTheyWere) {
    SetCmdDesign t(2);
    mergeFileCommandMaker() = [](IDesignWin*, const PSetting&) -> PCommand* { return new SetCmdMerge(0); };
    const PSelection before(*t.window->getSelection(0));
    // The first target has taken the new file when the merge fails.
    PList<PSetting*> targets;
    targets.add(t.setting(0, gMergeFile));
    targets.add(t.setting(1, gMergeFile));
    PSetting file(&gMergeFile, PString("other.dst"));
    auto cmd = std::make_unique<PSetCmd>(t.window, file, targets);
    EXPECT_EQ(cmd->execute(), 0);
    EXPECT_TRUE(t.setting(0, gMergeFile)->isEqual(PSetting(&gMergeFile, PString(""))));
    EXPECT_TRUE(t.setting(1, gMergeFile)->isEqual(PSetting(&gMergeFile, PString(""))));
    ASSERT_NE(t.window->getSelection(0), nullptr);
    EXPECT_TRUE(*t.window->getSelection(0) == before);
    // A merge that works keeps the new file.
    mergeFileCommandMaker() = [](IDesignWin*, const PSetting&) -> PCommand* { return new SetCmdMerge(1); };
    EXPECT_EQ(cmd->execute(), 1);
    EXPECT_TRUE(t.setting(1, gMergeFile)->isEqual(file));
    EXPECT_EQ(cmd->undo(), 1);
    EXPECT_TRUE(t.setting(0, gMergeFile)->isEqual(PSetting(&gMergeFile, PString(""))));
}

TEST(SetCmd, UndoOfAMergeFileGivesThePaletteTheMergedStitchesThreadsItLacks) {
    SetCmdDesign t(1);
    t.window->setDesignPalette(apptest::numberedPalette(2));
    const ThreadPalette before = *t.window->getThreadPalette();
    // The merge file's stitches: a thread the design has and one it lacks,
    // the second taken at a colour change.
    PStcDesign stitches;
    ThreadPalette theirs;
    theirs.add(before[1]);
    theirs.add(ThreadProperty(RGB(9, 8, 7)));
    stitches.setStcPalette(theirs);
    stitches.add(PStitch(0, 0, PSF_Normal, 0));
    stitches.add(PStitch(10, 0, PSF_ColorChange, 1));
    stitches.add(PStitch(20, 0, PSF_Normal, 1));
    mergeFileCommandMaker() = [&stitches](IDesignWin* w, const PSetting&) -> PCommand* {
        return new PMergeStcPaletteCmd(w, &stitches);
    };
    PSetting file(&gMergeFile, PString("other.dst"));
    PSetCmd cmd(t.window, file, t.targets(gMergeFile));
    ASSERT_EQ(cmd.execute(), 1);
    ASSERT_EQ(t.window->getThreadPalette()->length(), 3) << "the lacking thread was appended";
    ASSERT_EQ(cmd.undo(), 1);
    EXPECT_TRUE(t.setting(0, gMergeFile)->isEqual(PSetting(&gMergeFile, PString(""))));
    // The merge's own undo gave back the palette of before; the stitches
    // still use the merged thread, so it is there again, at the end.
    const ThreadPalette& after = *t.window->getThreadPalette();
    ASSERT_EQ(after.length(), 3);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2].colour, RGB(9, 8, 7));
    EXPECT_EQ(stitches.getStcPalette(), after);
    const std::vector<int> colours{stitches.getStitchNode(0)->getColor(), stitches.getStitchNode(1)->getColor(),
                                   stitches.getStitchNode(2)->getColor()};
    EXPECT_EQ(colours, (std::vector<int>{1, 2, 2})) << "each stitch names its thread in the design's palette";
}

}  // namespace

namespace {

// The colours of the design's stitch list that are sewn (normal stitches).
std::vector<int> sewnColours(UnifiedDesign& d) {
    std::vector<int> out;
    const PStcDesign& list = d.getStcDesign();
    for (int i = 0; i < list.getStcNumber(); ++i)
        if (list.getStitchNode(i)->getStitch().isNormal()) out.push_back(list.getStitchNode(i)->getStitch().getColor());
    return out;
}

}  // namespace

TEST(SetCmd, ANewThreadGivesItsSegmentsThatNeedleAndUndoGivesTheOldOnesBack) {
    using Needle = std::pair<int, std::vector<int>>;
    struct Case {
        const char* what;
        std::vector<int> chosen;  // the segments whose colour setting is a target
        PSetting value;
        std::vector<Needle> done;  // segments 0 and 1 after the command
    };
    // Segment 0 is sewn with needle 2 (three stitches), segment 1 with needle
    // 5 (two): palette entries 1 and 4.
    const Needle zero{2, {1, 1, 1}}, one{5, {4, 4}};
    const Case cases[] = {
        {"both segments take needle 4",
         {0, 1},
         ThreadSetting(&gSegmentColor, ThreadIdentifier{4}),
         {{4, {3, 3, 3}}, {4, {3, 3}}}},
        {"only the second", {1}, ThreadSetting(&gSegmentColor, ThreadIdentifier{1}), {zero, {1, {0, 0}}}},
        {"the thread one of them has",
         {0, 1},
         ThreadSetting(&gSegmentColor, ThreadIdentifier{5}),
         {{5, {4, 4, 4}}, one}},
        {"a colour that names no thread: the needles stay", {0, 1}, PSetting(&gSegmentColor, 3), {zero, one}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCmdDesign t(2);
        t.giveThread(0, 2, 3);
        t.giveThread(1, 5, 2);
        PList<PSetting*> targets;
        for (int i : c.chosen) targets.add(t.setting(i, gSegmentColor));
        t.log(new PSetCmd(t.window, c.value, targets));
        EXPECT_EQ(t.needleOf(0), c.done[0]);
        EXPECT_EQ(t.needleOf(1), c.done[1]);
        std::vector<int> sewn = c.done[0].second;
        sewn.insert(sewn.end(), c.done[1].second.begin(), c.done[1].second.end());
        EXPECT_EQ(sewnColours(t.design()), sewn) << "the design's stitches are sewn in the new thread";
        t.commandLog().undo();
        EXPECT_EQ(t.needleOf(0), zero);
        EXPECT_EQ(t.needleOf(1), one);
        EXPECT_EQ(sewnColours(t.design()), (std::vector<int>{1, 1, 1, 4, 4}));
        t.commandLog().execute();
        EXPECT_EQ(t.needleOf(0), c.done[0]) << "redo";
        EXPECT_EQ(t.needleOf(1), c.done[1]) << "redo";
    }
}

TEST(SetCmd, AThreadOfNoSegmentChangesNoNeedle) {
    SetCmdDesign t(1);
    t.giveThread(0, 2, 1);
    // A tool's own colour setting, which no segment holds.
    ThreadSetting tools(&gSegmentColor, ThreadIdentifier{2});
    PList<PSetting*> targets;
    targets.add(&tools);
    t.log(new PSetCmd(t.window, ThreadSetting(&gSegmentColor, ThreadIdentifier{3}), targets));
    EXPECT_EQ(tools.getThreadIdentifier().needle, 3);
    EXPECT_EQ(t.needleOf(0), (std::pair<int, std::vector<int>>{2, {1}}));
}
