/*
 * Adds language, hot keys, the saving policy and the single-instance hand-over to the base
 * application. Start-up installs the texts and the message table in initApplication and reads the
 * hot-key table in createWindow; exit writes that table back if the policy allows and then clears
 * it. A start that finds another instance running passes its command line through a named shared
 * block and a message, and readCommandLineMapping is the reading end of that block. Both ends
 * depend on the same name and size constants.
 */
#include "shell/QLNApp.h"
#include "corvane/PHotTable.h"
#include "dialogs/StitchLossDlg.h"
#include "hestor/PProfile.h"
#include "kestrow/PHotKey.h"
#include "mainwin/MainWindow.h"
#include "shell/VorContexts.h"
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
// Both isSavingForbidden and exit look up "NoSaveSettings" under this key.
const char* kPolicyKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";

// The key combinations the program keeps for itself, by modifier.
bool isReserved(int modifiers, int vk) {
    auto in = [vk](std::initializer_list<int> keys) {
        for (int k : keys)
            if (k == vk) return true;
        return false;
    };
    // The cases match one modifier each. A combination such as Alt with Control (1 + 2 = 3) finds
    // no case and falls through to false, which leaves the answer to the base class.
    switch (modifiers) {
    // Without a modifier every key is reserved, so a plain key can never be reported as free.
    case 0: return true;
    case 1:  // Alt
        // The function keys have consecutive codes, so VK_F1 + 3 is F4.
        return in({VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, 'G', 'L', VK_F1 + 3});
    case 2:  // Control
        return in({VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP,     VK_RIGHT,  VK_DOWN,   'A',      'B', 'C',
                   'D',      'E',     'F',    'G',     'K',     'L',       'M',       'P',       'R',      'S', 'T',
                   'U',      'V',     'X',    'Y',     'Z',     VK_F1 + 4, VK_F1 + 6, VK_F1 + 8, VK_F1 + 9});
    case 4:  // Shift
        return in({VK_PRIOR, VK_NEXT, VK_LEFT, VK_RIGHT, 'A', 'B', 'F', 'G', 'S', 'T', 'W', 'X', VK_F1 + 1, VK_F1 + 3,
                   VK_F1 + 4, VK_F1 + 5, VK_F1 + 6, VK_F1 + 9});
    }
    return false;
}
}  // namespace

QLNApp::QLNApp() : language_(this) {}

QLNApp::~QLNApp() {
    clearSlots();
    // Members are destroyed in reverse order of declaration, which would take language_ before
    // hotTable_. Dropping the handle here gives up this object's hold on the table while the
    // language library is still there.
    hotTable_ = PHandle<PHotTable>();
    language_.release();
}

QLNApp* getQLNApp() { return dynamic_cast<QLNApp*>(getApplication()); }

HINSTANCE QLNApp::getResourceInstance() {
    return LanguageLibrary::resolveResourceInstance(language_.getResourceModule(), getInstance());
}

int QLNApp::isHotKeyUsed(const PHotKeyHandle& key) {
    if (isReserved(key.getModifiers(), key.getKey())) return 1;
    return PApplication::isHotKeyUsed(key);
}

int QLNApp::showStitchLossWarning(const PString& caption, const PString& text) {
    StitchLossDlg dlg(caption, text);
    return dlg.DoModal();
}

int QLNApp::getNextToolMode() {
    PProfileWorkstationContext* ws = getWorkstationContext();
    // Mode 2 is the answer as long as there is no workstation context to ask.
    return ws ? ws->getNextToolMode() : 2;
}

int QLNApp::addPendingObject(PTask* task) {
    (void)task;
    return 0;
}

void QLNApp::initApplication() {
    PApplication::initApplication();
    // The program's own resources are installed first, so that texts have a source while the
    // profile is being read. The second installStringResources, after loadLanguage, has to follow
    // the load to pick up the chosen language.
    language_.useProgramResources();
    installStringResources(language_);
    int number = 0;
    // "ENG" stays in force when the config profile, the user context or its language settings are
    // missing.
    PString code = "ENG";
    if (PProfile* config = getConfigProfile()) {
        std::unique_ptr<VorUserContext> user(createUserContext(config, PString()));
        if (user && user->getLanguageSettings()) {
            number = user->getLanguageSettings()->getLanguage();
            code = user->getLanguageSettings()->getLanguageCode(number);
        }
    }
    language_.loadLanguage(code);
    installStringResources(language_);
    messageTable_.fill();
}

void QLNApp::createWindow() {
    PApplication::createWindow();
    // An error number from 0 up means that the base reported a failure. hotTable_ then stays null,
    // which is why writeHotKeys and exit test it before use.
    if (PError::getReportedError() >= 0) return;
    hotTable_ = PHandle<PHotTable>(new PHotTable(this));
    hotTable_->read();  // a missing or unreadable file leaves the table empty
}

