// The start-up registrations of the stitch types against the registration
// table: readers of every stored version, the writer of the current one, the
// factory, name, filter type and availability, and the post-process factory.
#include "fosmere/ClientDataStream.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "shell/Registrations.h"
#include "shell/StaticGlobals.h"
#include "shell/Strings.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Format ids in failure messages as (format, version).
inline void PrintTo(const ClientFormatId& id, std::ostream* os) {
    *os << "(" << id.getFormat() << ", " << id.getVersion() << ")";
}

namespace {

// One row of the table: -1 for no client type; readers' versions; 0 for no
// post-process factory, 1 for one.
struct Row {
    int type;
    int nameId;
    const char* name;
    int filter;
    long format;
    std::vector<long> readers;
    long writer;
    StitchClientFactory* factory;
    int postProcess;
};

std::vector<Row> expectedRows() {
    return {
        {13, 2788, "Manual", 0, 10, {1, 2}, 2, &gManualStitchClientFactory, 1},
        {-1, 0, "", 0, 22, {1}, 1, nullptr, 0},
        {8, 1812, "Run", 1, 9, {1, 2, 3}, 3, &gRunStitchClientFactory, 1},
        {12, 1805, "Applique Cut", 40, 8, {1}, 1, &gCutRunStitchClientFactory, 0},
        {0, 1813, "Satin Path", 7, 2, {1, 2, 3, 4}, 4, &gTatamiStitchClientFactory, 1},
        {20, 4173, "Fur stitch", 69, 39, {1}, 1, &gDogstitchStitchClientFactory, 1},
        {2, 1814, "Steil", 11, 3, {1, 2}, 2, &gSteilClientFactory, 1},
        {1, 1474, "Complex Fill", 9, 7, {1, 2, 3}, 3, &gComplexFillStitchClientFactory, 1},
        {23, 2959, "Sequin Fill", 54, 26, {1, 2, 3}, 3, &gComplexSequinFillStitchClientFactory, 1},
        {29, 3690, "Rhinestone Fill", 61, 33, {1}, 1, &gRhinestoneFillStitchClientFactory, 1},
        {16, 315, "Geflect", 44, 21, {1}, 1, &gGeflectClientFactory, 1},
        {11, 2789, "Line Carving", 42, 5, {1}, 1, &gLineCarvingStitchClientFactory, 0},
        {10, 1479, "Region Carving", 43, 4, {1}, 1, &gRegionCarvingStitchClientFactory, 0},
        {3, 1804, "Applique", 46, 20, {1, 2}, 2, &gAppliqueClientFactory, 1},
        {17, 1748, "Cross-stitch", 47, 23, {1}, 1, &gCrossStitchClientFactory, 1},
        {21, 2002, "Star", 51, 24, {1}, 1, &gStarClientFactory, 1},
        {25, 3382, "Radial Fill", 56, 28, {1}, 1, &gEnhancedStarClientFactory, 1},
        {22, 2100, "Sequin", 52, 25, {1}, 1, &gSequinStitchClientFactory, 1},
        {28, 3674, "Rhinestone", 60, 32, {1}, 1, &gRhinestoneStitchClientFactory, 1},
        {30, 3762, "Auto Boring", 62, 34, {1}, 1, &gAutoBoringStitchClientFactory, 1},
        {24, 3366, "Laser Cut", 55, 27, {1}, 1, &gLaserCutStitchClientFactory, 0},
        {26, 3399, "Laser Fill", 57, 29, {1}, 1, &gLaserFillClientFactory, 0},
        {18, 3599, "Cross-stitch Fill", 59, 31, {1}, 1, &gCrossStitchFillClientFactory, 1},
        {31, 3810, "Manual Sequin", 63, 35, {1}, 1, &gManualSequinStitchClientFactory, 1},
        {27, 3430, "Laser Bitmap", 58, 30, {1}, 1, &gLaserBitmapClientFactory, 0},
        {32, 3998, "Laser Cut Run", 65, 36, {1}, 1, &gLaserCutRunClientFactory, 0},
        {33, 4021, "Laser Cut Fill", 66, 37, {1}, 1, &gLaserCutFillClientFactory, 0},
        {19, 4111, "Cascade Fill", 67, 38, {1}, 1, &gCascadeFillStitchClientFactory, 1},
        // The artwork subsystem's registration runs between the two steps.
        {9, 1806, "Artwork", 19, 6, {1, 2}, 2, &gArtworkStitchClientFactory, 0},
        {5, 325, "Chenille", 35, 12, {1}, 1, &gLatticechenStitchClientFactory, 1},
        {6, 320, "Spiro Chenille", 36, 11, {1}, 1, &gSpirochenStitchClientFactory, 1},
        {14, 318, "Chain Walk", 38, 13, {1}, 1, &gChainStitchClientFactory, 1},
        {15, 319, "Moss Walk", 39, 14, {1}, 1, &gMossStitchClientFactory, 1},
    };
}

void useProgramStrings() {
    getStringResManager()->setStringSource(
        [](int id, PString& out) { return shellstrings::getProgramString(id, out); });
}

void registerAll() {
    registerStitchTypes();
    registerArtworkStitchType();
    registerChenilleStitchTypes();
}

// A client of the row's type written by its current writer, with the data
// stamped as the given version.
ClientDataStream storedAs(const Row& r, long version) {
    ClientDataStream current;
    StitchClientPath path;
    std::unique_ptr<StitchClientBase> c(new GenericStitchClient(r.type < 0 ? 13 : r.type));
    EXPECT_EQ(PathSegGlobals::writeStitchClient(r.format, *c, current), 0) << "format " << r.format;
    std::vector<uint8_t> bytes = current.getBytes();
    ClientDataStream stamped;
    stamped.writeLong(static_cast<int32_t>(r.format));
    stamped.writeLong(static_cast<int32_t>(version));
    std::vector<uint8_t> out = stamped.getBytes();
    if (bytes.size() >= 8) out.insert(out.end(), bytes.begin() + 8, bytes.end());
    return ClientDataStream(out);
}

TEST(StitchTypeRegistrations, RegistriesHoldTheTableAfterStartUp) {
    useProgramStrings();
    registerAll();
    const std::vector<Row> rows = expectedRows();

    PList<StitchClientType> factoryOrder, nameOrder, postOrder;
    PathSegGlobals::theSCTFactoryRegistry.getRegisteredFormats(factoryOrder);
    PathSegStitchClientTypes::getRegisteredClients(nameOrder);
    PathSegGlobals::theSCTPostProcessFactoryRegistry.getRegisteredFormats(postOrder);
    std::vector<int> types, postTypes;
    int readers = 0;
    for (const Row& r : rows) {
        readers += static_cast<int>(r.readers.size());
        if (r.type >= 0) types.push_back(r.type);
        if (r.postProcess) postTypes.push_back(r.type);
    }
    auto asVector = [](const PList<StitchClientType>& l) {
        std::vector<int> v;
        for (StitchClientType t : l) v.push_back(t);
        return v;
    };
    EXPECT_EQ(asVector(factoryOrder), types);
    EXPECT_EQ(asVector(nameOrder), types);
    EXPECT_EQ(asVector(postOrder), postTypes);
    EXPECT_EQ(PathSegGlobals::theReaderRegistry.length(), readers);
    EXPECT_EQ(PathSegGlobals::theWriterRegistry.length(), static_cast<int>(rows.size()));

    StitchClientPath path;
    for (const Row& r : rows) {
        SCOPED_TRACE("format " + std::to_string(r.format));
        const int clientType = r.type < 0 ? 13 : r.type;
        // Every stored version has the reader of exactly that layout, so
        // designs written with an older version load.
        for (long v : r.readers) {
            StitchClientReader* reader = nullptr;
            ASSERT_EQ(PathSegGlobals::theReaderRegistry.getReader(ClientFormatId(r.format, v), reader), 0) << v;
            auto* generic = dynamic_cast<GenericClientReader*>(reader);
            ASSERT_NE(generic, nullptr);
            EXPECT_EQ(generic->getFormatId(), ClientFormatId(r.format, v));
            EXPECT_EQ(generic->getClientType(), clientType);
            ClientDataStream in = storedAs(r, v);
            std::unique_ptr<StitchClientBase> loaded(PathSegGlobals::readStitchClient(in));
            ASSERT_NE(loaded, nullptr) << "version " << v;
            EXPECT_EQ(loaded->getClientType(), clientType);
        }
        StitchClientReader* none = nullptr;
        EXPECT_NE(PathSegGlobals::theReaderRegistry.getReader(ClientFormatId(r.format, r.readers.back() + 1), none), 0);
        // Written with the current version's writer.
        StitchClientWriter* writer = nullptr;
        long version = 0;
        ASSERT_EQ(PathSegGlobals::theWriterRegistry.getCurrentWriter(r.format, writer, version), 0);
        EXPECT_EQ(version, r.writer);
        EXPECT_EQ(dynamic_cast<GenericClientWriter&>(*writer).getFormatId(), ClientFormatId(r.format, r.writer));
        if (r.type < 0) continue;

        auto type = static_cast<StitchClientType>(r.type);
        StitchClientFactory* factory = nullptr;
        ASSERT_EQ(PathSegGlobals::theSCTFactoryRegistry.getFactory(type, factory), 0);
        // The program's static object, which the tool bars use as well.
        EXPECT_EQ(factory, r.factory);
        std::unique_ptr<StitchClientBase> made(PathSegGlobals::createStitchClient(type, path));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getClientType(), r.type);
        EXPECT_EQ(PathSegStitchClientTypes::getClientName(type), PString(r.name));
        EXPECT_EQ(PathSegStitchClientTypes::getClientName(type), getStringResManager()->get(r.nameId));
        EXPECT_EQ(PathSegStitchClientTypes::getSegmentFilterStitchType(type), r.filter);
        EXPECT_EQ(PathSegStitchClientTypes::isAvailable(type), 1);
        StitchClientPostProcessFactory* post = nullptr;
        int found = PathSegGlobals::theSCTPostProcessFactoryRegistry.getFactory(type, post);
        EXPECT_EQ(found == 0, r.postProcess == 1);
        if (post) {
            std::unique_ptr<StitchClientPostProcess> p(post->createPostProcess(path, nullptr));
            EXPECT_EQ(p->getClientType(), r.type);
        }
    }
}

