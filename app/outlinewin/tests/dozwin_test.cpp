// The outline layer: the segment order with the insert, navigator and anchor
// positions kept on their segments, grouping, the selection it owns in every
// path and the messages it sends, deletion and hiding, colours carried to
// converted segments, and the display switches with the state profile.
#include "althrom/ThreadDB.h"
#include "corvane/PMetaCmd.h"
#include "corvane/UpdateMsg.h"
#include "fosmere/OutlineInfo.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "rastock/rastock.h"
#include "testing/app/NeedleBar.h"
#include "testing/app/PaletteWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RecordingObserver.h"
#include "testing/platform/TempDir.h"
#include "threads/ThreadCommands.h"
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using apptest::StartedApp;

namespace {

// The outline layer over a design of its own; it hears what the design's
// observers hear.
class OutlineLayer : public DozWin {
public:
    // Attaching waits for the constructor body because design is a member of this class and does
    // not exist while the DozWin base is being built. From here on each message the design sends
    // this observer lands in update.
    explicit OutlineLayer(PWindow* parent = nullptr) : DozWin(parent, "Outlines") { design.attach(this); }
    // Detaches in the body, while design is still alive; it is destroyed only after this
    // destructor has run.
    ~OutlineLayer() override { design.detach(this); }
    PDesign* designAsPDesign() override { return &design; }
    const PStcDesign& getStcDesign() const override { return stitches; }
    PStcDesign& getStcDesign() override { return stitches; }
    PSubject& getStcSubject() override { return stitches; }
    PString getFileName() override { return "Outlines.tvx"; }
    PString getDocumentName() override { return "Outlines"; }
    int getWindowType() override { return 1; }
    UnifiedDesign* getUnifiedDesign() override { return &design; }
    PDesign* getDesign() override { return &design; }
    PathUserConsole* getPathUserConsole() override { return nullptr; }
    PathUserViewSet* getPathViewSet() override { return nullptr; }
    // Returns 0 and leaves the angle argument as the caller set it, so nothing waits for a user.
    int askAngle(double&) override { return 0; }
    // As the unified window, it takes the artwork flag it is told.
    void update(PSubject*, const PUpdateMessage& m) override {
        // Recorded before the message is acted on, so the list holds the ids in the order of
        // arrival, the artwork message included. An empty list therefore means the layer was told
        // nothing.
        heard.push_back(m.getMessageId());
        // The cast is to a reference, so a message that carries this id without being a
        // UnifiedUpdateMsg throws std::bad_cast instead of being passed over.
        if (m.getMessageId() == UUM_ArtworkHidden) setArtworkHidden(dynamic_cast<const UnifiedUpdateMsg&>(m).getFlag());
    }
    PString getObserverName() override { return "UnifiedWindow"; }
    // Only notes the scope and makes no stitches. The regeneration test reads from this list when
    // the base class ran a request, and with which scope.
    void regenerateStitches(int scope) override { regenerated.push_back(scope); }

