/*
 * Drags one vertex of a wave path whose coordinates differ from those of the pointer events.
 * Locations are reverse-transformed before they reach the vertex context, and the picked triple is
 * transformed forward again for drawing. An action is offered only once the pointer has gone far
 * enough from the press.
 */
#include "corvane/WaveVertexPickSession.h"

WaveVertexPickSession::WaveVertexPickSession(ClientActionClass action, const XFSimplePathTransform& transform,
                                             SimplePath& wavePath, int vertex, double pixelSize, const DPoint& press,
                                             const SCStringId& id)
    : action_(action),
      wavePath_(wavePath),
      threshold_(pixelSize * pixelSize * 9),
      start_(press),
      transform_(transform),
      context_(std::make_unique<SimplePathVertexPickContext>(wavePath, vertex, SPT_Vertex,
                                                             transform.reverseTransform(press))),
      id_(id) {}

WaveVertexPickSession::~WaveVertexPickSession() = default;

void WaveVertexPickSession::handleEvent(const StitchClientEvent& event, const StitchClientPath& path) {
    (void)path;
    // The threshold is the square of three pixel sizes, matching the squared distance: a pixel
    // size of 0.5 gives 2.25, reached 1.5 from the press. Once set, moved_ stays set even if the
    // pointer returns.
    DPoint location = event.getLocation();
    // Both sides are squared: a pixel size of 0.5 gives a threshold of 2.25, reached 1.5 from the
    // press. Nothing here clears moved_ if the pointer comes back.
    if (start_.squaredDistance(location) >= threshold_) moved_ = 1;
    context_->moveWithKeys(transform_.reverseTransform(location), event.isShiftKeyDown(), event.isControlKeyDown());
}

void WaveVertexPickSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    (void)path;
    const SimplePathVertexTriple& t = context_->getPickedTriple();
    DPoint v = transform_.transform(t.vertex);
    for (const DPoint& h : {t.in, t.out}) {
        DPoint d = transform_.transform(h);
        // A handle lying on its vertex would give a line of no length, so it is skipped.
        if (d != v) drawer.drawLine(v, d, StitchClientDrawer::SolidLine);
    }
    drawer.drawBead(v);
}

StitchClientBaseAction* WaveVertexPickSession::createAction() const {
    if (!moved_) return nullptr;
    return makeWaveAction(action_, SimplePathOperationFactory::createVertexPickOperation(wavePath_, *context_));
}
