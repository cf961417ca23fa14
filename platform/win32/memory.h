// Global memory blocks: what one thread allocates and hands to another in a
// message, which frees it after use. A block is its own handle.
#pragma once
#include "win32/wintypes.h"
#include <cstddef>

typedef HANDLE HGLOBAL;

enum : UINT { GMEM_FIXED = 0x0, GMEM_MOVEABLE = 0x2, GMEM_ZEROINIT = 0x40, GPTR = 0x40 };

// A block of that many bytes (zeroed with GMEM_ZEROINIT); null when none can
// be had.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// The block's first byte; null for no block.
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
// The block's size in bytes as allocated; 0 for no block.
size_t GlobalSize(HGLOBAL block);
// Frees the block: null on success, else the handle.
HGLOBAL GlobalFree(HGLOBAL block);
