// The registries through which the design library creates, reads and writes
// stitch clients, and the settings registered per tool type. The application
// fills them at start-up; a stitch type that nobody registered cannot be
// created, read or written.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include <memory>
#include <utility>
#include <vector>

class ClientDataStream;
class PSetting;
class StitchClientBase;
class StitchClientFactory;
class StitchClientPath;
class StitchClientPostProcessFactory;

// The tool-type key of the settings lists (the stitch-client type, except
// tatami: client type 0 is tool type 4).
typedef int toolType;

// The stitch-client types by number (types 4 and 7 have no name).
enum StitchClientType : int {
    SCT_Tatami = 0,  // "Satin Path"
    SCT_ComplexFill = 1,
    SCT_Steil = 2,
    SCT_Applique = 3,
    SCT_Latticechen = 5,
    SCT_Spirochen = 6,
    SCT_Run = 8,
    SCT_Artwork = 9,
    SCT_RegionCarving = 10,
    SCT_LineCarving = 11,
    SCT_CutRun = 12,
    SCT_Manual = 13,
    SCT_Chain = 14,
    SCT_Moss = 15,
    SCT_Geflect = 16,
    SCT_CrossStitch = 17,
    SCT_CrossStitchFill = 18,
    SCT_CascadeFill = 19,
    SCT_Dogstitch = 20,
    SCT_Star = 21,
    SCT_Sequin = 22,
    SCT_ComplexSequinFill = 23,
    SCT_LaserCut = 24,
    SCT_EnhancedStar = 25,
    SCT_LaserFill = 26,
    SCT_LaserBitmap = 27,
    SCT_Rhinestone = 28,
    SCT_RhinestoneFill = 29,
    SCT_AutoBoring = 30,
    SCT_ManualSequin = 31,
    SCT_LaserCutRun = 32,
    SCT_LaserCutFill = 33,
};

// The identity of one stored layout of a client's data: the client format
// number and the version of that layout.
class ClientFormatId {
public:
    ClientFormatId(long format = 0, long version = 0) : format_(format), version_(version) {}
    long getFormat() const { return format_; }
    long getVersion() const { return version_; }
    bool operator==(const ClientFormatId& o) const { return format_ == o.format_ && version_ == o.version_; }
    bool operator!=(const ClientFormatId& o) const { return !(*this == o); }

private:
    long format_;
    long version_;
};

// Reads one stored layout of a client's data; answers a new client owned by
// the caller, or null when the data is not a valid client of that layout.
class StitchClientReader {
public:
    virtual ~StitchClientReader();
    virtual StitchClientBase* read(ClientDataStream& in, const ClientFormatId& id) = 0;
};

// Writes a client's data in one layout; answers 0 on success.
class StitchClientWriter {
public:
    virtual ~StitchClientWriter();
    virtual int write(const StitchClientBase& client, ClientDataStream& out) = 0;
};

// Entries kept in registration order. A key registered again keeps its place
// and takes the new entry. The registry refers to its entries without owning
// them.
template <class Key, class Entry>
class PathSegRegistry {
public:
    // 0 for a new key, 1 when the key's entry was replaced, -1 for no entry.
    int add(const Key& key, Entry* entry) {
        if (!entry) return -1;
        for (auto& e : entries_)
            if (e.first == key) {
                e.second = entry;
                return 1;
            }
        entries_.emplace_back(key, entry);
        return 0;
    }
    // 0 and the entry; 1 and null when the key is not registered.
    int get(const Key& key, Entry*& entry) const {
        entry = nullptr;
        for (auto& e : entries_)
            if (e.first == key) {
                entry = e.second;
                return 0;
            }
        return 1;
    }
    // The registered keys, in registration order.
    void getRegisteredFormats(PList<Key>& keys) const {
        keys.clear();
        for (auto& e : entries_) keys.add(e.first);
    }
    int length() const { return static_cast<int>(entries_.size()); }
    void clear() { entries_.clear(); }
    // 0 and the key's entry when it was taken out; 1 and null when the key
    // is not registered. The others keep their order.
    int remove(const Key& key, Entry*& entry) {
        entry = nullptr;
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == key) {
                entry = it->second;
                entries_.erase(it);
                return 0;
            }
        return 1;
    }

