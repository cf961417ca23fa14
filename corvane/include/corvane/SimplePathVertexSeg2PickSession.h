// The drag of one vertex or handle of a path segment's outline; a drag that
// reached three tolerances becomes one undoable path command.
#pragma once
#include "corvane/Seg2PickSession.h"
#include "wendle/wendle.h"
#include <memory>

class PathSeg;

class CORVANE_API SimplePathVertexSeg2PickSession : public Seg2PickSession {
public:
    // The path lies in the segment; neither is owned. point: the picked
    // part's design point.
    SimplePathVertexSeg2PickSession(PathSeg& segment, SimplePath& path, int vertex, SimplePathTriplePart part,
                                    double tolerance, const DPoint& point);
    ~SimplePathVertexSeg2PickSession() override;
    SimplePathVertexSeg2PickSession(const SimplePathVertexSeg2PickSession&) = delete;
    SimplePathVertexSeg2PickSession& operator=(const SimplePathVertexSeg2PickSession&) = delete;

    // Shift snaps to 45 degrees, Ctrl makes the vertex a cusp.
    void pickerMoved(const Input& input) override;
    // The dragged vertex with its handles and the pieces on either side.
    void xorDraw(GDevice& device) override;
    // A path command, or null outside outline editing or when the drag
    // never reached three tolerances.
    PCommand* createCommand(IDesignWin& window, int regenerate) override;
    // "seg2picksession_sp_id".
    const char* getId() const override { return "seg2picksession_sp_id"; }
    int isMoved() const { return moved_; }

private:
    PathSeg& segment_;
    SimplePath& path_;
    int vertex_;
    double threshold_;
    DPoint start_;
    XFSimplePathTransform transform_;
    std::unique_ptr<SimplePathVertexPickContext> context_;
    int moved_ = 0;
};
