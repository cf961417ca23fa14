/*
 * Keeps shapes, connection ends and patterns in one table per type, keyed by name, and answers
 * lookups by name, number or identifier from them. The manager objects hold no entries themselves:
 * the tables and the last used shape names are process state, each behind its own mutex. Searches
 * take a copy of the names and then look up one at a time, so an entry can vanish in between and a
 * null result is skipped. Pattern states copy what they need and use no table.
 */
#include "tamsic/Sequins.h"
#include "core/platform.h"
#include <map>
#include <mutex>
#include <string>

namespace {
template <class T>
struct Table {
    // The map sorts by name, and this is the table's order that shape numbers and first-of-kind
    // answers depend on.
    std::map<std::string, std::shared_ptr<const T>> byName;
    PDesign* design = nullptr;
};
template <class T>
platform::Guarded<Table<T>>& sequinsTable() {
    return platform::processState<platform::Guarded<Table<T>>>();
}
}  // namespace

// The shared pointer is copied under the lock, so the caller's entry lives on even if it is
// replaced or removed afterwards.
template <class T>
std::shared_ptr<const T> PNamedTable<T>::lookup(const PString& name) const {
    auto& t = sequinsTable<T>();
    std::lock_guard<std::mutex> g(t.m);
    auto it = t.byName.find(name.str());
    return it == t.byName.end() ? nullptr : it->second;
}

// Stores a fresh copy instead of changing the old entry, so whoever still holds the old one sees
// no change.
template <class T>
void PNamedTable<T>::add(const T& entry) {
    auto& t = sequinsTable<T>();
    std::lock_guard<std::mutex> g(t.m);
    t.byName[entry.getName().str()] = std::make_shared<const T>(entry);
}

template <class T>
bool PNamedTable<T>::remove(const PString& name) {
    auto& t = sequinsTable<T>();
    std::lock_guard<std::mutex> g(t.m);
    return t.byName.erase(name.str()) > 0;
}

template <class T>
std::vector<PString> PNamedTable<T>::getNames() const {
    auto& t = sequinsTable<T>();
    std::lock_guard<std::mutex> g(t.m);
    std::vector<PString> r;
    for (auto& [name, entry] : t.byName) r.emplace_back(name.c_str());
    return r;
}

// Takes no lock itself: getNames does, and locking the same std::mutex twice on one thread is not
// allowed.
template <class T>
PList<PString> PNamedTable<T>::getChoiceNames() const {
    PList<PString> r;
    for (const PString& name : getNames()) r.add(name);
    return r;
}

template <class T>
void PNamedTable<T>::setDesign(PDesign* design) {
    auto& t = sequinsTable<T>();
    std::lock_guard<std::mutex> g(t.m);
    t.design = design;
}

template <class T>
PDesign* PNamedTable<T>::getDesign() const {
    auto& t = sequinsTable<T>();
    std::lock_guard<std::mutex> g(t.m);
    return t.design;
}

// Empties the entries only; the design set by setDesign stays.
template <class T>
void PNamedTable<T>::clear() {
    auto& t = sequinsTable<T>();
    std::lock_guard<std::mutex> g(t.m);
    t.byName.clear();
}

// The member templates are defined in this source file, so a further entry type needs its own line
// here to link.
template class PNamedTable<PSequinShape>;
template class PNamedTable<PCustomConnectionEnd>;
template class PNamedTable<PSequinPattern>;

PSequinShapeManager gSequinShapeManager;
PCustomConnectionEndManager gCustomConnectionEndManager;
PSequinPatternManager gSequinPatternManager;

namespace {
// An empty string means that no shape of that kind is remembered.
struct LastShapes {
    std::string standard, eccentric;
};
platform::Guarded<LastShapes>& lastShapes() { return platform::processState<platform::Guarded<LastShapes>>(); }
// The remembered name, else the table's first shape of the kind.
PString lastOrFirst(std::string LastShapes::*kind, bool eccentric) {
    {
        // The inner block releases this lock before the shape table is searched, so the two
        // mutexes are not held together.
        auto& last = lastShapes();
        std::lock_guard<std::mutex> g(last.m);
        if (!(last.*kind).empty()) return PString((last.*kind).c_str());
    }
    for (const PString& name : gSequinShapeManager.getNames()) {
        auto shape = gSequinShapeManager.lookup(name);
        if (shape && (shape->getIsEccentricFlag() != 0) == eccentric) return name;
    }
    return PString();
}
void remember(std::string LastShapes::*kind, const PString& name) {
    auto& last = lastShapes();
    std::lock_guard<std::mutex> g(last.m);
    last.*kind = name.str();
}
}  // namespace

void PSequinShapeData::setLastStandardShape(const PString& name) const { remember(&LastShapes::standard, name); }
void PSequinShapeData::setLastEccentricShape(const PString& name) const { remember(&LastShapes::eccentric, name); }
PString PSequinShapeData::getLastStandardShape() const { return lastOrFirst(&LastShapes::standard, false); }
PString PSequinShapeData::getLastEccentricShape() const { return lastOrFirst(&LastShapes::eccentric, true); }

const PSequinShapeData gSequinShapeData;

// With the circle, "Leaf" and "Star" in the table, 2 is Leaf, 3 is Star and 4 gives the invalid
// identifier. Adding "Heart" makes Leaf 3, since numbers follow the sorted names.
PGUIDWrapper sequinShapeOfNumber(int number) {
    if (number == 1) return PGUIDWrapper::circle();
    if (number < 2) return PGUIDWrapper();
    int n = 1;
    for (const PString& name : gSequinShapeManager.getNames()) {
        auto shape = gSequinShapeManager.lookup(name);
        if (!shape || shape->getID().isCircle()) continue;
        if (++n == number) return shape->getID();
    }
    return PGUIDWrapper();
}

// Must skip the same entries as sequinShapeOfNumber, or the two would no longer be inverses.
int sequinShapeNumberOf(const PGUIDWrapper& id) {
    if (id.isCircle()) return 1;
    if (!id.isValid()) return 0;
    int n = 1;
    for (const PString& name : gSequinShapeManager.getNames()) {
        auto shape = gSequinShapeManager.lookup(name);
        if (!shape || shape->getID().isCircle()) continue;
        ++n;
        if (shape->getID() == id) return n;
    }
    return 0;
}

// Lays the pattern out as a flat list, up to 1000 entries a section: (Sequin1, 2), (Sequin2, 1)
// becomes 0, 0, 1. The pattern is not needed afterwards.
PSequinPatternState::PSequinPatternState(const PSequinPattern* pattern, int start) {
    if (pattern)
        for (const auto& row : pattern->getRows())
            for (const auto& [type, repeats] : row)
                for (int k = 0; k < repeats && k < 1000; ++k) types_.push_back(type);
    // A start past the end wraps round: 7 in a list of 5 begins at 2. Zero or less begins at the
    // first.
    if (!types_.empty() && start > 0) at_ = size_t(start) % types_.size();
}

int PSequinPatternState::getCurrType() const { return types_.empty() ? PSequinPattern::Sequin1 : types_[at_]; }

void PSequinPatternState::next() {
    if (!types_.empty()) at_ = (at_ + 1) % types_.size();
}

// If two patterns share an identifier, the first by name is returned.
std::shared_ptr<const PSequinPattern> findSequinPatternById(const PGUIDWrapper& id) {
    if (!id.isValid()) return nullptr;
    for (const PString& name : gSequinPatternManager.getNames()) {
        auto pattern = gSequinPatternManager.lookup(name);
        if (pattern && pattern->getID() == id) return pattern;
    }
    return nullptr;
}
