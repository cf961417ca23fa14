// A command session answers, for one click on a segment, which commands
// apply there and makes the one chosen.
#pragma once
#include "corvane/Seg2CommandId.h"
#include <set>

class GDevice;
class IDesignWin;
class PCommand;

class CORVANE_API Seg2CommandSession {
public:
    Seg2CommandSession() = default;
    Seg2CommandSession(const Seg2CommandSession&) = default;
    Seg2CommandSession& operator=(const Seg2CommandSession&) = default;
    virtual ~Seg2CommandSession();
    // Inserts the ids the session offers.
    virtual void addCommandIds(std::set<Seg2CommandId>& ids) = 0;
    // A drawing hook; nothing is drawn by the sessions here.
    virtual void xorDraw(GDevice& device) = 0;
    // Sets both results to null, then stores a new command for the id (the
    // caller owns it) or leaves it null; second stays null here.
    virtual void createCommand(IDesignWin& window, const Seg2CommandId& id, PCommand*& command, void*& second) = 0;
};
