/*
 * Bends the path segments of a selection into an envelope shape by passing each curve vertex and
 * its two handles through one point function. The box is measured once, when the form is made, and
 * both the bending and the side handle use that stored box. updateXForm saves each segment before
 * changing it and hands the saved states to the caller, who gives them to undoXForm to put the
 * segments back.
 */
#include "fosmere/EnvelopeForm.h"
#include <cmath>

DPoint envelopePoint(int shape, const DPoint& p, const DPoint& min, const DPoint& max) {
    const double w = max.x - min.x, h = max.y - min.y;
    // Written as !(w > 0) and not w <= 0, so that a NaN extent is turned away as well.
    if (shape < 1 || shape >= kEnvelopeShapeCount || !(w > 0) || !(h > 0) || !std::isfinite(p.x) || !std::isfinite(p.y))
        return p;
    const double u = (p.x - min.x) / w, v = (p.y - min.y) / h;
    // The sine is 0 at the left and right edges and 1 halfway, which holds the corners. In a box
    // 0..100 by 0..40 the top middle (50, 40) goes to y 60 as an arch and to y 50 as a circle,
    // whose bottom middle goes to y -10.
    const double s = std::sin(M_PI * u);
    switch (shape) {
    case 1:  // arch: the top rises in the middle by half the height, the bottom stays
        return DPoint(p.x, p.y + 0.5 * h * v * s);
    case 2:  // wave: every row follows one wave across the box
        return DPoint(p.x, p.y + 0.25 * h * std::sin(2 * M_PI * u) * std::sin(M_PI * v));
    default: {  // circle: top and bottom bulge outwards
        const double c = v - 0.5;
        return DPoint(p.x, p.y + 0.5 * h * c * s);
    }
    }
}

PSelectionGroupForm::PSelectionGroupForm(PSelection* selection, int keepBox, int useEnvelope, int envelopeIndex)
    : PGroupForm(DPoint(), DPoint()),
      selection_(selection),
      useEnvelope_(useEnvelope ? 1 : 0),
      envelopeIndex_(envelopeIndex) {
    (void)keepBox;
    if (selection_ && selection_->getMinMax(min_, max_)) setSourceAndDestRect(min_, max_);
}

std::unique_ptr<PGroupFormMemento> PSelectionGroupForm::updateXForm() {
    auto memento = std::make_unique<PGroupFormMemento>();
    if (!selection_ || !useEnvelope_) return memento;
    for (GenericSegment* s : selection_->getSegments()) {
        auto* path = dynamic_cast<PathSeg*>(s);
        if (!path || path->isLocked()) continue;
        // The state has to be taken before the first triple changes, or undo would restore a
        // partly bent path.
        memento->segments.emplace_back(s, s->createMemento());
        for (const auto& p : path->getSimplePaths()) {
            if (!p.get()) continue;
            for (int i = 0; i < p->numTriples(); ++i) {
                SimplePathVertexTriple t = p->getTriple(i);
                t.in = envelopePoint(envelopeIndex_, t.in, min_, max_);
                t.vertex = envelopePoint(envelopeIndex_, t.vertex, min_, max_);
                t.out = envelopePoint(envelopeIndex_, t.out, min_, max_);
                p->changeTriple(i, t);
            }
        }
        // The extent follows the bent paths.
        path->applyXForm(P2DTrans());
        path->markStitchesOutOfDate(1, 0);
    }
    return memento;
}

void PSelectionGroupForm::undoXForm(std::unique_ptr<PGroupFormMemento> memento) {
    if (!memento) return;
    // Backwards, so that a segment saved more than once ends in its earliest state.
    for (auto it = memento->segments.rbegin(); it != memento->segments.rend(); ++it)
        if (it->first && it->second) it->first->restore(*it->second);
}

int PSelectionGroupForm::getSideHandle(int side, int index, DPoint& out) const {
    if (!useEnvelope_ || index != 0) return 0;
    DPoint mid = PBoxForm::getSideHandle(side & 3);
    out = envelopePoint(envelopeIndex_, mid, min_, max_);
    return 1;
}

void PSelectionGroupForm::getBridgeFlags(int& first, int& second) const {
    first = useEnvelope_;
    second = useEnvelope_;
}
