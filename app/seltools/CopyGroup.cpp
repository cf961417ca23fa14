/*
 * Lets the user drop copies of the selection with the mouse and turns all the drops into one
 * command at the end. Moves track a snapped point and redraw an XOR preview there; a left release
 * stores a set of copies in drops_ and its point in dropPoints_, and Ctrl with a left press runs a
 * dialog that drops a whole row. finish moves the stored copies into command_, which makeCommand
 * hands over, and cleanup returns to the previous tool. Until then the copies belong to the tool
 * and are not in the design.
 */
#include "seltools/CopyGroup.h"
#include "besko/PQuantity.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/PSnapToGrid.h"
#include "editcmds/AddSegListCmd.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/GBitmap.h"
#include "kestrow/GContext.h"
#include "kestrow/GDevice.h"
#include "kestrow/GMemoryDevice.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CWnd.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "wendle/wendle.h"
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr UINT kCopyGroupMoved = 0x601, kCopyGroupLeftDown = 0x602, kCopyGroupLeftUp = 0x603, kCopyGroupRightUp = 0x605,
               kCopyGroupMiddleUp = 0x608;
constexpr UINT kCopyGroupKeyDown = 0x100, kCopyGroupKeyUp = 0x101;
constexpr int kCopyGroupBackspace = 8, kCopyGroupEnter = 13, kCopyGroupEscape = 27;
constexpr int kOffsetPane = 2;
constexpr DWORD kSourceInvert = 0x660046;
constexpr int kMaxBitmapSide = 8192;
constexpr double kPreviewFlatness = 0.5;
// "X: %1  Y: %2  "
constexpr int kCopyGroupOffsetText = 1624;
// Typed values reach no further than this from the design's origin.
constexpr double kDesignLimit = 1073741824.0;
constexpr double kCopyGroupTenthsPerMillimetre = 10.0, kTenthsPerInch = 254.0;

// Rounds halves away from zero and clamps before the cast, since a double beyond a short's range
// has no defined conversion: -2.5 gives -3, 40000 gives 32767.
short copyGroupStitchUnits(double v) {
    const double r = std::round(v);
    return static_cast<short>(r < -32768 ? -32768 : r > 32767 ? 32767 : r);
}

// A typed decimal: empty text is 0; anything but one finite number (spaces
// around it allowed) is refused.
bool copyGroupReadNumber(const PString& text, double& value) {
    const std::string s = text.str();
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    if (!*begin) {
        value = 0;
        return true;
    }
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    // Anything left after the number refuses the text, so "12.5 " gives 12.5 but "12mm" is turned
    // down. The isfinite test catches "inf" and "nan", which strtod accepts.
    if (*end || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// Unlike an offset, an empty count is refused, since strtol then consumes nothing. The upper bound
// matters where long is wider than int, as ERANGE alone would let larger values through to the
// cast.
bool copyGroupReadCount(const PString& text, int& count) {
    const std::string s = text.str();
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end || v < 1 || v > 2147483647L) return false;
    count = static_cast<int>(v);
    return true;
}

// Inches are the fallback when the console, its user or the unit preferences are missing.
int copyGroupMetricUnits() {
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    return units && units->isMetric() ? 1 : 0;
}
}  // namespace

