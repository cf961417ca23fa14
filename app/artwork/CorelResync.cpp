/*
 * Replaces a path segment's outline with the one in a shape record and moves the places its stitch
 * clients hold onto it. updateSegmentFromShape drives the work: it takes the old outline and
 * copies of the clients, assigns the new paths, then moves the places in two passes. The first
 * pass keeps path, vertex and parameter through SimplePathRemapChangeInstruction. The second, for
 * the first client alone, works from the old geometry, by share of arc length or by nearest point,
 * and overrides the first. It needs both outlines, so the old state has to be read before the
 * assignment.
 */
#include "artwork/CorelResync.h"
#include "besko/angles.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "orrimet/PBezier.h"
#include "rastock/rastock.h"

namespace {

// A path shorter than this counts as having no length; the test also keeps
// relativeLengthOfPosition from dividing by zero.
constexpr double kNoLength = 0.000001;

DPoint point(const CorelPoint& p) { return DPoint(p.x, p.y); }

// The path's cubic pieces in order, the closing one last.
std::vector<PBezier> pieces(const SimplePath& path) {
    std::vector<SimplePathLocationTriple> triples;
    path.getLocationTripleList(triples);
    // Repeating the first vertex at the end makes the closing piece: 4 vertices give 4 pieces when
    // closed and 3 when open.
    if (path.isClosedSimplePath() && !triples.empty()) triples.push_back(triples.front());
    std::vector<PBezier> out;
    // Written as i + 1 < size() because size() - 1 would wrap around on an empty list. Piece i
    // starts at vertex i, so a place's index is also the number of its piece.
    for (size_t i = 0; i + 1 < triples.size(); ++i)
        out.emplace_back(triples[i].vertex, triples[i].out, triples[i + 1].in, triples[i + 1].vertex);
    return out;
}

double totalLength(const std::vector<PBezier>& list) {
    double total = 0;
    for (const PBezier& b : list) total += b.length();
    return total;
}

// Stitch types that lose their start, their stop, or both when the outline
// changes (0 Manual, 19 Artwork, 42 Line and 43 Region Carving lose both).
constexpr int kNoStart[] = {0, 19, 42, 43};
// Holds the start list and five more, so a type such as 47 keeps its start but loses its stop.
constexpr int kNoStop[] = {0, 19, 42, 43, 47, 51, 52, 54, 56};

bool listed(const int* begin, const int* end, int type) {
    for (const int* p = begin; p != end; ++p)
        if (*p == type) return true;
    return false;
}

}  // namespace

std::vector<std::unique_ptr<SimplePath>> shapeToSimplePaths(const CorelShape& record) {
    std::vector<std::unique_ptr<SimplePath>> out;
    for (const CorelSubPath& sub : record.subPaths) {
        auto path = std::make_unique<SimplePath>();
        std::vector<CorelNode> nodes = sub.nodes;
        // Our closed paths close themselves: the repeated first node goes,
        // its incoming handle moving to the first.
        if (sub.closed && nodes.size() > 1 && nodes.back().position.x == nodes.front().position.x &&
            nodes.back().position.y == nodes.front().position.y) {
            // This handle shapes the closing piece that pieces() builds from the last vertex to
            // the first; without it that piece would bend differently. A square given as 5 nodes
            // ends up with 4.
            nodes.front().inHandle = nodes.back().inHandle;
            nodes.pop_back();
        }
        for (const CorelNode& n : nodes) {
            const DPoint in = point(n.inHandle), v = point(n.position), o = point(n.outHandle);
            path->addTriple(SimplePathVertexTriple(in, v, o, SimplePathVertexTriple::inferTripleMode(in, v, o)));
        }
        path->setClosed(sub.closed ? 1 : 0);
        // One path comes out per subpath, even for one without nodes, so path indices follow the
        // record's subpath order.
        out.push_back(std::move(path));
    }
    return out;
}

SimplePathPosition makePathPosition(const SimplePath& path, int index, double parameter) {
    if (path.numTriples() == 1) return SimplePathPosition(0, 0);
    return SimplePathPosition(index, parameter);
}

