// The design window's paint: background, backdrop picture and hoop, design
// frames, grid, the laser plotter's work area and guides, the outlines with
// the last punched point, the stitches in batches (with the grey of the part
// after the insert point, the override colour of the selection and the
// repeat copies), the rhinestones, the drawing task's stitches, the
// stitch-client markers and the selection.
#include "core/platform.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PSRibbon.h"
#include "corvane/UpdateMsg.h"
#include "designwin/DesignThumbnail.h"
#include "designwin/DrawRibbon.h"
#include "designwin/PCanvas.h"
#include "designwin/PStcNavigator.h"
#include "designwin/StitchDrawing.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PStcSelection.h"
#include "fosmere/UnifiedDrawCallbacks.h"
#include "kestrow/GMemoryDevice.h"
#include "outlinewin/SelectionDrawing.h"
#include "outlinewin/StartStopMarkers.h"
#include "outlinewin/StitchBatch.h"
#include "outlinewin/UnifiedDrawTask.h"
#include "outlinewin/UnifiedWindow.h"
#include "resources/MarkerPictures.h"
#include "ulmarex/StitchDrawState.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <optional>

// What one paint draws, gathered by collectDrawItems before anything is drawn and then handed to
// drawOutlines and drawStitches. The segments belong to the design and are only pointed at, and
// the batches are spans over stitches held elsewhere, so the design must not change between the
// gathering and the last pass.
struct UnifiedWindow::DrawItems {
    std::vector<GenericSegment*> segments;
    std::vector<StitchBatch> batches;
    // A deque keeps its elements in place when more are pushed at the end, so spans taken from
    // earlier connections stay valid while later segments add theirs.
    std::deque<std::vector<PStitch>> connections;  // the connection batches point into these
};

namespace {
// The largest coordinate the window system draws reliably; a view beyond it
// is filled in grey and its background clipped to it.
constexpr double kDrawLimit = 32760;
// The laser plotter's machine type, and the bead display entry that shows
// rhinestones.
constexpr int kLaserPlotter = 100, kRhinestoneEntry = 8;

// The last punched point's picture, loaded from the program's resources on
// first use and kept.
struct LastPunchPicture {
    // While this is not valid, drawLastPunchPoint tries the load again at its next call.
    GBitmap picture;
};

// Both boxes must come with their corners sorted, low before high. Touching edges count as
// meeting: a box ending at x = 10 meets one starting at x = 10, so a flat or single-point segment
// on the edge of the view is kept.
bool boxesMeet(const DPoint& lo, const DPoint& hi, const DPoint& a, const DPoint& b) {
    return lo.x <= b.x && a.x <= hi.x && lo.y <= b.y && a.y <= hi.y;
}

// Null when there is no console application; the callers then leave the settings it would supply
// at their defaults.
PProfileWorkstationContext* workstationContext() {
    IConsoleApp* console = getConsoleApp();
    return console ? console->getWorkstationContext() : nullptr;
}

PProfileUserContext* userContext() {
    IConsoleApp* console = getConsoleApp();
    return console ? console->getUserContext() : nullptr;
}

// The work-area value a laser segment with work-area index k draws with:
// the rounded display width of its work area (0 and an index past the
// areas mean the default area). An index that leads to no area keeps the
// value before it.
int workAreaValue(const PSEITContext& info, int k, int previous) {
    // With three areas, k = 2 gives areas[1], k = 0 and k = 4 give the default area, and k = -1
    // returns the previous value. A default index outside the table returns the previous value
    // too. A display width of 2.6 becomes 3.
    if (k < 0) return previous;
    const PList<SEITWorkArea>& areas = info.getSEITWorkAreasTable();
    const int area = k == 0 || k > areas.length() ? info.getWorkareaDefaultIdx() : k - 1;
    if (area < 0 || area >= areas.length()) return previous;
    return static_cast<int>(std::lround(areas[area].displayWidth));
}

// The batch only views the stitches, so they must outlive it; n may be 0. Callers that want the
// batch set up for drawing pass it to prepareStitchBatch afterwards.
StitchBatch batchOf(const PStitch* first, size_t n) {
    StitchBatch batch;
    batch.stitches = std::span<const PStitch>(first, n);
    return batch;
}
}  // namespace

COLORREF UnifiedWindow::canvasBackground() { return getCanvasBackground(); }

GColor UnifiedWindow::getGreyForBackground() { return greyForBackground(GColor(canvasBackground())); }