TEST(StitchTypeRegistrations, EachStepRegistersOnlyItsRows) {
    useProgramStrings();
    PList<StitchClientType> types;
    registerStitchTypes();
    PathSegGlobals::theSCTFactoryRegistry.getRegisteredFormats(types);
    EXPECT_EQ(types.length(), 27);
    EXPECT_EQ(types.find(SCT_Artwork), -1);
    EXPECT_EQ(types.find(SCT_Latticechen), -1);
    registerArtworkStitchType();
    registerChenilleStitchTypes();
    PathSegGlobals::theSCTFactoryRegistry.getRegisteredFormats(types);
    EXPECT_EQ(types.length(), 32);
    EXPECT_EQ(types[27], SCT_Artwork);
    EXPECT_EQ(types[31], SCT_Moss);
    // Registering again changes nothing.
    registerAll();
    PathSegGlobals::theSCTFactoryRegistry.getRegisteredFormats(types);
    EXPECT_EQ(types.length(), 32);
}

TEST(StitchTypeRegistrations, AnUnregisteredTypeCannotBeCreatedOrLoaded) {
    useProgramStrings();
    StitchClientPath path;
    for (int t = 0; t <= 33; ++t)
        EXPECT_EQ(PathSegGlobals::createStitchClient(static_cast<StitchClientType>(t), path), nullptr) << t;
    ClientDataStream tatami;
    for (int32_t v : {2, 1, 0}) tatami.writeLong(v);
    for (int i = 0; i < 5; ++i) tatami.writeDouble(0);
    ClientDataStream in(tatami.getBytes());
    EXPECT_EQ(PathSegGlobals::readStitchClient(in), nullptr);

    registerAll();
    // Types 4 and 7 have no client; nothing names format 1.
    for (int t : {4, 7}) {
        EXPECT_EQ(PathSegGlobals::createStitchClient(static_cast<StitchClientType>(t), path), nullptr) << t;
        EXPECT_EQ(PathSegStitchClientTypes::getClientName(static_cast<StitchClientType>(t)), PString());
    }
    ClientDataStream unknown;
    for (int32_t v : {1, 1, 0}) unknown.writeLong(v);
    ClientDataStream in2(unknown.getBytes());
    EXPECT_EQ(PathSegGlobals::readStitchClient(in2), nullptr);
    ClientDataStream in3(tatami.getBytes());
    std::unique_ptr<StitchClientBase> loaded(PathSegGlobals::readStitchClient(in3));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getClientType(), 0);
}

TEST(StitchTypeRegistrations, NamesComeFromTheLanguageLoadedAtRegistration) {
    useProgramStrings();
    getStringResManager()->setString(1813, "Satinweg");
    registerStitchTypes();
    EXPECT_EQ(PathSegStitchClientTypes::getClientName(SCT_Tatami), PString("Satinweg"));
    // Read when registered, not at each lookup.
    getStringResManager()->setString(1813, "Later");
    EXPECT_EQ(PathSegStitchClientTypes::getClientName(SCT_Tatami), PString("Satinweg"));
}

TEST(StitchTypeRegistrations, LegacyVersionAndClosingStep) {
    EXPECT_STREQ(getVersion(), "");
    EXPECT_EQ(setLegacyFileVersion(nullptr), 0);
    EXPECT_STREQ(getVersion(), "V9.00");
    useProgramStrings();
    registerAll();
    int before = PathSegGlobals::theReaderRegistry.length();
    EXPECT_EQ(closeStitchTypeRegistrations(nullptr), 0);
    EXPECT_EQ(PathSegGlobals::theReaderRegistry.length(), before);
}

}  // namespace
