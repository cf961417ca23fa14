// The maker's hash table: 211 buckets, each a list in insertion order.
// Parameters are <Value, Key>; the key is a hashable wrapper with hash() and ==.
#pragma once
#include "besko/PList.h"
#include <cstdint>

template <class T>
class PHashablePointer {
public:
    PHashablePointer() = default;
    PHashablePointer(T* p) : p_(p) {}
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }
    long hash() const { return static_cast<long>(reinterpret_cast<uintptr_t>(p_) >> 3); }
    bool operator==(const PHashablePointer& o) const { return p_ == o.p_; }

private:
    T* p_ = nullptr;  // shared, never counted, never deleted
};

class PHashInt {
public:
    PHashInt(int v = 0) : v_(v) {}
    long hash() const { return v_; }
    int value() const { return v_; }
    operator int() const { return v_; }
    bool operator==(const PHashInt& o) const { return v_ == o.v_; }

private:
    int v_;
};

template <class V, class K>
class PHashTable {
public:
    static constexpr int kBuckets = 211;
    struct Entry {
        K key;
        V value;
        bool operator==(const Entry& o) const { return key == o.key; }
    };

    // 1 when the key is present (nothing changes), 0 when it was added.
    int insert(const V& value, const K& key) {
        auto& b = bucket(key);
        for (auto& e : b)
            if (e.key == key) return 1;
        b.add(Entry{key, value});
        ++count_;
        return 0;
    }
    bool find(const K& key, V& out) const {
        const auto& b = bucket(key);
        for (const auto& e : b)
            if (e.key == key) {
                out = e.value;
                return true;
            }
        return false;
    }
    V* lookup(const K& key) {
        auto& b = bucket(key);
        for (auto& e : b)
            if (e.key == key) return &e.value;
        return nullptr;
    }
    bool remove(const K& key) {
        auto& b = bucket(key);
        int i = 0;
        for (auto& e : b) {
            if (e.key == key) {
                b.remove(i);
                --count_;
                return true;
            }
            ++i;
        }
        return false;
    }
    int length() const { return count_; }
    void clear() {
        for (auto& b : buckets_) b.clear();
        count_ = 0;
    }
    // Walks the buckets upward, each in insertion order.
    template <class F>
    void forEach(F f) const {
        for (const auto& b : buckets_)
            for (const auto& e : b) f(e.key, e.value);
    }
    // The bucket of a key: |hash| mod the bucket count (the most negative hash
    // included).
    static int bucketOf(long hash) {
        unsigned long u = hash < 0 ? 0ul - static_cast<unsigned long>(hash) : static_cast<unsigned long>(hash);
        return static_cast<int>(u % kBuckets);
    }
    // The entries of one bucket, in insertion order.
    const PList<Entry>& bucketAt(int i) const { return buckets_[i]; }

private:
    PList<Entry>& bucket(const K& k) { return buckets_[bucketOf(k.hash())]; }
    const PList<Entry>& bucket(const K& k) const { return buckets_[bucketOf(k.hash())]; }
    PList<Entry> buckets_[kBuckets];
    int count_ = 0;
};
