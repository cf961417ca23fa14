// The base of the design windows: a child frame of the main window showing
// one design on its canvas, with a ruler along the left and one along the
// bottom edge. It keeps the view (scale, the visible extent, earlier views,
// the ruler origin) that every layer draws through; the unified design window
// builds on it.
#pragma once
#include "besko/PSortList.h"
#include "corvane/PToolWin.h"
#include "kestrow/GColor.h"
#include "kestrow/GRect.h"
#include <memory>
#include <vector>

class DesignWinRibbon;
class DrawRibbon;
class GDevice;
class PBackdrop;
class PCButton;
class PCCheck;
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
    // The rulers and the canvas are painted again, the box where the rulers
    // meet is drawn, and the crosshair when the workstation shows it.
    int paintEvent(PEvent& e) override;
    // Draws the view into the canvas's device, mapped to the view extent:
    // the frame's part is the grid while it is on and the guide lines.
    virtual void drawDesign(GDevice& dc, const RECT& area);
    // Focus goes on to the canvas, timers too; pointer moves drive the drags
    // of the ruler origin and of guide lines; a change of the system colours
    // reaches the rulers and the global view; palette news realise the
    // backdrop image's colours.
    int processEvent(PEvent& e) override;
    // Selects the backdrop image's colours into the canvas, in the
    // foreground (1) or the background (0), and repaints the canvas when the
    // screen's colours changed: 1, or 0 without a canvas or an image.
    int realizePalette(int foreground);
    // A press in the box where the rulers meet starts moving the ruler origin.
    int mouseLDownEvent(PEvent& e) override;
    // Ends a drag: the ruler origin stays where it was dropped; a guide line
    // dropped on the window is kept, one dropped outside it is gone.
    int mouseLUpEvent(PEvent& e) override;

    // 1 outline editing, 2 stitch mode, 3 view only; the base window edits
    // outlines.
    int getEditState() const override { return 1; }
    // True while the window cannot be edited; the base window always can.
    virtual bool isNotEditable() { return false; }
    // Design units per tenth of a millimetre.
    virtual double getUnitFactor() = 0;

    int isUnified() override { return 0; }
    // Asks for an angle in degrees (0 to 360): 1 with the angle, 0 when the
    // user cancels (the angle stays as it was).
    int askAngle(double& angle) override;
    int getCurrentNeedle() override { return currentNeedle_; }
    void setCurrentNeedle(int needle) override { currentNeedle_ = needle; }

    // ---- the window's file ----
    // Stores the name of the file the window shows (the title follows once
    // the window keeps one).
    virtual void setFileName(const PString& name) { (void)name; }
    // While set, the next Save asks for a name as Save As does.
    int isUntitled() const { return untitled_; }
    void setUntitled(int on) { untitled_ = on ? 1 : 0; }
    // Brings the caption and the design's figures up to date.
    virtual void updateDesignInfo() {}

    // ---- the frame's parts (null before setupWindow) ----
    PCanvas* getCanvas() const { return canvas_; }
    // The picture behind the design.
    PBackdrop* getBackdrop() const { return backdrop_.get(); }
    // Loads the picture file as the backdrop image and fits the view to it:
    // 1, or 0 without a backdrop or when the picture library answers a
    // failure (its message shown; any negative code it has no message for
    // shows "Unknown error").
    int loadBackdropImage(const PString& path);
    // Shows the message of a backdrop image load's code: 1 when the code is
    // a failure (its message shown), 0 for a success (nothing shown).
    int reportBackdropLoad(int code);
    // Scans an image in as the backdrop: 1, or 0 (cancelled silently, other
    // failures with their message).
    int acquireBackdropImage();
    // Loads the ".dxf" hoop (any case of the extension) and places it: over
    // the image's centre with a ten-pixel margin, else centred on the design
    // without one; then fits the view around it. 1 placed; 0 without a
    // backdrop, for another extension or a file that is not a hoop.
    int loadHoopFrame(const PString& path, int autoHooped);
    // Fits the view around the backdrop image, with a ten-pixel margin
    // widened in each of three passes.
    void fitBackdrop();
    // Marks the design changed by a new backdrop picture or hoop.
    void markBackdropChanged();
    // Design units per stitch unit (1 unless a design says otherwise).
    virtual double getStitchFactor() { return 1.0; }
    // The design's extent: 0, or 1 when it has none (both corners zero).
    virtual int getDesignExtent(DPoint* lo, DPoint* hi);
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
    // A pixel of the canvas (client coordinates) in design units, through
    // the view.
    DPoint deviceToDesign(double x, double y) const;

    // ---- the crosshair ----
    // Nonzero when the workstation shows crosshairs.
    int showsCrosshairs() const;
    // Nonzero once the design is drawn (drawing in slices answers 0 while it
    // runs, and the crosshair then stays where it is).
    virtual int isDrawDone() { return 1; }
    // Lines through the crosshair point across the window in XOR feedback
    // (dark grey), on the device or else a context of the window: drawing
    // twice at the same point removes them. XOR is off afterwards.
    void drawCrosshair(GDevice* dc = nullptr);
    // Lines through the ruler origin across the window, as the crosshair.
    void drawRulerOriginCross(GDevice* dc = nullptr);
    const DPoint& getCrosshairPoint() const { return crosshair_; }
    void setCrosshairPoint(const DPoint& p) { crosshair_ = p; }
    // Where the crosshair waits while the pointer is off the canvas.
    static constexpr double kCrosshairParked = -10000;

    // ---- guide lines and the drags ----
    // x values of the vertical guides and y values of the horizontal ones,
    // both ascending.
    void addVerticalGuide(double x) { vertGuides_.add(x); }
    void addHorizontalGuide(double y) { horzGuides_.add(y); }
    const PSortList<double>& getVerticalGuides() const { return vertGuides_; }
    const PSortList<double>& getHorizontalGuides() const { return horzGuides_; }
    int hasGuidelines() const { return vertGuides_.isEmpty() && horzGuides_.isEmpty() ? 0 : 1; }
    void clearGuides();
    // A guide line across the frame's client area in the device's pen and
    // raster mode.
    void drawVerticalGuide(GDevice& dc, double x);
    void drawHorizontalGuide(GDevice& dc, double y);
    // Every guide in XOR feedback, vertical ones first; the device's pen is
    // put back and XOR switched off.
    void drawGuides(GDevice& dc);
    enum DragMode { kNoDrag = 0, kRulerOriginDrag = 1, kVerticalGuideDrag = 2, kHorizontalGuideDrag = 3 };
    int getDragMode() const { return dragMode_; }
    // The position of the guide being dragged (design units).
    double getDragValue() const { return dragValue_; }
    // A press on a ruler was dragged out of it: a new guide follows the
    // pointer, vertical from the vertical ruler, horizontal from the other.
    void startGuideDrag(PRuler* ruler);
    // A left press on the canvas (key flags, canvas pixel): with Shift and
    // Ctrl held, picks up the first guide within 3 pixels, vertical ones
    // first; nonzero when it did.
    virtual int pickGuide(WPARAM keys, const GPoint& p);
    // A pixel of the frame's client area in design units.
    DPoint frameToDesign(const GPoint& p) const;
    // The box where the rulers meet, in the frame's client coordinates.
    RECT getRulerCornerBox() const;

    // ---- grid and display settings ----
    // Each setter keeps the value; a nonzero store also writes it to the
    // state profile at once.
    // Reads the grid ("Grid Setting") and the display switches ("Default
    // Settings") from the state profile.
    virtual void loadViewSettings();
    // Grid cells per centimetre (metric ruler) or per inch.
    double getXDensity() const { return xDensity_; }
    double getYDensity() const { return yDensity_; }
    void setXDensity(double density, int store);
    void setYDensity(double density, int store);
    // Told after a grid density was set (0 X, 1 Y).
    virtual void onGridDensityChanged(int axis) { (void)axis; }
    // 0 lines, 1 crosses, 2 dashed lines.
    int getGridStyle() const { return gridStyle_; }
    void setGridStyle(int style, int store);
    int isGridOn() const { return gridOn_; }
    void setGridOn(int on, int store);
    int isSnapOn() const { return snapOn_; }
    void setSnapOn(int on, int store);
    int isSnapToCenter() const { return snapToCenter_; }
    void setSnapToCenter(int on, int store);
    int getXSubdivisions() const { return xSubdivisions_; }
    int getYSubdivisions() const { return ySubdivisions_; }
    void setXSubdivisions(int n, int store);
    void setYSubdivisions(int n, int store);
    GColor getGridMainColor() const { return gridMainColor_; }
    GColor getGridSubdividerColor() const { return gridSubdividerColor_; }
    void setGridMainColor(const GColor& c, int store);
    void setGridSubdividerColor(const GColor& c, int store);
    int isTrimOn() const { return trimOn_; }
    void setTrimOn(int on, int store);
    int is3DViewOn() const { return view3DOn_; }
    void set3DViewOn(int on, int store);
    int isSequinGravityOn() const { return sequinGravityOn_; }
    void setSequinGravityOn(int on, int store);
    int isStitchExceptionsOn() const { return stitchExceptionsOn_; }
    void setStitchExceptionsOn(int on) { stitchExceptionsOn_ = on; }
    // True for a window opened read-only: editing commands do nothing on it.
    // Whoever opens the window sets it once, before the window is shown.
    int isReadOnly() const { return readOnly_; }
    void setReadOnly(int on) { readOnly_ = on ? 1 : 0; }
    // Set for a temporary copy (a design opened from the design catalog): its
    // next Save asks for a new name; a save under a name clears it.
    int isSaveAsOnly() const { return saveAsOnly_; }
    void setSaveAsOnly(int on) { saveAsOnly_ = on ? 1 : 0; }
    // True while the window has no open global view.
    int canOpenGlobalView() const { return previewWindow_ ? 0 : 1; }
    // Runs the grid settings dialog; after OK the rulers are divided again,
    // the window and the rulers repainted, and the status line shows
    // whether snapping is on. Answers the dialog's result.
    virtual int runGridSettingsDialog();
    // The snap step in design units: a grid cell over the density, over the
    // subdivisions when there are any; 1 without a density.
    double getGridStepX();
    double getGridStepY();
    // The grid over the view extent on a device mapped to it, counted from
    // the ruler origin. Subdivision lines only where they are at least 4
    // pixels apart, else main lines only, else nothing.
    void drawGrid(GDevice& dc);

    // ---- the Draw Ribbon's settings, always written to the state profile ----
    // 0, 1 or 2; a stored value out of range is reset to 0.
    virtual int getDrawMode();
    virtual void setDrawMode(int mode);
    virtual int isGrayAfterActive() { return grayAfterActive_; }
    virtual void setGrayAfterActive(int on);
    virtual int getStopOptions() { return stopOptions_; }
    virtual void setStopOptions(int options);
    virtual int isStopAtPlayback() { return stopAtPlayback_; }
    virtual void setStopAtPlayback(int on);

    // ---- the strips at the top (child windows: the frame deletes them) ----
    // The control strip and the player strip; null without them.
    DesignWinRibbon* getRibbon() const { return ribbon_; }
    DrawRibbon* getDrawRibbon() const { return drawRibbon_; }
    // The control strip's toggles follow the commands, grid, 3-D and player
    // strip settings; nothing without a control strip.
    virtual void updateRibbonChecks();
    // Sets the toggle and lets its handler hear the state; nothing for null.
    void setRibbonCheck(PCCheck* check, int on);
    // Enables or greys the button; nothing for null.
    void enableRibbonButton(PCButton* button, int on);
    // Shows the player strip under the control strip (the player is reset
    // to the design's end) and lays the window out below both; nothing
    // without a player strip or while it shows.
    void showDrawRibbon();
    // Stops the player, hides its strip and lays the window out under the
    // control strip; nothing while the strip is not shown.
    void hideDrawRibbon();
    // 1 when the player strip exists and is shown.
    int isDrawRibbonVisible() const;
    // ---- the stitch player (the frame has none) ----
    // Stops playing; answers 1 when something played, here 0.
    virtual int stopPlayer() { return 0; }
    // Moves the player to the design's end; nothing here.
    virtual void resetPlayer() {}
    // What the player strip asks of the window's player; nothing here. The
    // speed is a step of 0 to 10; a seek goes to the stitch position, which
    // is the fraction of the range.
    virtual void setDrawSpeed(int) {}
    virtual void seekDraw(int, double) {}
    virtual void playForward(int) {}
    virtual void playBackward(int) {}
    virtual void pauseDraw() {}
    virtual void stopDraw() { stopPlayer(); }
    virtual void previousStitch() {}
    virtual void nextStitch() {}
    virtual void previousColor() {}
    virtual void nextColor() {}
    // Counts the stitches to play again (the strip's range and colour runs).
    virtual void refreshDrawRange() {}

    // The global view window of this window (a child window), null when
    // none is open.
    PWindowObject* getPreviewWindow() const { return previewWindow_; }
    void setPreviewWindow(PWindowObject* preview) { previewWindow_ = preview; }
    // Forgets the preview when it is the one given.
    void clearPreviewWindow(PWindowObject* preview) {
        if (previewWindow_ == preview) previewWindow_ = nullptr;
    }

    // Tenths of a millimetre one screen pixel is at true size, times the
    // workstation's true-size factor.
    double getScreenPixelSize() const;

    // The canvas's scrollable area reaches this far (tenths of a millimetre)
    // on each side of the design origin.
    static constexpr double kCanvasHalfRange = 10000;
    static constexpr int kRulerSize = 22;

