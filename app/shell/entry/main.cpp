// The program entry of Brindlemar.
#include "mfc/mfc.h"
#include "shell/MainApp.h"
#include "shell/StaticGlobals.h"
#include "startup/ProgramStart.h"
#include "win32/process.h"
#include <string>

namespace {
// The one application object, made before the entry runs.
MainApp theApp;
// The framework's application object, named after the application: made
// after the application object, which it asks for the name.
CWinApp gMfcApp(mfcApplicationName());
}  // namespace

int main(int argc, char** argv) {
    // The display or the headless answers, the fatal-signal handler, the
    // runtime folder: as every program of the suite starts.
    platform::startup::ProgramStart start;
    if (!start.ok()) return MainApp::kExitOtherError;
    // One instance per user: the election comes before anything of this
    // process is published. A start that lost it hands over at start-up.
    platform::remote::claimFirstInstance();
    // Other starts of the program find this one's main window.
    platform::remote::publishWindows(QLNApp::handOverAccess());
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += a.find(' ') != std::string::npos ? "\"" + a + "\"" : a;
    }
    int code = theApp.entry(nullptr, commandLine.c_str(), SW_SHOW);
    platform::remote::stopPublishing();
    return code;
}
