// The design model's invariants, one table each: indices that match
// positions, reordering, insert and delete shifts, exact undo, the stitch
// list built from the segments, unit conversions that clamp and report, box
// forms, ownership, and locked segments that refuse edits.
#include "firrow/StitchFile.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PStcSelection.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include "testing/platform/TempDir.h"
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A stitch segment named by a letter, one stitch at x with the given thread.
std::unique_ptr<GenericSegment> invariantsSeg(const char* name, int x = 0, int colour = 0) {
    // Coordinates are 16 bits wide and the thread is one byte, so larger arguments would be cut by
    // the casts; the callers pass small ones.
    auto s = std::make_unique<PStitchSeg>(
        std::vector<PStitch>{PStitch(static_cast<int16_t>(x), 0, PSF_Normal, static_cast<uint8_t>(colour))});
    s->setName(name);
    return s;
}

// The names in design order; fails the test where an index is wrong.
std::string order(const GenericSegDesign& d, bool checkIndices = true) {
    std::string out;
    for (int i = 0; i < d.numSegs(); ++i) {
        GenericSegment* s = d.segment(i);
        EXPECT_NE(s, nullptr) << i;
        // EXPECT_NE does not end the function, so a null segment has to be skipped before it is
        // used.
        if (!s) continue;
        // getIndex is the number stored in the segment, while getSegmentIndex asks the design for
        // its position. After quick operations the two differ until updateIndexes runs, so such
        // callers turn this check off.
        if (checkIndices) {
            EXPECT_EQ(s->getIndex(), i) << s->getName().str();
        }
        EXPECT_EQ(d.getSegmentIndex(s), i) << s->getName().str();
        EXPECT_EQ(s->getGenericSegDesign(), &d);
        out += s->getName().str();
    }
    return out;
}

// Adds one segment per letter of names, its stitch at ten times the letter's place in the
// alphabet: 'a' at x 0, 'c' at x 20.
void invariantsFill(UnifiedDesign& d, const char* names) {
    for (const char* n = names; *n; ++n) {
        char name[2] = {*n, 0};
        d.addSegment(invariantsSeg(name, (*n - 'a') * 10));
    }
}

