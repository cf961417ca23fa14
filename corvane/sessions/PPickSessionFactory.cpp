/*
 * Turns a press into the pick session for whatever lies under the pointer. A selection or group is
 * searched until one segment answers, and the segment's kind picks the method that tests it. A
 * path segment tries its stitch clients before its own vertices, and a lettering tries its base
 * points before the vertices of its base curve. Null means that nothing was hit, and the caller
 * receives a found session as a plain pointer.
 */
#include "corvane/PPickSessionFactory.h"
#include "corvane/BasicStitchClientEvent.h"
#include "corvane/PBaseCurvePickSession.h"
#include "corvane/PBasePointPickSession.h"
#include "corvane/Seg2PickInput.h"
#include "corvane/SimplePathVertexSeg2PickSession.h"
#include "corvane/StitchClientBasePickSession.h"
#include "corvane/StitchClientSearch.h"
#include "corvane/StitchClientSeg2PickSession.h"
#include "fosmere/GDeviceStitchClientDrawer.h"
#include "fosmere/PSelection.h"

PPickSessionFactory::~PPickSessionFactory() = default;

Seg2PickSession* PPickSessionFactory::createPickSession(const Seg2PickInput& input, PSelection* selection) {
    if (!selection) return nullptr;
    for (int i = 0; i < selection->getNumSegments(); ++i)
        if (Seg2PickSession* s = createPickSession(input, selection->getSegment(i))) return s;
    return nullptr;
}

Seg2PickSession* PPickSessionFactory::createPickSession(const Seg2PickInput& input, GenericSegment* segment) {
    if (!segment) return nullptr;
    // The kind is what justifies the static casts, so a kind and its cast must stay in step. Kinds
    // without a case cannot be picked.
    switch (segment->getKind()) {
    case GenericSegment::PathKind: return createPathSegPickSession(input, static_cast<PathSeg*>(segment));
    case GenericSegment::GroupKind: return createContainerSegPickSession(input, static_cast<PGroupSeg*>(segment));
    case GenericSegment::TextKind: return createPGTextBasePickSession(input, static_cast<PGTextBase*>(segment));
    default: return nullptr;
    }
}

Seg2PickSession* PPickSessionFactory::createPathSegPickSession(const Seg2PickInput& input, PathSeg* segment) {
    if (!segment) return nullptr;
    if (input.pickStitchClients) {
        PHashablePointer<StitchClientBase> client;
        StitchClientBasePickSession* session = createStitchClientPickSession(input, segment, client);
        // The wrapper needs both the session and its client. If the client is missing, the session
        // is deleted here and the search goes on to the vertices; deleting null does nothing.
        if (session && client.get())
            return new StitchClientSeg2PickSession(*segment, *client, session, input.tolerance,
                                                   GDeviceStitchClientDrawer::getText(session->getDisplayId()));
        delete session;
    }
    if (!input.pickVertices) return nullptr;
    SimplePath* path = nullptr;
    int vertex = -1;
    SimplePathTriplePart part = SPT_Vertex;
    PHashablePointer<StitchClientBase> client;
    if (segment->pickSimplePathVertex(input.point, input.tolerance * 3, path, vertex, part, client) != 0 || !path ||
        vertex < 0)
        return nullptr;
    // A vertex of a stitch client is left to the client search above, even when that search was
    // switched off.
    if (client.get()) return nullptr;
    const SimplePathVertexTriple& t = path->getTriple(vertex);
    // The session starts at the exact vertex or handle, not at the pointer, which may be up to
    // three tolerances away. The triple is in path coordinates, so the point goes through the
    // path's transform first.
    DPoint picked = part == SPT_In ? t.in : part == SPT_Out ? t.out : t.vertex;
    XFSimplePathTransform transform(segment->getPathTransform());
    return new SimplePathVertexSeg2PickSession(*segment, *path, vertex, part, input.tolerance,
                                               transform.transform(picked));
}

Seg2PickSession* PPickSessionFactory::createContainerSegPickSession(const Seg2PickInput& input, PGroupSeg* container) {
    if (!container) return nullptr;
    // Members are tried from last to first, so the last one wins where they overlap. Nested groups
    // come back here through createPickSession, which also skips null members.
    for (int i = container->getNumMembers() - 1; i >= 0; --i)
        if (Seg2PickSession* s = createPickSession(input, container->getMember(i))) return s;
    return nullptr;
}

Seg2PickSession* PPickSessionFactory::createPGTextBasePickSession(const Seg2PickInput& input, PGTextBase* text) {
    if (!text) return nullptr;
    DPoint at;
    int index = -1;
    double param = 0;
    // Base points are tried even when pickVertices is off; that flag guards just the curve
    // vertices below.
    PHashablePointer<SimplePath> curve =
        text->pickBasePoint(input.point, at, index, param, input.tolerance * 3, input.beads[9]);
    if (curve.get()) {
        // Ctrl wins over Shift.
        int mode = input.control ? 2 : input.shift ? 1 : 0;
        // The tolerance is tripled here because this session squares it unchanged.
        // PBaseCurvePickSession below gets the plain value and applies the factor itself, so both
        // drags start at the same distance.
        return new PBasePointPickSession(text, curve.get(), index, input.tolerance * 3, input.point,
                                         text->isVerticalText(), mode);
    }
    if (!input.pickVertices) return nullptr;
    int vertex = -1;
    if (text->pickSimplePathVertex(input.point, input.tolerance * 3, curve, vertex) != 0 || !curve.get() || vertex < 0)
        return nullptr;
    // With an extra box form the pick works through a copy of the
    // lettering's box form combined with it; the lettering's own is kept.
    PHandle<PBoxForm> form = text->getXForm();
    if (text->getExtraBoxForm() && form) {
        // The handle takes over the copy. If either form is missing, the lettering's own form is
        // used as it is.
        auto* combined = new PBoxForm(*form);
        combined->transform(text->getExtraBoxForm()->getXForm());
        form = PHandle<PBoxForm>(combined);
    }
    return new PBaseCurvePickSession(text, form, curve.get(), vertex, input.tolerance, input.point,
                                     text->isVerticalText());
}

StitchClientBasePickSession* PPickSessionFactory::createStitchClientPickSession(
    const Seg2PickInput& input, PathSeg* segment, PHashablePointer<StitchClientBase>& client) {
    BasicStitchClientEvent event(input.point, input.tolerance, input.shift, input.control);
    // The two reaches are wider than the one for vertices: a tolerance of 2 gives 10 and 20 here,
    // against 6 there.
    return createStitchClientPickSession(event, segment, client, input.tolerance * 5, input.tolerance * 10,
                                         input.beads);
}

StitchClientBasePickSession* PPickSessionFactory::createStitchClientPickSession(
    const StitchClientEvent& event, PathSeg* segment, PHashablePointer<StitchClientBase>& client, double tolerance1,
    double tolerance2, BeadArray beads) {
    // The lambda supplies the test for one client with its path; create hands the session back
    // through the reference.
    return searchStitchClients<StitchClientBasePickSession>(
        segment, client,
        [&](const PHashablePointer<StitchClientBase>& c, const StitchClientPath& path,
            StitchClientBasePickSession*& session) {
            return StitchClientBasePickSession::create(c, path, event, session, tolerance1, tolerance2, beads);
        });
}
