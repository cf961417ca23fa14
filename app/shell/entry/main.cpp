// The program entry of Brindlemar.
#include "kestrow/PEvent.h"
#include "mfc/mfc.h"
#include "shell/MainApp.h"
#include "shell/StaticGlobals.h"
#include "win32/automation.h"
#include "win32/clock.h"
#include "win32/display.h"
#include "win32/process.h"
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The one application object, made before the entry runs.
MainApp theApp;
// The framework's application object, named after the application: made
// after the application object, which it asks for the name.
CWinApp gMfcApp(mfcApplicationName());

// A person sees the program on the display DISPLAY names, unless the run
// only asks for a picture of the main window.
bool wantsDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display && platform::automation::headlessSnapshotPath().empty();
}
}  // namespace

int main(int argc, char** argv) {
    // The program runs on real time; only tests hold the clock still.
    platform::clock::setFake(false);
    // One instance per user: the election comes before anything of this
    // process is published. A start that lost it hands over at start-up.
    platform::remote::claimFirstInstance();
    // A question nobody scripted never ends the program: a person answers it
    // on the display, or it takes its default answer and says so on
    // standard error.
    platform::automation::setStrictModals(false);
    if (wantsDisplay()) {
        std::string why;
        if (!platform::display::open(&why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return MainApp::kExitOtherError;
        }
    }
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
    platform::display::close();
    return code;
}
