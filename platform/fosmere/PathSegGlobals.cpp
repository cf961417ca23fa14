/*
 * Turns client data into bytes and back, and looks up the code that handles each client type or
 * stored format. A stored client is its format number, its version and then its data, so reading
 * takes the two numbers first and uses them to find the reader. The registries live in one state
 * shared by the whole process, and a lookup finds only what was registered before it.
 */
#include "fosmere/PathSegGlobals.h"
#include "core/platform.h"
#include "fosmere/ClientDataStream.h"
#include "jorlane/StitchClient.h"
#include "tamsic/tamsic.h"
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <unistd.h>

// ---- the data stream ----
void ClientDataStream::writeLong(int32_t v) {
    // The low byte goes first whatever the machine's own order, so 258 is stored as 2, 1, 0, 0.
    // Shifting the unsigned copy keeps negative values well defined.
    const uint32_t u = static_cast<uint32_t>(v);
    const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                          static_cast<uint8_t>(u >> 24)};
    bytes_.insert(bytes_.end(), b, b + 4);
}

void ClientDataStream::writeDouble(double v) {
    // Copying the bits through an integer gives doubles the same fixed byte order without breaking
    // the aliasing rules.
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void ClientDataStream::writeBytes(const uint8_t* data, size_t n) { bytes_.insert(bytes_.end(), data, data + n); }

int ClientDataStream::readBytes(uint8_t* out, size_t n) { return take(out, n); }

int ClientDataStream::readDoubles(std::initializer_list<double*> values) {
    // Infinities and NaN are refused here, although readDouble alone accepts them. Values before
    // the refused one have already been stored.
    for (double* v : values)
        if (readDouble(*v) || !std::isfinite(*v)) return 1;
    return 0;
}

int ClientDataStream::readCount(int32_t& n, int32_t bound, size_t entrySize) {
    // A count is believed only if that many entries can still fit in the stream, so 10 entries of
    // 8 bytes need 80 bytes left. Callers can then size a list by it without a corrupt count
    // asking for huge memory.
    if (readLong(n) || n < 0 || n > bound) return 1;
    return static_cast<size_t>(n) * entrySize > bytesLeft() ? 1 : 0;
}

int ClientDataStream::take(void* out, size_t n) {
    // Failure sticks: after one failed take each later one fails too, and pos_ stays where it was.
    // The test of pos_ against size() comes before the subtraction, which is unsigned and would
    // wrap.
    if (failed_ || pos_ > size() || size() - pos_ < n || (fd_ >= 0 && !fill(n))) {
        failed_ = true;
        return 1;
    }
    // Nothing to take may come with no buffer (an empty list's data).
    if (n > 0) std::memcpy(out, fd_ >= 0 ? window_.data() + (pos_ - windowStart_) : data() + pos_, n);
    pos_ += n;
    return 0;
}

namespace {
// A file is read a megabyte at a time (a single read larger than that gets
// a window of its own size).
constexpr size_t kClientStreamWindow = size_t(1) << 20;
}  // namespace

bool ClientDataStream::fill(size_t n) {
    // The window still serves when all n bytes from pos_ lie inside it; otherwise it is read anew
    // starting at pos_.
    if (pos_ >= windowStart_ && pos_ - windowStart_ <= window_.size() && window_.size() - (pos_ - windowStart_) >= n)
        return true;
    // The end of the file caps the read, so a take of 8 bytes with 100 left loads just those 100.
    const size_t want = std::min(std::max(n, kClientStreamWindow), fileSize_ - pos_);
    window_.resize(want);
    windowStart_ = pos_;
    size_t got = 0;
    while (got < want) {
        const ssize_t r = ::pread(fd_, window_.data() + got, want - got, static_cast<off_t>(pos_ + got));
        // pread may be interrupted or return fewer bytes than asked, so the loop goes on until the
        // window is full.
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            // A read error or an early end of file empties the window, so a half-filled buffer
            // never passes the reuse test above.
            window_.clear();
            return false;
        }
        got += static_cast<size_t>(r);
    }
    return true;
}

int ClientDataStream::readLong(int32_t& v) {
    uint8_t b[4];
    if (take(b, 4)) return 1;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b[i]) << (8 * i);
    v = static_cast<int32_t>(u);
    return 0;
}

int ClientDataStream::readDouble(double& v) {
    uint8_t b[8];
    if (take(b, 8)) return 1;
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(b[i]) << (8 * i);
    std::memcpy(&v, &u, sizeof v);
    return 0;
}

// ---- readers, writers and the registries ----
StitchClientReader::~StitchClientReader() = default;
StitchClientWriter::~StitchClientWriter() = default;

int StitchClientWriterRegistry::getCurrentWriter(long format, StitchClientWriter*& writer, long& version) const {
    writer = nullptr;
    PList<ClientFormatId> ids;
    getRegisteredFormats(ids);
    bool found = false;
    for (const ClientFormatId& id : ids) {
        // The version is compared only once a writer has been found, because until then it holds
        // whatever the caller left there. Versions registered as 2, 5, 3 give 5.
        if (id.getFormat() != format || (found && id.getVersion() <= version)) continue;
        StitchClientWriter* w = nullptr;
        if (getWriter(id, w) != 0) continue;
        writer = w;
        version = id.getVersion();
        found = true;
    }
    return found ? 0 : 1;
}

