// Stitches and the stitch list: positions clamp into 16 bits and say so; the
// list is circular, and lookups by index and of a node's index stay right
// across every kind of change.
#include "yarrick/PStcDesign.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(PStitch, OperationsClampIntoSixteenBitsAndReportIt) {
    struct Case {
        const char* what;
        int (*op)(PStitch&);
        int x, y, clamped;
    };
    const Case cases[] = {
        {"translate in range", [](PStitch& s) { return s.translate(5, -5); }, 32005, -32005, 0},
        {"translate past the top", [](PStitch& s) { return s.translate(32000, 0); }, 32767, -32000, 1},
        {"translate past the bottom", [](PStitch& s) { return s.translate(0, -32000); }, 32000, -32768, 1},
        {"rotate a half turn", [](PStitch& s) { return s.rotate(180, PCoord<short>(0, 0)); }, -32000, 32000, 0},
        {"rotate a quarter turn about a far centre", [](PStitch& s) { return s.rotate(90, PCoord<short>(-32000, 0)); },
         0, 32767, 1},
        {"mirror across x = 0", [](PStitch& s) { return s.mirror(1, PCoord<short>(0, 0)); }, -32000, -32000, 0},
        {"scale by 2", [](PStitch& s) { return s.transform(P2DTrans::scaling(2, 2)); }, 32767, -32768, 1},
        {"not a number", [](PStitch& s) { return s.setPoint(NAN, 1.4); }, 0, 1, 1},
    };
    for (const Case& c : cases) {
        PStitch s(32000, -32000);
        EXPECT_EQ(c.op(s), c.clamped) << c.what;
        EXPECT_EQ(s.xval(), c.x) << c.what;
        EXPECT_EQ(s.yval(), c.y) << c.what;
    }
}

TEST(PStitch, IsAMemoryImageWithFlagsColourAndComment) {
    PStitch s(3, 4, PSF_Trim, 2);
    EXPECT_EQ(s.setFlags(PSF_Stop), PSF_Trim);
    EXPECT_TRUE(s.isStop() && s.isNeedleUp());
    EXPECT_EQ(s.getDisplayColor(), 2);
    s.displayColor = 5;
    EXPECT_EQ(s.getDisplayColor(), 5);
    s.setComment(std::string(100, 'c').c_str());
    EXPECT_EQ(std::strlen(s.getComment()), 63u);
    PStitch copy;
    std::memcpy(&copy, &s, sizeof s);
    EXPECT_EQ(copy, s);
    EXPECT_TRUE(PStitch(0, 0, PSF_FirstChenille + 3).isChenille());
}

// Walks the list both ways and checks every lookup against the walk.
void expectConsistent(const PStcDesign& d, const std::vector<int>& xs) {
    ASSERT_EQ(d.getStcNumber(), static_cast<int>(xs.size()));
    if (xs.empty()) {
        EXPECT_EQ(d.getFirst(), nullptr);
        return;
    }
    EXPECT_EQ(d.getPrev(d.getFirst()), d.getLast());
    EXPECT_EQ(d.getNext(d.getLast()), d.getFirst());
    PStcNode* n = d.getFirst();
    for (int i = 0; i < static_cast<int>(xs.size()); ++i, n = d.getNext(n)) {
        EXPECT_EQ(n->getStitch().xval(), xs[size_t(i)]) << i;
        EXPECT_EQ(d.getStitchNode(i), n) << i;
        EXPECT_EQ(d.find(n), i) << i;
    }
}

// A stitch with each kind of rare value: a comment, sequin values, chenille
// values and the tool's data, or none.
PStitch rareStitch(int16_t x, int kind) {
    PStitch s(x, 0, kind == 1 ? PSF_DropSequin : kind == 2 ? PSF_FirstChenille : PSF_Normal);
    if (kind == 0) s.setComment(("at " + std::to_string(x)).c_str());
    if (kind == 1) {
        s.setSequin(2, 30, 40, 5);
        s.setSequinNeedle(3);
    }
    if (kind == 2) {
        s.setNeedleHeight(-7);
        s.setLooperNumber(2);
        s.setNippleStroke(300);
        s.setData(6);
    }
    return s;
}

