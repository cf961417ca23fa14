#include "shell/Registrations.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "shell/StaticGlobals.h"

namespace {

enum Step { Main, Artwork, Chenille };

// The stitch types of the stitch-type table, in the table's order.
struct StitchType {
    Step step;
    int clientType;  // -1: none
    int nameId;
    int filterStitchType;
    long format;
};
const StitchType kStitchTypes[] = {
#define RASTOCK_STITCH_TYPE(step, type, nameId, filter, format) {step, type, nameId, filter, format},
#include "rastock/clients.def"
};

// A stored layout of the table and its reader or writer.
template <class Coder>
struct Layout {
    long format;
    long version;
    Coder& (*coder)();
};
const Layout<StitchClientReader> kReaders[] = {
#define RASTOCK_READER(fn, client, format, version, type) {format, version, fn},
#define RASTOCK_MEMBER_READER(owner, fn, format, version, type) {format, version, owner::fn},
#include "rastock/clients.def"
};
const Layout<StitchClientWriter> kWriters[] = {
#define RASTOCK_WRITER(fn, client, format, version, type) {format, version, fn},
#define RASTOCK_MEMBER_WRITER(owner, fn, format, version, type) {format, version, owner::fn},
#include "rastock/clients.def"
};

// Readers, writer, factory, name and filter type, post-process factory. The
// registries' answers are not examined: start-up goes on whatever they say.
void registerStitchType(const StitchType& t) {
    for (const Layout<StitchClientReader>& r : kReaders)
        if (r.format == t.format)
            PathSegGlobals::theReaderRegistry.registerReader(ClientFormatId(r.format, r.version), r.coder());
    for (const Layout<StitchClientWriter>& w : kWriters)
        if (w.format == t.format)
            PathSegGlobals::theWriterRegistry.registerWriter(ClientFormatId(w.format, w.version), w.coder());
    if (t.clientType < 0) return;
    auto type = static_cast<StitchClientType>(t.clientType);
    PathSegGlobals::theSCTFactoryRegistry.registerFactory(type, getStitchClientFactory(t.clientType));
    PathSegStitchClientTypes::registerClient(type, t.filterStitchType, getStringResManager()->get(t.nameId), 1);
    if (StitchClientPostProcessFactory* post = getStitchClientPostProcessFactory(t.clientType))
        PathSegGlobals::theSCTPostProcessFactoryRegistry.registerFactory(type, post);
}

void registerStep(Step step) {
    for (const StitchType& t : kStitchTypes)
        if (t.step == step) registerStitchType(t);
}

}  // namespace

int setLegacyFileVersion(PAppInterface*) {
    setVersion("V9.00");
    return 0;
}

void registerStitchTypes() { registerStep(Main); }
void registerArtworkStitchType() { registerStep(Artwork); }
void registerChenilleStitchTypes() { registerStep(Chenille); }

int closeStitchTypeRegistrations(PAppInterface*) { return 0; }
