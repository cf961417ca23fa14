#include "shell/PApplication.h"
#include "hestor/PProfile.h"
#include "kestrow/PAccel.h"
#include "kestrow/PHotKey.h"
#include "shell/CommandLine.h"
#include "shell/HotKeys.h"
#include "shell/Paths.h"
#include <vector>

PApplication::PApplication() = default;

PApplication::~PApplication() {
    accelerators_ = nullptr;  // the level that loaded it deletes it
    if (mainWindow_) {
        PWindowObject* w = mainWindow_;
        mainWindow_ = nullptr;
        w->deleteWindow();
    }
}

// ---- arguments and folders ----
void PApplication::getArguments(PList<PString>& args) {
    PString source = commandLine_.isEmpty() ? systemCommandLine() : commandLine_;
    splitCommandLine(source, args);
}

void PApplication::getHomeFolder(PString& folder) {
    folder = shellpaths::folderOf(programFile_.isEmpty() ? shellpaths::programFilePath() : programFile_);
}

void PApplication::getDataFolder(PString& folder) {
    PString home;
    getHomeFolder(home);
    PProfile config(shellpaths::toHostPath(shellpaths::join(home, kConfigIniName)));
    folder = config.getString("Paths", "Data", home, kMaxPath);
    // Never the folder the program happened to be started from: an empty
    // value means the home folder, a relative one is taken from there.
    if (folder.isEmpty())
        folder = home;
    else if (!shellpaths::isAbsolute(folder))
        folder = shellpaths::join(home, folder);
}

void PApplication::getStateFilePath(PString& path) {
    PString data;
    getDataFolder(data);
    path = shellpaths::join(data, kStateFileName);
}

PString PApplication::getConfigFilePath() {
    PString data;
    getDataFolder(data);
    return shellpaths::join(data, kConfigFileName);
}

void PApplication::getSharedFolder(PString& folder) {
    PString common;
    if (!shellpaths::getCommonFilesFolder(common)) {
        getHomeFolder(folder);
        return;
    }
    folder = shellpaths::join(shellpaths::join(common, "Varrowe"), "Vanth By Tavik");
}

// ---- the application interface ----
GPoint PApplication::getCursorPosition() {
    POINT p{0, 0};
    GetCursorPos(&p);
    return GPoint(p.x, p.y);
}

int PApplication::exit() { return mainWindow_ ? mainWindow_->canClose() : 1; }

PWindowObject* PApplication::checkWindow(PWindowObject* window) {
    if (!window) return nullptr;
    if (window->isError()) {
        reportError(window->getError());
        window->deleteWindow();
        return nullptr;
    }
    return window;
}

PWindowObject* PApplication::makeWindow(PWindowObject* window) {
    if (!checkWindow(window)) return nullptr;
    if (!window->getApp()) window->setApp(this);
    if (window->registerWindow() && window->create()) return window;
    return nullptr;
}

// ---- hot keys ----
int PApplication::registerHotKey(const PHotKeyHandle& key, const PEvent& event) {
    PWindowObject* window = event.getWindow();
    // A window object without its system window cannot receive the key: a
    // registration for no window would belong to the thread and never reach
    // the object.
    if (!window || !window->getHWND()) return 3;
    HWND hwnd = window->getHWND();
    if (!RegisterHotKey(hwnd, key.getId(), key.getModifiers(), key.getKey())) return 1;
    HashedWord id(key.getId());
    if (HotKeyData* present = gHotKeyTable.lookup(id)) {
        // The first registration stays, unless its window is gone (its system
        // registration went with it): then the new one takes its place.
        if (!IsWindow(present->window)) *present = HotKeyData{event, hwnd};
        return 0;
    }
    gHotKeyTable.insert(HotKeyData{event, hwnd}, id);
    return 0;
}

int PApplication::unregisterHotKey(const PHotKeyHandle& key) {
    HashedWord id(key.getId());
    HotKeyData* data = gHotKeyTable.lookup(id);
    if (!data) return 1;
    if (IsWindow(data->window)) UnregisterHotKey(data->window, key.getId());
    gHotKeyTable.remove(id);
    return 0;
}

int PApplication::isHotKeyUsed(const PHotKeyHandle& key) {
    return gHotKeyTable.lookup(HashedWord(key.getId())) ? 1 : 0;
}

int PApplication::processHotKey(PEvent& event) {
    HashedWord id(LOWORD(event.getWParam()));
    HotKeyData data;
    if (!gHotKeyTable.find(id, data) || !IsWindow(data.window)) return 1;
    // The window object must still be the one that registered the key.
    PWindowObject* window = PWindowObject::getWinPtr(data.window);
    if (!window || window != data.event.getWindow()) return 1;
    PEvent copy(data.event);
    window->processEvent(copy);
    return 1;
}

int PApplication::translateAccelerator(PEvent& event) {
    if (!accelerators_ || !accelerators_->getHandle()) return 0;
    HACCEL table = accelerators_->getHandle();
    int count = CopyAcceleratorTableA(table, nullptr, 0);
    if (count <= 0) return 0;
    std::vector<ACCEL> entries(static_cast<size_t>(count));
    count = CopyAcceleratorTableA(table, entries.data(), count);
    const WORD key = LOWORD(event.getWParam());
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    for (int i = 0; i < count; ++i) {
        const ACCEL& a = entries[static_cast<size_t>(i)];
        if (((a.fVirt & FALT) != 0) != alt || ((a.fVirt & FCONTROL) != 0) != control ||
            ((a.fVirt & FSHIFT) != 0) != shift || a.key != key)
            continue;
        // A command reaches only a main window that exists.
        if (!mainWindow_ || !mainWindow_->isValidWindow()) return 0;
        mainWindow_->sendEvent(WM_COMMAND, a.cmd, 0);
        return 1;
    }
    return 0;
}

// ---- start-up ----
void PApplication::run() {
    if (!prevInstance_) initApplication();
    if (PError::getReportedError() < 0) createWindow();
    if (PError::getReportedError() < 0 && mainWindow_) PWindowObject::eventLoop();
}

void PApplication::createWindow() {
    initInstance();
    if (!mainWindow_ || !mainWindow_->registerWindow() || !mainWindow_->create()) {
        reportError(0);
        return;
    }
    mainWindow_->show(showCommand_);
}
