// The stitch-client library: each factory makes its type, each reader and
// writer serves exactly the layout it names, and a client written by the
// current writer reads back equal.
#include "fosmere/ClientDataStream.h"
#include "jorlane/SliceLinePlaces.h"
#include "rastock/ClientActions.h"
#include "rastock/CompoundQueries.h"
#include "rastock/rastock.h"
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace {

GenericStitchClient sampleClient(int type) {
    GenericStitchClient c(type);
    c.setEntryPoint(DPoint(1.5, -2));
    c.setExitPoint(DPoint(30, 40.25));
    c.setFillAngle(0.75);
    c.setAngleLines({{{0, 1}, {2, 3}}, {{-4, 5.5}, {6, -7}}});
    return c;
}

TEST(Rastock, FactoriesMakeClientsOfTheirType) {
    struct Case {
        GenericStitchClientFactory* factory;
        int type;
    };
    TatamiStitchClient_Factory tatami;
    SteilClientFactory steil;
    RegionCarvingStitchClient::Factory region;
    LineCarvingStitchClient_Factory line;
    ArtworkStitchClient_Factory artwork;
    MossStitchClient_Factory moss;
    const Case cases[] = {{&tatami, 0}, {&steil, 2}, {&region, 10}, {&line, 11}, {&artwork, 9}, {&moss, 15}};
    StitchClientPath path;
    for (const Case& c : cases) {
        std::unique_ptr<StitchClientBase> client(c.factory->createClient(path));
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(client->getClientType(), c.type);
        EXPECT_EQ(c.factory->getClientType(), c.type);
    }
    // The plain post-process factory serves any type; a type's own names it.
    StitchClientPostProcessFactory plain;
    RunStitchClient_PostProcessFactory run;
    DPoint stop(3, 4);
    std::unique_ptr<StitchClientPostProcess> p1(plain.createPostProcess(path, nullptr));
    std::unique_ptr<StitchClientPostProcess> p2(run.createPostProcess(path, &stop));
    EXPECT_EQ(p1->getClientType(), -1);
    EXPECT_EQ(p1->hasStop(), 0);
    EXPECT_EQ(p2->getClientType(), 8);
    EXPECT_EQ(p2->getStop(), stop);
}

// The value of a client's setting as text; "-" when it has none.
std::string settingText(const StitchClientBase& c, const PLabel& label) {
    const PSetting* s = c.getSetting(label);
    return s ? s->getString().str() : "-";
}

TEST(Rastock, ANewClientCarriesTheSettingsOfItsTypeWithTheCurrentStylesValues) {
    RunStitchClient_Factory run;
    TatamiStitchClient_Factory tatami;
    SteilClientFactory steil;
    ComplexFillStitchClient_Factory fill;
    ArtworkStitchClient_Factory artwork;
    LaserCutStitchClient_Factory laser;
    StitchClientPath path;
    // Each type its own settings (what its pages show), a sewn one its
    // thread and commands too; artwork and a laser cut no commands.
    const struct {
        GenericStitchClientFactory* factory;
        const PLabel* own;
        const PLabel* notOwn;
        bool sewn;
    } cases[] = {
        {&run, &gStitchLength, &gFillDensity, true},      {&tatami, &gTatamiDensity, &gStitchLength, true},
        {&steil, &gSteilWidth, &gFillDensity, true},      {&fill, &gFillDensity, &gSteilWidth, true},
        {&laser, &gLaserCutPower, &gStitchLength, false}, {&artwork, nullptr, &gStitchLength, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factory->getClientType());
        std::unique_ptr<StitchClientBase> client(c.factory->createClient(path));
        ASSERT_NE(client, nullptr);
        if (c.own) {
            EXPECT_NE(client->getSetting(*c.own), nullptr);
        }
        EXPECT_EQ(client->getSetting(*c.notOwn), nullptr);
        EXPECT_EQ(client->getSetting(gStartCmd) != nullptr, c.sewn);
        EXPECT_EQ(settingText(*client, gSegmentColor), c.sewn ? "1" : "-");
    }
    std::unique_ptr<StitchClientBase> plain(run.createClient(path));
    EXPECT_EQ(settingText(*plain, gStitchLength), "2.5");

    // The current style's values (the settings registered for the type's
    // tool type; tatami's is 4) take the defaults' places.
    PSetting longer(&gStitchLength, 3.25), denser(&gTatamiDensity, 0.3), stranger(&gFillDensity, 9.0);
    PList<PSetting*> runStyle, tatamiStyle, wrongType;
    runStyle.add(&longer);
    tatamiStyle.add(&denser);
    wrongType.add(&stranger);
    PathSegGlobals::theTTSettingListRegistry.registerSettingList(8, runStyle);
    PathSegGlobals::theTTSettingListRegistry.registerSettingList(4, tatamiStyle);
    PathSegGlobals::theTTSettingListRegistry.registerSettingList(0, wrongType);
    std::unique_ptr<StitchClientBase> styledRun(run.createClient(path));
    std::unique_ptr<StitchClientBase> styledTatami(tatami.createClient(path));
    EXPECT_EQ(settingText(*styledRun, gStitchLength), "3.25");
    EXPECT_NE(styledRun->getSetting(gRunStyle), nullptr) << "the type's other settings stay";
    EXPECT_EQ(settingText(*styledTatami, gTatamiDensity), "0.3");
    EXPECT_EQ(styledTatami->getSetting(gFillDensity), nullptr) << "tool type 0 is not tatami's";
    PathSegGlobals::theTTSettingListRegistry.clear();
    // Each client owns its settings: the style's list is untouched.
    EXPECT_EQ(longer.getString().str(), "3.25");
}

TEST(Rastock, ReadersAndWritersKnowTheLayoutTheyServe) {
    struct Case {
        StitchClientReader& reader;
        const char* client;
        long format, version;
        int type;
    };
    const Case cases[] = {
        {TatamiStitchClient_getVersion1Reader(), "TatamiStitchClient", 2, 1, 0},
        {TatamiStitchClient_getVersion4Reader(), "TatamiStitchClient", 2, 4, 0},
        {getSteilClientVersion2Reader(), "SteilClient", 3, 2, 2},
        {LightManualClient_getVersion1Reader(), "LightManualClient", 22, 1, 13},
        {LaserCutRunClient_getVersionReader(), "LaserCutRunClient", 36, 1, 32},
        {RegionCarvingStitchClient::getVersion1Reader(), "RegionCarvingStitchClient", 4, 1, 10},
        {ArtworkStitchClient_getVersion2Reader(), "ArtworkStitchClient", 6, 2, 9},
    };
    for (const Case& c : cases) {
        auto& r = dynamic_cast<GenericClientReader&>(c.reader);
        EXPECT_STREQ(r.getClientName(), c.client);
        EXPECT_EQ(r.getFormatId(), ClientFormatId(c.format, c.version)) << c.client;
        EXPECT_EQ(r.getClientType(), c.type) << c.client;
    }
    // One object per function.
    EXPECT_EQ(&RunStitchClient_getVersion3Writer(), &RunStitchClient_getVersion3Writer());
    EXPECT_NE(static_cast<void*>(&RunStitchClient_getVersion1Reader()),
              static_cast<void*>(&RunStitchClient_getVersion2Reader()));
}

TEST(Rastock, AClientWrittenReadsBackEqualAndOnlyByItsOwnLayout) {
    GenericStitchClient tatami = sampleClient(0);
    ClientDataStream out;
    ASSERT_EQ(TatamiStitchClient_getVersion4Writer().write(tatami, out), 0);

    ClientDataStream in(out.getBytes());
    std::unique_ptr<StitchClientBase> back(TatamiStitchClient_getVersion4Reader().read(in, ClientFormatId(2, 4)));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(dynamic_cast<GenericStitchClient&>(*back) == tatami);

    // The same data under an older version's id is that reader's (the
    // layout is the same), but not another client's.
    ClientDataStream in1(out.getBytes());
    std::unique_ptr<StitchClientBase> old(TatamiStitchClient_getVersion1Reader().read(in1, ClientFormatId(2, 1)));
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(dynamic_cast<GenericStitchClient&>(*old) == tatami);
    ClientDataStream in2(out.getBytes());
    EXPECT_EQ(getSteilClientVersion2Reader().read(in2, ClientFormatId(3, 2)), nullptr);
    ClientDataStream in3(out.getBytes());
    EXPECT_EQ(TatamiStitchClient_getVersion4Reader().read(in3, ClientFormatId(2, 3)), nullptr);

    // A writer refuses a client of another type.
    ClientDataStream refused;
    EXPECT_EQ(getSteilClientVersion2Writer().write(tatami, refused), 1);
    EXPECT_TRUE(refused.getBytes().empty());
}

TEST(Rastock, BadDataIsNotRead) {
    GenericStitchClient run = sampleClient(8);
    ClientDataStream out;
    ASSERT_EQ(RunStitchClient_getVersion3Writer().write(run, out), 0);
    std::vector<uint8_t> bytes = out.getBytes();
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
    };
    std::vector<uint8_t> badType = bytes;
    badType[0] = 99;
    const Case cases[] = {
        {"cut short", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)},
        {"type out of range", badType},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        ClientDataStream in(c.data);
        EXPECT_EQ(RunStitchClient_getVersion3Reader().read(in, ClientFormatId(9, 3)), nullptr) << c.what;
    }
}

