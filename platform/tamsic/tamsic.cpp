#include "tamsic/tamsic.h"
#include "core/platform.h"
#include <map>
#include <mutex>

PLabel gSegmentColor(1, "Segment Color");

namespace {
// The library's own names of its global labels.
void nameLabels() { gSegmentColor.setLabel("Segment Color"); }
// The texts a program gives the labels last until the library ends, or the
// test that started it.
struct StartedSettings {
    void resetState() { nameLabels(); }
};
}  // namespace

int initSettings() {
    platform::processState<StartedSettings>();
    nameLabels();
    return 0;
}

void endSettings() { nameLabels(); }

int PSetting::isEqual(const PSetting& o) const {
    bool sameLabel = label_ && o.label_ ? *label_ == *o.label_ : label_ == o.label_;
    return sameLabel && value_ == o.value_ ? 1 : 0;
}

int PSetting::setValue(const PSetting& o, PSettingMemento** memento) {
    if (memento) *memento = new PSettingMemento(value_);
    bool changed = !(value_ == o.value_);
    value_ = o.value_;
    return changed ? 1 : 0;
}

int PSetting::restoreValue(PSettingMemento* memento) {
    if (!memento) return 0;
    bool changed = !(value_ == memento->old);
    value_ = memento->old;
    return changed ? 1 : 0;
}

ThreadIdentifier PSetting::getThreadIdentifier() const {
    if (auto* t = std::get_if<ThreadIdentifier>(&value_)) return *t;
    return ThreadIdentifier{};
}

PSetBag::PSetBag(const PSetBag& o) {
    for (auto* s : o.settings_) settings_.add(s->copy());
}

PSetBag& PSetBag::operator=(const PSetBag& o) {
    if (this == &o) return *this;
    empty();
    for (auto* s : o.settings_) settings_.add(s->copy());
    return *this;
}

PSetBag::~PSetBag() { empty(); }

void PSetBag::empty() {
    for (auto* s : settings_) delete s;
    settings_.clear();
}

PList<PSetting*> PSetBag::getSettingsMatching(const PLabel* label) const {
    PList<PSetting*> r;
    for (auto* s : settings_)
        if (s->getLabel() && label && *s->getLabel() == *label) r.add(s);
    return r;
}

PSetting* PSetBag::findFirst(const PLabel* label) const {
    for (auto* s : settings_)
        if (s->getLabel() && label && *s->getLabel() == *label) return s;
    return nullptr;
}

namespace {
struct Effects {
    std::map<std::string, PFEffect> byName;
};
platform::Guarded<Effects>& effects() { return platform::processState<platform::Guarded<Effects>>(); }
}  // namespace

int PFEffect::loadEffect(const PString& name) {
    auto& e = effects();
    std::lock_guard<std::mutex> g(e.m);
    auto it = e.byName.find(name.str());
    if (it == e.byName.end()) return -1;
    *this = it->second;
    return 0;
}

void PFEffect::storeEffect(const PFEffect& effect) {
    auto& e = effects();
    std::lock_guard<std::mutex> g(e.m);
    e.byName[effect.getName().str()] = effect;
}

void PFEffect::clearEffects() {
    auto& e = effects();
    std::lock_guard<std::mutex> g(e.m);
    e.byName.clear();
}
