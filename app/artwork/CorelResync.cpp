#include "artwork/CorelResync.h"
#include "orrimet/PBezier.h"

namespace {

constexpr double kNoLength = 0.000001;

DPoint point(const CorelPoint& p) { return DPoint(p.x, p.y); }

// The path's cubic pieces in order, the closing one last.
std::vector<PBezier> pieces(const SimplePath& path) {
    std::vector<SimplePathLocationTriple> triples;
    path.getLocationTripleList(triples);
    if (path.isClosedSimplePath() && !triples.empty()) triples.push_back(triples.front());
    std::vector<PBezier> out;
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
            nodes.front().inHandle = nodes.back().inHandle;
            nodes.pop_back();
        }
        for (const CorelNode& n : nodes) {
            const DPoint in = point(n.inHandle), v = point(n.position), o = point(n.outHandle);
            path->addTriple(SimplePathVertexTriple(in, v, o, SimplePathVertexTriple::inferTripleMode(in, v, o)));
        }
        path->setClosed(sub.closed ? 1 : 0);
        out.push_back(std::move(path));
    }
    return out;
}

SimplePathPosition makePathPosition(const SimplePath& path, int index, double parameter) {
    if (path.numTriples() == 1) return SimplePathPosition(0, 0);
    return SimplePathPosition(index, parameter);
}

double relativeLengthOfPosition(const SimplePath& path, const SimplePathPosition& position) {
    const std::vector<PBezier> list = pieces(path);
    const double total = totalLength(list);
    if (total < kNoLength) return 0;
    const int k = position.index;
    // The pieces' array has one entry more than pieces.
    if (k < 0 || k >= static_cast<int>(list.size()) + 1) return k < 0 ? 0 : 1;
    double before = 0;
    for (int i = 0; i < k && i < static_cast<int>(list.size()); ++i) before += list[static_cast<size_t>(i)].length();
    if (k < static_cast<int>(list.size())) before += list[static_cast<size_t>(k)].length(position.t);
    return before / total;
}

SimplePathPosition positionAtRelativeLength(const SimplePath& path, double fraction) {
    const std::vector<PBezier> list = pieces(path);
    const double total = totalLength(list);
    if (total < kNoLength || list.empty()) return makePathPosition(path, 0, 0);
    const double target = total * fraction;
    double walked = 0;
    int index = static_cast<int>(list.size());
    double parameter = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const double l = list[i].length();
        if (walked + l > target) {
            index = static_cast<int>(i);
            parameter = list[i].findNextPos(0.0, target - walked);
            break;
        }
        walked += l;
    }
    return makePathPosition(path, index, parameter);
}

int typeHasStart(int type) { return listed(std::begin(kNoStart), std::end(kNoStart), type) ? 0 : 1; }

int typeHasStop(int type) { return listed(std::begin(kNoStop), std::end(kNoStop), type) ? 0 : 1; }
