// Accelerator tables: a handle on a copy of the entries given at creation,
// and the accelerator resources of the modules (tables compiled into a
// module, loaded by name).
#pragma once
#include "win32/wintypes.h"

enum : BYTE { FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };

struct ACCEL {
    BYTE fVirt;  // FALT | FCONTROL | FSHIFT | FVIRTKEY
    WORD key;
    WORD cmd;
};

// Null for no entries or a negative count.
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
// Copies up to 'count' entries into 'out' and answers how many were copied;
// with a null 'out' answers the number of entries. 0 for an unknown handle.
int CopyAcceleratorTable(HACCEL table, ACCEL* out, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// The table of a module's accelerator resource (by name or MAKEINTRESOURCE
// number; the module is not consulted: every module shares one resource
// list); null when there is none. The system frees loaded tables.
HACCEL LoadAccelerators(HINSTANCE module, LPCSTR name);
inline HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count) {
    return CreateAcceleratorTable(entries, count);
}
inline int CopyAcceleratorTableA(HACCEL table, ACCEL* out, int count) {
    return CopyAcceleratorTable(table, out, count);
}
inline HACCEL LoadAcceleratorsA(HINSTANCE module, LPCSTR name) { return LoadAccelerators(module, name); }

namespace platform::accel {
// Adds an accelerator resource (the module's compiled-in table) under a name
// or a MAKEINTRESOURCE number. Resources are program data: they stay for the
// whole process. A second resource under the same name replaces the first.
void addResource(LPCSTR name, const ACCEL* entries, int count);
// The number of live tables (created or loaded, not yet destroyed).
int liveTables();
}  // namespace platform::accel
