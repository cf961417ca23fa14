#include "editcmds/AutoBreakUpCmd.h"
#include "corvane/IOutlineWin.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "editcmds/EditWindow.h"
#include "editcmds/SliceCmds.h"
#include "editcmds/UpdateCodes.h"
#include "editcmds/XFormPoints.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "gantrel/gantrel.h"
#include "outlinewin/DozWin.h"
#include "rastock/ClientActions.h"
#include "rastock/rastock.h"
#include "tolvex/PAutoBreakUp.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How far (design units) a point handed back by the break-up may lie from
// the outline and still be taken as a place on it.
constexpr double kBreakUpOnOutline = 0.5;

// One line across a shape on its way to the stitch type: its places on the
// segment's paths and its two points.
struct BreakUpPlacedLine {
    StitchClientPathPosition first, second;
    DPoint p, q;
    double length() const { return std::hypot(q.x - p.x, q.y - p.y); }
};

// The place on the paths (a stitch-client position: the path's index in the
// list and the position on it) of a point lying on one of them.
bool findBreakUpPlace(const PathSeg::SimplePathList& paths, const DPoint& point, StitchClientPathPosition& place) {
    std::vector<const SimplePath*> list;
    for (const auto& p : paths) list.push_back(p.get());
    StitchClientPath outline(list);
    StitchClientPathPosition found;
    DPoint at;
    if (outline.getNearestPosition(point, found) != 0 || outline.locatePosition(found, at) != 0) return false;
    if (std::hypot(at.x - point.x, at.y - point.y) > kBreakUpOnOutline) return false;
    place = found;
    return true;
}

// The arc length from the start of the curve to a place on it; -1 off it.
double breakUpLengthTo(const PBezierCurve& curve, const PBezierCurvePosition& pos) {
    if (pos.segment < 0 || pos.segment >= curve.numSegments()) return -1;
    double s = 0;
    for (int i = 0; i < pos.segment; ++i) s += curve.getSegments()[size_t(i)].length();
    return s + curve.getSegments()[size_t(pos.segment)].length(std::clamp(pos.t, 0.0, 1.0));
}

// Whether two places, both read on the curve, lie within d of each other
// along it.
bool breakUpWithinOnCurve(const PBezierCurve& curve, const PBezierCurvePosition& a, const PBezierCurvePosition& b,
                          double d) {
    const double la = breakUpLengthTo(curve, a), lb = breakUpLengthTo(curve, b);
    return la >= 0 && lb >= 0 && std::fabs(la - lb) <= d;
}

DPoint breakUpUnitVector(const DPoint& from, const DPoint& to) {
    const DPoint v = to - from;
    const double l = std::hypot(v.x, v.y);
    return l > 0 ? DPoint(v.x / l, v.y / l) : DPoint(0, 0);
}

// A shape of one closed outline keeps only the lines whose two ends lie on
// the outline and apart.
void verifyBreakUpAngleLines(SatinRenderShape& shape, const PathSeg::SimplePathList& paths) {
    std::vector<PBezierSatinAngleLine> kept;
    for (const PBezierSatinAngleLine& line : shape.getAngleLines()) {
        DPoint p, q;
        StitchClientPathPosition a, b;
        if (shape.locate(line, p, q) != 0 || p == q) continue;
        if (findBreakUpPlace(paths, p, a) && findBreakUpPlace(paths, q, b)) kept.push_back(line);
    }
    shape.setAngleLines(kept);
}

