/*
 * Follows the drag of one vertex or handle of a segment's path, previews it and turns it into a
 * command at the end. The context holds the dragged triple in path coordinates, while mouse points
 * and drawing use the transformed ones, so points pass through transform_ in one direction or the
 * other. path_ itself is not altered by moving or previewing; the change is applied when the
 * created command executes.
 */
#include "corvane/SimplePathVertexSeg2PickSession.h"
#include "corvane/PToolWin.h"
#include "corvane/SelPathCommand.h"
#include "fosmere/PDesign.h"
#include "kestrow/GDevice.h"

// The threshold is the square of three tolerances, to match squaredDistance: tolerance 2 gives 36,
// so the pointer must get 6 units away from the start. context_ is built with transform_, which
// therefore has to be initialised before it.
SimplePathVertexSeg2PickSession::SimplePathVertexSeg2PickSession(PathSeg& segment, SimplePath& path, int vertex,
                                                                 SimplePathTriplePart part, double tolerance,
                                                                 const DPoint& point)
    : segment_(segment),
      path_(path),
      vertex_(vertex),
      threshold_(9 * tolerance * tolerance),
      start_(point),
      transform_(segment.getPathTransform()),
      context_(std::make_unique<SimplePathVertexPickContext>(path, vertex, part, transform_.reverseTransform(point))) {}

SimplePathVertexSeg2PickSession::~SimplePathVertexSeg2PickSession() = default;

void SimplePathVertexSeg2PickSession::pickerMoved(const Input& input) {
    // Once set, moved_ stays set, so a drag that returns to its start still counts as one.
    if (start_.squaredDistance(input.point) >= threshold_) moved_ = 1;
    context_->moveWithKeys(transform_.reverseTransform(input.point), input.shift, input.control == 1);
}

void SimplePathVertexSeg2PickSession::xorDraw(GDevice& device) {
    // The dragged triple's handles and the curve pieces either side of it,
    // as they would be after the drag.
    if (vertex_ < 0 || vertex_ >= path_.numTriples()) return;
    std::vector<SimplePathVertexTriple> triples = path_.getTripleList();
    triples[static_cast<size_t>(vertex_)] = context_->getPickedTriple();
    SimplePath preview(triples, path_.isClosedSimplePath());
    PBezierCurve curve = preview.getCurve();
    GPen oldPen = device.getPen();
    int oldXOR = device.getRasterMode() == R2_XORPEN ? 1 : 0;
    device.setPen(GPen(GColor(0x40, 0x40, 0x40)));
    device.setXOR(1);
    int pieces = curve.numSegments();
    // A vertex touches the piece before it and the piece after it. On a closed path with 4 pieces,
    // vertex 0 gives -1, which wraps to piece 3, and then piece 0. On an open path the missing
    // neighbour is skipped.
    for (int piece : {vertex_ - 1, vertex_}) {
        int i = piece < 0 && preview.isClosedSimplePath() ? pieces - 1 : piece;
        if (i < 0 || i >= pieces) continue;
        const int steps = 16;
        DPoint from;
        curve.locateCurvePosition(PBezierCurvePosition(i, 0), from);
        from = transform_.transform(from);
        device.moveTo(from.x, from.y);
        // Each piece is drawn as 16 chords; k equal to steps gives exactly 1, so the last chord
        // ends on the piece's end point.
        for (int k = 1; k <= steps; ++k) {
            DPoint to;
            curve.locateCurvePosition(PBezierCurvePosition(i, double(k) / steps), to);
            to = transform_.transform(to);
            device.lineTo(to.x, to.y);
        }
    }
    const SimplePathVertexTriple& t = context_->getPickedTriple();
    DPoint v = transform_.transform(t.vertex);
    for (const DPoint& h : {t.in, t.out}) {
        DPoint d = transform_.transform(h);
        // A handle lying on its vertex would give a line of no length.
        if (d == v) continue;
        device.moveTo(v.x, v.y);
        device.lineTo(d.x, d.y);
    }
    device.setPen(oldPen);
    device.setXOR(oldXOR);
}

// Returns null when there is nothing to do or the edit state is not 1. Until the command is
// constructed the operation belongs to this method, which is why it is deleted when there is no
// design.
PCommand* SimplePathVertexSeg2PickSession::createCommand(IDesignWin& window, int regenerate) {
    if (window.getEditState() != 1 || !moved_) return nullptr;
    SimplePathOperation* operation = SimplePathOperationFactory::createVertexPickOperation(path_, *context_);
    if (!operation) return nullptr;
    UnifiedDesign* design = window.getUnifiedDesign();
    if (!design) {
        delete operation;
        return nullptr;
    }
    return new SelPathCommand(window, *design, &segment_, operation, regenerate);
}
