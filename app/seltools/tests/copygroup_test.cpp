// Duplicate: clicks drop copies that one command appends when the tool
// ends, Backspace takes back the last drop, typed repeats step from the
// first or the last position, unusable typed values build nothing, and a
// drop that cannot be made loses nothing made before it.
#include "app/seltools/tests/PowerFixture.h"
#include "designwin/PCanvas.h"
#include "editcmds/AddSegListCmd.h"
#include "kestrow/PInputEvent.h"
#include "ostrane/ostrane.h"
#include "seltools/CopyGroup.h"
#include "testing/corvane/RasterDevice.h"
#include <gtest/gtest.h>

using powertest::PowerFixture;

namespace {

std::string copygroupNamesInOrder(UnifiedDesign& d) {
    std::string r;
    for (int i = 0; i < d.numSegs(); ++i) r += (i ? " " : "") + d.segment(i)->getName().str();
    return r;
}

// A stitch segment whose copies run out: copying it fails once it has been
// copied `left` times.
class RationedSeg : public PStitchSeg {
public:
    RationedSeg(std::vector<PStitch> stitches, int* left) : PStitchSeg(std::move(stitches)), left_(left) {}
    std::unique_ptr<GenericSegment> copy() const override {
        if (*left_ <= 0) return nullptr;
        --*left_;
        return PStitchSeg::copy();
    }

private:
    int* left_;
};

// Two selected stitch segments (box 0..15 by 0..10, centre (7.5, 5)) and a
// current duplicate tool over them.
struct CopyFixture {
    explicit CopyFixture(int rightClickCurvePoint = 0) : f(2) {
        f.app.user.getUnitPreferences()->setMetric();
        selection = f.select({0, 1});
        tool = new CopyGroup(f.w->currentDesign(), selection, 0, rightClickCurvePoint, 1);
        f.w->setOwnedTool(tool);
        PTool* t = tool;
        f.app.setCurrentTool(t);
    }
    ~CopyFixture() { copygroup::repeatDialog() = nullptr; }
    int send(UINT code, const DPoint& at, int ctrl = 0) {
        PLocatorEvent e(f.w->getCanvas(), code, at, 0, ctrl, 0, 0, 0, 0);
        int produce = 0;
        tool->processEvent(e, produce);
        return produce;
    }
    int key(UINT message, int vk) {
        PEvent e(f.w->getCanvas(), message, static_cast<WPARAM>(vk), 0);
        int produce = 0;
        tool->processEvent(e, produce);
        return produce;
    }
    void click(const DPoint& at) {
        send(0x601, at);
        send(0x602, at);
        send(0x603, at);
    }
    std::unique_ptr<PCommand> take() {
        PEvent e;
        return std::unique_ptr<PCommand>(tool->makeCommand(e));
    }
    void run(std::unique_ptr<PCommand> c) {
        PCommand* raw = c.release();
        f.log().add(raw);
    }

    PowerFixture f;
    PSelection* selection = nullptr;
    CopyGroup* tool = nullptr;
};

TEST(CopyGroup, TwoClicksAndARightReleaseAppendTwoCopiesOfEachSegmentFirstClickFirst) {
    CopyFixture t;
    EXPECT_EQ(t.tool->getReferencePoint(), DPoint(7.5, 5));
    t.click(DPoint(107.5, 5));
    t.click(DPoint(207.5, 25));
    EXPECT_EQ(t.tool->dropCount(), 2u);
    // Nothing reaches the design before the tool ends.
    EXPECT_EQ(t.f.design().numSegs(), 2);
    EXPECT_EQ(t.send(0x605, DPoint(207.5, 25)), 1);
    auto command = t.take();
    auto* add = dynamic_cast<AddSegListCmd*>(command.get());
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->getSegments().length(), 4);
    t.run(std::move(command));
    EXPECT_EQ(copygroupNamesInOrder(t.f.design()), "s0 s1 s0 s1 s0 s1");
    EXPECT_EQ(PowerFixture::points(t.f.seg(2)), "100,0 105,5 100,10");
    EXPECT_EQ(PowerFixture::points(t.f.seg(3)), "110,0 115,5 110,10");
    EXPECT_EQ(PowerFixture::points(t.f.seg(4)), "200,20 205,25 200,30");
    // The originals are untouched: the copies are deep.
    EXPECT_EQ(PowerFixture::points(t.f.seg(0)), "0,0 5,5 0,10");
    t.f.log().undo();
    EXPECT_EQ(copygroupNamesInOrder(t.f.design()), "s0 s1");
}