// The index of the first segment shown in grey. In insert mode with insert index 5 of 12 segments,
// 0 to 4 keep their colours and 5 to 11 turn grey. Outside insert mode the result is the segment
// count, which no index reaches, so nothing turns grey.
int UnifiedWindow::greyFromSegment() {
    return getInsertMode() ? std::clamp(getInsertIndex(), 0, design_.numSegs()) : design_.numSegs();
}

void UnifiedWindow::drawDesign(GDevice& dc, const RECT& area) {
    const float* e = getViewExtent();
    // The window must be set before collecting, because collectDrawItems turns the device area
    // into design coordinates through it.
    dc.setWindow(e[0], e[2], e[1], e[3]);
    DrawItems items;
    collectDrawItems(dc, area, items);
    // On a true-colour device the passes go to a picture first and reach the
    // window in one copy, so that nothing flickers. The copy is made at every
    // zoom: a view too narrow for the backdrop's picture still shows the
    // design, as a palette device shows it.
    std::unique_ptr<GMemoryDevice> memory;
    GDevice* target = &dc;
    const RECT box = dc.getDeviceArea();
    // An empty device area or a device of 8 bits or fewer is drawn on directly, so a memory
    // picture is not made with a zero side.
    if (dc.getDeviceCaps().getBitsPerPixel() > 8 && box.right > box.left && box.bottom > box.top) {
        memory = std::make_unique<GMemoryDevice>(box.right - box.left, box.bottom - box.top);
        // The picture has the window's size and the same view extent, so the passes put each point
        // where the window itself would.
        memory->setWindow(e[0], e[2], e[1], e[3]);
        target = memory.get();
    }
    drawBackground(*target);
    drawOutlines(*target, items.segments);
    drawStitches(*target, items.batches);
    drawRhinestones(*target);
    if (drawTask_) drawTask_->repaint(*target);
    // From here on the drawing goes to the window itself. Markers and selection drawn there before
    // this copy would be covered by it.
    if (memory) memory->copyTo(dc.getHDC(), box.left, box.top);
    if (getStitchClientMarkerMode() == 1) {
        drawInsertStopMarker(*this, dc);
        drawInsertStartMarker(*this, dc);
    }
    drawSelectionHandles(*this, dc);
    drawSelectionOutline(*this, dc);
    // The flag is cleared after the notification, so the text view is told once per request and
    // not at each paint.
    if (design_.getUpdateTextView()) {
        design_.notify(this, UnifiedUpdateMsg(UUM_WindowChanged));
        design_.setUpdateTextView(0);
    }
    if (PSRibbon* ribbon = getSettingsRibbon(); ribbon && !ribbon->isUpdating()) ribbon->refreshAllViews();
}

void UnifiedWindow::collectDrawItems(GDevice& dc, const RECT& area, DrawItems& items) {
    if (design_.numSegs() == 0) return;
    // A running drawing task draws the stitches itself unless the part after
    // its position is to show grey.
    int stitches = isShowStitchesOn() && !(drawTask_ && !isGrayAfterActive());
    // When just the active group is to show and nothing is selected, no stitches are left to draw;
    // the outlines may still be.
    if (stitches && isShowActiveGroupOn()) {
        PSelection* selection = getSelection(0);
        if (!selection || selection->getNumSegments() == 0) stitches = 0;
    }
    const int outlines = isShowOutlinesOn();
    if (!outlines && !stitches) return;
    DPoint a = dc.deviceToLogical(GPoint(area.left, area.top)), b = dc.deviceToLogical(GPoint(area.right, area.bottom));
    // The view's top is its larger y while device y grows downward, so the converted corners
    // arrive in mixed order and are sorted for boxesMeet.
    DPoint lo(std::min(a.x, b.x), std::min(a.y, b.y)), hi(std::max(a.x, b.x), std::max(a.y, b.y));
    if (stitches) {
        // With stitches on, one walk over the design gathers both lists; the loop below serves the
        // case of outlines alone.
        collectSegmentsAndStitchBatches(lo, hi, outlines, items);
        return;
    }
    const PFilterMap& filter = design_.getFilterMap();
    for (int i = 0; i < design_.numSegs(); ++i) {
        GenericSegment* s = design_.segment(i);
        DPoint min, max;
        if (s && !filter.isHidden(s) && s->getMinMax(min, max) && boxesMeet(lo, hi, min, max))
            items.segments.push_back(s);
    }
}

