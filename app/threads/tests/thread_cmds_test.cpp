// The thread commands: a segment given a thread of the palette or a new
// colour (appended as a new needle through the needle bar), and the needle
// bar's add and replace forms, each undone and done again. The design's
// palette, the bar and the segment's needle are looked at after every step.
#include "fosmere/GenericSegment.h"
#include "fosmere/PFilterMap.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include "testing/app/PaletteWindow.h"
#include "threads/PSetThreadCmd.h"
#include "threads/PThreadCmd.h"
#include <gtest/gtest.h>

namespace {

using apptest::numberedPalette;
using apptest::PaletteWindow;

// A run segment of the window's design whose client has a thread setting of
// needle number `number` (none for 0), whose own needle number is the same
// (needles count from 1) and whose two stitches have that thread's palette
// entry, number - 1, as their colour.
struct ColouredSegment {
    GenericStitchClient client{8};
    PathSeg* segment = new PathSeg;
    ColouredSegment(PaletteWindow& t, int number) {
        if (number > 0) {
            PList<PSetting*> settings;
            settings.add(new ThreadSetting(&gSegmentColor, ThreadIdentifier{number}));
            client.setSettingList(settings);
            freeSettingList(settings);
        }
        segment->addStitchClient(&client);
        segment->setVirtualNeedle(number);
        const auto colour = static_cast<uint8_t>(number > 0 ? number - 1 : 0);
        segment->setStitches({PStitch(0, 0, PSF_Normal, colour), PStitch(10, 0, PSF_Normal, colour)});
        t.design().addSegment(std::unique_ptr<GenericSegment>(segment));
    }
    int number() const {
        const PSetting* s = client.getSetting(gSegmentColor);
        return s ? s->getThreadIdentifier().needle : 0;
    }
    std::vector<int> colours() const {
        std::vector<int> c;
        for (const PStitch& st : segment->getStitches()) c.push_back(st.getColor());
        return c;
    }
};

TEST(SetThread, APaletteColourChangesOnlyTheSegmentsThreadAndItsOutlineAndStitchesShowIt) {
    // Palette index p is needle number p + 1 on the setting and the segment,
    // and colour p on the stitches: the outline and the stitches are drawn
    // in the thread the setting names.
    const struct { int from, index; } cases[] = {{1, 3}, {4, 0}, {2, 1}, {5, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "needle " << c.from << " to index " << c.index);
        PaletteWindow t(5);
        ColouredSegment s(t, c.from);
        PSetThreadCmd cmd(t.window, s.segment, &s.client, c.index, GColor(RGB(10 * c.index, 100, 200)));
        EXPECT_EQ(cmd.getAppendCommand(), nullptr);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round ? "redo" : "execute");
            EXPECT_EQ(cmd.execute(), 1);
            EXPECT_EQ(s.number(), c.index + 1);
            EXPECT_EQ(s.segment->getVirtualNeedle(), c.index + 1);
            EXPECT_EQ(PFilterMap::getThread(s.segment), c.index) << "the outline's palette entry";
            EXPECT_EQ(s.colours(), (std::vector<int>{c.index, c.index}));
            EXPECT_EQ(t.design().getPalette().length(), 5);
            EXPECT_EQ(cmd.undo(), 1);
            EXPECT_EQ(s.number(), c.from);
            EXPECT_EQ(s.segment->getVirtualNeedle(), c.from);
            EXPECT_EQ(s.colours(), (std::vector<int>{c.from - 1, c.from - 1}));
            EXPECT_EQ(t.design().getPalette(), numberedPalette(5));
        }
    }
}