private:
    std::vector<std::pair<Key, Entry*>> entries_;
};

class StitchClientReaderRegistry : public PathSegRegistry<ClientFormatId, StitchClientReader> {
public:
    int registerReader(const ClientFormatId& id, StitchClientReader& reader) { return add(id, &reader); }
    int getReader(const ClientFormatId& id, StitchClientReader*& reader) const { return get(id, reader); }
};

class StitchClientWriterRegistry : public PathSegRegistry<ClientFormatId, StitchClientWriter> {
public:
    int registerWriter(const ClientFormatId& id, StitchClientWriter& writer) { return add(id, &writer); }
    int getWriter(const ClientFormatId& id, StitchClientWriter*& writer) const { return get(id, writer); }
    // The writer of a client format: the one registered with the highest
    // version. 0 with writer and version, 1 when the format has none.
    int getCurrentWriter(long format, StitchClientWriter*& writer, long& version) const;
};

template <class Key>
class StitchClientFactoryRegistry : public PathSegRegistry<Key, StitchClientFactory> {
public:
    int registerFactory(const Key& type, StitchClientFactory* factory) { return this->add(type, factory); }
    int getFactory(const Key& type, StitchClientFactory*& factory) const { return this->get(type, factory); }
};

template <class Key>
class StitchClientPostProcessFactoryRegistry : public PathSegRegistry<Key, StitchClientPostProcessFactory> {
public:
    int registerFactory(const Key& type, StitchClientPostProcessFactory* factory) { return this->add(type, factory); }
    int getFactory(const Key& type, StitchClientPostProcessFactory*& factory) const { return this->get(type, factory); }
};

// Deletes the item among the owned ones; nothing when it is not one of them.
template <class T>
void dropOwned(std::vector<std::unique_ptr<T>>& owned, const T* item) {
    for (auto it = owned.begin(); it != owned.end(); ++it)
        if (it->get() == item) {
            owned.erase(it);
            return;
        }
}

// The settings that the tools of a tool type show: a copy of the list of
// pointers; the settings stay their owner's.
template <class Key>
class PSettingListRegistry {
public:
    // 0 for a new key, 1 when the key's list was replaced.
    int registerSettingList(const Key& type, const PList<PSetting*>& list) {
        PList<PSetting*>* present = nullptr;
        if (lists_.get(type, present) == 0) {
            *present = list;
            return 1;
        }
        owned_.push_back(std::make_unique<PList<PSetting*>>(list));
        lists_.add(type, owned_.back().get());
        return 0;
    }
    // 0 when the key's list was removed, 1 when there was none.
    int deRegisterSettingList(const Key& type) {
        PList<PSetting*>* present = nullptr;
        if (lists_.remove(type, present) != 0) return 1;
        dropOwned(owned_, present);
        return 0;
    }
    // 0 and the registered list; 1 and null when the key has none.
    int getSettingList(const Key& type, PList<PSetting*>*& list) const { return lists_.get(type, list); }
    // The registered list, or null.
    const PList<PSetting*>* getSettingList(const Key& type) const {
        PList<PSetting*>* list = nullptr;
        lists_.get(type, list);
        return list;
    }
    int numSettingLists() const { return lists_.length(); }
    void getRegisteredFormats(PList<Key>& keys) const { lists_.getRegisteredFormats(keys); }
    int length() const { return lists_.length(); }
    void clear() {
        lists_.clear();
        owned_.clear();
    }

private:
    PathSegRegistry<Key, PList<PSetting*>> lists_;
    std::vector<std::unique_ptr<PList<PSetting*>>> owned_;
};

namespace settingmap {
// Puts a copy of s into the list, in place of a setting of s's label.
void keepCopy(PList<PSetting*>& into, const PSetting& s);
// Deletes the list's settings and empties it.
void freeAll(PList<PSetting*>& list);
}  // namespace settingmap

