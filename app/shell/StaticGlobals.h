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
// The program's object of every factory and post-process factory class of
// the stitch-type table (rastock/clients.def), for the stitch-client type;
// null for a type without one. The registrations and the tool bars hand
// these to the stitch-client library.
StitchClientFactory* getStitchClientFactory(int clientType);
StitchClientPostProcessFactory* getStitchClientPostProcessFactory(int clientType);

// The artwork tools' post-process factory, and the one of the text and fill
// tools and the sequin tool bar.
extern StitchClientPostProcessFactory gArtworkPostProcessFactory;
extern StitchClientPostProcessFactory gDefaultPostProcessFactory;

// The boring tools' factories, one each, are the Auto Boring bar's
// (gAutoBoringToolFactories, texttools/AutoBoringToolBar.h).

// The name of the framework's application object: the application's name,
// or "Error" without a console application. The text lives for the process.
const char* mfcApplicationName();
