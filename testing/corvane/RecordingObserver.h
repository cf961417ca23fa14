// An observer of a design that keeps what it is told: the message codes and,
// for the unified messages, how many segments each carried (-1 for others).
#pragma once
#include "corvane/UpdateMsg.h"
#include <vector>

struct RecordingObserver : PObserver {
    std::vector<int> ids;
    std::vector<int> counts;
    void update(PSubject*, const PUpdateMessage& m) override {
        ids.push_back(m.getMessageId());
        auto* u = dynamic_cast<const UnifiedUpdateMsg*>(&m);
        counts.push_back(u ? u->getSegments().length() : -1);
    }
    PString getObserverName() override { return "recording"; }
    void clear() {
        ids.clear();
        counts.clear();
    }
};
