// Stitch clients carried onto a segment's replaced paths: copies whose stored
// places find the same points on the new paths, tags and order kept.
#include "app/editcmds/tests/PathSegFixture.h"
#include "editcmds/XFormPoints.h"
#include "rastock/rastock.h"
#include <gtest/gtest.h>

using edittest::PathSegTestDesign;

namespace {

// A closed square (0, 0)-(10, 10) with its handles at the thirds of its
// sides, as the only path of a path segment "p" with one client.
struct CarryDesign : PathSegTestDesign {
    explicit CarryDesign(int clientType) : PathSegTestDesign(square(), clientType) {}
    static std::vector<std::unique_ptr<SimplePath>> square() {
        std::vector<std::unique_ptr<SimplePath>> r;
        r.push_back(edittest::polygonPath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1));
        return r;
    }
    // Gives the path a vertex on its first piece, so every place has a new
    // index, then carries the clients over from the path as it was.
    int carryOntoANewVertex(PList<PHashablePointer<StitchClientBase>>& carried) {
        // The operation below edits *paths[0] in place, so the path is copied by value first. The
        // clients' stored places are piece numbers and parameters on this old form, and the
        // carrying needs it to work out which points they meant.
        const SimplePath old = *paths[0];
        const StitchClientPath source(std::vector<const SimplePath*>{&old});
        // The place {0, 0.1} is a tenth along the bottom side, so the new vertex lands at (1, 0).
        // Piece 0 becomes (0, 0)-(1, 0), piece 1 becomes (1, 0)-(10, 0), and the other three sides
        // move up to pieces 2 to 4. The temporary pointer deletes the operation once it has
        // executed.
        std::unique_ptr<SimplePathOperation>(
            SimplePathOperationFactory::createAddVertexAtPositionOperation(*paths[0], {0, 0.1}))
            ->execute();
        return carryStitchClients(seg, &source, carried);
    }
};

// The place's point on the segment's present paths.
DPoint pointOf(const PathSeg& seg, const StitchClientGenericPoint& g) {
    // (-1, -1) lies off the square, so a lookup that leaves p untouched cannot pass for one of the
    // expected points.
    DPoint p(-1, -1);
    seg.getStitchClientPath()->locatePosition(g.getPos(), p);
    return p;
}

