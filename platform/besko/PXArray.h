// A growable array of values.
#pragma once
#include <stdexcept>
#include <vector>

// Wraps std::vector behind int indexes and lengths. References and iterators follow the vector's
// rules: adding, inserting or growing may move the storage and leave earlier ones dangling.
template <class T>
class PXArray {
public:
    int length() const { return static_cast<int>(v_.size()); }
    void add(const T& t) { v_.push_back(t); }
    // An i equal to length() appends; anything beyond throws before the array changes.
    void insert(const T& t, int i) {
        if (i < 0 || i > length()) throw std::out_of_range("PXArray::insert");
        v_.insert(v_.begin() + i, t);
    }
    void remove(int i) {
        if (i < 0 || i >= length()) throw std::out_of_range("PXArray::remove");
        v_.erase(v_.begin() + i);
    }
    // New entries are value-initialised, so numbers start at 0.
    void setLength(int n) { v_.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    void clear() { v_.clear(); }
    // A negative i becomes a huge size_t, so at() throws for it too.
    T& operator[](int i) { return v_.at(static_cast<size_t>(i)); }
    const T& operator[](int i) const { return v_.at(static_cast<size_t>(i)); }
    int find(const T& t) const {
        for (int i = 0; i < length(); ++i)
            if (v_[static_cast<size_t>(i)] == t) return i;
        return -1;
    }
    bool operator==(const PXArray& o) const { return v_ == o.v_; }
    auto begin() { return v_.begin(); }
    auto end() { return v_.end(); }
    auto begin() const { return v_.begin(); }
    auto end() const { return v_.end(); }

private:
    std::vector<T> v_;
};
