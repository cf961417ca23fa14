// Machine commands on stitches: one stitch with its colour block, every
// selected stitch, a stitch inserted with a command, and the stitch layer's
// menu ids that make them.
#include "app/editcmds/tests/EditFixture.h"
#include "designwin/StitchSeams.h"
#include "fosmere/DesignRecords.h"
#include "fosmere/PStcSelection.h"
#include "kestrow/PMenu.h"
#include "stitchedit/StitchCommandCmds.h"
#include "stitchedit/StitchCommandTable.h"
#include "stitchedit/StitchLayerCommands.h"
#include "win32/menu.h"
#include <functional>
#include <gtest/gtest.h>

using edittest::EditFixture;

namespace {

// One stitch segment in two colour blocks: stitches 0-2 thread 0, a colour
// change to thread 1 at 3, then 4-5 thread 1.
struct CommandFixture : EditFixture {
    CommandFixture() : EditFixture(0) {
        design().getPalette().clear();
        for (const char* name : {"red", "green", "blue"})
            design().getPalette().add(ThreadProperty{0x0000FF, name, "1"});
        std::vector<PStitch> s;
        for (int i = 0; i < 6; ++i) s.emplace_back(static_cast<int16_t>(10 * i), 0, PSF_Normal, i < 3 ? 0 : 1);
        s[3].setFlags(PSF_ColorChange);
        auto seg = std::make_unique<PStitchSeg>(s);
        seg->setName("s0");
        design().addSegment(std::move(seg));
        design().updateStitchDesign();
        w->setStitchMode(1);
    }
    PStcDesign& list() { return w->getStcDesign(); }
    PStcNode* node(int i) { return list().getStitchNode(i); }
    std::vector<int> flags() {
        std::vector<int> r;
        for (const PStitch& s : list().stitches()) r.push_back(s.getFlags());
        return r;
    }
    std::vector<int> colours() {
        std::vector<int> r;
        for (const PStitch& s : list().stitches()) r.push_back(s.getColor());
        return r;
    }
};

TEST(MachineCommandTable, SetAndInsertIdsShareOneFlagCode) {
    struct Row {
        int set, insert, flags, head;
    };
    for (const Row& r : {Row{701, 801, 0, 0}, Row{706, 806, 1, 0}, Row{713, 813, 20, 0}, Row{716, 814, 20, 1},
                         Row{727, 818, 37, 0}, Row{731, 825, 17, 0}, Row{742, 836, 48, 0}, Row{743, 837, 23, 0}}) {
        const StitchCommandEntry* byset = stitchCommandBySetId(r.set);
        ASSERT_NE(byset, nullptr) << r.set;
        EXPECT_EQ(byset, stitchCommandByInsertId(r.insert)) << r.set;
        EXPECT_EQ(byset->flags, r.flags) << r.set;
        EXPECT_EQ(byset->head, r.head) << r.set;
    }
    for (int none : {700, 714, 715, 720, 723, 744, 800, 838, 901}) {
        EXPECT_EQ(stitchCommandBySetId(none), nullptr) << none;
        EXPECT_EQ(stitchCommandByInsertId(none), nullptr) << none;
    }
}

TEST(StitchCommand, AColourChangeMadeNormalRecoloursItsBlockAndUndoRestores) {
    CommandFixture f;
    const std::vector<PStitch> before = f.list().getStitches();
    f.run(new PStitchCommandCmd(f.w, f.node(3), 701));
    EXPECT_EQ(f.flags(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.colours(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.seg(0)->isStitchesModified(), 1);
    // The segment's own stitches hold the change: a rebuilt list keeps it.
    f.design().updateStitchDesign();
    EXPECT_EQ(f.colours(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    for (int round = 0; round < 3; ++round) {
        f.log().undo();
        EXPECT_EQ(f.list().getStitches(), before);
        EXPECT_EQ(f.seg(0)->isStitchesModified(), 0);
        f.design().updateStitchDesign();
        EXPECT_EQ(f.list().getStitches(), before);
        f.log().execute();
        EXPECT_EQ(f.colours(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    }
}

TEST(StitchCommand, ThreadIdsAndDropSequinHeads) {
    CommandFixture f;
    // A thread change on the colour change recolours its block up to the end.
    f.run(new PStitchCommandCmd(f.w, f.node(3), kThreadCommandBase + 2));
    EXPECT_EQ(f.colours(), (std::vector<int>{0, 0, 0, 2, 2, 2}));
    f.run(new PStitchCommandCmd(f.w, f.node(1), 713));
    f.run(new PStitchCommandCmd(f.w, f.node(2), 716));
    EXPECT_EQ(f.list().stitches()[1].getFlags(), 20);
    EXPECT_EQ(f.list().stitches()[1].variant, 0);
    EXPECT_EQ(f.list().stitches()[2].getFlags(), 20);
    EXPECT_EQ(f.list().stitches()[2].variant, 1);
    // Chenille keeps its data word and colour.
    f.run(new PStitchCommandCmd(f.w, f.node(4), 730, 77, 1));
    EXPECT_EQ(f.list().stitches()[4].getFlags(), 15);
    EXPECT_EQ(f.list().stitches()[4].getData(), 77);
    EXPECT_EQ(f.list().stitches()[4].getColor(), 1);
    // The first stitch has no previous colour: nothing is recoloured.
    f.run(new PStitchCommandCmd(f.w, f.node(0), 702));
    EXPECT_EQ(f.colours(), (std::vector<int>{0, 0, 0, 2, 1, 2}));
    EXPECT_EQ(f.list().stitches()[0].getFlags(), 4);
    f.log().undo();
    // A node of no design changes nothing and is not logged.
    PStcDesign elsewhere;
    const std::vector<PStitch> now = f.list().getStitches();
    f.run(new PStitchCommandCmd(f.w, elsewhere.add(PStitch(1, 1)), 702));
    EXPECT_EQ(f.list().getStitches(), now);
    f.log().undo();
    EXPECT_EQ(f.list().stitches()[4].getFlags(), 0);
    EXPECT_EQ(f.list().stitches()[4].getData(), 0);
}

TEST(MultiStitchCommand, EverySelectedStitchOneUndoAndUnknownIdsRefused) {
    CommandFixture f;
    f.seg(0)->markStitchesModified(1);  // edited by hand before: stays so after undo
    const std::vector<PStitch> before = f.list().getStitches();
    PStcSelection sel(f.list());
    for (int i : {4, 1, 5}) sel.add(f.node(i));
    f.run(new PMultiStitchCommandCmd(f.w, sel, 706));
    EXPECT_EQ(f.flags(), (std::vector<int>{0, 1, 0, 2, 1, 1}));
    EXPECT_EQ(f.colours(), (std::vector<int>{0, 0, 0, 1, 1, 1}));  // no recolouring
    f.log().undo();
    EXPECT_EQ(f.list().getStitches(), before);
    EXPECT_EQ(f.seg(0)->isStitchesModified(), 1);
    for (int refused : {kThreadCommandBase, 801, 720}) {
        f.run(new PMultiStitchCommandCmd(f.w, sel, refused));
        EXPECT_EQ(f.list().getStitches(), before) << refused;
    }
}

TEST(StitchAddByMenu, InsertsAfterTheStitchAndUndoRemovesIt) {
    CommandFixture f;
    const std::vector<PStitch> before = f.list().getStitches();
    f.run(new PStitchAddCmdByMenu(f.w, 804, f.node(1), 0));
    ASSERT_EQ(f.list().getStcNumber(), 7);
    EXPECT_EQ(f.flags(), (std::vector<int>{0, 0, 6, 0, 2, 0, 0}));
    EXPECT_EQ(f.list().stitches()[2].getPoint(), f.list().stitches()[1].getPoint());
    f.design().updateStitchDesign();
    EXPECT_EQ(f.list().getStcNumber(), 7);
    f.log().undo();
    EXPECT_EQ(f.list().getStitches(), before);
    f.design().updateStitchDesign();
    EXPECT_EQ(f.list().getStitches(), before);

    // An inserted colour change recolours up to the next one; a colour
    // parameter goes only to the codes that carry one.
    f.run(new PStitchAddCmdByMenu(f.w, kThreadCommandBase + 2, f.node(0), 0));
    EXPECT_EQ(f.flags(), (std::vector<int>{0, 2, 0, 0, 2, 0, 0}));
    EXPECT_EQ(f.colours(), (std::vector<int>{0, 2, 2, 2, 1, 1, 1}));
    f.log().undo();
    EXPECT_EQ(f.list().getStitches(), before);
    f.run(new PStitchAddCmdByMenu(f.w, 825, f.node(4), 5, 2));
    EXPECT_EQ(f.list().stitches()[5].getFlags(), 17);
    EXPECT_EQ(f.list().stitches()[5].getData(), 5);
    EXPECT_EQ(f.list().stitches()[5].getColor(), 2);
}

TEST(StitchLayerCommands, MenuIdsMakeOneLoggedCommand) {
    CommandFixture f;
    PchWin* w = f.w;
    const std::vector<PStitch> before = f.list().getStitches();
    // With a selection, Slow is one command for all of it.
    auto* sel = new PStcSelection(f.list());
    for (int i : {0, 2}) sel->add(f.node(i));
    w->setStcSelection(sel);
    EXPECT_EQ(stitchedit::runStitchLayerCommand(w, 702, 0), 1);
    EXPECT_EQ(f.flags(), (std::vector<int>{4, 0, 4, 2, 0, 0}));
    f.log().undo();
    EXPECT_EQ(f.list().getStitches(), before);
    // Chenille parameters travel as low and high words.
    w->setStcSelection(nullptr);
    w->setCurrentStitch(5);
    EXPECT_EQ(stitchedit::runStitchLayerCommand(w, 729, (1L << 16) | 40), 1);
    EXPECT_EQ(f.list().stitches()[5].getData(), 40);
    EXPECT_EQ(f.list().stitches()[5].getColor(), 1);
    f.log().undo();
    // Thread ids: 900 + n is handled, 900 + n + 1 is not; on a colour change
    // the existing one takes the thread.
    w->setCurrentStitch(3);
    EXPECT_EQ(stitchedit::runStitchLayerCommand(w, 900 + 3, 0), 1);
    EXPECT_EQ(f.colours(), (std::vector<int>{0, 0, 0, 2, 2, 2}));
    EXPECT_EQ(stitchedit::runStitchLayerCommand(w, 900 + 4, 0), 0);
    f.log().undo();
    // Before a colour change the next stitch takes it; elsewhere one is
    // inserted; the last stitch has no next and answers 0.
    w->setCurrentStitch(2);
    EXPECT_EQ(stitchedit::runStitchLayerCommand(w, 901, 0), 1);
    EXPECT_EQ(f.list().getStcNumber(), 6);
    EXPECT_EQ(f.colours(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    f.log().undo();
    w->setCurrentStitch(0);
    EXPECT_EQ(stitchedit::runStitchLayerCommand(w, 902, 0), 1);
    EXPECT_EQ(f.list().getStcNumber(), 7);
    f.log().undo();
    w->setCurrentStitch(5);
    EXPECT_EQ(stitchedit::runStitchLayerCommand(w, 901, 0), 0);
    EXPECT_EQ(f.list().getStitches(), before);
    // Delete Group needs a selection.
    EXPECT_EQ(stitchedit::runStitchLayerCommand(w, 231, 0), 0);
    EXPECT_EQ(f.list().getStcNumber(), 6);
}

TEST(StitchLayerCommands, ReachTheWindowThroughItsCommandEventsInStitchModeOnly) {
    CommandFixture f;
    stitchedit::installStitchLayerCommands();
    f.w->setCurrentStitch(1);
    f.w->setStitchMode(0);
    PEvent e(f.w, WM_COMMAND, 707, 0);
    f.w->processCommandEvent(e);
    EXPECT_EQ(f.list().stitches()[1].getFlags(), 0);
    f.w->setStitchMode(1);
    f.w->setCurrentStitch(1);
    f.w->processCommandEvent(e);
    EXPECT_EQ(f.list().stitches()[1].getFlags(), PSF_Trim);
    stitchSeams().layerCommand = nullptr;
    stitchSeams().handlesLayerCommand = nullptr;
}

}  // namespace

namespace {

TEST(StitchLayerCommands, TheStitchMenuOffersWhatTheLayerCarriesOut) {
    // The pattern saves want a selection without gaps.
    struct Case {
        std::vector<int> selected;
        std::vector<int> offered, greyed;
    };
    const Case cases[] = {
        // Without a selection Insert Stitch (a pop-up, id -1) leads to
        // Before and After.
        {{}, {222, -1, 237, 722, 723}, {721}},
        {{1}, {226, 227, 228, 229, 233, 235, 231, 238, 239, 222, 237, 722, 723}, {-1, 721}},
        {{1, 2}, {226, 227, 228, 229, 233, 235, 231, 238, 239, 222, 237, 722, 723}, {-1, 721}},
        {{1, 4}, {226, 227, 228, 229, 233, 235, 231, 222, 237, 722, 723}, {238, 239, -1, 721}},
    };
    for (const Case& c : cases) {
        CommandFixture f;
        stitchedit::installStitchLayerCommands();
        if (!c.selected.empty()) {
            auto* sel = new PStcSelection(f.list());
            for (int i : c.selected) sel->add(f.node(i));
            f.w->setStcSelection(sel);
        }
        f.w->setCurrentStitch(1);
        ASSERT_EQ(f.w->showStitchMenu(), 1);
        HMENU popup = f.w->getPopupMenu().getSubMenu(0);
        std::vector<int> offered, greyed;
        for (int pos = 0; pos < GetMenuItemCount(popup); ++pos) {
            const int id = static_cast<int>(GetMenuItemID(popup, pos));
            if (id == 0) continue;  // the separator
            const bool grey = (GetMenuState(popup, static_cast<UINT>(pos), MF_BYPOSITION) & MF_GRAYED) != 0;
            (grey ? greyed : offered).push_back(id);
            // An offered pop-up offers its rows.
            if (HMENU sub = GetSubMenu(popup, pos); sub && !grey)
                for (int row = 0; row < GetMenuItemCount(sub); ++row)
                    EXPECT_EQ(GetMenuState(sub, static_cast<UINT>(row), MF_BYPOSITION) & MF_GRAYED, 0u)
                        << GetMenuItemID(sub, row);
        }
        EXPECT_EQ(offered, c.offered) << c.selected.size();
        // Insert Stitch (a pop-up) and the Saurer parameters stay grey.
        EXPECT_EQ(greyed, c.greyed) << c.selected.size();
        stitchSeams().layerCommand = nullptr;
        stitchSeams().handlesLayerCommand = nullptr;
    }
}

}  // namespace

namespace {

// A stitch's own segments hold what a command does: the list made again
// from them shows it. Two segments in threads 0 and 1: the connection
// between them is a colour change and a jump.
TEST(StitchCommand, ConnectionStitchesKeepTheirCommandsUnlessAColourChangeTakesAnotherThread) {
    EditFixture f(0);
    f.design().getPalette().clear();
    for (const char* name : {"red", "green", "blue"}) f.design().getPalette().add(ThreadProperty{0x0000FF, name, "1"});
    for (int k = 0; k < 2; ++k) {
        auto s = std::make_unique<PStitchSeg>(
            std::vector<PStitch>{PStitch(static_cast<int16_t>(20 * k), 0, PSF_Normal, static_cast<uint8_t>(k)),
                                 PStitch(static_cast<int16_t>(20 * k + 5), 0, PSF_Normal, static_cast<uint8_t>(k))});
        f.design().addSegment(std::move(s));
    }
    f.design().updateStitchDesign();
    f.w->setStitchMode(1);
    PStcDesign& list = f.w->getStcDesign();
    ASSERT_EQ(list.getStcNumber(), 6);
    ASSERT_TRUE(list.stitches()[2].isColorChange());
    ASSERT_TRUE(list.stitches()[3].isJump());
    const std::vector<PStitch> before = list.getStitches();
    auto colours = [&] {
        std::vector<int> r;
        for (const PStitch& s : list.stitches()) r.push_back(s.getColor());
        return r;
    };

    f.run(new PStitchCommandCmd(f.w, list.getStitchNode(3), 707));
    EXPECT_EQ(list.getStitches(), before);
    PStcSelection sel(list);
    for (int i : {1, 3}) sel.add(list.getStitchNode(i));
    f.run(new PMultiStitchCommandCmd(f.w, sel, 706));
    EXPECT_TRUE(list.stitches()[1].isJump());
    f.design().updateStitchDesign();
    EXPECT_TRUE(list.stitches()[1].isJump()) << "the segment holds it";
    f.log().undo();
    f.design().updateStitchDesign();
    EXPECT_EQ(list.getStitches(), before);

    f.run(new PStitchCommandCmd(f.w, list.getStitchNode(2), kThreadCommandBase + 2));
    EXPECT_EQ(colours(), (std::vector<int>{0, 0, 2, 2, 2, 2}));
    f.design().updateStitchDesign();
    EXPECT_EQ(colours(), (std::vector<int>{0, 0, 2, 2, 2, 2}));
    f.log().undo();
    f.design().updateStitchDesign();
    EXPECT_EQ(list.getStitches(), before);

    // Made normal, the colour change goes: the segment after it takes the
    // first thread, every stitch of it, and undo gives the thread back.
    f.run(new PStitchCommandCmd(f.w, list.getStitchNode(2), 701));
    EXPECT_EQ(colours(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    f.design().updateStitchDesign();
    EXPECT_EQ(colours(), (std::vector<int>{0, 0, 0, 0, 0}));
    f.log().undo();
    f.design().updateStitchDesign();
    EXPECT_EQ(list.getStitches(), before);
}

}  // namespace

namespace {

// A drop-sequin command carries its sequin onto the stitch it sets or
// inserts, on one stitch or every selected one; undo gives the stitches
// back as they were.
TEST(StitchCommand, ADropSequinCarriesItsSequinAndUndoRestores) {
    const StitchSequinParams sequin{3, 30, 30, 6, 2, 0, 35};
    struct Case {
        const char* name;
        std::function<PCommand*(CommandFixture&)> make;
        int at;  // the stitch that carries the sequin
    };
    const Case cases[] = {
        {"one stitch", [&](CommandFixture& f) { return new PStitchCommandCmd(f.w, f.node(1), 716, sequin); }, 1},
        {"selection",
         [&](CommandFixture& f) {
             PStcSelection selection(f.list());
             selection.add(f.node(4));
             return new PMultiStitchCommandCmd(f.w, selection, 713, sequin);
         },
         4},
        {"inserted", [&](CommandFixture& f) { return new PStitchAddCmdByMenu(f.w, 814, f.node(1), 1, sequin); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandFixture f;
        const std::vector<PStitch> before = f.list().getStitches();
        f.run(c.make(f));
        const PStitch& s = f.list().stitches()[static_cast<size_t>(c.at)];
        EXPECT_EQ(s.getFlags(), PSF_DropSequin);
        EXPECT_EQ(s.getSequinShape(), 3);
        EXPECT_EQ(s.getSequinXRadius(), 30);
        EXPECT_EQ(s.getSequinYRadius(), 30);
        EXPECT_EQ(s.getSequinHoleRadius(), 6);
        EXPECT_EQ(s.getSequinNeedle(), 2);
        EXPECT_EQ(s.getSequinIsProportionalResize(), 0);
        EXPECT_EQ(s.getSequinAngle(), 35);
        // The segment's own stitches hold it: a rebuilt list keeps it.
        f.design().updateStitchDesign();
        EXPECT_EQ(f.list().stitches()[static_cast<size_t>(c.at)].getSequinXRadius(), 30);
        f.log().undo();
        EXPECT_EQ(f.list().getStitches(), before);
    }
}

}  // namespace
namespace {

// A command added after a connection stitch joins the segment whose end it
// stands on, in that segment's thread: after the colour change it ends the
// first segment, after the jump it leads the second. Neither segment moves,
// and the list made again from the segments is the list the command left.
TEST(StitchAdd, AfterAConnectionStitchTheNewStitchJoinsTheSegmentItStandsOn) {
    struct Case {
        int after;
        std::vector<int> flags;
    };
    for (const Case& c : {Case{2, {0, 0, 20, 2, 1, 0, 0}}, Case{3, {0, 0, 2, 1, 20, 0, 0}}}) {
        SCOPED_TRACE(c.after);
        EditFixture f(0);
        f.design().getPalette().clear();
        for (const char* name : {"red", "green"}) f.design().getPalette().add(ThreadProperty{0x0000FF, name, "1"});
        for (int k = 0; k < 2; ++k)
            f.design().addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{
                PStitch(static_cast<int16_t>(20 * k), 0, PSF_Normal, static_cast<uint8_t>(k)),
                PStitch(static_cast<int16_t>(20 * k + 5), 0, PSF_Normal, static_cast<uint8_t>(k))}));
        f.design().updateStitchDesign();
        f.w->setStitchMode(1);
        PStcDesign& list = f.w->getStcDesign();
        const std::vector<PStitch> before = list.getStitches();
        f.run(new PStitchAddCmdByMenu(f.w, 814, list.getStitchNode(c.after), 1, StitchSequinParams{1, 20, 20, 4, 1}));
        const std::vector<PStitch> live = list.getStitches();
        std::vector<int> flags;
        for (const PStitch& s : live) flags.push_back(s.getFlags());
        EXPECT_EQ(flags, c.flags);
        f.design().updateStitchDesign();
        EXPECT_EQ(list.getStitches(), live) << "the segments hold what the list shows";
        EXPECT_EQ(f.seg(0)->getStitches().front().x, 0);
        EXPECT_EQ(f.seg(1)->getStitches().back().x, 25);
        f.log().undo();
        f.design().updateStitchDesign();
        EXPECT_EQ(list.getStitches(), before);
    }
}

}  // namespace
