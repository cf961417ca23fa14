// The stitch-client library: one generic client that serves every stitch
// type, the factory classes that make it per type, the post-process factories
// of the types that have one, and the readers and writers of every stored
// layout, each knowing the client format and version it serves.
#pragma once
#include "fosmere/PathSegGlobals.h"
#include "jorlane/StitchClient.h"
#include <type_traits>

// A stitch client of one type: its entry and exit points and its fill angle
// (radians).
class GenericStitchClient : public StitchClientBase {
public:
    explicit GenericStitchClient(int clientType) : type_(clientType) {}
    int getClientType() const override { return type_; }
    const DPoint& getEntryPoint() const { return entry_; }
    void setEntryPoint(const DPoint& p) { entry_ = p; }
    const DPoint& getExitPoint() const { return exit_; }
    void setExitPoint(const DPoint& p) { exit_ = p; }
    double getFillAngle() const { return fillAngle_; }
    void setFillAngle(double a) { fillAngle_ = a; }
    bool operator==(const GenericStitchClient& o) const {
        return type_ == o.type_ && entry_ == o.entry_ && exit_ == o.exit_ && fillAngle_ == o.fillAngle_;
    }

private:
    int type_;
    DPoint entry_;
    DPoint exit_;
    double fillAngle_ = 0;
};

// The reader of one stored layout of one client: it reads only clients of
// its own type.
class GenericClientReader : public StitchClientReader {
public:
    GenericClientReader(const char* client, long format, long version, int clientType)
        : client_(client), format_(format), version_(version), type_(clientType) {}
    GenericClientReader(const GenericClientReader&) = delete;
    GenericClientReader& operator=(const GenericClientReader&) = delete;
    StitchClientBase* read(ClientDataStream& in, const ClientFormatId& id) override;
    const char* getClientName() const { return client_; }
    ClientFormatId getFormatId() const { return ClientFormatId(format_, version_); }
    int getClientType() const { return type_; }

private:
    const char* client_;
    long format_;
    long version_;
    int type_;
};

// The writer of one layout: it writes only clients of its own type.
class GenericClientWriter : public StitchClientWriter {
public:
    GenericClientWriter(const char* client, long format, long version, int clientType)
        : client_(client), format_(format), version_(version), type_(clientType) {}
    GenericClientWriter(const GenericClientWriter&) = delete;
    GenericClientWriter& operator=(const GenericClientWriter&) = delete;
    // 0, or 1 for a client of another type or kind.
    int write(const StitchClientBase& client, ClientDataStream& out) override;
    const char* getClientName() const { return client_; }
    ClientFormatId getFormatId() const { return ClientFormatId(format_, version_); }
    int getClientType() const { return type_; }

private:
    const char* client_;
    long format_;
    long version_;
    int type_;
};

// Makes generic clients of one type. Factories are program-wide objects that
// registries and tools refer to: they are never copied.
class GenericStitchClientFactory : public StitchClientFactory {
public:
    explicit GenericStitchClientFactory(int clientType) : type_(clientType) {}
    GenericStitchClientFactory(const GenericStitchClientFactory&) = delete;
    GenericStitchClientFactory& operator=(const GenericStitchClientFactory&) = delete;
    StitchClientBase* createClient(const StitchClientPath& path) override;
    int getClientType() const { return type_; }

private:
    int type_;
};

class GenericPostProcessFactory : public StitchClientPostProcessFactory {
public:
    explicit GenericPostProcessFactory(int clientType) : type_(clientType) {}
    GenericPostProcessFactory(const GenericPostProcessFactory&) = delete;
    GenericPostProcessFactory& operator=(const GenericPostProcessFactory&) = delete;
    int getClientType() const override { return type_; }

private:
    int type_;
};

#define RASTOCK_FACTORY(Class, type)                  \
    class Class : public GenericStitchClientFactory { \
    public:                                           \
        Class() : GenericStitchClientFactory(type) {} \
    };
#define RASTOCK_POSTPROCESS(Class, type)             \
    class Class : public GenericPostProcessFactory { \
    public:                                          \
        Class() : GenericPostProcessFactory(type) {} \
    };
#define RASTOCK_READER(fn, client, format, version, type) StitchClientReader& fn();
#define RASTOCK_WRITER(fn, client, format, version, type) StitchClientWriter& fn();
#include "rastock/clients.def"

// Region carving names its factory and its reader and writer inside its own
// class: the table's member rows, which are all its own.
class RegionCarvingStitchClient {
public:
#define RASTOCK_MEMBER_FACTORY(owner, type)                              \
    class Factory : public GenericStitchClientFactory {                  \
        static_assert(std::is_same_v<owner, RegionCarvingStitchClient>); \
                                                                         \
    public:                                                              \
        Factory() : GenericStitchClientFactory(type) {}                  \
    };
#define RASTOCK_MEMBER_READER(owner, fn, format, version, type) static StitchClientReader& fn();
#define RASTOCK_MEMBER_WRITER(owner, fn, format, version, type) static StitchClientWriter& fn();
#include "rastock/clients.def"
};
