// The start-up registrations of the stitch types, as the stitch-type table
// (rastock/clients.def) drives them: every registered type can be created,
// loaded in every stored version and saved, with its name, filter type and
// post-process factory; a type or format the table does not register cannot.
#include "fosmere/ClientDataStream.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "shell/Registrations.h"
#include "shell/StaticGlobals.h"
#include "shell/Strings.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The table, read as the registrations read it.
struct TableType {
    std::string step;
    int type;  // -1: none
    int nameId;
    int filter;
    long format;
};
const TableType kTypes[] = {
#define RASTOCK_STITCH_TYPE(step, type, nameId, filter, format) {#step, type, nameId, filter, format},
#include "rastock/clients.def"
};

// A stored layout: its format, version and the client type its data holds.
struct TableLayout {
    long format;
    long version;
    int type;
};
const TableLayout kReaders[] = {
#define RASTOCK_READER(fn, client, format, version, type) {format, version, type},
#define RASTOCK_MEMBER_READER(owner, fn, format, version, type) {format, version, type},
#include "rastock/clients.def"
};
const TableLayout kWriters[] = {
#define RASTOCK_WRITER(fn, client, format, version, type) {format, version, type},
#define RASTOCK_MEMBER_WRITER(owner, fn, format, version, type) {format, version, type},
#include "rastock/clients.def"
};
const int kPostProcessTypes[] = {
#define RASTOCK_POSTPROCESS(Class, type) type,
#include "rastock/clients.def"
};

const TableLayout& writerOf(long format) {
    return *std::find_if(std::begin(kWriters), std::end(kWriters),
                         [&](const TableLayout& w) { return w.format == format; });
}
std::vector<long> readerVersions(long format) {
    std::vector<long> v;
    for (const TableLayout& r : kReaders)
        if (r.format == format) v.push_back(r.version);
    return v;
}
bool hasPostProcess(int type) {
    return std::find(std::begin(kPostProcessTypes), std::end(kPostProcessTypes), type) != std::end(kPostProcessTypes);
}
bool inTable(int type) {
    return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const TableType& t) { return t.type == type; });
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

GenericStitchClient registrationsTableSample(int type) {
    GenericStitchClient c(type);
    c.setEntryPoint(DPoint(2.5, -1));
    c.setExitPoint(DPoint(40, 12.75));
    c.setFillAngle(0.5);
    return c;
}

// The client saved through the registries, its data then stamped with the
// given version of the format, as a design of that version stores it.
ClientDataStream registrationsTableSaved(long format, const GenericStitchClient& c, long version) {
    ClientDataStream current;
    EXPECT_EQ(PathSegGlobals::writeStitchClient(format, c, current), 0) << "format " << format;
    std::vector<uint8_t> bytes = current.getBytes();
    ClientDataStream stamped;
    stamped.writeLong(static_cast<int32_t>(format));
    stamped.writeLong(static_cast<int32_t>(version));
    std::vector<uint8_t> out = stamped.getBytes();
    if (bytes.size() >= 8) out.insert(out.end(), bytes.begin() + 8, bytes.end());
    return ClientDataStream(out);
}

TEST(StitchTypeRegistrations, EveryTypeOfTheTableIsCreatedLoadedAndSaved) {
    useProgramStrings();
    registerAll();
    StitchClientPath path;
    for (const TableType& t : kTypes) {
        SCOPED_TRACE("format " + std::to_string(t.format));
        const TableLayout& writer = writerOf(t.format);
        GenericStitchClient client = registrationsTableSample(writer.type);

        // Saved with the current version's writer, loaded by every stored
        // version's reader: designs written with an older version load.
        for (long v : readerVersions(t.format)) {
            ClientDataStream in = registrationsTableSaved(t.format, client, v);
            std::unique_ptr<StitchClientBase> loaded(PathSegGlobals::readStitchClient(in));
            ASSERT_NE(loaded, nullptr) << "version " << v;
            EXPECT_TRUE(dynamic_cast<GenericStitchClient&>(*loaded) == client) << "version " << v;
        }
        StitchClientWriter* current = nullptr;
        long version = 0;
        ASSERT_EQ(PathSegGlobals::theWriterRegistry.getCurrentWriter(t.format, current, version), 0);
        EXPECT_EQ(version, writer.version);
        ClientDataStream later = registrationsTableSaved(t.format, client, readerVersions(t.format).back() + 1);
        EXPECT_EQ(PathSegGlobals::readStitchClient(later), nullptr);
        if (t.type < 0) continue;

        auto type = static_cast<StitchClientType>(t.type);
        std::unique_ptr<StitchClientBase> made(PathSegGlobals::createStitchClient(type, path));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getClientType(), t.type);
        // The program's own object, which the tool bars hand out as well.
        StitchClientFactory* factory = nullptr;
        ASSERT_EQ(PathSegGlobals::theSCTFactoryRegistry.getFactory(type, factory), 0);
        EXPECT_EQ(factory, getStitchClientFactory(t.type));
        EXPECT_FALSE(PathSegStitchClientTypes::getClientName(type).isEmpty());
        EXPECT_EQ(PathSegStitchClientTypes::getClientName(type), getStringResManager()->get(t.nameId));
        EXPECT_EQ(PathSegStitchClientTypes::getSegmentFilterStitchType(type), t.filter);
        EXPECT_EQ(PathSegStitchClientTypes::isAvailable(type), 1);
        StitchClientPostProcessFactory* post = nullptr;
        EXPECT_EQ(PathSegGlobals::theSCTPostProcessFactoryRegistry.getFactory(type, post) == 0, hasPostProcess(t.type));
        if (post) {
            EXPECT_EQ(post, getStitchClientPostProcessFactory(t.type));
            std::unique_ptr<StitchClientPostProcess> p(post->createPostProcess(path, nullptr));
            EXPECT_EQ(p->getClientType(), t.type);
        }
    }
    // Every layout of the table is registered, and the types in the order of
    // the start-up steps.
    EXPECT_EQ(PathSegGlobals::theReaderRegistry.length(), static_cast<int>(std::size(kReaders)));
    EXPECT_EQ(PathSegGlobals::theWriterRegistry.length(), static_cast<int>(std::size(kWriters)));
    std::vector<int> expected;
    for (const char* step : {"Main", "Artwork", "Chenille"})
        for (const TableType& t : kTypes)
            if (t.step == step && t.type >= 0) expected.push_back(t.type);
    PList<StitchClientType> order;
    PathSegGlobals::theSCTFactoryRegistry.getRegisteredFormats(order);
    EXPECT_EQ(std::vector<int>(order.begin(), order.end()), expected);
    PathSegStitchClientTypes::getRegisteredClients(order);
    EXPECT_EQ(std::vector<int>(order.begin(), order.end()), expected);
}

