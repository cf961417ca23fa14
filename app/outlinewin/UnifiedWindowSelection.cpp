// The unified window's operations on the selection and at the current
// stitch: split and insert at a stitch, the Insert key, automatic satin.
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "designwin/StitchSeams.h"
#include "dialogs/AppMessageBox.h"
#include "fosmere/PSelection.h"
#include "gantrel/gantrel.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/CommandHandOver.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include <memory>

namespace {
constexpr int kSelectBeforeInsert = 1047;
// From an artwork outline to a complex fill: the conversion that turns the
// combined outlines into the shape the break-up cuts into satins.
constexpr uint16_t kArtworkToFillConversion = 0x9F11;

// The outline of a path segment as one list of Bezier pieces, every curve's
// pieces in turn.
PList<PBezier> unifiedSelectionPiecesOf(const PathSeg& seg) {
    PList<PBezier> pieces;
    for (const auto& path : seg.getSimplePaths()) {
        const PBezierCurve curve = path->getCurve();
        for (const PBezier& b : curve.getSegments()) pieces.add(b);
    }
    return pieces;
}

// The selection's segment as an artwork path segment, else null.
const PathSeg* unifiedSelectionArtworkPath(GenericSegment* s) {
    if (!s || !s->isPathSeg()) return nullptr;
    const auto* path = static_cast<const PathSeg*>(s);
    return path->isArtworkSeg() ? path : nullptr;
}
}  // namespace

int UnifiedWindow::splitSegmentAtStitch() {
    auto& make = stitchSeams().makeSplitAtStitchCmd;
    if (getCurrentStitchNode() && make) outlinewin::handOverCommand(*this, make(this));
    return 1;
}

int UnifiedWindow::insertOutlineSegmentAtStitch() {
    PStcNode* current = getCurrentStitchNode();
    const int index = current ? design_.findSegment(current) : -1;
    if (index < 0) return 1;
    if (!design_.segment(index)) return 0;
    auto& make = stitchSeams().makeSplitAtStitchCmd;
    if (!make) return 0;
    outlinewin::handOverCommand(*this, make(this));
    if (IToolApp* app = getToolApp()) {
        PTool* tool = app->getDefaultTool();
        app->setCurrentTool(tool);
    }
    // The split's second part follows the first; on the last segment it is
    // the new last one.
    GenericSegment* second = index + 1 < design_.numSegs() ? design_.segment(index + 1) : nullptr;
    if (!second) return 0;
    setSelection(new PSelection(second), 1);
    setInsertMode(1);
    return 1;
}

int UnifiedWindow::toggleInsertMode(int mode) {
    if (isInsertingInside())
        setInsertMode(0);
    else if (getSelection(0))
        setInsertMode(mode);
    else
        showAppMessageBox(this, getStringResManager()->get(kSelectBeforeInsert), 1);
    return 1;
}

int UnifiedWindow::autoSatin() {
    PSelection* selection = getSelection(0);
    if (!selection || selection->getNumSegments() != 2) return 0;
    const PathSeg* paths[2] = {unifiedSelectionArtworkPath(selection->getSegment(0)),
                               unifiedSelectionArtworkPath(selection->getSegment(1))};
    if (!paths[0] || !paths[1]) return 0;
    // Crossing outlines have no inside and outside to sew a satin between.
    if (findCurvesIntersections(unifiedSelectionPiecesOf(*paths[0]), unifiedSelectionPiecesOf(*paths[1]), 0, false))
        return 0;
    auto& combine = outlineSeams().makeCombineCmd;
    auto& breakUp = outlineSeams().makeAutoBreakUpCmd;
    if (!combine || !breakUp) return 0;
    // The three steps run in order when logged; each reads the selection
    // the one before it left.
    auto composite = std::make_unique<PMetaCmd>(this);
    PCommand* combined = combine(this, 1);
    if (!combined) return 0;
    composite->addCommand(PHandle<PCommand>(combined));
    if (!runEffectCommand(kArtworkToFillConversion, 0, composite.get())) return 0;
    PCommand* brokenUp = breakUp(this, 0, 1);
    if (!brokenUp) return 0;
    composite->addCommand(PHandle<PCommand>(brokenUp));
    if (!outlinewin::handOverCommand(*this, composite.release())) return 0;
    if (IToolApp* app = getToolApp()) {
        PTool* tool = app->getDefaultTool();
        app->setCurrentTool(tool);
    }
    restitchSelection();
    return 1;
}
