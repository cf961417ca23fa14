// The generic client's answers to the compound queries, and the actions
// that combining and breaking up compound segments apply.
#include "rastock/CompoundQueries.h"
#include "jorlane/SliceLinePlaces.h"
#include "rastock/ClientActions.h"
#include "rastock/rastock.h"
#include <algorithm>

namespace {

constexpr int kSatinPathType = 0;
constexpr int kFurStitchType = 20;

bool isColumnType(int type) { return type == kSatinPathType || type == kFurStitchType; }
bool isPolygonFillType(int type) { return type == 1 || type == 18 || type == 23 || type == 29; }
bool isSequinType(int type) { return type == 22 || type == 31; }

// Drops the sub-path index and keeps segment and parameter, for use on a curve that has already
// been chosen.
PBezierCurvePosition curvePosition(const StitchClientGenericPoint& p) {
    return PBezierCurvePosition(p.getPos().getPosition().index, p.getPos().getPosition().t);
}

}  // namespace

// Tries q against one query type after another and fills in the result fields of the one that
// matches. 0 means answered; 1 means that the client's type or data has no answer, or that q is of
// none of these types. Some branches clear or partly fill their lists before they return 1, so the
// results count only after a 0.
int GenericStitchClient::answerCompoundQuery(StitchClientQuery& q) const {
    if (auto* slices = dynamic_cast<StitchClientQuery_GetSliceLines*>(&q)) {
        slices->lines.clear();
        for (const TaggedLine& l : sliceLines_) slices->lines.push_back({{l.east, l.west}, LineTag(l.tag)});
        return 0;
    }
    if (auto* exit = dynamic_cast<StitchClientQuery_GetExitPoint*>(&q)) {
        // Without a valid position the query's fields are left as they were.
        if (!exitPos_.getPos().isValid()) return 1;
        exit->position = exitPos_.getPos();
        exit->point = exit_;
        return 0;
    }
    if (auto* columns = dynamic_cast<StitchClientQuery_GetColumns*>(&q)) {
        if (!isColumnType(type_)) return 1;
        columns->columns.clear();
        columns->singleCurveFlags.clear();
        const int n = columns->path.getNumPaths();
        for (int first = 0; first < n; first += 2) {
            // Sub-paths are taken in pairs as the two rails of a column, and an odd last one is
            // paired with itself. Three paths give (0, 1) and (2, 2), the latter passed on with an
            // empty second rail and flagged as a single curve.
            const int second = first + 1 < n ? first + 1 : first;
            const SimplePath* a = columns->path.getPath(first);
            const SimplePath* b = columns->path.getPath(second);
            if (!a || !b) return 1;
            PBezierCurve railA = a->getCurve(), railB = b->getCurve();
            SatinRenderShape shape(railA, second == first ? PBezierCurve() : railB);
            for (const TaggedLine& l : taggedLines_) {
                // A line ending on a slice line runs to the cut, not across
                // the column.
                if (getPosType(l.east.getPos()) != 0 || getPosType(l.west.getPos()) != 0) continue;
                // The direction matters: for the pair (0, 1) a line counts when its east end lies
                // on path 0 and its west end on path 1, not the other way round. For a single
                // curve both ends must lie on the same path.
                if (l.east.getPos().getIndex() != first || l.west.getPos().getIndex() != second) continue;
                PBezierSatinAngleLine line{curvePosition(l.east), curvePosition(l.west)};
                shape.addAngleLine(line);
                // A line with any other tag is added twice: above as an angle line, and here as a
                // cornering line that carries its tag.
                if (l.tag != LT_AngleLine) shape.addCorneringLine(CorneringAngleLine(line.first, line.second, l.tag));
            }
            columns->columns.push_back(std::move(shape));
            // Pushed together with the column, so that entry i of both lists describes the same
            // one.
            columns->singleCurveFlags.push_back(second == first ? 1 : 0);
        }
        return 0;
    }
    if (auto* polygons = dynamic_cast<StitchClientQuery_GetPolygons*>(&q)) {
        if (!isPolygonFillType(type_)) return 1;
        std::list<PBezierCurve> outlines;
        // Needed only as outputs of getOutlineCurves; the answer makes no use of them.
        std::list<int> indices, holes;
        polygons->polygons.clear();
        if (!polygons->path.getOutlineCurves(outlines, indices, holes)) return 1;
        for (const PBezierCurve& outline : outlines) polygons->path.getPolygons(outline, polygons->polygons);
        polygons->fillAngle = fillAngle_;
        return 0;
    }
    if (auto* wave = dynamic_cast<StitchClientQuery_GetWave*>(&q)) {
        if (!isWaveFill() || !wave1_) return 1;
        // Starts from fresh data, so a query object used before does not keep an old second wave
        // when wave2_ is absent.
        wave->wave = StitchClientWaveData();
        wave->wave.value = waveNumber_;
        wave1_->getLocationTripleList(wave->wave.first);
        wave->wave.firstCount = static_cast<int>(wave->wave.first.size());
        if (wave2_) {
            wave2_->getLocationTripleList(wave->wave.second);
            wave->wave.secondCount = static_cast<int>(wave->wave.second.size());
        }
        return 0;
    }
    if (auto* sequins = dynamic_cast<StitchClientQuery_GetFreeplaceSequins*>(&q)) {
        if (!isSequinType(type_)) return 1;
        // The query names its sub-path by pointer while the sequins store an index, so the pointer
        // is looked up by address in the query's own path. A pointer to some other path leaves -1
        // and is refused.
        int sub = -1;
        for (int i = 0; i < sequins->path.getNumPaths(); ++i)
            if (sequins->path.getPath(i) == sequins->subPath) sub = i;
        if (sub < 0) return 1;
        sequins->sequins.clear();
        // Sequins on other sub-paths are skipped; finding none still counts as answered, with an
        // empty list.
        for (const SequinPoint& s : manualSequins_)
            if (s.point.getPos().getIndex() == sub) {
                const SimplePathPosition at = s.point.getPos().getPosition();
                sequins->sequins.emplace_back(PBezierCurvePosition(at.index, at.t), sub, s.kind);
            }
        return 0;
    }
    return 1;
}

