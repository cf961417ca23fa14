// A table of texts kept for the life of the program: add gives a handle, get
// gives the text back. Equal texts share one entry, so a program that adds
// the same texts again and again keeps each once.
#pragma once
#include "besko/PString.h"
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Dovane {

// A text of a string table; a default handle names the empty text.
class StringHandle {
public:
    StringHandle() = default;
    bool isValid() const { return index_ != 0; }
    bool operator==(const StringHandle& o) const { return index_ == o.index_; }

private:
    friend class StringTable;
    explicit StringHandle(uint32_t index) : index_(index) {}
    uint32_t index_ = 0;  // 1 + the entry's place; 0 for none
};

class StringTable {
public:
    // sizeHint: how many texts are expected (room is made for them).
    explicit StringTable(int sizeHint = 0);
    // The handle of the text (an equal text added before gives the same).
    StringHandle add(const PString& text);
    // The text of the handle; "" for a default handle or one of another table.
    PString get(const StringHandle& handle) const;
    int count() const { return static_cast<int>(texts_.size()); }

private:
    std::vector<std::string> texts_;
    std::unordered_map<std::string, uint32_t> index_;
};

}  // namespace Dovane
