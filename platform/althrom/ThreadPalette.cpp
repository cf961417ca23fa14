/*
 * Edits a list of threads and switches between several palettes held side by side. threads_ is the
 * working copy of the active palette, and edits go there alone, so the entry of ways_ at active_
 * may lag behind until setActivePalette or addPalette copies it back. wayNames_ runs parallel to
 * ways_ and must grow and shrink with it.
 */
#include "althrom/ThreadPalette.h"
#include <algorithm>
#include <cstdlib>

int ThreadPalette::insert(const ThreadProperty& t, int index) {
    // An index equal to the length is allowed and appends.
    if (index < 0 || index > length()) return -1;
    threads_.insert(threads_.begin() + index, t);
    return index;
}

int ThreadPalette::remove(int index) {
    if (index < 0 || index >= length()) return 1;
    threads_.erase(threads_.begin() + index);
    return 0;
}

int ThreadPalette::find(const ThreadProperty& t) const {
    for (int i = 0; i < length(); ++i)
        if (threads_[static_cast<size_t>(i)].isSameThread(t)) return i;
    return -1;
}

int ThreadPalette::matchColor(COLORREF colour, int tol) const {
    int best = -1, bestDiff = 0;
    for (int i = 0; i < length(); ++i) {
        COLORREF c = threads_[static_cast<size_t>(i)].colour;
        // The distance is the largest difference in a single channel: (100,100,100) against
        // (110,95,100) gives 10, which a tol of 10 accepts and 9 does not.
        int d = std::max({std::abs(GetRValue(c) - GetRValue(colour)), std::abs(GetGValue(c) - GetGValue(colour)),
                          std::abs(GetBValue(c) - GetBValue(colour))});
        // The strict comparison keeps the earlier thread when two are equally near.
        if (d <= tol && (best < 0 || d < bestDiff)) {
            best = i;
            bestDiff = d;
        }
    }
    return best;
}

// Adds the threads of other that are not here yet and sets map[i] to where its thread i now
// stands. Merging B, C, C into A, B gives A, B, C and the map 1, 2, 2, as the second C finds the
// one just added.
void ThreadPalette::mergeWith(const ThreadPalette& other, std::vector<int>& map) {
    map.assign(static_cast<size_t>(other.length()), -1);
    for (int i = 0; i < other.length(); ++i) {
        const ThreadProperty& t = other[i];
        int at = find(t);
        if (at < 0) {
            add(t);
            at = length() - 1;
        }
        map[static_cast<size_t>(i)] = at;
    }
}

int ThreadPalette::setActivePalette(int i) {
    if (i < 0 || i >= getNumPalettes()) return 1;
    // Must come before active_ changes, or the edits in threads_ would be lost or land in the
    // wrong palette.
    ways_[static_cast<size_t>(active_)] = threads_;
    active_ = i;
    threads_ = ways_[static_cast<size_t>(i)];
    return 0;
}

void ThreadPalette::addPalette() {
    ways_[static_cast<size_t>(active_)] = threads_;
    // The new palette starts as a copy of the current threads, so threads_ already holds its
    // content and needs no reload.
    ways_.push_back(threads_);
    wayNames_.emplace_back();
    active_ = getNumPalettes() - 1;
}

PString ThreadPalette::getPaletteName(int i) const {
    return i >= 0 && i < getNumPalettes() ? wayNames_[static_cast<size_t>(i)] : PString();
}

void ThreadPalette::setPaletteName(int i, const PString& name) {
    if (i >= 0 && i < getNumPalettes()) wayNames_[static_cast<size_t>(i)] = name;
}

int ThreadPalette::removeActivePalette() {
    if (getNumPalettes() <= 1) return 1;
    ways_.erase(ways_.begin() + active_);
    wayNames_.erase(wayNames_.begin() + active_);
    // The palette after the removed one moves into its index. If the last was removed, as with
    // index 2 of 3, active_ drops to 1.
    active_ = std::min(active_, getNumPalettes() - 1);
    // Loaded without saving first, because threads_ still holds the removed palette.
    threads_ = ways_[static_cast<size_t>(active_)];
    return 0;
}

bool ThreadPalette::operator==(const ThreadPalette& o) const {
    if (name_ != o.name_ || threads_ != o.threads_ || active_ != o.active_ || ways_.size() != o.ways_.size() ||
        wayNames_ != o.wayNames_)
        return false;
    // The active entry is passed over since it may be out of date; threads_, compared above,
    // stands for it.
    for (size_t i = 0; i < ways_.size(); ++i)
        if (static_cast<int>(i) != active_ && ways_[i] != o.ways_[i]) return false;
    return true;
}