TEST(DesignInvariants, IndicesMatchPositionsAndInsertsAndDeletesShift) {
    // Each op runs on a fresh design "abcde" and checks its own return value; after is the order
    // the design must then have. The ops are plain function pointers, so their lambdas can't
    // capture.
    struct Case {
        const char* what;
        void (*op)(UnifiedDesign&);
        const char* after;
    };
    // Insert positions are clamped into 0..5 and the place really used is returned: 99 gives 5, -3
    // gives 0. A null segment is refused with -1, and removing at 5, one past the last, gives
    // null; both leave the order alone.
    const Case cases[] = {
        {"append", [](UnifiedDesign& d) { EXPECT_EQ(d.addSegment(invariantsSeg("x")), 5); }, "abcdex"},
        {"insert at 0", [](UnifiedDesign& d) { EXPECT_EQ(d.insertSegment(invariantsSeg("x"), 0), 0); }, "xabcde"},
        {"insert inside", [](UnifiedDesign& d) { EXPECT_EQ(d.insertSegment(invariantsSeg("x"), 2), 2); }, "abxcde"},
        {"insert past the end", [](UnifiedDesign& d) { EXPECT_EQ(d.insertSegment(invariantsSeg("x"), 99), 5); },
         "abcdex"},
        {"insert before the start", [](UnifiedDesign& d) { EXPECT_EQ(d.insertSegment(invariantsSeg("x"), -3), 0); },
         "xabcde"},
        {"insert nothing", [](UnifiedDesign& d) { EXPECT_EQ(d.insertSegment(nullptr, 1), -1); }, "abcde"},
        {"remove inside", [](UnifiedDesign& d) { EXPECT_EQ(d.removeSegment(1)->getName(), PString("b")); }, "acde"},
        {"remove the last", [](UnifiedDesign& d) { d.removeSegment(4); }, "abcd"},
        {"remove outside", [](UnifiedDesign& d) { EXPECT_EQ(d.removeSegment(5), nullptr); }, "abcde"},
        {"resequence forward",
         [](UnifiedDesign& d) {
             // The target counts positions after the segment has been taken out: without b the
             // list is "acde", and putting b at 3 gives "acdbe". The variable is passed by
             // reference and comes back with the place used.
             int to = 3;
             EXPECT_EQ(d.resequenceSegment(d.segment(1), 1, to), 0);
             EXPECT_EQ(to, 3);
         },
         "acdbe"},
        {"resequence backward past the start",
         [](UnifiedDesign& d) {
             // A target below the start is clamped and reported back as 0.
             int to = -2;
             EXPECT_EQ(d.resequenceSegment(d.segment(4), 4, to), 0);
             EXPECT_EQ(to, 0);
         },
         "eabcd"},
        {"resequence past the end",
         [](UnifiedDesign& d) {
             // The last place of five segments is 4, so 40 comes back as 4.
             int to = 40;
             d.resequenceSegment(d.segment(0), 0, to);
             EXPECT_EQ(to, 4);
         },
         "bcdea"},
        {"resequence a segment not at from",
         [](UnifiedDesign& d) {
             // c stands at 2, but the call claims 3. The mismatch is answered with 1 and nothing
             // moves.
             int to = 0;
             EXPECT_EQ(d.resequenceSegment(d.segment(2), 3, to), 1);
         },
         "abcde"},
        {"reseq by keys, equal keys keep their order",
         [](UnifiedDesign& d) {
             // The keys belong to a, b, c, d, e in turn. Key 0 has b and e, key 1 has d, key 2 has
             // a and c, which gives "bedac"; an unstable sort could swap b with e or a with c.
             EXPECT_EQ(d.reseqSegs({2, 0, 2, 1, 0}), 0);
         },
         "bedac"},
        {"reseq with too few keys",
         [](UnifiedDesign& d) {
             // Two keys for five segments: the list is refused as a whole instead of sorting the
             // first two.
             EXPECT_EQ(d.reseqSegs({1, 0}), 1);
         },
         "abcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnifiedDesign d;
        invariantsFill(d, "abcde");
        c.op(d);
        // order checks the stored indices along with the names, so an operation that moves
        // segments without renumbering them fails here too.
        EXPECT_EQ(order(d), c.after);
    }
}

TEST(DesignInvariants, QuickOperationsLeaveIndicesStaleUntilRenumbered) {
    UnifiedDesign d;
    invariantsFill(d, "abcdef");
    // A merge takes b and d out, highest first, and puts them back.
    auto dSeg = d.quickRemoveByIndex(3);
    // Taking the higher index out first keeps the lower one valid: b is still at 1 once d has left
    // 3.
    auto bSeg = d.quickRemoveByIndex(1);
    // The list is now a, c, e, f. c has moved to position 1 but still carries the 2 it had before.
    EXPECT_EQ(d.segment(1)->getIndex(), 2);  // stale
    EXPECT_EQ(d.getSegmentIndex(d.segment(1)), 1);
    // With -1 the list has to be worked through from its end, lowest index first: b at 1 gives
    // "abcef", then d at 3 gives "abcdef". Putting d at 3 first would leave it behind e. The raw
    // pointers pass ownership to the design.
    d.quickInsertSegments({dSeg.release(), bSeg.release()}, -1);  // each back to its own index
    EXPECT_EQ(order(d, false), "abcdef");
    d.updateIndexes(0);
    EXPECT_EQ(order(d), "abcdef");

    // Adjacent segments put back highest first still land where they were.
    auto c = d.quickRemoveByIndex(2), dd = d.quickRemoveByIndex(2);
    // Renumbers the segments left in the design; c and d are outside it and keep 2 and 3, which
    // the insertion below needs.
    d.updateIndexes(0);
    d.quickInsertSegments({dd.release(), c.release()}, -1);
    d.updateIndexes(0);
    EXPECT_EQ(order(d), "abcdef");

    // A reversed list given an index takes that place in its first order.
    auto old = d.quickRemoveByIndex(2);
    auto x = invariantsSeg("x"), y = invariantsSeg("y");
    // The given index overrides the stored ones. Read from its end, the list puts x at 2 and y at
    // 3, in the place that c left.
    d.quickInsertSegments({y.release(), x.release()}, 2);
    d.updateIndexes(0);
    EXPECT_EQ(order(d), "abxydef");
}

// Everything undo must put back, of every segment.
struct Snapshot {
    // The pointers show that the same objects are in the same order, not merely equal ones.
    std::vector<GenericSegment*> order;
    std::vector<std::vector<PStitch>> stitches;
    std::vector<std::vector<double>> xforms;
    std::vector<std::vector<double>> boxes;
    // Compares the doubles exactly, without tolerance, so a rounding remainder left by an undo
    // counts as a difference.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(UnifiedDesign& d) {
    Snapshot s;
    for (int i = 0; i < d.numSegs(); ++i) {
        GenericSegment* g = d.segment(i);
        s.order.push_back(g);
        // Needs a copy of its own: getStitches gives access to the segment's storage, and a
        // snapshot tied to that would change along with the segment.
        s.stitches.push_back(g->getStitches().copy());
        const P2DTrans& t = g->getXForm();
        s.xforms.push_back({t.a, t.b, t.c, t.d, t.e, t.f});
        std::vector<double> box;
        PHandle<PBoxForm> b = g->getBoxform();
        // Appends x and y of each of the four corners, eight numbers per segment, so that turns
        // and stretches show and not just the extent.
        for (int k = 0; k < 4; ++k) box.insert(box.end(), {b->getCornerHandle(k).x, b->getCornerHandle(k).y});
        s.boxes.push_back(box);
    }
    return s;
}

TEST(DesignInvariants, HandleChangesUndoExactlyAndRedoEqualsTheFirstExecute) {
    struct Case {
        const char* what;
        // Changes the handles alone; the segments follow when the selection applies the change.
        void (*drag)(PBoxForm&);
    };
    const Case cases[] = {
        {"move", [](PBoxForm& b) { b.moverel(33, -7); }},
        {"turn", [](PBoxForm& b) { b.transform(P2DTrans::rotation(0.3)); }},
        {"stretch", [](PBoxForm& b) { b.transform(P2DTrans::scaling(2.5, 0.5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnifiedDesign d;
        ASSERT_EQ(d.setStitchFactor(0.5), 0);  // stitch units are not design units here
        d.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(10, 20), PStitch(-40, 60)}));
        d.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(100, -20)}));
        PSelection sel;
        // Added in the opposite order to the design's, so code that takes a selection position for
        // a design index would mix the two segments up.
        sel.add(d.segment(1));
        sel.add(d.segment(0));
        Snapshot before = snapshot(d);
        PHandle<PBoxForm> h = sel.getHandles();
        // A copy by value, because the drag below changes the form that h refers to. The cast
        // relies on a selection of two segments giving a group form.
        PGroupForm handlesBefore(*static_cast<PGroupForm*>(h.get()));

        c.drag(*h);
        auto m = sel.applyHandleChange();
        ASSERT_NE(m, nullptr);
        Snapshot executed = snapshot(d);
        EXPECT_FALSE(executed == before);
        // Applying uses the change up. A second memento here would put an empty step into an undo
        // history.
        EXPECT_EQ(sel.applyHandleChange(), nullptr);  // nothing more to apply

        EXPECT_EQ(sel.undoHandleChange(*m), 0);
        EXPECT_TRUE(snapshot(d) == before);
        // The handles have to go back as well as the segments, or the next drag would start from
        // the wrong form.
        EXPECT_TRUE(*h == handlesBefore);

        c.drag(*h);
        auto again = sel.applyHandleChange();
        ASSERT_NE(again, nullptr);
        // The same drag from an exactly restored state must give exactly the same numbers;
        // anything undo had left slightly off would show here.
        EXPECT_TRUE(snapshot(d) == executed);
    }
}

