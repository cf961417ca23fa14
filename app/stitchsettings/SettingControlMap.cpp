/*
 * Answers lookups in both directions between pointers through two hash tables, one keyed by
 * control and one by setting. add() offers the pair to both, settingOf() and controlOf() each read
 * one, and entries() walks the control table in bucket order, not in the order of adding.
 */
#include "stitchsettings/SettingControlMap.h"
#include <cstddef>
#include <cstdint>

namespace {
// Unsigned arithmetic throughout: a pointer's hash never overflows into a
// negative bucket.
std::size_t bucketOf(const void* p) {
    // Address 0x1000 gives 4096 * 1741 = 7131136, which modulo 211 is bucket 180.
    return static_cast<std::size_t>((reinterpret_cast<uintptr_t>(p) * 1741u) % SettingControlMap::kBuckets);
}
}  // namespace

template <class K, class V>
V* SettingControlMap::Table<K, V>::find(const K* key) const {
    for (const auto& e : buckets[bucketOf(key)])
        if (e.first == key) return e.second;
    return nullptr;
}

template <class K, class V>
void SettingControlMap::Table<K, V>::add(K* key, V* value) {
    if (find(key)) return;
    buckets[bucketOf(key)].emplace_back(key, value);
}

void SettingControlMap::add(PControl* control, PSetting* setting) {
    byControl_.add(control, setting);
    bySetting_.add(setting, control);
    ++pairs_;
}

PSetting* SettingControlMap::settingOf(const PControl* control) const { return byControl_.find(control); }
PControl* SettingControlMap::controlOf(const PSetting* setting) const { return bySetting_.find(setting); }

std::vector<std::pair<PControl*, PSetting*>> SettingControlMap::entries() const {
    std::vector<std::pair<PControl*, PSetting*>> r;
    for (const auto& bucket : byControl_.buckets)
        for (const auto& e : bucket) r.push_back(e);
    return r;
}
