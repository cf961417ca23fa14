// The palette and needle commands: renumbering needles through a map and
// back, removing one palette entry, and the two merges whose undo puts back
// the palette they found when they were made. The design, the needle bar and
// the segments' needles are looked at after every step.
#include "corvane/PCommandLog.h"
#include "editcmds/PDeletePaletteEntryCmd.h"
#include "editcmds/PMergePaletteCmd.h"
#include "editcmds/PMergeStcPaletteCmd.h"
#include "editcmds/PRemapNeedlesCmd.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include "testing/app/PaletteWindow.h"
#include "yarrick/PStcDesign.h"
#include <gtest/gtest.h>

namespace {

using apptest::numberedPalette;
using apptest::PaletteWindow;

// Entry i of the map becomes inverse[map[i]] = i, and a slot nothing maps to holds -1. The inverse
// is as long as the map or as the highest target needs: {3, 0} gives four slots, with inverse[3] =
// 0, inverse[0] = 1 and -1 between.
TEST(NeedleMap, TheInverseSendsEachNewNeedleBackToItsOldOne) {
    struct Case {
        std::vector<int> map, inverse;
    } cases[] = {
        {{2, 0, 1}, {1, 2, 0}},
        {{0, -1, 1}, {0, 2, -1}},
        {{-1, -1}, {-1, -1}},
        {{}, {}},
        // A palette that grew: the inverse reaches every new needle.
        {{1, 2}, {-1, 0, 1}},
        {{3, 0}, {1, -1, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.map));
        EXPECT_EQ(invertNeedleMap(c.map), c.inverse);
    }
}

TEST(RemapNeedles, SegmentsAndTheCurrentNeedleFollowTheMapAndComeBack) {
    // The map speaks of palette entries; the segments' needle numbers count
    // from 1, and a segment without a thread (needle 0) keeps none.
    PaletteWindow t(3, {0, 1, 2, 1, -1});
    t.bar->selectNeedle(1);
    // Entry 0 goes to 2, 1 to 0 and 2 to 1, so threads 0, 1, 2, 1 become 2, 0, 1, 0. The needle
    // numbers are one higher, and the bar's current needle, counted from 0 like the entries, goes
    // from 1 to 0.
    PRemapNeedlesCmd cmd(t.window, &t.design(), {2, 0, 1});
    EXPECT_EQ(cmd.execute(), 1);
    EXPECT_EQ(t.threads(), (std::vector<int>{2, 0, 1, 0, -1}));
    EXPECT_EQ(t.needles(), (std::vector<int>{3, 1, 2, 1, 0}));
    EXPECT_EQ(t.bar->getCurrentNeedle(), 0);
    EXPECT_EQ(cmd.undo(), 1);
    EXPECT_EQ(t.threads(), (std::vector<int>{0, 1, 2, 1, -1}));
    EXPECT_EQ(t.bar->getCurrentNeedle(), 1);
    EXPECT_EQ(cmd.execute(), 1) << "again, as a redo";
    EXPECT_EQ(t.threads(), (std::vector<int>{2, 0, 1, 0, -1}));
}

// Needle 1 is entry 0, which the map sends to 2, so it becomes needle 3. Needle 5 is entry 4, past
// the end of the map, and stays as it is in both directions.
TEST(RemapNeedles, ASegmentsNeedleStitchesAndThreadSettingMoveAsOne) {
    // One segment on needle `needle` (palette entry needle - 1) with its
    // stitches in that entry's colour and its client's thread setting on the
    // same needle; map (2, 0, 1) over palette entries.
    const struct { int needle, mapped; } cases[] = {{1, 3}, {2, 1}, {3, 2}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.needle);
        UnifiedDesign design;
        GenericStitchClient client(8);
        PList<PSetting*> settings;
        settings.add(new ThreadSetting(&gSegmentColor, ThreadIdentifier{c.needle}));
        client.setSettingList(settings);
        freeSettingList(settings);
        auto* seg = new PathSeg;
        seg->addStitchClient(&client);
        seg->setVirtualNeedle(c.needle);
        // Stitches hold the palette entry, counted from 0, while the segment and the thread
        // setting hold the needle, counted from 1.
        const auto colour = static_cast<uint8_t>(c.needle - 1);
        seg->setStitches({PStitch(0, 0, PSF_Normal, colour), PStitch(9, 0, PSF_Normal, colour)});
        // The design owns the segment from here on; `seg` is still used below and is valid only
        // while the design lives.
        design.addSegment(std::unique_ptr<GenericSegment>(seg));
        // The needle is kept in three places that must agree: the segment, its client's thread
        // setting and the colour of each stitch.
        auto check = [&](int needle) {
            EXPECT_EQ(seg->getVirtualNeedle(), needle);
            EXPECT_EQ(client.getSetting(gSegmentColor)->getThreadIdentifier().needle, needle);
            for (const PStitch& st : seg->getStitches()) EXPECT_EQ(st.getColor(), needle - 1);
        };
        ASSERT_EQ(remapColours(design, {2, 0, 1}), 0);
        check(c.mapped);
        // Here 0 reports success, unlike the commands, whose execute answers 1. The inverse is {1,
        // 2, 0}, so entry 2 returns to 0 and needle 3 to needle 1.
        ASSERT_EQ(remapColours(design, invertNeedleMap({2, 0, 1})), 0);
        check(c.needle);
    }
}

