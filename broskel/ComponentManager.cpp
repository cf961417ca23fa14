/*
 * Holds the one component manager of the process behind a named mutex and implements its machine
 * format operations. Each format is a file in the formats folder, and its name is checked before
 * it becomes part of a path. The operations return 0 for success, 6 without a manager, 2 for a
 * format that doesn't exist and 4 for other failures; saving and deleting also hand back a more
 * detailed error number. A stored format is replaced or removed only if it can be read and its own
 * options allow deletion.
 */
#include "broskel/ComponentManager.h"
#include "broskel/BroskelProfile.h"
#include "broskel/Resources.h"
#include "core/platform.h"
#include "firrow/MachineFormats.h"
#include "firrow/StitchOptionsProfile.h"
#include "win32/files.h"
#include "win32/mutex.h"
#include "win32/windows.h"
#include <memory>

namespace {

constexpr const char* kManagerMutex = "{c8378195-73b1-481d-8b59-1e2b110741c0}";

struct ManagerState {
    HANDLE mutex = nullptr;  // made on first use, never closed
    std::unique_ptr<BroskComponentManager> manager;
    unsigned lockTimeoutMs = kManagerLockTimeoutMs;
};

ManagerState& state() { return platform::processState<ManagerState>(); }

bool lock() {
    ManagerState& s = state();
    // The mutex has a name, so other processes that open the same name wait on the same lock.
    if (!s.mutex) s.mutex = CreateMutex(nullptr, FALSE, kManagerMutex);
    if (!s.mutex) return true;  // no mutex: the steps do nothing
    return platform::mutexes::wait(s.mutex, s.lockTimeoutMs) == 0;
}

void unlock() {
    ManagerState& s = state();
    if (s.mutex) ReleaseMutex(s.mutex);
}

PString componentManagerExtension() {
    PString e = broskelString(IDS_FORMAT_EXTENSION);
    return e.isEmpty() ? PString(".INI") : e;
}

// The format file of a name, or empty with the error when there is none.
PString formatPath(const CString& name, int& error) {
    // Checked first, because the name is pasted into a file path below.
    if (!isValidMachineFormatName(name.GetString())) {
        error = 87;
        return PString();
    }
    CString folder = getFormatsFolder();
    if (folder.IsEmpty()) {
        error = 3;
        return PString();
    }
    return PString(std::string(folder.GetString()) + "\\" + name.GetString() + componentManagerExtension().str());
}

int lastErrorOr5() {
    DWORD e = GetLastError();
    // Callers read 0 as success, so a failure for which the system recorded no error is reported
    // as 5.
    return e ? static_cast<int>(e) : 5;
}

bool fileExists(const PString& path) {
    DWORD a = GetFileAttributes(path.c_str());
    // A folder with the name of a format doesn't count as a format file.
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Whether the stored format at path may be replaced or removed: 0, or the
// error number.
int checkReplaceable(const PString& path) {
    StitchOptions stored;
    // Clears any older error, so that lastErrorOr5 reports only what the load itself leaves
    // behind.
    SetLastError(0);
    // A format that can't be read is treated as protected, since its delete permission is unknown.
    if (StitchOptionsProfile(path).loadOptions(stored) != 0) return lastErrorOr5();
    return stored.getCanDelete() ? 0 : 5;
}

}  // namespace

unsigned getManagerLockTimeoutMs() { return state().lockTimeoutMs; }

void setManagerLockTimeoutMs(unsigned ms) { state().lockTimeoutMs = ms; }

// On success the mutex stays held while the caller uses the manager, so the call must be paired
// with unlockComponentManager.
BroskComponentManager* lockComponentManager() {
    if (!lock()) return nullptr;
    return state().manager.get();
}

void unlockComponentManager() { unlock(); }

bool createComponentManager() {
    if (!lock()) return false;
    // A second call keeps the existing manager, so repeated starts do no harm and still return
    // true.
    if (!state().manager) state().manager = std::make_unique<BroskComponentManager>();
    unlock();
    return true;
}

int destroyComponentManager() {
    // Without a manager there is nothing to delete, so no lock is made: a
    // program that ends before it started the library (a second instance
    // handing over to the first) ends it while its statics are going.
    if (!state().manager) return 1;
    bool locked = lock();
    state().manager.reset();
    if (locked) unlock();
    return 1;
}

CString getFormatsFolder() { return CString(getMachineFormatsFolder().c_str()); }

int IIOComponentManager::ListMachineFormats(CStringList& names) {
    if (!manager_) return 6;
    PList<PString> found;
    PString def;
    if (GetMachineFormats(found, def) != 0) return 4;
    for (const PString& n : found) names.AddTail(CString(n.c_str()));
    return 0;
}

int IIOComponentManager::QueryDefaultMachineFormat(CString& name, StitchOptions* options) {
    if (!manager_) return 6;
    PString def;
    StitchOptions scratch;
    if (GetDefaultMachineFormat(def, scratch) != 0) return 4;
    name = def.c_str();
    // An empty default name means that none is set, which is result 2.
    int result = def.isEmpty() ? 2 : 0;
    if (result == 0 && options) {
        result = LoadMachineFormat(name, *options);
        // The default names a format whose file is gone. The name is emptied, so the caller sees
        // the same outcome as with no default at all. This check happens only when options are
        // asked for.
        if (result == 2) name.Empty();
    }
    return result;
}

int IIOComponentManager::MakeDefaultMachineFormat(const CString& name) {
    if (!manager_) return 6;
    if (name.IsEmpty()) return 4;
    // Stores just the name. Whether the format exists shows up later, in
    // QueryDefaultMachineFormat.
    BroskelProfile::getSharedProfile().setDefaultFormatName(name.GetString());
    return 0;
}

int IIOComponentManager::SaveMachineFormat(const CString& name, const StitchOptions& options, int& error) {
    // Set in advance, so that the early return without a manager doesn't leave error at a success
    // value.
    error = 1;
    if (!manager_) return 6;
    PString path = formatPath(name, error);
    if (path.isEmpty()) return 4;
    if (fileExists(path)) {
        // An existing file is overwritten only with its own permission; a new name skips this
        // check.
        if ((error = checkReplaceable(path)) != 0) return 4;
    }
    if (int e = StitchOptionsProfile(path).saveOptions(options)) {
        error = e;
        return 4;
    }
    error = 0;
    return 0;
}

int IIOComponentManager::LoadMachineFormat(const CString& name, StitchOptions& options) {
    if (!manager_) return 6;
    int error = 0;
    PString path = formatPath(name, error);
    if (path.isEmpty()) return 4;
    if (!fileExists(path)) return 2;
    return StitchOptionsProfile(path).loadOptions(options) == 0 ? 0 : 4;
}

int IIOComponentManager::DeleteMachineFormat(const CString& name, int& error) {
    error = 1;
    if (!manager_) return 6;
    PString path = formatPath(name, error);
    if (path.isEmpty()) return 4;
    if (!fileExists(path)) {
        // Deleting a format that isn't there counts as success, so the call can be repeated.
        error = 0;
        return 0;
    }
    if ((error = checkReplaceable(path)) != 0) return 4;
    SetLastError(0);
    if (!DeleteFile(path.c_str())) {
        error = lastErrorOr5();
        return 4;
    }
    error = 0;
    return 0;
}
