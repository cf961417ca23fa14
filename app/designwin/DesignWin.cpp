/*
 * Runs a design window: a canvas with two rulers and up to two strips at the top, plus the grid,
 * guides, zoom and stored view settings. The visible part of the design is held in extent_ as
 * left, top, right, bottom with y growing upwards. Left, bottom and scale_ are the values to set;
 * updateViewExtent derives right and top from the canvas size, and the rulers follow from the
 * result. Pointer feedback is drawn inverted, so the drag code draws a shape a second time to
 * remove it before moving it. Settings go to the state profile through small helpers that do
 * nothing without a console application.
 */
#include "designwin/DesignWin.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PTool.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignRuler.h"
#include "designwin/DrawRibbon.h"
#include "designwin/GridSettingsDialog.h"
#include "designwin/PCanvas.h"
#include "designwin/POleWin.h"
#include "dialogs/DefineAngleDlg.h"
#include "dovane/dovane.h"
#include "fosmere/PBackdrop.h"
#include "hestor/PProfile.h"
#include "kestrow/GMapMode.h"
#include "kestrow/PRuler.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PSysColorManager.h"
#include "ostrane/ostrane.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// Scales, densities and view sides this close to zero are treated as zero, mostly to keep them out
// of a division.
constexpr double kDesignWinZeroTolerance = 1e-9;
constexpr double kChangeTolerance = 1e-8;
// At most this many pixels per tenth of a millimetre.
constexpr double kZoomLimit = 16384;
constexpr COLORREF kMediumGrey = 0x808080;
constexpr int kZoomField = 2;
constexpr int kHorizontalRuler = 1, kVerticalRuler = 2;

// The state profile's sections and keys of the window's settings.
constexpr const char* kGridSection = "Grid Setting";
constexpr const char* kDefaultsSection = "Default Settings";
constexpr const char* kRibbonSection = "Draw Ribbon";
constexpr const char* kXDensityKey = "X DensityPer100";
constexpr const char* kYDensityKey = "Y DensityPer100";
constexpr const char* kGridStyleKey = "Grid Style";
constexpr const char* kGridOnKey = "Grid On";
constexpr const char* kSnapOnKey = "Snap On";
constexpr const char* kSnapToCenterKey = "Snap To Center";
constexpr const char* kXSubdivisionsKey = "X Subdivisions";
constexpr const char* kYSubdivisionsKey = "Y Subdivisions";
constexpr const char* kMainColorKey = "Main Color";
constexpr const char* kSubdividerColorKey = "Subdivider Color";
constexpr const char* kTrimOnKey = "Trim On";
constexpr const char* k3DViewOnKey = "3DView On";
constexpr const char* kSequinGravityKey = "Sequins with Gravity";
constexpr const char* kDrawModeKey = "Draw Mode";
constexpr const char* kGrayAfterActiveKey = "Gray After Active";
constexpr const char* kStopOptionsKey = "Stop Options";
constexpr const char* kStopAtPlaybackKey = "Stop at Playback";
// A colour left as this text is the grid's own default.
constexpr const char* kDefaultColourText = "...";
constexpr int kColourTextLength = 51;
constexpr double kMaxDensityPer100 = 999999;
constexpr int kLastGridStyle = 2, kLastDrawMode = 2;

// Null without a console application. The readers below then answer their defaults and the writers
// drop the value, so the window works without a profile.
PProfile* stateProfile() {
    IConsoleApp* console = getConsoleApp();
    return console ? console->getStateProfile() : nullptr;
}
int readInt(const char* section, const char* key, int dflt) {
    PProfile* p = stateProfile();
    return p ? p->getIntVal(section, key, dflt) : dflt;
}
void writeInt(const char* section, const char* key, int value) {
    if (PProfile* p = stateProfile()) p->setIntVal(section, key, value);
}
// Densities are kept as hundredths; nothing or nonsense reads as 1.
double readDensity(const char* key) {
    PProfile* p = stateProfile();
    double v = p ? p->getDoubleVal(kGridSection, key, 100) : 100;
    // 250 reads as 2.5, while 0, a negative value or 1000000 reads as 1. NaN passes both
    // comparisons, so isfinite has to catch it.
    return v <= 0 || v > kMaxDensityPer100 || !std::isfinite(v) ? 1 : v / 100;
}
GColor readColour(const char* key, const GColor& dflt) {
    PProfile* p = stateProfile();
    PString text =
        p ? p->getString(kGridSection, key, kDefaultColourText, kColourTextLength) : PString(kDefaultColourText);
    return text == kDefaultColourText ? dflt : GColor(makeRGB(text));
}

}  // namespace

// Places the window and reads the ribbon's settings. The grid and view settings are not read here
// but at the end of setupWindow, once the child windows exist.
DesignWin::DesignWin(PWindow* parent, const PString& title, int, int oleContainer)
    : IDesignWin(parent, title), oleContainer_(oleContainer) {
    // A caption names the design above its rulers; the windows of other
    // designs in front of it stay whole.
    setStyle(getStyle() | WS_CAPTION | WS_CLIPSIBLINGS);
    // Each window cascades one step below and right of the one before.
    auto* frame = dynamic_cast<PFrame*>(parent);
    if (frame && frame->isValidWindow()) {
        RECT area = frame->getWorkspaceArea();
        // With three children n is 2: the window starts two steps in and is two steps smaller, so
        // its right and bottom edges stay on those of the workspace.
        int n = frame->getMDIChildren().length() - 1;
        int dx = GetSystemMetrics(SM_CXDLGFRAME) * n;
        int dy = (GetSystemMetrics(SM_CYDLGFRAME) + frame->getCaptionSize()) * n;
        setInitialRect(area.left + dx, area.top + dy, (area.right - area.left) - dx, (area.bottom - area.top) - dy);
    }
    // Keeps a strip free at the left and the bottom, where layoutRulers puts the two rulers.
    setLOffset(kRulerSize);
    setBOffset(kRulerSize);
    setBackground(kMediumGrey);
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    // Without unit preferences the rulers are metric.
    int metric = !units || units->isMetric() ? 1 : 0;
    vertRulerUnits_ = horzRulerUnits_ = metric;
    drawMode_ = readInt(kRibbonSection, kDrawModeKey, 0);
    grayAfterActive_ = readInt(kRibbonSection, kGrayAfterActiveKey, 0);
    stopOptions_ = readInt(kRibbonSection, kStopOptionsKey, 0);
    stopAtPlayback_ = readInt(kRibbonSection, kStopAtPlaybackKey, 0);
}

