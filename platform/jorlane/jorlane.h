// Stitch clients and what the tools ask of them.
#pragma once
#include <array>
#include <initializer_list>
#include <stdexcept>

// Which kinds of bead a tool may pick and edit: fourteen flags, index 0 to 13.
class BeadArray {
public:
    static constexpr int kCount = 14;

    BeadArray() { flags_.fill(0); }
    explicit BeadArray(const std::array<int, kCount>& flags) : flags_(flags) {}
    // Every flag the same.
    static BeadArray all(int flag) {
        BeadArray b;
        b.flags_.fill(flag);
        return b;
    }

    int length() const { return kCount; }
    int operator[](int i) const { return flags_.at(check(i)); }
    int get(int i) const { return flags_.at(check(i)); }
    void set(int i, int flag) { flags_.at(check(i)) = flag; }
    bool operator==(const BeadArray& o) const { return flags_ == o.flags_; }
    bool operator!=(const BeadArray& o) const { return !(*this == o); }

private:
    static size_t check(int i) {
        if (i < 0 || i >= kCount) throw std::out_of_range("BeadArray: index outside 0 to 13");
        return static_cast<size_t>(i);
    }
    std::array<int, kCount> flags_;
};
