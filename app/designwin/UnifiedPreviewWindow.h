// The global view of a design window: the whole design and, as a frame, the
// part the design window shows. It observes the design and renders its
// picture again when segments change.
#pragma once
#include "designwin/PreviewWindow.h"

class UnifiedDesign;

class UnifiedPreviewWindow : public PreviewWindow {
public:
    // The design is the parent's; not owned.
    UnifiedPreviewWindow(PWindowObject* parent, const PString& title, UnifiedDesign* design);
    ~UnifiedPreviewWindow() override;
    const char* getClassName() const override { return "UnifiedPreviewWindow"; }
    // Observes the design of a unified parent, then fits.
    int setupWindow() override;
    // Stops observing once the window may close.
    int canClose() override;
    // The design's box, or at least (0, 0) to (640, 480) without one.
    GRect getContentExtent() override;
    // The design's stitches in their threads' colours.
    void drawContent(GDevice& dc) override;
    // The picture, then the parent's view as an inverted frame, except while
    // panning.
    int paintEvent(PEvent& e) override;
    // Segment changes (258 to 271 but 262, 263, 264 and 267) render again.
    void update(PSubject* subject, const PUpdateMessage& message) override;
    PString getObserverName() override { return "UnifiedPreviewWindow"; }

private:
    void detach();
    UnifiedDesign* design_;  // not owned
    bool attached_ = false;
};
