#include "shell/StaticGlobals.h"
#include "corrith/corrith.h"
#include <list>
#include <string>

PString gAutosaveName("autosave.tvx");
PString gRecover1Name("recover1.tvx");
PString gRecover2Name("recover2.tvx");
PString gAutosaveBackupName("autosave.bak");
PString gStackLogPath("stack.log");
PString gFailureAgentPath("Mordrel.exe");

PString gSequenceViewName("CSequenceView");
PString gView3DName("View3DWin");
PString gDrawRibbonName("DrawRibbon");
PString gUnifiedWindowName("UnifiedWindow");
PString gUnifiedPreviewName("UnifiedPreviewWindow");

#define BRIND_DEFINE_FACTORY(Class, name) Class name;
BRIND_STITCH_CLIENT_FACTORIES(BRIND_DEFINE_FACTORY)
#undef BRIND_DEFINE_FACTORY

AutoBoringStitchClient_Factory gAutoBoringToolFactories[3];

const char* mfcApplicationName() {
    // Every name handed out stays valid: the framework keeps the pointer.
    static std::list<std::string>& names = *new std::list<std::string>;
    IConsoleApp* console = getConsoleApp();
    names.push_back(console ? console->getApplicationName().str() : std::string("Error"));
    return names.back().c_str();
}
