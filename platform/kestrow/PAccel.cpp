/*
 * Wraps a system accelerator table; a handle that is not null is destroyed with the object.
 */
#include "kestrow/PAccel.h"

PAccel::PAccel(HINSTANCE module, const PString& name) : handle_(LoadAccelerators(module, name.c_str())) {}

PAccel::PAccel(const ACCEL* entries, int count) : handle_(CreateAcceleratorTable(entries, count)) {}

PAccel::~PAccel() {
    if (handle_) DestroyAcceleratorTable(handle_);
}
