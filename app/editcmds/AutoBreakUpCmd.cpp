#include "editcmds/AutoBreakUpCmd.h"
#include "corvane/IOutlineWin.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "editcmds/EditWindow.h"
#include "editcmds/SliceCmds.h"
#include "editcmds/UpdateCodes.h"
#include "editcmds/XFormPoints.h"
#include "fosmere/BreakUpLines.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "gantrel/gantrel.h"
#include "outlinewin/DozWin.h"
#include "rastock/ClientActions.h"
#include "rastock/rastock.h"
#include "tolvex/PAutoBreakUp.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// One line across a shape on its way to the stitch type: its two places
// (on a path or on a slice line), its two points and the line itself.
struct BreakUpPlacedLine {
    StitchClientPathPosition first, second;
    DPoint p, q;
    PBezierSatinAngleLine line;
    double length() const { return std::hypot(q.x - p.x, q.y - p.y); }
};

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

// The slice line an end lies on, -1 for an end on a path.
int breakUpSliceIndex(const StitchClientPathPosition& place) { return getPosType(place) == 1 ? place.getIndex() : -1; }

double breakUpSliceLength(const BreakUpSliceList& slices, int index) {
    if (index < 0 || index >= slices.length()) return 0;
    const auto& [a, b] = slices[index];
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The index of the shortest line (the first of equals) with its length.
size_t breakUpShortest(const std::vector<BreakUpPlacedLine>& lines, double& length) {
    size_t shortest = 0;
    length = std::numeric_limits<double>::max();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].length() < length) {
            length = lines[i].length();
            shortest = i;
        }
    return shortest;
}

PList<std::pair<DPoint, DPoint>> breakUpPoints(const std::vector<BreakUpPlacedLine>& lines) {
    PList<std::pair<DPoint, DPoint>> points;
    for (const BreakUpPlacedLine& l : lines) points.add({l.p, l.q});
    return points;
}

// Where one end of a line goes: on a path (the path's index), or, off the
// paths, on a slice line placed before (path -1). False when it is on
// neither.
bool placeBreakUpEnd(const PathSeg::SimplePathList& paths, const BreakUpSliceList& slices, const DPoint& point,
                     StitchClientPathPosition& place, int& path) {
    SimplePathPosition pos;
    path = -1;
    if (getOrgPathPos(paths, point, path, pos)) {
        checkOverlapSliceLine(path, pos, place, point, slices);
        return true;
    }
    return getPosOnSliceLine(slices, point, place) == 1;
}

