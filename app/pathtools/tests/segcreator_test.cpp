// The commands that turn entered outlines into path segments: one segment
// from several paths, or several segments in one insertion, each on its
// needle, with its entry placed near where the segment before stopped.
#include "designwin/PCanvas.h"
#include "designwin/VorPathUserConsole.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/CreateSimplePathCommand.h"
#include "pathtools/PathSegCreator.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include <cmath>
#include <gtest/gtest.h>

using apptest::StartedApp;

namespace {

// A post-process factory that cannot make its object.
struct RefusingPostProcess : StitchClientPostProcessFactory {
    StitchClientPostProcess* createPostProcess(const StitchClientPath&, const DPoint*) override { return nullptr; }
};

struct CreatorFixture {
    StartedApp app;
    UnifiedWindow* w = nullptr;
    GenericStitchClientFactory chenille{5};
    GenericPostProcessFactory chenillePost{5};
    CreatorFixture() { w = app.openWindow<UnifiedWindow>(PString("Design")); }
    // A closed path through the corners in the order given.
    CreateSimplePathCommand* path(std::initializer_list<DPoint> corners) {
        std::vector<SimplePathLocationTriple> triples;
        for (const DPoint& p : corners) triples.emplace_back(p);
        return new CreateSimplePathCommand(w->getCanvas(), w->getPathUserConsole(), triples, 1);
    }
    CreateSimplePathCommand* square(double x, double y) {
        return path({DPoint(x, y), DPoint(x + 100, y), DPoint(x + 100, y + 100), DPoint(x, y + 100)});
    }
    UnifiedDesign& design() { return *w->getUnifiedDesign(); }
    PathSeg* seg(int i) { return dynamic_cast<PathSeg*>(design().segment(i)); }
    DPoint entryOf(int i) {
        auto* client = dynamic_cast<GenericStitchClient*>(seg(i)->getStitchClients()[0].get());
        return client ? client->getEntryPoint() : DPoint(-1, -1);
    }
};

TEST(PathSegCreator, WithoutPathsExecuteMakesNothing) {
    CreatorFixture f;
    PathSegCreator creator(f.w, new PathSeg, nullptr, {}, &f.chenille, &f.chenillePost, 0);
    EXPECT_EQ(creator.execute(), 0);
    EXPECT_EQ(f.design().numSegs(), 0);
}

TEST(PathSegCreator, TheEntryGoesWhereTheNewPathComesNearestThePreviousStop) {
    CreatorFixture f;
    // Nothing before: the entry stays at the first vertex.
    PathSegCreator first(f.w, new PathSeg, nullptr, {f.square(0, 0)}, &f.chenille, &f.chenillePost, 0);
    ASSERT_EQ(first.execute(), 1);
    EXPECT_EQ(f.entryOf(0), DPoint(0, 0));
    // The first segment stops at (0, 0); the second square starts far from
    // it, at (300, 100), and passes nearest at (200, 0).
    PathSegCreator second(f.w, new PathSeg, nullptr,
                          {f.path({DPoint(300, 100), DPoint(200, 100), DPoint(200, 0), DPoint(300, 0)})}, &f.chenille,
                          &f.chenillePost, 0);
    ASSERT_EQ(second.execute(), 1);
    EXPECT_NEAR(f.entryOf(1).x, 200, 1e-3);
    EXPECT_NEAR(f.entryOf(1).y, 0, 1e-3);
}

// Notes the flattening tolerance of every path its clients are made on.
struct ToleranceNotingFactory : GenericStitchClientFactory {
    ToleranceNotingFactory() : GenericStitchClientFactory(5) {}
    std::vector<double> seen;
    StitchClientBase* createClient(const StitchClientPath& path) override {
        seen.push_back(path.getTolerance());
        return GenericStitchClientFactory::createClient(path);
    }
};

TEST(PathSegCreator, BothCreatorsMakeTheClientOnPathsFlattenedWithinTenStitchUnits) {
    CreatorFixture f;
    ToleranceNotingFactory noting;
    const double want = 10 * f.w->getPointLength();
    ASSERT_NE(want, StitchClientPath::kDefaultTolerance) << "the fixture tells the two apart";
    PathSegCreator one(f.w, new PathSeg, nullptr, {f.square(0, 0)}, &noting, &f.chenillePost, 0);
    MultiplePathSegCreator many(f.w, &noting, &f.chenillePost);
    PathSeg* seg = new PathSeg;
    ASSERT_EQ(many.addPathSeg(seg, nullptr, {f.square(200, 0)}, -1), 1);
    ASSERT_EQ(noting.seen.size(), 2u);
    for (double t : noting.seen) EXPECT_DOUBLE_EQ(t, want);
    // A tolerance beyond reckoning leaves the library's own.
    for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL})
        EXPECT_EQ(StitchClientPath({}, bad).getTolerance(), StitchClientPath::kDefaultTolerance) << bad;
}

