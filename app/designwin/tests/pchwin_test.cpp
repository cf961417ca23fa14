// The stitch layer: the current stitch and its messages, the needle that
// follows it, the 2x hit rule, stitch changes and the messages they send, and
// the selection it owns in every path.
#include "core/platform.h"
#include "corvane/UpdateMsg.h"
#include "designwin/PchWin.h"
#include "designwin/WindowKind.h"
#include "kestrow/PStringResManager.h"
#include "shell/Strings.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/corvane/RecordingDevice.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// The stitch layer over a stitch design of its own, in or out of stitch mode.
class StitchLayer : public PchWin {
public:
    StitchLayer() : PchWin(nullptr, "Stitches") {}
    const PStcDesign& getStcDesign() const override { return stitches; }
    PStcDesign& getStcDesign() override { return stitches; }
    PSubject& getStcSubject() override { return stitches; }
    int getStitchMode() override { return mode; }
    double getUnitFactor() override { return 1.0; }
    PString getFileName() override { return "Stitches"; }
    PString getDocumentName() override { return "Stitches"; }
    int getWindowType() override { return 2; }
    IStitchWin* getStitchWin() override { return this; }
    IOutlineWin* getOutlineWin() override { return nullptr; }
    UnifiedDesign* getUnifiedDesign() override { return nullptr; }
    PDesign* getDesign() override { return nullptr; }
    PathUserConsole* getPathUserConsole() override { return nullptr; }
    PathUserViewSet* getPathViewSet() override { return nullptr; }
    int askAngle(double&) override { return 0; }
    void resetPickState() override {}
    void update(PSubject*, const PUpdateMessage&) override {}
    PString getObserverName() override { return "StitchLayer"; }

    int isStcLocked(int index) override { return locked.count(index) ? 1 : 0; }

    VorStcDesign stitches;
    int mode = 1;
    std::set<int> locked;
};

// Another observer of the stitch design: hears what the layer sends.
struct Listener : PObserver {
    std::vector<int> ids, indices;
    void update(PSubject*, const PUpdateMessage& m) override {
        ids.push_back(m.getMessageId());
        indices.push_back(dynamic_cast<const PchUpdateMsg&>(m).getStitchIndex());
    }
    PString getObserverName() override { return "listener"; }
};

struct Fixture {
    StitchLayer win;
    Listener heard;
    Fixture() {
        for (int i = 0; i < 10; ++i)
            win.stitches.add(PStitch(static_cast<int16_t>(10 * i), 0, PSF_Normal, static_cast<uint8_t>(i / 4)));
        win.stitches.attach(&win);
        win.stitches.attach(&heard);
    }
    ~Fixture() {
        win.stitches.detach(&heard);
        win.stitches.detach(&win);
    }
};

// A set of indices that lives until the end of the full expression.
const PIndexSelection* ix(std::initializer_list<int> l, PIndexSelection&& s = PIndexSelection()) {
    for (int i : l) s.add(i);
    return &s;
}

TEST(StitchLayer, TheCurrentStitchMovesTellsAndTakesTheNeedleAlong) {
    Fixture f;
    f.win.setCurrentStitch(5);
    EXPECT_EQ(f.win.getAnchorStitch(), 5);  // the first move sets the anchor too
    EXPECT_EQ(f.heard.ids, (std::vector<int>{100}));
    EXPECT_EQ(f.heard.indices[0], 5);
    EXPECT_EQ(f.win.getCurrentNeedle(), 1);
    f.win.setCurrentStitch(5);  // no change, no message
    f.win.setCurrentStitch(9);
    EXPECT_EQ(f.win.getAnchorStitch(), 5);
    EXPECT_EQ(f.win.getCurrentNeedle(), 2);
    f.win.setCurrentStitch(40);  // no stitch there: stored, nothing sent, needle stays
    EXPECT_EQ(f.win.getCurrentStitch(), 40);
    EXPECT_EQ(f.heard.ids.size(), 2u);
    EXPECT_EQ(f.win.getCurrentNeedle(), 2);
    f.win.setCurrentStitchNode(f.win.stitches.getStitchNode(2));
    EXPECT_EQ(f.win.getCurrentStitch(), 2);
}

