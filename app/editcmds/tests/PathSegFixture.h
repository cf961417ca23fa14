// A design window holding one path segment "p" of the given paths and one
// stitch client, for the tests of commands that cut or reshape its paths.
#pragma once
#include "app/editcmds/tests/EditFixture.h"
#include "rastock/rastock.h"
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace edittest {

// A polygon path with its handles at the thirds of its sides, so a piece's
// parameter runs evenly along it.
inline std::unique_ptr<SimplePath> polygonPath(std::initializer_list<DPoint> points, int closed) {
    const std::vector<DPoint> v(points);
    const size_t n = v.size();
    auto p = std::make_unique<SimplePath>();
    for (size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        p->addTriple({hasPrev ? v[i] + (v[(i + n - 1) % n] - v[i]) * (1.0 / 3) : v[i], v[i],
                      hasNext ? v[i] + (v[(i + 1) % n] - v[i]) * (1.0 / 3) : v[i], 1});
    }
    p->setClosed(closed);
    return p;
}

struct PathSegTestDesign {
    EditFixture f{0};
    PathSeg* seg = nullptr;
    std::vector<SimplePath*> paths;
    GenericStitchClient* client = nullptr;

    explicit PathSegTestDesign(std::vector<std::unique_ptr<SimplePath>> made, int clientType = SCT_Run) {
        seg = new PathSeg;
        seg->setName("p");
        for (auto& p : made) {
            paths.push_back(f.design().adoptSimplePath(std::move(p)));
            seg->addSimplePath(paths.back());
        }
        client = static_cast<GenericStitchClient*>(
            f.design().adoptStitchClient(std::make_unique<GenericStitchClient>(clientType)));
        seg->addStitchClient(client);
        f.w->insertSegment(seg, 0, 0);
    }
    // The segment's paths, each as its anchors ("x,y ..." with " |" when
    // closed), separated by "; ".
    std::string outline() const {
        std::ostringstream o;
        int k = 0;
        for (const auto& p : seg->getSimplePaths()) {
            o << (k++ ? "; " : "");
            for (int i = 0; i < p->numTriples(); ++i)
                o << (i ? " " : "") << p->getTriple(i).vertex.x << "," << p->getTriple(i).vertex.y;
            if (p->isClosedSimplePath()) o << " |";
        }
        return o.str();
    }
    // The paths with every triple, to compare exactly.
    std::vector<SimplePath> state() const {
        std::vector<SimplePath> r;
        for (const auto& p : seg->getSimplePaths()) r.push_back(*p);
        return r;
    }
};

}  // namespace edittest