// A line across a satin shape may end on one of the client's slice lines:
// the client takes such a line and keeps the place through the edits a
// design file holds; a place on a slice line that names none or lies beyond
// its ends is refused, in an edit and in a file.
TEST(Rastock, ALineEndingOnASliceLineIsTakenAndKeptThroughTheDesignFile) {
    const StitchClientPathPosition onPath(0, SimplePathPosition(1, 0.25));
    struct Case {
        const char* what;
        StitchClientPathPosition end;
        bool taken;
    } cases[] = {
        {"on slice line 0", makeSliceLinePosition(0, 0.6), true},
        {"at a slice line's end", makeSliceLinePosition(2, 1.0), true},
        {"beyond the slice line", makeSliceLinePosition(0, 1.5), false},
        {"on no slice line", makeSliceLinePosition(-1, 0.5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GenericStitchClient tatami(0);
        std::unique_ptr<StitchClientBaseAction> add(
            TatamiStitchClient_Factory::createAddAngleLineAction(onPath, c.end, LT_AngleLine));
        std::unique_ptr<StitchClientMemento> memento(tatami.applyAction(*add));
        EXPECT_EQ(memento != nullptr, c.taken);
        if (!c.taken) {
            EXPECT_TRUE(tatami.getTaggedLines().empty());
            continue;
        }
        ASSERT_EQ(tatami.getTaggedLines().size(), 1u);
        EXPECT_EQ(getPosType(tatami.getTaggedLines()[0].west.getPos()), 1);
        GenericStitchClient back(0);
        ASSERT_EQ(back.restoreEdits(tatami.saveEdits()), 0);
        EXPECT_TRUE(back == tatami);
    }
    // Kept by hand, a place beyond its slice line is not read back.
    GenericStitchClient bad(0);
    bad.setTaggedLines({TaggedLine{StitchClientGenericPoint(onPath),
                                   StitchClientGenericPoint(makeSliceLinePosition(0, 1.5)), LT_AngleLine}});
    GenericStitchClient back(0);
    EXPECT_EQ(back.restoreEdits(bad.saveEdits()), 1);
    EXPECT_TRUE(back.getTaggedLines().empty());
}

// A satin path's angle line may start on one of its earlier lines: the
// place names that line and runs along it, is located through it, and goes
// through the design file. One on a line not held before it is refused, in
// an edit and in a file; deleting a line takes the lines resting on it along
// and renumbers the places on the lines after it, and undo gives all back.
TEST(Rastock, ALineStartingOnAnEarlierAngleLineRestsOnIt) {
    SimplePath a, b;
    for (SimplePath* p : {&a, &b}) {
        const double y = p == &a ? 0 : 40;
        p->addTriple(SimplePathVertexTriple(DPoint(0, y)));
        p->addTriple(SimplePathVertexTriple(DPoint(200, y)));
    }
    StitchClientPath path({&a, &b});
    const StitchClientPathPosition top0(0, SimplePathPosition(0, 0.25)), bottom0(1, SimplePathPosition(0, 0.25)),
        top1(0, SimplePathPosition(0, 0.5)), bottom1(1, SimplePathPosition(0, 0.5)),
        bottom2(1, SimplePathPosition(0, 0.75));
    GenericStitchClient satin(0);
    auto add = [&](const StitchClientPathPosition& east, const StitchClientPathPosition& west) {
        std::unique_ptr<StitchClientBaseAction> action(
            TatamiStitchClient_Factory::createAddAngleLineAction(east, west, LT_AngleLine));
        return std::unique_ptr<StitchClientMemento>(satin.applyAction(*action));
    };
    EXPECT_FALSE(add(bottom2, makeAngleLinePosition(0, 0.5))) << "no line 0 yet";
    ASSERT_TRUE(add(top0, bottom0));
    ASSERT_TRUE(add(top1, bottom1));
    EXPECT_FALSE(add(bottom2, makeAngleLinePosition(2, 0.5))) << "line 2 is not held";
    EXPECT_FALSE(add(bottom2, makeAngleLinePosition(0, 1.5))) << "beyond the line's end";
    ASSERT_TRUE(add(bottom2, makeAngleLinePosition(1, 0.5)));
    ASSERT_TRUE(add(top1, makeAngleLinePosition(2, 0.25))) << "on the line that rests on line 1";
    ASSERT_EQ(satin.getTaggedLines().size(), 4u);
    DPoint at;
    ASSERT_EQ(satin.locateLinePlace(path, satin.getTaggedLines()[2].west.getPos(), at), 0);
    EXPECT_NEAR(at.x, 100, 1e-9);
    EXPECT_NEAR(at.y, 20, 1e-9);
    // A quarter of the way along line 2, from its first end on the outline
    // to its second on line 1.
    DPoint first;
    ASSERT_EQ(path.locatePosition(bottom2, first), 0);
    ASSERT_EQ(satin.locateLinePlace(path, satin.getTaggedLines()[3].west.getPos(), at), 0);
    EXPECT_NEAR(at.x, first.x + 0.25 * (100 - first.x), 1e-9);
    EXPECT_NEAR(at.y, 40 - 0.25 * 20, 1e-9);

    GenericStitchClient back(0);
    ASSERT_EQ(back.restoreEdits(satin.saveEdits()), 0);
    EXPECT_TRUE(back == satin);
    GenericStitchClient forward(0);
    forward.setTaggedLines(
        {TaggedLine{StitchClientGenericPoint(top0), StitchClientGenericPoint(makeAngleLinePosition(0, 0.5)), 0}});
    GenericStitchClient refused(0);
    EXPECT_EQ(refused.restoreEdits(forward.saveEdits()), 1) << "a line resting on itself";

    // Deleting line 0 keeps the rest, renumbered; deleting line 1 takes
    // the two resting on it.
    const std::vector<TaggedLine> before = satin.getTaggedLines();
    std::unique_ptr<StitchClientBaseAction> del0(makeLineDeleteAction(ClientActionClass::TaggedLineDeleteAction, 0));
    std::unique_ptr<StitchClientMemento> m0(satin.applyAction(*del0));
    ASSERT_TRUE(m0);
    ASSERT_EQ(satin.getTaggedLines().size(), 3u);
    EXPECT_EQ(satin.getTaggedLines()[1].west.getPos(), makeAngleLinePosition(0, 0.5));
    EXPECT_EQ(satin.getTaggedLines()[2].west.getPos(), makeAngleLinePosition(1, 0.25));
    std::unique_ptr<StitchClientBaseAction> del1(makeLineDeleteAction(ClientActionClass::TaggedLineDeleteAction, 0));
    std::unique_ptr<StitchClientMemento> m1(satin.applyAction(*del1));
    ASSERT_TRUE(m1);
    EXPECT_TRUE(satin.getTaggedLines().empty());
    satin.undoAction(*m1);
    satin.undoAction(*m0);
    EXPECT_EQ(satin.getTaggedLines(), before);
}

// Wave lines drawn by hand are kept by the design file: a wave fill's two,
// a fur stitch's every one; the first layout, without them, still reads,
// and a line with a coordinate that is not finite is refused.
TEST(Rastock, WaveLinesAreKeptThroughTheDesignFile) {
    const std::vector<SimplePathVertexTriple> one{SimplePathVertexTriple(DPoint(0, 0)),
                                                  SimplePathVertexTriple(DPoint(10, 5))};
    const std::vector<SimplePathVertexTriple> two{SimplePathVertexTriple(DPoint(0, 20)),
                                                  SimplePathVertexTriple(DPoint(5, 25)),
                                                  SimplePathVertexTriple(DPoint(10, 20))};
    for (int type : {1, 20}) {
        GenericStitchClient drawn(type);
        drawn.setOwnWaveLines({one, two, one});
        std::vector<SimplePath*> kept;
        GenericStitchClient back(type);
        ASSERT_EQ(back.restoreEdits(drawn.saveEdits()), 0) << type;
        back.getWavePaths(kept);
        ASSERT_EQ(kept.size(), type == 20 ? 3u : 2u) << type;
        std::vector<SimplePathVertexTriple> triples;
        kept[1]->getLocationTripleList(triples);
        EXPECT_EQ(triples, two) << type;
    }
    // The first layout is the present one less its wave count at the end.
    GenericStitchClient fill(1);
    fill.setFillType(3);
    std::vector<uint8_t> bytes = fill.saveEdits();
    ASSERT_GE(bytes.size(), 8u);
    bytes.resize(bytes.size() - 4);
    bytes[0] = 1;
    GenericStitchClient old(1);
    EXPECT_EQ(old.restoreEdits(bytes), 0);
    EXPECT_EQ(old.getFillType(), 3);
    GenericStitchClient bad(1);
    bad.setOwnWaveLines({{SimplePathVertexTriple(DPoint(0, 0)),
                          SimplePathVertexTriple(DPoint(std::numeric_limits<double>::infinity(), 0))}});
    GenericStitchClient refused(1);
    EXPECT_EQ(refused.restoreEdits(bad.saveEdits()), 1);
    std::vector<SimplePath*> none;
    refused.getWavePaths(none);
    EXPECT_TRUE(none.empty());
}

// A satin path's columns hold the lines across their two rails; a line to
// a slice line runs to the cut and belongs to no column, even where the
// slice line's index is that of the column's second rail.
TEST(Rastock, AColumnHoldsNoLineThatEndsOnASliceLine) {
    SimplePath a, b;
    for (SimplePath* p : {&a, &b}) {
        const double y = p == &a ? 0 : 10;
        p->addTriple(SimplePathVertexTriple(DPoint(0, y)));
        p->addTriple(SimplePathVertexTriple(DPoint(20, y)));
    }
    StitchClientPath path({&a, &b});
    GenericStitchClient satin(0);
    const StitchClientGenericPoint onA(StitchClientPathPosition(0, {0, 0.5})),
        onB(StitchClientPathPosition(1, {0, 0.25}));
    satin.setTaggedLines({TaggedLine{onA, onB, LT_AngleLine},
                          TaggedLine{onA, StitchClientGenericPoint(makeSliceLinePosition(1, 0.5)), LT_AngleLine}});
    std::list<SatinRenderShape> columns;
    std::vector<int> single;
    StitchClientQuery_GetColumns query(path, columns, single);
    ASSERT_EQ(satin.query(query), 0);
    ASSERT_EQ(columns.size(), 1u);
    ASSERT_EQ(columns.front().getAngleLines().size(), 1u);
    EXPECT_EQ(columns.front().getAngleLines()[0].second, PBezierCurvePosition(0, 0.25));
}

}  // namespace

namespace {
TEST(Rastock, RegisteringAllTheCodersRegistersEveryReaderAndWriterOfTheTable) {
    PathSegGlobals::theReaderRegistry.clear();
    PathSegGlobals::theWriterRegistry.clear();
    rastock::registerAllClientCoders();
    struct Row {
        long format, version;
        void* coder;
    };
    const Row readers[] = {
#define RASTOCK_READER(fn, client, format, version, type) {format, version, &fn()},
#define RASTOCK_MEMBER_READER(owner, fn, format, version, type) {format, version, &owner::fn()},
#include "rastock/clients.def"
    };
    const Row writers[] = {
#define RASTOCK_WRITER(fn, client, format, version, type) {format, version, &fn()},
#define RASTOCK_MEMBER_WRITER(owner, fn, format, version, type) {format, version, &owner::fn()},
#include "rastock/clients.def"
    };
    EXPECT_EQ(PathSegGlobals::theReaderRegistry.length(), static_cast<int>(std::size(readers)));
    for (const Row& r : readers) {
        StitchClientReader* found = nullptr;
        EXPECT_EQ(PathSegGlobals::theReaderRegistry.getReader(ClientFormatId(r.format, r.version), found), 0)
            << r.format << "." << r.version;
        EXPECT_EQ(static_cast<void*>(found), r.coder) << r.format << "." << r.version;
    }
    for (const Row& w : writers) {
        StitchClientWriter* found = nullptr;
        EXPECT_EQ(PathSegGlobals::theWriterRegistry.getWriter(ClientFormatId(w.format, w.version), found), 0)
            << w.format << "." << w.version;
        EXPECT_EQ(static_cast<void*>(found), w.coder) << w.format << "." << w.version;
    }
    PathSegGlobals::theReaderRegistry.clear();
    PathSegGlobals::theWriterRegistry.clear();
}
}  // namespace
