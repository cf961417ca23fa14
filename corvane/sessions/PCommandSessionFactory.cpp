/*
 * Finds what a click can act on and makes the matching command session, or returns null when
 * nothing fits. A selection is tried segment by segment, a path segment by its vertices, and
 * stitch clients through a separate search that the caller starts itself. The caller receives the
 * new session as a plain pointer.
 */
#include "corvane/PCommandSessionFactory.h"
#include "corvane/PathSegVertexCommandSession.h"
#include "corvane/Seg2PickInput.h"
#include "corvane/StitchClientBaseCommandSession.h"
#include "corvane/StitchClientSearch.h"
#include "fosmere/PSelection.h"

PCommandSessionFactory::~PCommandSessionFactory() = default;

Seg2CommandSession* PCommandSessionFactory::createCommandSession(const Seg2PickInput& input, PSelection* selection) {
    if (!selection) return nullptr;
    // The first segment that yields a session wins, so the selection's order decides between
    // overlapping ones.
    for (int i = 0; i < selection->getNumSegments(); ++i)
        if (Seg2CommandSession* s = createCommandSession(input, selection->getSegment(i))) return s;
    return nullptr;
}

Seg2CommandSession* PCommandSessionFactory::createCommandSession(const Seg2PickInput& input, GenericSegment* segment) {
    // Unlike picks, clicks do not search groups: a group's children are not
    // deleted vertex by vertex.
    if (!segment || !segment->isPathSeg()) return nullptr;
    return createPathSegCommandSession(input, static_cast<PathSeg*>(segment));
}

Seg2CommandSession* PCommandSessionFactory::createPathSegCommandSession(const Seg2PickInput& input, PathSeg* segment) {
    if (!segment || !input.pickVertices) return nullptr;
    SimplePath* path = nullptr;
    int vertex = -1;
    SimplePathTriplePart part = SPT_Vertex;
    PHashablePointer<StitchClientBase> client;
    // Zero means a hit. The reach is three times the tolerance, 6 for a tolerance of 2. A vertex
    // that belongs to a stitch client is refused, as the session made here works on the segment's
    // own path.
    if (segment->pickSimplePathVertex(input.point, input.tolerance * 3.0, path, vertex, part, client) != 0 || !path ||
        vertex < 0 || client.get())
        return nullptr;
    // The part is not passed on, so a hit on a handle also selects its whole vertex.
    return new PathSegVertexCommandSession(segment, path, vertex);
}

StitchClientBaseCommandSession* PCommandSessionFactory::createStitchClientCommandSession(
    const StitchClientEvent& event, PathSeg* segment, PHashablePointer<StitchClientBase>& client, double tolerance,
    BeadArray beads, int showBeads) const {
    return searchStitchClients<StitchClientBaseCommandSession>(
        segment, client,
        [&](const PHashablePointer<StitchClientBase>& c, const StitchClientPath& path,
            StitchClientBaseCommandSession*& session) {
            return StitchClientBaseCommandSession::create(c, path, event, session, tolerance, beads, showBeads);
        });
}