void UnifiedWindow::collectSegmentsAndStitchBatches(const DPoint& lo, const DPoint& hi, int outlines,
                                                    DrawItems& items) {
    // The limit counts down the stitches still shown in colour.
    int limit = INT_MAX;
    // A drawing task's position comes first, then the stitch navigator's in stitch mode 1. With
    // neither, the limit stays so large that nothing greys by count.
    if (drawTask_ && isGrayAfterActive() && getDrawRibbon())
        limit = getDrawRibbon()->getPosition();
    else if (!drawTask_ && getStitchMode() == 1 && getStitchNavigator())
        limit = getStitchNavigator()->getCurrent();
    const PStcDesign& all = design_.getStcDesign();
    auto& batches = items.batches;
    // The design's first stitch gets a batch of its own ahead of the segments. It is not taken off
    // the limit.
    if (all.getStcNumber() > 0) {
        batches.push_back(batchOf(&all.getStitchNode(0)->getStitch(), 1));
        prepareStitchBatch(batches.back(), limit, 0, 0);
    }
    PSelection* selection = getSelection(0);
    const PFilterMap& filter = design_.getFilterMap();
    const int grey = greyFromSegment();
    // Selected stitches show in the workstation's override colour when it
    // asks for one.
    PProfileWorkstationContext* ws = getWorkstation();
    const int overrideSelected = ws && ws->isOverrideStitchColour() ? 1 : 0;
    // Both start at 1 so that the first connection is judged by its own segment alone: it shows if
    // that segment is visible and takes the override colour if that segment is selected.
    int previousVisible = 1, previousOverride = 1, anyStitches = 0;
    for (int i = 0; i < design_.numSegs(); ++i) {
        GenericSegment* s = design_.segment(i);
        if (!s) continue;
        // Set again for each segment from the grey index on, so the counting below cannot matter
        // there and the whole segment falls past the limit.
        if (i >= grey) limit = -1;
        const int visible = filter.isHidden(s) ? 0 : 1;
        const int selected = selection && selection->isSegmentIn(s) ? 1 : 0;
        const int override = overrideSelected && selected;
        items.connections.push_back(design_.getConnection(i));
        const std::vector<PStitch>& connection = items.connections.back();
        // The batch is added even when it is not prepared, as for a connection that touches a
        // hidden segment. A prepared connection takes the override colour only if the segments at
        // both its ends do.
        batches.push_back(batchOf(connection.data(), connection.size()));
        if (visible && previousVisible && !connection.empty())
            prepareStitchBatch(batches.back(), limit, previousOverride && override, 0);
        // Hidden connections count too: the player passes them.
        limit -= static_cast<int>(connection.size());
        DPoint min, max;
        // The view box culls outlines only. Stitches outside the view are still batched and
        // counted, since the limit is a position in the whole design.
        if (visible && outlines && s->getMinMax(min, max) && boxesMeet(lo, hi, min, max)) items.segments.push_back(s);
        const StitchRun own = s->getStitches();
        batches.push_back(batchOf(own.data(), own.size()));
        // The last argument tells the batch that the segment before it with stitches was hidden,
        // so no visible connection leads into this one.
        if (visible && !own.empty() && (!isShowActiveGroupOn() || selected))
            prepareStitchBatch(batches.back(), limit, override, previousVisible ? 0 : 1);
        // With a limit of 10, a connection of 2 and a segment of 5 stitches, the batches are
        // prepared with 10 and 8, and the next connection starts with 3. Hidden segments are
        // deducted as well, which keeps the limit in step with the design's stitch count.
        limit -= static_cast<int>(own.size());
        // A segment without stitches leaves the previous state alone, so the next connection is
        // judged against the last segment that really sewed something.
        if (!own.empty()) {
            anyStitches = 1;
            previousVisible = visible;
            previousOverride = override;
        }
    }
    // The lone first stitch is dropped too, and with the list empty drawStitches returns at once.
    // Outlines already collected stay.
    if (!anyStitches) {
        batches.clear();
        return;
    }
    // The closing stitch follows the visibility of the last segment that has stitches. The count
    // test keeps a design of one stitch from getting it twice.
    if (previousVisible && all.getStcNumber() > 1) {
        batches.push_back(batchOf(&all.getStitchNode(all.getStcNumber() - 1)->getStitch(), 1));
        prepareStitchBatch(batches.back(), limit, 0, 0);
    }
}