// A segment being made takes its stitches over without a copy, and its box
// fits them (in design units) with nothing kept to put an old box back.
TEST(DesignInvariants, ANewSegmentTakesItsStitchesAndFitsItsBox) {
    UnifiedDesign d;
    ASSERT_EQ(d.setStitchFactor(0.5), 0);
    std::vector<PStitch> stitches{PStitch(10, 20), PStitch(-40, 60), PStitch(30, -8)};
    // Moving a vector hands over its buffer, so finding this same address in the segment proves
    // that no stitch was copied.
    const PStitch* storage = stitches.data();
    auto made = std::make_unique<PStitchSeg>(std::move(stitches));
    EXPECT_EQ(made->getStitches().data(), storage);
    GenericSegment* s = made.get();
    d.addSegment(std::move(made));
    std::vector<PStitch> more{PStitch(0, 0), PStitch(100, 2)};
    storage = more.data();
    // The same must hold for a segment already in a design, not only while one is being
    // constructed.
    s->setStitches(std::move(more));
    EXPECT_EQ(s->getStitches().data(), storage);
    // This handle has to go on showing the earlier box while the segment is fitted again;
    // otherwise the last comparison would set a box against itself.
    const PHandle<PBoxForm> old = s->getBoxform();
    s->setStitches(std::vector<PStitch>{PStitch(-10, 4), PStitch(20, -6)});
    s->fitBoxform();
    const PHandle<PBoxForm> fitted = s->getBoxform();
    DPoint lo, hi;
    fitted->getMinMax(lo, hi);
    // A stitch coordinate times the stitch factor is the design coordinate: x from -10 to 20
    // becomes -5 to 10, and y from -6 to 4 becomes -3 to 2.
    EXPECT_EQ(lo, DPoint(-5, -3));
    EXPECT_EQ(hi, DPoint(10, 2));
    EXPECT_FALSE(*fitted == *old);
}

// What a command records to put a segment's stitches back shares them with
// the segment instead of copying them, and whatever the segment does to its
// stitches afterwards (new ones, moved ones, a copy of the segment moved) the
// record puts back exactly what it took; so does a memento.
TEST(DesignInvariants, RecordsShareStitchesAndPutBackWhatTheyTook) {
    struct Case {
        const char* what;
        // Says whether the change leaves the stitches different from those taken. Setting the same
        // ones again does not, and the records must cope with that too.
        bool changes;
        void (*change)(GenericSegment&, std::unique_ptr<GenericSegment>& copy);
    };
    const Case cases[] = {
        {"new stitches", true,
         [](GenericSegment& s, std::unique_ptr<GenericSegment>&) {
             s.setStitches(std::vector<PStitch>{PStitch(1, 1)});
         }},
        {"new stitches taken over", true,
         [](GenericSegment& s, std::unique_ptr<GenericSegment>&) {
             std::vector<PStitch> other{PStitch(5, 5), PStitch(6, 6)};
             s.setStitches(std::move(other));
         }},
        {"the same stitches set again", false,
         [](GenericSegment& s, std::unique_ptr<GenericSegment>&) { s.setStitches(s.getStitches()); }},
        {"moved", true, [](GenericSegment& s, std::unique_ptr<GenericSegment>&) { s.moveSeg(DVector(7, -3)); }},
        {"a copy moved, then the segment", true,
         [](GenericSegment& s, std::unique_ptr<GenericSegment>& copy) {
             // The copy is moved before the segment. It has to part from the shared stitches
             // first, which leaves the segment free to change its own in place later.
             copy = s.copy();
             copy->moveSeg(DVector(2, 2));
             s.moveSeg(DVector(-4, 0));
         }},
    };
    const std::vector<PStitch> taken{PStitch(10, 20), PStitch(-40, 60), PStitch(30, -8)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnifiedDesign d;
        d.addSegment(std::make_unique<PStitchSeg>(taken));
        GenericSegment* s = d.segment(0);
        d.updateStitchDesign();
        StitchGenState state;
        UnifiedCommandMap map;
        // The state of the design is recorded first, then each segment that a command is about to
        // touch goes into the map; undo needs both.
        preprocessUnifiedSegmentCommand(d, state, map);
        processUnifiedSegmentCommand(d, map, s);
        std::unique_ptr<SegmentMemento> memento = s->createMemento();
        ASSERT_EQ(map.size(), 1u);
        // Compares addresses and not contents: equal stitches in another buffer would mean that
        // recording had copied them.
        EXPECT_EQ(map.begin()->second.stitches.stitches().data(), s->getStitches().data());  // no copy
        std::unique_ptr<GenericSegment> copy;
        c.change(*s, copy);
        EXPECT_EQ(s->getStitches() != taken, c.changes);
        if (copy) {
            EXPECT_EQ(copy->getStitches().size(), taken.size());
            EXPECT_NE(copy->getStitches(), taken);
            // The copy moved by (2, 2) and the segment by (-4, 0), so neither may show the other's
            // move.
            EXPECT_NE(copy->getStitches(), s->getStitches());
        }
        undoUnifiedSegmentCommand(d, state, map);
        EXPECT_EQ(s->getStitches(), taken);
        // The segment has just been put back by the map. It is changed again so that the memento
        // has something to undo as well.
        c.change(*s, copy);
        ASSERT_EQ(s->restore(*memento), 0);
        EXPECT_EQ(s->getStitches(), taken);
        // Held alone again, the stitches are changed where they are.
        map.clear();
        // The map, the memento and the copy can each share the segment's stitches, and one holder
        // left over would force the next change into a new block.
        memento.reset();
        copy.reset();
        // Points at the vector object and not at its elements, so the test holds even where a
        // whole new vector is moved in and the elements' address changes.
        const std::vector<PStitch>* own = s->heldStitches().block().get();
        c.change(*s, copy);
        EXPECT_EQ(s->heldStitches().block().get(), own);
    }
}

TEST(DesignInvariants, LockedSegmentsRefuseEdits) {
    UnifiedDesign d;
    d.addSegment(invariantsSeg("a", 10));
    d.addSegment(invariantsSeg("b", 20));
    d.segment(0)->setLocked(1);
    // 2 is the refusal of a locked segment; the stitch below shows that nothing had moved before
    // it was given.
    EXPECT_EQ(d.segment(0)->moveSeg(DVector(5, 5)), 2);
    EXPECT_EQ(d.segment(0)->getStitches()[0], PStitch(10, 0));
    PSelection sel(d.segment(0));
    sel.add(d.segment(1));
    sel.getHandles()->moverel(1, 2);
    auto m = sel.applyHandleChange();
    // A locked member does not stop the others: b moves by (1, 2) from (20, 0) to (21, 2), so
    // there is a change to undo, while a stays.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(d.segment(0)->getStitches()[0], PStitch(10, 0));
    EXPECT_EQ(d.segment(1)->getStitches()[0], PStitch(21, 2));
}