namespace copygroup {

// Turns the three typed texts into a step in design units and a count; row is written once
// everything has passed. Metric "12" and "5" with 3 repeats and a unit factor of 2 give k = 20, a
// step of (240, -100) and a last repeat at (720, -300) from the start. A row without any offset is
// refused, as its copies would lie on one another.
bool readRepeatRow(const PString& x, const PString& y, const PString& repeats, int metric, double unitFactor,
                   RepeatRow& row) {
    double dx = 0, dy = 0;
    int count = 0;
    if (!copyGroupReadNumber(x, dx) || !copyGroupReadNumber(y, dy) || !copyGroupReadCount(repeats, count)) return false;
    if (dx == 0 && dy == 0) return false;
    if (!std::isfinite(unitFactor) || unitFactor <= 0) return false;
    const double k = unitFactor * (metric ? kCopyGroupTenthsPerMillimetre : kTenthsPerInch);
    dx *= k;
    dy *= k;
    // The last repeat, too, must stay within reach.
    const double n = count;
    // Written as a negated "within the limit" so that a NaN, which fails every comparison, is
    // refused as well.
    if (!(std::fabs(dx) <= kDesignLimit && std::fabs(dy) <= kDesignLimit && std::fabs(dx * n) <= kDesignLimit &&
          std::fabs(dy * n) <= kDesignLimit))
        return false;
    // A positive Y goes down the ruler: towards smaller design y.
    row.step = DVector(dx, -dy);
    row.count = count;
    return true;
}

// Works all or nothing: the copies gather in made and reach the caller's list after the last one
// succeeded, so a failure frees them and leaves copies untouched. Null entries in segments are
// skipped and do not count as failures.
bool copySegments(const std::vector<GenericSegment*>& segments, const DVector& offset, double stitchFactor,
                  std::vector<std::unique_ptr<GenericSegment>>& copies) {
    const double f = std::isfinite(stitchFactor) && stitchFactor > 0 ? stitchFactor : 1.0;
    // With a stitch factor of 10, an offset of 25 moves the outline by 25 and the stitches by 3
    // units, because 2.5 rounds up.
    const short sx = copyGroupStitchUnits(offset.x / f), sy = copyGroupStitchUnits(offset.y / f);
    const P2DTrans move = P2DTrans::translation(offset.x, offset.y);
    std::vector<std::unique_ptr<GenericSegment>> made;
    made.reserve(segments.size());
    for (GenericSegment* segment : segments) {
        if (!segment) continue;
        std::unique_ptr<GenericSegment> copy = segment->copy();
        if (!copy) return false;
        // The outline follows the exact offset; the stitches move by whole
        // units.
        std::vector<PStitch> stitches = copy->getStitches().copy();
        copy->applyXForm(move);
        for (PStitch& s : stitches) s.translate(sx, sy);
        // Puts back the stitches taken before applyXForm, moved by whole units, in place of
        // whatever the transform left in the copy.
        copy->setStitches(stitches);
        made.push_back(std::move(copy));
    }
    for (auto& c : made) copies.push_back(std::move(c));
    return true;
}

// One shared slot that holds the dialog to run. Being a static inside the function, it is built at
// the first call, so code that fills it during start-up finds it ready.
RepeatDialog& repeatDialog() {
    static RepeatDialog dialog;
    return dialog;
}

}  // namespace copygroup

// With start set, the first move or paint arms the tool and moves then track; otherwise it waits
// for a left press. The segment pointers and box corners are taken once, here, and used for each
// later drop and preview. Without a selection the list stays empty.
CopyGroup::CopyGroup(PDesign* design, PSelection* selection, int draggingContent, int rightClickCurvePoint, int start)
    : GroupTool(selection),
      state_(start ? kStarting : kWaiting),
      design_(design),
      draggingContent_(draggingContent),
      rightClickCurvePoint_(rightClickCurvePoint) {
    if (!selection) return;
    // Read once: indexing the selection walks its list.
    for (GenericSegment* s : selection->getSegments()) selected_.push_back(s);
    PHandle<PBoxForm> box = selection->getHandles();
    if (box) {
        for (int i = 0; i < 4; ++i) corners_[i] = box->getCornerHandle(i);
        const DPoint& c0 = corners_[0];
        // Half of each edge leaving corner 0 gives the centre of the box: corners (0, 0), (40, 0)
        // and (0, 20) give (20, 10). Drops and previews are offsets from this point.
        referencePoint_ = c0 + (corners_[1] - c0) * 0.5 + (corners_[2] - c0) * 0.5;
    }
    basePoint_ = currentPoint_ = referencePoint_;
}

CopyGroup::~CopyGroup() { delete command_; }

// Hands the command over and forgets it, so the destructor does not delete what the caller now
// owns and a second call gives null.
PCommand* CopyGroup::makeCommand(PEvent&) {
    PCommand* c = command_;
    command_ = nullptr;
    return c;
}

// The tool may go on only while the window still has the very selection object it was made for.
bool CopyGroup::ownsWindowSelection() const { return selection_ && window_ && window_->getSelection(0) == selection_; }

void CopyGroup::snap(DPoint& p) const {
    if (!window_) return;
    if (!window_->isSnapOn()) {
        // Shift keeps the pointer on 15-degree lines from the base point;
        // the grid, when on, takes precedence.
        if (shift_) p = SnapKit(basePoint_, SnapKit::Angle15).dragging(p);
        return;
    }
    // The grid is laid from the ruler's origin, so moving that origin moves the points the pointer
    // snaps to.
    const GPoint o = window_->getRulerOrigin();
    PSnapToGrid grid(window_->getGridStepX(), window_->getGridStepY(), DPoint(o.x, o.y), window_->isSnapToCenter());
    DVector moved;
    grid.snapPoint(p, moved);
}

