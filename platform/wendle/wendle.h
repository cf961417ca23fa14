// Simple paths: the vertex triples of one path segment outline, and the path
// design through which a change of simple paths is applied and reverted.
#pragma once
#include "besko/PHashTable.h"
#include "besko/PList.h"
#include "besko/geometry.h"
#include <vector>

// One vertex with its two handles. Mode 0 smooth, 1 cusp, 2 symmetric.
struct SimplePathVertexTriple {
    DPoint in;
    DPoint vertex;
    DPoint out;
    int mode = 0;

    SimplePathVertexTriple() = default;
    SimplePathVertexTriple(const DPoint& i, const DPoint& v, const DPoint& o, int m = 0)
        : in(i), vertex(v), out(o), mode(m) {}
    explicit SimplePathVertexTriple(const DPoint& v) : in(v), vertex(v), out(v) {}
    bool operator==(const SimplePathVertexTriple& o) const {
        return in == o.in && vertex == o.vertex && out == o.out && mode == o.mode;
    }
    bool operator!=(const SimplePathVertexTriple& o) const { return !(*this == o); }
};

// A path of vertex triples; a closed path joins its last vertex to its first.
// Operations answer 0 on success (the library's Result).
class SimplePath {
public:
    SimplePath() = default;
    explicit SimplePath(const std::vector<SimplePathVertexTriple>& triples, int closed = 0)
        : triples_(triples), closed_(closed) {}

    int numTriples() const { return static_cast<int>(triples_.size()); }
    // The triple at i; i must be within 0 and numTriples() - 1.
    const SimplePathVertexTriple& getTriple(int i) const;
    const std::vector<SimplePathVertexTriple>& getTripleList() const { return triples_; }
    void addTriple(const SimplePathVertexTriple& t) { triples_.push_back(t); }
    int changeTriple(int i, const SimplePathVertexTriple& t);
    int deleteVertex(int i);
    void setClosed(int closed) { closed_ = closed ? 1 : 0; }
    int isClosedSimplePath() const { return closed_; }
    // The box of the vertices and handles; 0 for an empty path.
    int getMinMax(DPoint& min, DPoint& max) const;

    bool operator==(const SimplePath& o) const { return closed_ == o.closed_ && triples_ == o.triples_; }
    bool operator!=(const SimplePath& o) const { return !(*this == o); }

private:
    std::vector<SimplePathVertexTriple> triples_;
    int closed_ = 0;
};

// What happened to the simple paths named in a change notification.
class SimplePathChangeInstruction {
public:
    enum Kind {
        Modified = 0,  // the paths, already in the segment, changed their geometry
        Added = 1,     // the paths join the segment
        Removed = 2,   // the paths leave the segment
    };
    explicit SimplePathChangeInstruction(Kind kind = Modified) : kind_(kind) {}
    Kind getKind() const { return kind_; }

private:
    Kind kind_;
};

// The design of simple paths as the path operations see it: they apply a
// change through it and keep the memento to revert the change.
class PathDesign {
public:
    // Reverts one change. The caller that received it owns it.
    class Memento {
    public:
        virtual ~Memento();
        // Nonzero for a memento that records nothing to revert.
        virtual int isNull() const { return 0; }
    };

    virtual ~PathDesign();
    virtual Memento* simplePathsChanged(const PList<PHashablePointer<SimplePath>>& paths,
                                        const SimplePathChangeInstruction& instruction) = 0;
    virtual void undo(Memento* memento) = 0;
};

// Where path operations report problems to the user: the application
// supplies the console.
class PathUserConsole {
public:
    virtual ~PathUserConsole();
    // Each shows its report to the user.
    virtual void reportOutOfMemory() = 0;
    // Codes: 1 joining a point to itself, 2 joining an anchor already joined,
    // 3 splitting a direction point, 4 slicing failed, 5 unknown, 6 out of
    // memory.
    virtual void reportPathError(unsigned code) = 0;
    virtual void reportSplitNeedsOneAnchor() = 0;
    virtual void reportJoinNeedsTwoAnchors() = 0;
    virtual void reportNothingSelected() = 0;
    virtual void reportAnchorsOnly() = 0;
    virtual void reportArcNeedsOnePoint() = 0;
    virtual void reportArcNeedsTwoPoints() = 0;
};
