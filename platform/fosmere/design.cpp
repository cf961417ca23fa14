#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include <algorithm>

GenericSegment::~GenericSegment() = default;

// ---- path segments and their change mementos ----
// The segment's state before one change of its simple paths.
class PathSeg::ChangeMemento : public PathDesign::Memento {
public:
    ChangeMemento(PathSeg* seg, PathSegDesign* design) : seg_(seg), design_(design) {}
    PathSeg* seg_;
    PathSegDesign* design_;
    PathSeg::SimplePathList paths_;
    int outOfDate_ = 0;
    int hasExtent_ = 0;
    DPoint min_;
    DPoint max_;
};

namespace {
class NullPathMemento : public PathDesign::Memento {
public:
    int isNull() const override { return 1; }
};
}  // namespace

PathSeg::~PathSeg() = default;

void PathSeg::addSimplePath(SimplePath* path) {
    if (!path || paths_.contains(path)) return;
    paths_.add(path);
    recomputeExtent();
}

int PathSeg::getExtent(DPoint& min, DPoint& max) const {
    if (!hasExtent_) return 0;
    min = min_;
    max = max_;
    return 1;
}

void PathSeg::recomputeExtent() {
    hasExtent_ = 0;
    for (const auto& p : paths_) {
        DPoint lo, hi;
        if (!p->getMinMax(lo, hi)) continue;
        if (!hasExtent_) {
            min_ = lo;
            max_ = hi;
            hasExtent_ = 1;
            continue;
        }
        min_ = DPoint(std::min(min_.x, lo.x), std::min(min_.y, lo.y));
        max_ = DPoint(std::max(max_.x, hi.x), std::max(max_.y, hi.y));
    }
}

PathDesign::Memento* PathSeg::notifySimplePathsChanged(PathSegDesign& design, const SimplePathList& paths,
                                                       const SimplePathChangeInstruction& instruction) {
    if (paths.isEmpty()) return new NullPathMemento;
    auto* m = new ChangeMemento(this, &design);
    m->paths_ = paths_;
    m->outOfDate_ = isOutOfDate();
    m->hasExtent_ = hasExtent_;
    m->min_ = min_;
    m->max_ = max_;
    for (const auto& p : paths) {
        if (!p.get()) continue;
        switch (instruction.getKind()) {
        case SimplePathChangeInstruction::Added:
            if (!paths_.contains(p)) paths_.add(p);
            break;
        case SimplePathChangeInstruction::Removed: paths_.removeValue(p); break;
        case SimplePathChangeInstruction::Modified: break;
        }
    }
    recomputeExtent();
    setOutOfDate(1);
    design.pathSegChanged(this);
    return m;
}

int PathSeg::undoSimplePathsChanged(PathDesign::Memento* memento) {
    auto* m = dynamic_cast<ChangeMemento*>(memento);
    if (!m || m->seg_ != this) return 1;
    // The extent as it was notified then, not as the paths are now: the
    // caller may put the paths' geometry back before or after this.
    paths_ = m->paths_;
    hasExtent_ = m->hasExtent_;
    min_ = m->min_;
    max_ = m->max_;
    setOutOfDate(m->outOfDate_);
    if (m->design_) m->design_->pathSegChanged(this);
    return 0;
}

// ---- designs ----
PDesign::~PDesign() = default;

PathSegDesign::~PathSegDesign() = default;

void PathSegDesign::pathSegChanged(PathSeg*) { ++pathChanges_; }

UnifiedDesign::~UnifiedDesign() = default;