// Only a value that was read and equals 1 forbids saving; a missing key, a missing value or a
// failed read all answer false. The test in exit is stricter, because there a failed read also
// prevents the writing.
bool QLNApp::isSavingForbidden() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kPolicyKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD value = static_cast<DWORD>(-1), type = 0, size = sizeof value;
    LONG r = RegQueryValueEx(key, "NoSaveSettings", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return r == ERROR_SUCCESS && value == 1;
}

void QLNApp::writeHotKeys() {
    if (hotTable_) hotTable_->write();
}

int QLNApp::exit() {
    // The main window is asked first: an exit it refuses must leave the hot
    // keys bound and registered, and nothing written.
    if (!PApplication::exit()) return 0;
    HKEY key = nullptr;
    // The hot keys are written when the key or the value does not exist, or when the value was
    // read and is not 1. Any other registry error, such as a denied access, leaves them unwritten.
    LONG opened = RegOpenKeyEx(HKEY_CURRENT_USER, kPolicyKey, 0, KEY_READ, &key);
    if (opened == ERROR_SUCCESS) {
        DWORD value = static_cast<DWORD>(-1), type = 0, size = sizeof value;
        LONG r = RegQueryValueEx(key, "NoSaveSettings", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        if ((r == ERROR_SUCCESS && value != 1) || r == ERROR_FILE_NOT_FOUND) writeHotKeys();
        RegCloseKey(key);
    } else if (opened == ERROR_FILE_NOT_FOUND) {
        writeHotKeys();
    }
    // This must come after writeHotKeys, which would otherwise write a table that is already
    // cleared.
    if (hotTable_) hotTable_->clearHotKeyTable();
    return 1;
}

void QLNApp::setCommandLine(const char* text) {
    PString t;
    // A null text is stored as an empty command line.
    if (text) t = text;
    setCommandLineText(t);
}

platform::remote::RemoteAccess QLNApp::handOverAccess() {
    return {{kMainWindowClass}, {kMsgHandOver, kMsgHandOverBatch}};
}

HWND QLNApp::findRunningInstance() {
    bool timedOut = false;
    HWND running = platform::remote::findFirstInstanceWindow(kMainWindowClass, kFindRunningMs, &timedOut);
    if (timedOut)
        std::fprintf(stderr, "%s: the running instance shows no main window; opening a window of its own.\n",
                     kApplicationName);
    return running;
}

bool QLNApp::handOverCommandLine(HWND running) {
    const char* line = GetCommandLine();
    if (!line) return true;
    auto refuse = [](const char* why) {
        std::fprintf(stderr,
                     "%s: the command line could not be handed to the running instance (%s); "
                     "opening a window of its own.\n",
                     kApplicationName, why);
        return false;
    };
    // The block has one name: starts at the same moment take turns, so that
    // each command line is read before the next one is written.
    platform::remote::UserLock turn("handover", kHandOverTurnMs);
    // The lock object lives until the function returns, past the send and the closing of the
    // block, so the next start cannot overwrite the text before it was read.
    if (!turn.held()) return refuse("no turn to hand over");
    HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kMappingSize, kMappingName);
    if (!mapping) return refuse("the shared block's name is taken");
    char* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, kMappingSize));
    if (!view) {
        CloseHandle(mapping);
        return refuse("the shared block cannot be mapped");
    }
    std::memset(view, 0, kMappingSize - 1);
    // At most 511 characters are copied and the last byte is set to zero, so a line of 600
    // characters arrives as its first 511. The reader applies the same limit.
    std::strncpy(view, line, kMappingSize - 1);
    view[kMappingSize - 1] = 0;
    // The send is synchronous: the block stays until the running instance
    // has read it. A send to another process says in the last error whether
    // it was carried out.
    SetLastError(0);
    SendMessage(running, kMsgHandOver, 0, 0);
    DWORD sent = GetLastError();
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    return sent == 0 ? true : refuse("the running instance did not take it");
}

void QLNApp::readCommandLineMapping(PString& text) {
    HANDLE mapping = OpenFileMapping(FILE_MAP_READ, FALSE, kMappingName);
    if (!mapping) return;
    const char* view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, kMappingSize));
    if (view) {
        // Another process wrote the block: never read past it, even when it
        // holds no terminating zero.
        text = PString(view, strnlen(view, kMappingSize - 1));
        UnmapViewOfFile(view);
    }
    // Reached also when the view could not be mapped: text then keeps its old value, but the
    // handle still has to be closed.
    CloseHandle(mapping);
}