TEST(RemapNeedles, AGrownPaletteRenumbersBackOnUndo) {
    // A thread inserted above two used needles moves both one row down.
    PaletteWindow t(2, {0, 1});
    // The map has two entries but reaches entry 2, so its inverse needs three slots, {-1, 0, 1}.
    // Cut to the map's own length it would not reach entry 2, and the second segment could not
    // come back to 1.
    PRemapNeedlesCmd cmd(t.window, &t.design(), {1, 2});
    EXPECT_EQ(cmd.execute(), 1);
    EXPECT_EQ(t.threads(), (std::vector<int>{1, 2}));
    EXPECT_EQ(cmd.undo(), 1);
    EXPECT_EQ(t.threads(), (std::vector<int>{0, 1}));
}

// The only segment uses entry 0, which each of these maps sends to a real row, so the commands are
// carried out. Only the bar's current needle has no new place, and it stays where it was.
TEST(RemapNeedles, TheBarKeepsACurrentNeedleTheMapSendsNowhereOrDoesNotReach) {
    struct Case {
        const char* what;
        std::vector<int> map;
        int current;
    } cases[] = {
        {"sent to -1", {0, -1, 1}, 1},
        {"past the map's end", {1, 0}, 4},
        {"past a one-entry map", {0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaletteWindow t(5, {0});
        t.bar->selectNeedle(c.current);
        PRemapNeedlesCmd cmd(t.window, &t.design(), c.map);
        EXPECT_EQ(cmd.execute(), 1);
        EXPECT_EQ(t.bar->getCurrentNeedle(), c.current);
    }
}

// Entry 1 is used by the last segment and goes to -1. Entries 0 and 2 do have new rows, but moving
// them alone would leave the design half renumbered, so neither the segments nor the bar may
// change.
TEST(RemapNeedles, AMapThatLeavesAUsedNeedleWithoutARowIsRefusedWhole) {
    PaletteWindow t(3, {0, 2, 1});
    t.bar->selectNeedle(2);
    PRemapNeedlesCmd cmd(t.window, &t.design(), {1, -1, 0});
    PCommandLog& log = *t.window->getCommandLog();
    // The log gets a command of its own from the heap, because `cmd` lives on the stack and is
    // executed directly further down.
    PCommand* logged = new PRemapNeedlesCmd(t.window, &t.design(), {1, -1, 0});
    log.add(logged);
    EXPECT_EQ(log.moreUndos(), 0) << "a command that did nothing is not kept";
    EXPECT_EQ(cmd.execute(), 0);
    EXPECT_EQ(t.threads(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(t.bar->getCurrentNeedle(), 2);
}

TEST(DeletePaletteEntry, TheLastThreadGoesAndComesBackAtIndexZero) {
    PaletteWindow t(1);
    const ThreadPalette before = t.design().getPalette();
    PDeletePaletteEntryCmd cmd(t.window, &t.design(), 0);
    EXPECT_EQ(cmd.execute(), 1);
    EXPECT_EQ(t.design().getPalette().length(), 0);
    // The colour count is a global beside the design's palette and the bar's, so it has to follow
    // the length down to 0 and back to 1.
    EXPECT_EQ(gSegmentColorData.getSegmentColor(), 0);
    EXPECT_EQ(t.bar->getPalette().length(), 0);
    EXPECT_EQ(cmd.undo(), 1);
    EXPECT_EQ(t.design().getPalette(), before);
    EXPECT_EQ(gSegmentColorData.getSegmentColor(), 1);
    EXPECT_TRUE(t.barInStep());
}

TEST(DeletePaletteEntry, TheBarLosesTheSameNeedleAndItsCurrentOneMovesBack) {
    PaletteWindow t(4);
    t.bar->selectNeedle(3);
    PDeletePaletteEntryCmd cmd(t.window, &t.design(), 1);
    EXPECT_EQ(cmd.execute(), 1);
    EXPECT_EQ(t.colours(), (std::vector<COLORREF>{RGB(0, 100, 200), RGB(20, 100, 200), RGB(30, 100, 200)}));
    EXPECT_TRUE(t.barInStep());
    // The bar was on needle 3, and removing entry 1 shifts the later ones down, so 2 is still the
    // same thread.
    EXPECT_EQ(t.bar->getCurrentNeedle(), 2);
    EXPECT_EQ(gSegmentColorData.getSegmentColor(), 3);
    EXPECT_EQ(cmd.undo(), 1);
    EXPECT_EQ(t.design().getPalette(), numberedPalette(4));
    EXPECT_TRUE(t.barInStep());

    // After the undo the palette has entries 0 to 3 again, so index 4 is the first one outside.
    PDeletePaletteEntryCmd outside(t.window, &t.design(), 4);
    EXPECT_EQ(outside.execute(), 0);
    EXPECT_EQ(t.design().getPalette().length(), 4);
}

TEST(MergePalette, UndoPutsBackThePaletteOfTheCommandsMaking) {
    PaletteWindow t(2, {0, 0});
    ThreadPalette theirs;
    theirs.add(ThreadProperty(RGB(1, 2, 3)));
    // This thread equals entry 1 of the window's palette, so the merge must find it there and not
    // add it again.
    theirs.add(numberedPalette(2)[1]);
    GenericSegment* incoming = t.design().segment(1);
    PMergePaletteCmd cmd(t.window, {incoming}, theirs);
    // The merge works on the palette present at execute: three threads plus the one new colour
    // make four, with the new one at index 3. The listed segment's thread 0 meant the first
    // incoming colour, so it becomes 3.
    t.window->setDesignPalette(numberedPalette(3));  // changed after the command was made
    EXPECT_EQ(cmd.execute(), 1);
    EXPECT_EQ(t.design().getPalette().length(), 4);
    EXPECT_EQ(t.design().getPalette()[3].colour, RGB(1, 2, 3));
    EXPECT_EQ(t.threads(), (std::vector<int>{0, 3})) << "only the listed segment takes the merged needle";
    EXPECT_TRUE(t.barInStep());
    EXPECT_EQ(cmd.undo(), 1);
    // Two threads, not three: the command keeps the palette from its construction, so the change
    // made in between is gone after undo.
    EXPECT_EQ(t.design().getPalette(), numberedPalette(2));
    EXPECT_TRUE(t.barInStep());
}

TEST(MergeStcPalette, AnEmptyDesignTakesTheStitchPaletteAndUndoGivesTheOldOneBack) {
    PaletteWindow t(2);
    PStcDesign stitches;
    ThreadPalette theirs;
    theirs.add(ThreadProperty(RGB(7, 7, 7)));
    stitches.setStcPalette(theirs);
    PMergeStcPaletteCmd cmd(t.window, &stitches);
    // Lies between construction and execute, so its five threads must show up neither after
    // execute nor after undo.
    t.window->setDesignPalette(numberedPalette(5));
    EXPECT_EQ(cmd.execute(), 1);
    // With no segments using the old threads, the stitch palette replaces them instead of being
    // appended: one thread, not six.
    EXPECT_EQ(t.design().getPalette(), theirs);
    EXPECT_TRUE(t.barInStep());
    EXPECT_EQ(cmd.undo(), 1);
    EXPECT_EQ(t.design().getPalette(), numberedPalette(2));
    EXPECT_TRUE(t.barInStep());
}

}  // namespace
