/*
 * Turns the vertices picked in the outline window into undoable commands. A factory reads the
 * window's vertex pick, checks it, builds one path operation per vertex or path and usually
 * gathers them in a meta operation. That operation then passes to makeSimplePathOperationCmd,
 * which chooses the kind of command from what is picked: a stitch client, a path segment or
 * lettering. The menu function maps ids to these factories. Commands that take vertices or paths
 * away also clear the pick, which would otherwise name things that no longer exist.
 */
#include "editcmds/VertexCmds.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/SelBaseCurveCmd.h"
#include "corvane/SelPathCommand.h"
#include "fosmere/PDesign.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "rastock/ClientActions.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

using PickedVertexPair = PathSegVertex;

// Answers null for a null window, so the caller can test window and pick in one condition.
PathSegVertexPick* vertexPickOfWindow(DozWin* window) { return window ? &window->getPathVertexSelection() : nullptr; }

// The wave action class of the client's type (the fur stitch's for any
// other type: the client then refuses it).
ClientActionClass waveActionClassOf(int clientType) {
    switch (clientType) {
    case 1: return ClientActionClass::ComplexFillStitchClient_WaveSPAction;
    case 23: return ClientActionClass::ComplexSequinFillStitchClient_WaveSPAction;
    case 29: return ClientActionClass::RhinestoneFillStitchClient_WaveSPAction;
    default: return ClientActionClass::DogstitchStitchClient_WaveSPAction;
    }
}

using VertexModeMaker = SimplePathOperation* (*)(SimplePath&, int);

// Checks every picked vertex is an anchor of a vertex its path has: null
// and the message 1446 for a direction point, null for a vertex the path
// lacks; else a new meta operation with maker's operation per anchor.
std::unique_ptr<SimplePathMetaOperation> vertexAnchorOperations(DozWin* window, VertexModeMaker maker) {
    // An early return frees the meta operation, so one unfit pick refuses the whole edit rather
    // than part of it. An empty pick passes the check and gives an empty, non-null operation.
    auto meta = std::make_unique<SimplePathMetaOperation>();
    for (const PickedVertexPair& v : window->getPathVertexSelection().getSelectedVertices()) {
        int previous = -1, next = -1;
        SimplePathVertexTriple triple;
        // getVertexInfo answers 0 for a vertex the path has. The neighbours and the triple it
        // fills in are not used here; the call serves as an existence test.
        if (!v.path || v.path->getVertexInfo(v.vertex, previous, triple, next) != 0) return nullptr;
        if (v.part != SPT_Vertex) {
            if (PathUserConsole* console = window->getPathUserConsole()) console->reportAnchorsOnly();
            return nullptr;
        }
        // Without a maker the function only checks the pick, which is how the averaging command
        // uses it.
        if (maker) meta->addOperation(maker(*v.path, v.vertex));
    }
    return meta;
}

// Shared by the four mode commands, which differ only in the maker they pass. The pick is kept, so
// the same anchors can be given another mode next.
PCommand* makeVertexModeCmd(DozWin* window, VertexModeMaker maker, int generate) {
    if (!window) return nullptr;
    std::unique_ptr<SimplePathMetaOperation> meta = vertexAnchorOperations(window, maker);
    if (!meta) return nullptr;
    return editcmds::makeSimplePathOperationCmd(window, meta.release(), 0, generate);
}

}  // namespace