TEST(DesignInvariants, TheStitchListIsTheSegmentsWithConnectionsBetween) {
    UnifiedDesign d;
    // a ends where b starts and in the same thread, so nothing goes between them. The empty
    // segment adds nothing. c differs in both thread and place, so it needs a colour change and a
    // jump.
    auto a = std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(10, 0)});
    auto b = std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(10, 0), PStitch(20, 0)});
    auto empty = std::make_unique<PStitchSeg>();
    auto c = std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(50, 50, PSF_Normal, 1)});
    std::vector<PStitch> handPlaced = b->getStitches().copy();
    // The mark is set on b's second stitch, which is entry 3 of the built list after the two
    // stitches of a.
    handPlaced[1].setMark(PSM_HandEdited, 1);
    b->setStitches(handPlaced);
    d.addSegment(std::move(a));
    d.addSegment(std::move(b));
    d.addSegment(std::move(empty));
    d.addSegment(std::move(c));
    d.updateStitchDesign();
    struct Expected {
        int x, y, flags, colour, connection;
    };
    // The colour change stays at the last point, (20, 0), but already carries the new thread; the
    // jump then goes to (50, 50). With c's own stitch after it the list has 2 + 2 + 2 + 1 = 7
    // entries.
    const Expected expected[] = {
        {0, 0, PSF_Normal, 0, 0},   {10, 0, PSF_Normal, 0, 0},      {10, 0, PSF_Normal, 0, 0},
        {20, 0, PSF_Normal, 0, 0},  {20, 0, PSF_ColorChange, 1, 1}, {50, 50, PSF_Jump, 1, 1},
        {50, 50, PSF_Normal, 1, 0},
    };
    const PStcDesign& list = d.getStcDesign();
    ASSERT_EQ(list.getStcNumber(), 7);
    for (int i = 0; i < 7; ++i) {
        const PStitch& s = list.getStitchNode(i)->getStitch();
        const Expected& e = expected[i];
        EXPECT_EQ(s.xval(), e.x) << i;
        EXPECT_EQ(s.yval(), e.y) << i;
        EXPECT_EQ(s.getFlags(), e.flags) << i;
        EXPECT_EQ(s.getColor(), e.colour) << i;
        EXPECT_EQ(s.hasMark(PSM_Connection), e.connection) << i;
    }
    // The list is circular: stepping back from the first stitch leads to the last, not to null.
    EXPECT_EQ(list.getPrev(list.getFirst()), list.getLast());
    // Another segment's new stitches leave the hand-placed mark where it was.
    d.segment(3)->setStitches({PStitch(60, 60, PSF_Normal, 1)});
    d.updateStitchDesign();
    EXPECT_TRUE(d.getStcDesign().getStitchNode(3)->getStitch().hasMark(PSM_HandEdited));
}

// A design of one stitched segment (a machine file as opened) keeps its
// stitches once: the list holds the segment's own. A change on either side
// reaches only that side until the list is built again.
TEST(DesignInvariants, OneStitchedSegmentsStitchesAreHeldOnce) {
    const std::vector<PStitch> was{PStitch(0, 0), PStitch(10, 0), PStitch(20, 5, PSF_Jump)};
    UnifiedDesign d;
    // An empty segment in front must not prevent the sharing, since it gives no stitches to the
    // list.
    d.addSegment(std::make_unique<PStitchSeg>());
    d.addSegment(std::make_unique<PStitchSeg>(was));
    GenericSegment* s = d.segment(1);
    d.updateStitchDesign();
    EXPECT_TRUE(d.getStcDesign().holdsStitches(s->shareStitches()));
    EXPECT_EQ(d.getStcDesign().getStitches(), was);

    // Asking for a node to change must part the list from the segment before the write, or the
    // trim would appear in both.
    d.getStcDesign().getStitchNodeForChange(1)->setFlags(PSF_Trim);
    EXPECT_EQ(s->getStitches(), was) << "a change of the list leaves the segment";
    // Building again drops the list's own change and makes the two share once more, so the next
    // step starts from shared stitches again.
    d.updateStitchDesign();
    PStcSelection moved(d.getStcDesign());
    moved.add(d.getStcDesign().getStitchNode(2));
    // The third stitch goes from (20, 5) to (25, 10). Moving selected stitches writes to the list
    // by another way than the node above and must part from the segment just the same.
    moved.transform(P2DTrans::translation(5, 5));
    EXPECT_EQ(d.getStcDesign().stitches()[2].getPoint(), (PCoord<short>{25, 10}));
    EXPECT_EQ(s->getStitches(), was) << "selected stitches moved in the list leave the segment";
    d.updateStitchDesign();
    s->setStitches(std::vector<PStitch>{PStitch(1, 1)});
    EXPECT_EQ(d.getStcDesign().getStitches(), was) << "a change of the segment leaves the list";
    // The two are apart already after setStitches; this checks that a later edit in place still
    // doesn't reach the list.
    s->moveSeg(DVector(3, 3));
    EXPECT_EQ(d.getStcDesign().getStitches(), was);
    d.updateStitchDesign();
    EXPECT_EQ(d.getStcDesign().getStitches(), s->getStitches());
}

// The list as the segments lay it out, made from copies: each segment's
// stitches with a colour change and a jump between where they need one.
std::vector<PStitch> laidOut(const UnifiedDesign& d) {
    std::vector<PStitch> out;
    for (int i = 0; i < d.numSegs(); ++i) {
        const std::vector<PStitch> own = d.segment(i)->getStitches().copy();
        if (own.empty()) continue;
        // Nothing leads up to the first stitched segment, so connections start with the second
        // one.
        if (!out.empty()) {
            // Copied by value: push_back below may move the vector's storage, and a reference to
            // its last element would then dangle.
            const PStitch last = out.back(), first = own.front();
            if (first.getColor() != last.getColor()) {
                // Comes before the jump and stays at the old point, so the position to compare for
                // the jump is still that of last.
                PStitch cc(last.x, last.y, PSF_ColorChange, first.color);
                cc.setMark(PSM_Connection, 1);
                out.push_back(cc);
            }
            if (first.x != last.x || first.y != last.y) {
                PStitch jump(first.x, first.y, PSF_Jump, first.color);
                jump.setMark(PSM_Connection, 1);
                out.push_back(jump);
            }
        }
        out.insert(out.end(), own.begin(), own.end());
    }
    return out;
}

