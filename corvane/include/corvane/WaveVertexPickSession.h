// The drag of one vertex of a wave line (of a wave fill or of a dog stitch):
// once the pointer went three pixels from the press, the release makes the
// stitch type's wave action carrying the vertex operation.
#pragma once
#include "corvane/StitchClientBasePickSession.h"
#include "rastock/ClientActions.h"
#include <memory>

class CORVANE_API WaveVertexPickSession : public StitchClientBasePickSession {
public:
    // The wave line is not owned; the transform is copied.
    WaveVertexPickSession(ClientActionClass action, const XFSimplePathTransform& transform, SimplePath& wavePath,
                          int vertex, double pixelSize, const DPoint& press, const SCStringId& id);
    ~WaveVertexPickSession() override;
    // Shift snaps for this move; Ctrl makes the vertex a cusp from now on.
    void handleEvent(const StitchClientEvent& event, const StitchClientPath& path) override;
    // The dragged vertex with its handles.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    // The wave action; null unless the drag reached three pixels.
    StitchClientBaseAction* createAction() const override;
    // The id given at construction.
    SCStringId getDisplayId() const override { return id_; }

    int isMoved() const { return moved_; }
    const SimplePathVertexPickContext& getContext() const { return *context_; }
    SimplePath& getWavePath() const { return wavePath_; }
    ClientActionClass getActionClass() const { return action_; }

private:
    ClientActionClass action_;
    SimplePath& wavePath_;
    double threshold_;
    DPoint start_;
    XFSimplePathTransform transform_;
    std::unique_ptr<SimplePathVertexPickContext> context_;
    SCStringId id_;
    int moved_ = 0;
};
