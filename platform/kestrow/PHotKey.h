// Hot keys: a key combination named by a 16-bit identifier, and the two-way
// dictionary that binds hot keys to names.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>

// A hot key. The identifier alone determines the key: its low byte is the
// virtual-key code and its high byte the modifier flags, so setting the
// identifier restores both and different combinations have different
// identifiers.
class PHotKeyHandle {
public:
    // The modifier flags, as the system's hot-key registration takes them.
    enum : uint8_t { MOD_ALT_KEY = 1, MOD_CONTROL_KEY = 2, MOD_SHIFT_KEY = 4 };

    PHotKeyHandle() = default;
    PHotKeyHandle(uint8_t virtualKey, uint8_t modifiers) : id_(static_cast<uint16_t>((modifiers << 8) | virtualKey)) {}

    uint16_t getId() const { return id_; }
    void setId(uint16_t id) { id_ = id; }
    uint8_t getKey() const { return static_cast<uint8_t>(id_ & 0xFF); }
    uint8_t getModifiers() const { return static_cast<uint8_t>(id_ >> 8); }

    // The text shown for the key, e.g. "Ctrl+Shift+F5"; "" for no key.
    PString getHotKeyString() const;
    // The name of one virtual key ("A", "F5", "Page Up", ...).
    static PString getKeyName(uint8_t virtualKey);

    bool operator==(const PHotKeyHandle& o) const { return id_ == o.id_; }
    bool operator!=(const PHotKeyHandle& o) const { return id_ != o.id_; }
    bool operator<(const PHotKeyHandle& o) const { return id_ < o.id_; }

private:
    uint16_t id_ = 0;
};

// A two-way dictionary of pairs (key, value): each key at most once, a value
// under any number of keys. Pairs are handed out in the order they were
// added. Lookups by key and by value take logarithmic time, so a table read
// from a large file stays fast.
template <class K, class V>
class PPairDictionary {
public:
    // Adds the pair; answers 0, or 1 when the key is already present (the
    // present pair stays).
    int add(const K& key, const V& value) {
        if (byKey_.count(key)) return 1;
        uint64_t seq = next_++;
        order_.emplace(seq, std::make_pair(key, value));
        byKey_.emplace(key, seq);
        byValue_.emplace(value, seq);
        return 0;
    }
    // The value bound to key: answers 1 and fills 'value' (when given), else 0.
    int get(const K& key, V* value) const {
        auto it = byKey_.find(key);
        if (it == byKey_.end()) return 0;
        if (value) *value = order_.at(it->second).second;
        return 1;
    }
    // The first key (in the dictionary's order) bound to value: answers 1 and
    // fills 'key' (when given), else 0.
    int get(const V& value, K* key) const {
        auto range = byValue_.equal_range(value);
        if (range.first == range.second) return 0;
        uint64_t first = range.first->second;
        for (auto it = range.first; it != range.second; ++it)
            if (it->second < first) first = it->second;
        if (key) *key = order_.at(first).first;
        return 1;
    }
    // Removes the pair of key; answers 1 when there was one, else 0.
    int remove(const K& key) {
        auto it = byKey_.find(key);
        if (it == byKey_.end()) return 0;
        uint64_t seq = it->second;
        auto pair = order_.find(seq);
        auto range = byValue_.equal_range(pair->second.second);
        for (auto v = range.first; v != range.second; ++v)
            if (v->second == seq) {
                byValue_.erase(v);
                break;
            }
        byKey_.erase(it);
        order_.erase(pair);
        return 1;
    }
    int numPairs() const { return static_cast<int>(order_.size()); }
    void empty() {
        order_.clear();
        byKey_.clear();
        byValue_.clear();
    }

    // Fills the two lists in step (entry i of one belongs to entry i of the
    // other) with pointers into the dictionary, valid until the pair is
    // removed. Entries already in the lists stay in front.
    void getContentList(PList<K*>& keys, PList<V*>& values) {
        for (auto& [seq, pair] : order_) {
            (void)seq;
            keys.add(&pair.first);
            values.add(&pair.second);
        }
    }
    void getContentList(PList<const K*>& keys, PList<const V*>& values) const {
        for (const auto& [seq, pair] : order_) {
            (void)seq;
            keys.add(&pair.first);
            values.add(&pair.second);
        }
    }

private:
    std::map<uint64_t, std::pair<K, V>> order_;  // by insertion number
    std::map<K, uint64_t> byKey_;
    std::multimap<V, uint64_t> byValue_;
    uint64_t next_ = 0;
};