// Every stitched segment of the design holds its run of the list's very
// stitches, where the list lays it out.
void expectHeldOnce(const UnifiedDesign& d) {
    const PStcDesign& list = d.getStcDesign();
    for (int i = 0; i < d.numSegs(); ++i) {
        const GenericSegment* s = d.segment(i);
        if (s->getStitches().empty()) continue;
        EXPECT_TRUE(list.holdsStitches(s->heldStitches())) << i;
        // The addresses must match, not just the stitches. The offset is where the segment's own
        // stitches begin, after the colour change or jump that leads to them.
        EXPECT_EQ(s->getStitches().data(), list.stitches().data() + d.getSegmentFirstStitch(i)) << i;
    }
}

// A design of several stitched segments keeps its stitches once: each
// segment holds its run of the design's list. Every edit, on whichever
// side, reaches only that side (and never a record kept to undo it) until
// the list is built again, which gives the segments their runs of it anew.
TEST(DesignInvariants, SeveralStitchedSegmentsHoldRunsOfTheList) {
    // Rows whose edit takes a segment out of the design leave it in taken, so that it lives on and
    // can be put back.
    struct Edit {
        const char* name;
        void (*edit)(UnifiedDesign&, std::unique_ptr<GenericSegment>& taken);
        bool changesSegments;  // else only the list changes, and the update puts it back
    };
    const Edit edits[] = {
        {"a stitch of a segment",
         [](UnifiedDesign& d, std::unique_ptr<GenericSegment>&) {
             d.segment(1)->setStitch(1, PStitch(7, 7, PSF_Trim, 1));
         },
         true},
        {"a stitch put into a segment",
         [](UnifiedDesign& d, std::unique_ptr<GenericSegment>&) { d.segment(2)->insertStitch(0, PStitch(3, 3)); },
         true},
        {"a stitch taken out of a segment",
         [](UnifiedDesign& d, std::unique_ptr<GenericSegment>&) { d.segment(0)->removeStitch(2); }, true},
        {"a segment's stitches set",
         [](UnifiedDesign& d, std::unique_ptr<GenericSegment>&) { d.segment(2)->setStitches({PStitch(1, 2, 0, 2)}); },
         true},
        {"a segment's stitches set from its own",
         [](UnifiedDesign& d, std::unique_ptr<GenericSegment>&) {
             GenericSegment* s = d.segment(1);
             // The source lies inside the very storage that is being replaced, so it has to be
             // read before that storage is overwritten or released.
             s->setStitches(s->getStitches().subspan(1));
         },
         true},
        {"a segment moved",
         [](UnifiedDesign& d, std::unique_ptr<GenericSegment>&) { d.segment(1)->moveSeg(DVector(4, 4)); }, true},
        {"a segment taken out",
         [](UnifiedDesign& d, std::unique_ptr<GenericSegment>& taken) { taken = d.removeSegment(1); }, true},
        {"a segment copied in",
         [](UnifiedDesign& d, std::unique_ptr<GenericSegment>&) { d.addSegment(d.segment(0)->copy()); }, true},
        {"a stitch of the list",
         [](UnifiedDesign& d, std::unique_ptr<GenericSegment>&) {
             d.getStcDesign().getStitchNodeForChange(4)->setPoint(99, 99);
         },
         false},
        {"a stitch put into the list",
         [](UnifiedDesign& d, std::unique_ptr<GenericSegment>&) { d.getStcDesign().insert(PStitch(5, 5), 2); }, false},
        {"a stitch taken out of the list",
         [](UnifiedDesign& d, std::unique_ptr<GenericSegment>&) { d.getStcDesign().remove(6); }, false},
        {"the list's stitches set",
         [](UnifiedDesign& d, std::unique_ptr<GenericSegment>&) { d.getStcDesign().setStitches({PStitch(1, 1)}); },
         false},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        UnifiedDesign d;
        // Makes n stitches 10 apart in x and 1 in y: run(100, 1, 3) gives (100, 0), (110, 1),
        // (120, 2). n must be at least 2, because the second stitch gets the comment.
        auto run = [](int x, int colour, int n) {
            std::vector<PStitch> out;
            for (int k = 0; k < n; ++k)
                out.push_back(PStitch(static_cast<int16_t>(x + 10 * k), static_cast<int16_t>(k), PSF_Normal,
                                      static_cast<uint8_t>(colour)));
            out[1].setComment("rare");
            return out;
        };
        d.addSegment(std::make_unique<PStitchSeg>(run(0, 0, 4)));
        d.addSegment(std::make_unique<PStitchSeg>(run(100, 1, 3)));
        d.addSegment(std::make_unique<PStitchSeg>(run(130, 1, 5)));
        d.addSegment(std::make_unique<PStitchSeg>());
        // Entries 0 to 3 are the first run, 4 a colour change and 5 a jump, 6 to 8 the second run,
        // 9 a jump alone because the thread is the same, and 10 to 14 the third. So the edits of
        // the list hit a connection at 4 and a segment's own stitch at 6.
        d.updateStitchDesign();
        const std::vector<PStitch> list = d.getStcDesign().getStitches();
        EXPECT_EQ(list, laidOut(d));
        expectHeldOnce(d);
        const PStitch* block = d.getStcDesign().stitches().data();
        d.updateStitchDesign();
        EXPECT_EQ(d.getStcDesign().stitches().data(), block) << "built again unchanged: no copy";

        // Records kept to undo, and what each segment reads now.
        std::vector<std::unique_ptr<SegmentMemento>> records;
        std::vector<std::vector<PStitch>> before;
        for (int i = 0; i < d.numSegs(); ++i) {
            // Taken while the segments hold runs of the list, the case in which a careless edit on
            // either side could reach a record.
            records.push_back(d.segment(i)->createMemento());
            before.push_back(d.segment(i)->getStitches().copy());
        }
        std::vector<GenericSegment*> segments;
        // Kept by pointer, because taking a segment out shifts the design's indices and records[i]
        // would no longer belong to segment i.
        for (int i = 0; i < d.numSegs(); ++i) segments.push_back(d.segment(i));
        std::unique_ptr<GenericSegment> taken;
        e.edit(d, taken);
        if (taken) {
            EXPECT_EQ(taken->getStitches(), before[1]);
            // A run of the list would tie the removed segment to the design's storage; it must
            // have a block of its own from the moment it leaves.
            EXPECT_TRUE(taken->heldStitches().isWholeBlock()) << "out of the design, the segment holds its own";
        }
        if (e.changesSegments) {
            EXPECT_EQ(d.getStcDesign().getStitches(), list) << "a segment's edit leaves the list";
        } else {
            // The edit of the list must have gone to a separate block, since the segments still
            // read what they held before it.
            for (int i = 0; i < d.numSegs(); ++i)
                EXPECT_EQ(d.segment(i)->getStitches(), before[static_cast<size_t>(i)]) << "the list's edit leaves "
                                                                                          "segment "
                                                                                       << i;
        }
        d.updateStitchDesign();
        EXPECT_EQ(d.getStcDesign().getStitches(), laidOut(d));
        if (!e.changesSegments) {
            // The segments decide: with none of them changed, building again undoes the edit of
            // the list completely.
            EXPECT_EQ(d.getStcDesign().getStitches(), list);
        }
        expectHeldOnce(d);
        // Entry 1 is the second stitch of the first segment, and none of the edits of segments
        // removes it. Its comment has to come through each rebuild along with the coordinates.
        EXPECT_STREQ(d.getStcDesign().stitches()[1].getComment(), "rare");

        // Every record puts its segment back as it was.
        for (size_t i = 0; i < records.size(); ++i) {
            // This works on a removed segment as well, while it is still outside the design.
            ASSERT_EQ(segments[i]->restore(*records[i]), 0);
            EXPECT_EQ(segments[i]->getStitches(), before[i]) << i;
        }
        // Back at its old index, or the list would come out in another order than the one kept.
        if (taken) d.insertSegment(std::move(taken), 1);
        d.updateStitchDesign();
        EXPECT_EQ(d.getStcDesign().getStitches(), laidOut(d));
        // Restoring puts stitches back but takes no segment out. The added copy is still there, so
        // that list stays longer than the original.
        if (std::string(e.name) != "a segment copied in") {
            EXPECT_EQ(d.getStcDesign().getStitches(), list);
        }
        expectHeldOnce(d);
    }
}

