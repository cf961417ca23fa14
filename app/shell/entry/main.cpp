// The program entry of Brindlemar.
#include "mainwin/BrowserCollageInterface.h"
#include "mfc/mfc.h"
#include "shell/MainApp.h"
#include "shell/StaticGlobals.h"
#include "startup/ProgramStart.h"
#include "win32/libresource.h"
#include "win32/module.h"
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
    // The program's version block names the product in the windows of the
    // libraries it loads; then the catalog viewer is loaded from beside the
    // program (without it the Design Browser is not offered).
    platform::resources::setVersionInfo(0x0409, 0x04b0,
                                        {{"CompanyName", "Tavikon"},
                                         {"FileDescription", "Brindlemar"},
                                         {"ProductName", "Brindlemar"},
                                         {"ProductVersion", QLNApp::kVersion},
                                         {"FileVersion", QLNApp::kVersion}});
    char self[4096] = {};
    std::string folder(self, GetModuleFileName(nullptr, self, sizeof self));
    folder = folder.substr(0, folder.find_last_of('/') + 1);
    CBrowserCollageInterface::loadViewer(folder);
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
