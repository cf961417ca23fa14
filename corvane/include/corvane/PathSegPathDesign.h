// The path design of one path segment: the commands that change a segment's
// simple paths apply and revert the change through it.
#pragma once
#include "corvane/corvane_export.h"
#include "wendle/wendle.h"

class PathSeg;
class PathSegDesign;

class CORVANE_API PathSegPathDesign : public PathDesign {
public:
    // Neither the segment nor its design is owned.
    PathSegPathDesign(PathSeg& seg, PathSegDesign& design) : seg_(seg), design_(design) {}
    PathSegPathDesign(const PathSegPathDesign& o) : PathDesign(o), seg_(o.seg_), design_(o.design_) {}
    PathSegPathDesign& operator=(const PathSegPathDesign&) = delete;
    ~PathSegPathDesign() override;

    // The segment's memento of the change; the caller owns it.
    Memento* simplePathsChanged(const PList<PHashablePointer<SimplePath>>& paths,
                                const SimplePathChangeInstruction& instruction) override;
    // Reverts with the segment's memento; a null memento, or one that
    // records nothing, does nothing.
    void undo(Memento* memento) override;

    PathSeg& getPathSeg() const { return seg_; }
    PathSegDesign& getPathSegDesign() const { return design_; }

private:
    PathSeg& seg_;
    PathSegDesign& design_;
};
