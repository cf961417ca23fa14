// Tools: turning events into commands, tool sequences and the choice of the
// tool after a finished sequence.
#include "corvane/PCommand.h"
#include "corvane/PTool.h"
#include "jorlane/jorlane.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/corvane/Input.h"
#include "testing/corvane/TestCommand.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class NamedTool : public PTool {
public:
    explicit NamedTool(std::string n = "tool") : name(std::move(n)) {}
    PCommand* makeCommand(PEvent&) override {
        ++made;
        return nullptr;
    }
    std::string name;
    int made = 0;
};

std::string nameOf(PTool* t) { return t ? static_cast<NamedTool*>(t)->name : "null"; }

// The tools the application knows. The tools outlive the application, which
// leaves its current tool when it goes.
struct SequenceFixture : ::testing::Test {
    NamedTool dflt{"default"}, previousHead{"previous head"}, head{"head"}, other{"other"};
    FakeToolApp app;

    void SetUp() override {
        app.setDefaultTool(&dflt);
        // Activating two standalone tools makes the second the sequence head
        // and the first the previous one.
        PTool* t = &previousHead;
        app.setCurrentTool(t);
        t = &head;
        app.setCurrentTool(t);
        ASSERT_EQ(app.getSequenceHead(), &head);
        ASSERT_EQ(app.getPreviousSequenceHead(), &previousHead);
        ASSERT_EQ(app.getDefaultTool(), &dflt);
    }
};

// The tool after a finished sequence, for every next-tool mode and every kind
// of successor N; a mode-exempt tool ignores the application's mode.
TEST_F(SequenceFixture, NextToolModeTable) {
    enum Succ { NoSuccessor, DefaultSuccessor, OtherSuccessor };
    enum Expect { H, N, P, D };
    struct Case {
        int mode;
        Succ successor;
        Expect asApp;   // the tool follows the application's mode
        Expect exempt;  // the tool is mode-exempt
    };
    const Case cases[] = {
        {0, NoSuccessor, H, H},  {0, DefaultSuccessor, N, N},  {0, OtherSuccessor, N, N},
        {1, NoSuccessor, H, H},  {1, DefaultSuccessor, N, N},  {1, OtherSuccessor, P, N},
        {2, NoSuccessor, H, H},  {2, DefaultSuccessor, N, N},  {2, OtherSuccessor, H, N},
        {3, NoSuccessor, H, H},  {3, DefaultSuccessor, D, N},  {3, OtherSuccessor, D, N},
        {-1, NoSuccessor, H, H}, {-1, DefaultSuccessor, D, N}, {-1, OtherSuccessor, D, N},
    };
    for (const Case& c : cases) {
        for (int exempt : {0, 1}) {
            NamedTool tool("tool under test");
            PTool* successor = c.successor == NoSuccessor ? nullptr : c.successor == DefaultSuccessor ? &dflt : &other;
            tool.setNextTool(successor);
            tool.setModeExempt(exempt);
            app.setNextToolMode(c.mode);
            Expect e = exempt ? c.exempt : c.asApp;
            PTool* expected = e == H ? &head : e == N ? successor : e == P ? &previousHead : &dflt;
            SCOPED_TRACE("mode " + std::to_string(c.mode) + ", successor " + nameOf(successor) + ", exempt " +
                         std::to_string(exempt));
            EXPECT_EQ(nameOf(tool.getInternalNextSequenceTool(&app)), nameOf(expected));
            // A standalone tool's finished interaction ends in the same tool,
            // with or without a command.
            EXPECT_EQ(nameOf(tool.getNextTool(&app, 0)), nameOf(expected));
            EXPECT_EQ(nameOf(tool.getNextTool(&app, 1)), nameOf(expected));
        }
    }
}

TEST_F(SequenceFixture, NewToolsAreModeExemptAndStandalone) {
    NamedTool tool;
    EXPECT_EQ(tool.isModeExempt(), 1);
    EXPECT_NE(tool.isFirstTool(), 0);
    EXPECT_EQ(tool.getFirstTool(), nullptr);
    EXPECT_EQ(tool.getSavedNeedle(), -1);
    // Mode 2 would repeat the sequence; the exempt tool follows its successor.
    app.setNextToolMode(2);
    tool.setNextTool(&other);
    EXPECT_EQ(tool.getNextTool(&app, 1), &other);
}

