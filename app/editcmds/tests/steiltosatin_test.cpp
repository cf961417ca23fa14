// Steil to satin: each steil becomes a satin segment on its two rails at
// the steil's own index, whatever the selection's order; a steil that gives
// no rails stays; the satin's corners are never closer than one and a half
// column widths; one undo brings the steils back.
#include "app/editcmds/tests/EditFixture.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/SteilToSatin.h"
#include "fosmere/PathSegGlobals.h"
#include "rastock/rastock.h"
#include "shell/Registrations.h"
#include <gtest/gtest.h>

using edittest::EditFixture;

namespace {

// A steil through the points, inserted at index; width in millimetres.
PathSeg* insertSteil(UnifiedDesign& d, int index, std::vector<DPoint> points, int closed, const char* name,
                     const char* width = "4", double cornerDistance = 0) {
    registerStitchTypes();
    auto seg = std::make_unique<PathSeg>();
    std::vector<SimplePathVertexTriple> triples;
    for (const DPoint& p : points) triples.emplace_back(p);
    seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(triples, closed)));
    auto* client = static_cast<GenericStitchClient*>(d.adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(2), *seg->getStitchClientPath()))));
    client->updateEntryExit(*seg->getStitchClientPath());
    PSetting w(&gSteilWidth, PSetting::Value(PString(width)));
    PSetting tol(&gSteilCornerDisTolerance, PSetting::Value(cornerDistance));
    PList<PSetting*> settings;
    settings.add(&w);
    settings.add(&tol);
    client->setSettingList(settings);
    seg->addStitchClient(client);
    seg->setName(name);
    PathSeg* p = seg.get();
    d.insertSegment(std::move(seg), index);
    return p;
}

double settingNumber(const StitchClientBase& c, const PLabel& label) {
    const PSetting* s = c.getSetting(label);
    if (!s) return -1;
    if (auto* d = std::get_if<double>(&s->getValue())) return *d;
    if (auto* i = std::get_if<int>(&s->getValue())) return *i;
    return -1;
}

void runSteilToSatin(EditFixture& f) {
    // New segments go in at the end, not at an insert place inside.
    f.w->setInsertIndex(f.design().numSegs());
    PMetaCmd* command = makeSteilToSatinCommand(f.w, f.w->getSelection(1));
    ASSERT_NE(command, nullptr);
    f.run(command);
}

TEST(SteilToSatin, TheSatinTakesTheSteilsIndexAndCornersNoCloserThanOneAndAHalfWidths) {
    struct Case {
        const char* width;
        double cornerDistance;
        double expected;
    } cases[] = {{"4", 0, 6}, {"4", 9, 9}, {"2", 2.5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EditFixture f(6);
        insertSteil(f.design(), 4, {DPoint(0, 0), DPoint(100, 0), DPoint(100, 100)}, 0, "steil", c.width,
                    c.cornerDistance);
        f.select({4});
        runSteilToSatin(f);
        ASSERT_EQ(f.design().numSegs(), 7);
        auto* satin = dynamic_cast<PathSeg*>(f.seg(4));
        ASSERT_TRUE(satin);
        EXPECT_EQ(satin->getStitchClientType(), 0);
        EXPECT_EQ(f.order(), "s0 s1 s2 s3  s4 s5");
        // Two rails, each half the width (in design units at factor 1) from the centre.
        ASSERT_EQ(satin->getSimplePaths().length(), 2);
        double half = std::atof(c.width) * 10 / 2;
        EXPECT_EQ(satin->getSimplePaths()[0]->getTriple(0).vertex, DPoint(0, half));
        EXPECT_EQ(satin->getSimplePaths()[1]->getTriple(0).vertex, DPoint(0, -half));
        auto& client = *static_cast<GenericStitchClient*>(satin->getStitchClients()[0].get());
        EXPECT_DOUBLE_EQ(settingNumber(client, gTatamiCornerDisTolerance), c.expected);
        // An angle line at each vertex and the end; the turn at (100, 0) is a corner.
        ASSERT_EQ(client.getTaggedLines().size(), 3u);
        EXPECT_NE(client.getTaggedLines()[1].tag, 0);
        // The entry and exit stay at the ends, on the rails.
        EXPECT_EQ(client.getEntryPoint(), DPoint(0, 0));
        EXPECT_EQ(client.getExitPoint(), DPoint(100, 100));
        EXPECT_TRUE(client.getEntryGenericPoint().getPos().isValid());
        f.log().undo();
        EXPECT_EQ(f.order(), "s0 s1 s2 s3 steil s4 s5");
    }
}

TEST(SteilToSatin, SeveralSteilsKeepTheirPlacesWhateverTheSelectionOrderAndOneThatGivesNoRailsStays) {
    EditFixture f(6);
    insertSteil(f.design(), 1, {DPoint(0, 0), DPoint(10, 0)}, 0, "a");
    // Closed with two pieces: no rails.
    insertSteil(f.design(), 3, {DPoint(0, 0), DPoint(10, 0)}, 1, "bad");
    insertSteil(f.design(), 6, {DPoint(0, 0), DPoint(10, 0), DPoint(10, 10)}, 1, "b");
    ASSERT_EQ(f.order(), "s0 a s1 bad s2 s3 b s4 s5");
    f.select({6, 3, 1});
    runSteilToSatin(f);
    EXPECT_EQ(f.order(), "s0  s1 bad s2 s3  s4 s5");
    EXPECT_EQ(static_cast<PathSeg*>(f.seg(1))->getStitchClientType(), 0);
    EXPECT_EQ(static_cast<PathSeg*>(f.seg(6))->getStitchClientType(), 0);
    EXPECT_EQ(static_cast<PathSeg*>(f.seg(3))->getStitchClientType(), 2);
    f.log().undo();
    EXPECT_EQ(f.order(), "s0 a s1 bad s2 s3 b s4 s5");
    f.log().execute();
    EXPECT_EQ(f.order(), "s0  s1 bad s2 s3  s4 s5");
}

TEST(SteilToSatin, OnlyASegmentWithOneSteilClientQualifies) {
    EditFixture f(0);
    PathSeg* two = insertSteil(f.design(), 0, {DPoint(0, 0), DPoint(10, 0)}, 0, "two");
    two->addStitchClient(f.design().adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(8), *two->getStitchClientPath()))));
    insertSteil(f.design(), 1, {DPoint(0, 0), DPoint(10, 0)}, 0, "one");
    EXPECT_FALSE(isConvertibleSteil(f.seg(0)));
    EXPECT_TRUE(isConvertibleSteil(f.seg(1)));
    f.select({0});
    runSteilToSatin(f);
    EXPECT_EQ(f.order(), "two one");
}

}  // namespace