// The lines of one shape that go to the stitch type, in the shape's order.
std::vector<BreakUpPlacedLine> chooseBreakUpAngleLines(const SatinRenderShape& shape,
                                                       const PathSeg::SimplePathList& paths) {
    const PBezierCurve& side = shape.getRail(0);
    const std::vector<PBezierSatinAngleLine>& lines = shape.getAngleLines();
    const bool single = shape.isSingleClosedContour() != 0;
    std::vector<BreakUpPlacedLine> chosen;
    std::vector<PBezierSatinAngleLine> chosenLines;
    PBezierSatinAngleLine last = lines.front();
    int acrossPaths = 0;
    auto direction = [&](const PBezierSatinAngleLine& l) {
        DPoint p, q;
        return shape.locate(l, p, q) == 0 ? breakUpUnitVector(p, q) : DPoint(0, 0);
    };
    for (size_t k = 0; k < lines.size(); ++k) {
        const PBezierSatinAngleLine& line = lines[k];
        BreakUpPlacedLine placed;
        if (shape.locate(line, placed.p, placed.q) != 0) continue;
        // A stitch type keeps its lines by places on its paths: an end that
        // is on none of them cannot be kept.
        if (!findBreakUpPlace(paths, placed.p, placed.first) || !findBreakUpPlace(paths, placed.q, placed.second))
            continue;
        const bool samePath = placed.first.getIndex() == placed.second.getIndex();
        const double d = placed.length();
        if (samePath && d < 1.5 && breakUpWithinOnCurve(side, line.first, line.second, 6.5)) continue;
        if (acrossPaths > 1 && single && samePath && k + 1 != lines.size()) {
            if (breakUpWithinOnCurve(side, line.first, line.second, std::max(35.0, std::min(2.5 * d, 200.0)))) continue;
        } else if (k > 0) {
            const DPoint a = direction(last), b = direction(lines[k - 1]), c = direction(line);
            const bool square = std::fabs(a.x * c.x + a.y * c.y) <= 0.42 || std::fabs(b.x * c.x + b.y * c.y) <= 0.42;
            if (square && breakUpWithinOnCurve(side, line.first, line.second, 50) &&
                !breakUpWithinOnCurve(side, last.first, last.second, 130) &&
                !breakUpWithinOnCurve(side, lines[k - 1].first, lines[k - 1].second, 130))
                continue;
        }
        last = line;
        if (!samePath) ++acrossPaths;
        chosen.push_back(placed);
        chosenLines.push_back(line);
    }
    if (chosen.size() > 1) {
        size_t shortest = 0;
        double best = std::numeric_limits<double>::max();
        for (size_t i = 0; i < chosen.size(); ++i)
            if (chosen[i].length() < best) {
                best = chosen[i].length();
                shortest = i;
            }
        if (best < 2.0 && single &&
            breakUpWithinOnCurve(side, chosenLines[shortest].first, chosenLines[shortest].second, 5.0))
            chosen.erase(chosen.begin() + static_cast<long>(shortest));
    }
    return chosen;
}

}  // namespace

struct AutoBreakUpCmd::SegmentData {
    PathSeg* segment = nullptr;
    // Per outline group: its satin shapes and its slice lines' end points.
    std::vector<std::list<SatinRenderShape>> shapes;
    std::vector<std::vector<std::pair<DPoint, DPoint>>> slicePairs;
    std::unique_ptr<PMetaCmd> deleteComposite;
    PathSeg::SimplePathList paths;
    std::unique_ptr<PMetaCmd> addComposite;
    // The children of both composites in the order they run.
    std::vector<PHandle<PCommand>> steps;
    // A segment whose outline was rewritten for the break-up: its paths
    // before, and the moves of its stitch type's two end points onto the
    // new paths with what they replaced.
    bool rewritten = false;
    PathSeg::SimplePathList oldPaths;
    std::vector<std::unique_ptr<StitchClientBaseAction>> endMoves;
    std::vector<std::unique_ptr<StitchClientMemento>> endMementos;
};

bool canAutoBreakUp(const PList<GenericSegment*>& segments) {
    for (GenericSegment* s : segments) {
        auto* path = s && s->isPathSeg() ? dynamic_cast<PathSeg*>(s) : nullptr;
        if (!path || !(path->isTatamiSeg() || path->isDogstitchSeg())) return false;
    }
    return true;
}

AutoBreakUpCmd::AutoBreakUpCmd(IDesignWin* window, int option, int deferred)
    : PBaseCmd(window), window_(window), option_(option), deferred_(deferred) {
    DozWin* outline = editcmds::outlineLayer(window);
    unitScale_ = outline ? outline->getUnitScale() : 0.1;
    if (!deferred_) analyseSelection();
    state_ = 0;
}

AutoBreakUpCmd::~AutoBreakUpCmd() = default;

double AutoBreakUpCmd::getBreakUpScale() const { return std::max(1.0, 10.0 * unitScale_); }

