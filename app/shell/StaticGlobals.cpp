/*
 * Makes the program's shared names and stitch-client factories during static initialisation and
 * looks the factories up by client type. The list in clients.def is expanded three times with
 * different macros: once into the members that are the objects, then into the two tables that
 * point at them. A row added there therefore gets its object and its table entry together.
 */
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
// Both references bind to members inside the process state, not to copies, so a write through
// either one changes that state itself.
PString& gStackLogPath = platform::processState<ExceptionFramePaths>().stackLog;
PString& gFailureAgentPath = platform::processState<ExceptionFramePaths>().failureAgent;

PString gSequenceViewName("CSequenceView");
PString gView3DName("View3DWin");
PString gDrawRibbonName("DrawRibbon");
PString gUnifiedWindowName("UnifiedWindow");
PString gUnifiedPreviewName("UnifiedPreviewWindow");

namespace {
// One member per factory and post-process factory of the table, by type.
struct StitchClientFactories {
// The type is pasted onto the member's name, so it must be a single token. A type listed twice for
// the same kind would give two members of one name and fail to compile.
#define RASTOCK_FACTORY(Class, type) Class factory##type;
#define RASTOCK_MEMBER_FACTORY(owner, type) owner::Factory factory##type;
#define RASTOCK_POSTPROCESS(Class, type) Class postProcess##type;
#include "rastock/clients.def"
};
StitchClientFactories gStitchClientFactories;

template <class Factory>
struct ByType {
    int clientType;
    Factory* factory;
};
const ByType<StitchClientFactory> kFactories[] = {
#define RASTOCK_FACTORY(Class, type) {type, &gStitchClientFactories.factory##type},
#define RASTOCK_MEMBER_FACTORY(owner, type) {type, &gStitchClientFactories.factory##type},
#include "rastock/clients.def"
};
const ByType<StitchClientPostProcessFactory> kPostProcessFactories[] = {
#define RASTOCK_POSTPROCESS(Class, type) {type, &gStitchClientFactories.postProcess##type},
#include "rastock/clients.def"
};

template <class Factory, size_t N>
Factory* find(const ByType<Factory> (&table)[N], int clientType) {
    for (const ByType<Factory>& row : table)
        if (row.clientType == clientType) return row.factory;
    return nullptr;
}
}  // namespace

StitchClientFactory* getStitchClientFactory(int clientType) { return find(kFactories, clientType); }

StitchClientPostProcessFactory* getStitchClientPostProcessFactory(int clientType) {
    return find(kPostProcessFactories, clientType);
}

StitchClientPostProcessFactory gArtworkPostProcessFactory;
StitchClientPostProcessFactory gDefaultPostProcessFactory;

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
    // A list never moves its elements, so pointers from earlier calls stay good when another name
    // is added; a growing vector would move the strings.
    names.push_back(console ? console->getApplicationName().str() : std::string("Error"));
    return names.back().c_str();
}