// Fills the fields directly instead of through the setters, so nothing is written back and
// onGridDensityChanged is not called. A grid style out of range becomes 0. The subdivisions are
// taken as stored; drawGrid draws nothing when one of them is below 1.
void DesignWin::loadViewSettings() {
    xDensity_ = readDensity(kXDensityKey);
    yDensity_ = readDensity(kYDensityKey);
    gridStyle_ = readInt(kGridSection, kGridStyleKey, 0);
    if (gridStyle_ < 0 || gridStyle_ > kLastGridStyle) gridStyle_ = 0;
    gridOn_ = readInt(kGridSection, kGridOnKey, 0);
    snapOn_ = readInt(kGridSection, kSnapOnKey, 0);
    snapToCenter_ = readInt(kGridSection, kSnapToCenterKey, 0);
    xSubdivisions_ = readInt(kGridSection, kXSubdivisionsKey, 1);
    ySubdivisions_ = readInt(kGridSection, kYSubdivisionsKey, 1);
    gridMainColor_ = readColour(kMainColorKey, GColor(204, 204, 204));
    gridSubdividerColor_ = readColour(kSubdividerColorKey, GColor(229, 229, 229));
    trimOn_ = readInt(kDefaultsSection, kTrimOnKey, 1);
    view3DOn_ = readInt(kDefaultsSection, k3DViewOnKey, 0);
    sequinGravityOn_ = readInt(kDefaultsSection, kSequinGravityKey, 0);
}

// The field is set before onGridDensityChanged is called, so the hook sees the new density. Its
// argument tells the axis: 0 for x, 1 for y. The stored value is a hundredfold, matching
// readDensity: 2.5 is written as 250.
void DesignWin::setXDensity(double density, int store) {
    xDensity_ = density;
    if (store)
        if (PProfile* p = stateProfile()) p->setDoubleVal(kGridSection, kXDensityKey, density * 100);
    onGridDensityChanged(0);
}
void DesignWin::setYDensity(double density, int store) {
    yDensity_ = density;
    if (store)
        if (PProfile* p = stateProfile()) p->setDoubleVal(kGridSection, kYDensityKey, density * 100);
    onGridDensityChanged(1);
}

namespace {
// The field changes in any case; store decides whether the value also outlives the window in the
// profile. Callers that pass 0 change this window alone.
void keep(int& field, int value, int store, const char* section, const char* key) {
    field = value;
    if (store) writeInt(section, key, value);
}
// Writes the colour as text, the form that readColour parses again.
void keepColour(GColor& field, const GColor& value, int store, const char* key) {
    field = value;
    if (!store) return;
    if (PProfile* p = stateProfile()) p->setString(kGridSection, key, rgbString(value.getColorRef()));
}
}  // namespace

void DesignWin::setGridStyle(int style, int store) { keep(gridStyle_, style, store, kGridSection, kGridStyleKey); }
void DesignWin::setGridOn(int on, int store) { keep(gridOn_, on, store, kGridSection, kGridOnKey); }
void DesignWin::setSnapOn(int on, int store) { keep(snapOn_, on, store, kGridSection, kSnapOnKey); }
void DesignWin::setSnapToCenter(int on, int store) { keep(snapToCenter_, on, store, kGridSection, kSnapToCenterKey); }
void DesignWin::setXSubdivisions(int n, int store) { keep(xSubdivisions_, n, store, kGridSection, kXSubdivisionsKey); }
void DesignWin::setYSubdivisions(int n, int store) { keep(ySubdivisions_, n, store, kGridSection, kYSubdivisionsKey); }
void DesignWin::setGridMainColor(const GColor& c, int store) { keepColour(gridMainColor_, c, store, kMainColorKey); }
void DesignWin::setGridSubdividerColor(const GColor& c, int store) {
    keepColour(gridSubdividerColor_, c, store, kSubdividerColorKey);
}
void DesignWin::setTrimOn(int on, int store) { keep(trimOn_, on, store, kDefaultsSection, kTrimOnKey); }
void DesignWin::set3DViewOn(int on, int store) { keep(view3DOn_, on, store, kDefaultsSection, k3DViewOnKey); }
void DesignWin::setSequinGravityOn(int on, int store) {
    keep(sequinGravityOn_, on, store, kDefaultsSection, kSequinGravityKey);
}

// Not const, because it repairs: the constructor takes the mode from the profile unchecked, and a
// value outside 0 to 2 is replaced by 0 here, in the field and in the profile.
int DesignWin::getDrawMode() {
    if (drawMode_ < 0 || drawMode_ > kLastDrawMode) setDrawMode(0);
    return drawMode_;
}
void DesignWin::setDrawMode(int mode) {
    keep(drawMode_, mode < 0 || mode > kLastDrawMode ? 0 : mode, 1, kRibbonSection, kDrawModeKey);
}
void DesignWin::setGrayAfterActive(int on) { keep(grayAfterActive_, on, 1, kRibbonSection, kGrayAfterActiveKey); }
void DesignWin::setStopOptions(int options) { keep(stopOptions_, options, 1, kRibbonSection, kStopOptionsKey); }
void DesignWin::setStopAtPlayback(int on) { keep(stopAtPlayback_, on, 1, kRibbonSection, kStopAtPlaybackKey); }

// Distance between grid lines in design units. A metric cell is 100 and an imperial one 254 times
// the unit factor, and the density tells how many main lines share it. With unit factor 1, metric,
// density 2 and 5 subdivisions the step is 100 / 2 / 5 = 10. Subdivisions of 0 ask for the main
// step, 50 here. A density of zero answers 1 instead of dividing, and a negative one counts by its
// size.
double DesignWin::gridStep(double density, int subdivisions, int metric) {
    if (IS_ZERO(density, kDesignWinZeroTolerance)) return 1;
    double cell = getUnitFactor() * (metric ? 100 : 254);
    double step = std::fabs(cell / density);
    return subdivisions ? step / subdivisions : step;
}
double DesignWin::getGridStepX() { return gridStep(xDensity_, xSubdivisions_, horzRulerUnits_); }
double DesignWin::getGridStepY() { return gridStep(yDensity_, ySubdivisions_, vertRulerUnits_); }

