// The program's main accelerator table "MAINACCEL" (resources/mainaccel.def):
// a resource of the program module, added when the program starts and loaded
// by start-up; its keys become the main window's commands.
#pragma once
#include "win32/accel.h"
#include <vector>

namespace mainaccel {

// The table's entries, in the resource's order.
const std::vector<ACCEL>& entries();
// The resource's name, "MAINACCEL".
const char* resourceName();

}  // namespace mainaccel