TEST(CopyGroup, TheBitmapPreviewShowsAndErasesItselfAndARescaleRebuildsIt) {
    PowerFixture f(2);
    PSelection* selection = f.select({0, 1});
    auto* tool = new CopyGroup(f.w->currentDesign(), selection, 1, 0, 1);
    f.w->setOwnedTool(tool);
    // The tool learns its window from an event.
    PLocatorEvent e(f.w->getCanvas(), 0x601, DPoint(50, 50), 0, 0, 0, 0, 0, 0);
    int produce = 0;
    tool->processEvent(e, produce);
    RasterDevice raster(640, 480);
    raster.setWindow(-100, 300, 200, -100);
    const auto before = raster.snapshot();
    tool->drawPreview(raster, DPoint(100, 50));
    const auto shown = raster.snapshot();
    EXPECT_NE(shown, before) << "the picture shows";
    tool->drawPreview(raster, DPoint(100, 50));
    EXPECT_EQ(raster.snapshot(), before) << "drawn twice it is gone";
    // The picture was made at the window's scale; after a change of scale
    // it is made again at the scale of the device it is drawn on.
    const int small = [&] {
        tool->drawPreview(raster, DPoint(100, 50));
        const int n = raster.countNot(RGB(255, 255, 255));
        tool->drawPreview(raster, DPoint(100, 50));
        return n;
    }();
    tool->notifyScaleChanged();
    tool->drawPreview(raster, DPoint(100, 50));
    EXPECT_GT(raster.countNot(RGB(255, 255, 255)), small) << "rebuilt at the raster's larger scale";
    tool->drawPreview(raster, DPoint(100, 50));
    EXPECT_EQ(raster.snapshot(), before);
}

TEST(CopyGroup, TheStatusShowsTheOffsetFromTheBaseInTheUsersUnit) {
    CopyFixture t;
    t.send(0x601, DPoint(107.5, -45));
    EXPECT_STREQ(getStatusText(2), "X: 10.00 mm  Y: 5.00 mm  ");
    t.f.app.user.getUnitPreferences()->setImperial();
    t.send(0x601, DPoint(261.5, 5));
    EXPECT_STREQ(getStatusText(2), "X: 1.00 in  Y: 0.00 in  ");
}

TEST(CopyGroup, BackspaceTakesBackTheLastDropAndItsPositionStopsBeingTheBase) {
    CopyFixture t;
    // Backspace before any drop changes nothing.
    EXPECT_EQ(t.key(WM_KEYDOWN, 8), 0);
    t.click(DPoint(107.5, 5));
    t.click(DPoint(207.5, 5));
    EXPECT_EQ(t.key(WM_KEYDOWN, 8), 0);
    EXPECT_EQ(t.tool->dropCount(), 1u);
    EXPECT_EQ(t.tool->getBasePoint(), DPoint(107.5, 5));
    ASSERT_EQ(t.tool->getDropPoints().size(), 1u);
    t.key(WM_KEYDOWN, 8);
    EXPECT_EQ(t.tool->getBasePoint(), t.tool->getReferencePoint());
    // Finishing without drops hands over nothing.
    EXPECT_EQ(t.key(WM_KEYUP, 27), 1);
    EXPECT_EQ(t.take(), nullptr);
}