namespace editcmds {

PCommand* makeSimplePathOperationCmd(DozWin* window, SimplePathOperation* operation, int clearPick, int generate) {
    // Whatever no command takes over is freed here.
    std::unique_ptr<SimplePathOperation> owned(operation);
    PathSegVertexPick* pick = vertexPickOfWindow(window);
    UnifiedDesign* design = window ? window->getUnifiedDesign() : nullptr;
    // The pick must name a segment even when a stitch client is picked, since the client's command
    // needs both.
    if (!design || !window->currentDesign() || !pick || !pick->getPathSeg() || !owned) return nullptr;
    PathSeg* segment = pick->getPathSeg();
    // The segment's kind is asked through GenericSegment because lettering can be picked through
    // this pointer as well as a path segment.
    GenericSegment* generic = segment;
    PCommand* command = nullptr;
    // The client comes first: a path picked on a stitch client is changed through that client's
    // action, not through the segment's own paths. The generate flag is passed on only for a plain
    // path segment; the client and lettering commands do not receive it.
    if (PHashablePointer<StitchClientBase> client = pick->getStitchClient(); client) {
        if (!generic->isPathSeg()) return nullptr;
        StitchClientBaseAction* action = makeWaveAction(waveActionClassOf(client->getClientType()), owned.release());
        command = new PathSegStitchClientActionCommand(*window, *segment, *client, action, 0, 0, 0, 0);
    } else if (generic->isPathSeg()) {
        command = new SelPathCommand(*window, *design, segment, owned.release(), generate);
    } else if (generic->isTextSeg()) {
        auto* text = dynamic_cast<PGTextBase*>(generic);
        if (!text) return nullptr;
        command = new SelBaseCurveCmd(window, text, owned.release(), text->isVerticalText());
    } else {
        return nullptr;
    }
    // Cleared only once a command exists, so a refused edit leaves the user's pick as it was.
    if (clearPick) pick->clear();
    return command;
}

// Builds one delete per picked vertex, leaving out the last pick of a path when all its vertices
// are picked. On a path of 4 with vertices 0 to 3 picked, the count reaches 1, 2 and 3 for the
// first three, which go; at 4 it equals the path's size and vertex 3 stays. A path of one vertex
// loses nothing.
PCommand* makeDeleteSelectedVerticesCmd(DozWin* window, int generate) {
    if (!window) return nullptr;
    PathSegVertexPick& pick = window->getPathVertexSelection();
    auto meta = std::make_unique<SimplePathMetaOperation>();
    // The picks of one path follow one another, vertices rising; the last
    // vertex of each path stays.
    std::set<std::pair<SimplePath*, int>> pairs;
    // The set also merges an anchor and its direction points picked together into one entry.
    // Counted separately they would delete the vertex twice and reach the path's size too early.
    for (const PickedVertexPair& v : pick.getSelectedVertices())
        if (v.path) pairs.emplace(v.path.get(), v.vertex);
    SimplePath* current = nullptr;
    int n = 0, count = 0;
    for (const auto& [path, vertex] : pairs) {
        if (path != current) {
            current = path;
            // A new path restarts the count. This works because the set sorts by path first, so
            // the entries of a path are never interleaved with another's.
            n = path->numTriples();
            count = 1;
        } else {
            ++count;
        }
        if (count >= n) continue;
        PathSeg* segment = pick.getPathSeg();
        if (!segment || !static_cast<GenericSegment*>(segment)->isPathSeg()) continue;
        SimplePath* activePath = nullptr;
        int active = -1;
        segment->getActivePoint(activePath, active);
        // The active point steps on by one when its vertex is to be deleted, so that it does not
        // stay on a vertex that goes, and it is drawn again at its new place.
        if (activePath == path && active == vertex) {
            segment->incrementActivePoint(1);
            DozWinGC gc(window);
            segment->drawActivePoint(gc);
        }
        meta->addOperation(SimplePathOperationFactory::createDeleteVertexOperation(*path, vertex));
    }
    return makeSimplePathOperationCmd(window, meta.release(), 1, generate);
}

// Collects the paths that have a picked vertex and deletes those the segment recognises as its
// waves. Picked outline paths are passed over, while a segment that is not fur stitch refuses the
// command.
PCommand* makeDeleteSelectedWavesCmd(DozWin* window, int generate) {
    if (!window) return nullptr;
    PathSegVertexPick& pick = window->getPathVertexSelection();
    auto meta = std::make_unique<SimplePathMetaOperation>();
    std::vector<SimplePath*> waves;
    // Several vertices of one wave may be picked; each path is listed once so that it gets a
    // single delete operation.
    for (const PickedVertexPair& v : pick.getSelectedVertices())
        if (v.path && std::find(waves.begin(), waves.end(), v.path.get()) == waves.end()) waves.push_back(v.path.get());
    PathSeg* segment = pick.getPathSeg();
    if (!segment || !static_cast<GenericSegment*>(segment)->isPathSeg() || !segment->isDogstitchSeg()) return nullptr;
    for (SimplePath* wave : waves)
        if (segment->checkWaves(wave)) meta->addOperation(SimplePathOperationFactory::createDeleteOperation(*wave));
    return makeSimplePathOperationCmd(window, meta.release(), 1, generate);
}

// Needs a picked client and at least one picked vertex on a wave, so a pick on the outline alone
// cannot remove the waves. The paths to delete then come from the client, whether or not they were
// picked.
PCommand* makeDeleteAllWavesCmd(DozWin* window, int generate) {
    if (!window) return nullptr;
    PathSegVertexPick& pick = window->getPathVertexSelection();
    PathSeg* segment = pick.getPathSeg();
    PHashablePointer<StitchClientBase> client = pick.getStitchClient();
    if (!segment || !static_cast<GenericSegment*>(segment)->isPathSeg() || !segment->isDogstitchSeg() || !client)
        return nullptr;
    bool onWave = false;
    for (const PickedVertexPair& v : pick.getSelectedVertices()) onWave = onWave || segment->checkWaves(v.path.get());
    if (!onWave) return nullptr;
    std::vector<SimplePath*> waves;
    client->getWavePaths(waves);
    auto meta = std::make_unique<SimplePathMetaOperation>();
    for (SimplePath* wave : waves) meta->addOperation(SimplePathOperationFactory::createDeleteOperation(*wave));
    return makeSimplePathOperationCmd(window, meta.release(), 1, generate);
}

PCommand* makeSplitVertexCmd(DozWin* window, int generate) {
    if (!window) return nullptr;
    const auto& picked = window->getPathVertexSelection().getSelectedVertices();
    // The size is tested first, so the first element is read only when there is one.
    if (picked.size() != 1 || !picked.begin()->path) {
        if (PathUserConsole* console = window->getPathUserConsole()) console->reportSplitNeedsOneAnchor();
        return nullptr;
    }
    const PickedVertexPair& v = *picked.begin();
    return makeSimplePathOperationCmd(window, SimplePathOperationFactory::createSplitVertexOperation(*v.path, v.vertex),
                                      1, generate);
}

PCommand* makeJoinVerticesCmd(DozWin* window, int generate) {
    if (!window) return nullptr;
    const auto& picked = window->getPathVertexSelection().getSelectedVertices();
    // Both ends need a path, but it may be the same path, as when the two ends of one line are
    // joined.
    if (picked.size() != 2 || !picked.begin()->path || !std::next(picked.begin())->path) {
        if (PathUserConsole* console = window->getPathUserConsole()) console->reportJoinNeedsTwoAnchors();
        return nullptr;
    }
    // Which anchor comes first follows the order of the pick's container. The factory takes the
    // second vertex before the second path, so the arguments are not in matching pairs.
    const PickedVertexPair& a = *picked.begin();
    const PickedVertexPair& b = *std::next(picked.begin());
    return makeSimplePathOperationCmd(
        window, SimplePathOperationFactory::createJoinVerticesOperation(*a.path, a.vertex, b.vertex, *b.path), 0,
        generate);
}

PCommand* makeSetCuspModeCmd(DozWin* window, int generate) {
    return makeVertexModeCmd(window, &SimplePathOperationFactory::createSetCuspModeOperation, generate);
}

PCommand* makeSetSmoothModeCmd(DozWin* window, int generate) {
    return makeVertexModeCmd(window, &SimplePathOperationFactory::createSetSmoothModeOperation, generate);
}

PCommand* makeSetSymmetricModeCmd(DozWin* window, int generate) {
    return makeVertexModeCmd(window, &SimplePathOperationFactory::createSetSymmetricModeOperation, generate);
}

PCommand* makeSetStraightModeCmd(DozWin* window, int generate) {
    return makeVertexModeCmd(window, &SimplePathOperationFactory::createSetStraightModeOperation, generate);
}

PCommand* makeAddVertexCmd(DozWin* window, int generate) {
    if (!window) return nullptr;
    // The place comes from the pick's current path and position; picked vertices play no part.
    PathSegCurrentPath current = window->getPathVertexSelection().getCurrentPath();
    if (!current.path) return nullptr;
    return makeSimplePathOperationCmd(
        window, SimplePathOperationFactory::createAddVertexAtPositionOperation(*current.path, current.position), 0,
        generate);
}

// Works in two passes: the first sums the anchors, the second gives each of them the same average
// point and the mode. Anchors at (0,0), (10,4) and (20,2) average to (10,2), and mode 3 puts all
// three there.
PCommand* makeAverageVerticesCmd(DozWin* window, unsigned short mode, int generate) {
    if (!window) return nullptr;
    // The result is dropped; the call makes sure that each pick is an anchor its path has, which
    // the unchecked path access below relies on.
    if (!vertexAnchorOperations(window, nullptr)) return nullptr;
    DPoint sum;
    double count = 0;
    const auto& picked = window->getPathVertexSelection().getSelectedVertices();
    for (const PickedVertexPair& v : picked) {
        sum = sum + v.path->getTriple(v.vertex).vertex;
        count += 1;
    }
    // An empty pick gets through the check above with a count of 0; stopping here avoids dividing
    // by it.
    if (std::fabs(count) < 1e-9) return nullptr;
    const DPoint average = sum * (1.0 / count);
    auto meta = std::make_unique<SimplePathMetaOperation>();
    for (const PickedVertexPair& v : picked)
        meta->addOperation(SimplePathOperationFactory::createAverageVertexOperation(*v.path, v.vertex, average, mode));
    return makeSimplePathOperationCmd(window, meta.release(), 0, generate);
}

PCommand* makeMoveSelectedVerticesCmd(DozWin* window, const DVector& by, int generate) {
    if (!window) return nullptr;
    const auto& picked = window->getPathVertexSelection().getSelectedVertices();
    if (picked.empty()) return nullptr;
    auto meta = std::make_unique<SimplePathMetaOperation>();
    // A picked anchor takes its direction points along: they add nothing of
    // their own.
    for (const PickedVertexPair& v : picked) {
        int previous = -1, next = -1;
        SimplePathVertexTriple triple;
        // One pick whose vertex is missing refuses the whole move, so the picked shape is not
        // pulled apart.
        if (!v.path || v.path->getVertexInfo(v.vertex, previous, triple, next) != 0) return nullptr;
        // Looks for the anchor of the same vertex in the pick. With both picked and a move of
        // (5,0), a second operation would shift the direction point by 10; a direction point
        // picked without its anchor still moves by itself.
        if (v.part != SPT_Vertex && picked.count(PickedVertexPair(v.vertex, v.path.get(), SPT_Vertex))) continue;
        meta->addOperation(
            SimplePathOperationFactory::createMoveSelectedVerticesOperation(*v.path, v.vertex, by, v.part));
    }
    return makeSimplePathOperationCmd(window, meta.release(), 0, generate);
}

// Averaging and moving are not reached from here, since they need a mode or a displacement that an
// id does not carry.
PCommand* makeVertexMenuCmd(DozWin* window, int id, int generate) {
    switch (id) {
    case 1014: return makeDeleteSelectedVerticesCmd(window, generate);
    case 1015: return makeSplitVertexCmd(window, generate);
    case 1016: return makeJoinVerticesCmd(window, generate);
    case 1017: return makeSetSymmetricModeCmd(window, generate);
    case 1018: return makeSetSmoothModeCmd(window, generate);
    case 1019: return makeSetCuspModeCmd(window, generate);
    case 32789: return makeSetStraightModeCmd(window, generate);
    case 1020: return makeAddVertexCmd(window, generate);
    case 1093: return makeDeleteSelectedWavesCmd(window, generate);
    case 1095: return makeDeleteAllWavesCmd(window, generate);
    default: return nullptr;
    }
}

}  // namespace editcmds