// A record of a small segment of a large list keeps its own stitches, not
// the whole list.
TEST(DesignInvariants, ARecordOfASmallSegmentKeepsItsOwnStitches) {
    UnifiedDesign d;
    d.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>(1000, PStitch(1, 1))));
    d.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>(10, PStitch(2, 2, PSF_Normal, 1))));
    d.updateStitchDesign();
    // The list has 1000 + 2 + 10 = 1012 stitches, the two being a colour change and a jump. A
    // record holding a run of 10 would keep all 1012 alive, so the small segment's are copied into
    // a block of their own.
    const SharedStitches small = d.segment(1)->shareStitches();
    EXPECT_TRUE(small.isWholeBlock());
    EXPECT_EQ(small.size(), 10u);
    EXPECT_FALSE(d.getStcDesign().holdsStitches(small));
    const std::unique_ptr<GenericSegment> copy = d.segment(1)->copy();
    EXPECT_TRUE(copy->heldStitches().isWholeBlock());
    EXPECT_EQ(copy->getStitches(), d.segment(1)->getStitches());
    // The large one shares its run.
    EXPECT_TRUE(d.getStcDesign().holdsStitches(d.segment(0)->shareStitches()));
}

TEST(DesignInvariants, UnitConversionsClampAndReportNeverWrap) {
    struct Case {
        // The unit factor is varied too, though the expected points follow from the stitch factor
        // alone.
        double unitFactor, stitchFactor;
        DPoint design;
        int x, y, clamped;
    };
    // The design coordinate is divided by the stitch factor and rounded to nearest: 100 / 2.5 =
    // 40, and -100.6 gives -101. -3276.8 / 0.1 = -32768 just fits, while 3300 / 0.1 = 33000 is cut
    // to 32767 and reported. A NaN becomes 0 and is reported as well.
    const Case cases[] = {
        {1, 1, {100.4, -100.6}, 100, -101, 0},
        {1, 2.5, {100, -250}, 40, -100, 0},
        {10, 0.1, {3000, -3276.8}, 30000, -32768, 0},
        {10, 0.1, {3300, 0}, 32767, 0, 1},
        {1, 1, {0, -40000}, 0, -32768, 1},
        {1, 1, {NAN, 5}, 0, 5, 1},
    };
    for (const Case& c : cases) {
        UnifiedDesign d;
        ASSERT_EQ(d.setUnitFactor(c.unitFactor), 0);
        ASSERT_EQ(d.setStitchFactor(c.stitchFactor), 0);
        PCoord<short> p;
        EXPECT_EQ(d.toStitchPoint(c.design, p), c.clamped) << c.design.x;
        EXPECT_EQ(p.x, c.x) << c.design.x;
        EXPECT_EQ(p.y, c.y) << c.design.x;
    }
    UnifiedDesign d;
    d.setUnitFactor(2);
    // A unit factor counts design units per tenth of a millimetre, so with 2 of them one unit is
    // 0.1 / 2 = 0.05 mm.
    EXPECT_DOUBLE_EQ(d.getUnitsToMillimetres(), 0.05);
    // Neither zero, a negative, NaN nor infinity can serve as a divisor or scale. Each is refused
    // with 1, and the factors set before stay in force, as the checks after the loop show.
    for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(d.setUnitFactor(bad), 1);
        EXPECT_EQ(d.setStitchFactor(bad), 1);
    }
    EXPECT_EQ(d.getUnitFactor(), 2);
    EXPECT_EQ(d.getStitchFactor(), 1);
}

// A segment that counts its destructions.
struct Counted : PStitchSeg {
    explicit Counted(int* n) : n_(n) {}
    ~Counted() override { ++*n_; }
    // Borrowed from the test: the counter must outlive the segment, whose destructor writes to it.
    int* n_;
};

