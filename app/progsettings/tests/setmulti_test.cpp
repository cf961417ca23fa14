// Several settings laid onto the selected segments of a real outline window
// in one step: values in list order, undo newest first, the selection kept,
// the angle lines, what the design's observers hear and the wave edit that
// the first execution starts for one segment.
#include "app/editcmds/tests/SettingsDesign.h"
#include "progsettings/PSetMultiCmd.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The settings commands' window whose clients also hold a fill angle (0
// degrees).
struct MultiDesign : edittest::SettingsDesign {
    explicit MultiDesign(int count) : SettingsDesign(count, PSetting(&gFillStitchAngle, 0.0)) {}
    // Every segment's settings, as the style and ribbon callers pass them.
    PList<PSetting*> targets() { return window->getSelectionSettings(); }
    // Logs the values over the segments' settings of their labels, as the
    // callers build the command.
    void log(const std::vector<PSetting*>& values) {
        PList<PSetting*> v, same;
        const PSetBag all(targets());
        for (PSetting* p : values) {
            v.add(p);
            // A label that occurs twice in the values finds the same settings twice, so a setting
            // already in the list is left out. With the values 3, type and 4 each segment's length
            // is a target once.
            for (PSetting* target : all.getSettingsMatching(p->getLabel()))
                if (!same.contains(target)) same.add(target);
        }
        PCommand* command = new PSetMultiCmd(window, v, same, window->getSelection(0));
        // add() also runs the command: the tests read the changed settings right after log().
        commandLog().add(command);
    }
};

// For settings that hold a double; std::get throws bad_variant_access for another kind of value.
double multiNumber(const PSetting* s) { return std::get<double>(s->getValue()); }

TEST(SetMultiCmd, TwoValuesOfOneLabelTheLastWinsAndUndoRestoresTheFirstState) {
    MultiDesign t(2);
    PSetting three(&gStitchLength, 3.0), four(&gStitchLength, 4.0), type(&gStitchType, 1);
    // A copy, so that the later comparisons are by content and do not depend on the window keeping
    // the same object.
    const PSelection before(*t.window->getSelection(0));
    // The lengths go from 2 to 3 and then to 4. Undo has to put back 3 and then 2; in the opposite
    // order it would end at 3.
    t.log({&three, &type, &four});
    for (int i : {0, 1}) {
        EXPECT_EQ(multiNumber(t.setting(i, gStitchLength)), 4.0);
        EXPECT_EQ(t.setting(i, gStitchType)->getValue(), PSetting::Value(1));
    }
    ASSERT_NE(t.window->getSelection(0), nullptr);
    EXPECT_TRUE(*t.window->getSelection(0) == before) << "the selection stands as before";
    t.commandLog().undo();
    for (int i : {0, 1}) {
        EXPECT_EQ(multiNumber(t.setting(i, gStitchLength)), 2.0);
        EXPECT_EQ(t.setting(i, gStitchType)->getValue(), PSetting::Value(0));
    }
    ASSERT_NE(t.window->getSelection(0), nullptr);
    EXPECT_TRUE(*t.window->getSelection(0) == before);
    t.commandLog().execute();
    EXPECT_EQ(multiNumber(t.setting(1, gStitchLength)), 4.0);
}

