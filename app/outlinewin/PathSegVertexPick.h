// What the user picked for editing the vertices of one path segment: the
// segment, the stitch client worked on, the selected vertices (each with the
// simple path holding it) and a current place on one of the segment's paths.
// Forgetting the last selected vertex forgets the segment and client too.
#pragma once
#include "besko/PHashTable.h"
#include "jorlane/StitchClient.h"
#include "wendle/wendle.h"
#include <set>
#include <utility>

class PathSeg;

// A selected vertex: its index in the path, the path, and which point of
// the vertex's triple was picked (the anchor, or one of its direction
// points).
struct PathSegVertex {
    int vertex = -1;
    PHashablePointer<SimplePath> path;
    SimplePathTriplePart part = SPT_Vertex;
    PathSegVertex() = default;
    PathSegVertex(int v, SimplePath* p, SimplePathTriplePart pt = SPT_Vertex) : vertex(v), path(p), part(pt) {}
    bool operator<(const PathSegVertex& o) const {
        if (path.get() != o.path.get()) return std::less<SimplePath*>()(path.get(), o.path.get());
        if (vertex != o.vertex) return vertex < o.vertex;
        return part < o.part;
    }
    bool operator==(const PathSegVertex& o) const { return vertex == o.vertex && path == o.path && part == o.part; }
};

// A simple path and a place on it.
struct PathSegCurrentPath {
    PHashablePointer<SimplePath> path;
    SimplePathPosition position;
};

class PathSegVertexPick {
public:
    PathSegVertexPick() = default;
    PathSegVertexPick(const PathSegVertexPick&) = delete;
    PathSegVertexPick& operator=(const PathSegVertexPick&) = delete;

    // Forgets everything.
    void clear();
    void clearVertices() { vertices_.clear(); }
    // Removes the vertex when selected, selects it otherwise; the last one
    // removed takes the segment and client with it.
    void toggleVertex(const PathSegVertex& v);
    int isVertexSelected(const PathSegVertex& v) const { return vertices_.count(v) ? 1 : 0; }
    const std::set<PathSegVertex>& getSelectedVertices() const { return vertices_; }

    void setPathSeg(PathSeg* seg) { seg_ = seg; }
    PathSeg* getPathSeg() const { return seg_; }
    void setStitchClient(PHashablePointer<StitchClientBase> client) { client_ = client; }
    PHashablePointer<StitchClientBase> getStitchClient() const { return client_; }
    void setCurrentPath(const PathSegCurrentPath& current) { current_ = current; }
    PathSegCurrentPath getCurrentPath() const { return current_; }
    // The current path is forgotten; its position stays.
    void clearCurrentPath() { current_.path = PHashablePointer<SimplePath>(); }

private:
    PathSeg* seg_ = nullptr;  // not owned
    PHashablePointer<StitchClientBase> client_;
    std::set<PathSegVertex> vertices_;
    PathSegCurrentPath current_;
};