TEST(DesignInvariants, NeedleNumbersCountFromOneAndPaletteMapsSpeakOfEntries) {
    // A segment's needle number is its thread's palette entry + 1 (0: no
    // thread). The used needles and a merge map speak of palette entries.
    const std::vector<int> map{2, 0, 1};
    const struct {
        int needle, thread, merged;
    } cases[] = {
        {0, -1, 0},  // no thread: not used, and no map moves it
        {1, 0, 3},   // entry 0 goes to entry 2: needle 3
        {2, 1, 1},   // entry 1 goes to entry 0: needle 1
        {3, 2, 2},   // entry 2 goes to entry 1: needle 2
        {4, 3, 4},   // past the map: stays
    };
    UnifiedDesign design;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.needle);
        auto s = invariantsSeg("s");
        s->setVirtualNeedle(c.needle);
        EXPECT_EQ(PFilterMap::getThread(s.get()), c.thread);
        // The copy goes in before the map is applied, so the design keeps the unmerged needles 0
        // to 4 and the used entries below are 0 to 3.
        design.addSegment(s->copy());
        s->updateVirtualNeedle(map);
        EXPECT_EQ(s->getVirtualNeedle(), c.merged);
    }
    PList<int> used;
    ASSERT_EQ(design.getUsedNeedles(used), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(used[i], i) << "palette entries, without the threadless segment";
}

TEST(DesignInvariants, TheDesignOwnsItsSegmentsAndWhoRemovesOneOwnsIt) {
    // Declared outside the inner block, so the counter and the path outlive the design that refers
    // to them.
    int deleted = 0;
    SimplePath path;
    path.addTriple(SimplePathVertexTriple(DPoint(1, 2)));
    {
        UnifiedDesign d;
        d.addSegment(std::make_unique<Counted>(&deleted));
        d.addSegment(std::make_unique<Counted>(&deleted));
        auto p = std::make_unique<PathSeg>();
        p->addSimplePath(&path);  // shared, never deleted by the segment
        d.addSegment(std::move(p));
        // Declared after the design and so destroyed before it; the counts below would be too high
        // if it deleted its segment.
        PSelection sel(d.segment(0));  // a selection owns nothing
        {
            // Ownership passes to the caller: the segment loses its link to the design at once but
            // is destroyed only when taken goes out of scope, which brings the count to 1.
            std::unique_ptr<GenericSegment> taken = d.removeSegment(1);
            EXPECT_EQ(taken->getGenericSegDesign(), nullptr);
            EXPECT_EQ(deleted, 0);
        }
        EXPECT_EQ(deleted, 1);
    }
    // The design destroys the one counted segment it still had. The removed one is not counted a
    // second time.
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(path.numTriples(), 1);
}

// ---- machine stitch files through the design ----
struct InvariantsFolder : TempDir {
    PString file(const char* name) const { return PString(TempDir::file(name)); }
};

// The steps are (40, 80), (-60, -72), (100, -108) and (12, 20), all within the 121 a DST record
// can hold. The unit factor has to be set before the call if it is to differ from the default.
// With 4 units per tenth of a millimetre the multiples of 4 convert without rounding.
UnifiedDesign& twoColours(UnifiedDesign& d) {
    // Moves within one record of either format, on multiples of 4.
    d.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(40, 80), PStitch(-20, 8)}));
    d.addSegment(std::make_unique<PStitchSeg>(
        std::vector<PStitch>{PStitch(80, -100, PSF_Normal, 1), PStitch(92, -80, PSF_Normal, 1)}));
    d.setDesignName("tulip");
    d.updateStitchDesign();
    return d;
}

TEST(DesignStitchFiles, WrittenDesignsReadBackEqual) {
    for (int format : {PDFF_DST, PDFF_EXP}) {
        for (double unitFactor : {1.0, 4.0}) {
            SCOPED_TRACE(std::to_string(format) + " " + std::to_string(unitFactor));
            InvariantsFolder f;
            UnifiedDesign saved;
            saved.setUnitFactor(unitFactor);
            twoColours(saved);
            ASSERT_EQ(saved.save(f.file(format == PDFF_DST ? "t.dst" : "t.exp"), format), 0);
            UnifiedDesign loaded;
            // The reader must use the same factor as the writer, because the file holds tenths of
            // a millimetre and not design units.
            loaded.setUnitFactor(unitFactor);
            DozHeader h;
            ASSERT_EQ(loaded.load(f.file(format == PDFF_DST ? "t.dst" : "t.exp"), h), 0);
            std::vector<PStitch> want = saved.getStcDesign().getStitches();
            std::vector<PStitch> got = loaded.getStcDesign().getStitches();
            ASSERT_EQ(got.size(), want.size());
            // Place, flags and colour are compared one by one, since the saved list also carries
            // connection marks, which this comparison leaves out.
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].getPoint(), want[i].getPoint()) << i;
                EXPECT_EQ(got[i].getFlags(), want[i].getFlags()) << i;
                EXPECT_EQ(got[i].getColor(), want[i].getColor()) << i;
            }
            // A machine file knows no segments, so the two that were saved come back as one,
            // connections included.
            EXPECT_EQ(loaded.numSegs(), 1);
            EXPECT_TRUE(loaded.segment(0)->isStitchSeg());
            EXPECT_EQ(loaded.getPalette().length(), 2);
            EXPECT_EQ(h.stitchCount, static_cast<int>(want.size()));
            EXPECT_EQ(h.colourCount, 2);
            // The extents are in design units: they are the same for both unit factors, although
            // the numbers in the file differ.
            EXPECT_EQ(h.left, -20);
            EXPECT_EQ(h.right, 92);
            EXPECT_EQ(h.top, 80);
            EXPECT_EQ(h.bottom, -100);
            // A DST header has a field for the name; an EXP file has no header to keep one in.
            if (format == PDFF_DST) {
                EXPECT_EQ(loaded.getDesignName(), PString("tulip"));
            }
        }
    }
}