void UnifiedWindow::drawBackground(GDevice& dc) {
    const float* e = getViewExtent();
    dc.setWindow(e[0], e[2], e[1], e[3]);
    const COLORREF background = canvasBackground();
    auto fill = [&](double left, double top, double right, double bottom, COLORREF colour) {
        // The corners are sorted after conversion because y changes direction between design and
        // device. A RECT's right and bottom edges lie outside it, hence the one added to each.
        GPoint a = dc.logicalToDevice(DPoint(left, top)), b = dc.logicalToDevice(DPoint(right, bottom));
        dc.fillRectangle(RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1},
                         colour);
    };
    double left = e[0], top = e[1], right = e[2], bottom = e[3];
    if (left < -kDrawLimit || bottom < -kDrawLimit || right > kDrawLimit || top > kDrawLimit) {
        // The outside grey must differ from the canvas, so a light grey canvas gets medium grey
        // around it. For a view from -40000 to 40000 the grey covers it all, and the background
        // then covers -32760 to 32760.
        const GColor outside = GColor(background) == GColor::LightGrey ? GColor::MediumGrey : GColor::LightGrey;
        fill(left, top, right, bottom, outside.getColorRef());
        left = std::max(left, -kDrawLimit), bottom = std::max(bottom, -kDrawLimit);
        right = std::min(right, kDrawLimit), top = std::min(top, kDrawLimit);
    }
    fill(left, top, right, bottom, background);
    // Zoomed in to a view of two design units or less the picture would be
    // stretched past any use; the backdrop waits for a wider view.
    PBackdrop* backdrop = getBackdrop();
    // Both width and height must exceed two units for a valid image. A backdrop whose image is not
    // valid is asked to draw at any zoom.
    if (backdrop && ((std::abs(e[2] - e[0]) > 2 && std::abs(e[1] - e[3]) > 2) || !backdrop->isImageValid()))
        backdrop->draw(dc);
    drawFrames(dc);
    if (isGridOn()) drawGrid(dc);
    drawLaserWorkArea(dc);
    drawGuides(dc);
    // The passes that follow expect plain drawing, whatever mode the grid or the guides left
    // behind.
    dc.setXOR(0);
}

void UnifiedWindow::drawFrames(GDevice& dc) {
    const GPen kept = dc.getPen();
    for (int i = 0; i < design_.getNumFrames(); ++i) {
        const DesignFrame* f = design_.getFrame(i);
        // Frame kinds 1 and 2 map to the pen styles of the same number; any other kind gets style
        // 0.
        dc.setPen(GPen(GColor(f->colour), 1, f->kind == 1 ? 1 : f->kind == 2 ? 2 : 0));
        dc.rectangle(f->min, f->max);
    }
    dc.setPen(kept);
}

void UnifiedWindow::drawLaserWorkArea(GDevice& dc) {
    if (design_.getSEITMachineType() != kLaserPlotter) return;
    const PSEITContext& info = design_.getSEITInformation();
    const int index = info.getWorkareaDefaultIdx();
    // The default index may lead to no area; then nothing is drawn and the device is left
    // untouched.
    if (index < 0 || index >= info.getSEITWorkAreasTable().length()) return;
    const SEITWorkArea& area = info.getSEITWorkAreasTable()[index];
    const double width = area.width, height = area.height;
    // The area hangs below the origin: its top-left corner is (0, 0).
    const LaserPlotterMargins& m = design_.getLaserPlotterMargins();
    const float* e = getViewExtent();
    const GPen kept = dc.getPen();
    dc.setPen(GPen(GColor::DarkGrey));
    dc.setXOR(1);
    // The margin lines run across the whole view, not just the area. For an area 500 wide and 300
    // high with margins of 10 they stand at x = 10 and 490 and at y = -290 and -10.
    for (double x : {m.left, width - m.right}) dc.moveTo(x, e[1]), dc.lineTo(x, e[3]);
    for (double y : {m.bottom - height, -m.top}) dc.moveTo(e[0], y), dc.lineTo(e[2], y);
    // XOR goes off before the border, which would otherwise mix with what lies beneath and not
    // come out red.
    dc.setXOR(0);
    dc.setPen(GPen(GColor(RGB(255, 0, 0)), 1, 0));
    dc.rectangle(DPoint(0, -height), DPoint(width, 0));
    dc.setPen(kept);
}

// No value means that each segment keeps its own thread colour. Outlines and rhinestones both ask
// here, so they follow the same workstation setting.
std::optional<GColor> UnifiedWindow::outlineOverrideColour() {
    PProfileWorkstationContext* ws = getWorkstation();
    if (!ws || !ws->isOverrideOutlineColour()) return std::nullopt;
    return GColor(ws->getDefaultOutlineColour());
}