void AutoBreakUpCmd::analyseSelection() {
    analysed_ = 1;
    IOutlineWin* outline = window_ ? window_->getOutlineWin() : nullptr;
    PSelection* selection = outline ? outline->getSelection(0) : nullptr;
    if (!selection || selection->getSegments().isEmpty()) return;
    editcmds::showWaitCursor(window_);
    for (GenericSegment* s : selection->getSegments()) {
        auto* segment = dynamic_cast<PathSeg*>(s);
        if (!segment) continue;
        records_.push_back(std::make_unique<SegmentData>());
        SegmentData& record = *records_.back();
        record.segment = segment;
        if (breakUpSegment(*segment, record)) {
            makeDeleteCommands(record);
            makeAddCommands(record);
        } else {
            if (record.rewritten) restoreOutline(record, false);
            records_.pop_back();
        }
    }
    editcmds::showArrowCursor(window_);
}

int AutoBreakUpCmd::breakUpSegment(PathSeg& segment, SegmentData& record) {
    std::unique_ptr<StitchClientPath> clientPath = segment.getStitchClientPath();
    if (!clientPath || segment.getMemberSimplePaths().isEmpty() || segment.getStitchClients().isEmpty()) return 0;
    record.paths = segment.getSimplePaths();
    std::list<PBezierCurve> curves;
    std::list<int> indices, holeCounts;
    if (clientPath->getOutlineCurves(curves, indices, holeCounts) != 1) return 0;
    const double scale = getBreakUpScale();
    for (PBezierCurve& c : curves) c.resize(scale, scale);
    std::list<std::list<PBezierCurve>> groups;
    if (bezierCurvesToNiceOutlines(curves, groups, 0, 1, -1, nullptr, false) != 1 || groups.empty()) return 0;

    if (groups.size() > curves.size()) {
        // The cleaned outline has more parts than the old one: the segment
        // takes it, at design size, and its stitch type keeps its two end
        // points where they were.
        UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
        if (!design) return 0;
        auto* client = dynamic_cast<GenericStitchClient*>(segment.getStitchClients()[0].get());
        DPoint entry = client ? client->getEntryPoint() : DPoint(), exit = client ? client->getExitPoint() : DPoint();
        mapPointsThroughXForm(&segment, entry, exit);
        PathSeg::SimplePathList made;
        for (const auto& group : groups)
            for (PBezierCurve curve : group) {
                curve.resize(1 / scale, 1 / scale);
                auto path = std::make_unique<SimplePath>();
                if (createSimplePath(curve, path.get()) != 0) return 0;
                made.add(design->adoptSimplePath(std::move(path)));
            }
        record.oldPaths = segment.getSimplePaths();
        if (PathSegUtilities::assignSimplePathRefSet(segment, made) != 0) return 0;
        record.rewritten = true;
        record.paths = made;
        if (client) {
            std::unique_ptr<StitchClientPath> now = segment.getStitchClientPath();
            StitchClientPathPosition entryPos, exitPos;
            if (now && now->getNearestPosition(entry, entryPos) == 0 && now->getNearestPosition(exit, exitPos) == 0) {
                record.endMoves.emplace_back(makeBeadAction(ClientActionClass::EntryPointAction, entryPos, entry));
                record.endMoves.emplace_back(makeBeadAction(ClientActionClass::ExitPointAction, exitPos, exit));
            }
        }
        restoreOutline(record, true);
    }

    for (const auto& group : groups) {
        std::list<SatinRenderShape> shapes;
        std::vector<std::pair<DPoint, DPoint>> slices;
        PAutoBreakUpData data;
        data.smoothCorners = 1;
        PAutoBreakUp breakUp;
        if (!breakUp.beginAutoBreakUp(group, data) || !breakUp.endAutoBreakUp(shapes, slices)) return 0;
        // Shapes and slice lines come back at the enlarged size.
        for (SatinRenderShape& shape : shapes) shape.resize(1 / scale, 1 / scale);
        for (auto& [a, b] : slices) {
            a = DPoint(a.x / scale, a.y / scale);
            b = DPoint(b.x / scale, b.y / scale);
        }
        record.shapes.push_back(std::move(shapes));
        record.slicePairs.push_back(std::move(slices));
    }
    return 1;
}

