// What a converted segment keeps of the one it was made from: the stitch
// direction its fill had (angle lines, moved from the old outline onto the
// new one through their design points) and its stitch client's colour.
#include "outlinewin/DozWin.h"
#include "rastock/ClientActions.h"
#include "rastock/rastock.h"
#include <memory>

namespace {
// The fill types that follow one angle line, each set through its own action.
struct FillLineType {
    int type;
    ClientActionClass action;
};
constexpr FillLineType kFillLineTypes[] = {
    {1, ClientActionClass::ComplexFillStitchClient_AngleLineAction},
    {5, ClientActionClass::LatticechenStitchClient_AngleLineAction},
    {23, ClientActionClass::ComplexSequinFillStitchClient_AngleLineAction},
    {29, ClientActionClass::RhinestoneFillStitchClient_AngleLineAction},
};
// The satin path follows any number of tagged lines.
constexpr int kSatinPathType = 0;

const FillLineType* fillLineType(int type) {
    for (const FillLineType& f : kFillLineTypes)
        if (f.type == type) return &f;
    return nullptr;
}

bool takesAngleLines(int type) { return type == kSatinPathType || fillLineType(type); }

// The place on the target path nearest to the design point of the place on
// the source path: 0, or 1 when either path has no such place.
int movePlace(const StitchClientPath& from, const StitchClientPath& to, const StitchClientGenericPoint& place,
              StitchClientGenericPoint& moved) {
    DPoint point;
    StitchClientPathPosition onTarget;
    if (from.locatePosition(place.getPos(), point) != 0 || to.getNearestPosition(point, onTarget) != 0) return 1;
    moved = StitchClientGenericPoint(onTarget);
    return 0;
}
}  // namespace

int DozWin::applyAngleLines(PathSeg* target, const StitchClientAngleLineList& lines,
                            const StitchClientPath* sourcePath) {
    if (!target || !sourcePath || lines.empty()) return 0;
    const PathSeg::StitchClientList& clients = target->getStitchClients();
    if (clients.isEmpty() || !clients[0].get()) return 0;
    const int type = clients[0]->getClientType();
    if (!takesAngleLines(type)) return 0;
    std::unique_ptr<StitchClientPath> targetPath = target->getStitchClientPath();
    if (!targetPath) return 0;
    std::unique_ptr<StitchClientBaseAction> action;
    if (const FillLineType* fill = fillLineType(type)) {
        const auto& ends = lines.front().first;
        StitchClientGenericPoint a, b;
        if (movePlace(*sourcePath, *targetPath, ends.first, a) || movePlace(*sourcePath, *targetPath, ends.second, b))
            return 0;
        action.reset(makeLineAction(fill->action, a.getPos(), b.getPos(), 0));
    } else {
        // A line whose ends cannot be placed on the new outline is left out;
        // the others keep their order and tags.
        StitchClientAngleLineList moved;
        for (const auto& [ends, tag] : lines) {
            StitchClientGenericPoint a, b;
            if (movePlace(*sourcePath, *targetPath, ends.first, a) == 0 &&
                movePlace(*sourcePath, *targetPath, ends.second, b) == 0)
                moved.push_back({{a, b}, tag});
        }
        if (moved.empty()) return 0;
        action.reset(TatamiStitchClient_Factory::createAddAngleLinesAction(moved));
    }
    // The conversion that asked for the lines undoes by removing the whole
    // segment, so the change is not kept for undo.
    StitchClientMemento* memento = nullptr;
    const int refused = target->applyStitchClientAction(clients[0], *action, memento);
    delete memento;
    return refused ? 0 : 1;
}

void DozWin::transferAngleLines(PathSeg* source, PathSeg* target) {
    if (!source || !target) return;
    const PathSeg::StitchClientList& targets = target->getStitchClients();
    if (targets.isEmpty() || !targets[0].get()) return;
    const int targetType = targets[0]->getClientType();
    if (!takesAngleLines(targetType)) return;
    std::unique_ptr<StitchClientPath> path = source->getStitchClientPath();
    if (!path) return;
    const PathSeg::StitchClientList& clients = source->getStitchClients();
    for (int i = 0; i < clients.length(); ++i) {
        const StitchClientBase* client = clients[i].get();
        if (!client) continue;
        const int type = client->getClientType();
        StitchClientAngleLineList lines;
        if (fillLineType(type)) {
            // One fill line says too little for a satin path's lines.
            if (targetType == kSatinPathType) continue;
            StitchClientGenericPoint a, b;
            StitchClientQuery_GetFillAngleLine query(a, b);
            if (client->query(query) != 0) continue;
            lines.push_back({{a, b}, LT_AngleLine});
        } else if (type == kSatinPathType) {
            StitchClientQuery_GetAngleLines query(lines);
            if (client->query(query) != 0 || lines.empty()) continue;
        } else {
            continue;
        }
        if (applyAngleLines(target, lines, path.get())) return;
    }
}

void DozWin::transferStitchClientColours(const StitchClientBase* sourceClient, PathSeg* sourcePath,
                                         StitchClientBase* targetClient, GenericSegment* targetSegment, PMetaCmd* meta,
                                         int* indexOut) {
    PList<GColor> newColours;
    transferStitchClientColour(sourceClient, sourcePath, targetClient, targetSegment, newColours, meta, indexOut);
}
