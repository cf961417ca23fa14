// The system's fonts as the window library hands them out.
#pragma once
#include "win32/windows.h"

namespace FontUtils {
// Fills the system's non-client metrics (caption, menu, status and message
// fonts); 0 on success, nonzero when the system gives none.
int getSystemFont(NONCLIENTMETRICS& metrics);
}  // namespace FontUtils