namespace {
// Lines of the grid along one axis: from the first at or after 'from' while
// below 'to', i counting steps from the origin.
struct GridAxis {
    double step, first;
    long long firstIndex, count;
    int subdivisions;
    // With throughEnd a line at 'to' itself is drawn too: the view's top
    // value lies on the canvas's first row, while its right value lies just
    // past the last column.
    GridAxis(double origin, double from, double to, double s, int subs, bool throughEnd = false)
        : step(s), subdivisions(subs) {
        // With origin 0, from 25 and step 10, k is floor(-2.5) = -3, so the first line is at 30
        // with index 3. Up to 50 there are two lines, 30 and 40; throughEnd adds the one at 50.
        // The 1e-9 keeps that last line when rounding leaves the quotient just short of a whole
        // number.
        double k = std::floor((origin - from) / s);
        first = origin - k * s;
        firstIndex = static_cast<long long>(-k);
        if (throughEnd)
            count = first <= to ? static_cast<long long>(std::floor((to - first) / s + 1e-9)) + 1 : 0;
        else
            count = first < to ? static_cast<long long>(std::ceil((to - first) / s)) : 0;
    }
    double at(long long n) const { return first + n * step; }
    // A main line: a whole number of subdivisions from the origin.
    bool isMain(long long n) const {
        long long i = firstIndex + n;
        // The index is negative left of or below the origin, and % keeps the sign in C++. Adding
        // the divisor first brings it into range: with 5 subdivisions, -5 gives 0 and is a main
        // line, -3 gives 2 and is not.
        return subdivisions <= 1 || ((i % subdivisions) + subdivisions) % subdivisions == 0;
    }
};

// A grid denser than this many pixels is drawn coarser or not at all.
constexpr int kMinGridPixels = 4;
constexpr long long kMaxGridLines = 100000;
}  // namespace

// Draws the grid over the visible extent, in lines or, for style 1, in small crosses. The step is
// settled first, because the line counts and the choice of main lines depend on it.
void DesignWin::drawGrid(GDevice& dc) {
    if (xSubdivisions_ < 1 || ySubdivisions_ < 1) return;
    if (gridStyle_ < 0 || gridStyle_ > kLastGridStyle) return;
    double mainX = gridStep(xDensity_, 0, horzRulerUnits_), mainY = gridStep(yDensity_, 0, vertRulerUnits_);
    // Measures a step on the device, so the answer follows the zoom. One crowded axis is enough to
    // coarsen or drop both.
    auto tooDense = [&](double sx, double sy) {
        GPoint a = dc.logicalToDevice(DPoint(0, 0)), b = dc.logicalToDevice(DPoint(sx, sy));
        return std::abs(b.x - a.x) < kMinGridPixels || std::abs(b.y - a.y) < kMinGridPixels;
    };
    double stepX = mainX / xSubdivisions_, stepY = mainY / ySubdivisions_;
    bool subdivided = true;
    // With 5 subdivisions a main step of 12 pixels leaves 2.4 pixels between lines, so the main
    // lines alone are drawn, 12 pixels apart. At a main step of 3 pixels there is no grid.
    if (tooDense(stepX, stepY)) {
        subdivided = false;
        stepX = mainX;
        stepY = mainY;
        if (tooDense(stepX, stepY)) return;
    }
    // GridAxis divides by the step and turns the quotient into an integer, so zero, infinite and
    // NaN steps must stop here.
    if (!(stepX > 0) || !(stepY > 0) || !std::isfinite(stepX) || !std::isfinite(stepY)) return;
    double left = extent_[0], top = extent_[1], right = extent_[2], bottom = extent_[3];
    // Without subdivisions the axis gets 1, which makes isMain true for each line and gives the
    // whole coarse grid the main colour.
    GridAxis cols(rulerOrigin_.x, left, right, stepX, subdivided ? xSubdivisions_ : 1);
    GridAxis rows(rulerOrigin_.y, bottom, top, stepY, subdivided ? ySubdivisions_ : 1, true);
    // Only a device mapped otherwise than the view could ask for more.
    if (cols.count > kMaxGridLines || rows.count > kMaxGridLines) return;

    // The pen changes only where the colour does.
    int lineStyle = gridStyle_ == 2 ? 1 : 0, width = gridStyle_ == 2 ? 1 : 0;
    // Needed beside mainPen: its starting value false would otherwise match a first subdivider
    // line, which would then be drawn with whatever pen the device held.
    bool penSet = false;
    bool mainPen = false;
    auto pen = [&](bool main) {
        if (penSet && main == mainPen) return;
        dc.setPen(GPen(main ? gridMainColor_ : gridSubdividerColor_, width, lineStyle));
        penSet = true;
        mainPen = main;
    };
    if (gridStyle_ == 2) dc.setBackgroundMode(TRANSPARENT);
    if (gridStyle_ == 1) {
        // Two device pixels in design units, so the crosses keep their size on screen at any zoom.
        // An arm reaches w before the crossing and 2w past it.
        double w = dc.lengthDeviceToLogical(2);
        for (long long i = 0; i < cols.count; ++i)
            for (long long j = 0; j < rows.count; ++j) {
                double x = cols.at(i), y = rows.at(j);
                // A cross takes the main colour where two main lines meet; a main line crossing a
                // subdivider gives a subdivider cross.
                pen(cols.isMain(i) && rows.isMain(j));
                dc.moveTo(x - w, y);
                dc.lineTo(x + 2 * w, y);
                dc.moveTo(x, y - w);
                dc.lineTo(x, y + 2 * w);
            }
        return;
    }
    for (long long i = 0; i < cols.count; ++i) {
        pen(cols.isMain(i));
        dc.moveTo(cols.at(i), bottom);
        dc.lineTo(cols.at(i), top);
    }
    for (long long j = 0; j < rows.count; ++j) {
        pen(rows.isMain(j));
        dc.moveTo(left, rows.at(j));
        dc.lineTo(right, rows.at(j));
    }
}

DesignWin::~DesignWin() = default;

PCommandLog* DesignWin::getCommandLog() const { return canvas_ ? canvas_->getCommandLog() : nullptr; }

// Size of a screen pixel in tenths of a millimetre: at 96 pixels per inch, 254 / 96 is about 2.65.
// Both axes are averaged, and a resolution of zero answers 1 rather than dividing. The
// workstation's true-size scale corrects the result unless it is zero, which counts as not set.
double DesignWin::getScreenPixelSize() const {
    HDC dc = GetDC(canvas_ ? canvas_->getHWND() : nullptr);
    double ppi = (GetDeviceCaps(dc, LOGPIXELSX) + GetDeviceCaps(dc, LOGPIXELSY)) / 2.0;
    ReleaseDC(canvas_ ? canvas_->getHWND() : nullptr, dc);
    double size = ppi < kDesignWinZeroTolerance ? 1.0 : 254.0 / ppi;
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    double trueSize = ws ? ws->getTrueSizeScale() : 0;
    if (!IS_ZERO(trueSize, kDesignWinZeroTolerance)) size *= trueSize;
    return size;
}

