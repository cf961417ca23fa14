// The maker's sorted list: a PList kept in order. An added item lands after
// every item not greater than it (ascending) or not less than it
// (descending), so equal items keep the order they came in.
#pragma once
#include "besko/PList.h"

template <class T>
class PSortList {
public:
    explicit PSortList(int ascending = 1) : ascending_(ascending != 0) {}

    // Answers the index the item took.
    int add(const T& v) {
        int i = 0;
        for (const T& x : list_) {
            if (ascending_ ? v < x : x < v) break;
            ++i;
        }
        list_.insert(v, i);
        return i;
    }
    void remove(int i) { list_.remove(i); }
    bool removeValue(const T& v) { return list_.removeValue(v); }
    void clear() { list_.clear(); }
    int length() const { return list_.length(); }
    bool isEmpty() const { return list_.isEmpty(); }
    int find(const T& v) const { return list_.find(v); }
    const T& operator[](int i) const { return list_[i]; }
    const PList<T>& getList() const { return list_; }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    PList<T> list_;
    bool ascending_;
};
