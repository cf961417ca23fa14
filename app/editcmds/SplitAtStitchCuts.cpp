// The cuts of split at stitch that go through a path segment's outline, and
// the break-up of a compound path before a cut.
#include "corvane/PMetaCmd.h"
#include "corvane/PathSegPathDesign.h"
#include "corvane/SimplePathOperationCmd.h"
#include "editcmds/EditWindow.h"
#include "editcmds/SplitAtStitchCmd.h"
#include "outlinewin/UnifiedWindow.h"
#include <cmath>

namespace {
PathSeg* cutPathSeg(GenericSegment* s) { return s && s->isPathSeg() ? static_cast<PathSeg*>(s) : nullptr; }
}  // namespace

// A compound path is not broken up here, so it is not cut.
bool SplitAtStitchCmd::breakUp() { return false; }

int SplitAtStitchCmd::splitPath() {
    PathSeg* seg = cutPathSeg(segment_);
    DPoint p;
    if (!seg || !stitchPoint(stitch_, p)) return 0;
    SimplePath* path = nullptr;
    SimplePathPosition pos;
    int anchor = 0;
    if (!locateOnOutline(p, path, pos, anchor)) return 0;
    // A closed outline has no ends to come apart at: its stitches are cut.
    if (path->isClosedSimplePath()) return convertToStitches() ? splitStitches() : 0;
    DozWin* outline = editcmds::outlineLayer(window_);
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!outline || !outline->currentDesign() || !design || !composite_) return 0;
    pathDesign_ = std::make_unique<PathSegPathDesign>(*seg, *design);
    auto addOperation = [&](SimplePathOperation* operation) {
        if (operation)
            composite_->addCommand(PHandle<PCommand>(new SimplePathOperationCmd(
                outline, outline->getPathUserConsole(), outline->getPathViewSet(), *pathDesign_, operation)));
    };
    if (!anchor) {
        addOperation(SimplePathOperationFactory::createAddVertexAtPositionOperation(*path, pos));
        pos = SimplePathPosition(pos.index + 1, 0.0);
    }
    // The design keeps the two halves alive while segments refer to them.
    SimplePath* first = design->adoptSimplePath(std::make_unique<SimplePath>());
    SimplePath* second = design->adoptSimplePath(std::make_unique<SimplePath>());
    addOperation(SimplePathOperationFactory::createSplitVertexOperation(*path, pos, first, second));
    return composite_->execute() ? 1 : 0;
}

// Shapes are not sliced here: a satin path or complex fill is not cut.
int SplitAtStitchCmd::sliceAlongStitch() { return 0; }
int SplitAtStitchCmd::sliceAlongFillAngle() { return 0; }
