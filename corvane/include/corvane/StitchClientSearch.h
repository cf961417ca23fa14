// The search both session factories make over a path segment's stitch
// clients: from the last attached to the first, the first client whose
// per-type choice answers 0 with a session wins; a session made while
// answering failure is deleted and the search goes on.
#pragma once
#include "fosmere/GenericSegment.h"
#include <memory>

// choose(client handle, stitch-client path, session out) answers 0 or 1.
template <class Session, class Choose>
Session* searchStitchClients(PathSeg* segment, PHashablePointer<StitchClientBase>& client, Choose choose) {
    client = PHashablePointer<StitchClientBase>();
    if (!segment) return nullptr;
    const PathSeg::StitchClientList& clients = segment->getStitchClients();
    std::unique_ptr<StitchClientPath> path = segment->getStitchClientPath();
    if (!path) return nullptr;
    for (int i = clients.length() - 1; i >= 0; --i) {
        if (!clients[i].get()) continue;
        Session* session = nullptr;
        int result = choose(clients[i], *path, session);
        if (result == 0 && session) {
            client = clients[i];
            return session;
        }
        delete session;
    }
    return nullptr;
}