TEST(SetThread, ANewColourOnFiveThreadsAddsASixthAsNeedleSixUndoneAndRedone) {
    PaletteWindow t(5);
    ColouredSegment s(t, 2);
    PSetThreadCmd cmd(t.window, s.segment, &s.client, -1, GColor(RGB(1, 2, 3)));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "redo" : "execute");
        EXPECT_EQ(cmd.execute(), 1);
        EXPECT_EQ(cmd.getNeedle(), 5);
        EXPECT_EQ(s.number(), 6);
        EXPECT_EQ(s.segment->getVirtualNeedle(), 6);
        EXPECT_EQ(s.colours(), (std::vector<int>{5, 5})) << "the sixth thread, palette entry 5";
        ASSERT_EQ(t.design().getPalette().length(), 6);
        EXPECT_EQ(t.design().getPalette()[5].colour, RGB(1, 2, 3));
        EXPECT_TRUE(t.barInStep());
        EXPECT_EQ(t.bar->getCurrentNeedle(), 5) << "the new needle is the current one";

        EXPECT_EQ(cmd.undo(), 1);
        EXPECT_EQ(s.number(), 2);
        EXPECT_EQ(s.segment->getVirtualNeedle(), 2);
        EXPECT_EQ(s.colours(), (std::vector<int>{1, 1}));
        EXPECT_EQ(t.design().getPalette(), numberedPalette(5));
        EXPECT_TRUE(t.barInStep());
    }
}

TEST(SetThread, AClientWithoutAThreadSettingStillAppendsAndKeepsNoSetting) {
    PaletteWindow t(2);
    ColouredSegment s(t, 0);
    PSetThreadCmd cmd(t.window, s.segment, &s.client, -1, GColor(RGB(1, 2, 3)));
    EXPECT_EQ(cmd.getOldThread().needle, -1);
    EXPECT_EQ(cmd.execute(), 1);
    EXPECT_EQ(s.number(), 0) << "no setting appears";
    EXPECT_EQ(t.design().getPalette().length(), 3);
    EXPECT_EQ(cmd.undo(), 1);
    EXPECT_EQ(t.design().getPalette().length(), 2);
}

TEST(SetThread, WithoutANeedleBarANewColourChangesNothing) {
    PaletteWindow t(2);
    ColouredSegment s(t, 1);
    outlineSeams().needleBar = nullptr;
    PSetThreadCmd cmd(t.window, s.segment, &s.client, -1, GColor(RGB(1, 2, 3)));
    EXPECT_EQ(cmd.execute(), 0);
    EXPECT_EQ(s.number(), 1);
    EXPECT_EQ(s.segment->getVirtualNeedle(), 1);
    EXPECT_EQ(t.design().getPalette().length(), 2);
}

TEST(ThreadCmd, TheReplaceFormSwapsOneThreadAndKeepsTheLength) {
    PaletteWindow t(3);
    const ThreadProperty navy(RGB(0, 0, 128), "Navy");
    PThreadCmd cmd(t.window, t.bar, t.design().getPalette()[1], navy, 1);
    EXPECT_EQ(cmd.execute(), 1);
    EXPECT_EQ(t.design().getPalette()[1], navy);
    EXPECT_EQ(t.design().getPalette().length(), 3);
    EXPECT_TRUE(t.barInStep());
    EXPECT_EQ(cmd.undo(), 1);
    EXPECT_EQ(t.design().getPalette(), numberedPalette(3));
    EXPECT_TRUE(t.barInStep());

    PThreadCmd noBar(t.window, nullptr, navy);
    EXPECT_EQ(noBar.execute(), 0);
    EXPECT_EQ(noBar.undo(), 0);
}

TEST(ThreadCmd, TheAddFormUndoesToTheBarsViewAtItsMaking) {
    PaletteWindow t(3);
    t.bar->selectNeedle(2);
    PThreadCmd cmd(t.window, t.bar, ThreadProperty(RGB(4, 4, 4)));
    t.bar->selectNeedle(1);  // after the making: not what undo gives back
    EXPECT_EQ(cmd.execute(), 1);
    EXPECT_EQ(t.design().getPalette().length(), 4);
    EXPECT_EQ(cmd.undo(), 1);
    EXPECT_EQ(t.bar->getCurrentNeedle(), 2);
    EXPECT_EQ(t.design().getPalette(), numberedPalette(3));
    EXPECT_TRUE(t.barInStep());
}

}  // namespace
