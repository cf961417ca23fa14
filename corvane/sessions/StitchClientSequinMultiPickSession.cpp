/*
 * Drags several sequins at once by handing the work to a context built from the path, the
 * positions, the kinds, the press point and the tolerance. Moves update that context, and drawing
 * reads it together with the sizes, shapes and angle kept here. The action is made from the
 * context's state, so it reflects the last move handled.
 */
#include "corvane/StitchClientSequinMultiPickSession.h"
#include "rastock/ClientActions.h"

StitchClientSequinMultiPickSession::StitchClientSequinMultiPickSession(
    const StitchClientEvent& event, const StitchClientPath& path,
    const std::vector<StitchClientPathPosition>& positions, const DPoint& point, double tolerance,
    const std::vector<int>& indices, const std::vector<int>& kinds, double halfSizeA, double halfSizeB, int option,
    double halfSizeC, const PGUIDWrapper& shape, double angle, double secondHalfSize, double secondHalfSizeC,
    const PGUIDWrapper& secondShape)
    : context_(path, positions, kinds, point, tolerance),
      sequinIndices_(indices),
      halfSizeA_(halfSizeA),
      halfSizeB_(halfSizeB),
      option_(option),
      halfSizeC_(halfSizeC),
      angle_(angle),
      shape_(shape),
      secondHalfSize_(secondHalfSize),
      secondHalfSizeC_(secondHalfSizeC),
      secondShape_(secondShape) {
    (void)event;
}

StitchClientSequinMultiPickSession::~StitchClientSequinMultiPickSession() = default;

void StitchClientSequinMultiPickSession::handleEvent(const StitchClientEvent& event, const StitchClientPath& path) {
    context_.pickerMoved(path, event.getLocation());
}

void StitchClientSequinMultiPickSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    context_.xorDraw(path, drawer, halfSizeA_, halfSizeB_, option_, halfSizeC_, shape_, angle_, secondHalfSize_,
                     secondHalfSizeC_, secondShape_);
}

// Null means no bead has moved, so a plain click leads to no action. Otherwise the current
// positions are read from the context and paired with the sequin indices given at construction.
StitchClientBaseAction* StitchClientSequinMultiPickSession::createAction() const {
    if (!context_.isBeadMoved()) return nullptr;
    std::vector<StitchClientPathPosition> positions;
    context_.getCurrentBeadPositions(positions);
    return makeMultiSequinAction(positions, sequinIndices_);
}
