// The framework's array of object pointers. It does not own what it holds:
// the owner deletes the objects before it empties the array.
#pragma once
#include "mfc/mfc.h"
#include <vector>

class CObArray : public CObject {
public:
    CObArray() = default;
    CObArray(const CObArray&) = delete;
    CObArray& operator=(const CObArray&) = delete;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return items_.empty() ? TRUE : FALSE; }
    // The element at an index inside the array; null outside it.
    CObject* GetAt(INT_PTR i) const { return i >= 0 && i < GetSize() ? items_[static_cast<size_t>(i)] : nullptr; }
    CObject* operator[](INT_PTR i) const { return GetAt(i); }
    void SetAt(INT_PTR i, CObject* o) {
        if (i >= 0 && i < GetSize()) items_[static_cast<size_t>(i)] = o;
    }
    // Appends; answers the new element's index.
    INT_PTR Add(CObject* o) {
        items_.push_back(o);
        return GetSize() - 1;
    }
    // Inserts before the index; an index at or past the end appends.
    void InsertAt(INT_PTR i, CObject* o) {
        if (i < 0) i = 0;
        if (i >= GetSize())
            items_.push_back(o);
        else
            items_.insert(items_.begin() + i, o);
    }
    // Takes count elements out from the index (those inside the array).
    void RemoveAt(INT_PTR i, INT_PTR count = 1) {
        if (i < 0 || count <= 0 || i >= GetSize()) return;
        const INT_PTR end = i + count > GetSize() ? GetSize() : i + count;
        items_.erase(items_.begin() + i, items_.begin() + end);
    }
    void RemoveAll() { items_.clear(); }

private:
    std::vector<CObject*> items_;
};