// The registries, and the names and filter types of the stitch types. They
// outlive every other object of the process: the application object
// deregisters from them while it is destroyed at exit.
namespace {
struct ClientTypeEntry {
    int filterStitchType;
    PString name;
    int available;
};
struct Registries {
    StitchClientReaderRegistry readers;
    StitchClientWriterRegistry writers;
    StitchClientFactoryRegistry<StitchClientType> factories;
    StitchClientPostProcessFactoryRegistry<StitchClientType> postProcessFactories;
    PSettingListRegistry<toolType> settingLists;
    PSettingListMap<toolType> changedSettings;
    std::map<int, ClientTypeEntry> typesByNumber;
    // The map sorts by type number, so the order of registration is kept separately here.
    PList<StitchClientType> typeOrder;
};
Registries& registries() { return platform::processState<Registries>(); }
}  // namespace

// These references name members of the one shared state, so code using them and code calling
// registries() see the same entries.
StitchClientReaderRegistry& PathSegGlobals::theReaderRegistry = registries().readers;
StitchClientWriterRegistry& PathSegGlobals::theWriterRegistry = registries().writers;
StitchClientFactoryRegistry<StitchClientType>& PathSegGlobals::theSCTFactoryRegistry = registries().factories;
StitchClientPostProcessFactoryRegistry<StitchClientType>& PathSegGlobals::theSCTPostProcessFactoryRegistry =
    registries().postProcessFactories;
PSettingListRegistry<toolType>& PathSegGlobals::theTTSettingListRegistry = registries().settingLists;
PSettingListMap<toolType>& PathSegGlobals::theChangedSettingsMap = registries().changedSettings;

void settingmap::keepCopy(PList<PSetting*>& into, const PSetting& s) {
    // Labels are compared by text, not by pointer. A setting without a label matches nothing and
    // is added at the end.
    for (int i = 0; i < into.length(); ++i)
        if (into[i]->getLabel() && s.getLabel() && *into[i]->getLabel() == *s.getLabel()) {
            delete into[i];
            // The copy takes the old setting's index, so the order of the list does not change.
            into[i] = s.copy();
            return;
        }
    into.add(s.copy());
}

void settingmap::freeAll(PList<PSetting*>& list) { freeSettingList(list); }

StitchClientBase* PathSegGlobals::createStitchClient(StitchClientType type, const StitchClientPath& path) {
    StitchClientFactory* factory = nullptr;
    if (theSCTFactoryRegistry.getFactory(type, factory) != 0 || !factory) return nullptr;
    return factory->createClient(path);
}

void PathSegGlobals::giveTypeSettings(StitchClientBase& client) {
    // A temporary client on an empty path is made just to ask for its settings. It stays alive
    // until they have been handed to the real client.
    std::unique_ptr<StitchClientBase> fresh(
        createStitchClient(static_cast<StitchClientType>(client.getClientType()), StitchClientPath()));
    if (!fresh) return;
    PList<PSetting*> settings;
    fresh->getSettingList(settings);
    if (!settings.isEmpty()) client.setSettingList(settings);
}

int PathSegGlobals::writeStitchClient(long format, const StitchClientBase& client, ClientDataStream& out) {
    StitchClientWriter* writer = nullptr;
    long version = 0;
    // The writer is looked up before the first byte goes out. If the writer itself fails later,
    // the eight bytes of format and version are already in the stream.
    if (theWriterRegistry.getCurrentWriter(format, writer, version) != 0) return 1;
    out.writeLong(static_cast<int32_t>(format));
    out.writeLong(static_cast<int32_t>(version));
    return writer->write(client, out);
}

StitchClientBase* PathSegGlobals::readStitchClient(ClientDataStream& in) {
    int32_t format = 0, version = 0;
    // These must be read in the order writeStitchClient puts them out. The match is on the exact
    // version, with no falling back to a neighbouring one.
    if (in.readLong(format) || in.readLong(version)) return nullptr;
    ClientFormatId id(format, version);
    StitchClientReader* reader = nullptr;
    if (theReaderRegistry.getReader(id, reader) != 0) return nullptr;
    return reader->read(in, id);
}

// ---- names and filter types ----
int PathSegStitchClientTypes::registerClient(StitchClientType type, int filterStitchType, const PString& name,
                                             int available) {
    auto& t = registries();
    // This must be asked before the assignment below, which creates the entry if it is missing. A
    // type registered again gets new data but is not listed twice in typeOrder.
    bool present = t.typesByNumber.count(type) != 0;
    t.typesByNumber[type] = ClientTypeEntry{filterStitchType, name, available};
    if (!present) t.typeOrder.add(type);
    return present ? 1 : 0;
}

PString PathSegStitchClientTypes::getClientName(StitchClientType type) {
    auto it = registries().typesByNumber.find(type);
    return it == registries().typesByNumber.end() ? PString() : it->second.name;
}

int PathSegStitchClientTypes::getSegmentFilterStitchType(StitchClientType type) {
    auto it = registries().typesByNumber.find(type);
    return it == registries().typesByNumber.end() ? -1 : it->second.filterStitchType;
}

int PathSegStitchClientTypes::isAvailable(StitchClientType type) {
    auto it = registries().typesByNumber.find(type);
    return it == registries().typesByNumber.end() ? 0 : it->second.available;
}

void PathSegStitchClientTypes::getRegisteredClients(PList<StitchClientType>& types) { types = registries().typeOrder; }