void UnifiedWindow::drawOutlines(GDevice& dc, const std::vector<GenericSegment*>& segments) {
    // This also skips the last punched point, which therefore shows only when at least one outline
    // is in the list.
    if (segments.empty()) return;
    // The workstation may draw every outline in its one colour.
    const std::optional<GColor> override = outlineOverrideColour();
    const ThreadPalette& palette = design_.getPalette();
    const GColor inactive = getGreyForBackground();
    const int grey = greyFromSegment();
    const GPen kept = dc.getPen();
    // In 3-D view a laser cut shows as wide as its work area cuts.
    const int threeD = is3DViewOn();
    const PSEITContext& laser = design_.getSEITInformation();
    // Carried from one laser segment to the next, because workAreaValue returns it unchanged for
    // an index that leads to no area.
    int workArea = 0;
    // A group the laser keeps in one field shows as the box that must fit it.
    const int boxes = isShowSEITLaserBoxesOn();
    for (GenericSegment* s : segments) {
        const int thread = PFilterMap::getThread(s);
        // A thread number outside the palette draws in black instead of reading past its end.
        GColor colour = thread >= 0 && thread < palette.length() ? GColor(palette[thread].colour) : GColor::Black;
        const int laserBox = boxes && s->isLaserFieldGroupSeg() ? 1 : 0;
        int width = 0;
        if (!laserBox && threeD && s->isLaser())
            width = workArea = workAreaValue(laser, s->getSEITWkAreaIndex(), workArea);
        // Grey wins over the override colour, and that over the thread's own. The test uses the
        // segment's index in the design, since the list passed in leaves out hidden and off-view
        // segments.
        dc.setPen(GPen(s->getIndex() >= grey ? inactive : override ? *override : colour, width));
        s->draw(dc, design_.getStitchFactor(), laserBox);
    }
    dc.setPen(kept);
    drawLastPunchPoint(dc);
}

void UnifiedWindow::drawLastPunchPoint(GDevice& dc) {
    const int n = design_.numSegs();
    DPoint min, max;
    // The marker belongs to the design's last segment, at the upper corner that getZExtents
    // reports. A nonzero answer means there is no such point.
    if (n == 0 || design_.segment(n - 1)->getZExtents(min, max) != 0) return;
    GBitmap& picture = platform::processState<LastPunchPicture>().picture;
    if (!picture.isValid()) {
        // The marker pictures are added before the load, which looks the picture up by its
        // resource name.
        addMarkerPictures();
        PAppInterface* app = getApp();
        picture.load(app ? app->getInstance() : nullptr, "LAST_PUNCH_POINT");
    }
    // The picture's middle is given as its anchor, so it is centred on the point.
    if (picture.isValid()) drawPictureAnded(dc, picture, max, GPoint(picture.getWidth() / 2, picture.getHeight() / 2));
}

void UnifiedWindow::drawRhinestones(GDevice& dc) {
    // Rhinestones depend on their own bead entry and the general bead switch, not on whether
    // stitches or outlines show.
    if (!getBeadDisplay()[kRhinestoneEntry] || !isShowBeadsOn() || design_.numSegs() == 0) return;
    const std::optional<GColor> override = outlineOverrideColour();
    ThreadPalette one, inactive;
    // The override colour and the grey each become a palette of one entry, because drawRhinestone
    // takes a palette and not a colour.
    if (override) one.add(ThreadProperty(override->getColorRef()));
    inactive.add(ThreadProperty(getGreyForBackground().getColorRef()));
    const ThreadPalette& normal = override ? one : design_.getPalette();
    const int grey = greyFromSegment();
    const PFilterMap& filter = design_.getFilterMap();
    for (int i = 0; i < design_.numSegs(); ++i)
        if (GenericSegment* s = design_.segment(i); s && !filter.isHidden(s))
            s->drawRhinestone(dc, s->getIndex() < grey ? normal : inactive);
}

