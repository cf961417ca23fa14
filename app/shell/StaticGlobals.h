// The program-wide objects made before the entry runs: file and window
// names, and the stitch-client factories that the stitch-type registrations
// and the tool bars hand to the stitch-client library. The application object
// and the framework's application object are made in the entry's file, in
// that order; the global hot-key table lives with the hot keys.
#pragma once
#include "besko/PString.h"
#include "rastock/rastock.h"

// ---- file names and paths ----
extern PString gAutosaveName;        // "autosave.tvx"
extern PString gRecover1Name;        // "recover1.tvx"
extern PString gRecover2Name;        // "recover2.tvx"
extern PString gAutosaveBackupName;  // "autosave.bak"
// Bare file names until the exception frame makes them full paths (again
// bare after a test reset).
extern PString& gStackLogPath;      // "stack.log"
extern PString& gFailureAgentPath;  // "Mordrel.exe"

// ---- names of windows and observers ----
extern PString gSequenceViewName;    // "CSequenceView"
extern PString gView3DName;          // "View3DWin"
extern PString gDrawRibbonName;      // "DrawRibbon"
extern PString gUnifiedWindowName;   // "UnifiedWindow"
extern PString gUnifiedPreviewName;  // "UnifiedPreviewWindow"

// ---- stitch-client factories: one object of each, never copied ----
#define BRIND_STITCH_CLIENT_FACTORIES(X)                                                                  \
    X(ManualStitchClient_Factory, gManualStitchClientFactory)                                             \
    X(ManualStitchClient_PostProcessFactory, gManualStitchClientPostProcessFactory)                       \
    X(RunStitchClient_Factory, gRunStitchClientFactory)                                                   \
    X(RunStitchClient_PostProcessFactory, gRunStitchClientPostProcessFactory)                             \
    X(CutRunStitchClient_Factory, gCutRunStitchClientFactory)                                             \
    X(TatamiStitchClient_Factory, gTatamiStitchClientFactory)                                             \
    X(TatamiStitchClient_PostProcessFactory, gTatamiStitchClientPostProcessFactory)                       \
    X(DogstitchStitchClient_Factory, gDogstitchStitchClientFactory)                                       \
    X(DogstitchStitchClient_PostProcessFactory, gDogstitchStitchClientPostProcessFactory)                 \
    X(SteilClientFactory, gSteilClientFactory)                                                            \
    X(SteilClient_PostProcessFactory, gSteilClientPostProcessFactory)                                     \
    X(ComplexFillStitchClient_Factory, gComplexFillStitchClientFactory)                                   \
    X(ComplexFillStitchClient_PostProcessFactory, gComplexFillStitchClientPostProcessFactory)             \
    X(ComplexSequinFillStitchClient_Factory, gComplexSequinFillStitchClientFactory)                       \
    X(ComplexSequinFillStitchClient_PostProcessFactory, gComplexSequinFillStitchClientPostProcessFactory) \
    X(RhinestoneFillStitchClient_Factory, gRhinestoneFillStitchClientFactory)                             \
    X(RhinestoneFillStitchClient_PostProcessFactory, gRhinestoneFillStitchClientPostProcessFactory)       \
    X(GeflectClient_Factory, gGeflectClientFactory)                                                       \
    X(GeflectClient_PostProcessFactory, gGeflectClientPostProcessFactory)                                 \
    X(LineCarvingStitchClient_Factory, gLineCarvingStitchClientFactory)                                   \
    X(RegionCarvingStitchClient::Factory, gRegionCarvingStitchClientFactory)                              \
    X(AppliqueClientFactory, gAppliqueClientFactory)                                                      \
    X(AppliqueClient_PostProcessFactory, gAppliqueClientPostProcessFactory)                               \
    X(CrossStitchClient_Factory, gCrossStitchClientFactory)                                               \
    X(CrossStitchClient_PostProcessFactory, gCrossStitchClientPostProcessFactory)                         \
    X(StarClientFactory, gStarClientFactory)                                                              \
    X(StarClient_PostProcessFactory, gStarClientPostProcessFactory)                                       \
    X(EnhancedStarClientFactory, gEnhancedStarClientFactory)                                              \
    X(EnhancedStarClient_PostProcessFactory, gEnhancedStarClientPostProcessFactory)                       \
    X(SequinStitchClient_Factory, gSequinStitchClientFactory)                                             \
    X(SequinStitchClient_PostProcessFactory, gSequinStitchClientPostProcessFactory)                       \
    X(RhinestoneStitchClient_Factory, gRhinestoneStitchClientFactory)                                     \
    X(RhinestoneStitchClient_PostProcessFactory, gRhinestoneStitchClientPostProcessFactory)               \
    X(AutoBoringStitchClient_Factory, gAutoBoringStitchClientFactory)                                     \
    X(AutoBoringStitchClient_PostProcessFactory, gAutoBoringStitchClientPostProcessFactory)               \
    X(LaserCutStitchClient_Factory, gLaserCutStitchClientFactory)                                         \
    X(LaserFillClient_Factory, gLaserFillClientFactory)                                                   \
    X(CrossStitchFillClient_Factory, gCrossStitchFillClientFactory)                                       \
    X(CrossStitchFillClient_PostProcessFactory, gCrossStitchFillClientPostProcessFactory)                 \
    X(ManualSequinStitchClient_Factory, gManualSequinStitchClientFactory)                                 \
    X(ManualSequinStitchClient_PostProcessFactory, gManualSequinStitchClientPostProcessFactory)           \
    X(LaserBitmapClient_Factory, gLaserBitmapClientFactory)                                               \
    X(LaserCutRunClient_Factory, gLaserCutRunClientFactory)                                               \
    X(LaserCutFillClient_Factory, gLaserCutFillClientFactory)                                             \
    X(CascadeFillStitchClient_Factory, gCascadeFillStitchClientFactory)                                   \
    X(CascadeFillStitchClient_PostProcessFactory, gCascadeFillStitchClientPostProcessFactory)             \
    X(LatticechenStitchClient_Factory, gLatticechenStitchClientFactory)                                   \
    X(LatticechenStitchClient_PostProcessFactory, gLatticechenStitchClientPostProcessFactory)             \
    X(SpirochenStitchClient_Factory, gSpirochenStitchClientFactory)                                       \
    X(SpirochenStitchClient_PostProcessFactory, gSpirochenStitchClientPostProcessFactory)                 \
    X(ChainStitchClient_Factory, gChainStitchClientFactory)                                               \
    X(ChainStitchClient_PostProcessFactory, gChainStitchClientPostProcessFactory)                         \
    X(MossStitchClient_Factory, gMossStitchClientFactory)                                                 \
    X(MossStitchClient_PostProcessFactory, gMossStitchClientPostProcessFactory)                           \
    X(ArtworkStitchClient_Factory, gArtworkStitchClientFactory)                                           \
    X(StitchClientPostProcessFactory, gArtworkPostProcessFactory)                                         \
    X(StitchClientPostProcessFactory, gDefaultPostProcessFactory)

#define BRIND_DECLARE_FACTORY(Class, name) extern Class name;
BRIND_STITCH_CLIENT_FACTORIES(BRIND_DECLARE_FACTORY)
#undef BRIND_DECLARE_FACTORY

// The boring tools of the Auto Boring tool bar each make their clients with
// a factory of their own (ellipse, rectangle, polygon).
extern AutoBoringStitchClient_Factory gAutoBoringToolFactories[3];

// The name of the framework's application object: the application's name,
// or "Error" without a console application. The text lives for the process.
const char* mfcApplicationName();