// Settings kept per key that outlive whoever registered them: the map holds
// its own copies. Registering adds to the key's settings; a setting of a
// label the key holds already takes that one's place.
template <class Key>
class PSettingListMap {
public:
    PSettingListMap() = default;
    PSettingListMap(const PSettingListMap&) = delete;
    PSettingListMap& operator=(const PSettingListMap&) = delete;
    PSettingListMap(PSettingListMap&& o) noexcept { *this = std::move(o); }
    PSettingListMap& operator=(PSettingListMap&& o) noexcept {
        if (this != &o) {
            clear();
            lists_ = std::move(o.lists_);
            owned_ = std::move(o.owned_);
            o.lists_.clear();
            o.owned_.clear();
        }
        return *this;
    }
    ~PSettingListMap() { clear(); }
    // 0 when the key had no settings before, 1 when it had.
    int registerSettingList(const Key& type, const PList<PSetting*>& list) {
        PList<PSetting*>* present = nullptr;
        int had = lists_.get(type, present) == 0 ? 1 : 0;
        if (!had) {
            owned_.push_back(std::make_unique<PList<PSetting*>>());
            present = owned_.back().get();
            lists_.add(type, present);
        }
        for (const PSetting* s : list)
            if (s) settingmap::keepCopy(*present, *s);
        return had;
    }
    // 0 when the key's settings were dropped, 1 when it had none.
    int deRegisterSettingList(const Key& type) {
        PList<PSetting*>* present = nullptr;
        if (lists_.remove(type, present) != 0) return 1;
        settingmap::freeAll(*present);
        dropOwned(owned_, present);
        return 0;
    }
    // 0 and the key's settings (owned by the map); 1 and null without them.
    int getSettingList(const Key& type, PList<PSetting*>*& list) const { return lists_.get(type, list); }
    int length() const { return lists_.length(); }
    void clear() {
        for (auto& l : owned_) settingmap::freeAll(*l);
        owned_.clear();
        lists_.clear();
    }

private:
    PathSegRegistry<Key, PList<PSetting*>> lists_;
    std::vector<std::unique_ptr<PList<PSetting*>>> owned_;
};

// The tool type whose registered settings a segment of the stitch type takes:
// the stitch type itself, but tatami's 0 is tool type 4.
inline toolType toolTypeOfClientType(int clientType) { return clientType == 0 ? 4 : clientType; }

// The process-wide registries; emptied between tests.
class PathSegGlobals {
public:
    static StitchClientReaderRegistry& theReaderRegistry;
    static StitchClientWriterRegistry& theWriterRegistry;
    static StitchClientFactoryRegistry<StitchClientType>& theSCTFactoryRegistry;
    static StitchClientPostProcessFactoryRegistry<StitchClientType>& theSCTPostProcessFactoryRegistry;
    static PSettingListRegistry<toolType>& theTTSettingListRegistry;
    // Per tool type, the settings a user changed away from a design's
    // values: a design's values never overwrite them in the tool's list.
    static PSettingListMap<toolType>& theChangedSettingsMap;

    // A new client of the type from its registered factory; null when the
    // type has no factory.
    static StitchClientBase* createStitchClient(StitchClientType type, const StitchClientPath& path);
    // Gives a client the settings a new client of its type starts with (its
    // type's factory makes one); a setting of the same label the client
    // holds gives way. Nothing for a type without a factory.
    static void giveTypeSettings(StitchClientBase& client);
    // Writes the client's format id (format, current version) and then its
    // data with the format's current writer. 0 on success; 1 when the format
    // has no writer (nothing is written), else the writer's answer.
    static int writeStitchClient(long format, const StitchClientBase& client, ClientDataStream& out);
    // Reads a format id and the data after it with the reader registered for
    // that id; null when the id has no reader or the data is bad.
    static StitchClientBase* readStitchClient(ClientDataStream& in);
};

// Display names, segment-filter stitch types and availability of the
// stitch-client types.
class PathSegStitchClientTypes {
public:
    // 0 for a new type, 1 when the type's entry was replaced.
    static int registerClient(StitchClientType type, int filterStitchType, const PString& name, int available);
    // "" for a type nobody registered.
    static PString getClientName(StitchClientType type);
    // -1 for a type nobody registered.
    static int getSegmentFilterStitchType(StitchClientType type);
    // 0 for a type nobody registered.
    static int isAvailable(StitchClientType type);
    // The registered types, in registration order.
    static void getRegisteredClients(PList<StitchClientType>& types);
};
