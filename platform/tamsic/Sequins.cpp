#include "tamsic/Sequins.h"
#include "core/platform.h"
#include <map>
#include <mutex>
#include <string>

namespace {
template <class T>
struct Table {
    std::map<std::string, std::shared_ptr<const T>> byName;
    PDesign* design = nullptr;
};
template <class T>
platform::Guarded<Table<T>>& table() {
    return platform::processState<platform::Guarded<Table<T>>>();
}
}  // namespace

template <class T>
std::shared_ptr<const T> PNamedTable<T>::lookup(const PString& name) const {
    auto& t = table<T>();
    std::lock_guard<std::mutex> g(t.m);
    auto it = t.byName.find(name.str());
    return it == t.byName.end() ? nullptr : it->second;
}

template <class T>
void PNamedTable<T>::add(const T& entry) {
    auto& t = table<T>();
    std::lock_guard<std::mutex> g(t.m);
    t.byName[entry.getName().str()] = std::make_shared<const T>(entry);
}

template <class T>
std::vector<PString> PNamedTable<T>::getNames() const {
    auto& t = table<T>();
    std::lock_guard<std::mutex> g(t.m);
    std::vector<PString> r;
    for (auto& [name, entry] : t.byName) r.emplace_back(name.c_str());
    return r;
}

template <class T>
PList<PString> PNamedTable<T>::getChoiceNames() const {
    PList<PString> r;
    for (const PString& name : getNames()) r.add(name);
    return r;
}

template <class T>
void PNamedTable<T>::setDesign(PDesign* design) {
    auto& t = table<T>();
    std::lock_guard<std::mutex> g(t.m);
    t.design = design;
}

template <class T>
PDesign* PNamedTable<T>::getDesign() const {
    auto& t = table<T>();
    std::lock_guard<std::mutex> g(t.m);
    return t.design;
}

template <class T>
void PNamedTable<T>::clear() {
    auto& t = table<T>();
    std::lock_guard<std::mutex> g(t.m);
    t.byName.clear();
}

template class PNamedTable<PSequinShape>;
template class PNamedTable<PCustomConnectionEnd>;
template class PNamedTable<PSequinPattern>;

PSequinShapeManager gSequinShapeManager;
PCustomConnectionEndManager gCustomConnectionEndManager;
PSequinPatternManager gSequinPatternManager;
