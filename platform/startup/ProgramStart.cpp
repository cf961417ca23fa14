#include "startup/ProgramStart.h"
#include "mapi/mapi.h"
#include "sarvel/ExceptionHandler.h"
#include "win32/automation.h"
#include "win32/clock.h"
#include "win32/display.h"
#include "win32/launch.h"
#include "win32/process.h"
#include "wintab/wintab.h"
#include <cstdio>
#include <cstdlib>

namespace platform::startup {

namespace {
// A person sees the program on the display DISPLAY names, unless the run
// only asks for a picture of its window.
bool wantsDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display && platform::automation::headlessSnapshotPath().empty();
}
}  // namespace

ProgramStart::ProgramStart() {
    // A failure says where it happened: on standard error, until a program
    // installs a handler of its own (the main program's starts the agent).
    handler_ = std::make_unique<ExceptionHandler>();
    handler_->install();
    // The program runs on real time; only tests hold the clock still.
    platform::clock::setFake(false);
    platform::automation::setStrictModals(false);
    platform::launcher::setScripted(false);
    // A mail handed to "the mail client" opens in the desktop's one.
    platform::mapi::installDesktopMail();
    // A digitizing tablet is there when PLATFORM_TABLET names its packets'
    // source.
    platform::wintab::installFromEnvironment();
    // Named locks and the windows other starts reach live in the user's
    // private runtime folder.
    if (!*platform::remote::runtimeFolder())
        std::fprintf(stderr, "No private runtime folder can be made; other starts will not find this one.\n");
    if (wantsDisplay()) {
        std::string why;
        if (!platform::display::open(&why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            ok_ = false;
            return;
        }
        onDisplay_ = true;
    }
}

ProgramStart::~ProgramStart() { platform::display::close(); }

}  // namespace platform::startup