void CopyGroup::showOffset() const {
    if (!window_) return;
    const double f = window_->getUnitFactor() > 0 ? window_->getUnitFactor() : 1.0;
    const DVector d = currentPoint_ - basePoint_;
    const GPoint o = window_->getRulerOrigin();
    // Tenths of a millimetre from the ruler's origin, Y counting down.
    const double x = (d.x - o.x) / f, y = (o.y - d.y) / f;
    const int metric = copyGroupMetricUnits();
    auto text = [metric](double tenths) {
        return metric ? PMillimeter(tenths / kCopyGroupTenthsPerMillimetre).getString(0, 2)
                      : PInch(tenths / kTenthsPerInch).getString(0, 2);
    };
    PStringResManager* strings = getStringResManager();
    const PString shown = strings ? strings->getFormatMsg(kCopyGroupOffsetText, text(x), text(y)) : PString();
    statusln(shown.c_str(), kOffsetPane);
}

// Draws the segments into a picture the size of the selection's box on screen, widened by 10
// design units on each side. It is made in device pixels and thus holds for one scale, which is
// why notifyScaleChanged marks it stale. On false, the old picture and the caller's drawing are
// left alone.
bool CopyGroup::buildPreviewBitmap(GDevice& device) {
    if (!selection_ || !window_) return false;
    DPoint min, max;
    if (!selection_->getMinMax(min, max)) return false;
    bitmapLo_ = DPoint(min.x - 10, min.y - 10);
    bitmapHi_ = DPoint(max.x + 10, max.y + 10);
    const GPoint a = device.logicalToDevice(bitmapLo_), b = device.logicalToDevice(bitmapHi_);
    // The device may run an axis the other way from the design, so the smaller pixel coordinate is
    // picked instead of trusting the low corner to be top left.
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int width = std::abs(b.x - a.x), height = std::abs(b.y - a.y);
    // A picture beyond any screen is not worth its memory: no preview.
    if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide) return false;
    GMemoryDevice memory(width, height);
    memory.setPen(GPen(GColor::Black, 0, 0));
    const double f = window_->getStitchFactor();
    auto toPixel = [&](const DPoint& p) {
        const GPoint d = device.logicalToDevice(p);
        return DPoint(d.x - left, d.y - top);
    };
    for (GenericSegment* s : selected_) {
        if (!s) continue;
        if (auto* path = dynamic_cast<PathSeg*>(s)) {
            for (const auto& simple : path->getSimplePaths()) {
                if (!simple) continue;
                const std::vector<DPoint> line = simple->getCurve().getPolyline(kPreviewFlatness);
                for (size_t i = 0; i < line.size(); ++i) {
                    if (i == 0)
                        memory.moveTo(toPixel(line[i]));
                    else
                        memory.lineTo(toPixel(line[i]));
                }
            }
        }
        bool first = true;
        for (const PStitch& st : s->getStitches()) {
            // Stitches are kept in stitch units; the factor brings them to design units, the same
            // space as the outlines.
            const DPoint p = toPixel(DPoint(st.xval() * f, st.yval() * f));
            if (first)
                memory.moveTo(p);
            else
                memory.lineTo(p);
            first = false;
        }
    }
    // Light grey where the segments were drawn, black elsewhere: drawn by
    // source XOR destination it shows and erases itself.
    const imaging::Image image = memory.getImage();
    auto bitmap = std::make_unique<GBitmap>(width, height, RGB(0, 0, 0));
    const COLORREF grey = GColor::LightGrey.getColorRef();
    for (int y = 0; y < image.height && y < height; ++y)
        for (int x = 0; x < image.width && x < width; ++x)
            if ((image.pixels[size_t(y) * size_t(image.width) + size_t(x)] & 0xFFFFFF) != 0xFFFFFF)
                bitmap->setPixel(x, y, grey);
    previewBitmap_ = std::move(bitmap);
    return true;
}

// The picture is dropped at the next drawing and not here, since rebuilding it needs a device.
void CopyGroup::notifyScaleChanged() { bitmapStale_ = 1; }

