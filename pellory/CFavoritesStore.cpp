/*
 * Keeps favourite designs under their trimmed names and reports changes through four flags, each
 * cleared separately.
 */
#include "pellory/CFavoritesStore.h"

int CFavoritesStore::Contains(const CString& name) const { return m_items.count(Trim(name).GetString()) ? 1 : 0; }

int CFavoritesStore::Lookup(CDesignItem& item, const CString& name) const {
    if (name.IsEmpty()) return 0;
    auto it = m_items.find(Trim(name).GetString());
    if (it == m_items.end()) return 0;
    item = it->second;
    return 1;
}

int CFavoritesStore::AddItem(const CDesignItem& item) {
    // A name already present keeps its stored data and raises no change, yet still counts as
    // success.
    if (Contains(item.m_strName)) return 1;
    m_items.emplace(Trim(item.m_strName).GetString(), item);
    markChanged();
    return 1;
}

int CFavoritesStore::Remove(const CString& name) {
    if (!m_items.erase(Trim(name).GetString())) return 0;
    markChanged();
    return 1;
}

int CFavoritesStore::ListNames(CStringList& list) const {
    // AddHead reverses the map's order: keys a, b, c are listed as c, b, a.
    for (const auto& [key, item] : m_items) list.AddHead(item.m_strName);
    return 1;
}

int CFavoritesStore::GetChanged(int index) const {
    // An index outside 0 to 3 reads as unchanged.
    return index >= 0 && index < 4 ? m_changed[static_cast<size_t>(index)] : 0;
}

void CFavoritesStore::ClearChanged(int index) {
    if (index >= 0 && index < 4) m_changed[static_cast<size_t>(index)] = 0;
}