void UnifiedWindow::drawStitches(GDevice& dc, std::vector<StitchBatch>& batches) {
    if (batches.empty()) return;
    const float* e = getViewExtent();
    const double s = 1.0 / design_.getStitchFactor();
    // Stitch coordinates are in stitch units, so the view is divided by the stitch factor: with a
    // factor of 0.5, a view 100 units wide becomes 200. The design's own window is put back at the
    // end for the passes that follow.
    dc.setWindow(e[0] * s, e[2] * s, e[1] * s, e[3] * s);
    std::unique_ptr<UnifiedDrawNormalCallback> callback = makeStitchCallback(dc, design_.getPalette(), is3DViewOn());
    if (is3DViewOn()) callback->setGrayMode(isGrayAfterActive());
    StitchDrawState state(callback.get(), is3DViewOn());
    configureStitchDrawState(state);
    {
        // Each colour's run of stitches is drawn in one pass.
        GLineBatch lines(dc);
        // The repeats are drawn first, so the design itself lies over its copies where they
        // overlap. The reset then keeps the last copy's state out of the design's own stitches.
        drawDesignRepeats(dc, batches, *callback, state);
        state.reset();
        drawStitchBatches(batches, *callback, state);
        // The flush comes while the line batch is still alive. The batch then ends with this
        // block, before the selection and the marker are drawn on top.
        callback->flush();
    }
    // Over the stitches, in stitch mode: the selected stitches and the
    // navigator's marker, both inverted into the drawing.
    if (isInStitchMode()) {
        if (PStcSelection* selection = getStitchSelection()) drawStcSelection(*selection, dc, getStitchDotScale());
        if (PStcNavigator* navigator = getStitchNavigator()) navigator->drawMarker(&dc);
    }
    dc.setWindow(e[0], e[2], e[1], e[3]);
}

// The values are positional, so their order must match the fields of UnifiedDrawOptions. Trims,
// dots and exceptions need stitches to be shown; bead entry 12 counts only with 6, and 13 only
// with both.
UnifiedDrawOptions UnifiedWindow::getStitchDrawOptions() {
    const int shown = isShowStitchesOn() ? 1 : 0;
    const BeadArray& bead = getBeadDisplay();
    const int b6 = bead[6] ? 1 : 0, b12 = bead[12] ? 1 : 0, b13 = bead[13] ? 1 : 0;
    return {shown,
            shown && isTrimOn(),
            shown && isDotsOn() && isStitchDotsOn(),
            shown && isStitchExceptionsOn(),
            b6,
            b6 && b12,
            b6 && b12 && b13,
            isSequinGravityOn() ? 1 : 0};
}

std::unique_ptr<UnifiedDrawNormalCallback> UnifiedWindow::makeStitchCallback(GDevice& dc, const ThreadPalette& palette,
                                                                             int threeD) {
    // The callbacks take the view as left, bottom, right, top, while setWindow takes left, right,
    // top, bottom. Mixing the two orders up would turn the view over.
    const float* e = getViewExtent();
    const double s = 1.0 / design_.getStitchFactor();
    const UnifiedDrawOptions options = getStitchDrawOptions();
    std::unique_ptr<UnifiedDrawNormalCallback> callback;
    if (threeD)
        callback = std::make_unique<UnifiedDraw3DCallback>(dc, palette, e[0] * s, e[3] * s, e[2] * s, e[1] * s, nullptr,
                                                           options);
    else
        callback = std::make_unique<UnifiedDrawNormalCallback>(dc, palette, e[0] * s, e[3] * s, e[2] * s, e[1] * s,
                                                               nullptr, options, 0);
    // Without a workstation context the callback keeps the override colour, dot size and XOR
    // setting it was built with.
    if (PProfileWorkstationContext* ws = workstationContext()) {
        callback->setOverrideColour(GColor(ws->getDefaultStitchColour()));
        PStitchPointSize* size = ws->getStitchPointSize();
        callback->setDotSize(size && size->isLarge() ? 2 : size && size->isMedium() ? 1 : 0);
        callback->setIsXOR(ws->isXORStcPtColour());
    }
    callback->setGrayColour(getGreyForBackground());
    callback->setBackgroundColour(GColor(canvasBackground()));
    callback->setRepeatColour(GColor(design_.getRepeatSettings().colour));
    return callback;
}

void UnifiedWindow::configureStitchDrawState(StitchDrawState& state) {
    if (PProfileUserContext* user = userContext()) {
        if (PStitchExceptionSettings* limits = user->getStitchExceptionSettings()) {
            state.setMinStitchLength(static_cast<int16_t>(limits->getShortStitchLimit()));
            state.setMaxStitchLength(static_cast<int16_t>(limits->getLongStitchLimit()));
        }
    }
    // Jumps that a machine format writes in place of a trim count as a trim.
    const StitchOptions& format = design_.getMachineFormat();
    // A format that writes a trim as 3 jumps gives 3 here. In all other cases the count is 65535,
    // far longer than an ordinary run of jumps.
    state.setNumJumpsPerTrim(format.getJumpsPerTrim() >= 1 && format.getTrimsAsJumps() ? format.getJumpsPerTrim()
                                                                                       : 0xFFFF);
    state.setJumpsAsSequins(format.getFileFormat() != 36 ? 1 : 0);
    // The stitch the machine starts sewing with decides how chenille is
    // drawn.
    const PStcDesign& all = design_.getStcDesign();
    for (const PStitch& start : all.stitches()) {
        const bool sewn = start.flags == PSF_Normal || start.flags == PSF_Slow || start.flags == PSF_Fast ||
                          start.isChain() || start.isMoss() || start.isChenille();
        // Whatever precedes the first sewn stitch is passed over, and the search ends at that
        // stitch even if it is not chenille; the chenille mode is then left alone. Chain is tested
        // before moss, so it wins when both hold.
        if (!sewn) continue;
        if (start.isChenille()) state.setChenilleMode(start.isChain() ? 1 : start.isMoss() ? 2 : 0, start.getData());
        break;
    }
}

