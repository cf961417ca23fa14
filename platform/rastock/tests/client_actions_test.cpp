// The generic client's actions change it for real and every memento puts it
// back exactly; refused actions change nothing.
#include "rastock/generate.h"
#include "rastock/rastock.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

// Each test starts from sample(), applies actions to that client and compares whole clients with
// ==, so sample() also stands for the expected state after an undo or a refusal. applyAction
// returns a memento that the test owns, or null when the action is refused. The memento then goes
// to undoAction on the client it came from, which answers 0 when the state was put back and 1 when
// it was not. The last test applies no actions and reads the state through query objects bound to
// its own variables.
StitchClientGenericPoint clientActionsAt(int piece, double t) {
    return StitchClientGenericPoint(StitchClientPathPosition(0, SimplePathPosition(piece, t)));
}

GenericStitchClient sample() {
    GenericStitchClient c(0);
    c.setEntryPoint({1, 2});
    c.setExitPoint({30, 40});
    c.setFillAngle(0.5);
    // With two angle lines the valid indexes are 0 and 1; the tests below replace 1, delete 0 and
    // expect 2 and -1 to be refused.
    c.setAngleLines({{{0, 0}, {10, 10}}, {{5, 0}, {5, 10}}});
    c.setTaggedLines({{clientActionsAt(0, 0.5), clientActionsAt(2, 0.5), LT_AngleLine}});
    PList<PSetting*> settings;
    // spacing is a local and dies when sample returns, yet the tests read 4.5 from the returned
    // client, so the client must not lean on this pointer afterwards.
    PSetting spacing(&rowSpacingLabel(), 4.5);
    settings.add(&spacing);
    c.setSettingList(settings);
    return c;
}

// A settings ribbon keeps pointers to a client's settings: undoing an edit
// puts the old values into the same setting objects, and an edit that
// changed a value gets it back in place.
TEST(GenericClient, UndoKeepsTheSettingObjectsViewsHold) {
    PSetting wider(&rowSpacingLabel(), 6.0);
    std::unique_ptr<StitchClientBaseAction> actions[] = {
        std::unique_ptr<StitchClientBaseAction>(TatamiStitchClient_Factory::createSetEntryPointAction({7, 8})),
        std::make_unique<GenericClientAction>(wider),
    };
    for (auto& a : actions) {
        GenericStitchClient c = sample();
        std::unique_ptr<StitchClientMemento> m(c.applyAction(*a));
        ASSERT_NE(m, nullptr);
        // Taken between apply and undo, this is the pointer a view would be holding; the address
        // compared after the undo must be the same one.
        const PSetting* during = c.getSettings().get(0);
        ASSERT_EQ(c.undoAction(*m), 0);
        ASSERT_EQ(c.getSettings().length(), 1);
        EXPECT_EQ(c.getSettings().get(0), during) << a->getTag();
        EXPECT_EQ(c.getNumber(rowSpacingLabel(), 0), 4.5) << a->getTag();
        EXPECT_EQ(c, sample());
    }
}

TEST(GenericClient, EveryActionIsUndoneExactly) {
    // wider has the label of the setting the sample already holds, while run's label is not in its
    // list, so the undo has to cope both with a replaced value and with one that was not there.
    PSetting wider(&rowSpacingLabel(), 6.0), run(&runLengthLabel(), 20.0);
    // The order counts: actions[6], used after the loop, has to stay the row spacing action.
    std::unique_ptr<StitchClientBaseAction> actions[] = {
        std::unique_ptr<StitchClientBaseAction>(TatamiStitchClient_Factory::createSetEntryPointAction({7, 8})),
        std::unique_ptr<StitchClientBaseAction>(SteilClientFactory::createSetExitPointAction({-3, 4})),
        std::unique_ptr<StitchClientBaseAction>(GenericStitchClient::createSetFillAngleAction(1.25)),
        std::unique_ptr<StitchClientBaseAction>(GenericStitchClient::createAddAngleLine({{1, 1}, {2, 2}})),
        std::unique_ptr<StitchClientBaseAction>(GenericStitchClient::createSetAngleLine(1, {{9, 9}, {8, 8}})),
        std::unique_ptr<StitchClientBaseAction>(GenericStitchClient::createDeleteAngleLine(0)),
        std::make_unique<GenericClientAction>(wider),
        std::make_unique<GenericClientAction>(run),
        std::unique_ptr<StitchClientBaseAction>(TatamiStitchClient_Factory::createAddAngleLinesAction(
            {{{clientActionsAt(1, 0.25), clientActionsAt(3, 0.75)}, LT_CappedCorner},
             {{clientActionsAt(0, 0), clientActionsAt(1, 0)}, LT_AngleLine}})),
    };
    for (auto& a : actions) {
        SCOPED_TRACE(a->getTag());
        GenericStitchClient c = sample();
        std::unique_ptr<StitchClientMemento> m(c.applyAction(*a));
        ASSERT_NE(m, nullptr);
        EXPECT_NE(c, sample());
        // Copied before the undo, so it keeps the state of the first application for comparison
        // with the redo.
        GenericStitchClient after = c;
        ASSERT_EQ(c.undoAction(*m), 0);
        EXPECT_EQ(c, sample());
        std::unique_ptr<StitchClientMemento> again(c.applyAction(*a));
        EXPECT_EQ(c, after);  // redo equals the first application
    }
    GenericStitchClient c = sample();
    std::unique_ptr<StitchClientMemento> m(c.applyAction(*actions[6]));
    EXPECT_EQ(c.getNumber(rowSpacingLabel(), 0), 6.0);
    EXPECT_EQ(c.getSettings().length(), 1);  // replaced, not added twice
    // other has the same values c started from, but the memento was made by c, and undoAction
    // turns it away with 1.
    GenericStitchClient other = sample();
    EXPECT_EQ(other.undoAction(*m), 1);  // a memento of another client
}