void AutoBreakUpCmd::restoreOutline(SegmentData& record, bool rewritten) {
    PathSeg& segment = *record.segment;
    PHashablePointer<StitchClientBase> client = segment.getClient(0);
    if (rewritten) {
        PathSegUtilities::assignSimplePathRefSet(segment, record.paths);
        record.endMementos.clear();
        for (const auto& move : record.endMoves) {
            StitchClientMemento* memento = nullptr;
            if (client && segment.applyStitchClientAction(client, *move, memento) == 0)
                record.endMementos.emplace_back(memento);
            else
                record.endMementos.emplace_back(nullptr);
        }
    } else {
        for (size_t i = record.endMementos.size(); i-- > 0;)
            if (client && record.endMementos[i])
                segment.undoStitchClientAction(client, *record.endMoves[i], record.endMementos[i].get());
        record.endMementos.clear();
        PathSegUtilities::assignSimplePathRefSet(segment, record.oldPaths);
    }
    PList<GenericSegment*> changed;
    changed.add(&segment);
    editcmds::notifyDesign(window_, editcmds::kChangedInPlace, changed);
}

void AutoBreakUpCmd::makeDeleteCommands(SegmentData& record) {
    PathSeg& segment = *record.segment;
    StitchClientBase& client = *segment.getStitchClients()[0];
    record.deleteComposite = std::make_unique<PMetaCmd>(window_);
    for (StitchClientBaseAction* action : {TatamiStitchClient_Factory::createDeleteAngleLinesAction(),
                                           TatamiStitchClient_Factory::createDeleteSliceLinesAction()}) {
        PHandle<PCommand> step(new PathSegStitchClientActionCommand(*window_, segment, client, action, 0, 0, 0, 0));
        record.deleteComposite->addCommand(step);
        record.steps.push_back(step);
    }
}

void AutoBreakUpCmd::makeAddCommands(SegmentData& record) {
    PathSeg& segment = *record.segment;
    StitchClientBase& client = *segment.getStitchClients()[0];
    record.addComposite = std::make_unique<PMetaCmd>(window_);
    auto add = [&](StitchClientBaseAction* action) {
        PHandle<PCommand> step(new PathSegStitchClientActionCommand(*window_, segment, client, action, 0, 0, 0, 0));
        record.addComposite->addCommand(step);
        record.steps.push_back(step);
    };
    for (const auto& group : record.slicePairs)
        for (const auto& [a, b] : group) {
            StitchClientPathPosition first, second;
            if (findBreakUpPlace(record.paths, a, first) && findBreakUpPlace(record.paths, b, second))
                add(TatamiStitchClient_Factory::createAddSliceLineAction(first, second, LT_AngleLine));
        }
    for (std::list<SatinRenderShape>& shapes : record.shapes)
        for (SatinRenderShape& shape : shapes) {
            if (shape.getAngleLines().empty()) continue;
            if (shape.isSingleClosedContour()) {
                verifyBreakUpAngleLines(shape, record.paths);
                if (shape.getAngleLines().empty()) continue;
            }
            for (const BreakUpPlacedLine& line : chooseBreakUpAngleLines(shape, record.paths))
                add(TatamiStitchClient_Factory::createAddAngleLineAction(line.first, line.second, LT_AngleLine));
        }
}

int AutoBreakUpCmd::execute() {
    if (deferred_ && state_ == 0 && !analysed_) analyseSelection();
    editcmds::showWaitCursor(window_);
    // Every edit is needed: one that is refused takes back those before it.
    std::vector<std::pair<PHandle<PCommand>, bool>> steps;
    for (const auto& record : records_)
        for (const PHandle<PCommand>& step : record->steps) steps.emplace_back(step, true);
    if (state_ == 2)
        for (const auto& record : records_)
            if (record->rewritten) restoreOutline(*record, true);
    const int done = editcmds::executeSteps(steps);
    if (!done)
        for (auto it = records_.rbegin(); it != records_.rend(); ++it)
            if ((*it)->rewritten) restoreOutline(**it, false);
    editcmds::showArrowCursor(window_);
    if (!done) return 0;
    state_ = state_ == 2 ? 3 : 1;
    return 1;
}

int AutoBreakUpCmd::undo() {
    editcmds::showWaitCursor(window_);
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        SegmentData& record = **it;
        if (record.addComposite) record.addComposite->undo();
        if (record.deleteComposite) record.deleteComposite->undo();
        if (record.rewritten) restoreOutline(record, false);
    }
    editcmds::showArrowCursor(window_);
    state_ = 2;
    return 1;
}
