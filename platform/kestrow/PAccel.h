// An accelerator table of the window library: owns a system accelerator
// table, loaded from a module's resource or made from entries.
#pragma once
#include "besko/PString.h"
#include "win32/accel.h"

class PAccel {
public:
    // Loads the module's accelerator resource of this name.
    PAccel(HINSTANCE module, const PString& name);
    // Makes a table of these entries.
    PAccel(const ACCEL* entries, int count);
    PAccel(const PAccel&) = delete;
    PAccel& operator=(const PAccel&) = delete;
    virtual ~PAccel();

    // The system table; null when loading or making failed.
    HACCEL getHandle() const { return handle_; }
    int isValid() const { return handle_ ? 1 : 0; }

private:
    HACCEL handle_ = nullptr;
};
