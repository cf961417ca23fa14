/*
 * Puts a size header before each heap block: the handle is the header's address, and locking only
 * steps past it to the caller's bytes.
 */
#include "win32/memory.h"
#include <cstdlib>
#include <cstring>

namespace {
// Each block starts with its size, kept apart from the bytes handed out.
constexpr size_t kHeader = alignof(std::max_align_t) > sizeof(size_t) ? alignof(std::max_align_t) : sizeof(size_t);
}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
    // A request for 0 bytes still gets one byte, though the header records 0.
    size_t total = kHeader + (bytes ? bytes : 1);
    void* p = (flags & GMEM_ZEROINIT) ? std::calloc(1, total) : std::malloc(total);
    if (!p) return nullptr;
    std::memcpy(p, &bytes, sizeof bytes);
    return static_cast<HGLOBAL>(p);
}

LPVOID GlobalLock(HGLOBAL block) { return block ? static_cast<char*>(block) + kHeader : nullptr; }

BOOL GlobalUnlock(HGLOBAL block) { return block ? TRUE : FALSE; }

size_t GlobalSize(HGLOBAL block) {
    size_t bytes = 0;
    if (block) std::memcpy(&bytes, block, sizeof bytes);
    return bytes;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    // The handle is what malloc returned; the address from GlobalLock is not and must not come
    // here.
    std::free(block);
    return nullptr;
}
