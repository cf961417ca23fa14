// Segments entering a design through the insertion command, and grouping and
// ungrouping: where each segment lands, what the observers hear, who frees
// the segments, and that undo puts back exactly what was there.
#include "corvane/UpdateMsg.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/PGroupSegCmd.h"
#include "editcmds/UpdateCodes.h"
#include "fosmere/PSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RecordingObserver.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A segment that counts its destruction.
struct CountedSegment : GenericSegment {
    explicit CountedSegment(int* destroyed) : destroyed_(destroyed) {}
    ~CountedSegment() override { ++*destroyed_; }
    int* destroyed_;
};

GenericSegment* namedSeg(const std::string& name) {
    auto* s = new GenericSegment;
    s->setName(name.c_str());
    return s;
}

PList<GenericSegment*> segList(std::initializer_list<GenericSegment*> items) {
    PList<GenericSegment*> l;
    for (GenericSegment* s : items) l.add(s);
    return l;
}

// A unified window whose design holds s0 .. s(n-1), insert mode off; it
// records what the design's observers hear.
struct InsertFixture {
    UnifiedWindow win{nullptr, "Design.tvx"};
    RecordingObserver heard;
    explicit InsertFixture(int n) {
        for (int i = 0; i < n; ++i)
            design().addSegment(std::unique_ptr<GenericSegment>(namedSeg("s" + std::to_string(i))));
        win.setInsertMode(0);
        design().attach(&heard);
    }
    ~InsertFixture() { design().detach(&heard); }
    UnifiedDesign& design() { return *win.getUnifiedDesign(); }
    GenericSegment* seg(int i) { return design().segment(i); }
    std::string order() {
        std::string out;
        for (int i = 0; i < design().numSegs(); ++i) {
            if (i) out += ' ';
            out += design().segment(i)->getName().str();
        }
        return out;
    }
    std::string selected() {
        std::string out;
        PSelection* s = win.getSelection(1);
        for (int i = 0; s && i < s->getNumSegments(); ++i) {
            if (i) out += ' ';
            out += s->getSegment(i)->getName().str();
        }
        return out;
    }
};

