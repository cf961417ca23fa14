// The companion programs of the Tools menu: separate programs installed
// beside this one. The font converter and the head-group manager are
// single-window programs, brought to the front when one already runs; the
// thread-table editor always starts anew. Each starts by its absolute path
// in the program folder, without a shell or arguments, so that neither the
// search path nor the current folder can choose what runs.
#include "firrow/MachineFormats.h"
#include "mainwin/MainWindow.h"
#include "win32/launch.h"
#include "win32/windows.h"

namespace {

struct Companion {
    const char* file;
    const char* windowClass;  // of a running copy's main window; null: always started
};
constexpr Companion kFontwright{"Fontwright.exe", "FontwrightCMainFrame"};
constexpr Companion kHeadmoor{"Headmoor.exe", "HeadmoorCMainFrame"};
constexpr Companion kSkeinery{"Skeinery.exe", nullptr};

// A missing or failing program is not reported: the command has done what
// it could.
int launchOrRaise(const Companion& c) {
    if (HWND running = c.windowClass ? FindWindow(c.windowClass, nullptr) : nullptr) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        if (GetWindowPlacement(running, &placement) &&
            (placement.showCmd == SW_SHOWMINIMIZED || placement.showCmd == SW_MINIMIZE))
            ShowWindow(running, SW_RESTORE);
        SetForegroundWindow(running);
        return 1;
    }
    std::string folder = getProgramFolder().str();
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    platform::launcher::spawnProgram(folder + c.file, folder);
    return 1;
}

}  // namespace

int MainWindow::launchFontwright(PEvent&) { return launchOrRaise(kFontwright); }

int MainWindow::launchHeadmoor(PEvent&) { return launchOrRaise(kHeadmoor); }

int MainWindow::launchSkeinery(PEvent&) { return launchOrRaise(kSkeinery); }
