// The mouse cursors the program shows: the system's, by their LoadCursor
// numbers, and the program's own named cursor resources. On the display each
// is a shape of the X cursor font, which every X server has; headless, the
// handle is what SetCursor records.
#pragma once
#include "win32/wintypes.h"

// The cursor SetCursor last set (null before any).
HCURSOR GetCursor();

namespace platform::cursors {
// The X cursor-font shape a handle of LoadCursor shows: "left_ptr" for a
// handle that names no cursor of the table (null included).
const char* shapeOf(HCURSOR cursor);
}  // namespace platform::cursors