// Builds the child windows and the first view. The canvas comes first, because the scale, the
// extent and the rulers' divisions are measured against it.
int DesignWin::setupWindow() {
    int ok = IDesignWin::setupWindow();
    double half = getUnitFactor() * kCanvasHalfRange;
    canvas_ = makeChild(new POleWin(this, half, half, oleContainer_));
    if (canvas_) setClient(canvas_);
    backdrop_ = std::make_unique<PBackdrop>();
    // One screen pixel then shows its own size of the design, which showZoomPercent reports as
    // 100%.
    scale_ = getUnitFactor() * getScreenPixelSize();

    vertRuler_ = makeChild(new DesignRuler(this, kVerticalRuler, kRulerSize, getTOffset(), kRulerSize));
    horzRuler_ = makeChild(new DesignRuler(this, kHorizontalRuler, kRulerSize, kRulerSize, 0));
    if (vertRuler_) vertRuler_->setReverseFlag(1);
    layoutRulers();

    // The design origin at the canvas's top-left corner.
    if (canvas_) extent_[3] = static_cast<float>(-(canvas_->getClientSize().y * scale_));
    viewChanged(true);
    if (canvas_) canvas_->repaint(1);
    loadViewSettings();
    return ok;
}

// The vertical ruler runs from the top offset down to one ruler size above the bottom, and the
// horizontal one starts one ruler size in from the left. The square left between them is painted
// by paintEvent and starts an origin drag when pressed. The lower bound of 0 keeps a very small
// window from asking for negative sizes.
void DesignWin::layoutRulers() {
    RECT r = getClientArea();
    int w = r.right - r.left, h = r.bottom - r.top;
    if (vertRuler_ && vertRuler_->getHWND())
        MoveWindow(vertRuler_->getHWND(), 0, getTOffset(), kRulerSize, std::max(0, h - getTOffset() - kRulerSize),
                   TRUE);
    if (horzRuler_ && horzRuler_->getHWND())
        MoveWindow(horzRuler_->getHWND(), kRulerSize, h - kRulerSize, std::max(0, w - kRulerSize), kRulerSize, TRUE);
}

int DesignWin::resizeEvent(PEvent& e) {
    IDesignWin::resizeEvent(e);
    layoutFrame();
    return 0;
}

// Order matters: layoutClient settles the canvas size, from which updateViewExtent derives the
// right and top edges, and updateRulers reads both the extent and the rulers' new places. Visible
// strips are stacked from the top, the draw ribbon moving up when the first one is hidden.
void DesignWin::layoutFrame() {
    layoutClient();
    int w = getClientSize().x;
    int top = 0;
    for (DesignWinRibbon* strip :
         {static_cast<DesignWinRibbon*>(ribbon_), static_cast<DesignWinRibbon*>(drawRibbon_)}) {
        if (!strip || !strip->getHWND() || !(strip->getStyle() & WS_VISIBLE)) continue;
        MoveWindow(strip->getHWND(), 0, top, w, strip->getRowHeight(), TRUE);
        top += strip->getRowHeight();
    }
    layoutRulers();
    updateViewExtent();
    updateRulers();
}

// ---- the strips ----

void DesignWin::updateRibbonChecks() {
    if (!ribbon_) return;
    setRibbonCheck(ribbon_->getShowTrimsCheck(), isTrimOn());
    setRibbonCheck(ribbon_->getShowGridCheck(), isGridOn());
    setRibbonCheck(ribbon_->getShow3DStitchesCheck(), is3DViewOn());
    setRibbonCheck(ribbon_->getShowDrawRibbonCheck(), isDrawRibbonVisible());
}

void DesignWin::setRibbonCheck(PCCheck* check, int on) {
    if (!check) return;
    if (on)
        check->select();
    else
        check->unselect();
    if (auto* toggle = dynamic_cast<DesignRibbonCheck*>(check)) toggle->toggled(on ? 1 : 0);
}

void DesignWin::enableRibbonButton(PCButton* button, int on) {
    if (button) button->setGreyed(on ? 0 : 1);
}

int DesignWin::isDrawRibbonVisible() const {
    return drawRibbon_ && drawRibbon_->isValidWindow() && (drawRibbon_->getStyle() & WS_VISIBLE) ? 1 : 0;
}

// The top offset is set before layoutFrame, which places the client and the vertical ruler by it.
// The strip must be shown by then as well, since layoutFrame skips hidden strips.
void DesignWin::showDrawRibbon() {
    if (!drawRibbon_ || isDrawRibbonVisible()) return;
    int h = ribbon_ ? ribbon_->getRowHeight() : 0;
    h += drawRibbon_->getRowHeight();
    if (getOutlineWin()) setTOffset(static_cast<short>(h));
    drawRibbon_->resetParentPlayer();
    drawRibbon_->show();
    layoutFrame();
}

// Stops the ribbon's activity while it is still shown, then gives its row back to the canvas; only
// the first strip's height remains in the offset.
void DesignWin::hideDrawRibbon() {
    if (!isDrawRibbonVisible()) return;
    drawRibbon_->activateStop();
    int h = ribbon_ ? ribbon_->getRowHeight() : 0;
    if (getOutlineWin()) setTOffset(static_cast<short>(h));
    drawRibbon_->hide();
    layoutFrame();
}

// Left and bottom are the fixed corner; a resize therefore uncovers or hides the design at the
// right and the top. With left 0, bottom -800, scale 2 and a 600 x 400 canvas, right becomes 1200
// and top 0.
void DesignWin::updateViewExtent() {
    if (!canvas_ || !canvas_->isValidWindow()) return;
    GPoint size = canvas_->getClientSize();
    extent_[2] = static_cast<float>(extent_[0] + size.x * scale_);
    extent_[1] = static_cast<float>(extent_[3] + size.y * scale_);
}

// To be called after a change of scale_ or of the left or bottom edge. The extent goes first,
// because the rulers are computed from it.
void DesignWin::viewChanged(bool refreshScroller) {
    updateViewExtent();
    updateRulers();
    if (refreshScroller && canvas_) canvas_->updateScroller();
}

void DesignWin::setZoom(double scale, double left, double bottom) {
    if (!canvas_ || IS_ZERO(scale, kDesignWinZeroTolerance)) return;
    double old = IS_ZERO(scale_, 0) ? 1 : scale_;
    scale_ = scale;
    extent_[0] = static_cast<float>(left);
    extent_[3] = static_cast<float>(bottom);
    // The scroller is refreshed when the scale has changed by more than a relative 1e-8. To move
    // the view at an unchanged scale, setViewOrigin refreshes it in any case.
    viewChanged(std::fabs(scale - old) / old > kChangeTolerance);
}

