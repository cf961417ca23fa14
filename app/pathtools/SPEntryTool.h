// The point-entry engine: turns clicks, drags, strokes and keys into one
// simple path in one of six entry modes (Bezier, straight lines, arc, circle,
// freehand, enhanced curve), with grid snapping, direction and angle
// constraints and a connect mode that snaps to existing vertices, and hands
// the finished path back as a command. It is no tool: the tool that owns it
// forwards events and keys to it and lets it paint its XOR feedback.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "kestrow/GColor.h"
#include "orrimet/PBezier.h"
#include "wendle/wendle.h"
#include <memory>
#include <vector>

class CreateSimplePathCommand;
class DesignWin;
class GDevice;
class PEvent;
class PWindowObject;

// The hook through which an owning tool draws its own XOR overlay with the
// engine's. Context codes: 1 painting, 2 before a Bezier drag step, 4 after a
// click or drag step.
class SPEntryToolOwnerXorDraw {
public:
    virtual ~SPEntryToolOwnerXorDraw();
    // Nonzero when the owner draws the path instead of the engine.
    virtual int overridesPathDrawing() { return 0; }
    virtual void drawInstead(GDevice& device, int context) {
        (void)device;
        (void)context;
    }
    virtual void drawAfter(GDevice& device, int context) {
        (void)device;
        (void)context;
    }
    virtual void notify(int what) { (void)what; }
};

class SPEntryTool {
public:
    enum Mode { Bezier = 0, Straight = 1, Arc = 2, Circle = 3, Freehand = 4, Finish = 5, Close = 6, Enhanced = 8 };
    // Entered freehand samples that trigger a fit at once.
    static constexpr int kMaxFreehandSamples = 4000;
    // Freehand samples nearer than this to the last one are ignored.
    static constexpr double kFreehandSpacing = 4.0;

    SPEntryTool(PathUserConsole* console, PathUserWorkspace* workspace, int straightOnly, int qHint,
                int rightClickEntry, int noAngleConstraint);
    ~SPEntryTool();
    SPEntryTool(const SPEntryTool&) = delete;
    SPEntryTool& operator=(const SPEntryTool&) = delete;

    // The mode the user's default draw mode names (enhanced curve without
    // one); straight for a straight-only engine.
    void chooseInitialMode();
    // Back to idle: no stroke, path, pick or entered point; the enhanced-curve
    // state and the connect mode stay.
    void reset();

    int getMode() const { return mode_; }
    int getPreviousMode() const { return previousMode_; }
    int getConstraint() const { return constraint_; }
    int isAngleConstrained() const { return angleConstrained_; }
    void setEnhancedCurveContinue(int count) { enhancedClicks_ = count; }
    void setEnhancedCurveCtrlVariant(int on) { ctrlVariant_ = on; }
    void setEnhancedCurvePlainVariant(int on) { plainVariant_ = on; }
    void setRightClickMode(int on) { rightClickEntry_ = on; }
    void setKeepCapture(int on) { keepCapture_ = on; }
    void setOwnerXorDraw(SPEntryToolOwnerXorDraw* hook) { ownerDraw_ = hook; }

    // 1 when the event was for the engine; finish is raised when the path
    // is complete (closed by a click).
    int processEvent(PEvent& event, int& finish);
    // Draws the feedback again after a repaint (XOR): 1, or 0 when the
    // drawer fails.
    int paintEvent(GDevice& device, int rubberBand);
    // 0 when the switch (or request) was made, 1 when refused.
    int setMode(int mode, PEvent& event, int& finish);
    // 0 when set, 1 when refused.
    int setConstraint(int constraint, PEvent& event);
    void setConnectMode(int on);
    int isConnectMode() const { return connectMode_; }
    // 0 when something was removed or nothing was there, 1 when refused.
    int removeLastPoint();

    // The path as a command (the engine resets); null without a path.
    CreateSimplePathCommand* createPathCommand(PWindowObject* window);
    // The path's triples with its closed flag; 0 (list untouched) without.
    int getLocationTriples(std::vector<SimplePathLocationTriple>& list) const;
    int isOnPath(const DPoint& point, double tolerance) const;
    int isOnVertex(const DPoint& point, double tolerance) const;
    int isPathClosed() const { return path_ ? path_->isClosedSimplePath() : 0; }
    const SimplePath* getPath() const { return path_; }
    const std::vector<DPoint>& getEnteredPoints() const { return entered_; }
    // What the engine last wrote to status line 2.
    const PString& getShownText() const { return shown_; }
    const PString& getKeyHints() const { return keyHints_; }
    int getStrokeFlag() const { return stroke_; }

    // ---- backdrop tracing ----
    enum TraceKind { NoTrace = 0, TraceOutlines = 1, TraceCentreLines = 2 };
    // The options of a trace: colour tolerance in percent, whether holes are
    // traced too, and three curve settings (the last is the smoothing).
    struct TraceOptions {
        int tolerancePercent = 25;
        int allContours = 1;
        int curveSettings[3] = {100, 10, 10};
        int pictureIndex = 0;
    };
    // Turns tracing of that kind on, or off when it is on already; the
    // status line says which. Turning it on takes the trace options of the
    // workstation.
    void toggleTrace(int kind);
    int getTraceKind() const { return traceKind_; }
    TraceOptions& traceOptions() { return traceOptions_; }
    // Traces the colour region of the window's backdrop picture at the
    // design point: its outlines (closed) or centre lines (open) wait as
    // paths that createPathCommand hands out first, and the region's colour
    // becomes the current colour. The number of paths made: 0 without a
    // loaded, visible backdrop or when nothing was found.
    int traceBackdrop(DesignWin* window, const DPoint& point);
    int numTracedPaths() const { return static_cast<int>(traced_.size()); }
    const SimplePath* tracedPath(int i) const { return traced_.at(size_t(i)).get(); }
    // Escape while tracing: the traced paths not yet made a segment go.
    void dropTracedPaths() { traced_.clear(); }
    // The colour of the last trace, once: 1 when a trace gave one.
    int takeTracedColour(GColor& colour);

