// The design model, as far as its callers reach it: observers and update
// messages, designs and their segments.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"

class PSubject;

class PUpdateMessage {
public:
    virtual ~PUpdateMessage() = default;
    virtual int getMessageId() const = 0;
};

class PObserver {
public:
    virtual ~PObserver() = default;
    virtual void update(PSubject* subject, const PUpdateMessage& message) = 0;
    virtual PString getObserverName() = 0;
};

// Observers are told in the order they attached; detaching during a notify
// is safe.
class PSubject {
public:
    virtual ~PSubject() = default;
    void attach(PObserver* o);
    void detach(PObserver* o);
    void notify(const PUpdateMessage& m);
    // Everyone but the originator.
    void notify(PObserver* originator, const PUpdateMessage& m);
    int numObservers() const { return observers_.length(); }

private:
    PList<PObserver*> observers_;
};

// Sets up the design library's settings at start-up, after the settings
// library's. The settings the library has so far need nothing set up.
void initVorSettings();
