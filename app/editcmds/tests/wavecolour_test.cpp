// Wave combine and colour removal: what leaves the design and comes back,
// in which order, and that a refused execute leaves everything as it was.
#include "app/editcmds/tests/EditFixture.h"
#include "editcmds/ColourRemovalCmds.h"
#include "editcmds/WaveCombineCmd.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include <gtest/gtest.h>

using edittest::EditFixture;

namespace {

// Ten segments "s0" ... "s9"; those at the given indices are path segments
// with one client each (named "a<i>" for artwork, "w<i>" otherwise).
struct WaveColourDesign {
    EditFixture f{0};
    // The clients are owned here and the segments get bare pointers. Their index is the order of
    // the pathAt calls, not the segment index: with paths at 2, 5 and 8, clients[1] belongs to
    // segment 5.
    std::vector<std::unique_ptr<GenericStitchClient>> clients;

    // Vertices start at x = 10 * i, so the lines used here can be told apart: i = 2 with three
    // vertices gives (20,0), (21,1), (22,2). Call it with rising i, as the segment is inserted at
    // that position.
    PathSeg* pathAt(int i, int type, const char* prefix, int vertices) {
        auto seg = std::make_unique<PathSeg>();
        auto path = std::make_unique<SimplePath>();
        for (int k = 0; k < vertices; ++k) path->addTriple(SimplePathVertexTriple(DPoint(10.0 * i + k, k)));
        seg->addSimplePath(f.design().adoptSimplePath(std::move(path)));
        clients.push_back(std::make_unique<GenericStitchClient>(type));
        seg->addStitchClient(clients.back().get());
        seg->setName((prefix + std::to_string(i)).c_str());
        PathSeg* raw = seg.get();
        f.design().insertSegment(std::move(seg), i);
        return raw;
    }
    void stitchAt(int i) {
        auto s = std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(int16_t(i), 0), PStitch(int16_t(i), 5)});
        s->setName(("s" + std::to_string(i)).c_str());
        f.design().insertSegment(std::move(s), i);
    }
};

void setWaveFillPattern(GenericStitchClient& client, int choice) {
    PListData pattern(&gFillPatternType, &gFillPatternTypeData, choice);
    PList<PSetting*> list;
    list.add(&pattern);
    client.setSettingList(list);
}

// A null path gives an empty vector, so a missing wave shows up as a failed comparison with a
// gathered line instead of a crash.
std::vector<DPoint> waveVerticesOf(const SimplePath* p) {
    std::vector<DPoint> r;
    if (p)
        for (const auto& t : p->getTripleList()) r.push_back(t.vertex);
    return r;
}

TEST(WaveCombine, ArtworkLinesBecomeTheWaveLinesAndUndoPutsThemBackInPlace) {
    WaveColourDesign d;
    PathSeg *a2 = nullptr, *w5 = nullptr, *a8 = nullptr;
    for (int i = 0; i < 10; ++i) {
        if (i == 2)
            a2 = d.pathAt(i, SCT_Artwork, "a", 3);
        else if (i == 5)
            w5 = d.pathAt(i, SCT_ComplexFill, "w", 4);
        else if (i == 8)
            a8 = d.pathAt(i, SCT_Artwork, "a", 2);
        else
            d.stitchAt(i);
    }
    auto* wave = d.clients[1].get();
    setWaveFillPattern(*wave, 3);
    const std::string before = d.f.order();
    ASSERT_EQ(before, "s0 s1 a2 s3 s4 w5 s6 s7 a8 s9");
    // The vertices are copied before the command runs, because the two artwork segments leave the
    // design with it.
    const std::vector<DPoint> line2 = waveVerticesOf(a2->getSimplePaths()[0].get());
    const std::vector<DPoint> line8 = waveVerticesOf(a8->getSimplePaths()[0].get());
    // The indices are given out of order; the results below are expected by falling index, 8, 5,
    // 2.
    d.f.select({5, 2, 8});

    auto* cmd = createWaveCombineCmd(d.f.w, d.f.w->getSelection(1));
    d.f.run(cmd);
    // The fatal assertion stops the test before cmd is read if the command did not reach the log.
    ASSERT_EQ(d.f.log().length(), 1);
    EXPECT_EQ(d.f.order(), "s0 s1 s3 s4 w5 s6 s7 s9");
    EXPECT_EQ(d.f.selected(), "w5");
    ASSERT_EQ(cmd->getSegments().length(), 3);
    EXPECT_EQ(cmd->getSegments()[0], a8) << "by falling index";
    EXPECT_EQ(cmd->getTarget(), w5);
    // With a8 gathered first and a2 last, wave 0 has to be (80,0), (81,1) and wave 1 has to be
    // (20,0), (21,1), (22,2).
    EXPECT_EQ(waveVerticesOf(wave->getWavePath(0)), line8) << "the first gathered line";
    EXPECT_EQ(waveVerticesOf(wave->getWavePath(1)), line2) << "the last gathered line";

    d.f.log().undo();
    EXPECT_EQ(d.f.order(), before);
    EXPECT_EQ(d.f.selected(), "a8 w5 a2");
    EXPECT_EQ(wave->getWavePath(0), nullptr);
    // Names in the right order are not enough: the index each segment stores must match its place
    // again after two were put back.
    for (int i = 0; i < d.f.design().numSegs(); ++i) EXPECT_EQ(d.f.seg(i)->getIndex(), i);
    // Redo has to gather the same lines a second time, so undo must have given the artwork its
    // paths back.
    d.f.log().execute();
    EXPECT_EQ(d.f.order(), "s0 s1 s3 s4 w5 s6 s7 s9");
    EXPECT_EQ(waveVerticesOf(wave->getWavePath(0)), line8);
}