void DesignWin::setViewOrigin(double left, double bottom) {
    if (!canvas_) return;
    extent_[0] = static_cast<float>(left);
    extent_[3] = static_cast<float>(bottom);
    viewChanged(true);
}

// fx and fy are fractions of the visible view: 0.5 moves a view 1200 units wide by 600 to the
// right. The right and top edges still hold the old view here and are renewed by viewChanged.
void DesignWin::panView(double fx, double fy) {
    extent_[0] = static_cast<float>(extent_[0] + (extent_[2] - extent_[0]) * fx);
    extent_[3] = static_cast<float>(extent_[3] + (extent_[1] - extent_[3]) * fy);
    viewChanged(canvas_ != nullptr);
}

// Shows the whole rectangle, centred along the side with room to spare, and answers the view shown
// before. GRect's top holds the lower y value here, in both the argument and the answer. On a 600
// x 400 canvas at scale 2, a box of 300 x 100 units is tighter in width: the scale becomes 300 /
// 600 = 0.5, the view 300 x 200, and 50 units are added below and above the box.
GRect DesignWin::zoomToRect(const GRect& r) {
    GRect before(extent_[0], extent_[3], extent_[2], extent_[1]);
    double dx = extent_[2] - extent_[0], dy = extent_[1] - extent_[3];
    if (IS_ZERO(dx, kDesignWinZeroTolerance) || IS_ZERO(dy, kDesignWinZeroTolerance) || !canvas_) return before;
    GPoint client = canvas_->getClientSize();
    if (client.x == 0 || client.y == 0) return before;
    bool byWidth = r.height() / dy < r.width() / dx;
    double scale = byWidth ? r.width() / client.x : r.height() / client.y;
    double unit = getUnitFactor();
    // Keeps the scale, in design units per pixel, from falling below the limit, however small the
    // rectangle.
    if (unit > scale * kZoomLimit) scale = unit / kZoomLimit;
    double offsetX = byWidth ? 0 : (client.x * scale - r.width()) / 2;
    double offsetY = byWidth ? (client.y * scale - r.height()) / 2 : 0;
    scale_ = scale;
    extent_[0] = static_cast<float>(r.left - offsetX);
    extent_[3] = static_cast<float>(r.top - offsetY);
    extent_[2] = static_cast<float>(extent_[0] + client.x * scale);
    extent_[1] = static_cast<float>(extent_[3] + client.y * scale);
    if (std::fabs(client.x * scale - dx) > kChangeTolerance || std::fabs(client.y * scale - dy) > kChangeTolerance)
        canvas_->updateScroller();
    updateRulers();
    updateViewExtent();
    return before;
}

// Stores the edges in the order zoomToRect reads them, so an entry can be handed back to it
// unchanged.
void DesignWin::pushZoomHistory() { zoomHistory_.emplace_back(extent_[0], extent_[3], extent_[2], extent_[1]); }

namespace {
void tellToolScaleChanged() {
    IToolApp* app = getToolApp();
    if (PTool* tool = app ? app->getCurrentTool() : nullptr) tool->notifyScaleChanged();
}
}  // namespace

// The present view is pushed before it is replaced, so that zoomBack can return to it. The current
// tool is told last, when the new scale is in place.
void DesignWin::zoomInTo(const GRect& r) {
    pushZoomHistory();
    zoomToRect(r);
    showZoomPercent();
    tellToolScaleChanged();
}

// The rectangle passed in is a fallback for an empty history. Otherwise the last pushed view is
// taken off and restored, even though its shape may no longer match a resized canvas; zoomToRect
// then fits it.
void DesignWin::zoomBack(const GRect& r) {
    GRect target = r;
    if (!zoomHistory_.empty()) {
        target = zoomHistory_.back();
        zoomHistory_.pop_back();
    }
    zoomToRect(target);
    showZoomPercent();
    tellToolScaleChanged();
}

void DesignWin::showZoomPercent() {
    GPoint client = canvas_ ? canvas_->getClientSize() : GPoint();
    // The design width this canvas would show at natural size. If the view is half as wide, the
    // design appears twice as large and the text reads 200%.
    double natural = client.x * getScreenPixelSize() * getUnitFactor();
    double width = extent_[2] - extent_[0];
    double percent = width == 0 ? 1 : natural / width * 100;
    char text[64];
    std::snprintf(text, sizeof text, "Zoomed %i%%", static_cast<int>(percent + 0.5));
    statusln(text, kZoomField);
}

// Gives both rulers the value at their first pixel and the step per pixel, counted from the ruler
// origin. Dividing by the unit factor leaves tenths of a millimetre: a start of 500 becomes 5 on a
// metric ruler, and one of 508 becomes 2 on an imperial ruler. Does nothing until both rulers are
// valid windows.
void DesignWin::updateRulers() {
    if (!vertRuler_ || !horzRuler_ || !vertRuler_->isValidWindow() || !horzRuler_->isValidWindow()) return;
    double u = getUnitFactor();
    double step = scale_ / u;
    auto divide = [&](PRuler* ruler, int metric, double from, double origin) {
        double start = (from - origin) / u;
        if (metric)
            ruler->getDivide().initMetric(static_cast<float>(start * 0.01), static_cast<float>(step * 0.01));
        else
            ruler->getDivide().initImperial(static_cast<float>(start / 254), static_cast<float>(step / 254));
        ruler->repaint(1);
    };
    // Both rulers count in the canvas's pixels: a ruler's first pixel stands
    // for the canvas pixel beside it, wherever the two windows begin and end
    // (the vertical ruler reaches down past the canvas's scroll bar).
    GPoint canvasAt, acrossAt, downAt;
    if (canvas_) canvas_->clientToScreen(canvasAt);
    horzRuler_->clientToScreen(acrossAt);
    vertRuler_->clientToScreen(downAt);
    double left = extent_[0] + (acrossAt.x - canvasAt.x) * scale_;
    // The vertical ruler counts up from its last row: the canvas row there.
    int lastRow = vertRuler_->getClientSize().y - 1 + (downAt.y - canvasAt.y);
    double bottom = extent_[1] - lastRow * scale_;
    divide(horzRuler_, horzRulerUnits_, left, rulerOrigin_.x);
    divide(vertRuler_, vertRulerUnits_, bottom, rulerOrigin_.y);
}

