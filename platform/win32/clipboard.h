// Clipboard formats by name: one number per name, from 0xC000, from the table
// the window messages' names share, as the system keeps one for both.
#pragma once
#include "win32/wintypes.h"

UINT RegisterClipboardFormatA(LPCSTR name);
