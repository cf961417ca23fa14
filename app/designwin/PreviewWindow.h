// The base of the small zoomable windows that show a design beside its
// design window: a view window in design coordinates mapped onto the client
// area by a scale and a pan offset, fitted on set-up and on resize, zoomed by
// 1.5 with Ctrl-click (out with Ctrl+Shift), panned by dragging, zoomed to
// what the design window shows on a double-click and fitted again on a
// right-click. The subclass gives the content's extent and draws it.
#pragma once
#include "besko/geometry.h"
#include "fosmere/fosmere.h"
#include "kestrow/GRect.h"
#include "kestrow/PWindowObject.h"
#include <memory>

class GDevice;
class GMemoryDevice;

class PreviewWindow : public PWindow, public PObserver {
public:
    // The cursor the view shows.
    enum Cursor { HandCursor, ZoomInCursor, ZoomOutCursor, ArrowCursor };

    // 320 x 240, centred on the parent.
    PreviewWindow(PWindowObject* parent, const PString& title);
    ~PreviewWindow() override;
    const char* getClassName() const override { return "PreviewWindow"; }
    // Fits the view and renders the picture.
    int setupWindow() override;
    int resizeEvent(PEvent& e) override;
    // Keys choose the cursor; mouse moves drag; double-clicks zoom to what
    // the design window shows.
    int processEvent(PEvent& e) override;
    int mouseLDownEvent(PEvent& e) override;
    int mouseLUpEvent(PEvent& e) override;
    int mouseRUpEvent(PEvent& e) override;
    // Forgets the design window's link to this preview.
    int destroyEvent(PEvent& e) override;

    // The rectangle to fit (left smallest x, top smallest y); the base's is
    // empty.
    virtual GRect getContentExtent();
    // Puts the view window's centre on the client rectangle's centre.
    virtual void centreView();
    // The view window from the client rectangle, offset and scale; nothing
    // for a scale of zero.
    virtual void computeViewWindow();
    // Draws the content on the picture's device, whose window is the view
    // window; the base draws nothing.
    virtual void drawContent(GDevice& dc) { (void)dc; }
    // Forgets the design window's link and closes.
    virtual void closePreview();
    // Where the view is drawn: the client area.
    virtual GRect getClientRect();

    void setFitOnResize(int on) { fitOnResize_ = on ? 1 : 0; }
    int getFitOnResize() const { return fitOnResize_; }
    // Fits the content with 5 pixels to spare on each side.
    void fitView();
    // Builds the picture again (keepPicture 0: the client area's size in
    // the design window canvas's background; nothing without a design window
    // and its canvas) or keeps it, draws the content over it through the
    // view window, then repaints. Each render is recorded ("preview",
    // "renderOffscreen").
    void renderOffscreen(int keepPicture);
    // The picture the paint copies to the window; null before the first
    // render and without a design window.
    const GMemoryDevice* getPicture() const { return picture_.get(); }
    // The picture (following the pointer while the view is dragged), then,
    // unless dragging, the context is left mapped to the view window with a
    // white inverting pen for the frame a subclass draws.
    int paintEvent(PEvent& e) override;

    double getScale() const { return scale_; }
    const DPoint& getPanOffset() const { return panOffset_; }
    // The view window: left, bottom (smallest y), right, top (largest y).
    GRect getViewWindow() const { return GRect(viewXMin_, viewYMin_, viewXMax_, viewYMax_); }
    int isPanning() const { return panning_; }
    Cursor getCurrentCursor() const { return currentCursor_; }

protected:
    // The view the design window parent shows; false without one.
    bool parentView(GRect& view);
    // For a preview that places its content itself: the view window (design
    // units), the scale (pixels per design unit) and the pan offset (the
    // design origin's pixel).
    void setView(const GRect& view, double scale, const DPoint& panOffset) {
        viewXMin_ = view.left;
        viewYMin_ = view.top;
        viewXMax_ = view.right;
        viewYMax_ = view.bottom;
        scale_ = scale;
        panOffset_ = panOffset;
    }

private:
    void zoomBy(double factor);
    // Shows the rectangle whole (margin pixels to spare), centred.
    void showView(double left, double bottom, double right, double top, double margin);

    int fitOnResize_ = 1;
    double viewXMin_ = 0, viewYMax_ = 0, viewXMax_ = 0, viewYMin_ = 0;
    int panning_ = 0;
    DPoint panOffset_;
    double scale_ = 1.0;
    GPoint dragStart_;
    GPoint dragCurrent_;
    Cursor currentCursor_ = HandCursor;
    std::unique_ptr<GMemoryDevice> picture_;
};
