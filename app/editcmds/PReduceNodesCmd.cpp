#include "editcmds/PReduceNodesCmd.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/EditWindow.h"
#include "editcmds/XFormPoints.h"
#include "fosmere/PSelection.h"
#include "gantrel/gantrel.h"
#include "outlinewin/UnifiedWindow.h"
#include <algorithm>
#include <cmath>

namespace {

// Control points this close to the first make a piece a point.
constexpr double kPointTolerance = 1e-9;
// Curves spanning this many design units or more are refitted coarsely.
constexpr double kCoarseSize = 128.0;
constexpr double kFineTolerance = 1.0, kCoarseTolerance = 10.0;

bool reducePieceIsPoint(const PBezier& b) {
    for (int i = 1; i < 4; ++i)
        if (std::fabs(b[i].x - b[0].x) > kPointTolerance || std::fabs(b[i].y - b[0].y) > kPointTolerance) return false;
    return true;
}

}  // namespace

double nodeReductionTolerance(const PBezierCurve& curve) {
    DPoint min, max;
    if (!curve.getMinMax(min, max)) return kFineTolerance;
    const double size = std::max(max.x - min.x, max.y - min.y);
    return size < kCoarseSize ? kFineTolerance : kCoarseTolerance;
}

PReduceNodesCmd::PReduceNodesCmd(IDesignWin* window, PSelection* selection)
    : PBaseCmd(window), window_(window), selection_(selection) {
    if (!selection) return;
    const PList<GenericSegment*> segments = selection->getSegments();
    for (GenericSegment* s : segments) {
        if (!s || !s->isPathSeg()) continue;
        auto clientPath = static_cast<PathSeg*>(s)->getStitchClientPath();
        if (!clientPath) continue;
        Entry entry{s, s->getIndex(), {}};
        for (int i = 0; i < clientPath->getNumPaths(); ++i) {
            const SimplePath* path = clientPath->getPath(i);
            if (!path) continue;
            PBezierCurve curve = path->getCurve();
            if (curve.numSegments() == 0) continue;
            if (curve.numSegments() == 1 && reducePieceIsPoint(curve.getSegments()[0])) continue;
            entry.curves.push_back(curve);
        }
        if (!entry.curves.empty()) recorded_.push_back(std::move(entry));
    }
    // The copies go in by rising index, each where its segment was.
    std::stable_sort(recorded_.begin(), recorded_.end(),
                     [](const Entry& a, const Entry& b) { return a.index < b.index; });
}

PReduceNodesCmd::~PReduceNodesCmd() = default;

std::vector<GenericSegment*> PReduceNodesCmd::getRecordedSegments() const {
    std::vector<GenericSegment*> r;
    for (const Entry& e : recorded_) r.push_back(e.segment);
    return r;
}

std::vector<PBezierCurve> PReduceNodesCmd::reduceCurves(const Entry& entry) const {
    std::vector<PBezierCurve> out;
    bool fewer = false;
    for (const PBezierCurve& curve : entry.curves) {
        PBezierCurve reduced = curve;
        curveNodesReduction(reduced, nodeReductionTolerance(curve), kNodeReductionSamples);
        if (reduced.numSegments() >= curve.numSegments())
            reduced = curve;
        else
            fewer = true;
        if (reduced.numSegments() != 0) out.push_back(reduced);
    }
    // An outline that no curve of it shortens keeps its segment as it is.
    if (!fewer) out.clear();
    return out;
}

GenericSegment* PReduceNodesCmd::makeCopy(const Entry& entry, const std::vector<PBezierCurve>& curves) const {
    UnifiedDesign* design = window_->getUnifiedDesign();
    if (!design || !entry.segment->isPathSeg()) return nullptr;
    const auto* original = static_cast<const PathSeg*>(entry.segment);
    // The clients' stored places are read on the old outline and carried to
    // the nearest places of the new one.
    const std::unique_ptr<StitchClientPath> oldOutline = original->getStitchClientPath();
    PathSeg::SimplePathList paths;
    for (const PBezierCurve& curve : curves) {
        auto path = std::make_unique<SimplePath>();
        if (createSimplePath(curve, path.get()) != 0) return nullptr;
        // The design keeps paths alive while segments and mementos refer to them.
        paths.add(design->adoptSimplePath(std::move(path)));
    }
    std::unique_ptr<GenericSegment> made = original->copy();
    auto* copy = static_cast<PathSeg*>(made.get());
    if (PathSegUtilities::assignSimplePathRefSet(*copy, paths) != 0) return nullptr;
    PathSeg::StitchClientList clients;
    if (!carryStitchClients(copy, oldOutline.get(), clients, design) || clients.isEmpty()) return nullptr;
    copy->setStitchClientList(clients, 1);
    copy->setOutOfDate(1);
    // The copy's geometry is where the design shows it: no transform behind
    // it, its box on its own extent.
    copy->assignIdentityXForm();
    copy->resetBoxform();
    copy->setStitches(std::vector<PStitch>());
    return made.release();
}

void PReduceNodesCmd::selectRecorded() {
    DozWin* outline = editcmds::outlineLayer(window_);
    if (!outline) return;
    PList<GenericSegment*> list;
    for (const Entry& e : recorded_) list.add(e.segment);
    outline->setSelection(new PSelection(list, 0), 1);
}

int PReduceNodesCmd::execute() {
    DozWin* outline = editcmds::outlineLayer(window_);
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!outline || !design) return 0;
    composite_ = std::make_unique<PMetaCmd>(window_);
    copies_.clear();
    selectRecorded();
    selection_ = outline->getSelection(0);
    // Only the segments that get a copy leave the design; the others stay
    // where they are, so each copy goes in at its segment's own index.
    struct Replacement {
        GenericSegment* segment;
        int index;
        GenericSegment* copy;
    };
    std::vector<Replacement> replaced;
    for (const Entry& e : recorded_) {
        const int index = design->getSegmentIndex(e.segment);
        if (index < 0) continue;
        const std::vector<PBezierCurve> curves = reduceCurves(e);
        if (curves.empty()) continue;
        if (GenericSegment* copy = makeCopy(e, curves)) replaced.push_back({e.segment, index, copy});
    }
    if (replaced.empty()) {
        composite_.reset();
        return 0;
    }
    PList<GenericSegment*> leaving;
    for (const Replacement& r : replaced) leaving.add(r.segment);
    composite_->addCommand(PHandle<PCommand>(new PDeleteGroupCmd(window_, PSelection(leaving, 0))));
    PList<GenericSegment*> copies;
    for (const Replacement& r : replaced) {
        composite_->addCommand(PHandle<PCommand>(new AddSegListCmd(window_, r.index, r.copy, 0)));
        copies.add(r.copy);
        copies_.push_back(r.copy);
    }
    composite_->execute();
    outline->setSelection(new PSelection(copies), 1);
    selection_ = outline->getSelection(0);
    return 1;
}

int PReduceNodesCmd::undo() {
    if (!composite_) return 0;
    composite_->undo();
    selectRecorded();
    if (DozWin* outline = editcmds::outlineLayer(window_)) selection_ = outline->getSelection(0);
    return 1;
}

int PReduceNodesCmd::canPreserveStcEdits() { return editcmds::selectionKeepsStitchEdits(window_); }
