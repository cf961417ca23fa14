// The sequencer's orders on small trees: tree order for none, the nearest
// next centre for fewest jumps, colours by first appearance for fewest
// colour changes; a scripted order for one run; and the follow-up calls the
// options ask for.
#include "murnak/AutoSequencing.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// An element reduced to a place: its rectangle reaches one unit to each side of (x, y), so the
// centre is that point exactly. The tests number the spots in tree order, so the ids they print
// are also positions.
struct Spot : PADCTElement {
    Spot(int ident, double cx, double cy, COLORREF colour = 0) : id(ident), x(cx), y(cy) {
        ColourInfo info;
        info.colour[0] = info.colour[1] = colour;
        info.present[0] = info.present[1] = 1;
        setColourInfo(info);
    }
    int getClassType() const override { return 1; }
    DRect getBoundingRect() const override { return DRect{x - 1, y + 1, x + 1, y - 1}; }
    int id;
    double x, y;
};

// Writes each call into one string, so a single comparison checks which calls came and in what
// order. The cast holds because these trees contain only Spots.
struct Recorder : PADDestination {
    void onElement(PADCTElement& e) override { calls += std::to_string(static_cast<Spot&>(e).id) + " "; }
    int onSelectionReset() override {
        calls += "reset ";
        return 1;
    }
    void onStartStop() override { calls += "startstop "; }
    void onTrimsAndLockStitches(PADContext&) override { calls += "trims "; }
    std::string calls;
};

std::string run(PADCTree& tree, PADContext& context) {
    Recorder destination;
    PADReporter reporter;
    AutoSequencing(tree, context, destination, reporter, nullptr);
    return destination.calls;
}

// Switches off the follow-up work that a default context asks for (start and stop points, trims),
// so the expected strings end at "reset".
PADContext withType(int type) {
    PADContext c;
    c.sequenceType = type;
    c.autoStartStop = 0;
    c.trimType = 0;
    c.lockStitchType = 0;
    return c;
}

TEST(AutoSequencing, NoneAndOriginalKeepTreeOrderEachHolderBeforeWhatItHolds) {
    for (int type : {0, 1}) {
        PADCTree tree;
        PADCTree::iterator a = tree.insert(new Spot(0, 50, 0));
        tree.insert(new Spot(1, 0, 0), a);
        tree.insert(new Spot(2, 90, 0));
        PADContext c = withType(type);
        EXPECT_EQ(run(tree, c), "0 1 2 reset ") << type;
    }
}

TEST(AutoSequencing, FewestJumpsBeginsNearestTheOriginAndGoesOnToTheNearestCentre) {
    PADCTree tree;
    // From 0 the nearest is 10, then 30; from there 90 is 60 away and -40 is 70 away, so the walk
    // goes right to 90 and 100 and comes back to -40 last.
    const double xs[] = {-40, 100, 10, 90, 30};
    for (int i = 0; i < 5; ++i) tree.insert(new Spot(i, xs[i], 0));
    PADContext c = withType(2);
    EXPECT_EQ(run(tree, c), "2 4 3 1 0 reset ");
}

TEST(AutoSequencing, FewestColourChangesTakesColoursByFirstAppearanceNearestInside) {
    PADCTree tree;
    tree.insert(new Spot(0, 20, 0, 0x0000ff));
    // The spot nearest to the origin, yet it is sewn last: its colour appears second, and from 100
    // the green spots at 120 and 200 come first.
    tree.insert(new Spot(1, 5, 0, 0x00ff00));
    tree.insert(new Spot(2, 100, 0, 0x0000ff));
    tree.insert(new Spot(3, 10, 0, 0x0000ff));
    tree.insert(new Spot(4, 200, 0, 0x00ff00));
    tree.insert(new Spot(5, 120, 0, 0x00ff00));
    for (int type : {3, 4}) {
        PADContext c = withType(type);
        // Red from the origin: 3, 0, 2; green from where red ended (100): 5, 4, 1.
        EXPECT_EQ(run(tree, c), "3 0 2 5 4 1 reset ") << type;
    }
}

TEST(AutoSequencing, AScriptedOrderServesOneRunAndSkipsPlacesOutsideTheTree) {
    PADCTree tree;
    for (int i = 0; i < 4; ++i) tree.insert(new Spot(i, i, 0));
    murnak::scriptNextOrder({3, 9, 1, -1});
    PADContext c = withType(2);
    EXPECT_EQ(run(tree, c), "3 1 reset ");
    // The script is used up, so type 2 applies again and walks 0, 1, 2, 3 outward from the origin.
    EXPECT_EQ(run(tree, c), "0 1 2 3 reset ");
}

TEST(AutoSequencing, AsksForStartStopAndTrimsOnlyWhenTheOptionsDo) {
    // The last case sets both trims and lock stitches and still expects a single "trims".
    struct Case {
        int autoStartStop, trimType, lockType;
        const char* tail;
    } cases[] = {
        {0, 0, 0, "reset "},       {1, 0, 0, "reset startstop "},       {0, 1, 0, "reset trims "},
        {0, 0, 2, "reset trims "}, {1, 2, 1, "reset startstop trims "},
    };
    for (const Case& k : cases) {
        PADCTree tree;
        tree.insert(new Spot(0, 0, 0));
        PADContext c = withType(0);
        c.autoStartStop = k.autoStartStop;
        c.trimType = k.trimType;
        c.lockStitchType = k.lockType;
        EXPECT_EQ(run(tree, c), std::string("0 ") + k.tail);
    }
}

TEST(AutoSequencing, AnEmptyTreeStillResetsTheSelection) {
    PADCTree tree;
    PADContext c = withType(2);
    EXPECT_EQ(run(tree, c), "reset ");
}

TEST(AutoSequencing, ALongChainIsWalkedWithoutRecursion) {
    PADCTree tree;
    PADCTree::iterator at;
    // The first insert gets an empty iterator and makes the root; each later spot goes inside the
    // one before, giving a tree 100000 levels deep.
    for (int i = 0; i < 100000; ++i) at = tree.insert(new Spot(i, i, 0), at);
    PADContext c = withType(0);
    Recorder destination;
    PADReporter reporter;
    EXPECT_EQ(AutoSequencing(tree, c, destination, reporter, nullptr), 100000);
}

}  // namespace