TEST(SetMultiCmd, SendsWhatTheLabelsBearOn) {
    struct Case {
        const char* what;
        PSetting value;
        int selectTool;
        // Compared as a whole list, so the order counts: the stitch type case must report 277
        // before 266.
        std::vector<int> heard;
    };
    const Case cases[] = {
        {"a stitch type: sequencing changed, then changed in place", PSetting(&gStitchType, 2), 0, {277, 266}},
        {"a segment colour under the selection tool: appearance", PSetting(&gSegmentColor, 3), 1, {265}},
        {"a segment colour under another tool: nothing", PSetting(&gSegmentColor, 3), 0, {}},
        {"a length: nothing", PSetting(&gStitchLength, 3.0), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MultiDesign t(1);
        setSelectToolActive(c.selectTool);
        t.heard.clear();
        PSetting value(c.value);
        t.log({&value});
        EXPECT_EQ(t.heardBesidesSelection(), c.heard);
        t.heard.clear();
        t.commandLog().undo();
        EXPECT_EQ(t.heardBesidesSelection(), c.heard) << "undo tells the same";
    }
}

TEST(SetMultiCmd, AWaveFillOfOneSegmentStartsItsWaveEditOnlyOnTheFirstExecution) {
    for (int count : {1, 2}) {
        SCOPED_TRACE(count);
        MultiDesign t(count);
        // Called only to empty the count. Each call takes away what it returns: with one segment
        // the next call gives 1 and the one after the redo gives 0.
        t.wavePunches();
        PListData wave(&gFillPatternType, &gFillPatternTypeData, 3);
        t.log({&wave});
        // Two segments at once start no wave edit, even on the first run.
        EXPECT_EQ(t.wavePunches(), count == 1 ? 1 : 0);
        t.commandLog().undo();
        t.commandLog().execute();
        EXPECT_EQ(t.setting(0, gFillPatternType)->getSelectedInd(), 3);
        EXPECT_EQ(t.wavePunches(), 0) << "never on a redo";
    }
}

TEST(SetMultiCmd, AFillAngleUpdatesTheAngleLineOfEverySegment) {
    MultiDesign t(2);
    // The second segment holds the angle already, but its fill lies
    // elsewhere: it too follows the setting.
    t.setting(1, gFillStitchAngle)->setValue(PSetting(&gFillStitchAngle, 90.0));
    // A command that skipped settings already at the wanted value would leave this 0.25 standing.
    t.clients[1]->setFillAngle(0.25);
    PSetting angle(&gFillStitchAngle, 90.0);
    t.log({&angle});
    // The setting is in degrees and the client's angle in radians, so 90 becomes pi / 2, about
    // 1.5708.
    for (int i : {0, 1}) EXPECT_NEAR(t.clients[static_cast<size_t>(i)]->getFillAngle(), M_PI / 2, 1e-12) << i;
}

TEST(SetMultiCmd, SegmentsSettingsLoseStitchEditsAndADesignNotFromStitchesWarnsOfNone) {
    MultiDesign t(1);
    PSetting length(&gStitchLength, 3.0), toolLength(&gStitchLength, 2.0);
    PList<PSetting*> values, none, tools;
    values.add(&length);
    tools.add(&toolLength);
    // The commands in this test are only asked and never run, so one selection and one design
    // serve for all of them.
    EXPECT_EQ(PSetMultiCmd(t.window, values, none, t.window->getSelection(0)).canPreserveStcEdits(), 1)
        << "no target, no edit lost";
    // toolLength belongs to no segment of the window, so the answer depends on whose settings the
    // targets are and not on their label.
    EXPECT_EQ(PSetMultiCmd(t.window, values, tools, t.window->getSelection(0)).canPreserveStcEdits(), 1)
        << "a tool's settings: no segment gets new stitches";
    PSetMultiCmd change(t.window, values, t.targets(), t.window->getSelection(0));
    EXPECT_EQ(change.canPreserveStcEdits(), 0) << "the segment gets new stitches";
    EXPECT_EQ(change.getStcEditWarningType(), 0) << "a design not made from stitches";
}

}  // namespace

TEST(SetMultiCmd, AStyleWithAThreadGivesTheSegmentsThatNeedleAndUndoTheirOwnBack) {
    using Needle = std::pair<int, std::vector<int>>;
    struct Case {
        const char* what;
        std::vector<int> threads;  // the needles of the values of the colour, in list order
        // The needle, and a list that in these cases holds the needle minus one twice: needle 3
        // gives {2, 2}, needle 6 gives {5, 5}.
        Needle done;               // each segment after the command
    };
    const Case cases[] = {
        {"one thread", {3}, {3, {2, 2}}},
        {"two of one label: the last wins", {3, 6}, {6, {5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MultiDesign t(2);
        t.giveThread(0, 1, 2);
        t.giveThread(1, 4, 2);
        // Keeps the thread settings alive to the end of the case, through undo and redo, while
        // values holds bare pointers to them.
        std::vector<std::unique_ptr<PSetting>> owned;
        std::vector<PSetting*> values;
        PSetting length(&gStitchLength, 3.0);
        values.push_back(&length);
        for (int needle : c.threads) {
            owned.push_back(std::make_unique<ThreadSetting>(&gSegmentColor, ThreadIdentifier{needle}));
            values.push_back(owned.back().get());
        }
        t.log(values);
        EXPECT_EQ(t.needleOf(0), c.done);
        EXPECT_EQ(t.needleOf(1), c.done);
        t.commandLog().undo();
        // The segments began with needles 1 and 4, so undo needs the old state of each segment and
        // not one for all.
        EXPECT_EQ(t.needleOf(0), (Needle{1, {0, 0}}));
        EXPECT_EQ(t.needleOf(1), (Needle{4, {3, 3}}));
        t.commandLog().execute();
        EXPECT_EQ(t.needleOf(1), c.done) << "redo";
    }
}
