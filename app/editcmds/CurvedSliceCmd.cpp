/*
 * Replaces a segment's member paths with the pieces a drawn curve cuts them into, as one undoable
 * set of steps. The constructor notes the member paths and brings the curve into the segment's
 * coordinates. execute cuts those paths, hands the pieces to the design, collects the path
 * replacement with any angle line removal and break-up, and runs the steps together. Stitches are
 * regenerated only once the run has succeeded; undo reverts the same steps and then regenerates
 * them too.
 */
#include "editcmds/CurvedSliceCmd.h"
#include "corvane/IOutlineWin.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "corvane/PathSegPathDesign.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/SimplePathOperationCmd.h"
#include "editcmds/BreakupAfterCut.h"
#include "editcmds/CurvedSlice.h"
#include "editcmds/EditWindow.h"
#include "editcmds/SettingHolders.h"
#include "editcmds/SliceCmds.h"
#include "editcmds/StepRunner.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "rastock/rastock.h"
#include <cmath>

double fillAngleOfLine(const DPoint& p1, const DPoint& p2) {
    if (p1 == p2) return 0;
    // The constant is the one the stored angles were made with.
    const double pi = 3.141592654;
    // dy is taken as p1.y - p2.y, so a line towards smaller y counts as rising.
    const double dx = p2.x - p1.x, dy = p1.y - p2.y, len = std::sqrt(dx * dx + dy * dy);
    const double alpha = std::acos(dx / len) * 180 / pi, beta = std::asin(dy / len) * 180 / pi;
    // The two angles add up to 180 just when the line runs left or is vertical; the tolerance
    // absorbs rounding and the shortened pi. From (0,0), a line to (-10,-10) has alpha 135 and
    // beta 45 and gives 45; one to (-10,10) has beta -45 and gives alpha, 135.
    if (std::fabs(std::fabs(beta) + alpha - 180) < 1e-6) return beta >= 0 ? beta : alpha;
    // Lines running right land between 90 and 270: (0,0) to (10,-10) gives 135, the same as its
    // reverse, while (0,0) to (10,10) gives 225, which is 45 plus a half turn.
    return 180 - beta;
}

CurvedSliceCmd::CurvedSliceCmd(IDesignWin* window, PathSeg* segment, PHashablePointer<SimplePath> slicingCurve,
                               int keep)
    : PBaseCmd(window), window_(window), segment_(segment), keepCompound(keep) {
    if (!segment_) return;
    for (const auto& p : segment_->getSimplePaths()) memberPaths_.push_back(p);
    // Without a curve, curve_ stays empty, and execute answers 0 because the cut needs at least
    // two points.
    if (!slicingCurve.get()) return;
    // Into the segment's own coordinates, triple by triple.
    const XFSimplePathTransform toDesign(segment_->getPathTransform());
    std::vector<SimplePathLocationTriple> triples;
    slicingCurve->getLocationTripleList(triples);
    for (const SimplePathLocationTriple& t : triples)
        curve_.addTriple(SimplePathVertexTriple(toDesign.reverseTransform(t.in), toDesign.reverseTransform(t.vertex),
                                                toDesign.reverseTransform(t.out), t.mode));
    curve_.setClosed(slicingCurve->isClosedSimplePath());
}

CurvedSliceCmd::~CurvedSliceCmd() = default;

int CurvedSliceCmd::execute() {
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!segment_ || !design) return 0;
    std::list<PHashablePointer<SimplePath>> made;
    // A refused cut leaves made empty, so nothing has to be freed on this return.
    if (!sliceContoursAlongCurve(memberPaths_, PHashablePointer<SimplePath>(&curve_), made)) return 0;
    // The pieces belong to the design: the segment and undo records refer
    // to them beyond this command's life.
    std::list<PHashablePointer<SimplePath>> pieces;
    for (const auto& p : made) pieces.push_back(design->adoptSimplePath(std::unique_ptr<SimplePath>(p.get())));

    composite.begin(window_);
    PathUserConsole* console = window_->getPathUserConsole();
    composite.addPathOperation(*segment_, *design,
                               SimplePathOperationFactory::createCurvedSlicePathOperation(memberPaths_, pieces), true);
    // The code is read before anything changes.
    const int code = segment_->getBreakupCode(1);
    // The emptiness test also guards the access to the first stitch client below.
    if (code == 6 && !segment_->getStitchClients().isEmpty())
        composite.add(new PathSegStitchClientActionCommand(*window_, *segment_, *segment_->getStitchClients()[0],
                                                           TatamiStitchClient_Factory::createDeleteAngleLinesAction(),
                                                           0, 0, 0, 0),
                      false);
    // The break-up is decided after the cut, which may be what makes a
    // compound of a single outline; a compound from before must break up.
    if (!keepCompound && console) {
        if (segment_->isComplexSeg()) {
            // The pieces keep the fill's direction and its entry and exit.
            double angle = 0;
            DPoint entry, exit;
            // Only the first fill client of type 1 counts; without one, the angle stays 0 and both
            // points keep their defaults.
            for (const auto& handle : segment_->getStitchClients()) {
                auto* fill = dynamic_cast<const GenericStitchClient*>(handle.get());
                if (!fill || fill->getClientType() != 1) continue;
                std::unique_ptr<StitchClientPath> path = segment_->getStitchClientPath();
                DPoint p1, p2;
                // locatePosition answers 0 on success, and both ends of the line must be found, or
                // the angle stays 0.
                if (path && path->locatePosition(fill->getFillLineEast().getPos(), p1) == 0 &&
                    path->locatePosition(fill->getFillLineWest().getPos(), p2) == 0)
                    angle = fillAngleOfLine(p1, p2);
                exit = fill->getExitPoint();
                entry = fill->getEntryPoint();
                break;
            }
            // fillAngleOfLine answers in degrees and the break-up is given radians, so 45 goes in
            // as about 0.785.
            composite.add(new CutPiecesBreakupCmd(window_, segment_, angle * M_PI / 180, entry, exit), code != 0);
        } else {
            composite.add(new CutPiecesBreakupCmd(window_, segment_), code != 0);
        }
    }
    if (!composite.run()) return 0;
    segment_->markStitchesOutOfDate(1, 0);
    editcmds::generateModifiedSegmentStitches(*design);
    return 1;
}

// With no cut to revert this answers 0 before touching any stitches.
int CurvedSliceCmd::undo() {
    if (!composite.undo()) return 0;
    if (UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr; design && segment_) {
        segment_->markStitchesOutOfDate(1, 0);
        editcmds::generateModifiedSegmentStitches(*design);
    }
    return 1;
}

int CurvedSliceCmd::canPreserveStcEdits() { return editcmds::selectionKeepsStitchEdits(window_); }
