// The rich edit control: its window class, holding its text (RTF streamed in
// is kept as the control's text).
#pragma once
#include "win32/wintypes.h"

// Registers the "RICHEDIT" window class; TRUE when it is there.
BOOL AfxInitRichEdit();