// Draws by XOR, so drawing at a point a second time erases the first. Callers rely on this: they
// must pass the same point for both and keep track of whether a preview is on screen.
void CopyGroup::drawPreview(GDevice& device, const DPoint& at) {
    const DVector by = at - referencePoint_;
    if (draggingContent_) {
        if (bitmapStale_) {
            previewBitmap_.reset();
            bitmapStale_ = 0;
        }
        if (!previewBitmap_ && !buildPreviewBitmap(device)) return;
        // The picture over the widened box moved with the pointer.
        const GPoint a = device.logicalToDevice(bitmapLo_ + by), b = device.logicalToDevice(bitmapHi_ + by);
        device.draw(*previewBitmap_, GPoint(std::min(a.x, b.x), std::min(a.y, b.y)), kSourceInvert);
        return;
    }
    // The selection's box outline at the point, drawn in XOR so that a
    // second drawing at the same point erases it.
    DPoint c[4];
    for (int i = 0; i < 4; ++i) c[i] = corners_[i] + by;
    device.setPen(GPen(GColor::White, 0, 0));
    device.setXOR(1);
    device.moveTo(c[0]);
    device.lineTo(c[1]);
    // Corner 3 lies opposite corner 0, so the outline runs 0, 1, 3, 2; going in index order would
    // cross the box.
    device.lineTo(c[3]);
    device.lineTo(c[2]);
    device.lineTo(c[0]);
    device.setXOR(0);
}

// Stores copies of the selection centred on the given point. False means that nothing was added.
bool CopyGroup::dropCopy(const DPoint& at) {
    if (!window_) return false;
    std::vector<std::unique_ptr<GenericSegment>> copies;
    if (!copygroup::copySegments(selected_, at - referencePoint_, window_->getStitchFactor(), copies)) {
        // The copies made for it are freed; earlier drops and the window's
        // selection stay as they were.
        statusln("The selection could not be copied.", kOffsetPane);
        return false;
    }
    // drops_ and dropPoints_ grow together, entry for entry, because Backspace takes the last of
    // both and paintEvent draws a preview for each point.
    drops_.push_back(std::move(copies));
    dropPoints_.push_back(at);
    // The next Shift line and the next relative row start from this drop.
    basePoint_ = at;
    window_->repaint(1);
    return true;
}

// Builds the command before cleanup runs, as cleanup empties drops_. Without a drop no command is
// made, but the tool still ends.
void CopyGroup::finish(int& produce) {
    if (!drops_.empty() && window_) {
        PList<GenericSegment*> all;
        for (auto& drop : drops_)
            for (auto& copy : drop) all.add(copy.release());
        drops_.clear();
        // The number of segments is the index just past the last one, so the copies are appended
        // to the design.
        const int index = design_ ? design_->numSegs() : 0;
        delete command_;
        command_ = new AddSegListCmd(window_, index, all);
    }
    cleanup(1);
    produce = 1;
}

// Runs the dialog and drops a row of copies. The relative choice is remembered for the next time
// once the dialog was accepted, even if the typed values are then refused.
void CopyGroup::runRepeatDialog(PEvent& e) {
    copygroup::RepeatDialog& dialog = copygroup::repeatDialog();
    if (!dialog || !window_) return;
    const int metric = copyGroupMetricUnits();
    PString x, y, repeats("1");
    int relative = relativeToLast_;
    if (dialog(e.getWindow(), metric, x, y, relative, repeats) != 1) return;
    relativeToLast_ = relative ? 1 : 0;
    copygroup::RepeatRow row;
    const double f = window_->getUnitFactor();
    if (!copygroup::readRepeatRow(x, y, repeats, metric, f, row)) {
        statusln("Nothing duplicated: the offsets or the repeat count cannot be used.", kOffsetPane);
        return;
    }
    // The start is copied to a local because dropCopy moves basePoint_. From (0, 0), a step of
    // (240, -100) and a count of 3 drop at (240, -100), (480, -200) and (720, -300). If one drop
    // fails the row stops, and the earlier ones stay.
    DPoint base = relativeToLast_ ? basePoint_ : referencePoint_;
    for (int i = 0; i < row.count; ++i) {
        base = base + row.step;
        if (!dropCopy(base)) return;
    }
}

