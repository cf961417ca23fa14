// Which control of a settings page shows which of the page's settings: a
// two-way map of pointers compared by identity. Pairs are kept for the
// page's life.
#pragma once
#include <array>
#include <utility>
#include <vector>

class PControl;
class PSetting;

class SettingControlMap {
public:
    static constexpr int kBuckets = 211;
    // Joins the pair; a control or a setting joined before keeps its first
    // partner. Every add counts.
    void add(PControl* control, PSetting* setting);
    PSetting* settingOf(const PControl* control) const;
    PControl* controlOf(const PSetting* setting) const;
    int getPairCount() const { return pairs_; }
    // Every control with the setting joined to it.
    std::vector<std::pair<PControl*, PSetting*>> entries() const;

private:
    template <class K, class V>
    struct Table {
        std::array<std::vector<std::pair<K*, V*>>, kBuckets> buckets;
        V* find(const K* key) const;
        void add(K* key, V* value);
    };
    Table<PControl, PSetting> byControl_;
    Table<PSetting, PControl> bySetting_;
    int pairs_ = 0;
};
