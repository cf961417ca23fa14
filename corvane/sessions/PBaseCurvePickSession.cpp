/*
 * Drags one vertex of a lettering's base curve and turns the release into a SelBaseCurveCmd. The
 * context keeps the vertex and its handles in the curve's own coordinates, so the pointer goes
 * through the inverse of the box form on its way in, and xorDraw applies the form on the way out.
 * Without a form the two systems are the same. The command gets the triple in curve coordinates.
 */
#include "corvane/PBaseCurvePickSession.h"
#include "corvane/PToolWin.h"
#include "corvane/SelBaseCurveCmd.h"
#include "fosmere/GenericSegment.h"
#include "kestrow/GDevice.h"

// The threshold is a squared distance: a tolerance of 2 gives 36, so the drag counts from 6 units
// on.
PBaseCurvePickSession::PBaseCurvePickSession(PGTextBase* lettering, PHandle<PBoxForm> form, SimplePath* curve,
                                             int vertex, double tolerance, const DPoint& point, int vertical)
    : lettering_(lettering),
      threshold_(9 * tolerance * tolerance),
      start_(point),
      form_(form),
      vertical_(vertical),
      curve_(curve),
      context_(std::make_unique<SimplePathVertexPickContext>(*curve, vertex, SPT_Vertex,
                                                             form ? form->xforminv(point) : point)) {}

PBaseCurvePickSession::~PBaseCurvePickSession() = default;

void PBaseCurvePickSession::pickerMoved(const Input& input) {
    // Once set, moved_ stays set, so dragging back to the start still makes a command.
    if (start_.squaredDistance(input.point) >= threshold_) moved_ = 1;
    context_->moveWithKeys(form_ ? form_->xforminv(input.point) : input.point, input.shift, input.control == 1);
}

void PBaseCurvePickSession::xorDraw(GDevice& device) {
    const SimplePathVertexTriple& t = context_->getPickedTriple();
    auto toDesign = [&](const DPoint& p) { return form_ ? form_->xform(p) : p; };
    GPen oldPen = device.getPen();
    int oldXOR = device.getRasterMode() == R2_XORPEN ? 1 : 0;
    device.setPen(GPen(GColor(0x40, 0x40, 0x40)));
    device.setXOR(1);
    DPoint v = toDesign(t.vertex);
    for (const DPoint& h : {t.in, t.out}) {
        DPoint d = toDesign(h);
        // A handle lying on its vertex has no line to draw.
        if (d == v) continue;
        device.moveTo(v);
        device.lineTo(d);
    }
    double r = device.lengthDeviceToLogical(3);
    device.rectangle(DPoint(v.x - r, v.y - r), DPoint(v.x + r, v.y + r));
    device.setPen(oldPen);
    device.setXOR(oldXOR);
}

PCommand* PBaseCurvePickSession::createCommand(IDesignWin& window, int regenerate) {
    (void)regenerate;
    if (window.getEditState() != 1 || !moved_) return nullptr;
    const SimplePathVertexTriple& t = context_->getPickedTriple();
    return new SelBaseCurveCmd(&window, lettering_, curve_, context_->getVertex(), t.in, t.vertex, t.out, vertical_);
}
