// A closed square outline for tests that build a design by hand: corners
// from (x, y) to (x + side, y + side), each a plain corner point.
#pragma once
#include "wendle/wendle.h"
#include <memory>

inline std::unique_ptr<SimplePath> closedSquarePath(double x, double y, double side) {
    auto p = std::make_unique<SimplePath>();
    for (DPoint v : {DPoint(x, y), DPoint(x + side, y), DPoint(x + side, y + side), DPoint(x, y + side)})
        p->addTriple(SimplePathVertexTriple(v, v, v));
    p->setClosed(1);
    return p;
}