// Adds the pieces before the place and the part of its own piece up to the parameter. With pieces
// of length 10 and 30, a place 15 along the second gives (10 + 15) / 40 = 0.625.
double relativeLengthOfPosition(const SimplePath& path, const SimplePathPosition& position) {
    const std::vector<PBezier> list = pieces(path);
    const double total = totalLength(list);
    if (total < kNoLength) return 0;
    const int k = position.index;
    // The pieces' array has one entry more than pieces.
    if (k < 0 || k >= static_cast<int>(list.size()) + 1) return k < 0 ? 0 : 1;
    double before = 0;
    for (int i = 0; i < k && i < static_cast<int>(list.size()); ++i) before += list[static_cast<size_t>(i)].length();
    // An index equal to the number of pieces is the end vertex: the loop has then added every
    // piece and there is none left to measure.
    if (k < static_cast<int>(list.size())) before += list[static_cast<size_t>(k)].length(position.t);
    return before / total;
}

SimplePathPosition positionAtRelativeLength(const SimplePath& path, double fraction) {
    const std::vector<PBezier> list = pieces(path);
    const double total = totalLength(list);
    if (total < kNoLength || list.empty()) return makePathPosition(path, 0, 0);
    const double target = total * fraction;
    double walked = 0;
    // Stands for the end vertex, and remains when no piece passes the target, as with fraction 1.
    int index = static_cast<int>(list.size());
    double parameter = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const double l = list[i].length();
        // Strictly greater, so a target exactly on a joint goes to the start of the next piece and
        // pieces of no length are passed over. With 10 and 30, the fraction 0.25 gives index 1.
        if (walked + l > target) {
            index = static_cast<int>(i);
            parameter = list[i].findNextPos(0.0, target - walked);
            break;
        }
        walked += l;
    }
    return makePathPosition(path, index, parameter);
}

// A type outside the lists answers 1, and so does the -1 that segmentTypeOfClient gives for a
// client type without a rule; such a segment keeps both start and stop.
int typeHasStart(int type) { return listed(std::begin(kNoStart), std::end(kNoStart), type) ? 0 : 1; }

int typeHasStop(int type) { return listed(std::begin(kNoStop), std::end(kNoStop), type) ? 0 : 1; }

SimplePathRemapChangeInstruction::SimplePathRemapChangeInstruction(
    const PList<PHashablePointer<SimplePath>>& oldPaths, const PList<PHashablePointer<SimplePath>>& newPaths) {
    // Both lists end up equally long, which lets remapPosition check an index against old_ and
    // then read new_ with it.
    for (int i = 0; i < oldPaths.length() && i < newPaths.length(); ++i) {
        old_.add(oldPaths[i]);
        new_.add(newPaths[i]);
    }
}

int SimplePathRemapChangeInstruction::remapPosition(StitchClientPathPosition& position) const {
    // A place names its path by its index in the client's outline, which
    // was the old path list.
    if (!position.isValid()) return 3;
    const int index = position.getIndex();
    if (index >= old_.length()) return 2;
    // The position inside the path goes over unchanged, with no regard to length, unlike in
    // carryPosition.
    position = StitchClientPathPosition(new_.find(new_[index]), position.getPosition());
    return 1;
}

int simplePathIndexOf(const StitchClientPath& path, const StitchClientPathPosition& position) {
    const int index = position.getIndex();
    return position.isValid() && index < path.getNumPaths() ? index : -1;
}

const SimplePath* simplePathAt(const StitchClientPath& path, int index) { return path.getPath(index); }

int segmentTypeOfClient(int clientType) {
    // A pair added here also decides which branch of updateSegmentFromShape runs and what
    // typeHasStart and typeHasStop answer for the client.
    static constexpr std::pair<int, int> kTypes[] = {
        {SCT_Tatami, 7}, {SCT_ComplexFill, 9},       {SCT_Artwork, 19}, {13, 0}, {11, 42}, {10, 43}, {17, 47}, {21, 51},
        {22, 52},        {SCT_ComplexSequinFill, 54}};
    for (const auto& [client, segment] : kTypes)
        if (client == clientType) return segment;
    return -1;
}

