// The command session of a path segment's outline vertex: it deletes it.
#pragma once
#include "corvane/Seg2CommandSession.h"

class PathSeg;
class SimplePath;

class CORVANE_API PathSegVertexCommandSession : public Seg2CommandSession {
public:
    // The segment and the path (which holds the vertex) are not owned.
    PathSegVertexCommandSession(PathSeg* segment, SimplePath* path, int vertex)
        : segment_(segment), path_(path), vertex_(vertex) {}
    // Delete.
    void addCommandIds(std::set<Seg2CommandId>& ids) override;
    // Nothing.
    void xorDraw(GDevice& device) override;
    // For Delete in outline editing: a path command deleting the vertex.
    void createCommand(IDesignWin& window, const Seg2CommandId& id, PCommand*& command, void*& second) override;

    SimplePath* getPath() const { return path_; }
    int getVertex() const { return vertex_; }

private:
    PathSeg* segment_;
    SimplePath* path_;
    int vertex_;
};
