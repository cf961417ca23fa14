// Small outlines and cuts for the curve-cutting tests, the fuzz target's
// checks and the benchmark: straight-sided paths, their even-odd area, and
// the owning list of paths a cut produces.
#pragma once
#include "besko/PHashTable.h"
#include "editcmds/CurvedSlice.h"
#include "wendle/wendle.h"
#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <vector>

namespace curveshapes {

using PathList = std::list<PHashablePointer<SimplePath>>;

// A path through the points with straight spans (handles on the anchors).
inline std::unique_ptr<SimplePath> polyPath(const std::vector<DPoint>& points, bool closed) {
    auto path = std::make_unique<SimplePath>();
    for (const DPoint& p : points) path->addTriple(SimplePathVertexTriple(p, p, p, 1));
    path->setClosed(closed ? 1 : 0);
    return path;
}

// Paths a test owns, handed to the slice as a list.
struct OwnedPaths {
    std::vector<std::unique_ptr<SimplePath>> owned;
    PathList list;
    SimplePath* add(std::unique_ptr<SimplePath> p) {
        owned.push_back(std::move(p));
        list.emplace_back(owned.back().get());
        return owned.back().get();
    }
};

// The paths a slice handed over, freed with the list.
struct ResultPaths {
    PathList list;
    ~ResultPaths() {
        for (auto& p : list) delete p.get();
    }
    int closedCount() const {
        int n = 0;
        for (auto& p : list) n += p->isClosedSimplePath();
        return n;
    }
};

// The points of a path's straight-span polygon (anchors only).
inline std::vector<DPoint> anchorsOf(const SimplePath& path) {
    std::vector<DPoint> out;
    for (const auto& t : path.getTripleList()) out.push_back(t.vertex);
    return out;
}

// Even-odd area of the closed paths' anchor polygons, measured along many
// rows (open paths taken as closed by their closing line when asked).
inline double evenOddArea(const PathList& paths, bool openAsClosed, double top, double bottom, int rows = 4000) {
    std::vector<RealPolyline> polygons;
    for (auto& p : paths)
        if (p->isClosedSimplePath() || openAsClosed) polygons.push_back(anchorsOf(*p));
    return evenOddRowArea(polygons, top, bottom, rows);
}

}  // namespace curveshapes
