// The palette commands: removing unused threads and the palette editor's
// change, each with its needle map told to the design's observers, undone
// and done again, and rolled back whole when a step fails. The design's
// palette, the needle bar and the segments' needles stay in step.
#include "corvane/PCommandLog.h"
#include "corvane/UpdateMsg.h"
#include "testing/app/PaletteWindow.h"
#include "threads/PChangePaletteCmd.h"
#include "threads/PRemoveNeedlesCmd.h"
#include <gtest/gtest.h>

namespace {

using apptest::numberedPalette;
using apptest::PaletteWindow;

// The needle maps the design's observers are told (update 273).
struct MapListener : PObserver {
    std::vector<std::vector<int>> maps;
    void update(PSubject*, const PUpdateMessage& m) override {
        // Other messages are ignored. The cast is to a reference, so a merge message of an
        // unexpected type throws instead of being skipped quietly.
        if (m.getMessageId() == UUM_PaletteMerged)
            maps.push_back(dynamic_cast<const UnifiedUpdateMsg&>(m).getMergeMap());
    }
    PString getObserverName() override { return "maps"; }
};

PList<int> usedBy(UnifiedDesign& design) {
    PList<int> used;
    design.getUsedNeedles(used);
    return used;
}

// Picks entries out of a numbered palette of the given size, in the order listed, so it can build
// a reordered palette as well as a shortened one. Each index must be below that size.
ThreadPalette threadsOf(std::initializer_list<int> numbered, int of) {
    ThreadPalette all = numberedPalette(of), p;
    for (int i : numbered) p.add(all[i]);
    return p;
}

// Entries 0 and 2 are used, so 3 and 1 go. Deleting from the top keeps the lower indices valid. In
// the map the index is the old needle and the value the new one: 2 becomes 1, while the removed 1
// and 3 keep their own numbers.
TEST(RemoveNeedles, UnusedThreadsGoHighestFirstAndTheUsedOnesCloseUp) {
    PaletteWindow t(4, {0, 2, 2});
    MapListener heard;
    t.design().attach(&heard);
    t.bar->selectNeedle(2);
    PRemoveNeedlesCmd cmd(t.window, &t.design(), usedBy(t.design()));
    EXPECT_EQ(cmd.getRemovedIndices(), (std::vector<int>{3, 1}));
    EXPECT_EQ(cmd.getNeedleMap(), (std::vector<int>{0, 1, 1, 3}));
    // The second round runs the same command object again from the undone state, so undo must
    // restore all that execute relies on.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "redo" : "execute");
        heard.maps.clear();
        EXPECT_EQ(cmd.execute(), 1);
        EXPECT_EQ(t.design().getPalette(), threadsOf({0, 2}, 4));
        EXPECT_EQ(t.threads(), (std::vector<int>{0, 1, 1}));
        EXPECT_TRUE(t.barInStep());
        EXPECT_EQ(t.bar->getCurrentNeedle(), 1) << "the current thread stays current";
        EXPECT_EQ(cmd.undo(), 1);
        EXPECT_EQ(t.design().getPalette(), numberedPalette(4));
        EXPECT_EQ(t.threads(), (std::vector<int>{0, 2, 2}));
        EXPECT_TRUE(t.barInStep());
        // Execute's map comes first, then undo's, in which needle 1 goes back to 2. The list is
        // cleared at the top of the round, so exactly these two are expected.
        EXPECT_EQ(heard.maps, (std::vector<std::vector<int>>{{0, 1, 1, 3}, {0, 2, 0, 3}}));
    }
    // The listener is declared after the window and destroyed before it, so it has to leave the
    // design first.
    t.design().detach(&heard);
}