TEST(CopyGroup, EscKeepsTheDropsAndAChangedSelectionLosesThem) {
    {
        CopyFixture t;
        t.click(DPoint(107.5, 5));
        EXPECT_EQ(t.key(WM_KEYUP, 27), 1);
        auto command = t.take();
        ASSERT_NE(command, nullptr);
        t.run(std::move(command));
        EXPECT_EQ(t.f.design().numSegs(), 4);
    }
    {
        CopyFixture t;
        t.click(DPoint(107.5, 5));
        t.f.select({0});
        EXPECT_EQ(t.send(0x601, DPoint(0, 0)), 1);
        EXPECT_EQ(t.take(), nullptr);
        EXPECT_EQ(t.f.design().numSegs(), 2);
    }
}

TEST(CopyGroup, InRightClickCurvePointModeTheMiddleReleaseOrEnterFinishes) {
    for (bool enter : {false, true}) {
        CopyFixture t(1);
        t.click(DPoint(107.5, 5));
        EXPECT_EQ(t.send(0x605, DPoint(0, 0)), 0);
        EXPECT_EQ(enter ? t.key(WM_KEYUP, 13) : t.send(0x608, DPoint(0, 0)), 1);
        EXPECT_NE(t.take(), nullptr);
    }
}

// Ctrl with a left press drops a row of repeats at the typed offsets.
struct TypedRow {
    const char *x, *y, *repeats;
    int relativeToLast;
};

std::vector<DPoint> typedDrops(const TypedRow& row, const DPoint& clickFirst = DPoint(), int* relativeAfter = nullptr) {
    CopyFixture t;
    copygroup::repeatDialog() = [&row](PWindowObject*, int metric, PString& x, PString& y, int& relative,
                                       PString& repeats) {
        EXPECT_EQ(metric, 1);
        EXPECT_EQ(repeats.str(), "1");
        x = PString(row.x);
        y = PString(row.y);
        repeats = PString(row.repeats);
        relative = row.relativeToLast;
        return 1;
    };
    if (clickFirst != DPoint()) t.click(clickFirst);
    t.send(0x601, DPoint(50, 50));
    t.send(0x602, DPoint(50, 50), 1);
    if (relativeAfter) *relativeAfter = t.tool->getRelativeToLast();
    std::vector<DPoint> drops = t.tool->getDropPoints();
    const double f = t.f.w->getUnitFactor();
    // In units of f, from the reference point.
    for (DPoint& p : drops) p = DPoint((p.x - 7.5) / f, (p.y - 5) / f);
    return drops;
}

TEST(CopyGroup, TypedRepeatsStepFromTheFirstOrTheLastPosition) {
    EXPECT_EQ(typedDrops({"10", "0", "3", 0}), (std::vector<DPoint>{{100, 0}, {200, 0}, {300, 0}}));
    EXPECT_EQ(typedDrops({"0", "5", "2", 0}), (std::vector<DPoint>{{0, -50}, {0, -100}}));
    int relative = 0;
    // After a drop at +1000, "&Last" steps on from it, and the choice is kept.
    const std::vector<DPoint> last = typedDrops({"10", "0", "2", 1}, DPoint(1007.5, 5), &relative);
    const double f = PowerFixture(0).w->getUnitFactor();
    ASSERT_EQ(last.size(), 3u);
    EXPECT_EQ(last[1], DPoint(1000 / f + 100, 0));
    EXPECT_EQ(last[2], DPoint(1000 / f + 200, 0));
    EXPECT_EQ(relative, 1);
}

TEST(CopyGroup, UnusableTypedValuesBuildNothing) {
    const TypedRow refused[] = {{"10", "0", "abc", 0}, {"10", "0", "-2", 0},      {"10", "0", "0", 0},
                                {"inf", "0", "1", 0},  {"10", "nan", "1", 0},     {"abc", "0", "1", 0},
                                {"0", "0", "3", 0},    {"1e300", "0", "1", 0},    {"10", "0", "", 0},
                                {"2e8", "0", "1", 0},  {"10", "0", "99999999", 0}};
    for (const TypedRow& r : refused) EXPECT_TRUE(typedDrops(r).empty()) << r.x << " " << r.y << " " << r.repeats;
}

