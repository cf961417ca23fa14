// The viewer's side of the host callback: the one slot the host fills.
#pragma once
#include "pellory/Pellory.h"

namespace pellory {
// The default slot: opens nothing and answers 20001.
long DefaultHostCallback(BrowseCDOperations operation, _BrowseCDDesignInfo* record, char* path, int* result);
// The callback registered now (DefaultHostCallback until the host registers one).
PelloryHostCallback hostCallback();
void setHostCallback(PelloryHostCallback callback);
// The host window attached last (null before the first attach).
HWND hostWindow();
void setHostWindow(HWND window);
}  // namespace pellory