TEST(MultiplePathSegCreator, OneInsertionWithNeedlesFromTheListThenTheCurrentPlusOne) {
    CreatorFixture f;
    f.w->setCurrentNeedle(4);
    auto creator = std::make_unique<MultiplePathSegCreator>(f.w, &f.chenille, &f.chenillePost);
    EXPECT_EQ(creator->addPathSeg(new PathSeg, nullptr, {f.square(0, 0)}, 2), 1);
    EXPECT_EQ(creator->addPathSeg(new PathSeg, nullptr, {f.square(200, 0), f.square(400, 0)}, 0), 1);
    EXPECT_EQ(creator->addPathSeg(new PathSeg, nullptr, {f.square(600, 0)}, -3), 1);
    EXPECT_EQ(creator->addPathSeg(nullptr, nullptr, {f.square(800, 0)}, 1), 0) << "no segment";
    ASSERT_EQ(creator->getNumSegments(), 3);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(creator->execute(), 1);
        ASSERT_EQ(f.design().numSegs(), 3);
        EXPECT_EQ(f.seg(0)->getVirtualNeedle(), 2);
        EXPECT_EQ(f.seg(1)->getVirtualNeedle(), 5);
        EXPECT_EQ(f.seg(1)->getSimplePaths().length(), 2);
        EXPECT_EQ(f.seg(2)->getVirtualNeedle(), 5);
        EXPECT_EQ(creator->getStitchClientOf(f.seg(1)), f.seg(1)->getStitchClients()[0].get());
        EXPECT_EQ(creator->undo(), 1);
        EXPECT_EQ(f.design().numSegs(), 0);
    }
    // An emptied needle list gives every segment the current needle + 1.
    creator->clearNeedles();
    ASSERT_EQ(creator->execute(), 1);
    EXPECT_EQ(f.seg(0)->getVirtualNeedle(), 5);
    creator.reset();
    EXPECT_EQ(f.design().numSegs(), 3) << "the executed segments are the design's";
}

// What a person draws ends selected, alone, so that the next edit applies to
// it; undo leaves nothing of it selected, and redo selects it again.
TEST(PathSegCreator, BothCreatorsLeaveTheNewSegmentsSelectedUntilUndo) {
    for (bool several : {false, true}) {
        SCOPED_TRACE(several ? "several segments" : "one segment");
        CreatorFixture f;
        PathSegCreator before(f.w, new PathSeg, nullptr, {f.square(-300, 0)}, &f.chenille, &f.chenillePost, 0);
        ASSERT_EQ(before.execute(), 1);
        f.w->setSelection(new PSelection(f.seg(0)), 1);
        std::unique_ptr<PCommand> creator;
        if (several) {
            auto multiple = std::make_unique<MultiplePathSegCreator>(f.w, &f.chenille, &f.chenillePost);
            ASSERT_EQ(multiple->addPathSeg(new PathSeg, nullptr, {f.square(0, 0)}, 1), 1);
            ASSERT_EQ(multiple->addPathSeg(new PathSeg, nullptr, {f.square(200, 0)}, 1), 1);
            creator = std::move(multiple);
        } else {
            creator = std::make_unique<PathSegCreator>(f.w, new PathSeg, nullptr,
                                                       std::list<CreateSimplePathCommand*>{f.square(0, 0)}, &f.chenille,
                                                       &f.chenillePost, 0);
        }
        const int made = several ? 2 : 1;
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(creator->execute(), 1);
            ASSERT_EQ(f.design().numSegs(), 1 + made);
            PSelection* selected = f.w->getSelection(0);
            ASSERT_NE(selected, nullptr);
            ASSERT_EQ(selected->getNumSegments(), made) << "the new segments alone";
            for (int k = 0; k < made; ++k) EXPECT_EQ(selected->getSegment(k), f.seg(1 + k));
            ASSERT_EQ(creator->undo(), 1);
            ASSERT_EQ(f.design().numSegs(), 1);
            selected = f.w->getSelection(0);
            EXPECT_TRUE(!selected || selected->getNumSegments() == 0) << "nothing taken out stays selected";
        }
    }
}

TEST(MultiplePathSegCreator, ASegmentWhosePostProcessCannotBeMadeIsNoPartOfIt) {
    CreatorFixture f;
    RefusingPostProcess refusing;
    MultiplePathSegCreator creator(f.w, &f.chenille, &refusing);
    auto* segment = new PathSeg;
    EXPECT_EQ(creator.addPathSeg(segment, nullptr, {f.square(0, 0)}, 1), 0);
    EXPECT_EQ(creator.getNumSegments(), 0);
    EXPECT_EQ(segment->getSimplePaths().length(), 0) << "the caller's segment keeps no freed path";
    EXPECT_EQ(segment->getNumClients(), 0);
    delete segment;
    EXPECT_EQ(creator.execute(), 0);
}

TEST(MultiplePathSegCreator, ANeverExecutedCreatorTakesItsSegmentsAndPathsWithIt) {
    CreatorFixture f;
    {
        MultiplePathSegCreator creator(f.w, &f.chenille, &f.chenillePost);
        ASSERT_EQ(creator.addPathSeg(new PathSeg, nullptr, {f.square(0, 0)}, 1), 1);
    }
    // The leak check of the test run sees the segment, its client and its
    // path freed; the design never held them.
    EXPECT_EQ(f.design().numSegs(), 0);
}

}  // namespace
