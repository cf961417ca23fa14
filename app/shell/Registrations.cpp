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

// Readers, writer, factory, name and filter type, post-process factory. The
// registries' answers are not examined: start-up goes on whatever they say.
void registerStitchType(const StitchType& t) {
    rastock::registerClientCoders(t.format);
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