    // A click that asks for a cusp (Bezier) or smooth vertex (enhanced
    // curve): Ctrl held, or a right release in right-click entry mode.
    int isAlternateClick(const PEvent& event) const;

    // ---- geometry shared by the modes ----
    // Bezier pieces as triples (mode 0): with the start, a first triple
    // with a mirrored in-handle; the last with a mirrored out-handle.
    static void beziersToLocationTriples(std::vector<SimplePathLocationTriple>& out, const std::vector<PBezier>& list,
                                         int withStart);
    // The arc from first through the middle to last, at most 90 degrees a
    // piece; straight pieces for points on one line.
    static std::vector<PBezier> arcThroughPoints(const DPoint& first, const DPoint& through, const DPoint& last);
    // The arc's triples with the through point as a vertex: 1 when any.
    static int arcTriplesThroughPoints(const DPoint& first, const DPoint& through, const DPoint& last,
                                       std::vector<SimplePathLocationTriple>& out);
    // Handles of one segment from p0 to p1 with unit tangents t0 (leaving
    // p0) and t1 (leaving p1 back into the segment).
    static void computeSegmentHandles(const DPoint& p0, const DPoint& p1, const DVector& t0, const DVector& t1,
                                      DPoint& h0, DPoint& h1, int tangentRule);
    static void computeHandleLengths(const DVector& chord, const DVector& t0, const DVector& t1, double factor,
                                     double length, double& h0, double& h1);

private:
    // ---- engine ----
    void rebuildKeyHints();
    void showShown();
    void setModeCursor(const PEvent& event);
    PWindowObject* eventParent(const PEvent& event) const;
    DPoint snappedEventPoint(const PEvent& event);
    void startAngleConstraint();
    void stopAngleConstraint();
    SnapKit* activeKit();
    DPoint bend(const DPoint& p, int movesOrigin);
    void reportPosition(const PEvent& event);
    void onButtonDown(PEvent& event, int& finish);
    void onMouseMove(PEvent& event, int& finish);
    void onButtonUp(PEvent& event, int& finish);
    int startNewPath(const DPoint& point);
    int snapToNearbyVertex(const DPoint& point, PWindowObject* window, double tolerance);
    void xorDrawNew(GDevice& device, int context);

    // ---- geometry modes ----
    void straightButtonDown(PEvent& event, const DPoint& point);
    void straightButtonUp(PEvent& event, int& finish);
    void arcOrCircleClick(PEvent& event, const DPoint& point, int circle, int& finish);
    void freehandMouseMove(PEvent& event);
    void addFreehandSample(PEvent& event, const DPoint& point);
    void fitFreehandSamples();
    void appendBeziers(const std::vector<PBezier>& list, int withStart);

    // ---- enhanced curve ----
    void enhancedButtonDown(PEvent& event, const DPoint& point);
    void enhancedMouseMove(PEvent& event);
    int smoothClosingVertices();
    void xorDrawRubberBand(GDevice& device);
    void xorDrawBand(GDevice& device, const DPoint& to);

    // ---- Bezier ----
    void bezierButtonDown(PEvent& event, const DPoint& point);
    void bezierMouseMove(PEvent& event);
    void bezierButtonUp(PEvent& event, int& finish);
    void xorDrawPick(GDevice& device);

    // ---- feedback ----
    void xorDrawEnteredPoints(const PEvent& event);
    void drawPointMarkers(GDevice& device, const std::vector<DPoint>& points);
    void xorDrawPath(GDevice& device, const SimplePath& path, int handles);

    int mode_ = Enhanced;
    int previousMode_ = Enhanced;
    std::vector<DPoint> entered_;
    int arcContinues_ = 0;
    int constraint_ = 0;
    SnapKit constraintKit_;
    PathUserConsole* console_;
    PathUserWorkspace* workspace_;
    const char* cursor_ = nullptr;
    PString keyHints_;
    PString shown_;
    int straightOnly_;
    int stroke_ = 0;
    int angleConstrained_ = 0;
    SnapKit angleKit_;
    int straightClick_ = 0;
    DPoint firstPoint_, lastPoint_, lastDownPoint_, lastEnhancedPoint_;
    int enhancedClicks_ = 0;
    int noRubberBand_ = 0;
    int ctrlVariant_ = 0;
    int plainVariant_ = 1;
    SimplePath* path_ = nullptr;
    SimplePathVertexPickContext* pick_ = nullptr;
    int newVertex_ = 0;
    int keepCapture_ = 0;
    int rightClickEntry_;
    int noAngleConstraint_;
    SPEntryToolOwnerXorDraw* ownerDraw_ = nullptr;
    int connectMode_ = 0;
    DPoint snapTarget_;
    int snapTargetShown_ = 0;
    int qHint_;
    int traceKind_ = NoTrace;
    TraceOptions traceOptions_;
    void loadTraceOptions();
    std::vector<std::unique_ptr<SimplePath>> traced_;
    GColor tracedColour_;
    int hasTracedColour_ = 0;
};
