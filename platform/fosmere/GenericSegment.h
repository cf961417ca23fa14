// Segments of a design: the common base and the path segment, whose outline
// is a set of simple paths.
#pragma once
#include "besko/PString.h"
#include "wendle/wendle.h"

class PathSegDesign;

class GenericSegment {
public:
    GenericSegment() = default;
    virtual ~GenericSegment();
    GenericSegment(const GenericSegment&) = default;
    GenericSegment& operator=(const GenericSegment&) = default;

    // The position in the design's segment order.
    int getIndex() const { return index_; }
    void setIndex(int i) { index_ = i; }
    const PString& getName() const { return name_; }
    void setName(const PString& name) { name_ = name; }
    // Set while the segment's stitches no longer match its outline.
    int isOutOfDate() const { return outOfDate_; }
    void setOutOfDate(int on) { outOfDate_ = on ? 1 : 0; }

    virtual int isPathSeg() const { return 0; }

private:
    int index_ = 0;
    PString name_;
    int outOfDate_ = 0;
};

// A segment outlined by simple paths. It refers to its paths without owning
// them; whoever made a path keeps it alive while a segment or a memento
// refers to it.
class PathSeg : public GenericSegment {
public:
    typedef PList<PHashablePointer<SimplePath>> SimplePathList;

    PathSeg() = default;
    ~PathSeg() override;

    int isPathSeg() const override { return 1; }
    const SimplePathList& getSimplePaths() const { return paths_; }
    // Set-up: joins a path without a change notification.
    void addSimplePath(SimplePath* path);
    // The box of every path as last notified; 0 when the segment has no
    // vertex.
    int getExtent(DPoint& min, DPoint& max) const;

    // Applies a change of the given paths (see SimplePathChangeInstruction),
    // marks the segment out of date and tells the design. The memento, owned
    // by the caller, puts the segment back exactly as it was; a change that
    // names no path answers a memento whose isNull is nonzero.
    PathDesign::Memento* notifySimplePathsChanged(PathSegDesign& design, const SimplePathList& paths,
                                                  const SimplePathChangeInstruction& instruction);
    // Reverts a change made by notifySimplePathsChanged of this segment.
    // Answers 0 on success, 1 for a memento of another segment or kind.
    int undoSimplePathsChanged(PathDesign::Memento* memento);

private:
    class ChangeMemento;
    void recomputeExtent();

    SimplePathList paths_;
    DPoint min_;
    DPoint max_;
    int hasExtent_ = 0;
};