TEST(StitchTypeRegistrations, WhatIsNotRegisteredCannotBeCreatedLoadedOrSaved) {
    useProgramStrings();
    StitchClientPath path;
    // Before the registrations nothing of the table can be.
    for (const TableType& t : kTypes) {
        if (t.type >= 0) {
            EXPECT_EQ(PathSegGlobals::createStitchClient(static_cast<StitchClientType>(t.type), path), nullptr);
        }
        ClientDataStream out;
        EXPECT_NE(PathSegGlobals::writeStitchClient(t.format, registrationsTableSample(writerOf(t.format).type), out),
                  0);
    }
    ClientDataStream tatami;
    for (int32_t v : {2, 1, 0}) tatami.writeLong(v);
    for (int i = 0; i < 5; ++i) tatami.writeDouble(0);
    tatami.writeLong(0);  // no angle lines
    ClientDataStream early(tatami.getBytes());
    EXPECT_EQ(PathSegGlobals::readStitchClient(early), nullptr);

    // After them, a type or a format outside the table still cannot.
    registerAll();
    for (int type = 0; type <= 33; ++type) {
        if (inTable(type)) continue;
        auto t = static_cast<StitchClientType>(type);
        EXPECT_EQ(PathSegGlobals::createStitchClient(t, path), nullptr) << type;
        EXPECT_EQ(PathSegStitchClientTypes::getClientName(t), PString()) << type;
    }
    ClientDataStream unknown;
    for (int32_t v : {1, 1, 0}) unknown.writeLong(v);
    ClientDataStream in(unknown.getBytes());
    EXPECT_EQ(PathSegGlobals::readStitchClient(in), nullptr);
    ClientDataStream out;
    EXPECT_EQ(PathSegGlobals::writeStitchClient(1, registrationsTableSample(0), out), 1);
    ClientDataStream late(tatami.getBytes());
    std::unique_ptr<StitchClientBase> loaded(PathSegGlobals::readStitchClient(late));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getClientType(), 0);
}

// What the program relies on, whatever the table's rows say.
TEST(StitchTypeRegistrations, TheTypesTheProgramReliesOn) {
    useProgramStrings();
    registerAll();
    EXPECT_EQ(PathSegStitchClientTypes::getClientName(SCT_Tatami), getStringResManager()->get(1813));
    EXPECT_EQ(PathSegStitchClientTypes::getClientName(SCT_Tatami), PString("Satin Path"));
    for (int type : {12, 11, 10, 24, 26, 27, 32, 33}) {
        StitchClientPostProcessFactory* post = nullptr;
        EXPECT_NE(
            PathSegGlobals::theSCTPostProcessFactoryRegistry.getFactory(static_cast<StitchClientType>(type), post), 0)
            << type;
    }
    // The light manual data has no type of its own but loads and saves.
    StitchClientReader* reader = nullptr;
    StitchClientWriter* writer = nullptr;
    long version = 0;
    EXPECT_EQ(PathSegGlobals::theReaderRegistry.getReader(ClientFormatId(22, 1), reader), 0);
    EXPECT_EQ(PathSegGlobals::theWriterRegistry.getCurrentWriter(22, writer, version), 0);
    // A design of the first satin path layout still loads.
    EXPECT_EQ(PathSegGlobals::theReaderRegistry.getReader(ClientFormatId(2, 1), reader), 0);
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
