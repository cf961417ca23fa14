// The stitch-client registries: registration order, replacement, lookups of
// what nobody registered, and reading and writing through them.
#include "fosmere/ClientDataStream.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/StitchClient.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// The value is the data that travels through the writer and the reader, so a test can tell whether
// a client came back whole.
class RegistriesClient : public StitchClientBase {
public:
    explicit RegistriesClient(int t, int32_t v = 0) : type(t), value(v) {}
    int getClientType() const override { return type; }
    int type;
    int32_t value;
};

class Factory : public StitchClientFactory {
public:
    explicit Factory(int t) : type(t) {}
    // The path is ignored. The new client belongs to the caller.
    StitchClientBase* createClient(const StitchClientPath&) override { return new RegistriesClient(type); }
    int type;
};

// Reads and writes one int32 after the format id; remembers the id it was
// asked for.
class Reader : public StitchClientReader {
public:
    explicit Reader(int t) : type(t) {}
    // The id is noted before anything is read, so a test can see which reader was chosen even if
    // the data then runs out. Data cut short gives null and no client with a made-up value.
    StitchClientBase* read(ClientDataStream& in, const ClientFormatId& id) override {
        asked = id;
        int32_t v = 0;
        if (in.readLong(v)) return nullptr;
        return new RegistriesClient(type, v);
    }
    int type;
    ClientFormatId asked;
};
class Writer : public StitchClientWriter {
public:
    int write(const StitchClientBase& c, ClientDataStream& out) override {
        // The cast is not checked, so this writer may be registered only for formats whose clients
        // are of this class.
        out.writeLong(static_cast<const RegistriesClient&>(c).value);
        return 0;
    }
};

TEST(PathSegRegistries, KeepRegistrationOrderAndReplaceInPlace) {
    Factory a(1), b(2), c(3);
    auto& reg = PathSegGlobals::theSCTFactoryRegistry;
    struct Step {
        StitchClientType type;
        StitchClientFactory* factory;
        int answer;
    };
    // A new type answers 0, a type that was there answers 1 and a null factory answers -1. The
    // third step puts c in the place of a, so the order stays Steil, Run.
    const Step steps[] = {
        {SCT_Steil, &a, 0},
        {SCT_Run, &b, 0},
        {SCT_Steil, &c, 1},       // replaced, stays first
        {SCT_Moss, nullptr, -1},  // nothing to register
    };
    for (const Step& s : steps) EXPECT_EQ(reg.registerFactory(s.type, s.factory), s.answer);
    PList<StitchClientType> types;
    reg.getRegisteredFormats(types);
    ASSERT_EQ(types.length(), 2);
    EXPECT_EQ(types[0], SCT_Steil);
    EXPECT_EQ(types[1], SCT_Run);
    // Starting from a, which is no longer registered, shows that the lookup really writes its
    // result.
    StitchClientFactory* f = &a;
    EXPECT_EQ(reg.getFactory(SCT_Steil, f), 0);
    EXPECT_EQ(f, &c);
    EXPECT_EQ(reg.getFactory(SCT_Moss, f), 1);
    // A failed lookup sets the pointer to null, so no factory from an earlier lookup is left in
    // it.
    EXPECT_EQ(f, nullptr);
}

// The registries are static and the tests register the addresses of local objects, so an entry
// left over from another test would point to something already destroyed.
TEST(PathSegRegistries, AreEmptyAtTheStartOfEveryTest) {
    PList<StitchClientType> types;
    PathSegGlobals::theSCTFactoryRegistry.getRegisteredFormats(types);
    EXPECT_EQ(types.length(), 0);
    EXPECT_EQ(PathSegGlobals::theReaderRegistry.length(), 0);
    EXPECT_EQ(PathSegGlobals::theWriterRegistry.length(), 0);
    EXPECT_EQ(PathSegGlobals::theSCTPostProcessFactoryRegistry.length(), 0);
    PathSegStitchClientTypes::getRegisteredClients(types);
    EXPECT_EQ(types.length(), 0);
}

// The 8 comes from the factory, which shows that the client was made by the factory registered for
// this type. Types without a factory give null, before and after another type is registered.
TEST(PathSegRegistries, AnUnregisteredTypeCannotBeCreated) {
    Factory run(8);
    StitchClientPath path;
    EXPECT_EQ(PathSegGlobals::createStitchClient(SCT_Run, path), nullptr);
    PathSegGlobals::theSCTFactoryRegistry.registerFactory(SCT_Run, &run);
    std::unique_ptr<StitchClientBase> c(PathSegGlobals::createStitchClient(SCT_Run, path));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getClientType(), 8);
    EXPECT_EQ(PathSegGlobals::createStitchClient(SCT_Steil, path), nullptr);
}