// The rare values expected on the stitch at x; none for a plain one.
void expectRareValues(const PStitch& s, int kind) {
    SCOPED_TRACE("stitch at " + std::to_string(s.x));
    EXPECT_STREQ(s.getComment(), kind == 0 ? ("at " + std::to_string(s.x)).c_str() : "");
    EXPECT_EQ(s.getSequinShape(), kind == 1 ? 2 : 0);
    EXPECT_EQ(s.getSequinXRadius(), kind == 1 ? 30 : 0);
    EXPECT_EQ(s.getSequinYRadius(), kind == 1 ? 40 : 0);
    EXPECT_EQ(s.getSequinHoleRadius(), kind == 1 ? 5 : 0);
    EXPECT_EQ(s.getSequinNeedle(), kind == 1 ? 3 : 0);
    EXPECT_EQ(s.getNeedleHeight(), kind == 2 ? -7 : 0);
    EXPECT_EQ(s.getLooperNumber(), kind == 2 ? 2 : 0);
    EXPECT_EQ(s.getNippleStroke(), kind == 2 ? 300 : 0);
    EXPECT_EQ(s.getData(), kind == 2 ? 6 : 0);
}

TEST(PStitch, RareValuesTravelWithTheirStitchThroughTheList) {
    static_assert(sizeof(PStitch) <= 12);
    PStcDesign d;
    // x names the kind: x % 4 (3 is a plain stitch).
    for (int16_t x = 0; x < 12; ++x) d.add(rareStitch(x, x % 4));
    d.insert(rareStitch(20, 0), 0);
    d.insert(rareStitch(21, 1), 5);
    d.remove(2);
    d.remove(d.getLast());
    PStcDesign copy = d;
    d.clear();
    ASSERT_EQ(copy.getStcNumber(), 12);
    for (const PStitch& s : copy.stitches()) expectRareValues(s, s.x % 4);
    // The stitch list handed out and taken back, and a stitch changed in place.
    PStcDesign again;
    again.setStitches(copy.getStitches());
    EXPECT_EQ(again, copy);
    again.getStitchNode(3)->getStitch().setComment("other");
    EXPECT_NE(again, copy);
    EXPECT_STREQ(again.getStitchNode(3)->getStitch().getComment(), "other");
    EXPECT_EQ(again.getStitchNode(3)->getStitch().getSequinNeedle(),
              copy.getStitchNode(3)->getStitch().getSequinNeedle());
}

TEST(PStitch, TheClipboardImageSpellsOutEveryValueInTheOldLayout) {
    PStitch s = rareStitch(7, 2);
    s.setComment("note");
    s.marks = PSM_HandEdited;
    s.displayColor = 4;
    const PStitchImage image(s);
    unsigned char bytes[sizeof image];
    std::memcpy(bytes, &image, sizeof image);
    // x, y, flags, colour, display colour, variant, then data at 8, the
    // chenille values at 12, 14, 16, the marks at 28 and the comment at 30.
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[4], PSF_FirstChenille);
    EXPECT_EQ(bytes[6], 4);
    EXPECT_EQ(bytes[8], 6);
    EXPECT_EQ(static_cast<int16_t>(bytes[12] | bytes[13] << 8), -7);
    EXPECT_EQ(bytes[16] | bytes[17] << 8, 300);
    EXPECT_EQ(bytes[28], PSM_HandEdited);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 30), "note");
}

// What a paste makes of a record: the command and its rare values as
// copied, the sequin's proportional flag and angle among them, a comment of
// the full 63 characters, and no display colour or marks of the design it
// was copied from; an image with no zero in its comment reads its 63 bytes.
TEST(PStitch, AStitchMadeFromItsImageKeepsTheCommandsValues) {
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        PStitch s = rareStitch(static_cast<int16_t>(10 + kind), kind);
        s.variant = kind == 1 ? 1 : 0;
        if (kind == 1) {
            s.setSequinIsProportionalResize(1);
            s.setSequinAngle(270);
        }
        s.marks = PSM_HandEdited;
        s.displayColor = 4;
        PStitch back;
        ASSERT_EQ(PStitchImage(s).makeStitch(back), 0);
        expectRareValues(back, kind);
        EXPECT_EQ(back.getFlags(), s.getFlags());
        EXPECT_EQ(back.variant, s.variant);
        EXPECT_EQ(back.getSequinIsProportionalResize(), kind == 1 ? 1 : 0);
        EXPECT_EQ(back.getSequinAngle(), kind == 1 ? 270 : 0);
        EXPECT_EQ(back.marks, 0);
        EXPECT_EQ(back.getDisplayColor(), back.getColor());
    }
    PStitch s(1, 2);
    const std::string longest(63, 'c');
    s.setComment((longest + "cut").c_str());
    PStitchImage image(s);
    PStitch back;
    ASSERT_EQ(image.makeStitch(back), 0);
    EXPECT_EQ(std::string(back.getComment()), longest);
    std::memset(image.comment, 'x', sizeof image.comment);
    image.sequinIsProportionalResize = 7;
    ASSERT_EQ(image.makeStitch(back), 0);
    EXPECT_EQ(std::string(back.getComment()), std::string(63, 'x'));
    EXPECT_EQ(back.getSequinIsProportionalResize(), 1);
}

