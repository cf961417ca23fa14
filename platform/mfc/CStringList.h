// A list of texts with positions, as the framework's string list: positions
// stay valid while other entries are added or removed.
#pragma once
#include "mfc/CString.h"
#include <cstddef>
#include <list>

struct __POSITION {};
typedef __POSITION* POSITION;

class CStringList {
public:
    CStringList() = default;
    CStringList(const CStringList& o) : items_(o.items_) {}
    CStringList& operator=(const CStringList& o) {
        items_ = o.items_;
        return *this;
    }

    int GetCount() const { return static_cast<int>(items_.size()); }
    BOOL IsEmpty() const { return items_.empty() ? TRUE : FALSE; }
    POSITION AddTail(const CString& s);
    POSITION AddHead(const CString& s);
    void RemoveAll() { items_.clear(); }
    void RemoveAt(POSITION pos);
    // Null for an empty list.
    POSITION GetHeadPosition() const;
    // The entry at pos; pos moves to the next (null after the last).
    const CString& GetNext(POSITION& pos) const;
    CString& GetAt(POSITION pos);
    const CString& GetHead() const { return items_.front().text; }
    // The first entry equal to s (exactly) from after 'after'; null when none.
    POSITION Find(const char* s, POSITION after = nullptr) const;

private:
    struct Item : __POSITION {
        CString text;
    };
    static Item* item(POSITION p) { return static_cast<Item*>(p); }
    std::list<Item> items_;
    std::list<Item>::const_iterator at(POSITION p) const;
};
