// The base of the design windows: a child frame of the main window showing
// one design on its canvas, with a ruler along the left and one along the
// bottom edge. It keeps the view (scale, the visible extent, earlier views,
// the ruler origin) that every layer draws through; the unified design window
// builds on it.
#pragma once
#include "corvane/PToolWin.h"
#include "kestrow/GRect.h"
#include <vector>

class PCanvas;
class PCommandLog;
class PRuler;

class DesignWin : public IDesignWin {
public:
    // unused: kept for the callers' shape; oleContainer goes to the canvas.
    DesignWin(PWindow* parent, const PString& title, int unused = 0, int oleContainer = 0);
    ~DesignWin() override;
    const char* getClassName() const override { return "DesignWin"; }
    // Makes the canvas and the rulers, sets the scale from the screen and
    // puts the design origin at the canvas's top-left corner.
    int setupWindow() override;
    int resizeEvent(PEvent& e) override;

    // True while the window cannot be edited; the base window always can.
    virtual bool isNotEditable() { return false; }
    // Design units per tenth of a millimetre.
    virtual double getUnitFactor() = 0;

    int isUnified() override { return 0; }
    int getCurrentNeedle() override { return currentNeedle_; }
    void setCurrentNeedle(int needle) override { currentNeedle_ = needle; }

    // ---- the frame's parts (null before setupWindow) ----
    PCanvas* getCanvas() const { return canvas_; }
    PCommandLog* getCommandLog() const;
    PRuler* getVertRuler() const { return vertRuler_; }
    PRuler* getHorzRuler() const { return horzRuler_; }
    // 1 metric, 0 inches (from the user's unit preferences when made).
    int getHorzRulerUnits() const { return horzRulerUnits_; }
    int getVertRulerUnits() const { return vertRulerUnits_; }

    // ---- the view ----
    // Design units per screen pixel.
    double getZoomScale() const { return scale_; }
    // left, top, right, bottom; y grows upwards, so top > bottom.
    const float* getViewExtent() const { return extent_; }
    // Completes right and top from left, bottom, the scale and the canvas size.
    void updateViewExtent();
    // A scale of 0 is ignored.
    void setZoom(double scale, double left, double bottom);
    void setViewOrigin(double left, double bottom);
    // Moves by fractions of the view's width and height.
    void panView(double fx, double fy);
    // Fits the rectangle (its top holds the smaller y) into the canvas;
    // answers the view before, as (left, bottom, right, top).
    GRect zoomToRect(const GRect& r);
    // Remembers the view, then fits the rectangle.
    void zoomInTo(const GRect& r);
    // Back to the last remembered view, or fits the rectangle when none is.
    void zoomBack(const GRect& r);
    void pushZoomHistory();
    void clearZoomHistory() { zoomHistory_.clear(); }
    size_t getZoomHistoryDepth() const { return zoomHistory_.size(); }
    // "Zoomed n%" in the status line: the view against the design at true size.
    void showZoomPercent();
    // Divides both rulers for the view, relative to the ruler origin.
    void updateRulers();
    GPoint getRulerOrigin() const { return rulerOrigin_; }
    void setRulerOrigin(const GPoint& p);
    // Told after the ruler origin moved.
    virtual void onRulerOriginChanged() {}

    // Tenths of a millimetre one screen pixel is at true size, times the
    // workstation's true-size factor.
    double getScreenPixelSize() const;

    // The canvas's scrollable area reaches this far (tenths of a millimetre)
    // on each side of the design origin.
    static constexpr double kCanvasHalfRange = 10000;
    static constexpr int kRulerSize = 22;

private:
    void viewChanged(bool refreshScroller);
    // Lays the rulers along the left and bottom edges.
    void layoutRulers();

    int currentNeedle_ = 0;
    int oleContainer_;
    std::vector<GRect> zoomHistory_;
    PCanvas* canvas_ = nullptr;  // a child window, freed with the frame
    PRuler* vertRuler_ = nullptr;
    PRuler* horzRuler_ = nullptr;
    int vertRulerUnits_ = 1;
    int horzRulerUnits_ = 1;
    double scale_ = 1.0;
    float extent_[4] = {0, 479, 639, 0};
    GPoint rulerOrigin_{0, 0};
};

// Whether the design window (any IDesignWin) cannot be edited now: a window
// that is no DesignWin can always be edited.
bool isDesignWindowNotEditable(IDesignWin* window);