// Both writers put out the same data, and only the id in front tells the versions apart. The older
// writer is registered last, so taking the latest one would store version 1, while the highest
// version gives 2.
TEST(PathSegRegistries, WriteUsesTheHighestVersionAndReadFindsTheReaderOfTheStoredVersion) {
    Reader r1(2), r2(2);
    Writer w1, w2;
    PathSegGlobals::theReaderRegistry.registerReader(ClientFormatId(3, 1), r1);
    PathSegGlobals::theReaderRegistry.registerReader(ClientFormatId(3, 2), r2);
    PathSegGlobals::theWriterRegistry.registerWriter(ClientFormatId(3, 2), w2);
    PathSegGlobals::theWriterRegistry.registerWriter(ClientFormatId(3, 1), w1);  // older, later

    ClientDataStream out;
    EXPECT_EQ(PathSegGlobals::writeStitchClient(3, RegistriesClient(2, 77), out), 0);
    // The written bytes go into a fresh stream, which reads from the start.
    ClientDataStream in(out.getBytes());
    std::unique_ptr<StitchClientBase> back(PathSegGlobals::readStitchClient(in));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<RegistriesClient&>(*back).value, 77);
    EXPECT_EQ(r2.asked, ClientFormatId(3, 2));

    // Data of the older version is read by the older reader.
    ClientDataStream old;
    // The stream is built by hand as format 3, version 1 and then the value 5, the order in which
    // the registry expects the id before the data.
    old.writeLong(3);
    old.writeLong(1);
    old.writeLong(5);
    ClientDataStream oldIn(old.getBytes());
    std::unique_ptr<StitchClientBase> o(PathSegGlobals::readStitchClient(oldIn));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(r1.asked, ClientFormatId(3, 1));

    // A format without a writer writes nothing.
    ClientDataStream none;
    EXPECT_EQ(PathSegGlobals::writeStitchClient(4, RegistriesClient(2), none), 1);
    // The check for a writer has to come before the id is put out, or a stray format number would
    // be left in the stream.
    EXPECT_TRUE(none.getBytes().empty());
}

TEST(PathSegRegistries, DataWithoutAReaderOrCutShortIsNotRead) {
    Reader r(2);
    PathSegGlobals::theReaderRegistry.registerReader(ClientFormatId(3, 1), r);
    struct Case {
        const char* what;
        std::vector<int32_t> longs;
    };
    // Only version 1 of format 3 has a reader. Version 2 does not fall back to it, and format 4
    // finds none. With {3, 1} the reader is found but has no value to read, and the last two cases
    // end before the id is complete.
    const Case cases[] = {
        {"unknown version", {3, 2, 9}}, {"unknown format", {4, 1, 9}}, {"no data after the id", {3, 1}},
        {"no id at all", {}},           {"half an id", {3}},
    };
    for (const Case& c : cases) {
        ClientDataStream out;
        for (int32_t v : c.longs) out.writeLong(v);
        ClientDataStream in(out.getBytes());
        EXPECT_EQ(PathSegGlobals::readStitchClient(in), nullptr) << c.what;
    }
}

TEST(ClientDataStream, ReadsBackWhatWasWrittenAndFailsPastTheEnd) {
    ClientDataStream out;
    out.writeLong(-2);
    out.writeDouble(1.25);
    out.writeLong(INT32_MAX);
    ClientDataStream in(out.getBytes());
    int32_t a = 0, c = 0;
    double b = 0;
    EXPECT_EQ(in.readLong(a), 0);
    EXPECT_EQ(in.readDouble(b), 0);
    EXPECT_EQ(in.readLong(c), 0);
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, 1.25);
    EXPECT_EQ(c, INT32_MAX);
    // A read past the end answers 1 and leaves its target alone, so the 42 must survive.
    int32_t d = 42;
    EXPECT_EQ(in.readLong(d), 1);
    EXPECT_EQ(d, 42);
    EXPECT_EQ(in.failed(), 1);
    // Once failed, a stream stays failed even where bytes would remain.
    in.seek(0);
    EXPECT_EQ(in.readLong(d), 1);
}

TEST(PathSegStitchClientTypes, AnswerTheRegisteredNameFilterAndAvailability) {
    // A type nobody registered answers with an empty name, filter type -1 and not available, so
    // callers need no test beforehand.
    EXPECT_EQ(PathSegStitchClientTypes::getClientName(SCT_Tatami), PString());
    EXPECT_EQ(PathSegStitchClientTypes::getSegmentFilterStitchType(SCT_Tatami), -1);
    EXPECT_EQ(PathSegStitchClientTypes::isAvailable(SCT_Tatami), 0);
    EXPECT_EQ(PathSegStitchClientTypes::registerClient(SCT_Tatami, 7, "Satin Path", 1), 0);
    EXPECT_EQ(PathSegStitchClientTypes::registerClient(SCT_Run, 1, "Run", 0), 0);
    // Registering again answers 1 and replaces the name and the filter type, 7 becoming 8. The
    // type keeps its place before Run.
    EXPECT_EQ(PathSegStitchClientTypes::registerClient(SCT_Tatami, 8, "Tatami", 1), 1);
    EXPECT_EQ(PathSegStitchClientTypes::getClientName(SCT_Tatami), PString("Tatami"));
    EXPECT_EQ(PathSegStitchClientTypes::getSegmentFilterStitchType(SCT_Tatami), 8);
    // Run is registered but not available, so this 0 alone does not tell whether a type is known.
    EXPECT_EQ(PathSegStitchClientTypes::isAvailable(SCT_Run), 0);
    PList<StitchClientType> types;
    PathSegStitchClientTypes::getRegisteredClients(types);
    ASSERT_EQ(types.length(), 2);
    EXPECT_EQ(types[0], SCT_Tatami);
}

}  // namespace

TEST(PathSegGlobals, AStitchTypeTakesTheSettingsOfItsToolType) {
    // Of these types only 0 is sent elsewhere, to 4. The others keep their own number.
    const int cases[][2] = {{0, 4}, {1, 1}, {4, 4}, {5, 5}, {9, 9}, {23, 23}, {30, 30}};
    for (const auto& c : cases) EXPECT_EQ(toolTypeOfClientType(c[0]), c[1]) << c[0];
}