TEST(GenericClient, RefusedActionsChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The cases cover a NaN coordinate, an infinite angle and indexes just outside the sample's
    // two lines. In the list with a default-built point the first line is fine, so one bad entry
    // must sink the whole list instead of leaving the good line added.
    std::unique_ptr<StitchClientBaseAction> refused[] = {
        std::unique_ptr<StitchClientBaseAction>(GenericStitchClient::createSetEntryPointAction({nan, 0})),
        std::unique_ptr<StitchClientBaseAction>(GenericStitchClient::createSetFillAngleAction(INFINITY)),
        std::unique_ptr<StitchClientBaseAction>(GenericStitchClient::createSetAngleLine(2, {})),
        std::unique_ptr<StitchClientBaseAction>(GenericStitchClient::createDeleteAngleLine(-1)),
        // Tagged lines: none at all, a place off the path, a tag no line has.
        std::unique_ptr<StitchClientBaseAction>(TatamiStitchClient_Factory::createAddAngleLinesAction({})),
        std::unique_ptr<StitchClientBaseAction>(TatamiStitchClient_Factory::createAddAngleLinesAction(
            {{{clientActionsAt(0, 0), clientActionsAt(1, 0)}, LT_AngleLine},
             {{StitchClientGenericPoint(), clientActionsAt(1, 0)}, LT_AngleLine}})),
        std::unique_ptr<StitchClientBaseAction>(TatamiStitchClient_Factory::createAddAngleLinesAction(
            {{{clientActionsAt(0, 0), clientActionsAt(1, 0)}, LineTag(7)}})),
    };
    for (auto& a : refused) {
        GenericStitchClient c = sample();
        EXPECT_EQ(c.applyAction(*a), nullptr);
        EXPECT_EQ(c, sample());
    }
}

TEST(GenericClient, QueriesAnswerFromTheState) {
    GenericStitchClient c = sample();
    c.setTaggedLines({{clientActionsAt(0, 0.5), clientActionsAt(2, 0.5), LT_AngleLine},
                      {clientActionsAt(1, 0), clientActionsAt(3, 0), LT_CappedCorner}});
    DPoint start, stop;
    int lines = 0;
    StitchClientAngleLineList all;
    StitchClientGenericPoint east, west;
    StitchClientQuery_GetStart q1(start);
    StitchClientQuery_GetStop q2(stop);
    StitchClientQuery_NumAngleLines q3(lines);
    StitchClientQuery_GetAngleLines q4(all);
    for (StitchClientQuery* q : std::initializer_list<StitchClientQuery*>{&q1, &q2, &q3, &q4})
        EXPECT_EQ(c.query(*q), 0);
    EXPECT_EQ(start, DPoint(1, 2));
    EXPECT_EQ(stop, DPoint(30, 40));
    EXPECT_EQ(lines, 2);
    EXPECT_TRUE(all == (StitchClientAngleLineList{{{clientActionsAt(0, 0.5), clientActionsAt(2, 0.5)}, LT_AngleLine},
                                                  {{clientActionsAt(1, 0), clientActionsAt(3, 0)}, LT_CappedCorner}}));
    // A fill line is answered only once the client has one.
    StitchClientQuery_GetFillAngleLine q5(east, west);
    // The same query object is asked twice: 1 while no fill line is set, then 0 with both points
    // filled in.
    EXPECT_EQ(c.query(q5), 1);
    c.setFillLine(clientActionsAt(0, 0.25), clientActionsAt(2, 0.75));
    EXPECT_EQ(c.query(q5), 0);
    EXPECT_EQ(east, clientActionsAt(0, 0.25));
    EXPECT_EQ(west, clientActionsAt(2, 0.75));
}

}  // namespace