namespace {

// The place at the same share of the length on the new outline's path of
// the same index; false when either outline lacks that path.
bool carryPosition(const StitchClientPath& oldPath, const StitchClientPath& newPath,
                   const StitchClientPathPosition& from, StitchClientPathPosition& to) {
    const int index = simplePathIndexOf(oldPath, from);
    const SimplePath* before = simplePathAt(oldPath, index);
    const SimplePath* after = simplePathAt(newPath, index);
    // An invalid place arrives here as index -1, so this relies on getPath answering null for it.
    // The target place is left as it was.
    if (!before || !after) return false;
    to = StitchClientPathPosition(
        index, positionAtRelativeLength(*after, relativeLengthOfPosition(*before, from.getPosition())));
    return true;
}

// Takes a free point across: to its nearest place on the old outline, to the same share of the new
// one, and back to a point. The result therefore lies on the new outline even if the old point lay
// off the old one.
bool carryPoint(const StitchClientPath& oldPath, const StitchClientPath& newPath, const DPoint& from, DPoint& to) {
    StitchClientPathPosition there, here;
    return oldPath.getNearestPosition(from, there) == 0 && carryPosition(oldPath, newPath, there, here) &&
           newPath.locatePosition(here, to) == 0;
}

}  // namespace

void remapComplexFillAngleLine(GenericStitchClient& client, const StitchClientPath& newPath,
                               const StitchClientPath& oldPath) {
    // Read as places on the old outline, so the client must still hold its old line when this is
    // called.
    const StitchClientPathPosition east = client.getFillLineEast().getPos(), west = client.getFillLineWest().getPos();
    DPoint a, b;
    // Needs the old outline only, so the angle is set even when the ends cannot be carried over.
    const bool located = oldPath.locatePosition(east, a) == 0 && oldPath.locatePosition(west, b) == 0;
    StitchClientPathPosition newEast, newWest;
    if (carryPosition(oldPath, newPath, east, newEast) && carryPosition(oldPath, newPath, west, newWest))
        client.setFillLine(StitchClientGenericPoint(newEast), StitchClientGenericPoint(newWest));
    // The fill keeps the old line's direction against the horizontal.
    if (located) client.setFillAngle(angleRad(a, b, DPoint(b.x + 20, b.y)));
}

void remapTatamiAngleLines(const GenericStitchClient& oldClient, GenericStitchClient& client,
                           const StitchClientPath& oldPath, const StitchClientPath& newPath) {
    const std::vector<StitchClientAngleLine> old = oldClient.getAngleLines();
    std::vector<StitchClientAngleLine> carried;
    if (oldPath.getNumPaths() == newPath.getNumPaths())
        for (const StitchClientAngleLine& line : old) {
            // Both ends must carry over; a line that loses one is dropped, so the result can be
            // shorter than the old list.
            StitchClientAngleLine moved;
            if (carryPoint(oldPath, newPath, line.east, moved.east) &&
                carryPoint(oldPath, newPath, line.west, moved.west))
                carried.push_back(moved);
        }
    // Set even when empty, so that no line placed for the old outline stays behind.
    client.setAngleLines(carried);
}

