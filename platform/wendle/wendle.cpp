#include "wendle/wendle.h"
#include <algorithm>
#include <stdexcept>

const SimplePathVertexTriple& SimplePath::getTriple(int i) const {
    if (i < 0 || i >= numTriples()) throw std::out_of_range("SimplePath::getTriple: no such vertex");
    return triples_[static_cast<size_t>(i)];
}

int SimplePath::changeTriple(int i, const SimplePathVertexTriple& t) {
    if (i < 0 || i >= numTriples()) return 1;
    triples_[static_cast<size_t>(i)] = t;
    return 0;
}

int SimplePath::deleteVertex(int i) {
    if (i < 0 || i >= numTriples()) return 1;
    triples_.erase(triples_.begin() + i);
    return 0;
}

int SimplePath::getMinMax(DPoint& min, DPoint& max) const {
    if (triples_.empty()) return 0;
    min = max = triples_.front().vertex;
    for (const auto& t : triples_) {
        for (const DPoint& p : {t.in, t.vertex, t.out}) {
            min.x = std::min(min.x, p.x);
            min.y = std::min(min.y, p.y);
            max.x = std::max(max.x, p.x);
            max.y = std::max(max.y, p.y);
        }
    }
    return 1;
}

PathDesign::Memento::~Memento() = default;
PathDesign::~PathDesign() = default;

PathUserConsole::~PathUserConsole() = default;
