// A hashable unsigned 16-bit key for PHashTable: its bucket is its value
// modulo the bucket count, and two keys are equal when their 16 bits are.
#pragma once
#include <cstdint>

class HashedWord {
public:
    HashedWord(uint16_t v = 0) : v_(v) {}
    long hash() const { return static_cast<long>(v_); }
    uint16_t value() const { return v_; }
    operator uint16_t() const { return v_; }
    bool operator==(const HashedWord& o) const { return v_ == o.v_; }

private:
    uint16_t v_;
};