TEST(DesignStitchFiles, TrimsAreWrittenAsTheMachineFormatSaysAndReadBack) {
    InvariantsFolder f;
    UnifiedDesign saved;
    const std::vector<PStitch> stitches = {PStitch(0, 0), PStitch(40, 0), PStitch(40, 0, PSF_Trim), PStitch(80, 40)};
    saved.addSegment(std::make_unique<PStitchSeg>(stitches));
    saved.updateStitchDesign();
    StitchOptions five;
    five.setTrimsAsJumps(1);
    five.setJumpsPerTrim(5);
    // The options must be in place before the save, which takes no options of its own here.
    saved.setMachineFormat("five jumps", five);
    ASSERT_EQ(saved.save(f.file("t.dst"), PDFF_DST), 0);
    // Five jump records out and back stand for the trim in the file.
    std::ifstream in(f.file("t.dst").str(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A DST file has a 512-byte header and records of 3 bytes: 3 stitches, 5 jumps for the trim
    // and the end record make 512 + 24 + 3 = 539.
    ASSERT_EQ(bytes.size(), 512u + 3 * (3 + 5) + 3);
    // Records 2 to 6 are the trim, after the stitches at (0, 0) and (40, 0). The top two bits of
    // the third byte tell the kind of a record, and 0x80 there is a jump.
    for (size_t at = 512 + 3 * 2; at < 512 + 3 * 7; at += 3) EXPECT_EQ(uint8_t(bytes[at + 2]) & 0xC0, 0x80) << at;
    UnifiedDesign loaded;
    // Read with the same options, so that five jumps in a row are folded back into one trim
    // instead of staying five entries.
    ASSERT_EQ(loaded.load(f.file("t.dst"), PDFF_DST, "five jumps", five, true), 0);
    EXPECT_EQ(loaded.getStcDesign().getStitches(), saved.getStcDesign().getStitches());
}

TEST(DesignStitchFiles, AStitchBeyondTheFilesReachRefusesTheSave) {
    InvariantsFolder f;
    UnifiedDesign near;
    twoColours(near);
    // Puts a good file at the path that the refused saves below aim at.
    ASSERT_EQ(near.save(f.file("t.dst"), PDFF_DST), 0);
    // Half a design unit per tenth of a millimetre: 20000 units are 40000
    // tenths, beyond what the file's positions reach.
    UnifiedDesign far;
    far.setUnitFactor(0.5);
    far.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(20000, 0)}));
    far.updateStitchDesign();
    for (int format : {PDFF_DST, PDFF_EXP})
        EXPECT_EQ(far.save(f.file("t.dst"), format), UnifiedDesign::kBeyondStitchFile) << format;
    // The file written before is as it was.
    UnifiedDesign back;
    DozHeader h;
    ASSERT_EQ(back.load(f.file("t.dst"), h), 0);
    // Both refused saves went to this path, so the position check has to come before the file is
    // opened for writing or replaced.
    EXPECT_EQ(h.stitchCount, near.getStcDesign().getStcNumber());
    EXPECT_EQ(back.getStcDesign().getLast()->getStitch().getPoint(),
              near.getStcDesign().getLast()->getStitch().getPoint());
}

TEST(DesignStitchFiles, ABadFileLeavesTheDesignAsItWas) {
    InvariantsFolder f;
    UnifiedDesign d;
    twoColours(d);
    ThreadPalette p;
    p.add(ThreadProperty(RGB(1, 2, 3)));
    // Gives the design a palette of its own, so that a load which replaced it before failing would
    // be noticed.
    d.setPalette(p);
    ASSERT_EQ(d.save(f.file("good.dst"), PDFF_DST), 0);
    std::vector<uint8_t> bytes = PStitchFile::writeDST(PStitchFileData{"x", {PStitch(1, 1)}, 0});
    bytes.resize(bytes.size() - 3);  // no end record
    std::ofstream(f.file("cut.dst").str(), std::ios::binary).write(reinterpret_cast<char*>(bytes.data()), bytes.size());
    // Taken before the loads, to be compared once all three have failed.
    std::vector<PStitch> before = d.getStcDesign().getStitches();
    DozHeader h;
    EXPECT_EQ(d.load(f.file("cut.dst"), h), 13);
    EXPECT_EQ(d.load(f.file("missing.dst"), h), 2);
    // This overload also brings a format name and options, and they must not be stored either when
    // the file is refused: the name is still empty below.
    EXPECT_EQ(d.load(f.file("cut.dst"), PDFF_DST, "DST", StitchOptions(), true), 13);
    EXPECT_EQ(d.numSegs(), 2);
    EXPECT_EQ(d.getStcDesign().getStitches(), before);
    EXPECT_EQ(d.getPalette(), p);
    EXPECT_EQ(d.getMachineFormatName(), PString());
}

TEST(DesignStitchFiles, StitchesBeyondSixteenBitsClampAndAreReported) {
    InvariantsFolder f;
    UnifiedDesign small;
    // An EXP record reaches 127, so the first stitch at 1700 needs 13 jumps to 1651 and then a
    // last step of 49.
    small.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(1700, 0), PStitch(10, 10)}));
    small.updateStitchDesign();
    ASSERT_EQ(small.save(f.file("big.exp"), PDFF_EXP), 0);
    UnifiedDesign fine;  // 20 design units per tenth of a millimetre: beyond 1638 is beyond 16 bits
    fine.setUnitFactor(20);
    DozHeader h;
    ASSERT_EQ(fine.load(f.file("big.exp"), h), 0);
    // 13 jumps of 127 and the stitch get there: the 13th jump (1651) and the
    // stitch (1700) lie beyond; the way back comes into range at once.
    EXPECT_EQ(fine.getLastClampCount(), 2);
    EXPECT_EQ(fine.getStcDesign().getStitchNode(12)->getStitch().getPoint(), PCoord<short>(32767, 0));
    EXPECT_EQ(fine.getStcDesign().getStitchNode(13)->getStitch().getPoint(), PCoord<short>(32767, 0));
    // The 12th jump is at 12 * 127 = 1524, which is 30480 design units and still fits in 16 bits.
    EXPECT_EQ(fine.getStcDesign().getStitchNode(11)->getStitch().getPoint(), PCoord<short>(1524 * 20, 0));
    // Positions have to be summed in file units and clamped only on conversion. Counting back 1690
    // * 20 = 33800 from the clamped 32767 would end at x -1033 instead of 200.
    EXPECT_EQ(fine.getStcDesign().getLast()->getStitch().getPoint(), PCoord<short>(200, 200));
}

}  // namespace
