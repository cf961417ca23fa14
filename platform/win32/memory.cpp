#include "win32/memory.h"
#include <cstdlib>

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
    void* p = (flags & GMEM_ZEROINIT) ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
    return static_cast<HGLOBAL>(p);
}

LPVOID GlobalLock(HGLOBAL block) { return block; }

BOOL GlobalUnlock(HGLOBAL block) { return block ? TRUE : FALSE; }

HGLOBAL GlobalFree(HGLOBAL block) {
    std::free(block);
    return nullptr;
}