// The lines across one shape, handed to add in the order they go to the
// stitch type: its angle lines, those to slice lines, and the slice line
// one of its lines may make.
void addBreakUpShapeLines(const PathSeg::SimplePathList& paths, SatinRenderShape& shape, const BreakUpSliceList& slices,
                          const std::function<void(StitchClientBaseAction*)>& add) {
    if (shape.getAngleLines().empty()) return;
    const PBezierCurve first = shape.getRail(0), second = shape.getRail(1);
    const bool single = shape.isSingleClosedContour() != 0;
    if (single) {
        verifyAngleLines(shape, first, paths);
        if (shape.getAngleLines().empty()) return;
    }
    // A shape of one closed outline whose lines mostly cross one another
    // keeps them, but the first of those that do not cross that is placed
    // also cuts the shape as a slice line.
    bool hasKept = false;
    PList<PBezierSatinAngleLine> kept;
    if (single) {
        PList<PBezierSatinAngleLine> work, extra;
        for (const PBezierSatinAngleLine& l : shape.getAngleLines()) work.add(l);
        const int n = work.length();
        int calls = 0, answer = 0;
        do {
            answer = furtherVerifyAngleLinesForSingleClosedContour(first, work, extra);
            ++calls;
        } while (answer == 0 && work.length() > 2 && calls < n);
        if (0.5 * n > work.length()) {
            kept = work;
            hasKept = true;
        } else {
            // The lines set aside come last: the walk below meets those
            // that hold together first.
            work.join(extra);
            std::vector<PBezierSatinAngleLine> lines;
            for (const PBezierSatinAngleLine& l : work) lines.push_back(l);
            shape.setAngleLines(lines);
        }
    }

    const std::vector<PBezierSatinAngleLine>& lines = shape.getAngleLines();
    std::vector<BreakUpPlacedLine> angles, crossings;
    bool chosen = false;
    std::pair<StitchClientPathPosition, StitchClientPathPosition> slice;
    PBezierSatinAngleLine last = lines.front();
    int acrossPaths = 0;
    auto direction = [&](const PBezierSatinAngleLine& l) {
        DPoint p, q;
        return first.locateCurvePosition(l.first, p) == 0 && second.locateCurvePosition(l.second, q) == 0
                   ? breakUpUnitVector(p, q)
                   : DPoint(0, 0);
    };
    for (size_t k = 0; k < lines.size(); ++k) {
        const PBezierSatinAngleLine& line = lines[k];
        BreakUpPlacedLine placed;
        placed.line = line;
        if (first.locateCurvePosition(line.first, placed.p) != 0 ||
            second.locateCurvePosition(line.second, placed.q) != 0)
            continue;
        int pathP = -1, pathQ = -1;
        if (!placeBreakUpEnd(paths, slices, placed.p, placed.first, pathP) ||
            !placeBreakUpEnd(paths, slices, placed.q, placed.second, pathQ))
            continue;
        const bool samePath = pathP >= 0 && pathP == pathQ;
        const double d = placed.length();
        if (samePath && d < 1.5 && breakUpWithinOnCurve(first, line.first, line.second, 6.5)) continue;
        if (acrossPaths > 1 && single && samePath && k + 1 != lines.size()) {
            if (breakUpWithinOnCurve(first, line.first, line.second, std::max(35.0, std::min(2.5 * d, 200.0))))
                continue;
        } else if (k > 0) {
            const DPoint a = direction(last), b = direction(lines[k - 1]), c = direction(line);
            const bool square = std::fabs(a.x * c.x + a.y * c.y) <= 0.42 || std::fabs(b.x * c.x + b.y * c.y) <= 0.42;
            if (square && breakUpWithinOnCurve(first, line.first, line.second, 50) &&
                !breakUpWithinOnCurve(first, last.first, last.second, 130) &&
                !breakUpWithinOnCurve(first, lines[k - 1].first, lines[k - 1].second, 130))
                continue;
        }
        last = line;
        if (pathP >= 0 && pathQ >= 0 && pathP != pathQ) ++acrossPaths;
        const int sliceP = breakUpSliceIndex(placed.first), sliceQ = breakUpSliceIndex(placed.second);
        if (sliceP >= 0 || sliceQ >= 0) {
            // A line from the outline to a slice line carries the stitch
            // angle across the cut; one with both ends on slice lines
            // carries nothing.
            if (sliceP != sliceQ && (sliceP == -1 || sliceQ == -1)) crossings.push_back(placed);
            continue;
        }
        if (hasKept && !chosen && kept.contains(line)) {
            chosen = true;
            slice = {placed.first, placed.second};
        }
        angles.push_back(placed);
    }

    if (angles.size() > 1 || (!angles.empty() && !crossings.empty())) {
        double shortestLength = 0;
        const size_t shortest = breakUpShortest(angles, shortestLength);
        if (shortestLength < 2.0 && single &&
            breakUpWithinOnCurve(first, angles[shortest].line.first, angles[shortest].line.second, 5.0))
            angles.erase(angles.begin() + static_cast<long>(shortest));
    }
    for (const BreakUpPlacedLine& l : angles)
        add(TatamiStitchClient_Factory::createAddAngleLineAction(l.first, l.second, LT_AngleLine));

    if (angles.size() < 2 || crossings.size() > 4) {
        if (!angles.empty()) {
            // A line to a slice line much shorter than the shape's own
            // lines only pinches the stitches at the cut.
            const double least = 0.6 * getAveAngleLineLength(breakUpPoints(angles));
            crossings.erase(std::remove_if(crossings.begin(), crossings.end(),
                                           [&](const BreakUpPlacedLine& l) { return l.length() < least; }),
                            crossings.end());
        } else if (crossings.size() > 1) {
            double shortestLength = 0;
            const size_t shortest = breakUpShortest(crossings, shortestLength);
            if (shortestLength < 2.0) crossings.erase(crossings.begin() + static_cast<long>(shortest));
        }
        if (angles.size() > 1)
            crossings.erase(
                std::remove_if(crossings.begin(), crossings.end(),
                               [&](const BreakUpPlacedLine& l) {
                                   return std::max(breakUpSliceLength(slices, breakUpSliceIndex(l.first)),
                                                   breakUpSliceLength(slices, breakUpSliceIndex(l.second))) < 120;
                               }),
                crossings.end());
    }
    for (const BreakUpPlacedLine& l : crossings)
        add(TatamiStitchClient_Factory::createAddAngleLineAction(l.first, l.second, LT_AngleLine));
    if (chosen) add(TatamiStitchClient_Factory::createAddSliceLineAction(slice.first, slice.second, LT_AngleLine));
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
    // The slice lines placed, in the stitch type's order: a line across a
    // shape may end on one of them.
    BreakUpSliceList slices;
    for (const auto& group : record.slicePairs)
        for (const auto& [a, b] : group) {
            int pathA = -1, pathB = -1;
            SimplePathPosition posA, posB;
            if (!getOrgPathPos(record.paths, a, pathA, posA) || !getOrgPathPos(record.paths, b, pathB, posB)) continue;
            add(TatamiStitchClient_Factory::createAddSliceLineAction(
                StitchClientPathPosition(pathA, posA), StitchClientPathPosition(pathB, posB), LT_AngleLine));
            slices.add({a, b});
        }
    for (std::list<SatinRenderShape>& shapes : record.shapes)
        for (SatinRenderShape& shape : shapes) addBreakUpShapeLines(record.paths, shape, slices, add);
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