double UnifiedWindow::getStitchDotScale() {
    PProfileWorkstationContext* ws = workstationContext();
    PStitchPointSize* size = ws ? ws->getStitchPointSize() : nullptr;
    return size && size->isLarge() ? 2.0 : size && size->isMedium() ? 1.5 : 1.0;
}

void UnifiedWindow::drawDesignRepeats(GDevice& dc, std::vector<StitchBatch>& batches,
                                      UnifiedDrawNormalCallback& callback, StitchDrawState& state) {
    const RepeatSettings& repeat = design_.getRepeatSettings();
    const bool anyDirection =
        std::any_of(std::begin(repeat.directions), std::end(repeat.directions), [](int d) { return d != 0; });
    // The grid layout repeats without looking at the directions; the other layouts need at least
    // one switched on.
    if (!isShowDesignRepeatsOn() || (repeat.layout != RepeatSettings::Grid && !anyDirection)) return;
    drawStitchRepeats(batches, callback, state);
    if (repeat.layout == RepeatSettings::Grid && repeat.tileOutlines) drawRepeatOutlines(dc);
}

// Returns 1 when the stitch is in view, has been brought into view, or the draw mode is 0 and does
// not care. Returns 0 when it lies outside and the mode is not the one that scrolls.
int UnifiedWindow::keepStitchInView(const PStitch& stitch) {
    const int mode = getDrawMode();
    if (mode == 0) return 1;
    const double f = design_.getStitchFactor(), x = stitch.x * f, y = stitch.y * f;
    const float* e = getViewExtent();
    const double left = e[0], top = e[1], right = e[2], bottom = e[3];
    if (x >= left && x <= right && y >= bottom && y <= top) return 1;
    if (mode != 1) return 0;
    const double width = right - left, height = top - bottom;
    // The view moves so that the stitch has room ahead of it. In a view from 0 to 100, a stitch at
    // 120 moves the left edge to 45 and lands three quarters across; one at -10 moves it to -35
    // and lands one quarter in. A direction still in view does not move.
    const double newLeft = x > right ? x - 0.75 * width : x < left ? x - 0.25 * width : left;
    const double newBottom = y > top ? y - 0.75 * height : y < bottom ? y - 0.25 * height : bottom;
    setViewOrigin(newLeft, newBottom);
    repaint();
    return 1;
}

double UnifiedWindow::tenthsToStitches(double tenths) const {
    // The unit factor leads to design units and the stitch factor from there to stitch units: with
    // factors 2 and 0.5, 10 becomes 40. Callers multiply their settings by ten first.
    return tenths * design_.getUnitFactor() / design_.getStitchFactor();
}

