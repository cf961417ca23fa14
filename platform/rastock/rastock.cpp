#include "rastock/rastock.h"
#include "fosmere/ClientDataStream.h"

namespace {
// The layout of every version: type, entry, exit, fill angle.
constexpr int kMaxClientType = 33;
}  // namespace

StitchClientBase* GenericClientReader::read(ClientDataStream& in, const ClientFormatId& id) {
    if (id != getFormatId()) return nullptr;
    int32_t type = -1;
    double v[5] = {};
    if (in.readLong(type) || type < 0 || type > kMaxClientType || type != type_) return nullptr;
    for (double& x : v)
        if (in.readDouble(x)) return nullptr;
    auto* c = new GenericStitchClient(type);
    c->setEntryPoint(DPoint(v[0], v[1]));
    c->setExitPoint(DPoint(v[2], v[3]));
    c->setFillAngle(v[4]);
    return c;
}

int GenericClientWriter::write(const StitchClientBase& client, ClientDataStream& out) {
    auto* c = dynamic_cast<const GenericStitchClient*>(&client);
    if (!c || c->getClientType() != type_) return 1;
    out.writeLong(c->getClientType());
    for (double x :
         {c->getEntryPoint().x, c->getEntryPoint().y, c->getExitPoint().x, c->getExitPoint().y, c->getFillAngle()})
        out.writeDouble(x);
    return 0;
}

StitchClientBase* GenericStitchClientFactory::createClient(const StitchClientPath& path) {
    (void)path;
    return new GenericStitchClient(type_);
}

// Each reader and writer is one constant object, made at its first use.
#define RASTOCK_READER(fn, client, format, version, type)             \
    StitchClientReader& fn() {                                        \
        static GenericClientReader r(#client, format, version, type); \
        return r;                                                     \
    }
#define RASTOCK_WRITER(fn, client, format, version, type)             \
    StitchClientWriter& fn() {                                        \
        static GenericClientWriter w(#client, format, version, type); \
        return w;                                                     \
    }
#define RASTOCK_MEMBER_READER(owner, fn, format, version, type) RASTOCK_READER(owner::fn, owner, format, version, type)
#define RASTOCK_MEMBER_WRITER(owner, fn, format, version, type) RASTOCK_WRITER(owner::fn, owner, format, version, type)
#include "rastock/clients.def"
