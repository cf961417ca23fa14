// The framework's growable arrays: CArray of values and CPtrArray of
// untyped pointers (not owned). Reading outside the array and SetAt outside
// it throw CInvalidArgException and change nothing, so a caller's off-by-one
// shows at once instead of writing past the end; SetAtGrow and InsertAt
// grow the array.
#pragma once
#include "mfc/mfc.h"
#include <stdexcept>
#include <utility>
#include <vector>

// What an index outside an array gets.
class CInvalidArgException : public std::out_of_range {
public:
    CInvalidArgException() : std::out_of_range("array index out of range") {}
};

// TYPE is kept by value; ARG_TYPE is how the callers pass one in.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return items_.empty() ? TRUE : FALSE; }
    // New elements are value-made; a negative size empties the array.
    void SetSize(INT_PTR size) { items_.resize(size > 0 ? static_cast<size_t>(size) : 0); }
    const TYPE& GetAt(INT_PTR i) const { return items_[checked(i)]; }
    TYPE& ElementAt(INT_PTR i) { return items_[checked(i)]; }
    const TYPE& operator[](INT_PTR i) const { return GetAt(i); }
    TYPE& operator[](INT_PTR i) { return ElementAt(i); }
    // Throws for an index outside the array, which stays as it was.
    void SetAt(INT_PTR i, ARG_TYPE value) { items_[checked(i)] = value; }
    // Grows the array to reach the index first; a negative index throws.
    void SetAtGrow(INT_PTR i, ARG_TYPE value) {
        if (i < 0) throw CInvalidArgException();
        if (i >= GetSize()) items_.resize(static_cast<size_t>(i) + 1);
        items_[static_cast<size_t>(i)] = value;
    }
    // Appends; answers the new element's index.
    INT_PTR Add(ARG_TYPE value) {
        items_.push_back(value);
        return GetSize() - 1;
    }
    // Inserts count copies before the index; an index past the end grows
    // the array to it first. A negative index throws.
    void InsertAt(INT_PTR i, ARG_TYPE value, INT_PTR count = 1) {
        if (i < 0) throw CInvalidArgException();
        if (count <= 0) return;
        if (i > GetSize()) items_.resize(static_cast<size_t>(i));
        items_.insert(items_.begin() + i, static_cast<size_t>(count), value);
    }
    // Takes count elements out from the index; a range not wholly inside
    // the array throws and removes nothing.
    void RemoveAt(INT_PTR i, INT_PTR count = 1) {
        if (count < 0 || i < 0 || i + count > GetSize()) throw CInvalidArgException();
        items_.erase(items_.begin() + i, items_.begin() + i + count);
    }
    void RemoveAll() { items_.clear(); }
    // Appends a copy of every element of the other array; answers the
    // index of the first one appended.
    INT_PTR Append(const CArray& other) {
        const INT_PTR first = GetSize();
        items_.insert(items_.end(), other.items_.begin(), other.items_.end());
        return first;
    }
    void Copy(const CArray& other) {
        if (&other != this) items_ = other.items_;
    }
    TYPE* GetData() { return items_.empty() ? nullptr : items_.data(); }

private:
    size_t checked(INT_PTR i) const {
        if (i < 0 || i >= GetSize()) throw CInvalidArgException();
        return static_cast<size_t>(i);
    }
    std::vector<TYPE> items_;
};

class CPtrArray : public CArray<void*, void*> {};
