#include "jorlane/StitchClient.h"
#include <limits>

StitchClientMemento::~StitchClientMemento() = default;
StitchClientBaseAction::~StitchClientBaseAction() = default;
StitchClientQuery::~StitchClientQuery() = default;

int StitchClientPath::getNearestPosition(const DPoint& point, StitchClientPathPosition& pos) const {
    pos = StitchClientPathPosition();
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < getNumPaths(); ++i) {
        if (!paths_[size_t(i)]) continue;
        SimplePathPosition p;
        DPoint closest;
        double d = paths_[size_t(i)]->findClosestPosition(point, p, closest);
        if (d >= 0 && d < best) {
            best = d;
            pos = StitchClientPathPosition(i, p);
        }
    }
    return pos.isValid() ? 0 : 1;
}

int StitchClientPath::locatePosition(const StitchClientPathPosition& pos, DPoint& out) const {
    const SimplePath* p = getPath(pos.getIndex());
    return p ? p->locatePosition(pos.getPosition(), out) : 1;
}
