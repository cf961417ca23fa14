/*
 * Applies simple-path changes through the segment, whose memento goes back to the caller as the
 * means of a later undo.
 */
#include "corvane/PathSegPathDesign.h"
#include "fosmere/GenericSegment.h"

PathSegPathDesign::~PathSegPathDesign() = default;

PathDesign::Memento* PathSegPathDesign::simplePathsChanged(const PList<PHashablePointer<SimplePath>>& paths,
                                                           const SimplePathChangeInstruction& instruction) {
    return seg_.notifySimplePathsChanged(design_, paths, instruction);
}

void PathSegPathDesign::undo(Memento* memento) {
    // A null or empty memento has nothing to revert, so the segment isn't called.
    if (!memento || memento->isNull()) return;
    seg_.undoSimplePathsChanged(memento);
}