// A head with three members, each of which would choose differently if it
// answered for itself.
struct HeadWithMembers : SequenceFixture {
    NamedTool seqHead{"sequence head"}, m1{"m1"}, m2{"m2"}, m3{"m3"}, stray{"stray"}, fixedEnd{"fixed end"},
        ownSuccessor{"member's own successor"};

    void SetUp() override {
        SequenceFixture::SetUp();
        PList<PTool*> members;
        members.add(&m1);
        members.add(&m2);
        members.add(&m3);
        seqHead.setToolSequence(members);
        for (NamedTool* m : {&m1, &m2, &m3, &stray}) m->setNextTool(&ownSuccessor);
        stray.setFirstTool(&seqHead);  // names the head but is not in its list
        seqHead.setModeExempt(0);
        app.setNextToolMode(2);
    }
};

TEST_F(HeadWithMembers, MembersFollowInOrderAndTheLastAsksItsHead) {
    EXPECT_NE(seqHead.isFirstTool(), 0);
    for (NamedTool* m : {&m1, &m2, &m3}) {
        EXPECT_EQ(m->isFirstTool(), 0) << m->name;
        EXPECT_EQ(m->getFirstTool(), &seqHead) << m->name;
    }
    EXPECT_EQ(nameOf(seqHead.getNextTool(&app, 0)), "m1");
    EXPECT_EQ(nameOf(m1.getNextTool(&app, 0)), "m2");
    EXPECT_EQ(nameOf(m2.getNextTool(&app, 1)), "m3");
    // The head answers by the mode (2, successor other than the default: the
    // sequence head again), not the member by its own successor.
    seqHead.setNextTool(&other);
    EXPECT_EQ(nameOf(m3.getNextTool(&app, 0)), "head");
    seqHead.setNextTool(&dflt);
    EXPECT_EQ(nameOf(m3.getNextTool(&app, 0)), "default");
    // A member missing from the head's list behaves like the last one.
    EXPECT_EQ(nameOf(stray.getNextTool(&app, 0)), "default");
    seqHead.setNextTool(nullptr);
    EXPECT_EQ(nameOf(stray.getNextTool(&app, 0)), "head");
}

TEST_F(HeadWithMembers, FirstInteractionWithoutCommandEndsTheSequence) {
    seqHead.setNextTool(&dflt);
    EXPECT_EQ(nameOf(seqHead.getNextTool(&app, 1)), "default");
    seqHead.setNextTool(&other);
    app.setNextToolMode(1);
    EXPECT_EQ(nameOf(seqHead.getNextTool(&app, 1)), "previous head");
}

TEST_F(HeadWithMembers, SequenceToolWhenASequenceEndsAtOnce) {
    // Without an application nobody can be asked.
    for (NamedTool* t : {&seqHead, &m1, &m3, &other}) EXPECT_EQ(t->getNextSequenceTool(nullptr), nullptr) << t->name;
    // A head without successor repeats the current sequence; a member asks
    // its head whatever its own successor.
    EXPECT_EQ(nameOf(seqHead.getNextSequenceTool(&app)), "head");
    EXPECT_EQ(nameOf(m2.getNextSequenceTool(&app)), "head");
    seqHead.setNextTool(&fixedEnd);
    EXPECT_EQ(nameOf(seqHead.getNextSequenceTool(&app)), "fixed end");
    EXPECT_EQ(nameOf(m2.getNextSequenceTool(&app)), "fixed end");
    EXPECT_EQ(nameOf(stray.getNextSequenceTool(&app)), "fixed end");
}

TEST_F(SequenceFixture, NullMembersAreKeptButNotWired) {
    NamedTool h("h"), m("m");
    PList<PTool*> members;
    members.add(nullptr);
    members.add(&m);
    h.setToolSequence(members);
    EXPECT_EQ(h.getToolSequence().length(), 2);
    EXPECT_EQ(m.getFirstTool(), &h);
    EXPECT_EQ(h.getNextTool(&app, 0), nullptr);  // the first member, as listed
    h.setNextTool(&other);
    h.setModeExempt(1);
    EXPECT_EQ(nameOf(m.getNextTool(&app, 0)), "other");  // m is the last member
}

// ---- events to commands ----

