#include "shell/Registrations.h"
#include "kestrow/PStringResManager.h"
#include "shell/StaticGlobals.h"
#include "ostrane/ostrane.h"

namespace {

enum Step { Main, Artwork, Chenille };

struct VersionReader {
    long version;  // 0 ends the list
    StitchClientReader& (*reader)();
};

// One stitch type. A row without a client type registers only its reader and
// writer.
struct StitchTypeRow {
    Step step;
    int clientType;  // -1: none
    int nameId;
    int filterStitchType;
    long format;
    VersionReader readers[4];  // rising versions
    long writerVersion;
    StitchClientWriter& (*writer)();
    StitchClientFactory* factory;
    StitchClientPostProcessFactory* postProcess;  // null: none
};

// The registration table, in the order of registration.
const StitchTypeRow kStitchTypes[] = {
    {Main, 13, 2788, 0, 10, {{1, ManualStitchClient_getVersion1Reader}, {2, ManualStitchClient_getVersion2Reader}},
     2, ManualStitchClient_getVersion2Writer, &gManualStitchClientFactory, &gManualStitchClientPostProcessFactory},
    {Main, -1, 0, 0, 22, {{1, LightManualClient_getVersion1Reader}}, 1, LightManualClient_getVersion1Writer, nullptr,
     nullptr},
    {Main, 8, 1812, 1, 9,
     {{1, RunStitchClient_getVersion1Reader}, {2, RunStitchClient_getVersion2Reader}, {3, RunStitchClient_getVersion3Reader}},
     3, RunStitchClient_getVersion3Writer, &gRunStitchClientFactory, &gRunStitchClientPostProcessFactory},
    {Main, 12, 1805, 40, 8, {{1, CutRunStitchClient_getVersion1Reader}}, 1, CutRunStitchClient_getVersion1Writer,
     &gCutRunStitchClientFactory, nullptr},
    {Main, 0, 1813, 7, 2,
     {{1, TatamiStitchClient_getVersion1Reader}, {2, TatamiStitchClient_getVersion2Reader},
      {3, TatamiStitchClient_getVersion3Reader}, {4, TatamiStitchClient_getVersion4Reader}},
     4, TatamiStitchClient_getVersion4Writer, &gTatamiStitchClientFactory, &gTatamiStitchClientPostProcessFactory},
    {Main, 20, 4173, 69, 39, {{1, DogstitchStitchClient_getVersion1Reader}}, 1, DogstitchStitchClient_getVersion1Writer,
     &gDogstitchStitchClientFactory, &gDogstitchStitchClientPostProcessFactory},
    {Main, 2, 1814, 11, 3, {{1, getSteilClientVersion1Reader}, {2, getSteilClientVersion2Reader}}, 2,
     getSteilClientVersion2Writer, &gSteilClientFactory, &gSteilClientPostProcessFactory},
    {Main, 1, 1474, 9, 7,
     {{1, ComplexFillStitchClient_getVersion1Reader}, {2, ComplexFillStitchClient_getVersion2Reader},
      {3, ComplexFillStitchClient_getVersion3Reader}},
     3, ComplexFillStitchClient_getVersion3Writer, &gComplexFillStitchClientFactory,
     &gComplexFillStitchClientPostProcessFactory},
    {Main, 23, 2959, 54, 26,
     {{1, ComplexSequinFillStitchClient_getVersion1Reader}, {2, ComplexSequinFillStitchClient_getVersion2Reader},
      {3, ComplexSequinFillStitchClient_getVersion3Reader}},
     3, ComplexSequinFillStitchClient_getVersion3Writer, &gComplexSequinFillStitchClientFactory,
     &gComplexSequinFillStitchClientPostProcessFactory},
    {Main, 29, 3690, 61, 33, {{1, RhinestoneFillStitchClient_getVersion1Reader}}, 1,
     RhinestoneFillStitchClient_getVersion1Writer, &gRhinestoneFillStitchClientFactory,
     &gRhinestoneFillStitchClientPostProcessFactory},
    {Main, 16, 315, 44, 21, {{1, GeflectClient_getVersion1Reader}}, 1, GeflectClient_getVersion1Writer,
     &gGeflectClientFactory, &gGeflectClientPostProcessFactory},
    {Main, 11, 2789, 42, 5, {{1, LineCarvingStitchClient_getVersion1Reader}}, 1,
     LineCarvingStitchClient_getVersion1Writer, &gLineCarvingStitchClientFactory, nullptr},
    {Main, 10, 1479, 43, 4, {{1, RegionCarvingStitchClient::getVersion1Reader}}, 1,
     RegionCarvingStitchClient::getVersion1Writer, &gRegionCarvingStitchClientFactory, nullptr},
    {Main, 3, 1804, 46, 20, {{1, getAppliqueClientVersion1Reader}, {2, getAppliqueClientVersion2Reader}}, 2,
     getAppliqueClientVersion2Writer, &gAppliqueClientFactory, &gAppliqueClientPostProcessFactory},
    {Main, 17, 1748, 47, 23, {{1, CrossStitchClient_getVersion1Reader}}, 1, CrossStitchClient_getVersion1Writer,
     &gCrossStitchClientFactory, &gCrossStitchClientPostProcessFactory},
    {Main, 21, 2002, 51, 24, {{1, getStarClientVersion1Reader}}, 1, getStarClientVersion1Writer, &gStarClientFactory,
     &gStarClientPostProcessFactory},
    {Main, 25, 3382, 56, 28, {{1, getEnhancedStarClientVersion1Reader}}, 1, getEnhancedStarClientVersion1Writer,
     &gEnhancedStarClientFactory, &gEnhancedStarClientPostProcessFactory},
    {Main, 22, 2100, 52, 25, {{1, SequinStitchClient_getVersion1Reader}}, 1, SequinStitchClient_getVersion1Writer,
     &gSequinStitchClientFactory, &gSequinStitchClientPostProcessFactory},
    {Main, 28, 3674, 60, 32, {{1, RhinestoneStitchClient_getVersion1Reader}}, 1,
     RhinestoneStitchClient_getVersion1Writer, &gRhinestoneStitchClientFactory,
     &gRhinestoneStitchClientPostProcessFactory},
    {Main, 30, 3762, 62, 34, {{1, getAutoBoringStitchClientVersion1Reader}}, 1,
     getAutoBoringStitchClientVersion1Writer, &gAutoBoringStitchClientFactory,
     &gAutoBoringStitchClientPostProcessFactory},
    {Main, 24, 3366, 55, 27, {{1, LaserCutStitchClient_getVersion1Reader}}, 1, LaserCutStitchClient_getVersion1Writer,
     &gLaserCutStitchClientFactory, nullptr},
    {Main, 26, 3399, 57, 29, {{1, LaserFillClient_getVersion1Reader}}, 1, LaserFillClient_getVersion1Writer,
     &gLaserFillClientFactory, nullptr},
    {Main, 18, 3599, 59, 31, {{1, CrossStitchFillClient_getVersion1Reader}}, 1,
     CrossStitchFillClient_getVersion1Writer, &gCrossStitchFillClientFactory,
     &gCrossStitchFillClientPostProcessFactory},
    {Main, 31, 3810, 63, 35, {{1, ManualSequinStitchClient_getVersion1Reader}}, 1,
     ManualSequinStitchClient_getVersion1Writer, &gManualSequinStitchClientFactory,
     &gManualSequinStitchClientPostProcessFactory},
    {Main, 27, 3430, 58, 30, {{1, LaserBitmapClient_getVersion1Reader}}, 1, LaserBitmapClient_getVersion1Writer,
     &gLaserBitmapClientFactory, nullptr},
    {Main, 32, 3998, 65, 36, {{1, LaserCutRunClient_getVersionReader}}, 1, LaserCutRunClient_getVersionWriter,
     &gLaserCutRunClientFactory, nullptr},
    {Main, 33, 4021, 66, 37, {{1, LaserCutFillClient_getVersionReader}}, 1, LaserCutFillClient_getVersionWriter,
     &gLaserCutFillClientFactory, nullptr},
    {Main, 19, 4111, 67, 38, {{1, CascadeFillStitchClient_getVersion1Reader}}, 1,
     CascadeFillStitchClient_getVersion1Writer, &gCascadeFillStitchClientFactory,
     &gCascadeFillStitchClientPostProcessFactory},
    // The artwork subsystem's type: its post-process factory goes only to
    // the artwork tools.
    {Artwork, 9, 1806, 19, 6, {{1, ArtworkStitchClient_getVersion1Reader}, {2, ArtworkStitchClient_getVersion2Reader}},
     2, ArtworkStitchClient_getVersion2Writer, &gArtworkStitchClientFactory, nullptr},
    {Chenille, 5, 325, 35, 12, {{1, LatticechenStitchClient_getVersion1Reader}}, 1,
     LatticechenStitchClient_getVersion1Writer, &gLatticechenStitchClientFactory,
     &gLatticechenStitchClientPostProcessFactory},
    {Chenille, 6, 320, 36, 11, {{1, SpirochenStitchClient_getVersion1Reader}}, 1,
     SpirochenStitchClient_getVersion1Writer, &gSpirochenStitchClientFactory,
     &gSpirochenStitchClientPostProcessFactory},
    {Chenille, 14, 318, 38, 13, {{1, ChainStitchClient_getVersion1Reader}}, 1, ChainStitchClient_getVersion1Writer,
     &gChainStitchClientFactory, &gChainStitchClientPostProcessFactory},
    {Chenille, 15, 319, 39, 14, {{1, MossStitchClient_getVersion1Reader}}, 1, MossStitchClient_getVersion1Writer,
     &gMossStitchClientFactory, &gMossStitchClientPostProcessFactory},
};

// Readers, writer, factory, name and filter type, post-process factory. The
// registries' answers are not examined: start-up goes on whatever they say.
void registerRow(const StitchTypeRow& row) {
    for (const VersionReader& r : row.readers) {
        if (r.version == 0) break;
        PathSegGlobals::theReaderRegistry.registerReader(ClientFormatId(row.format, r.version), r.reader());
    }
    PathSegGlobals::theWriterRegistry.registerWriter(ClientFormatId(row.format, row.writerVersion), row.writer());
    if (row.clientType < 0) return;
    auto type = static_cast<StitchClientType>(row.clientType);
    PathSegGlobals::theSCTFactoryRegistry.registerFactory(type, row.factory);
    PathSegStitchClientTypes::registerClient(type, row.filterStitchType, getStringResManager()->get(row.nameId), 1);
    if (row.postProcess) PathSegGlobals::theSCTPostProcessFactoryRegistry.registerFactory(type, row.postProcess);
}

void registerStep(Step step) {
    for (const StitchTypeRow& row : kStitchTypes)
        if (row.step == step) registerRow(row);
}

} // namespace

int setLegacyFileVersion(PAppInterface*) {
    setVersion("V9.00");
    return 0;
}

void registerStitchTypes() { registerStep(Main); }
void registerArtworkStitchType() { registerStep(Artwork); }
void registerChenilleStitchTypes() { registerStep(Chenille); }

int closeStitchTypeRegistrations(PAppInterface*) { return 0; }
