// The process-wide component manager through which every machine-format and
// device operation of the library goes, one call at a time across every
// process that loads the library (a named mutex), and the machine-format
// store: one format file per name in the formats folder.
#pragma once
#include "broskel/DeviceKinds.h"
#include "broskel/WizardPages.h"
#include "firrow/StitchOptions.h"
#include "mfc/CString.h"
#include "mfc/CStringList.h"

class BroskComponentManager {
public:
    virtual ~BroskComponentManager() = default;
};

// How long a caller waits for another caller's operation before it gives up
// and the operation answers 6 (no manager).
constexpr unsigned kManagerLockTimeoutMs = 3000;
// The wait of this process: kManagerLockTimeoutMs unless set (tests shorten
// it so that a stuck holder costs them little).
unsigned getManagerLockTimeoutMs();
void setManagerLockTimeoutMs(unsigned ms);

// Takes the manager lock (waiting at most getManagerLockTimeoutMs) and answers
// the manager; null when there is none or the wait timed out. Every call is
// paired with unlockComponentManager.
BroskComponentManager* lockComponentManager();
void unlockComponentManager();
// Makes the manager under the lock: true when one exists afterwards.
bool createComponentManager();
// Deletes the manager under the lock: 1.
int destroyComponentManager();
// The formats folder: the workstation context's machine formats path when
// it holds a "*.ini" file in any letter case, else "Formats" beside the
// program.
CString getFormatsFolder();

// A handle on the manager for the operations of one step; every operation
// answers 6 when it holds none. Results: 0 success, 1 declined, 2 not found,
// 4 failed, 6 no manager.
class IIOComponentManager {
public:
    explicit IIOComponentManager(BroskComponentManager* manager) : manager_(manager) {}
    virtual ~IIOComponentManager() { manager_ = nullptr; }

    // Builds the device record from the wizard's answers and hands it to the
    // device back end: 0 created, 1 unknown kind, 4 failed.
    int CreateDevice(CObjectDictionary* answers);
    // Adds the offered kinds missing from the map (or stored with a lower
    // version, replacing and deleting the old object): 0.
    int UpdateDeviceTypes(CDeviceTypeMap& types);
    // The kind's display and maker names: 0; 1 (both empty) for an unknown kind.
    int GetDeviceTypeInfo(const GUID& kind, CString& name, CString& maker);
    // The pages that follow the device-type page for the kind: 0; 1 for an
    // unknown kind (list empty).
    int GetDevicePages(const GUID& kind, CPageGuidList& pages);
    // The pages that follow the page being left: 0; 1 for an unknown kind.
    int GetNextPages(const GUID& kind, const GUID& leaving, CObjectDictionary* answers, CPageGuidList& pages);
    // The stored formats' names: 0 or 4.
    int ListMachineFormats(CStringList& names);
    // The default's name; with options also its stored options (2 and an
    // empty name when its file is gone): 0, 2 or 4.
    int QueryDefaultMachineFormat(CString& name, StitchOptions* options);
    // Stores the name as the default: 0; 4 for an empty name.
    int MakeDefaultMachineFormat(const CString& name);
    // Writes the format's file: 0; 4 with error 87 (bad name), 3 (no
    // folder), 5 (protected format) or the system's error. error is 1 when
    // there is no manager.
    int SaveMachineFormat(const CString& name, const StitchOptions& options, int& error);
    // Reads the format's file: 0, 2 (no such file) or 4.
    int LoadMachineFormat(const CString& name, StitchOptions& options);
    // Removes the format's file (0 when there is none): 0 or 4 with error as
    // for saving.
    int DeleteMachineFormat(const CString& name, int& error);

private:
    BroskComponentManager* manager_;  // not owned
};

// Runs f(handle) for one step under the manager's lock and answers its
// answer; the lock is released also when there is no manager.
template <class F>
auto withComponentManager(F f) {
    IIOComponentManager manager(lockComponentManager());
    auto r = f(manager);
    unlockComponentManager();
    return r;
}