// Uses a left-button release and finishes its interaction with it.
class ReleaseTool : public NamedTool {
public:
    using NamedTool::NamedTool;
    int handled = 1;
    int doneValue = 1;
    bool giveCommand = false;
    int processEvent(PEvent& e, int& done) override {
        done = 0;
        if (e.getMessage() != WM_LBUTTONUP) return 0;
        done = doneValue;
        return handled;
    }
    PCommand* makeCommand(PEvent& e) override {
        NamedTool::makeCommand(e);
        return giveCommand ? new TestCommand() : nullptr;
    }
};

TEST(ToolGenerateCommand, CommandOnlyForAFinishedUsedEvent) {
    struct Case {
        int handled, done;
        int result, made;
    };
    const Case cases[] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 1}, {1, 2, 1, 1}};
    for (const Case& c : cases) {
        ReleaseTool tool;
        tool.handled = c.handled;
        tool.doneValue = c.done;
        tool.giveCommand = true;
        PEvent e(nullptr, WM_LBUTTONUP, 0, 0);
        TestCommand stale;  // whatever the caller's pointer held is replaced
        PCommand* command = &stale;
        int done = -5;
        SCOPED_TRACE("handled " + std::to_string(c.handled) + " done " + std::to_string(c.done));
        EXPECT_EQ(tool.generateCommand(e, &command, done), c.result);
        EXPECT_EQ(tool.made, c.made);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(command != nullptr, c.made == 1);
        EXPECT_NE(command, &stale);
        if (command != &stale) delete command;
    }
}

// Through the application's event hook: a head whose first interaction built
// a command goes on to its first member; one that built none ends its
// sequence at once.
TEST(ToolGenerateCommand, HeadWithoutCommandSkipsItsMembers) {
    for (bool withCommand : {true, false}) {
        ReleaseTool seqHead("sequence head"), member("member"), after("after");
        FakeToolApp app;
        PList<PTool*> members;
        members.add(&member);
        seqHead.setToolSequence(members);
        seqHead.setNextTool(&after);
        seqHead.giveCommand = withCommand;
        FakeDesignWin* win = app.openDesignWindow();
        ASSERT_NE(win, nullptr);
        PTool* t = &seqHead;
        app.setCurrentTool(t);
        testinput::click(win->canvas(), 10, 10);
        EXPECT_EQ(seqHead.made, 1);
        EXPECT_EQ(nameOf(app.getCurrentTool()), withCommand ? "member" : "after");
        EXPECT_EQ(win->log()->length(), withCommand ? 1 : 0);
    }
}

// ---- bead types ----

class StitchTool : public NamedTool {
public:
    int isStitchTool() override { return 1; }
};

TEST(ToolBeadTypes, StitchToolsPickOnlyTheirBeads) {
    NamedTool outline;
    StitchTool stitch;
    BeadArray o = outline.getBeadTypes(nullptr), s = stitch.getBeadTypes(nullptr);
    for (int i = 0; i < BeadArray::kCount; ++i) {
        EXPECT_EQ(o[i], 1) << i;
        EXPECT_EQ(s[i], i == 6 || i == 12 || i == 13 ? 1 : 0) << i;
    }
}

// ---- copies ----

TEST(ToolCopy, ACopyThatFollowsItselfFollowsItself) {
    NamedTool head("head"), other("other");
    NamedTool self("self");
    self.setNextTool(&self);
    self.setToolBusy(1);
    self.setFirstTool(&head);
    self.setModeExempt(0);
    NamedTool copy(self);
    EXPECT_EQ(copy.getNextToolField(), &copy);
    EXPECT_EQ(copy.isToolBusy(), 1);
    EXPECT_EQ(copy.getFirstTool(), &head);
    EXPECT_EQ(copy.isModeExempt(), 1);  // a copy starts exempt
    EXPECT_EQ(copy.getSavedNeedle(), -1);

    NamedTool assigned("assigned");
    assigned.setNextTool(&other);
    assigned = self;
    EXPECT_EQ(assigned.getNextToolField(), &assigned);
    EXPECT_EQ(assigned.isModeExempt(), 0);  // assignment copies every field

    NamedTool plain("plain");
    plain.setNextTool(&other);
    PList<PTool*> members;
    members.add(&other);
    plain.setToolSequence(members);
    NamedTool plainCopy(plain);
    EXPECT_EQ(plainCopy.getNextToolField(), &other);
    EXPECT_EQ(plainCopy.getToolSequence().length(), 0);  // copies start without members
    NamedTool plainAssigned;
    plainAssigned = plain;
    EXPECT_EQ(plainAssigned.getToolSequence().length(), 1);
}

}  // namespace