TEST(StitchLayer, TheCurrentStitchWinsWithinTwiceTheTolerance) {
    Fixture f;
    f.win.setCurrentStitch(3);  // at (30, 0)
    struct Case {
        DPoint p;
        int hit;
    };
    // Tolerance 2: the current stitch within less than 4, else the design's
    // nearest within 2.
    const Case cases[] = {{{33.9, 0}, 3}, {{34, 0}, -1}, {{38.5, 0}, 4}, {{26.5, 0}, 3}, {{55, 0}, -1}};
    for (const Case& c : cases) {
        PStcNode* n = f.win.hitStitch(c.p, 2);
        EXPECT_EQ(n ? f.win.stitches.find(n) : -1, c.hit) << c.p.x;
    }
}

TEST(StitchLayer, StitchChangesSendWhatTheyChanged) {
    Fixture f;
    PStcNode* n = f.win.stitches.getStitchNode(4);
    struct Case {
        int flags;
        int sent;
    };
    const Case cases[] = {{PSF_Trim, 106}, {PSF_Normal, 106}, {PSF_Jump, 104}, {PSF_Slow, 104}, {PSF_ColorChange, 106}};
    for (const Case& c : cases) {
        f.heard.ids.clear();
        f.win.setStitchFlags(n, 4, c.flags, 0, 0);
        EXPECT_EQ(f.heard.ids, (std::vector<int>{c.sent})) << c.flags;
        EXPECT_EQ(n->getStitch().getFlags(), c.flags);
    }
    f.heard.ids.clear();
    EXPECT_EQ(f.win.insertStitchNode(f.win.stitches.getStitchNode(0), 3), 1);
    EXPECT_EQ(f.win.stitches.getNumStitches(), 11);
    EXPECT_EQ(f.win.insertStitchNode(nullptr, 3), 0);
    EXPECT_EQ(f.win.removeStitchAt(3), 1);
    EXPECT_EQ(f.win.stitches.getNumStitches(), 10);
    EXPECT_EQ(f.heard.ids, (std::vector<int>{106, 106}));
}

TEST(StitchLayer, TheLayerOwnsEverySelectionHandedToIt) {
    Fixture f;
    f.win.selectStitchIndices(ix({5, 6, 7}));
    ASSERT_NE(f.win.getStitchSelection(), nullptr);
    EXPECT_EQ(f.win.isSelectionConsecutive(), 1);
    PStcSelection* kept = f.win.getStitchSelection();
    // An equal selection keeps the present object; the new one is deleted
    // (AddressSanitizer sees a leak or a double free otherwise).
    auto* equal = new PStcSelection(f.win.stitches);
    for (int i : {7, 5, 6}) equal->add(f.win.stitches.getStitchNode(i));
    f.win.setStcSelection(equal);
    EXPECT_EQ(f.win.getStitchSelection(), kept);
    f.win.setStcSelection(kept);  // the same object: nothing happens
    EXPECT_EQ(f.win.getStitchSelection(), kept);
    f.win.addToStitchSelection(ix({9, -1, 50}));
    EXPECT_EQ(f.win.getStitchSelection()->getNumStcItems(), 4);
    EXPECT_EQ(f.win.isSelectionConsecutive(), 0);
    f.win.selectStitchIndices(ix({5, 7}));
    EXPECT_EQ(f.win.isSelectionConsecutive(), 0);

    // Outside stitch mode a handed selection is not kept but deleted, and
    // selecting by index builds none.
    f.win.mode = 0;
    f.win.setStcSelection(new PStcSelection(f.win.stitches));
    EXPECT_EQ(f.win.getStitchSelection(), nullptr);
    f.win.selectStitchIndices(ix({1, 2}));
    EXPECT_EQ(f.win.getStitchSelection(), nullptr);
    EXPECT_EQ(f.win.isSelectionConsecutive(), 0);
}

}  // namespace