    UnifiedDesign design;
    std::vector<int> regenerated;
    VorStcDesign stitches;
    std::vector<int> heard;
};

// Builds the list in the order written, which matters where a test expects the segments or moves
// to be handled in that order.
template <class T>
PList<T> dozwinListOf(std::initializer_list<T> items) {
    PList<T> l;
    for (const T& t : items) l.add(t);
    return l;
}
// Fixes the element type at GenericSegment*. Braces holding PathSeg pointers would otherwise
// deduce a list of PathSeg*, which is a different type from the one the window's methods are
// given.
PList<GenericSegment*> dozwinSegs(std::initializer_list<GenericSegment*> items) { return dozwinListOf(items); }

// The caller owns the new segment until it hands it to a window, a group or a unique_ptr.
GenericSegment* dozwinNamed(const std::string& name) {
    auto* s = new GenericSegment;
    s->setName(name.c_str());
    return s;
}

// A window whose design holds s0 .. s(n-1), insert mode off.
struct Fixture {
    OutlineLayer win;
    RecordingObserver heard;
    // The segments go straight into the design and the recorder is attached last, so f.heard
    // starts empty and holds only what a test causes. Insert mode 0 is set once the segments are
    // in, which puts the insert index at the end, for example 3 for three segments.
    explicit Fixture(int n) {
        for (int i = 0; i < n; ++i)
            win.design.addSegment(std::unique_ptr<GenericSegment>(dozwinNamed("s" + std::to_string(i))));
        win.setInsertMode(0);
        win.design.attach(&heard);
    }
    ~Fixture() { win.design.detach(&heard); }
    GenericSegment* seg(int i) { return win.design.segment(i); }
    // Joins the names with single spaces. A segment without a name adds nothing between its two
    // spaces, so an unnamed group shows up as a double space.
    std::string order() {
        std::string r;
        for (int i = 0; i < win.design.numSegs(); ++i) r += (i ? " " : "") + win.design.segment(i)->getName().str();
        return r;
    }
    // The window takes ownership of the new selection. The returned pointer is for comparing and
    // for use while the window still holds it; if the window already holds an equal selection, it
    // frees this one and the pointer must not be used.
    PSelection* select(std::initializer_list<int> indices) {
        auto* s = new PSelection;
        for (int i : indices) s->add(seg(i));
        win.setSelection(s, 1);
        return s;
    }
};

// Takes a segment out of the design and frees it, as a command would when
// it ends.
void removeAndFree(DozWin& w, GenericSegment* s) {
    // A failed ASSERT returns from this helper, so a segment that is still in the design is not
    // deleted behind the design's back.
    ASSERT_EQ(w.removeSegment(s), 0);
    delete s;
}

// Each row starts from a fresh window, puts navigator and anchor on one segment, acts, and
// compares the order with the three positions. In the first row x goes in at 1 of three: the
// insert index moves from 3 to 4, and the navigator on s1 from 1 to 2. With the navigator on s0,
// before the new segment, its position stays 0.
TEST(OutlineOrder, InsertingAndRemovingKeepThePositionsOnTheirSegments) {
    struct Case {
        const char* what;
        // A value of -1 for selected means that no selection is made. The navigator is given as
        // the index before the action.
        int segments, insertMode, selected, navigator;
        std::function<void(Fixture&)> act;
        const char* order;
        int insertIndex, navigatorAfter;
    } cases[] = {
        {"one at 1, insert mode off", 3, 0, -1, 1, [](Fixture& f) { f.win.insertSegment(dozwinNamed("x"), 1, 0); },
         "s0 x s1 s2", 4, 2},
        {"one at 1 after the navigator", 3, 0, -1, 0, [](Fixture& f) { f.win.insertSegment(dozwinNamed("x"), 1, 0); },
         "s0 x s1 s2", 4, 0},
        {"a list inside, insert index 2 of 5", 5, 1, 2, 2,
         [](Fixture& f) {
             // The position passed is 0, yet the list lands at 2: insert mode 1 has taken that
             // index from the selected s2. Three segments go in before s2, so the insert index
             // moves from 2 to 5 and the navigator on s2 does the same.
             f.win.addSegments(dozwinSegs({dozwinNamed("a"), dozwinNamed("b"), dozwinNamed("c")}), 0, 0, 0, 0);
         },
         "s0 s1 a b c s2 s3 s4", 5, 5},
        {"a list appended", 2, 0, -1, 1,
         [](Fixture& f) {
             // With insert mode off the list goes to the position passed, 1, between s0 and s1.
             // The insert index at the end moves from 2 to 4, and the navigator on s1 from 1 to 3.
             f.win.addSegments(dozwinSegs({dozwinNamed("a"), dozwinNamed("b")}), 1, 0, 0, 0);
         },
         "s0 a b s1", 4, 3},
        {"its own index beyond the end", 4, 0, -1, 3,
         [](Fixture& f) {
             GenericSegment* s = dozwinNamed("x");
             // The last argument of the insert makes the segment's own index count instead of the
             // position 0 passed beside it. An index of 99 in a design of four is cut down to the
             // end, so x becomes entry 4 and the navigator on s3 stays at 3.
             s->setIndex(99);
             f.win.insertSegment(s, 0, 1);
         },
         "s0 s1 s2 s3 x", 5, 3},
        {"the navigator's segment removed", 4, 0, -1, 1, [](Fixture& f) { removeAndFree(f.win, f.seg(1)); }, "s0 s2 s3",
         3, 1},
        {"the last segment removed under the navigator", 4, 0, -1, 3,
         [](Fixture& f) { removeAndFree(f.win, f.seg(3)); }, "s0 s1 s2", 3, 3},
        {"moved: the navigator follows its segment", 4, 0, -1, 0,
         [](Fixture& f) {
             // Each point is a move from x to y. The first takes s0 from 0 to 2, counted in the
             // finished order; the second names a source of 9, which four segments do not have,
             // and changes nothing.
             f.win.applySegmentMoves(dozwinListOf<GPoint>({GPoint(0, 2), GPoint(9, 0)}));
         },
         "s1 s2 s0 s3", 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(c.segments);
        // The selection has to come first: insert mode 1 reads its index from it, and setting a
        // selection moves the navigator, which would undo the navigator position the case asks
        // for.
        if (c.selected >= 0) f.select({c.selected});
        f.win.setInsertMode(c.insertMode);
        f.win.setNavigatorSegment(f.seg(c.navigator));
        f.win.setAnchorSegment(f.seg(c.navigator));
        c.act(f);
        EXPECT_EQ(f.order(), c.order);
        EXPECT_EQ(f.win.getInsertIndex(), c.insertIndex);
        EXPECT_EQ(f.win.getNavigatorPosition(), c.navigatorAfter);
        // The anchor started on the same segment as the navigator, so the two must have moved
        // alike.
        EXPECT_EQ(f.win.getRangeAnchorPosition(), c.navigatorAfter);
        // Checks that segment and position still agree. When a removed segment was the navigator's
        // own, the position stays and now means the next segment: with s1 gone, position 1 is s2.
        // When the last of four is removed, position 3 is one past the end, and both sides are
        // asked for a place that holds no segment.
        EXPECT_EQ(f.win.getNavigatorSegment(), f.seg(c.navigatorAfter));
    }
}

TEST(OutlineOrder, SegmentsNotItsOwnAreRefusedAndNothingChanges) {
    Fixture f(3);
    f.win.setNavigatorSegment(f.seg(1));
    // Lives on the stack, which works only because the design refuses it and so never comes to own
    // it.
    GenericSegment outsider;
    EXPECT_EQ(f.win.insertSegment(f.seg(1), 0, 0), -1);  // already in the design
    EXPECT_EQ(f.win.insertSegment(nullptr, 0, 0), -1);
    // A segment that is not in the design is answered with 2, while the refused insertions answer
    // -1.
    EXPECT_EQ(f.win.removeSegment(&outsider), 2);
    // An empty list is refused even though the last two arguments are the ones that select and
    // announce elsewhere.
    EXPECT_EQ(f.win.addSegments(PList<GenericSegment*>(), 0, 0, 1, 1), -1);
    EXPECT_EQ(f.order(), "s0 s1 s2");
    EXPECT_EQ(f.win.getInsertIndex(), 3);
    EXPECT_EQ(f.win.getNavigatorPosition(), 1);
    // A refusal is decided before anything is sent, and placing the navigator is not announced
    // either.
    EXPECT_TRUE(f.heard.ids.empty());
}

TEST(OutlineOrder, EachChangeTellsTheObservers) {
    Fixture f(2);
    GenericSegment* x = dozwinNamed("x");
    f.win.insertSegment(x, 0, 0);
    removeAndFree(f.win, x);
    // The fourth argument asks for the added segments to be selected, which is why a selection
    // message follows the one about the addition. Both carry the count 2, entries 2 and 3 of the
    // recorded counts.
    f.win.addSegments(dozwinSegs({dozwinNamed("a"), dozwinNamed("b")}), 0, 0, 1, 1);
    f.win.applySegmentMoves(dozwinListOf<GPoint>({GPoint(0, 1)}));
    EXPECT_EQ(f.heard.ids, (std::vector<int>{UUM_SegmentInserted, UUM_SegmentRemoved, UUM_SegmentsAdded,
                                             UUM_SelectionChanged, UUM_SegmentsResequenced}));
    EXPECT_EQ(f.heard.counts[2], 2);
    EXPECT_EQ(f.heard.counts[3], 2);
    ASSERT_NE(f.win.getSelection(1), nullptr);
    // The selection refers to segments and not to places, so its first segment is still a after
    // the move.
    EXPECT_EQ(f.win.getSelection(1)->getSegment(0)->getName().str(), "a");
    // The window that moved the segments is not told its own move.
    EXPECT_EQ(f.win.heard,
              (std::vector<int>{UUM_SegmentInserted, UUM_SegmentRemoved, UUM_SegmentsAdded, UUM_SelectionChanged}));
}

TEST(OutlineOrder, AddingWhileExtendingGrowsTheSelection) {
    Fixture f(2);
    PSelection* current = f.select({0});
    f.win.setAddToSelection(1);
    // While extending is on, the added segment joins the selection already held: the object stays
    // the same and grows from one segment to two.
    f.win.addSegments(dozwinSegs({dozwinNamed("a")}), 2, 0, 1, 0);
    EXPECT_EQ(f.win.getSelection(1), current);
    EXPECT_EQ(current->getNumSegments(), 2);
    // Extending holds for one addition only; it has to be switched on again for the next.
    EXPECT_EQ(f.win.isAddToSelection(), 0);
    // Without select, the selection the call made is not kept.
    f.win.addSegments(dozwinSegs({dozwinNamed("b")}), 3, 0, 0, 0);
    EXPECT_EQ(f.win.getSelection(1), current);
}

TEST(OutlineOrder, GroupingARunAndUngroupingIt) {
    Fixture f(7);
    PSelection* selected = f.select({3});
    (void)selected;
    PSelection target;
    // The three segments leave the design and one group takes the place of the first of them, so
    // seven entries become five.
    f.win.groupSegmentRun(dozwinSegs({f.seg(2), f.seg(3), f.seg(4)}), &f.win.design, &target, nullptr);
    // Must hold before the static_cast that follows, which does no check of its own.
    ASSERT_TRUE(f.seg(2)->isGroupSeg());
    auto* group = static_cast<PGroupSeg*>(f.seg(2));
    // The double space is the group, which has no name.
    EXPECT_EQ(f.order(), "s0 s1  s5 s6");
    EXPECT_EQ(group->getNumMembers(), 3);
    // Entry 3 is now s5, which was at 5: the stored indices are renumbered after the run has
    // closed up.
    EXPECT_EQ(f.seg(3)->getIndex(), 3);
    EXPECT_TRUE(target.isSegmentIn(group));

    // A group of three at 1 in a design of four.
    Fixture g(3);
    auto* made = new PGroupSeg;
    // The group owns its members through the unique_ptrs until ungrouping hands them to the
    // design.
    for (const char* n : {"a", "b", "c"}) made->addMember(std::unique_ptr<GenericSegment>(dozwinNamed(n)));
    g.win.insertSegment(made, 1, 0);
    // The members take the group's place at 1 in their own order, so a, b and c stand at 1 to 3,
    // and s1 and s2 move on to 4 and 5.
    g.win.ungroupSegment(made, &g.win.design, nullptr);
    delete made;  // the caller's once it is out of the design
    EXPECT_EQ(g.order(), "s0 a b c s1 s2");
    // The index stored in a segment must equal its place in the design, for the freed members as
    // well as for those pushed back.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g.seg(i)->getIndex(), i);
}

TEST(OutlineSelection, TheWindowOwnsWhatItIsHandedAndKeepsAnEqualSelection) {
    Fixture f(5);
    PSelection* first = f.select({1});
    f.win.saveSelectionCopy();
    // Moves the navigator away from the selected segment, so that its return to 1 below can only
    // come from handing over the equal selection.
    f.win.setNavigatorSegment(f.seg(3));
    f.heard.ids.clear();

    // An equal selection: the current one stays, the handed one is freed,
    // the saved copy stays, and the navigator still moves.
    f.win.setSelection(new PSelection(f.seg(1)), 1);
    // Compares addresses: the window still holds the first object and not a copy with the same
    // content.
    EXPECT_EQ(f.win.getSelection(1), first);
    EXPECT_NE(f.win.getSavedSelection(), nullptr);
    EXPECT_EQ(f.win.getNavigatorPosition(), 1);
    // The observers are told once even though the selection kept is the old one.
    EXPECT_EQ(f.heard.ids, std::vector<int>{UUM_SelectionChanged});

    // A different one replaces it (the old one freed) and drops the copy.
    auto* second = new PSelection(f.seg(2));
    f.win.setSelection(second, 1);
    EXPECT_EQ(f.win.getSelection(1), second);
    EXPECT_EQ(f.win.getSavedSelection(), nullptr);

    // None: everyone is told of no segments, the positions become -1.
    f.win.setSelection(nullptr, 1);
    // The second call meets a window that has no selection any more, so going from none to none is
    // covered too.
    f.win.setSelection(nullptr, 1);
    EXPECT_EQ(f.win.getSelection(1), nullptr);
    EXPECT_EQ(f.heard.counts.back(), 0);
    EXPECT_EQ(f.win.getNavigatorPosition(), -1);
    EXPECT_EQ(f.win.getRangeAnchorPosition(), -1);

    // An envelope selection is answered only when asked for.
    f.win.replaceSelection(new PSelection(dozwinSegs({f.seg(0)}), 1));
    // With 0 the caller gets no selection at all while an envelope selection is held, so code that
    // cannot handle envelopes has to expect null. With 1 it gets the envelope selection itself.
    EXPECT_EQ(f.win.getSelection(0), nullptr);
    EXPECT_NE(f.win.getSelection(1), nullptr);
    EXPECT_EQ(f.win.getEnvelopeSelection(), f.win.getSelection(1));
}

TEST(OutlineSelection, NotifyingNamesTheWindowAsOriginatorAndTheCopyComesBack) {
    Fixture f(3);
    f.win.heard.clear();
    f.win.notifySelection(new PSelection(f.seg(2)));
    // The window is the sender here and is left out, while the other observer hears the change.
    // Its navigator moves to the selected segment all the same, without a message to prompt it.
    EXPECT_TRUE(f.win.heard.empty());
    EXPECT_EQ(f.heard.ids, std::vector<int>{UUM_SelectionChanged});
    EXPECT_EQ(f.win.getNavigatorPosition(), 2);

    // Empty Selection keeps a copy that a selection tool can take back.
    f.win.saveSelectionCopy();
    // Clearing the selection keeps the saved copy, unlike setting a different selection, which
    // drops it.
    f.win.setSelection(nullptr, 1);
    PSelection back;
    f.win.restoreSavedSelection(back);
    // Compares by content: the restored selection is a separate object filled by the window.
    EXPECT_EQ(back, PSelection(f.seg(2)));
}

TEST(OutlineSelection, TheStatusLineShowsSizeNumberAndName) {
    // Declared before the fixture so that the application is there before the window is made and
    // outlives it.
    StartedApp app;
    Fixture f(3);
    auto* path = new PathSeg;
    SimplePath p;
    p.addTriple(SimplePathVertexTriple(DPoint(0, 0), DPoint(0, 0), DPoint(0, 0)));
    // The second vertex makes the path 200 wide and 100 high in design units, the source of the
    // 20.0mm x 10.0mm below, at ten units to the millimetre. The handles sit on their vertices, so
    // they add nothing to the extent.
    p.addTriple(SimplePathVertexTriple(DPoint(200, 100), DPoint(200, 100), DPoint(200, 100)));
    path->addSimplePath(&p);
    path->setName("leaf");
    f.win.insertSegment(path, 3, 0);
    // With stitches hidden the size stands alone; the stitch count is added only once they are
    // shown again.
    f.win.setShowStitches(0, 0);
    f.win.setSelection(new PSelection(path), 1);
    EXPECT_STREQ(getStatusText(0), "20.0mm x 10.0mm");
    // The path is at index 3 and the number shown counts from 1, hence 4.
    EXPECT_EQ(std::string(getStatusText(1)), apptest::text(1015) + "4");
    EXPECT_STREQ(getStatusText(2), "leaf");
    // A unit factor of 2 halves the sizes shown, 20.0 to 10.0 and 10.0 to 5.0, while the geometry
    // stays as it is.
    f.win.design.setUnitFactor(2);
    f.win.setShowStitches(1, 0);
    f.win.showSelectionSize();
    EXPECT_STREQ(getStatusText(0), "10.0mm x 5.0mm, Stitches: 0");
    f.win.setSelection(nullptr, 1);
    EXPECT_STREQ(getStatusText(0), "");
    // The selection was cleared first, so the window no longer refers to the path when it is
    // freed.
    removeAndFree(f.win, path);
}

// Segments deleted before the insert index pull it back by one each; those at or after it leave it
// alone. With the index at 5, deleting 1 and 2 gives 5 - 2 = 3 in either order, and deleting 6 and
// 7 leaves 5. With the index at 0, deleting segment 0 leaves 0 and not -1.
TEST(OutlineDeletion, PositionsFollowTheDeletedSegments) {
    struct Case {
        std::vector<int> deleted;
        int insertBefore, insertAfter;
    } cases[] = {{{1, 2}, 5, 3}, {{2, 1}, 5, 3}, {{6, 7}, 5, 5}, {{0}, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted[0]);
        Fixture f(8);
        f.win.setInsertIndex(c.insertBefore);
        f.win.setNavigatorSegment(nullptr);
        PSelection* s = new PSelection;
        // All segments are looked up before anything is deleted, so the indices in the table are
        // those of the full design of eight.
        for (int i : c.deleted) s->add(f.seg(i));
        f.win.setSelection(s, 0);
        // Setting up the selection may have been announced; only the messages of the deletion are
        // of interest.
        f.heard.ids.clear();
        // The selection passed is the one the window owns. The window has none afterwards, so s is
        // not used again and the counts below come from the table.
        EXPECT_EQ(f.win.deleteSegments(s), 0);
        EXPECT_EQ(f.win.getInsertIndex(), c.insertAfter);
        EXPECT_EQ(f.win.getNavigatorPosition(), -1);
        EXPECT_EQ(f.win.getSelection(1), nullptr);
        EXPECT_EQ(f.win.design.numSegs(), 8 - static_cast<int>(c.deleted.size()));
        EXPECT_EQ(f.heard.ids.back(), UUM_SegmentsDeleted);
        EXPECT_EQ(f.heard.counts.back(), static_cast<int>(c.deleted.size()));
    }
}

TEST(OutlineDeletion, InsertModeTakesItsPlaceFromTheSelection) {
    StartedApp app;
    Fixture f(6);
    f.select({4});
    f.win.setInsertMode(1);
    // Mode 1 inserts before the selected segment, at its own index 4.
    EXPECT_EQ(f.win.getInsertIndex(), 4);
    EXPECT_EQ(std::string(getStatusText(0)), apptest::text(1044));
    f.win.setInsertMode(2);
    // Mode 2 inserts after the selected segment, 4 + 1 = 5.
    EXPECT_EQ(f.win.getInsertIndex(), 5);
    EXPECT_EQ(f.win.isInsertingInside(), 1);
    f.win.setInsertMode(0);
    // With the mode off the index returns to the end of the six segments, whatever is selected,
    // and the status text goes away.
    EXPECT_EQ(f.win.getInsertIndex(), 6);
    EXPECT_EQ(f.win.isInsertingInside(), 0);
    EXPECT_STREQ(getStatusText(0), "");
}

TEST(OutlineVisibility, HidingAndShowingThroughTheFilterMap) {
    Fixture f(3);
    f.win.hideUnselectedSegments(0);  // nothing selected: everything
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.win.design.getFilterMap().isHidden(f.seg(i)));
    // The return value is the number of segments brought back, here all three.
    EXPECT_EQ(f.win.showAllHiddenSegments(), 3);
    EXPECT_EQ(f.win.hasHiddenSegments(), 0);

    PSelection* s = f.select({1});
    f.win.hideUnselectedSegments(0);
    // Hiding the others leaves the selection in place, as its segment stays visible.
    EXPECT_EQ(f.win.getSelection(1), s);
    EXPECT_EQ(f.win.design.getFilterMap().isHidden(f.seg(1)), 0);
    // Clears what the previous step hid, so that the checks below see only the effect of hiding
    // the selection.
    f.win.showAllHiddenSegments();
    f.win.hideSelectedSegments(1);
    // A hidden segment must not stay selected, so the selection goes with it.
    EXPECT_EQ(f.win.getSelection(1), nullptr);
    EXPECT_EQ(f.win.design.getFilterMap().isHidden(f.seg(1)), 1);
    EXPECT_EQ(f.win.hasHiddenSegments(), 1);

    // Artwork: toggled twice, shown again.
    GenericStitchClient artwork(9);
    auto* art = new PathSeg;
    // The segment is given a pointer to a local client, which the test keeps.
    art->addStitchClient(&artwork);
    f.win.insertSegment(art, 3, 0);
    f.win.toggleArtworkVisibility();
    EXPECT_EQ(f.win.getArtworkHidden(), 1);
    EXPECT_EQ(f.win.design.getFilterMap().isHidden(art), 1);
    f.win.toggleArtworkVisibility();
    EXPECT_EQ(f.win.getArtworkHidden(), 0);
    // Besides the flag, the filter map must let the artwork type through again.
    EXPECT_EQ(f.win.design.getFilterMap().isTypeOn(PFilterMap::kArtworkType), 1);
    // The client was declared after the fixture and dies before it, so the segment pointing to it
    // has to leave the design first.
    removeAndFree(f.win, art);

    // Starts from values other than zero, so the checks show that a failed call resets both
    // corners instead of leaving them untouched.
    DPoint lo(5, 5), hi(6, 6);
    EXPECT_NE(f.win.getDesignExtent(&lo, &hi), 0);  // no geometry
    EXPECT_EQ(lo, DPoint());
    EXPECT_EQ(hi, DPoint());
}

// The thread commands made through the outline layer's seam: the index
// each was made with.
std::vector<int>& madeThreadIndices() {
    // Lives as long as the program and so outlasts a single test, which is why installing the
    // recorder clears it.
    static std::vector<int> made;
    return made;
}
void installRecordedThreadCommands() {
    // Has to come first: the function it puts in the seam is the one that the recording wrapper
    // takes over and calls.
    installThreadCommands();
    madeThreadIndices().clear();
    auto real = outlineSeams().setThread;
    // The original function is captured by value, because the local variable is gone by the time
    // the seam is called. The wrapper passes its arguments on unchanged, so a real command is
    // still made.
    outlineSeams().setThread = [real](DozWin* w, GenericSegment* s, StitchClientBase* c, int index,
                                      const GColor& colour) {
        madeThreadIndices().push_back(index);
        return real(w, s, c, index, colour);
    };
}

// Converted segments with a run client, from a source whose artwork client
// has the colour, in an outline layer of one segment.
struct ConvertedSegments {
    GenericStitchClient sourceArt{9};
    GenericStitchClient targets[2] = {GenericStitchClient(8), GenericStitchClient(8)};
    PathSeg* source = new PathSeg;
    PathSeg* converted[2] = {new PathSeg, new PathSeg};
    ConvertedSegments(DozWin& win, GColor colour) {
        installRecordedThreadCommands();
        StitchClientQuery_GetColours::Result c;
        c.colour[0] = colour.getColorRef();
        // A colour slot counts only when its present flag is set beside it.
        c.present[0] = 1;
        sourceArt.setColours(c);
        source->addStitchClient(&sourceArt);
        // Gives the source an element list of one, whose arrival on the converted segments the
        // batch test checks.
        source->addElement(Element("leaves", 4));
        // The positions 1, 2 and 3 assume a design of exactly one segment. Once inserted, the
        // three path segments belong to the design.
        win.insertSegment(source, 1, 0);
        for (int i = 0; i < 2; ++i) {
            converted[i]->addStitchClient(&targets[i]);
            win.insertSegment(converted[i], 2 + i, 0);
        }
    }
};
struct Conversion {
    Fixture f{1};
    // Must stay after the fixture, whose window its constructor fills, and before the references
    // and pointers below, which point into it.
    ConvertedSegments made;
    GenericStitchClient& sourceArt = made.sourceArt;
    GenericStitchClient* targets = made.targets;
    PathSeg* source = made.source;
    PathSeg** converted = made.converted;
    explicit Conversion(GColor colour) : made(f.win, colour) {
        // This grey becomes palette entry 0, the only thread a source colour can match.
        f.win.design.getPalette().add(ThreadProperty(RGB(100, 100, 100)));
    }
};

// The tolerance applies to each colour channel by itself. The colour (122, 78, 100) is 22 away in
// red and 22 away in green and still matches entry 0, while (123, 100, 100) is 23 away in red
// alone and counts as new, reported as -1.
TEST(OutlineColours, ASourceColourWithin22IsAPaletteThread) {
    struct Case {
        GColor colour;
        int index;
    } cases[] = {{GColor(100, 100, 100), 0}, {GColor(122, 78, 100), 0}, {GColor(123, 100, 100), -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Conversion k(c.colour);
        PList<GColor> newColours;
        // A value that no outcome gives, so a call that leaves the index unset fails the test.
        int index = 99;
        k.f.win.transferStitchClientColour(&k.sourceArt, k.source, &k.targets[0], k.converted[0], newColours, nullptr,
                                           &index);
        EXPECT_EQ(index, c.index);
        // Only a colour without a match goes into the list of new colours.
        EXPECT_EQ(newColours.length(), c.index < 0 ? 1 : 0);
    }
}

TEST(OutlineColours, ABatchAddsANewColourOnceAndUndoesExactly) {
    // The active design window of the program beside its needle bar, which
    // appends the new thread.
    apptest::PaletteWindow t(1, {0});
    ConvertedSegments k(*t.window, GColor(200, 0, 0));
    PMetaCmd meta(t.window);
    PList<GColor> newColours;
    // Returns the number of converted segments handled.
    EXPECT_EQ(t.window->carryOverToConverted(k.source, dozwinSegs({k.converted[0], k.converted[1]}), newColours, &meta),
              2);
    EXPECT_EQ(newColours.length(), 1);
    // The first segment brings the new colour and gets -1. The second finds it in the shared list
    // and refers to the entry it will have, although the palette itself does not grow until the
    // commands are executed.
    EXPECT_EQ(madeThreadIndices(), (std::vector<int>{-1, 1}));  // palette length 1 + position 0
    // Checked before the commands are executed: the elements are already there.
    EXPECT_EQ(k.converted[1]->getElements().length(), 1);

    meta.execute();
    // One entry was added for both segments, from 1 to 2.
    EXPECT_EQ(t.design().getPalette().length(), 2);
    EXPECT_TRUE(t.barInStep());
    // The new thread is palette entry 1, needle number 2.
    EXPECT_EQ(k.converted[0]->getVirtualNeedle(), 2);
    EXPECT_EQ(k.converted[1]->getVirtualNeedle(), 2);
    meta.undo();
    EXPECT_EQ(t.design().getPalette().length(), 1);
    EXPECT_TRUE(t.barInStep());
    // Undo takes the segments back to 0, the value before any thread was set, and not to some
    // thread of the old palette.
    EXPECT_EQ(k.converted[0]->getVirtualNeedle(), 0);
    EXPECT_EQ(k.converted[1]->getVirtualNeedle(), 0);

    // A source that is no path segment carries nothing over.
    GenericSegment* plain = nullptr;
    // Looks for a segment of the window's own design that is not a path; the last one found is
    // used.
    for (int i = 0; i < t.design().numSegs(); ++i)
        if (!dynamic_cast<PathSeg*>(t.design().segment(i))) plain = t.design().segment(i);
    ASSERT_NE(plain, nullptr);
    PList<GColor> none;
    EXPECT_EQ(t.window->carryOverToConverted(plain, dozwinSegs({k.converted[0]}), none, &meta), 0);
}

TEST(OutlineColours, ColoursCarriedOneAtATimeEachMakeTheirOwnNewThread) {
    // Without a shared colour list, a colour new to the palette is a new
    // thread every time, never a reference to an earlier call's.
    Conversion k(GColor(200, 0, 0));
    PMetaCmd meta(&k.f.win);
    for (int i = 0; i < 2; ++i) {
        // Reset for each call, so the second cannot pass on the first one's result.
        int index = 99;
        // The commands are only collected and never executed, so the palette still holds just the
        // grey. With a shared list the second call would report 1, as in the batch test; without
        // one it reports -1 again.
        k.f.win.transferStitchClientColours(&k.sourceArt, k.source, &k.targets[i], k.converted[i], &meta, &index);
        EXPECT_EQ(index, -1);
    }
}

// A closed square of side 30 at the origin, its sides starting at the given
// corner of (0,0), (30,0), (30,30), (0,30) and running counter-clockwise.
// Its handles lie a third along each side, so a place's parameter is the
// fraction of its side.
std::unique_ptr<SimplePath> square(int firstCorner) {
    const DPoint c[4] = {DPoint(0, 0), DPoint(30, 0), DPoint(30, 30), DPoint(0, 30)};
    auto p = std::make_unique<SimplePath>();
    for (int k = 0; k < 4; ++k) {
        // Walks the corners in a ring from the first one: starting at 1, the corners are 1, 2, 3
        // and 0.
        const int i = (firstCorner + k) % 4;
        // Adding 3 instead of subtracting 1 keeps the index from going negative at corner 0.
        const DPoint &prev = c[(i + 3) % 4], &next = c[(i + 1) % 4];
        // A triple is the handle towards the previous corner, the corner, and the handle towards
        // the next. For corner (0,0) these are (0,10), (0,0) and (10,0).
        p->addTriple(
            SimplePathVertexTriple(c[i] + (prev - c[i]) * (1.0 / 3), c[i], c[i] + (next - c[i]) * (1.0 / 3), 1));
    }
    // Closing adds the fourth side, from the last corner back to the first; without it side 3
    // would not exist.
    p->setClosed(1);
    return p;
}

// Names a place on an outline by contour, side and fraction of the side. On the square that starts
// at (0,0), side 0 with 0.5 is (15,0).
StitchClientGenericPoint dozwinAt(int side, double t, int contour = 0) {
    return StitchClientGenericPoint(StitchClientPathPosition(contour, SimplePathPosition(side, t)));
}

// A line by its design points (the places differ from path to path).
struct PointLine {
    DPoint a, b;
    int tag;
};

TEST(OutlineColours, AngleLinesMoveToTheConvertedOutlineAsItsFirstClientTakesThem) {
    // On the source square (first corner (0,0)): a vertical line, a
    // horizontal corner line and a slanted line.
    const TaggedLine vertical{dozwinAt(0, 0.5), dozwinAt(2, 0.5), LT_AngleLine};
    // Side 1 runs up from (30,0), so a third along it is (30,10). Side 3 runs down from (0,30), so
    // two thirds along it is (0,10).
    const TaggedLine corner{dozwinAt(1, 1.0 / 3), dozwinAt(3, 2.0 / 3), LT_MiteredCorner};
    // A quarter along the bottom side is (7.5,0). The top side runs from right to left, so a
    // quarter along it is (22.5,30).
    const TaggedLine slanted{dozwinAt(0, 0.25), dozwinAt(2, 0.25), LT_AngleLine};
    const PointLine pVertical{{15, 0}, {15, 30}, LT_AngleLine}, pCorner{{30, 10}, {0, 10}, LT_MiteredCorner};
    const PointLine pSlanted{{7.5, 0}, {22.5, 30}, LT_AngleLine};
    // A client of the source: its type, its tagged lines, its fill line.
    struct Source {
        int type;
        std::vector<TaggedLine> lines;
        std::optional<std::pair<StitchClientGenericPoint, StitchClientGenericPoint>> fill;
    };
    // The same two places as the slanted line, which is why the cases that use it expect the
    // slanted points.
    const std::pair<StitchClientGenericPoint, StitchClientGenericPoint> fillLine{dozwinAt(0, 0.25), dozwinAt(2, 0.25)};
    // Names contour 3 of an outline that has only one, so neither end can be found on the source.
    const std::pair<StitchClientGenericPoint, StitchClientGenericPoint> staleLine{dozwinAt(0, 0.5, 3),
                                                                                  dozwinAt(2, 0.5, 3)};
    // The target's type decides the form. Type 0 takes tagged lines, and only from a source that
    // has them; the fill types 1, 5, 23 and 29 take a single fill line, the first that can be
    // used; types 8 and 2 take none. Source clients are tried in order, and one without usable
    // lines gives way to the next.
    struct Case {
        const char* what;
        std::vector<Source> sources;
        int target;
        std::vector<PointLine> tagged;       // the target's tagged lines after
        std::optional<PointLine> fillAfter;  // the target's fill line after
    } cases[] = {
        {"complex fill to satin path: one line says too little", {{1, {}, fillLine}}, 0, {}, {}},
        {"satin path of three to complex fill: the first only",
         {{0, {vertical, corner, slanted}, {}}},
         1,
         {},
         pVertical},
        {"satin path to satin path: all, with their tags",
         {{0, {vertical, corner, slanted}, {}}},
         0,
         {pVertical, pCorner, pSlanted},
         {}},
        {"the first client without lines, the second's used",
         {{0, {}, {}}, {23, {}, fillLine}, {0, {corner}, {}}},
         29,
         {},
         pSlanted},
        {"a fill's line to another fill", {{5, {}, fillLine}}, 23, {}, pSlanted},
        {"a line off the source outline is refused, the next client's taken",
         {{1, {}, staleLine}, {0, {corner}, {}}},
         5,
         {},
         pCorner},
        {"run target", {{0, {vertical}, {}}, {1, {}, fillLine}}, 8, {}, {}},
        {"steil target", {{0, {vertical}, {}}, {1, {}, fillLine}}, 2, {}, {}},
        {"a source of another type", {{2, {vertical}, fillLine}}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The new outline starts at another corner, so that every place
        // differs from the old one's.
        std::unique_ptr<SimplePath> before = square(0), after = square(1);
        // Held through unique_ptr so that each client keeps its address while the vector grows;
        // the source segment is given that address.
        std::vector<std::unique_ptr<GenericStitchClient>> clients;
        GenericStitchClient target(c.target);
        // Declared after the clients and the target, so the design and its segments go first and
        // never hold pointers to clients that are gone.
        Fixture f(0);
        auto* source = new PathSeg;
        source->addSimplePath(before.get());
        for (const Source& s : c.sources) {
            clients.push_back(std::make_unique<GenericStitchClient>(s.type));
            clients.back()->setTaggedLines(s.lines);
            // A client without a fill line keeps its default places, which are not valid.
            if (s.fill) clients.back()->setFillLine(s.fill->first, s.fill->second);
            source->addStitchClient(clients.back().get());
        }
        auto* converted = new PathSeg;
        converted->addSimplePath(after.get());
        converted->addStitchClient(&target);
        f.win.insertSegment(source, 0, 0);
        f.win.insertSegment(converted, 1, 0);
        PMetaCmd meta(&f.win);
        PList<GColor> newColours;
        // The count is of segments handled, so it is 1 even where no line is carried over. The
        // commands are not executed; the lines are read from the target straight after the call.
        EXPECT_EQ(f.win.carryOverToConverted(source, dozwinSegs({converted}), newColours, &meta), 1);

        // The places have to be read on the new outline. Its sides start one corner later, so the
        // source's (15,0) on side 0 lies on side 3 here.
        std::unique_ptr<StitchClientPath> path = converted->getStitchClientPath();
        auto expectAt = [&](const StitchClientGenericPoint& place, const DPoint& expected) {
            DPoint p;
            // Zero means the place was found. A failed ASSERT leaves only this lambda, and the
            // checks after the call still run.
            ASSERT_EQ(path->locatePosition(place.getPos(), p), 0);
            EXPECT_NEAR(p.x, expected.x, 1e-6);
            EXPECT_NEAR(p.y, expected.y, 1e-6);
        };
        // Checked first, because the loop below indexes the target's lines by the expected number.
        ASSERT_EQ(target.getTaggedLines().size(), c.tagged.size());
        for (size_t i = 0; i < c.tagged.size(); ++i) {
            expectAt(target.getTaggedLines()[i].east, c.tagged[i].a);
            expectAt(target.getTaggedLines()[i].west, c.tagged[i].b);
            EXPECT_EQ(target.getTaggedLines()[i].tag, c.tagged[i].tag);
        }
        // A target that expects no fill line must have an invalid place, not merely one that
        // differs.
        ASSERT_EQ(target.getFillLineEast().getPos().isValid() != 0, c.fillAfter.has_value());
        if (c.fillAfter) {
            expectAt(target.getFillLineEast(), c.fillAfter->a);
            expectAt(target.getFillLineWest(), c.fillAfter->b);
        }
    }
}

TEST(OutlineColours, AngleLinesNeedATargetWithAClientAndAnOutline) {
    std::unique_ptr<SimplePath> outline = square(0);
    GenericStitchClient satin(0), fill(1);
    satin.setTaggedLines({{dozwinAt(0, 0.5), dozwinAt(2, 0.5), LT_AngleLine}});
    // Three segments that are never inserted, so the design does not free them: source has both an
    // outline and a client, bare lacks the client, pathless lacks the outline.
    PathSeg source, bare, pathless;
    source.addSimplePath(outline.get());
    source.addStitchClient(&satin);
    bare.addSimplePath(outline.get());
    pathless.addStitchClient(&fill);
    Fixture f(0);
    std::unique_ptr<StitchClientPath> path = source.getStitchClientPath();
    StitchClientAngleLineList lines{{{dozwinAt(0, 0.5), dozwinAt(2, 0.5)}, LT_AngleLine}};
    EXPECT_EQ(f.win.applyAngleLines(&bare, lines, path.get()), 0);
    EXPECT_EQ(f.win.applyAngleLines(&pathless, lines, path.get()), 0);
    // With no lines there is nothing to apply, and the answer is 0 even for a segment that could
    // take them.
    EXPECT_EQ(f.win.applyAngleLines(&source, {}, path.get()), 0);
    f.win.transferAngleLines(&source, nullptr);
    f.win.transferAngleLines(nullptr, &source);
    // None of the refused calls, nor those with a null segment on either side, touched the lines
    // of the source.
    EXPECT_EQ(satin.getTaggedLines().size(), 1u);
    // The source itself takes its own lines a second time: applied.
    EXPECT_EQ(f.win.applyAngleLines(&source, lines, path.get()), 1);
    // Applying adds to the tagged lines already there and does not replace them: 1 + 1 = 2.
    EXPECT_EQ(satin.getTaggedLines().size(), 2u);
}

const COLORREF kDozwinRed = RGB(255, 0, 0), kDozwinGreen = RGB(0, 255, 0), kDozwinBlue = RGB(0, 0, 255);

ThreadPalette dozwinPaletteOf(std::initializer_list<COLORREF> colours) {
    ThreadPalette p;
    for (COLORREF c : colours) p.add(ThreadProperty(c));
    return p;
}

TEST(OutlinePalette, ChangesSkipTheirSenderAndOutOfRangeChangesNothing) {
    Fixture f(2);
    f.win.design.setPalette(dozwinPaletteOf({kDozwinRed, kDozwinGreen}));
    f.win.heard.clear();
    // The valid entries of two threads are 0 and 1, so -1 and 2 test one step beyond each end.
    f.win.changePaletteThread(-1, ThreadProperty(kDozwinBlue));
    f.win.changePaletteThread(2, ThreadProperty(kDozwinBlue));
    // The recorder was not cleared after the palette was set on the design, so setting it there
    // directly sends nothing either.
    EXPECT_TRUE(f.heard.ids.empty());
    EXPECT_EQ(f.win.design.getPalette(), dozwinPaletteOf({kDozwinRed, kDozwinGreen}));

    f.win.changePaletteThread(1, ThreadProperty(kDozwinBlue));
    f.win.appendThread(ThreadProperty(kDozwinGreen));
    // Takes away the green just appended, so the palette ends as red and blue, while both steps
    // are still announced.
    f.win.removeLastThread();
    f.win.notifyBackgroundColour(GColor(1, 2, 3));
    EXPECT_EQ(f.heard.ids,
              (std::vector<int>{UUM_PaletteEntry, UUM_PaletteLength, UUM_PaletteLength, UUM_BackgroundColour}));
    // The window made these changes itself and is left out of each of the four messages.
    EXPECT_TRUE(f.win.heard.empty());
    EXPECT_EQ(f.win.design.getPalette(), dozwinPaletteOf({kDozwinRed, kDozwinBlue}));

    f.win.design.setPalette(ThreadPalette());
    f.heard.ids.clear();
    // Nothing to remove from an empty palette, so the observers are not told of a change in
    // length.
    f.win.removeLastThread();
    EXPECT_TRUE(f.heard.ids.empty());
}

TEST(OutlinePalette, MergingKeepsSegmentsOnTheirThreadsAndAnEqualPaletteSendsNothing) {
    TestNeedleBar bar;
    Fixture f(2);
    f.win.design.setPalette(dozwinPaletteOf({kDozwinRed, kDozwinGreen}));
    // Needle numbers count from 1: red is needle 1, green needle 2.
    f.seg(0)->setVirtualNeedle(1);
    f.seg(1)->setVirtualNeedle(2);

    // Equal palettes: nothing changes and no one is told.
    f.win.replacePaletteForSegments(dozwinPaletteOf({kDozwinRed, kDozwinGreen}), {f.seg(0)});
    // The needle 2 passed here would move the segment off needle 1 if it were applied; with equal
    // palettes the call ends before that.
    f.win.remapSegmentColors(dozwinPaletteOf({kDozwinRed, kDozwinGreen}), {f.seg(0)}, {2});
    EXPECT_TRUE(f.heard.ids.empty());
    EXPECT_EQ(f.seg(0)->getVirtualNeedle(), 1);

    // Needles numbered in the pasted palette move to the merged one.
    f.win.heard.clear();
    // The segments' needles are read as numbers in the pasted palette. Needle 1 is green there and
    // green is already entry 1 of the design, giving needle 2; needle 2 is blue, which is appended
    // as entry 2, giving needle 3. Red stays, although no segment uses it any more.
    f.win.replacePaletteForSegments(dozwinPaletteOf({kDozwinGreen, kDozwinBlue}), {f.seg(0), f.seg(1)});
    EXPECT_EQ(f.win.design.getPalette(), dozwinPaletteOf({kDozwinRed, kDozwinGreen, kDozwinBlue}));
    EXPECT_EQ(f.seg(0)->getVirtualNeedle(), 2) << "green, entry 1 of the merged palette";
    EXPECT_EQ(f.seg(1)->getVirtualNeedle(), 3) << "blue, entry 2";
    EXPECT_EQ(f.heard.ids, (std::vector<int>{UUM_PaletteLength, UUM_SegmentColours}));
    EXPECT_EQ(f.heard.counts[1], 2);
    // Sent as the window's own change, the palette length does not come back to it, but the new
    // segment colours do.
    EXPECT_EQ(f.win.heard, std::vector<int>{UUM_SegmentColours});
    EXPECT_EQ(bar.getPalette().length(), 3);

    // Here the needle comes from the third argument and not from the segment, which is on 3. Blue
    // is already in the palette, so only the other colour is appended, as entry 3.
    f.win.remapSegmentColors(dozwinPaletteOf({kDozwinBlue, RGB(9, 9, 9)}), {f.seg(0)}, {2});
    EXPECT_EQ(f.seg(0)->getVirtualNeedle(), 4) << "the pasted needle 2 is the new thread, entry 3";
    EXPECT_EQ(f.win.design.getPalette().length(), 4);

    // The needle bar follows the current needle.
    f.win.setCurrentNeedle(2);
    EXPECT_EQ(bar.getCurrentNeedle(), 2);
    EXPECT_EQ(f.win.getCurrentNeedle(), 2);
}

TEST(OutlinePalette, StitchColoursFollowTheMergedPalette) {
    // Builds stitches at the origin from pairs of flag and colour index, since only those two
    // matter here.
    auto stitchesOf = [](std::initializer_list<std::pair<int, int>> flagsAndColours) {
        PStcDesign d;
        for (auto [flags, colour] : flagsAndColours)
            d.add(PStitch(0, 0, static_cast<uint8_t>(flags), static_cast<uint8_t>(colour)));
        return d;
    };
    auto colours = [](const PStcDesign& d) {
        std::vector<int> r;
        for (int i = 0; i < d.getStcNumber(); ++i) r.push_back(d.getStitchNode(i)->getStitch().getColor());
        return r;
    };
    {
        // An empty design takes the stitches' palette; the stitches stay.
        Fixture f(0);
        PStcDesign s = stitchesOf({{PSF_Normal, 5}});
        s.setStcPalette(dozwinPaletteOf({kDozwinBlue}));
        f.win.remapStitchColors(s);
        EXPECT_EQ(f.win.design.getPalette(), dozwinPaletteOf({kDozwinBlue}));
        // The palette was taken over whole, so the indices need no change, and even 5, beyond its
        // single entry, stays as it is.
        EXPECT_EQ(colours(s), std::vector<int>{5});
    }
    {
        // A palette but no stitches, on a design with segments: nothing.
        Fixture f(1);
        f.win.design.setPalette(dozwinPaletteOf({kDozwinRed}));
        PStcDesign s;
        s.setStcPalette(dozwinPaletteOf({kDozwinBlue}));
        f.win.remapStitchColors(s);
        EXPECT_EQ(f.win.design.getPalette(), dozwinPaletteOf({kDozwinRed}));
    }
    Fixture f(1);
    f.win.design.setPalette(dozwinPaletteOf({kDozwinRed}));
    // The merged palette is red then green, so the pasted entry 0 becomes 1 and entry 1 becomes 0.
    // The first two stitches turn to 1 and the colour change to 0. The last stitch is stored with
    // 0 but comes out as 0 and not 1, the colour of the change before it.
    PStcDesign s = stitchesOf({{PSF_Normal, 0}, {PSF_Normal, 0}, {PSF_ColorChange, 1}, {PSF_Normal, 0}});
    s.setStcPalette(dozwinPaletteOf({kDozwinGreen, kDozwinRed}));
    f.win.remapStitchColors(s);
    EXPECT_EQ(f.win.design.getPalette(), dozwinPaletteOf({kDozwinRed, kDozwinGreen}));
    EXPECT_EQ(colours(s), (std::vector<int>{1, 1, 0, 0}));
    // The stitches get the merged palette as well, so that their new indices are read against the
    // right threads.
    EXPECT_EQ(s.getStcPalette(), dozwinPaletteOf({kDozwinRed, kDozwinGreen}));
    // Unlike the merge for segments, this one is silent although the design's palette grew.
    EXPECT_TRUE(f.heard.ids.empty());
}

class OutlineView : public ::testing::Test {
protected:
    // Points the state profile at a file in a temporary folder before the test body runs, so the
    // tests start without stored settings and leave the user's own alone.
    void SetUp() override { app.state.setPath((dir.path / "qrdstate.ini").string().c_str()); }
    // Declared before the application, so the folder is removed only after the application is
    // gone.
    TempDir dir;
    StartedApp app;
};

TEST_F(OutlineView, TheSwitchesSurviveTheStateProfile) {
    OutlineLayer first;
    first.loadViewSettings();
    EXPECT_EQ(first.isOutlineDotsOn(), 1);  // absent: on
    // The second argument stores the value in the profile, which is how the second window below
    // comes to see it.
    first.setShowStitches(0, 1);
    first.setShowBeads(0, 1);
    first.setShowDots(0, 1);
    first.setShowOutlineDots(0, 1);
    first.setShowStitchDots(0, 1);
    first.setShowOutlines(0, 1);
    first.setShowDesignRepeats(1, 1);
    first.setShowSEITLaserBoxes(0, 1);
    first.setShowActiveGroup(1);  // not stored

    OutlineLayer second;
    second.loadViewSettings();
    // Seven switches that are 0 or 1 add up to 0 only if each of them is off.
    EXPECT_EQ(second.isShowStitchesOn() + second.isShowBeadsOn() + second.isDotsOn() + second.isOutlineDotsOn() +
                  second.isStitchDotsOn() + second.isShowOutlinesOn() + second.isShowSEITLaserBoxesOn(),
              0);
    // Stored as on, in contrast to the others, so a load that simply switched everything off would
    // fail here.
    EXPECT_EQ(second.isShowDesignRepeatsOn(), 1);
    EXPECT_EQ(second.isShowActiveGroupOn(), 0);
    EXPECT_EQ(second.getBeadDisplay()[5], 1);  // only the setter moves it

    // Each mode includes the one below it: mode 1 turns on entry 6, mode 2 adds entry 12, and mode
    // 3 adds entry 13. Mode 0 turns on none of them, and entry 4 stays off throughout.
    struct Case {
        int mode, six, twelve, thirteen;
    } cases[] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 1, 1, 0}, {3, 1, 1, 1}};
    for (const Case& c : cases) {
        // Writes the profile directly, past the window's setters, so the display can only come
        // from the load that follows.
        app.state.setIntVal("Default Settings", "Show Sequin Value", c.mode);
        second.loadViewSettings();
        const BeadArray& b = second.getBeadDisplay();
        EXPECT_EQ(b[6], c.six) << c.mode;
        EXPECT_EQ(b[12], c.twelve) << c.mode;
        EXPECT_EQ(b[13], c.thirteen) << c.mode;
        EXPECT_EQ(b[4], 0);
    }
}

TEST_F(OutlineView, AnOutlineInfoFilledAndAppliedGivesTheSameSwitchesWithHandlesShown) {
    OutlineLayer w;
    w.setShowDots(1, 0);
    w.setShowBeads(0, 0);
    w.setShowStitches(0, 0);
    w.setShowOutlines(1, 0);
    w.setShowDesignRepeats(1, 0);
    w.setXDensity(2.5, 0);
    w.setShowHandles(0);
    OutlineInfo info;
    w.fillOutlineInfo(info);
    // Turns each switch and the density to something else than was saved, so that every check
    // below needs the info to be applied.
    w.setShowDots(0, 0);
    w.setShowBeads(1, 0);
    w.setShowStitches(1, 0);
    w.setShowOutlines(0, 0);
    w.setShowDesignRepeats(0, 0);
    w.setXDensity(1, 0);
    w.applyOutlineInfo(info);
    EXPECT_EQ(w.isDotsOn(), 1);
    EXPECT_EQ(w.isShowBeadsOn(), 0);
    EXPECT_EQ(w.isShowStitchesOn(), 0);
    EXPECT_EQ(w.isShowOutlinesOn(), 1);
    EXPECT_EQ(w.isShowDesignRepeatsOn(), 1);
    EXPECT_EQ(w.getXDensity(), 2.5);
    // The handles were off when the info was filled and nothing here turned them on again, so it
    // is applying the info that shows them.
    EXPECT_EQ(w.areHandlesShown(), 1);
}

TEST_F(OutlineView, TheBackgroundBrushValue) {
    // A value is used when it is 0 followed by three components from 0 to 255. Leading spaces are
    // skipped, and quotes are accepted if they are closed. Anything else gives the grey of 0x80:
    // another first number, a missing component, 300 or -1 out of range, or text without numbers.
    struct Case {
        const char* value;
        GColor colour;
    } cases[] = {
        {"0 166 166 166", GColor(166, 166, 166)},  {"1 0 0 0", GColor(0x80, 0x80, 0x80)},
        {"...", GColor(0x80, 0x80, 0x80)},         {"\"0 10 20 30\"", GColor(10, 20, 30)},
        {"   0 1 2 3", GColor(1, 2, 3)},           {"0 1 2", GColor(0x80, 0x80, 0x80)},
        {"\"0 1 2 3", GColor(0x80, 0x80, 0x80)},   {"grey", GColor(0x80, 0x80, 0x80)},
        {"0 300 20 30", GColor(0x80, 0x80, 0x80)}, {"0 10 -1 30", GColor(0x80, 0x80, 0x80)},
        {"0 255 0 255", GColor(255, 0, 255)},
    };
    for (const Case& c : cases) EXPECT_EQ(DozWin::readBackgroundBrush(c.value), c.colour) << c.value;

    // Through the window's set-up: the design and the canvas take it.
    app.state.setString("Outline Window", "Background Brush", "0 10 20 30");
    TestNeedleBar bar;
    // The brush value and the needle bar are in place before this, because opening the window
    // reads the one and fills the other.
    auto* w = app.openWindow<OutlineLayer>();
    EXPECT_EQ(w->design.getBackground(), RGB(10, 20, 30));
    EXPECT_EQ(isDesignWindowExisting(), 1);
    // The design starts with the default threads, which the needle bar shows.
    ThreadPalette defaults;
    ThreadDB::readDefaultThreads(defaults, 0);
    // Guards the comparisons below, which two empty palettes would also pass.
    EXPECT_GT(defaults.length(), 1);
    EXPECT_EQ(w->design.getPalette(), defaults);
    EXPECT_EQ(bar.getPalette(), defaults);
    EXPECT_EQ(w->getCurrentNeedle(), bar.getCurrentNeedle());
}

TEST_F(OutlineView, ZoomToBoxLeavesAboutTwentyPixelsAndStopsAtTheLimit) {
    auto* w = app.openWindow<OutlineLayer>();
    w->zoomToBox(DPoint(0, 0), DPoint(1000, 500));
    const float* e = w->getViewExtent();
    // The scale is in design units per pixel, so dividing a distance by it gives pixels.
    double s = w->getZoomScale();
    // The box and the window differ in proportion, so only the tighter direction has the margin of
    // 20 pixels; the other has more, and the smaller of the two is the one to check.
    double margin = std::min((0 - e[0]) / s, (0 - e[3]) / s);
    EXPECT_NEAR(margin, 20, 0.5);
    EXPECT_LE(e[0], 0);
    EXPECT_GE(e[2], 1000);

    double before = w->getZoomScale();
    // A box without size would ask for an endless zoom. The scale gets smaller as the view comes
    // closer, and it stops at the unit factor divided by 16384; the tiny allowance in the check is
    // for rounding.
    w->zoomToBox(DPoint(5, 5), DPoint(5, 5));
    EXPECT_LT(w->getZoomScale(), before);
    EXPECT_GE(w->getZoomScale(), w->getUnitFactor() / 16384 - 1e-12);
}

}  // namespace

