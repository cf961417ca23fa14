// The stitch layer: the current stitch and its messages, the needle that
// follows it, the 2x hit rule, stitch changes and the messages they send, and
// the selection it owns in every path.
#include "corvane/UpdateMsg.h"
#include "designwin/PchWin.h"
#include "designwin/WindowKind.h"
#include "testing/corvane/FakeDesignWin.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The stitch layer over a stitch design of its own, in or out of stitch mode.
class StitchLayer : public PchWin {
public:
    StitchLayer() : PchWin(nullptr, "Stitches") {}
    const VorStcDesign& getStcDesign() const override { return stitches; }
    VorStcDesign& getStcDesign() override { return stitches; }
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

    VorStcDesign stitches;
    int mode = 1;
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
    FakeDesignWin plain(nullptr);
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