TEST(AddSegListCmd, SegmentsLandWhereTheirIndexOrTheWindowPutsThem) {
    struct Case {
        const char* what;
        int segments;
        std::function<std::unique_ptr<AddSegListCmd>(InsertFixture&)> make;
        const char* order;
    };
    const Case cases[] = {
        {"own indices 2 and 5 into 3 segments: 2, then clamped to the end (4)", 3,
         [](InsertFixture& f) {
             GenericSegment* a = namedSeg("a");
             GenericSegment* b = namedSeg("b");
             a->setIndex(2);
             b->setIndex(5);
             return std::make_unique<AddSegListCmd>(&f.win, segList({a, b}));
         },
         "s0 s1 a s2 b"},
        {"from index 0 with insert mode off: first in list order", 3,
         [](InsertFixture& f) {
             return std::make_unique<AddSegListCmd>(&f.win, 0, segList({namedSeg("a"), namedSeg("b")}));
         },
         "a b s0 s1 s2"},
        {"insert mode inside the design wins over the index", 3,
         [](InsertFixture& f) {
             f.win.setSelection(new PSelection(f.seg(1)), 1);
             f.win.setInsertMode(1);
             return std::make_unique<AddSegListCmd>(&f.win, 0, segList({namedSeg("a"), namedSeg("b")}));
         },
         "s0 a b s1 s2"},
        {"ranges (4, 0, 1) and (9, 2, 2)", 8,
         [](InsertFixture& f) {
             std::list<AddSegListCmd::SegmentRange> ranges{{4, 0, 1}, {9, 2, 2}};
             return std::make_unique<AddSegListCmd>(&f.win, ranges,
                                                    segList({namedSeg("a"), namedSeg("b"), namedSeg("c")}), 0);
         },
         "s0 s1 s2 s3 a b s4 s5 s6 c s7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InsertFixture f(c.segments);
        const std::string before = f.order();
        auto cmd = c.make(f);
        ASSERT_EQ(cmd->execute(), 1);
        EXPECT_EQ(f.order(), c.order);
        // Undo takes the same objects out; redo puts them back alike.
        f.win.setInsertMode(0);
        EXPECT_EQ(cmd->undo(), 1);
        EXPECT_EQ(f.order(), before);
        for (GenericSegment* s : cmd->getSegments()) EXPECT_EQ(s->getGenericSegDesign(), nullptr);
        if (std::string(c.what).rfind("insert mode", 0) == 0) continue;  // the mode was part of the set-up
        ASSERT_EQ(cmd->execute(), 1);
        EXPECT_EQ(f.order(), c.order);
    }
}

TEST(AddSegListCmd, ObserversHearTheAdditionAndASelectionOnlyOfUnlockedSegments) {
    struct Case {
        const char* what;
        bool locked;
        int defer;
        std::vector<int> heard;
    };
    const Case cases[] = {
        {"unlocked", false, 0, {editcmds::kSegmentsAdded, editcmds::kSelectionChanged}},
        {"only locked segments: no selection", true, 0, {editcmds::kSegmentsAdded}},
        {"generation deferred: no selection", false, 1, {editcmds::kSegmentsAdded}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InsertFixture f(2);
        GenericSegment* a = namedSeg("a");
        a->setLocked(c.locked ? 1 : 0);
        AddSegListCmd cmd(&f.win, 2, segList({a}), 1, c.defer);
        f.heard.clear();
        ASSERT_EQ(cmd.execute(), 1);
        std::vector<int> mine;
        for (int id : f.heard.ids)
            if (id == editcmds::kSegmentsAdded || id == editcmds::kSelectionChanged) mine.push_back(id);
        EXPECT_EQ(mine, c.heard);
        EXPECT_EQ(f.selected(), c.heard.size() == 2 ? "a" : "");
    }
}

TEST(AddSegListCmd, TheCommandFreesTheSegmentsThatAreOutOfTheDesign) {
    int destroyed = 0;
    {
        SCOPED_TRACE("never executed");
        InsertFixture f(1);
        auto cmd = std::make_unique<AddSegListCmd>(&f.win, segList({new CountedSegment(&destroyed)}));
        cmd.reset();
        EXPECT_EQ(destroyed, 1);
    }
    destroyed = 0;
    {
        SCOPED_TRACE("undone, then dropped");
        InsertFixture f(1);
        auto cmd = std::make_unique<AddSegListCmd>(
            &f.win, 0, segList({new CountedSegment(&destroyed), new CountedSegment(&destroyed)}));
        cmd->execute();
        cmd->undo();
        cmd->execute();
        cmd->undo();
        EXPECT_EQ(destroyed, 0);
        cmd.reset();
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(f.order(), "s0");
    }
    destroyed = 0;
    {
        SCOPED_TRACE("executed: the design's");
        InsertFixture f(1);
        auto cmd = std::make_unique<AddSegListCmd>(&f.win, 1, segList({new CountedSegment(&destroyed)}));
        cmd->execute();
        cmd.reset();
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(f.design().numSegs(), 2);
    }
    EXPECT_EQ(destroyed, 1);  // gone with the design
}

TEST(AddSegListCmd, ANonUnifiedWindowTakesNothing) {
    apptest::StartedBaseApp app;
    FakeDesignWin plain(nullptr, 0);
    int destroyed = 0;
    {
        AddSegListCmd cmd(&plain, segList({new CountedSegment(&destroyed)}));
        EXPECT_EQ(cmd.execute(), 0);
        EXPECT_EQ(cmd.canPreserveStcEdits(), 1);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(AddSegListCmd, LandingOnHandEditedConnectionsCannotKeepThem) {
    InsertFixture f(3);
    f.design().markConnectionStitchesModified(f.seg(2), 1);
    AddSegListCmd atTwo(&f.win, 2, segList({namedSeg("a")}));
    AddSegListCmd atOne(&f.win, 1, segList({namedSeg("b")}));
    EXPECT_EQ(atTwo.canPreserveStcEdits(), 0);
    EXPECT_EQ(atOne.canPreserveStcEdits(), 1);
}

// ---- grouping ----

TEST(PGroupSegCmd, TheGroupTakesTheLowestPlaceAndUndoPutsEachMemberBack) {
    InsertFixture f(12);
    const std::string before = f.order();
    PGroupSegCmd cmd(&f.win, segList({f.seg(5), f.seg(2), f.seg(9)}));
    ASSERT_EQ(cmd.execute(), 1);
    PGroupSeg* group = cmd.getGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(f.design().segment(2), group);
    EXPECT_EQ(f.design().numSegs(), 10);
    ASSERT_EQ(group->getNumMembers(), 3);
    EXPECT_EQ(group->getMember(0)->getName().str(), "s5");
    EXPECT_EQ(group->getMember(2)->getName().str(), "s9");
    ASSERT_NE(f.win.getSelection(1), nullptr);
    EXPECT_EQ(f.win.getSelection(1)->getSegment(0), group);

    ASSERT_EQ(cmd.undo(), 1);
    EXPECT_EQ(f.order(), before);
    EXPECT_EQ(f.selected(), "s5");
    EXPECT_EQ(group->getNumMembers(), 0);

    ASSERT_EQ(cmd.execute(), 1);
    EXPECT_EQ(cmd.getGroup(), group);  // the same object again
    EXPECT_EQ(f.design().segment(2), group);
    EXPECT_EQ(group->getNumMembers(), 3);
}

TEST(PGroupSegCmd, AnEmptyListMakesNoGroup) {
    InsertFixture f(2);
    PGroupSegCmd cmd(&f.win, PList<GenericSegment*>());
    EXPECT_EQ(cmd.execute(), 0);
    EXPECT_EQ(cmd.undo(), 0);
    EXPECT_EQ(f.order(), "s0 s1");
}

TEST(PGroupSegCmd, AGroupUndoneAndDroppedIsFreedByTheCommand) {
    int destroyed = 0;
    InsertFixture f(0);
    f.design().addSegment(std::make_unique<CountedSegment>(&destroyed));
    f.design().addSegment(std::make_unique<CountedSegment>(&destroyed));
    {
        PGroupSegCmd cmd(&f.win, segList({f.seg(0), f.seg(1)}));
        cmd.execute();
        cmd.undo();
    }
    EXPECT_EQ(destroyed, 0);  // the members are the design's again
    EXPECT_EQ(f.design().numSegs(), 2);
}

// Groups s1, s3 and s4 of s0 .. s5: "s0 G s2 s5".
struct UngroupFixture : InsertFixture {
    UngroupFixture() : InsertFixture(6), grouping(&win, segList({seg(1), seg(3), seg(4)})) {
        grouping.execute();
        grouping.getGroup()->setName("G");
        heard.clear();
    }
    PGroupSegCmd grouping;
};

TEST(PUnGroupSegCmd, MembersGoBackToTheirOwnPlacesOrInGroupOrderAtTheGroupsPlace) {
    struct Case {
        const char* what;
        bool app;
        const char* order;
    };
    const Case cases[] = {
        {"keeping the original order (no workstation says otherwise)", false, "s0 s1 s2 s3 s4 s5"},
        {"the workstation's choice off: group order at the group's place", true, "s0 s1 s3 s4 s2 s5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<apptest::StartedApp> app;
        if (c.app) app = std::make_unique<apptest::StartedApp>();
        UngroupFixture f;
        PGroupSeg* group = f.grouping.getGroup();
        ASSERT_EQ(f.order(), "s0 G s2 s5");
        PUnGroupSegCmd cmd(&f.win, group);
        ASSERT_EQ(cmd.execute(), 1);
        EXPECT_EQ(f.order(), c.order);
        EXPECT_EQ(f.selected(), "s1 s3 s4");
        ASSERT_EQ(cmd.undo(), 1);
        EXPECT_EQ(f.design().segment(1), group);
        EXPECT_EQ(f.design().numSegs(), 4);
        EXPECT_EQ(group->getNumMembers(), 3);
        EXPECT_EQ(f.win.getSelection(1)->getSegment(0), group);
        ASSERT_EQ(cmd.execute(), 1);
        EXPECT_EQ(f.order(), c.order);
    }
}

TEST(PUnGroupSegCmd, MembersAskingForOnePlaceAllComeOutTheLaterRightAfter) {
    InsertFixture f(2);
    auto group = std::make_unique<PGroupSeg>();
    group->setName("G");
    GenericSegment* x = namedSeg("x");
    GenericSegment* y = namedSeg("y");
    GenericSegment* z = namedSeg("z");
    x->setIndex(1);
    y->setIndex(1);
    z->setIndex(-1);  // follows from the group's index: 1 as well
    for (GenericSegment* m : {x, y, z}) group->addMember(std::unique_ptr<GenericSegment>(m));
    PGroupSeg* g = group.get();
    f.win.insertSegment(group.release(), 1, 0);
    ASSERT_EQ(f.order(), "s0 G s1");
    PUnGroupSegCmd cmd(&f.win, g);
    ASSERT_EQ(cmd.execute(), 1);
    EXPECT_EQ(f.order(), "s0 x y z s1");
    ASSERT_EQ(cmd.undo(), 1);
    EXPECT_EQ(f.order(), "s0 G s1");
    EXPECT_EQ(g->getNumMembers(), 3);
}

}  // namespace