namespace {
TEST(OutlineRegeneration, RequestsWaitWhileStitchesAreHiddenAndRunWhenShown) {
    // Scope 0 stands for everything and 1 for the selection. However many requests come in while
    // stitches are hidden, they become one run, and 0 wins in either order.
    const struct {
        const char* what;
        std::vector<int> requests;
        std::vector<int> whenShown;
    } cases[] = {
        {"one request", {1}, {1}},
        {"everything covers a selection's request", {1, 0}, {0}},
        {"a later selection's request does not narrow everything", {0, 1}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OutlineLayer w;
        w.requestRegeneration(1);
        EXPECT_EQ(w.regenerated, std::vector<int>{1}) << "with stitches shown it runs at once";
        // Drops the run made while stitches were shown, so the list below holds only what waited.
        w.regenerated.clear();
        w.setShowStitches(0, 0);
        for (int scope : c.requests) w.requestRegeneration(scope);
        EXPECT_TRUE(w.regenerated.empty());
        EXPECT_EQ(w.isRegenerationPending(), 1);
        // Asking outright does not get round the hidden state: nothing runs, and the request stays
        // pending until stitches are shown.
        w.runPendingRegeneration();
        EXPECT_TRUE(w.regenerated.empty()) << "still hidden";
        // Showing the stitches is what runs the waiting request; the test makes no further call
        // for it.
        w.setShowStitches(1, 0);
        EXPECT_EQ(w.regenerated, c.whenShown);
        EXPECT_EQ(w.isRegenerationPending(), 0);
        // Showing them again finds nothing pending, since the first run cleared it.
        w.setShowStitches(1, 0);
        EXPECT_EQ(w.regenerated, c.whenShown) << "run once";
    }
}
}  // namespace
