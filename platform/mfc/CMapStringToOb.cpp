/*
 * Finds, removes and walks the entries of an ordered map, taking a null key as the empty text.
 */
#include "mfc/CMapStringToOb.h"

BOOL CMapStringToOb::Lookup(const char* key, CObject*& value) const {
    auto it = map_.find(key ? key : "");
    if (it == map_.end()) return FALSE;
    value = it->second;
    return TRUE;
}

BOOL CMapStringToOb::RemoveKey(const char* key) { return map_.erase(key ? key : "") ? TRUE : FALSE; }

// A position is the index of the entry plus one.
POSITION CMapStringToOb::GetStartPosition() const {
    return map_.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

// Needs a non-null pos. With two entries, position 1 gives the first and becomes 2, which gives
// the second and becomes null.
void CMapStringToOb::GetNextAssoc(POSITION& pos, CString& key, CObject*& value) const {
    size_t i = reinterpret_cast<uintptr_t>(pos) - 1;
    auto it = std::next(map_.begin(), static_cast<std::ptrdiff_t>(i));
    key = it->first;
    value = it->second;
    pos = i + 1 < map_.size() ? reinterpret_cast<POSITION>(static_cast<uintptr_t>(i + 2)) : nullptr;
}