TEST(PStitchExtrasTable, EqualValuesShareAnEntryAndAFullTableRefusesNewOnes) {
    PStitchExtrasTable table;
    PStitchExtras a;
    a.setComment("a");
    EXPECT_EQ(table.intern(PStitchExtras()), 0);
    const int first = table.intern(a);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(table.intern(a), first);
    EXPECT_STREQ(table.get(static_cast<uint16_t>(first)).comment, "a");
    for (int i = 1; i < PStitchExtrasTable::kCapacity; ++i) {
        PStitchExtras e;
        e.data = i;
        ASSERT_EQ(table.intern(e), i + 1);
    }
    PStitchExtras more;
    more.data = -1;
    EXPECT_EQ(table.intern(more), -1);
    EXPECT_EQ(table.intern(a), first);  // what it holds is still found
    EXPECT_EQ(table.size(), PStitchExtrasTable::kCapacity);
    EXPECT_EQ(table.get(65535).data, 65534);
}

TEST(PStcDesign, LookupsFollowEveryChange) {
    PStcDesign d;
    expectConsistent(d, {});
    for (int i = 0; i < 5; ++i) d.add(PStitch(static_cast<int16_t>(i), 0));
    expectConsistent(d, {0, 1, 2, 3, 4});
    d.insert(PStitch(9, 0), 0);
    expectConsistent(d, {9, 0, 1, 2, 3, 4});
    d.insert(PStitch(8, 0), 3);
    d.remove(5);
    d.add(PStitch(7, 0));  // an append right after a removal
    expectConsistent(d, {9, 0, 1, 8, 2, 4, 7});
    d.remove(d.getStitchNode(0));
    d.insert(PStitch(6, 0), d.getStcNumber());
    expectConsistent(d, {0, 1, 8, 2, 4, 7, 6});
    EXPECT_EQ(d.insert(PStitch(), 99), nullptr);
    EXPECT_EQ(d.remove(7), 1);
    EXPECT_EQ(d.getStitchNode(-1), nullptr);
    PStcDesign other = d;
    EXPECT_EQ(other, d);
    EXPECT_EQ(d.find(other.getFirst()), -1);  // a node of another design
    // A node of another design at a place this one has too is not found;
    // a stitch taken out is gone from where a holder of its place looks.
    EXPECT_EQ(d.find(other.getStitchNode(1)), -1);
    const unsigned long held = d.getChangeCount();
    d.remove(2);
    EXPECT_EQ(d.followIndex(2, held), -1);
    EXPECT_EQ(d.followIndex(3, held), 2);
    EXPECT_EQ(d.followIndex(1, held), 1);
    d.insert(PStitch(5, 0), 0);
    EXPECT_EQ(d.followIndex(1, held), 2) << "an insert before it moves it on";
    EXPECT_EQ(d.followIndex(1, d.getChangeCount()), 1);
    d.setStitches(d.getStitches());
    EXPECT_EQ(d.followIndex(0, held), -1) << "a list made anew holds none of the old places";
    d.clear();
    expectConsistent(d, {});
}

TEST(StitchList, HardNeighboursPassSoftStitchesAndStopAtTheEnds) {
    PStcDesign d;
    // normal, jump, trim, preserved jump, jump, normal
    d.add(PStitch(0, 0));
    d.add(PStitch(1, 0, PSF_Jump));
    d.add(PStitch(2, 0, PSF_Trim));
    PStitch kept(3, 0, PSF_Jump);
    kept.preserve(1);
    d.add(kept);
    d.add(PStitch(4, 0, PSF_Jump));
    d.add(PStitch(5, 0));
    EXPECT_EQ(d.find(d.getPrevHardNode(d.getStitchNode(2))), 0);
    EXPECT_EQ(d.find(d.getPrevHardNode(d.getStitchNode(4))), 3) << "a preserved jump is hard";
    EXPECT_EQ(d.find(d.getNextHardNode(d.getStitchNode(1))), 3);
    EXPECT_EQ(d.find(d.getNextHardNode(d.getStitchNode(4))), 5);
    // No wrapping round the ends.
    EXPECT_EQ(d.getPrevHardNode(d.getStitchNode(0)), nullptr);
    EXPECT_EQ(d.getNextHardNode(d.getStitchNode(5)), nullptr);
    PStcDesign other;
    other.add(PStitch(0, 0));
    EXPECT_EQ(d.getNextHardNode(other.getFirst()), nullptr);
}