// Returns 1 with produce set when the tool's work has ended, else 0. The window is stored before
// the selection test, which needs it, and so does cleanup to repaint.
int CopyGroup::processEvent(PEvent& e, int& produce) {
    produce = 0;
    DozWin* window = getEventDozWin(e);
    if (!window) return 0;
    window_ = window;
    if (!ownsWindowSelection()) {
        // Another operation changed the selection: the drops are lost.
        drops_.clear();
        cleanup(1);
        produce = 1;
        return 1;
    }
    const UINT message = e.getMessage();
    switch (message) {
    case kCopyGroupMoved: {
        if (state_ == kStarting) state_ = kArmed;
        if (state_ == kArmed || state_ == kTracking) {
            DozWinGC gc(window_);
            // The erasing pass has to come before currentPoint_ changes, since XOR removes the old
            // picture only at the point where it was drawn.
            if (state_ == kTracking && previewShown_) drawPreview(gc, currentPoint_);
            state_ = kTracking;
            currentPoint_ = eventPoint(e);
            snap(currentPoint_);
            showOffset();
            drawPreview(gc, currentPoint_);
            previewShown_ = 1;
        }
        return 0;
    }
    case kCopyGroupLeftDown: {
        currentPoint_ = eventPoint(e);
        snap(currentPoint_);
        showOffset();
        // The first press just starts the tracking; its release then drops a copy like any later
        // one.
        if (state_ == kWaiting) {
            state_ = kTracking;
        } else if (state_ == kTracking) {
            // A locator event carries its own Ctrl state; for other events the keyboard is asked,
            // where the high bit means the key is down.
            auto* locator = dynamic_cast<PLocatorEvent*>(&e);
            const bool ctrl = locator ? locator->isCtrl() != 0 : (GetKeyState(VK_CONTROL) & 0x8000) != 0;
            if (ctrl) runRepeatDialog(e);
        }
        return 0;
    }
    case kCopyGroupLeftUp:
        if (state_ == kTracking) {
            // The repaint the drop asks for draws the preview again.
            dropCopy(currentPoint_);
        }
        return 0;
    // The flag chooses the finishing button: right when it is clear, and then only while tracking;
    // middle when it is set, in whatever state the tool is.
    case kCopyGroupRightUp:
        if (!rightClickCurvePoint_ && state_ == kTracking) {
            finish(produce);
            return 1;
        }
        return 0;
    case kCopyGroupMiddleUp:
        if (rightClickCurvePoint_) {
            finish(produce);
            return 1;
        }
        return 0;
    case kCopyGroupKeyDown: {
        const auto key = static_cast<int>(e.getWParam());
        if (key == kCopyGroupBackspace && state_ == kTracking && !dropPoints_.empty()) {
            dropPoints_.pop_back();
            drops_.pop_back();
            // The base steps back to the drop before, or to the selection's centre once none is
            // left.
            basePoint_ = dropPoints_.empty() ? referencePoint_ : dropPoints_.back();
            window_->repaint(1);
            window_->updateWindow();
        }
        shift_ = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        return 0;
    }
    case kCopyGroupKeyUp: {
        const auto key = static_cast<int>(e.getWParam());
        // Escape does not discard anything: like Enter, it finishes and the drops made so far
        // become the command.
        if (key == kCopyGroupEscape || (key == kCopyGroupEnter && rightClickCurvePoint_)) {
            finish(produce);
            return 1;
        }
        shift_ = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        return 0;
    }
    default: return 0;
    }
}

// The dropped copies are not in the design yet, so the window does not paint them itself, and
// their previews here are what shows them. The preview at the pointer is marked as shown so that
// the next move erases it.
int CopyGroup::paintEvent(GContext& gc) {
    DozWin* window = getContextDozWin(gc);
    if (!window || !selection_ || window->getSelection(0) != selection_) return 0;
    if (state_ == kStarting) {
        state_ = kArmed;
        return 1;
    }
    // The window painted over the preview: the drops' boxes and the preview
    // at the pointer are drawn afresh.
    for (const DPoint& p : dropPoints_) drawPreview(gc, p);
    if (state_ == kTracking) {
        drawPreview(gc, currentPoint_);
        previewShown_ = 1;
    }
    return 1;
}

void CopyGroup::cleanup(int flag) {
    // Being back at the start means there is nothing to end. It also stops a second run if
    // changing the current tool below calls cleanup again, and lets a tool made with start set
    // receive its window without being ended.
    if (state_ == kStarting) return;
    state_ = kStarting;
    previewShown_ = 0;
    GroupTool::cleanup(flag);
    dropPoints_.clear();
    drops_.clear();
    if (IToolApp* app = getActiveToolApp()) {
        PTool* previous = app->getPreviousTool();
        // If this tool is itself the previous one, it is not made current again.
        if (previous != this) app->setCurrentTool(previous);
    }
    if (window_) {
        // A full repaint removes the XOR previews, so they are not erased one by one.
        window_->repaint(1);
        window_->releaseMouseCapture();
    }
}

// Ends the work in the old window first, while window_ still refers to it; drops not yet finished
// are lost.
void CopyGroup::setActiveWindow(PWindowObject* w) {
    cleanup(0);
    GroupTool::setActiveWindow(w);
}