StitchClientBaseAction* GenericStitchClientFactory::createAddAngleLineAction(const StitchClientPathPosition& first,
                                                                             const StitchClientPathPosition& second,
                                                                             int tag) {
    // The tag travels as the only integer of the action, after the two line ends in the order
    // given.
    return makeClientAction(ClientActionClass::TaggedLinesAddAction, {first, second}, {}, {tag});
}

StitchClientBaseAction* GenericStitchClientFactory::createAddSliceLineAction(const StitchClientPathPosition& first,
                                                                             const StitchClientPathPosition& second,
                                                                             int tag) {
    return makeClientAction(ClientActionClass::SliceLinesAddAction, {first, second}, {}, {tag});
}

StitchClientBaseAction* GenericStitchClientFactory::createSetAngleLineActionOf(int clientType,
                                                                               const StitchClientPathPosition& first,
                                                                               const StitchClientPathPosition& second) {
    // Stays in force for a client type that has no case below.
    ClientActionClass cls = ClientActionClass::ComplexFillStitchClient_AngleLineAction;
    switch (clientType) {
    case 23: cls = ClientActionClass::ComplexSequinFillStitchClient_AngleLineAction; break;
    case 29: cls = ClientActionClass::RhinestoneFillStitchClient_AngleLineAction; break;
    case 30: cls = ClientActionClass::AutoBoringClient_AngleLineAction; break;
    case 5: cls = ClientActionClass::LatticechenStitchClient_AngleLineAction; break;
    }
    // The first position goes in as east and the second as west, with the line index fixed at 0.
    return makeLineAction(cls, first, second, 0);
}

StitchClientBaseAction* GenericStitchClientFactory::createSetExitPointAction(const StitchClientPathPosition& position,
                                                                             const DPoint& point) {
    return makeClientAction(ClientActionClass::ExitPointAction, {position}, {point}, {});
}

StitchClientBaseAction* GenericStitchClientFactory::createSetBranchingAction(int on) {
    // Any non-zero value is stored as 1, so a reader can compare with 0 and 1.
    return makeClientAction(ClientActionClass::SetBranchingAction, {}, {}, {on ? 1 : 0});
}

StitchClientBaseAction* GenericStitchClientFactory::createSetManualSequinsAction(
    const std::vector<SequinPointData>& sequins) {
    // The two lists run in parallel: positions[i] and kinds[i] belong to sequin i, so both must
    // grow in the same pass. An empty input gives an action with two empty lists.
    std::vector<StitchClientPathPosition> positions;
    std::vector<int> kinds;
    for (const SequinPointData& s : sequins) {
        positions.emplace_back(s.subPathIndex, SimplePathPosition(s.position.segment, s.position.t));
        kinds.push_back(s.kind);
    }
    return makeClientAction(ClientActionClass::SequinStitchClient_SetManualSequinsAction, positions, {}, kinds);
}

// Collects the curves that have at least one segment, with the index of the sub-path they came
// from. The index is kept because skipped paths leave gaps: if path 1 of three is empty, the list
// holds 0 and 2. The result is -1 when no curve was found, otherwise 0.
int32_t getAppliqueOutlines(const StitchClientPath& path, std::list<std::pair<int, PBezierCurve>>& outlines) {
    outlines.clear();
    for (int i = 0; i < path.getNumPaths(); ++i)
        if (const SimplePath* p = path.getPath(i); p && p->getCurve().numSegments() > 0)
            outlines.emplace_back(i, p->getCurve());
    return outlines.empty() ? -1 : 0;
}