TEST(WaveCombine, WithoutLinesToGiveNothingChanges) {
    // Artwork whose one path has no vertex (its lines are refused), and
    // artwork without a path.
    for (int vertices : {0, -1}) {
        SCOPED_TRACE(vertices);
        WaveColourDesign d;
        PathSeg* art = d.pathAt(0, SCT_Artwork, "a", vertices < 0 ? 0 : vertices);
        d.pathAt(1, SCT_Dogstitch, "w", 4);
        if (vertices < 0) {
            // Artwork without any path.
            auto bare = std::make_unique<PathSeg>();
            bare->setName("a0");
            // removeSegment hands over ownership and reset destroys the segment, so art must not
            // be used in this branch after this line.
            d.f.design().removeSegment(0).reset();
            d.f.design().insertSegment(std::move(bare), 0);
        } else {
            art->setName("a0");
        }
        d.f.select({0, 1});
        const std::string before = d.f.order();
        d.f.run(createWaveCombineCmd(d.f.w, d.f.w->getSelection(1)));
        EXPECT_EQ(d.f.log().length(), 0);
        EXPECT_EQ(d.f.order(), before);
        EXPECT_EQ(d.f.selected(), "w1 a0") << "selected again, by falling index";
        EXPECT_TRUE(d.clients[1]->getDogWavePaths().empty());
    }
}

// A path segment whose stroke colour cannot be taken.
class StubbornStrokeSeg : public PathSeg {
public:
    // The null memento and the negative result together are the refusal: the caller gets nothing
    // to own or put back.
    long removeStrokeColour(RemoveStrokeColourMemento** memento) override {
        *memento = nullptr;
        return -1;
    }
};

TEST(ColourRemoval, EachSegmentGetsItsOwnColourBackFirstInFirstOut) {
    WaveColourDesign d;
    std::vector<PathSeg*> segs;
    for (int i = 0; i < 3; ++i) {
        segs.push_back(d.pathAt(i, SCT_Artwork, "p", 2));
        StitchClientQuery_GetColours::Result c;
        // Each stroke has its own value, 0x100, 0x200 and 0x300, so a memento given back to the
        // wrong segment would show in the check after undo.
        c.colour[0] = 0x100 * (i + 1), c.present[0] = i != 1;  // the middle one has no stroke
        c.colour[1] = 0x7, c.present[1] = 1;
        d.clients[size_t(i)]->setColours(c);
    }
    // Reads the state by client, as pairs of stroke and fill presence; it starts as {1,1}, {0,1},
    // {1,1}.
    auto colours = [&] {
        std::vector<std::pair<int, int>> r;
        for (auto& c : d.clients) r.emplace_back(c->getColours().present[0], c->getColours().present[1]);
        return r;
    };
    const auto before = colours();
    d.f.select({2, 0, 1});
    auto* stroke = new PRemoveStrokeColourCmd(d.f.w, d.f.w->getSelection(1));
    d.f.run(stroke);
    EXPECT_EQ(colours(), (std::vector<std::pair<int, int>>{{0, 1}, {0, 1}, {0, 1}}));
    EXPECT_EQ(stroke->numMementos(), 3) << "one per segment, also none";
    auto* fill = new PRemoveFillColourCmd(d.f.w, d.f.w->getSelection(1));
    d.f.run(fill);
    EXPECT_EQ(colours(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {0, 0}}));
    d.f.log().undo();
    d.f.log().undo();
    EXPECT_EQ(colours(), before);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.clients[size_t(i)]->getColours().colour[0], unsigned(0x100 * (i + 1)));
    // Undo uses the mementos up; one left over would mean that a segment was passed over.
    EXPECT_EQ(stroke->numMementos(), 0);

    // No selection: execute and undo only repaint.
    PRemoveFillColourCmd none(d.f.w, nullptr);
    EXPECT_EQ(none.execute(), 1);
    EXPECT_EQ(none.undo(), 1);
}

TEST(ColourRemoval, ASegmentThatRefusesLeavesEveryStrokeAsItWas) {
    WaveColourDesign d;
    PathSeg* first = d.pathAt(0, SCT_Artwork, "p", 2);
    StitchClientQuery_GetColours::Result c;
    c.colour[0] = 0x55, c.present[0] = 1;
    d.clients[0]->setColours(c);
    auto stubborn = std::make_unique<StubbornStrokeSeg>();
    stubborn->setName("x");
    GenericSegment* x = stubborn.get();
    d.f.design().addSegment(std::move(stubborn));
    // The refusing segment comes second, so that the refusal meets a stroke that has already been
    // taken and must be put back.
    PList<GenericSegment*> both;
    both.add(first);
    both.add(x);
    PSelection selection(both);
    PRemoveStrokeColourCmd cmd(d.f.w, &selection);
    EXPECT_EQ(cmd.execute(), 0);
    EXPECT_EQ(d.clients[0]->getColours().present[0], 1) << "the first segment's stroke is back";
    EXPECT_EQ(cmd.numMementos(), 0);
}

}  // namespace