protected:
    // Creates the child through the application (or directly without one);
    // a child that cannot be made is freed and answered as null.
    template <class W>
    W* makeChild(W* child) {
        PAppInterface* app = getApp();
        PWindowObject* made = app ? app->makeWindow(child) : (child->create() ? child : nullptr);
        if (made) return child;
        delete child;
        return nullptr;
    }
    // The strips the outline layer made (null forgets them).
    void setRibbons(DesignWinRibbon* ribbon, DrawRibbon* drawRibbon) {
        ribbon_ = ribbon;
        drawRibbon_ = drawRibbon;
    }
    // Lays the strips, the client and the rulers out in the client area.
    void layoutFrame();

protected:
    // Whether the canvas made at set-up is a container of embedded objects.
    void setOleContainer(int on) { oleContainer_ = on; }

private:
    void viewChanged(bool refreshScroller);
    // Lays the rulers along the left and bottom edges.
    void layoutRulers();
    // The guide being dragged, in the device's pen and mode.
    void drawDraggedGuide(GDevice& dc);

    std::unique_ptr<PBackdrop> backdrop_;
    int currentNeedle_ = 0;
    int oleContainer_;
    std::vector<GRect> zoomHistory_;
    PCanvas* canvas_ = nullptr;               // a child window, freed with the frame
    PWindowObject* previewWindow_ = nullptr;  // a child window, freed with the frame
    PRuler* vertRuler_ = nullptr;
    PRuler* horzRuler_ = nullptr;
    DesignWinRibbon* ribbon_ = nullptr;  // a child window, freed with the frame
    DrawRibbon* drawRibbon_ = nullptr;   // a child window, freed with the frame
    int vertRulerUnits_ = 1;
    int horzRulerUnits_ = 1;
    double scale_ = 1.0;
    float extent_[4] = {0, 479, 639, 0};
    GPoint rulerOrigin_{0, 0};
    DPoint crosshair_{kCrosshairParked, kCrosshairParked};
    int dragMode_ = kNoDrag;
    double dragValue_ = 0;
    PSortList<double> vertGuides_{1}, horzGuides_{1};

    double gridStep(double density, int subdivisions, int metric);
    int gridStyle_ = 0;
    double xDensity_ = 1, yDensity_ = 1;
    int xSubdivisions_ = 1, ySubdivisions_ = 1;
    GColor gridMainColor_{204, 204, 204};
    GColor gridSubdividerColor_{229, 229, 229};
    int gridOn_ = 0, snapOn_ = 0, snapToCenter_ = 0;
    int untitled_ = 0;
    int trimOn_ = 1, view3DOn_ = 0, sequinGravityOn_ = 0;
    int stitchExceptionsOn_ = 0, readOnly_ = 0, saveAsOnly_ = 0;
    int drawMode_ = 0, grayAfterActive_ = 0, stopOptions_ = 0, stopAtPlayback_ = 0;
};

// Zooms the window in on the box, remembering the view before: a box under 4
// units either way gives half the view's width and height about its first
// corner. Nothing at a zero scale, only a repaint at the deepest zoom, and
// nothing for a box under 2 units while a backdrop image is shown.
void zoomViewIn(DesignWin* window, GRect box);
// Back to the remembered view, or twice the view's width and height about
// the point, held within -10000 to 10000; then a repaint.
void zoomViewOut(DesignWin* window, const DPoint& centre);

// Whether the design window (any IDesignWin) cannot be edited now: a window
// that is no DesignWin can always be edited.
bool isDesignWindowNotEditable(IDesignWin* window);