// A list that holds another's stitches takes its own copy at its first
// change, whichever road the change takes, and keeps every stitch's place;
// the other holder keeps what it had.
TEST(PStcDesign, AListSharingStitchesCopiesThemBeforeItsFirstChange) {
    struct Road {
        const char* name;
        void (*change)(PStcDesign&);
    };
    const Road roads[] = {
        {"add", [](PStcDesign& d) { d.add(PStitch(9, 9)); }},
        {"insert", [](PStcDesign& d) { d.insert(PStitch(9, 9), 1); }},
        {"remove", [](PStcDesign& d) { d.remove(1); }},
        {"a node to change", [](PStcDesign& d) { d.getStitchNodeForChange(1)->setFlags(PSF_Trim); }},
        {"reserve",
         [](PStcDesign& d) {
             d.reserve(100);
             d.add(PStitch(9, 9));
         }},
    };
    const std::vector<PStitch> was = {PStitch(0, 0), PStitch(1, 0), PStitch(2, 0, PSF_Jump)};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        auto held = std::make_shared<std::vector<PStitch>>(was);
        PStcDesign d;
        d.shareStitches(held);
        EXPECT_TRUE(d.holdsStitches(held));
        EXPECT_EQ(d.stitches().data(), held->data()) << "shared, not copied";
        const unsigned long since = d.getChangeCount();
        road.change(d);
        EXPECT_EQ(*held, was) << "the other holder sees no change";
        EXPECT_FALSE(d.holdsStitches(held));
        EXPECT_NE(d.getChangeCount(), since);
        EXPECT_EQ(d.followIndex(0, since), 0) << "the copy keeps every place";
    }
    // A copy of a list is its own, whatever the list shares.
    auto held = std::make_shared<std::vector<PStitch>>(was);
    PStcDesign d;
    d.shareStitches(held);
    PStcDesign copy = d;
    copy.getStitchNode(0)->setFlags(PSF_Trim);
    EXPECT_EQ(*held, was);
    EXPECT_EQ(d.stitches()[0].getFlags(), PSF_Normal);
    d.shareStitches(nullptr);
    EXPECT_EQ(d.getStcNumber(), 0);
}

// Many stitches out, and back in, in one pass: the same list, and the same
// places followed, as single removals highest first and single inserts
// lowest first; indices out of order or range change nothing.
TEST(PStcDesign, RemovingAndPuttingBackManyAtOnceIsAsOneByOne) {
    const std::vector<std::vector<int>> sets = {{0}, {9}, {0, 1, 2}, {3, 4, 8, 9}, {1, 3, 5, 7}, {0, 9}};
    auto made = [] {
        PStcDesign d;
        for (int i = 0; i < 10; ++i) d.add(PStitch(static_cast<int16_t>(i), static_cast<int16_t>(-i)));
        return d;
    };
    for (const std::vector<int>& gone : sets) {
        SCOPED_TRACE(::testing::PrintToString(gone));
        PStcDesign once = made(), single = made();
        const std::vector<PStitch> was = once.getStitches();
        const unsigned long singleSince = single.getChangeCount();
        auto shared = std::make_shared<std::vector<PStitch>>(was);
        once.shareStitches(shared);
        const unsigned long sharedSince = once.getChangeCount();
        EXPECT_EQ(once.removeAll(gone), static_cast<int>(gone.size()));
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) single.remove(*it);
        EXPECT_EQ(once.getStitches(), single.getStitches());
        EXPECT_EQ(*shared, was) << "the other holder keeps its stitches";
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(once.followIndex(i, sharedSince), single.followIndex(i, singleSince)) << i;

        std::vector<std::pair<int, PStitch>> back;
        for (int i : gone) back.emplace_back(i, was[static_cast<size_t>(i)]);
        const unsigned long onceIn = once.getChangeCount(), singleIn = single.getChangeCount();
        EXPECT_EQ(once.insertAll(back), static_cast<int>(gone.size()));
        for (const auto& [i, stitch] : back) single.insert(stitch, i);
        EXPECT_EQ(once.getStitches(), was);
        EXPECT_EQ(single.getStitches(), was);
        for (int i = 0; i < 10 - static_cast<int>(gone.size()); ++i)
            EXPECT_EQ(once.followIndex(i, onceIn), single.followIndex(i, singleIn)) << i;
    }
    PStcDesign d = made();
    const std::vector<PStitch> was = d.getStitches();
    const std::vector<int> outOfOrder = {3, 2}, twice = {2, 2}, outside = {4, 10};
    for (const auto* bad : {&outOfOrder, &twice, &outside}) EXPECT_EQ(d.removeAll(*bad), 0);
    const std::vector<std::pair<int, PStitch>> beyond = {{11, PStitch()}};
    EXPECT_EQ(d.insertAll(beyond), 0);
    EXPECT_EQ(d.getStitches(), was);
}

}  // namespace
