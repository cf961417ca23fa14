#include "fosmere/fosmere.h"
#include <vector>

void PSubject::attach(PObserver* o) {
    if (o && observers_.find(o) < 0) observers_.add(o);
}

void PSubject::detach(PObserver* o) { observers_.removeValue(o); }

void PSubject::notify(const PUpdateMessage& m) { notify(nullptr, m); }

void PSubject::notify(PObserver* originator, const PUpdateMessage& m) {
    // A snapshot, checked against the live list, so that an observer may
    // detach itself or another while being told.
    std::vector<PObserver*> snapshot(observers_.begin(), observers_.end());
    for (PObserver* o : snapshot) {
        if (o == originator || observers_.find(o) < 0) continue;
        o->update(this, m);
    }
}

void initVorSettings() {}
