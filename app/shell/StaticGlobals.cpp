#include "shell/StaticGlobals.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include <list>
#include <string>

PString gAutosaveName("autosave.tvx");
PString gRecover1Name("recover1.tvx");
PString gRecover2Name("recover2.tvx");
PString gAutosaveBackupName("autosave.bak");
namespace {
struct ExceptionFramePaths {
    PString stackLog{"stack.log"};
    PString failureAgent{"Mordrel.exe"};
};
}  // namespace
PString& gStackLogPath = platform::processState<ExceptionFramePaths>().stackLog;
PString& gFailureAgentPath = platform::processState<ExceptionFramePaths>().failureAgent;

PString gSequenceViewName("CSequenceView");
PString gView3DName("View3DWin");
PString gDrawRibbonName("DrawRibbon");
PString gUnifiedWindowName("UnifiedWindow");
PString gUnifiedPreviewName("UnifiedPreviewWindow");

#define BRIND_DEFINE_FACTORY(Class, name) Class name;
BRIND_STITCH_CLIENT_FACTORIES(BRIND_DEFINE_FACTORY)
#undef BRIND_DEFINE_FACTORY

AutoBoringStitchClient_Factory gAutoBoringToolFactories[3];

namespace {
// Every name handed out stays valid for the process, a test reset too: the
// framework keeps the pointer.
struct ApplicationNames {
    std::list<std::string> names;
    void resetState() {}
};
}  // namespace

const char* mfcApplicationName() {
    std::list<std::string>& names = platform::processState<ApplicationNames>().names;
    IConsoleApp* console = getConsoleApp();
    names.push_back(console ? console->getApplicationName().str() : std::string("Error"));
    return names.back().c_str();
}