void UnifiedWindow::drawStitchRepeats(std::vector<StitchBatch>& batches, UnifiedDrawNormalCallback& callback,
                                      StitchDrawState& state) {
    const RepeatSettings& r = design_.getRepeatSettings();
    // The mark is set for the copies only and taken off at the end. The same batches draw the
    // design itself next, and it must not be taken for a repeat.
    for (StitchBatch& b : batches) b.repeat = 1;
    // Draws all batches once for one of the eight places around the design. The state is reset
    // first so that a copy does not continue from the end of the one before.
    auto copy = [&](int position, double dx, double dy) {
        callback.setRepeatSettings(position, dx, dy);
        state.reset();
        drawStitchBatches(batches, callback, state);
        callback.flush();
    };
    if (r.layout == RepeatSettings::Free) {
        double a = tenthsToStitches(r.offsets[0] * 10), b = tenthsToStitches(r.offsets[1] * 10);
        double c = tenthsToStitches(r.offsets[2] * 10), d = tenthsToStitches(r.offsets[3] * 10);
        DPoint min, max;
        if (r.addDesignSize && design_.getEntireMinMax(min, max) == 0) {
            const double s = 1.0 / design_.getStitchFactor();
            // The offsets then act as gaps between copies: an offset of 20 with a design 200
            // stitch units wide gives a step of 220. The first two grow by the width, the last two
            // by the height. A design without extent keeps the plain offsets.
            a += (max.x - min.x) * s, b += (max.x - min.x) * s;
            c += (max.y - min.y) * s, d += (max.y - min.y) * s;
        }
        // Direction i draws place i + 1. A corner copy needs both directions beside it and is
        // drawn in just one of the four blocks, so none appears twice.
        const int* on = r.directions;
        if (on[0]) {
            copy(1, a, 0);
            if (on[2]) copy(5, a, c);
        }
        if (on[2]) {
            copy(3, 0, c);
            if (on[1]) copy(6, b, c);
        }
        if (on[1]) {
            copy(2, b, 0);
            if (on[3]) copy(8, b, d);
        }
        if (on[3]) {
            copy(4, 0, d);
            if (on[0]) copy(7, a, d);
        }
    } else {
        const double x = tenthsToStitches(r.spacingX * 10), y = tenthsToStitches(r.spacingY * 10);
        if (r.layoutNumber == 1) {
            // Opposite sides get the same offsets, and only the place number tells them apart.
            // Layout 1 repeats along y, layout 2 on all eight sides, and any other number along x.
            copy(3, 0, y);
            copy(4, 0, y);
        } else if (r.layoutNumber == 2) {
            copy(1, x, 0), copy(5, x, y), copy(3, 0, y), copy(6, x, y);
            copy(2, x, 0), copy(8, x, y), copy(4, 0, y), copy(7, x, y);
        } else {
            copy(1, x, 0);
            copy(2, x, 0);
        }
    }
    // Place 0 without offset puts the callback back on the design itself, which drawStitches draws
    // right after this with the same callback.
    callback.setRepeatSettings(0, 0, 0);
    for (StitchBatch& b : batches) b.repeat = 0;
}

void UnifiedWindow::drawRepeatOutlines(GDevice& dc) {
    const RepeatSettings& r = design_.getRepeatSettings();
    DPoint min, max;
    if (design_.getEntireMinMax(min, max) != 0) return;
    const double s = 1.0 / design_.getStitchFactor();
    // The device window is in stitch units at this point, because this runs inside drawStitches,
    // so the design's centre is converted to match.
    const DPoint centre((min.x + max.x) / 2 * s, (min.y + max.y) / 2 * s);
    const double x = tenthsToStitches(r.spacingX * 10), y = tenthsToStitches(r.spacingY * 10);
    const double m = tenthsToStitches(r.margin * 10);
    const GPen kept = dc.getPen(), solid(GColor::Black, 1, 0), dotted(GColor::Black, 1, 2);
    // One tile: its margin dotted (not for the design's own tile), the tile
    // solid, the cross through its centre when asked.
    auto tile = [&](double dx, double dy, bool margin) {
        const DPoint c(centre.x + dx, centre.y + dy);
        if (margin) {
            dc.setPen(dotted);
            // The margin widens the tile on all four sides: a tile 100 wide with a margin of 5
            // gets a dotted box 110 wide, which reaches 5 into its neighbour.
            dc.rectangle(DPoint(c.x - x / 2 - m, c.y - y / 2 - m), DPoint(c.x + x / 2 + m, c.y + y / 2 + m));
        }
        dc.setPen(solid);
        dc.rectangle(DPoint(c.x - x / 2, c.y - y / 2), DPoint(c.x + x / 2, c.y + y / 2));
        if (r.centreMarks) {
            dc.moveTo(c.x - x / 2, c.y), dc.lineTo(c.x + x / 2, c.y);
            dc.moveTo(c.x, c.y - y / 2), dc.lineTo(c.x, c.y + y / 2);
        }
    };
    // The layout numbers must place tiles where drawStitchRepeats places copies: 1 above and
    // below, 2 all around, otherwise left and right. The signs are written out here because the
    // tiles are placed directly.
    if (r.layoutNumber == 1) {
        tile(0, -y, true), tile(0, y, true);
    } else if (r.layoutNumber == 2) {
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i)
                if (i || j) tile(i * x, j * y, true);
    } else {
        tile(-x, 0, true), tile(x, 0, true);
    }
    // The design's own tile comes last, so its solid lines lie over the dotted margins of its
    // neighbours.
    tile(0, 0, false);
    dc.setPen(kept);
}