namespace {

TEST(WindowKind, EachWindowAnswersForTheLayersItHas) {
    StitchLayer stitches;
    FakeDesignWin plain(nullptr, 0);
    struct Case {
        IDesignWin* window;
        int outline, stitch;
    };
    const Case cases[] = {{&stitches, 0, 1}, {&plain, 0, 0}, {nullptr, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(isOutlineWindow(c.window), c.outline);
        EXPECT_EQ(isStitchWindow(c.window), c.stitch);
    }
}

}  // namespace

namespace {

using platform::automation::expectMessageBox;
using platform::automation::shownMessageBoxes;

// A layer over stitches with the given flags, navigator made, the current
// stitch at start.
struct Navigated {
    StitchLayer win;
    PStcNavigator* nav;
    explicit Navigated(std::vector<int> flags, int start = 0) {
        getStringResManager()->setStringSource(shellstrings::getProgramString);
        for (size_t i = 0; i < flags.size(); ++i)
            win.stitches.add(PStitch(static_cast<int16_t>(10 * i), 0, static_cast<uint8_t>(flags[i])));
        nav = win.createStitchNavigator();
        win.setCurrentStitch(start);
    }
};

TEST(StitchNavigator, StepsStopAtTheEndsAndSkipLockedStitches) {
    struct Case {
        const char* name;
        int start;
        int (*move)(PStcNavigator&);
        std::set<int> locked;
        int answer, current;
    };
    const Case cases[] = {
        {"forward one", 3, [](PStcNavigator& n) { return n.forward(nullptr, 1, 0); }, {}, 4, 4},
        {"forward past a locked stitch", 3, [](PStcNavigator& n) { return n.forward(nullptr, 1, 0); }, {4}, 5, 5},
        {"forward at the end", 199, [](PStcNavigator& n) { return n.forward(nullptr, 1, 0); }, {}, -1, 199},
        {"100 from 50 before the end, last locked",
         149,
         [](PStcNavigator& n) { return n.forward(nullptr, 100, 0); },
         {199},
         -1,
         149},
        {"100 from 50 before the end", 149, [](PStcNavigator& n) { return n.forward(nullptr, 100, 0); }, {}, 199, 199},
        {"rewind at 0", 0, [](PStcNavigator& n) { return n.rewind(nullptr, 1, 0); }, {}, -1, 0},
        {"rewind ten", 15, [](PStcNavigator& n) { return n.rewind(nullptr, 10, 0); }, {}, 5, 5},
        {"to start", 15, [](PStcNavigator& n) { return n.toStart(nullptr, 0); }, {0, 1}, 2, 2},
        {"to end", 15, [](PStcNavigator& n) { return n.toEnd(nullptr, 0); }, {199}, 198, 198},
        {"next group", 3, [](PStcNavigator& n) { return n.nextGroup(nullptr, 10, 0); }, {}, 50, 50},
        {"next group from the last block",
         120,
         [](PStcNavigator& n) { return n.nextGroup(nullptr, 1, 0); },
         {},
         199,
         199},
        {"previous group", 120, [](PStcNavigator& n) { return n.previousGroup(nullptr, 1, 0); }, {}, 100, 100},
        {"next command", 3, [](PStcNavigator& n) { return n.nextCommand(nullptr, 0); }, {}, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> flags(200, PSF_Normal);
        flags[50] = PSF_ColorChange;
        flags[100] = PSF_ColorChange;
        Navigated n(flags, c.start);
        n.win.locked = c.locked;
        EXPECT_EQ(c.move(*n.nav), c.answer);
        EXPECT_EQ(n.win.getCurrentStitch(), c.current);
        EXPECT_EQ(n.nav->getCurrent(), c.current);
    }
    // A move takes the anchor along.
    Navigated n(std::vector<int>(10, PSF_Normal), 2);
    n.nav->forward(nullptr, 3, 0);
    EXPECT_EQ(n.win.getAnchorStitch(), 5);
    // Without stitches nothing moves and no marker is drawn.
    Navigated none({});
    RecordingDevice dc;
    for (int r : {none.nav->forward(&dc, 1, 0), none.nav->rewind(&dc, 1, 0), none.nav->toStart(&dc, 0),
                  none.nav->toEnd(&dc, 0), none.nav->highlight(&dc, 1), none.nav->nextGroup(&dc, 1, 0)})
        EXPECT_EQ(r, -1);
    EXPECT_TRUE(dc.figures().empty());
}

TEST(StitchNavigator, AHighlightBecomesASelectionWithoutEndStitches) {
    std::vector<int> flags(20, PSF_Normal);
    flags[6] = PSF_EndRewind;
    Navigated n(flags, 2);
    EXPECT_EQ(n.nav->highlight(nullptr, 3), 5);
    EXPECT_EQ(n.nav->highlight(nullptr, 3), 8);
    EXPECT_EQ(n.nav->isHighlighting(), 1);
    EXPECT_EQ(n.nav->getRangeStart(), 2);
    EXPECT_EQ(n.nav->getRangeEnd(), 8);
    EXPECT_EQ(n.nav->selectHighlighted(nullptr, 0), 1);
    ASSERT_NE(n.win.getStitchSelection(), nullptr);
    std::vector<int> selected;
    for (const auto& s : n.win.getStitchSelection()->getIndexedSortedStitches()) selected.push_back(s.index);
    EXPECT_EQ(selected, (std::vector<int>{2, 3, 4, 5, 7}));  // up to, not including, 8; never the end stitch
    EXPECT_EQ(n.win.getCurrentStitch(), 9);                  // one past the run
    EXPECT_EQ(n.nav->clearCommitted(), 1);
    EXPECT_EQ(n.win.getStitchSelection(), nullptr);
    EXPECT_EQ(n.nav->clearCommitted(), 0);

    // Nothing highlighted, and a run of end stitches only, are refused.
    expectMessageBox("", 0);
    EXPECT_EQ(n.nav->selectHighlighted(nullptr, 0), 0);
    EXPECT_EQ(shownMessageBoxes().back().text, "No stitches selected.");
    Navigated ends({PSF_EndRewind, PSF_EndRewind, PSF_EndRewind}, 0);
    ends.nav->highlight(nullptr, 1);
    expectMessageBox("", 0);
    EXPECT_EQ(ends.nav->selectHighlighted(nullptr, 0), 0);
    EXPECT_EQ(shownMessageBoxes().back().text, "Stitches are already selected. No new group was created.");
    EXPECT_EQ(ends.win.getStitchSelection(), nullptr);
}

TEST(StitchNavigator, TheTravelIsGreyedBackwardAndColouredForward) {
    // Stitches 10 apart along the top row, in the red thread; a colour
    // change at 20 takes the blue one.
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), grey = RGB(160, 160, 160);  // medium grey on white
    std::vector<int> flags(30, PSF_Normal);
    flags[20] = PSF_ColorChange;
    Navigated n(flags, 10);
    ThreadPalette palette;
    palette.add(ThreadProperty(red));
    palette.add(ThreadProperty(blue));
    n.win.stitches.setStcPalette(palette);
    for (int i = 20; i < 30; ++i) n.win.stitches.getStitchNode(i)->getStitch().color = 1;
    n.nav->setShowGrey(1);
    n.nav->setCurrentStitch(10);
    RasterDevice dc(300, 5, RGB(255, 255, 255));
    n.nav->forward(&dc, 15, 0);
    EXPECT_EQ(dc.pixel(120, 0), red);
    EXPECT_EQ(dc.pixel(225, 0), blue);
    EXPECT_EQ(dc.pixel(95, 0), RGB(255, 255, 255));  // behind where it started
    n.nav->rewind(&dc, 8, 0);
    EXPECT_EQ(n.nav->getMarkerIndex(), 17);
    EXPECT_EQ(dc.pixel(185, 0), grey);
    EXPECT_EQ(dc.pixel(120, 0), red);
}

TEST(StitchNavigator, TheMarkerAndTheBandsEraseThemselves) {
    // Stitches 60 pixels apart across a black picture, a jump at 3.
    StitchLayer win;
    for (int i = 0; i < 5; ++i)
        win.stitches.add(PStitch(static_cast<int16_t>(20 + 60 * i), 50, i == 3 ? PSF_Jump : PSF_Normal));
    PStcNavigator* nav = win.createStitchNavigator();
    nav->setCurrentStitch(2);
    RasterDevice dc(300, 100, RGB(0, 0, 0));
    const auto blank = dc.snapshot();

    nav->drawMarker(&dc);
    EXPECT_EQ(dc.pixel(140 + 8, 50), RGB(255, 255, 255));  // the cross
    EXPECT_EQ(dc.pixel(140, 50 + 8), RGB(255, 255, 255));
    EXPECT_EQ(dc.pixel(140 - 14, 50), RGB(255, 255, 255));  // the arrowhead behind the stitch
    nav->drawMarker(&dc);
    EXPECT_EQ(dc.snapshot(), blank);

    struct Case {
        int from, to;
        int drawn;  // x of a pixel the band covers, -1 for no band
    } cases[] = {{0, 2, 50}, {0, 2, 110}, {2, 4, -1}, {1, 1, -1}};
    for (const Case& c : cases) {
        nav->drawRange(&dc, c.from, c.to);
        if (c.drawn < 0)
            EXPECT_EQ(dc.snapshot(), blank) << c.from << "-" << c.to;
        else
            EXPECT_EQ(dc.pixel(c.drawn, 51), RGB(255, 255, 255)) << c.from << "-" << c.to;
        nav->drawRange(&dc, c.from, c.to);
        EXPECT_EQ(dc.snapshot(), blank);
    }
}

}  // namespace
