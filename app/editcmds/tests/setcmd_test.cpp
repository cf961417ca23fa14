// The setting command on a real outline window of the started program: one
// value for every target, what the design's observers hear, the wave edit it
// starts once, undo from the last target to the first, and a failed merge
// that leaves nothing changed behind.
#include "app/editcmds/tests/SettingsDesign.h"
#include "editcmds/PSetCmd.h"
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

}  // namespace