int updateSegmentFromShape(UnifiedDesign& design, PathSeg& segment, const CorelShape& record, int32_t colour,
                           int filled, StitchClientBase*& first) {
    // Must come before the assignment, after which the segment answers with its new outline.
    const std::unique_ptr<StitchClientPath> oldPath = segment.getStitchClientPath();
    const PathSeg::SimplePathList oldPaths = segment.getMemberSimplePaths();
    // Set ahead of the early returns, so the caller receives the first client even when the answer
    // is 1.
    first = segment.getClient(0).get();
    // The clients as they were, to read the old places from.
    std::vector<std::unique_ptr<GenericStitchClient>> before;
    // One entry per client, null for one of another class, so the indices match the segment's.
    for (int i = 0; i < segment.getNumClients(); ++i) {
        auto* generic = dynamic_cast<GenericStitchClient*>(segment.getClient(i).get());
        before.push_back(generic ? std::make_unique<GenericStitchClient>(*generic) : nullptr);
    }

    std::vector<std::unique_ptr<SimplePath>> made = shapeToSimplePaths(record);
    // A record without subpaths is refused before the segment is touched.
    if (made.empty()) return 1;
    PathSeg::SimplePathList newPaths;
    for (auto& p : made) newPaths.add(p.get());
    // The old outline stays whole unless the new one is taken.
    if (PathSegUtilities::assignSimplePathRefSet(segment, newPaths) != 0) return 1;
    // Until the assignment succeeds the paths belong to this function, and a refusal deletes them
    // on return. Moving the owners does not change the addresses that newPaths holds.
    for (auto& p : made) design.adoptSimplePath(std::move(p));
    segment.markStitchesOutOfDate(1, 0);
    const std::unique_ptr<StitchClientPath> newPath = segment.getStitchClientPath();

    // Every client's places move by path onto the new outline.
    const SimplePathRemapChangeInstruction remap(oldPaths, newPaths);
    for (int i = 0; i < segment.getNumClients(); ++i) {
        auto* generic = dynamic_cast<GenericStitchClient*>(segment.getClient(i).get());
        if (!generic) continue;
        StitchClientPathPosition entry = generic->getEntryGenericPoint().getPos();
        StitchClientPathPosition exit = generic->getExitGenericPoint().getPos();
        StitchClientPathPosition east = generic->getFillLineEast().getPos();
        StitchClientPathPosition west = generic->getFillLineWest().getPos();
        // The answers can be ignored: on 2 or 3 the place is unchanged, and writing it back keeps
        // it so.
        remap.remapPosition(entry);
        remap.remapPosition(exit);
        remap.remapPosition(east);
        remap.remapPosition(west);
        generic->setEntry(StitchClientGenericPoint(entry), generic->getEntryPoint(), generic->getEntryOffset());
        generic->setExit(StitchClientGenericPoint(exit), generic->getExitPoint(), generic->getExitOffset());
        generic->setFillLine(StitchClientGenericPoint(east), StitchClientGenericPoint(west));
    }
    // The outline is already taken here, so having nothing more to carry still counts as success.
    if (!newPath || !oldPath || !first) return 0;

    auto* client = dynamic_cast<GenericStitchClient*>(first);
    const GenericStitchClient* old = before.empty() ? nullptr : before.front().get();
    if (!client || !old) return 0;
    // The nearest places of the new outline to the old start and stop.
    StitchClientPathPosition startPos, stopPos;
    DPoint start = old->getEntryPoint(), stop = old->getExitPoint();
    // locatePosition replaces the old point by the one on the new outline, so the place and the
    // point given to setEntry agree.
    const bool startFound = newPath->getNearestPosition(old->getEntryPoint(), startPos) == 0 &&
                            newPath->locatePosition(startPos, start) == 0;
    const bool stopFound =
        newPath->getNearestPosition(old->getExitPoint(), stopPos) == 0 && newPath->locatePosition(stopPos, stop) == 0;

    const int type = segmentTypeOfClient(client->getClientType());
    if (type == 19 && filled) {
        StitchClientQuery_GetColours::Result colours;
        // Only the low 24 bits are kept; the cast to unsigned comes first so that a negative
        // colour masks cleanly, -1 giving 0xFFFFFF.
        colours.colour[1] = static_cast<uint32_t>(colour) & 0xFFFFFF;
        colours.present[1] = 1;
        client->setColours(colours);
    } else if (type == 9) {
        GenericStitchClient oldFill(*old);
        // Puts the old places back over those the loop above remapped, because
        // remapComplexFillAngleLine measures the client's line on the old outline.
        client->setFillLine(oldFill.getFillLineEast(), oldFill.getFillLineWest());
        remapComplexFillAngleLine(*client, *newPath, *oldPath);
    } else if (type == 7) {
        remapTatamiAngleLines(*old, *client, *oldPath, *newPath);
    } else if (type == 51 || type == 56) {
        if (SimplePath* p =
                segment.getMemberSimplePaths().isEmpty() ? nullptr : segment.getMemberSimplePaths()[0].get())
            p->setClosed(1);
    }
    segment.resetBoxform();
    // For a type that loses its start, or when no near place was found, the place from the loop
    // above stands. Type 47 gets its nearest start here, while its stop stays where the loop put
    // it.
    if (typeHasStart(type) && startFound) client->setEntry(StitchClientGenericPoint(startPos), start);
    if (typeHasStop(type) && stopFound) client->setExit(StitchClientGenericPoint(stopPos), stop);
    return 0;
}