// The hook runs with the new origin in place and before the rulers and the window are redrawn, so
// what it changes is shown by the same repaint.
void DesignWin::setRulerOrigin(const GPoint& p) {
    rulerOrigin_ = p;
    onRulerOriginChanged();
    updateRulers();
    repaint(1);
}

// Takes a point in the canvas's client pixels. The map is built from extent_ on each call, so the
// answer follows the present zoom and scroll position without any state to keep in step. The map's
// first row is the view's top, which turns y over.
DPoint DesignWin::deviceToDesign(double x, double y) const {
    GPoint size = canvas_ ? canvas_->getClientSize() : GPoint();
    GMapMode map;
    map.setDeviceArea({0, 0, size.x, size.y});
    map.setWindow(extent_[0], extent_[2], extent_[1], extent_[3]);
    return map.deviceToLogical(x, y);
}

int DesignWin::showsCrosshairs() const {
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    return ws && ws->isShowCrosshairs() ? 1 : 0;
}

namespace {
// Every pointer feedback of the window: dark grey, inverted into the pixels.
void xorFeedback(GDevice& dc) {
    dc.setPen(GPen(GColor::DarkGrey));
    dc.setXOR(1);
}

// A context of the window when the caller gives no device.
template <class Draw>
void onDevice(DesignWin* w, GDevice* dc, Draw draw) {
    if (dc) {
        draw(*dc);
        return;
    }
    DesWinGC gc(w);
    draw(gc);
}
}  // namespace

// Inverts the cross into the view: one call shows it and a second at the same place removes it.
// crosshair_ must therefore not change between the two.
void DesignWin::drawCrosshair(GDevice* dc) {
    if (!canvas_ || !canvas_->getHWND()) return;
    onDevice(this, dc, [&](GDevice& d) {
        xorFeedback(d);
        d.moveTo(extent_[0], crosshair_.y);
        d.lineTo(extent_[2], crosshair_.y);
        d.moveTo(crosshair_.x, extent_[3]);
        d.lineTo(crosshair_.x, extent_[1]);
        d.setXOR(0);
    });
}

void DesignWin::drawRulerOriginCross(GDevice* dc) {
    if (!canvas_ || !canvas_->getHWND()) return;
    onDevice(this, dc, [&](GDevice& d) {
        xorFeedback(d);
        d.moveTo(rulerOrigin_.x, extent_[3]);
        d.lineTo(rulerOrigin_.x, extent_[1]);
        d.moveTo(extent_[0], rulerOrigin_.y);
        d.lineTo(extent_[2], rulerOrigin_.y);
        d.setXOR(0);
    });
}

// x is in design units, while the line's ends are the frame's client edges converted through the
// device. The guide thus spans the window's height at any zoom.
void DesignWin::drawVerticalGuide(GDevice& dc, double x) {
    RECT c = getClientArea();
    DPoint a = dc.deviceToLogical(GPoint(c.left, c.top)), b = dc.deviceToLogical(GPoint(c.right, c.bottom));
    dc.moveTo(x, a.y);
    dc.lineTo(x, b.y);
}

void DesignWin::drawHorizontalGuide(GDevice& dc, double y) {
    RECT c = getClientArea();
    DPoint a = dc.deviceToLogical(GPoint(c.left, c.top)), b = dc.deviceToLogical(GPoint(c.right, c.bottom));
    dc.moveTo(a.x, y);
    dc.lineTo(b.x, y);
}

// The pen and the plain drawing mode are put back, since the caller goes on using this device and
// would otherwise draw inverted in grey.
void DesignWin::drawGuides(GDevice& dc) {
    GPen kept = dc.getPen();
    xorFeedback(dc);
    for (int i = 0; i < vertGuides_.length(); ++i) drawVerticalGuide(dc, vertGuides_[i]);
    for (int i = 0; i < horzGuides_.length(); ++i) drawHorizontalGuide(dc, horzGuides_[i]);
    dc.setPen(kept);
    dc.setXOR(0);
}

// The grid goes first: the guides are inverted into what is already there, so a grid drawn over
// them would cover them.
void DesignWin::drawDesign(GDevice& dc, const RECT&) {
    if (gridOn_) drawGrid(dc);
    drawGuides(dc);
}