// The palette is never emptied: with no needle used, entry 0 stays. With nothing to remove,
// execute and undo still answer 1.
TEST(RemoveNeedles, WhatIsKeptDependsOnWhatIsUsed) {
    struct Case {
        const char* what;
        std::vector<int> segmentNeedles;
        std::vector<int> removed;
        int kept;
    } cases[] = {
        {"nothing used keeps the first thread", {}, {2, 1}, 1},
        {"everything used removes nothing", {0, 1, 2}, {}, 3},
        {"only the last used keeps only it", {2}, {1, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaletteWindow t(3);
        for (int n : c.segmentNeedles) {
            auto s = std::make_unique<GenericSegment>();
            s->setVirtualNeedle(n + 1);  // the thread at palette entry n
            t.design().addSegment(std::move(s));
        }
        // The used needles are collected here, so the segments must already be in the design.
        PRemoveNeedlesCmd cmd(t.window, &t.design(), usedBy(t.design()));
        EXPECT_EQ(cmd.getRemovedIndices(), c.removed);
        EXPECT_EQ(cmd.execute(), 1);
        EXPECT_EQ(t.design().getPalette().length(), c.kept);
        EXPECT_TRUE(t.barInStep());
        EXPECT_EQ(cmd.undo(), 1);
        EXPECT_EQ(t.design().getPalette(), numberedPalette(3));
    }
}

// Entries 3 and 1 are due for removal. As 3 goes first and fails, no thread has been deleted yet,
// but needle 2 has already become 1 and must return to 2.
TEST(RemoveNeedles, AFailingDeletionUndoesTheRenumberingAndAnswersZero) {
    PaletteWindow t(4, {0, 2});
    PRemoveNeedlesCmd cmd(t.window, &t.design(), usedBy(t.design()));
    // The palette lost its last thread after the command was made: removing
    // entry 3 fails once the needles were renumbered.
    t.window->setDesignPalette(numberedPalette(3));
    EXPECT_EQ(cmd.execute(), 0);
    EXPECT_EQ(t.threads(), (std::vector<int>{0, 2}));
    EXPECT_EQ(t.design().getPalette(), numberedPalette(3));
}

TEST(ChangePalette, TwoAddedRowsAppendTwoFillersAndUndoTakesThemAway) {
    PaletteWindow t(2, {0, 1});
    MapListener heard;
    t.design().attach(&heard);
    ThreadPalette edited = numberedPalette(2);
    edited.add(ThreadProperty(RGB(1, 1, 1)));
    edited.add(ThreadProperty(RGB(2, 2, 2)));
    // The map covers the two old needles, both staying put. The edited palette has four rows, and
    // the two beyond the old length are the fillers.
    PChangePaletteCmd cmd(t.window, &t.design(), {0, 1}, edited);
    EXPECT_EQ(cmd.getFillerCount(), 2);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "redo" : "execute");
        EXPECT_EQ(cmd.execute(), 1);
        EXPECT_EQ(t.design().getPalette(), edited);
        EXPECT_TRUE(t.barInStep());
        EXPECT_EQ(t.threads(), (std::vector<int>{0, 1}));
        EXPECT_EQ(cmd.undo(), 1);
        EXPECT_EQ(t.design().getPalette(), numberedPalette(2));
        EXPECT_TRUE(t.barInStep());
    }
    // Two rounds of execute and undo give four maps, as the list isn't cleared between rounds.
    // Index 1 is the first undo, where the added needles 2 and 3 map to -1 because they have no
    // place in the old palette.
    ASSERT_EQ(heard.maps.size(), 4u);
    EXPECT_EQ(heard.maps[1], (std::vector<int>{0, 1, -1, -1})) << "one entry per needle of the new palette";
    t.design().detach(&heard);
}

TEST(ChangePalette, AMovedNeedleTakesItsSegmentsAlongAndBack) {
    PaletteWindow t(4, {0, 1, 0});
    // Needles 0 and 3 trade places, and the edited palette is reordered to match. Segments on 0
    // move to 3, where their old thread now sits.
    PChangePaletteCmd cmd(t.window, &t.design(), {3, 1, 2, 0}, threadsOf({3, 1, 2, 0}, 4));
    EXPECT_EQ(cmd.getFillerCount(), 0);
    EXPECT_EQ(cmd.execute(), 1);
    EXPECT_EQ(t.threads(), (std::vector<int>{3, 1, 3}));
    EXPECT_EQ(t.design().getPalette()[3].colour, RGB(0, 100, 200)) << "the segments keep their thread";
    EXPECT_TRUE(t.barInStep());
    EXPECT_EQ(cmd.undo(), 1);
    EXPECT_EQ(t.threads(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(t.design().getPalette(), numberedPalette(4));
}

TEST(ChangePalette, AFailingRenumberingPutsTheOldPaletteBackAndIsNotKept) {
    // Needle 1 is used, but the map gives it no row.
    PaletteWindow t(2, {0, 1});
    ThreadPalette edited = threadsOf({0}, 2);
    edited.add(ThreadProperty(RGB(5, 5, 5)));
    edited.add(ThreadProperty(RGB(6, 6, 6)));
    // The -1 leaves used needle 1 without a target, so its segment can't be renumbered.
    PCommand* cmd = new PChangePaletteCmd(t.window, &t.design(), {0, -1}, edited);
    // The test neither executes nor deletes the command itself; the log is handed the raw pointer.
    // Don't use it after this call, since a failed command is not kept.
    t.window->getCommandLog()->add(cmd);
    EXPECT_EQ(t.window->getCommandLog()->moreUndos(), 0);
    EXPECT_EQ(t.design().getPalette(), numberedPalette(2));
    EXPECT_TRUE(t.barInStep());
    EXPECT_EQ(t.threads(), (std::vector<int>{0, 1}));
}

}  // namespace