TEST(CarryStitchClients, CopiesKeepTheirPlacesOnTheNewPathsAndTheirTagsInOrder) {
    CarryDesign d(SCT_Tatami);
    auto* tatami = static_cast<GenericStitchClient*>(d.client);
    auto* fill = static_cast<GenericStitchClient*>(
        d.f.design().adoptStitchClient(std::make_unique<GenericStitchClient>(SCT_ComplexFill)));
    d.seg->addStitchClient(fill);
    // With the handles at the thirds, t runs evenly along a side: at(2, 0.75) is three quarters of
    // the way from (10, 10) to (0, 10), which is (2.5, 10).
    auto at = [](int piece, double t) { return StitchClientGenericPoint(StitchClientPathPosition(0, {piece, t})); };
    tatami->setTaggedLines({{at(0, 0.5), at(2, 0.5), LT_CappedCorner},
                            {at(1, 0.5), at(3, 0.5), LT_AngleLine},
                            {at(0, 0.25), at(2, 0.75), LT_MiteredCorner}});
    // The tags go down, 2 then 1, so a copy that sorted them instead of keeping their order would
    // show.
    tatami->setSliceLines({{at(1, 0.25), at(3, 0.25), 2}, {at(0, 0.75), at(1, 0.75), 1}});
    tatami->setEntry(at(0, 0.5), {5, 0});
    tatami->setExit(at(2, 0.5), {5, 10});
    fill->setFillLine(at(1, 0.5), at(3, 0.5));

    PList<PHashablePointer<StitchClientBase>> carried;
    // The answer is 1 although two clients are carried: it tells success, not a count.
    ASSERT_EQ(d.carryOntoANewVertex(carried), 1);
    ASSERT_EQ(carried.length(), 2);
    auto* t = dynamic_cast<GenericStitchClient*>(carried[0].get());
    auto* c = dynamic_cast<GenericStitchClient*>(carried[1].get());
    ASSERT_TRUE(t && c);
    EXPECT_NE(t, tatami) << "a copy, not the client itself";
    std::vector<int> tags, sliceTags;
    for (const TaggedLine& l : t->getTaggedLines()) tags.push_back(l.tag);
    for (const TaggedLine& l : t->getSliceLines()) sliceTags.push_back(l.tag);
    EXPECT_EQ(tags, (std::vector<int>{LT_CappedCorner, LT_AngleLine, LT_MiteredCorner}));
    EXPECT_EQ(sliceTags, (std::vector<int>{2, 1}));
    // Points are compared, not places, because the same point has another piece and t on the new
    // path. (5, 0) was t 0.5 of the whole side and is now 4/9 of the piece from (1, 0) to (10, 0),
    // hence the tolerance.
    auto near = [&](const StitchClientGenericPoint& g, const DPoint& want) {
        return pointOf(*d.seg, g).distance(want) < 1e-6;
    };
    EXPECT_TRUE(near(t->getTaggedLines()[0].east, {5, 0}));
    EXPECT_TRUE(near(t->getTaggedLines()[0].west, {5, 10}));
    // The side was cut at t 0.1, and 0.5 lies beyond the cut, so the place belongs to the second
    // half, piece 1.
    EXPECT_EQ(t->getTaggedLines()[0].east.getPos().getPosition().index, 1) << "the place moved onto the new piece";
    EXPECT_TRUE(near(t->getSliceLines()[1].west, {10, 7.5}));
    EXPECT_TRUE(near(c->getFillLineEast(), {10, 5}));
    EXPECT_TRUE(near(c->getFillLineWest(), {0, 5}));
    EXPECT_TRUE(near(t->getEntryGenericPoint(), {5, 0}));
    EXPECT_TRUE(near(t->getExitGenericPoint(), {5, 10}));
}

TEST(CarryStitchClients, AnswersZeroWithoutSegmentSourceOrClients) {
    CarryDesign d(SCT_Run);
    // No path is edited in this test, so the source can point at the live path without a copy.
    const StitchClientPath source(std::vector<const SimplePath*>{d.paths[0]});
    PList<PHashablePointer<StitchClientBase>> carried;
    EXPECT_EQ(carryStitchClients(nullptr, &source, carried), 0);
    EXPECT_EQ(carryStitchClients(d.seg, nullptr, carried), 0);
    // The client is removed last: the two calls above need it there, so that the null argument
    // alone accounts for their 0.
    d.seg->removeStitchClient(d.client);
    EXPECT_EQ(carryStitchClients(d.seg, &source, carried), 0);
    EXPECT_TRUE(carried.isEmpty());
}

TEST(CarryStitchClients, AnArtworkSegmentKeepsItsStartAndStopAsCopied) {
    CarryDesign d(SCT_Artwork);
    auto* art = static_cast<GenericStitchClient*>(d.client);
    const StitchClientGenericPoint start(StitchClientPathPosition(0, {0, 0.5}));
    art->setEntry(start, {5, 0});
    PList<PHashablePointer<StitchClientBase>> carried;
    ASSERT_EQ(d.carryOntoANewVertex(carried), 1);
    ASSERT_EQ(carried.length(), 1);
    // The stored place itself is compared here. Taken on the new path, {0, 0.5} would be the
    // middle of the short piece (0, 0)-(1, 0) and no longer (5, 0), so equality shows that the
    // place was not converted as a tatami's is.
    EXPECT_EQ(static_cast<GenericStitchClient*>(carried[0].get())->getEntryGenericPoint(), start);
}

}  // namespace