// Repaints the child windows that the frame's own paint covers, then fills the square between the
// two rulers as a raised face and redraws the crosshair if it is switched on.
int DesignWin::paintEvent(PEvent& e) {
    if (vertRuler_) vertRuler_->repaint(1);
    if (horzRuler_) horzRuler_->repaint(1);
    // The frame's paint covers the strips at the top as well: they are
    // painted again over it, their buttons with them.
    for (PWindow* strip : {static_cast<PWindow*>(ribbon_), static_cast<PWindow*>(drawRibbon_)})
        if (strip && strip->getHWND() && IsWindowVisible(strip->getHWND()))
            RedrawWindow(strip->getHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    // The canvas lies under the frame's painted area: it is painted again
    // with it.
    if (canvas_) canvas_->repaint(1);
    GContext* gc = e.getContext();
    if (gc && gc->getHDC() && vertRuler_ && horzRuler_) {
        HDC dc = gc->getHDC();
        int w = vertRuler_->getWindowSize().x, h = horzRuler_->getWindowSize().y;
        RECT c = getClientArea();
        // The edges are inclusive pixels: with rulers 20 pixels thick and a client area 500 high,
        // the box runs from (0, 480) to (19, 499). Rectangle leaves out its right and bottom edge,
        // hence the + 1 in the call.
        RECT box{0, c.bottom - c.top - h, w - 1, c.bottom - 1};
        COLORREF face = PSysColorManager::getFace3D();
        HPEN facePen = CreatePen(PS_SOLID, 1, face);
        HBRUSH faceBrush = CreateSolidBrush(face);
        HGDIOBJ oldPen = SelectObject(dc, facePen), oldBrush = SelectObject(dc, faceBrush);
        Rectangle(dc, box.left, box.top, box.right + 1, box.bottom + 1);
        auto edge = [&](COLORREF colour, std::initializer_list<POINT> points) {
            HPEN pen = CreatePen(PS_SOLID, 1, colour);
            SelectObject(dc, pen);
            const POINT* p = points.begin();
            MoveToEx(dc, p->x, p->y, nullptr);
            for (++p; p != points.end(); ++p) LineTo(dc, p->x, p->y);
            // GDI objects must not be deleted while selected, so the face pen goes back in before
            // the edge pen is deleted. The same reason puts the old pen and brush back before the
            // last two deletions.
            SelectObject(dc, facePen);
            DeleteObject(pen);
        };
        edge(PSysColorManager::getHighlight3D(), {{box.left, box.bottom}, {box.left, box.top}, {box.right, box.top}});
        edge(PSysColorManager::getShadow3D(),
             {{box.right, box.top + 1}, {box.right, box.bottom}, {box.left, box.bottom}});
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(facePen);
        DeleteObject(faceBrush);
    }
    if (showsCrosshairs()) drawCrosshair();
    return 1;
}

void DesignWin::drawDraggedGuide(GDevice& dc) {
    if (dragMode_ == kVerticalGuideDrag)
        drawVerticalGuide(dc, dragValue_);
    else if (dragMode_ == kHorizontalGuideDrag)
        drawHorizontalGuide(dc, dragValue_);
}

void DesignWin::clearGuides() {
    vertGuides_.clear();
    horzGuides_.clear();
}

// The canvas does not begin at the frame's corner, so the point goes through screen coordinates
// into the canvas's pixels before it is mapped. Without a canvas the screen point itself is
// mapped.
DPoint DesignWin::frameToDesign(const GPoint& p) const {
    GPoint at = p;
    clientToScreen(at);
    if (canvas_) canvas_->screenToClient(at);
    return deviceToDesign(at.x, at.y);
}

// The square at the lower left where the two rulers would meet; a press inside it starts a drag of
// the ruler origin.
RECT DesignWin::getRulerCornerBox() const {
    RECT c = getClientArea();
    return {c.left, c.bottom - kRulerSize, c.left + kRulerSize, c.bottom};
}

namespace {
bool designWinInside(const RECT& r, const GPoint& p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
}  // namespace

// Called by a ruler once it has released its own capture; this window takes the capture over until
// the button goes up. The vertical ruler yields a vertical guide, any other a horizontal one.
void DesignWin::startGuideDrag(PRuler* ruler) {
    DesWinGC gc(this);
    hideCursor();
    setMouseCapture();
    dragMode_ = ruler == vertRuler_ ? kVerticalGuideDrag : kHorizontalGuideDrag;
    // Never on screen until the pointer moves.
    dragValue_ = 2147483647.0;
    xorFeedback(gc);
    // The move handler begins by erasing the guide at dragValue_, so a first drawing is made here
    // to pair with that erasure.
    drawDraggedGuide(gc);
}

// With Shift and Ctrl both held, takes up the guide under the pointer. The guide leaves its list
// at once, and mouseLUpEvent adds it again at the release point, so dropping it outside the window
// removes it. Vertical guides are tried first. Its image already on screen is not redrawn: the
// first move inverts it away.
int DesignWin::pickGuide(WPARAM keys, const GPoint& p) {
    if ((keys & (MK_SHIFT | MK_CONTROL)) != (MK_SHIFT | MK_CONTROL) || !canvas_) return 0;
    // Three pixels to either side, turned into design units: at scale 2 a guide less than 6 units
    // away is hit. The y values come out with the upper one greater, which is why between sorts
    // its bounds.
    DPoint a = deviceToDesign(p.x - 3, p.y - 3), b = deviceToDesign(p.x + 3, p.y + 3);
    auto between = [](double v, double u, double w) { return v > std::min(u, w) && v < std::max(u, w); };
    struct Candidates {
        PSortList<double>& guides;
        double lo, hi;
        int mode;
    } lists[] = {{vertGuides_, a.x, b.x, kVerticalGuideDrag}, {horzGuides_, a.y, b.y, kHorizontalGuideDrag}};
    for (Candidates& c : lists)
        for (int i = 0; i < c.guides.length(); ++i) {
            double v = c.guides[i];
            if (!between(v, c.lo, c.hi)) continue;
            c.guides.remove(i);
            setMouseCapture();
            dragMode_ = c.mode;
            dragValue_ = v;
            return 1;
        }
    return 0;
}

// Routes what belongs to the children onwards, answers the palette messages and carries both kinds
// of drag while the pointer moves. Other messages go to the base class.
int DesignWin::processEvent(PEvent& e) {
    switch (e.getMessage()) {
    case WM_SETFOCUS:
        if (canvas_) canvas_->setFocus();
        return 0;
    case WM_TIMER:
        if (canvas_) canvas_->processEvent(e);
        return 0;
    case WM_SYSCOLORCHANGE:
        for (PWindowObject* w :
             {static_cast<PWindowObject*>(ribbon_), static_cast<PWindowObject*>(drawRibbon_),
              static_cast<PWindowObject*>(horzRuler_), static_cast<PWindowObject*>(vertRuler_), previewWindow_}) {
            if (!w) continue;
            // The windows are sent the colour change as an event of their own, so each handles it
            // with itself as the target. A window not yet made is passed over.
            PEvent copy(w, e.getMessage(), e.getWParam(), e.getLParam());
            w->processEvent(copy);
        }
        return IDesignWin::processEvent(e);
    // lParam names the window being activated. The message also reaches the window that is losing
    // activation, which must not claim the palette.
    case WM_MDIACTIVATE: return reinterpret_cast<HWND>(e.getLParam()) == getHWND() ? realizePalette(1) : 0;
    case WM_QUERYNEWPALETTE: return realizePalette(1);
    case WM_PALETTECHANGED:
        // The canvas's own realisation is not answered again.
        if (canvas_ && reinterpret_cast<HWND>(e.getWParam()) == canvas_->getHWND()) return 0;
        return realizePalette(0);
    case WM_MOUSEMOVE: {
        if (dragMode_ == kNoDrag) return 0;
        GPoint at = e.getLocation();
        // Under capture, moves outside the window arrive too. They are ignored, so the feedback
        // stays at the last position inside.
        if (!canvas_ || !designWinInside(getClientArea(), at)) return 0;
        DPoint p = frameToDesign(at);
        DesWinGC gc(this);
        if (dragMode_ == kVerticalGuideDrag || dragMode_ == kHorizontalGuideDrag) {
            xorFeedback(gc);
            // Erase, move, draw: the first call inverts the old line away and must come before
            // dragValue_ changes, or the old line would stay on screen.
            drawDraggedGuide(gc);
            dragValue_ = dragMode_ == kVerticalGuideDrag ? p.x : p.y;
            drawDraggedGuide(gc);
            return 1;
        }
        drawRulerOriginCross(&gc);
        // The ruler origin is kept in whole design units, so the pointer's position is rounded to
        // the nearest one.
        rulerOrigin_ = GPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
        drawRulerOriginCross(&gc);
        return 0;
    }
    default: return IDesignWin::processEvent(e);
    }
}

// Starts an origin drag from the corner between the rulers and leaves other presses unhandled. The
// origin jumps to the pointer with the press itself, so even a click without a move sets it.
int DesignWin::mouseLDownEvent(PEvent& e) {
    GPoint at = e.getLocation();
    if (!designWinInside(getRulerCornerBox(), at)) return 0;
    setFocus();
    setMouseCapture();
    hideCursor();
    dragMode_ = kRulerOriginDrag;
    DPoint p = frameToDesign(at);
    rulerOrigin_ = GPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    drawRulerOriginCross();
    return 1;
}

// Ends whichever drag is running. The feedback is inverted away first, while dragMode_ and the
// dragged value still describe what is on screen; the cursor and the capture taken at the start
// are given back afterwards.
int DesignWin::mouseLUpEvent(PEvent& e) {
    switch (dragMode_) {
    case kNoDrag: return 0;
    case kRulerOriginDrag:
        drawRulerOriginCross();
        dragMode_ = kNoDrag;
        // The hook runs with dragMode_ already cleared and the final origin in place, before the
        // rulers are recomputed from it.
        onRulerOriginChanged();
        showCursor();
        releaseMouseCapture();
        updateRulers();
        repaint(1);
        return 1;
    case kVerticalGuideDrag:
    case kHorizontalGuideDrag: {
        setFocus();
        DesWinGC gc(this);
        xorFeedback(gc);
        drawDraggedGuide(gc);
        // A guide released outside the client area is not added: a new one is given up, and one
        // taken up by pickGuide is gone for good.
        if (designWinInside(getClientArea(), e.getLocation())) {
            if (dragMode_ == kVerticalGuideDrag)
                addVerticalGuide(dragValue_);
            else
                addHorizontalGuide(dragValue_);
        }
        dragMode_ = kNoDrag;
        releaseMouseCapture();
        showCursor();
        repaint(1);
        return 1;
    }
    default: return 1;
    }
}

namespace {
bool showsBackdropImage(DesignWin* w) { return w->getBackdrop() && w->getBackdrop()->isImageValid(); }

// The visible view's width and height, always positive.
DPoint viewSize(DesignWin* w) {
    const float* e = w->getViewExtent();
    return DPoint(std::fabs(e[2] - e[0]), std::fabs(e[1] - e[3]));
}
}  // namespace

// Zooms in to a box dragged by the user, or by a factor of two around a point when the box is too
// small to be meant as one. The view before is kept for zoomBack.
void zoomViewIn(DesignWin* window, GRect box) {
    if (!window) return;
    const double z = window->getZoomScale();
    if (IS_ZERO(z, kDesignWinZeroTolerance)) return;
    // Unit factor over scale gives the pixels per tenth of a millimetre. At the limit nothing is
    // pushed onto the history, so zoomBack does not have to step through equal views.
    if (window->getUnitFactor() / z >= kZoomLimit) {
        window->repaint(1);
        return;
    }
    // A box may be dragged in any direction; the width and height tests below need its edges in
    // order.
    if (box.right < box.left) std::swap(box.left, box.right);
    if (box.bottom < box.top) std::swap(box.top, box.bottom);
    if (box.width() < 4 || box.height() < 4) {
        const DPoint size = viewSize(window);
        const double x = box.left, y = box.top;
        // Half the view on each axis, centred on the box's corner: a view of 1200 x 800 gives a
        // box of 600 x 400, which doubles the scale of the picture.
        box = GRect(x - size.x / 4, y - size.y / 4, x + size.x / 4, y + size.y / 4);
    }
    if (showsBackdropImage(window) && (box.width() < 2 || box.height() < 2)) return;
    window->zoomInTo(box);
    window->repaint(1);
}

// Steps back to the last view on the history. The box computed here, twice the present view around
// c, takes effect when the history is empty.
void zoomViewOut(DesignWin* window, const DPoint& c) {
    if (!window) return;
    constexpr double kArea = 10000;
    const DPoint size = viewSize(window);
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    GRect view(c.x - w, c.y - h, c.x + w, c.y + h);
    view.left = std::max(view.left, -kArea);
    view.top = std::max(view.top, -kArea);
    view.right = std::min(view.right, kArea);
    view.bottom = std::min(view.bottom, kArea);
    // A centre far outside can leave the clamped edges crossed: c.x = 13000 with a view 1000 wide
    // gives 12000 to 10000. The full range is shown along that axis instead.
    if (view.left > view.right) view.left = -kArea, view.right = kArea;
    if (view.top > view.bottom) view.top = -kArea, view.bottom = kArea;
    window->zoomBack(view);
    window->repaint(1);
}

// A null window or one of another class fails the cast and counts as editable.
bool isDesignWindowNotEditable(IDesignWin* window) {
    auto* w = dynamic_cast<DesignWin*>(window);
    return w && w->isNotEditable();
}

// Any answer but 1 leaves the window as it is. After a 1 the rulers, the view and the status line
// are brought into line with the settings, the snap text appearing or disappearing with the snap.
int DesignWin::runGridSettingsDialog() {
    constexpr int kCaption = 389, kSnapText = 2217, kSnapField = 3;
    GridSettingsDialog dialog(this, getApp());
    dialog.setCaption(getStringResManager()->get(kCaption));
    int result = dialog.execute();
    if (result != 1) return result;
    updateRulers();
    repaint(1);
    for (PRuler* ruler : {horzRuler_, vertRuler_})
        if (ruler) ruler->repaint(1);
    if (isSnapOn())
        statusln(getStringResManager()->get(kSnapText).c_str(), kSnapField);
    else
        clearStatusLine(kSnapField);
    return result;
}

// Writes angle only when the answer is 1; a cancelled dialog, or one that could not be created
// (-1), leaves it alone. Text that does not start with a number reads as 0.
int DesignWin::askAngle(double& angle) {
    char start[16];
    std::snprintf(start, sizeof start, "%i", 0);
    CString text(start);
    DefineAngleDlg dialog(nullptr, &text);
    INT_PTR result = dialog.DoModal();
    if (result == IDCANCEL || result == -1) return 0;
    angle = std::strtod(text, nullptr);
    return 1;
}

// The palette comes from the backdrop's image, so without a valid one there is nothing to realise
// and the answer is 0. The canvas is repainted only if setPalette answers nonzero, which spares a
// redraw otherwise.
int DesignWin::realizePalette(int foreground) {
    if (!canvas_ || !backdrop_ || !backdrop_->isImageValid() || !backdrop_->image()) return 0;
    GContext gc(canvas_);
    if (gc.setPalette(backdrop_->image()->palette(), foreground)) canvas_->repaint(1);
    return 1;
}