TEST(CopyGroup, RepeatRowsAreReadInMillimetresOrInchesAndKeptWithinReach) {
    copygroup::RepeatRow row;
    ASSERT_TRUE(copygroup::readRepeatRow(PString("1"), PString(""), PString(" 2 "), 0, 2.0, row));
    EXPECT_EQ(row.step.x, 508);
    EXPECT_EQ(row.step.y, 0);
    EXPECT_EQ(row.count, 2);
    // 2^30 design units is the farthest reach, for the last repeat too.
    EXPECT_TRUE(copygroup::readRepeatRow(PString("107374182.4"), PString("0"), PString("1"), 1, 1.0, row));
    EXPECT_FALSE(copygroup::readRepeatRow(PString("107374182.5"), PString("0"), PString("1"), 1, 1.0, row));
    EXPECT_FALSE(copygroup::readRepeatRow(PString("53687091.3"), PString("0"), PString("2"), 1, 1.0, row));
    EXPECT_FALSE(copygroup::readRepeatRow(PString("1"), PString("0"), PString("1"), 1, 0.0, row));
}

TEST(CopyGroup, StitchesMoveByWholeUnitsAndOutlinesExactly) {
    PowerFixture f(1);
    std::vector<std::unique_ptr<GenericSegment>> copies;
    ASSERT_TRUE(copygroup::copySegments({f.seg(0)}, DVector(10.4, 2.6), 1.0, copies));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(PowerFixture::points(copies[0].get()), "10,3 15,8 10,13");
    // A path's outline moves by exactly the offset.
    auto path = std::make_unique<PathSeg>();
    path->addSimplePath(f.design().adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
        SimplePathVertexTriple(DPoint(0, 0)), SimplePathVertexTriple(DPoint(10, 0))})));
    copies.clear();
    ASSERT_TRUE(copygroup::copySegments({path.get()}, DVector(10.4, 2.6), 1.0, copies));
    DPoint lo, hi;
    copies[0]->getMinMax(lo, hi);
    EXPECT_DOUBLE_EQ(lo.x, 10.4);
    EXPECT_DOUBLE_EQ(lo.y, 2.6);
}

TEST(CopyGroup, AFailedDropFreesItsCopiesKeepsEarlierDropsAndTheToolGoesOn) {
    CopyFixture t;
    // Room for the first drop's copy of it and no more.
    int left = 1;
    auto rationed = std::make_unique<RationedSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(5, 5)}, &left);
    rationed->setName("r");
    GenericSegment* r = rationed.get();
    t.f.design().addSegment(std::move(rationed));
    auto* s = new PSelection;
    s->add(t.f.seg(0));
    s->add(r);
    t.f.w->setSelectionQuietly(s, 1);
    // The fixture's tool stops being current, so the window frees it when it
    // takes this one.
    PTool* none = nullptr;
    t.f.app.setCurrentTool(none);
    CopyGroup* tool = new CopyGroup(t.f.w->currentDesign(), t.f.w->getSelection(0), 0, 0, 1);
    t.f.w->setOwnedTool(tool);
    t.tool = tool;
    PTool* current = tool;
    t.f.app.setCurrentTool(current);
    t.click(DPoint(100, 0));
    t.click(DPoint(200, 0));
    EXPECT_EQ(tool->dropCount(), 1u);
    // The window keeps the tool's selection: the tool is not ended.
    EXPECT_EQ(t.f.w->getSelection(0), tool->getSelection());
    EXPECT_EQ(t.send(0x601, DPoint(300, 0)), 0);
    EXPECT_EQ(t.send(0x605, DPoint(300, 0)), 1);
    auto command = t.take();
    auto* add = dynamic_cast<AddSegListCmd*>(command.get());
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->getSegments().length(), 2);
}

}  // namespace
