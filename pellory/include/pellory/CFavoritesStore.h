// The designs the user marked as favourites while the viewer runs, by
// trimmed name, with change flags for the pages that show them.
#pragma once
#include "mfc/CStringList.h"
#include "pellory/CDesignItem.h"
#include <array>
#include <map>
#include <string>

class CFavoritesStore {
public:
    // 1 when the trimmed name is stored, else 0.
    int Contains(const CString& name) const;
    // Copies the stored design of that name over item: 1; 0 for an empty or
    // unknown name.
    int Lookup(CDesignItem& item, const CString& name) const;
    // Stores a copy under the item's trimmed name and marks every page
    // changed; a name already stored changes nothing. Always 1.
    int AddItem(const CDesignItem& item);
    // Removes the trimmed name and marks every page changed: 1; 0 when the
    // name was not stored.
    int Remove(const CString& name);
    // Puts the stored designs' names at the head of list, so that it starts
    // with them in descending byte order of their trimmed names; 1.
    int ListNames(CStringList& list) const;
    // The change flag of page index (0 to 3; 2 the list, 3 the thumbnails);
    // 0 for another index.
    int GetChanged(int index) const;
    void ClearChanged(int index);
    // The stored designs in key order (for refreshing them from the catalog).
    std::map<std::string, CDesignItem>& Items() { return m_items; }

private:
    void markChanged() { m_changed.fill(1); }
    std::map<std::string, CDesignItem> m_items;
    std::array<int, 4> m_changed{};
};
