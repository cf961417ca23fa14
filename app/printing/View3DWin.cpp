/*
 * Shows a design's 3-D rendering, with or without a garment picture behind it. The constructor
 * works out sizes through layoutView3D before a window handle exists; setupWindow then makes the
 * buttons, sets the view and asks for the first rendering. drawContent hands the device it is
 * given to a Draw3DTask, and onDrawTaskFinished lets paintEvent copy the result below the button
 * band. Over a garment picture, centreView derives scale and pan from the picture rectangle, the
 * zoom and the scroll offsets, so scrolling, resizing and dragging must keep these in step.
 */
#include "printing/View3DWin.h"
#include "core/platform.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "designwin/PchWin.h"
#include "hestor/PTemporaryFileManager.h"
#include "imaging/Image.h"
#include "kestrow/GContext.h"
#include "kestrow/GDevice.h"
#include "kestrow/GMemoryDevice.h"
#include "kestrow/PControl.h"
#include "kestrow/PEvent.h"
#include "kestrow/PPicture.h"
#include "kestrow/PStringResManager.h"
#include "printing/PrintingSeams.h"
#include "win32/gdi.h"
#include "win32/scrollbar.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr int kPrintText = 3807, kCloseText = 3808;
constexpr double kTiny = 1e-9;
// The bars' range: a position is a share of the scrollable distance.
constexpr int kScrollRange = 100, kScrollPage = 10;
}  // namespace

// Takes plain numbers and touches no window, so it can run before one exists. In garment mode the
// rectangle comes from the first source that works: the stored one, the scale around its centre,
// or the whole picture. A window size left at 0 means the caller sets no initial rectangle.
View3DLayout layoutView3D(const View3DSettings& s, int pictureWidth, int pictureHeight, double screenWidth,
                          double screenHeight, double extentWidth, double extentHeight, int frameX, int frameY,
                          int caption) {
    View3DLayout l;
    if (s.garmentMode) {
        l.pictureWidth = std::max(0, pictureWidth);
        l.pictureHeight = std::max(0, pictureHeight);
        for (int i = 0; i < 4; ++i) {
            const double limit = i % 2 == 0 ? l.pictureWidth : l.pictureHeight;
            double v = std::isfinite(s.designRect[i]) ? s.designRect[i] : 0.0;
            l.pictureRect[i] = static_cast<float>(std::clamp(v, 0.0, limit));
        }
        float* r = l.pictureRect;  // left, bottom, right, top
        // Picture rows count downwards, so bottom must be the larger number: r[1] - r[3] is the
        // height.
        const bool valid = r[2] - r[0] > 0 && r[1] - r[3] > 0;
        // The larger ratio wins: a design of 200 by 100 screen pixels on a rectangle of 100 by 100
        // gives max(2, 1) = 2. The smaller one would leave the rectangle too narrow for the design
        // at its true size.
        if (valid && s.actualSize && screenWidth > 0 && screenHeight > 0)
            l.pictureZoom = std::max(screenWidth / (r[2] - r[0]), screenHeight / (r[1] - r[3]));
        if (!valid) {
            const double w = extentWidth * s.pixelsPerUnit, h = extentHeight * s.pixelsPerUnit;
            // An extent of 1000 by 500 units at 0.2 pixels per unit makes a rectangle of 200 by
            // 100, reaching 100 pixels to each side of the scale centre and 50 above and below it.
            if (s.pixelsPerUnit > 0 && w > 0 && h > 0) {
                r[0] = static_cast<float>(s.scaleCentreX - w / 2);
                r[2] = static_cast<float>(r[0] + w);
                r[3] = static_cast<float>(s.scaleCentreY - h / 2);
                r[1] = static_cast<float>(r[3] + h);
            } else {
                // No rectangle and no scale: the design fits the picture
                // rather than shrinking to a dot in its corner.
                r[0] = 0, r[3] = 0, r[2] = static_cast<float>(l.pictureWidth);
                r[1] = static_cast<float>(l.pictureHeight);
            }
        }
        if (l.pictureWidth > 0 && l.pictureHeight > 0) {
            // The client area must hold the zoomed picture, so the frame is added on both sides,
            // and the caption and band on top. A picture of 400 by 300 at zoom 2 with frames of 4
            // and a caption of 20 needs 808 by 663.
            l.windowWidth = static_cast<int>(l.pictureWidth * l.pictureZoom + 2 * frameX);
            l.windowHeight =
                static_cast<int>(l.pictureHeight * l.pictureZoom + 2 * frameY + caption + View3DWin::kBand);
            l.fitOnResize = 0;
        }
    } else if (s.actualSize) {
        l.windowWidth = static_cast<int>(2 * frameX + screenWidth);
        l.windowHeight = static_cast<int>(2 * frameY + screenHeight + caption + View3DWin::kBand);
        l.fitOnResize = 0;
    }
    return l;
}

// Both sizes stay 0 without a window or with an empty design; layoutView3D then leaves the zoom at
// 1.
void View3DWin::designScreenSize(PchWin* window, double& w, double& h) {
    w = h = 0;
    if (!window || window->getStcDesign().isEmpty()) return;
    HDC dc = GetDC(window->getHWND());
    GPoint ppi = GDeviceCaps(dc).getLogPixels();
    ReleaseDC(window->getHWND(), dc);
    const double a = (ppi.x + ppi.y) / 2.0;
    double unitsPerPixel = 1;
    // A design unit is a tenth of a millimetre, so this is 254 divided by the pixels per inch. At
    // 96 it is about 2.65 units per pixel, and 1000 units show as about 378 pixels.
    if (std::fabs(a) > kTiny) unitsPerPixel = 1 / a * 2.54 * 100;
    if (std::fabs(unitsPerPixel) < kTiny) unitsPerPixel = 1;
    IConsoleApp* app = getConsoleApp();
    if (PProfileWorkstationContext* ws = app ? app->getWorkstationContext() : nullptr) {
        // The workstation's correction for its real screen. It multiplies the units per pixel, so
        // a factor above 1 makes the design smaller; 0 or a value that is not finite is ignored,
        // as it would spoil the divisions below.
        const double calibration = ws->getTrueSizeScale();
        if (std::fabs(calibration) > kTiny && std::isfinite(calibration)) unitsPerPixel *= calibration;
    }
    double ew, eh;
    designExtentSize(window, ew, eh);
    w = ew / unitsPerPixel;
    h = eh / unitsPerPixel;
}

void View3DWin::designExtentSize(PchWin* window, double& w, double& h) {
    w = h = 0;
    PCoord<short> lo, hi;
    if (!window || !window->getStcDesign().getExtent(lo, hi)) return;
    w = hi.x - lo.x;
    h = hi.y - lo.y;
}

View3DWin::View3DWin(PchWin* designWindow, const PString& title, const View3DSettings* settings)
    : PreviewWindow(designWindow, title), designWindow_(designWindow) {
    if (!settings) return;
    settings_ = *settings;
    int pw = 0, ph = 0;
    if (settings_.garmentMode && settings_.backgroundPath.length()) {
        PPicture picture;
        // The picture is loaded here for its size alone and dropped at the end of the block. A
        // failed load leaves 0 by 0, and hasPicture then answers 0 although garment mode is set.
        if (picture.load(settings_.backgroundPath) == 1) {
            pw = std::max(0, picture.getWidth());
            ph = std::max(0, picture.getHeight());
        }
    }
    double sw, sh, ew, eh;
    designScreenSize(designWindow, sw, sh);
    designExtentSize(designWindow, ew, eh);
    layout_ = layoutView3D(settings_, pw, ph, sw, sh, ew, eh, GetSystemMetrics(SM_CXFRAME),
                           GetSystemMetrics(SM_CYFRAME), GetSystemMetrics(SM_CYCAPTION));
    setFitOnResize(layout_.fitOnResize);
    if (layout_.windowWidth > 0 && layout_.windowHeight > 0) {
        int x = 0, y = 0;
        if (designWindow && designWindow->getHWND()) {
            RECT r;
            GetWindowRect(designWindow->getHWND(), &r);
            // Centred on the design window but never left of or above 0. A design window at 100
            // that is 800 wide puts a view 600 wide at 100 + 200 / 2 = 200.
            x = std::max<int>(0, r.left + (r.right - r.left - layout_.windowWidth) / 2);
            y = std::max<int>(0, r.top + (r.bottom - r.top - layout_.windowHeight) / 2);
        }
        setInitialRect(x, y, layout_.windowWidth, layout_.windowHeight);
    }
}

// A task holds pointers to this window and to settings_, so it has to be stopped while both still
// exist.
View3DWin::~View3DWin() { stopDrawTask(); }

int View3DWin::hasPicture() const {
    return settings_.garmentMode && layout_.pictureWidth > 0 && layout_.pictureHeight > 0 ? 1 : 0;
}

// A task the queue took is told to stop but not deleted, since the queue owns it. One held in
// ownTask_ is deleted here. Calling this with no task is harmless.
void View3DWin::stopDrawTask() {
    if (drawTask_) drawTask_->stop();
    drawTask_ = nullptr;
    ownTask_.reset();
}

Draw3DTask* View3DWin::startDrawTask(GDevice* device) {
    stopDrawTask();
    GRect v = getViewWindow();
    const float extent[4] = {static_cast<float>(v.left), static_cast<float>(v.top), static_cast<float>(v.right),
                             static_cast<float>(v.bottom)};
    // A garment picture goes where the view shows it, relative to the
    // client area the device covers.
    RECT place{0, 0, 0, 0};
    // The rectangle is taken relative to the area below the band, because paintEvent later copies
    // the device to that place. A picture that starts 60 pixels down the window starts at 60 - 35
    // = 25 on the device.
    if (hasPicture()) {
        const GRect c = getClientRect(), p = pictureViewRect();
        place =
            RECT{static_cast<LONG>(std::lround(p.left - c.left)), static_cast<LONG>(std::lround(p.top - c.top)),
                 static_cast<LONG>(std::lround(p.right - c.left)), static_cast<LONG>(std::lround(p.bottom - c.top))};
    }
    auto task = std::make_unique<Draw3DTask>(designWindow_, this, device, extent, &settings_, hasPicture() ? 0 : 1,
                                             hasPicture() ? &place : nullptr);
    drawTask_ = task.get();
    // A nonzero answer means the queue took the task. The unique_ptr must then let go, or the task
    // would be deleted at the end of this method.
    if (printingSeams().queueTask && printingSeams().queueTask(drawTask_)) {
        task.release();  // the queue owns it now
    } else {
        // No queue: the picture is drawn at once.
        Draw3DTask* t = drawTask_;
        // The loop works on its own copy of the pointer because onDrawTaskFinished may set
        // drawTask_ to null.
        while (!t->step(Draw3DTask::kSliceStitches)) {
        }
        drawTask_ = t;
        ownTask_ = std::move(task);
        ownTask_.reset();  // its destructor puts the picture on the device
    }
    return drawTask_;
}

// Only the current task clears drawTask_: a late report from one already replaced must not make
// the newer task look finished. rendered_ stays set from the first report on, so paintEvent can go
// on showing the last picture while another is drawn.
void View3DWin::onDrawTaskFinished(Draw3DTask* task) {
    rendered_ = 1;
    if (task == drawTask_) drawTask_ = nullptr;
    repaint(1);
}

int View3DWin::setupWindow() {
    if (designWindow_) designWindow_->getStcSubject().attach(this);
    const PString printText = getStringResManager()->get(kPrintText);
    const PString closeText = getStringResManager()->get(kCloseText);
    int ok = PWindow::setupWindow();
    // These widths serve when no device context is to be had or the measuring fails. Otherwise a
    // button is its text's width plus 16, so a translated caption still fits.
    int printWidth = 60, closeWidth = 50;
    if (HDC dc = GetDC(getHWND())) {
        SIZE s{0, 0};
        if (GetTextExtentPoint32(dc, printText.c_str(), static_cast<int>(printText.length()), &s))
            printWidth = s.cx + 16;
        if (GetTextExtentPoint32(dc, closeText.c_str(), static_cast<int>(closeText.length()), &s))
            closeWidth = s.cx + 16;
        ReleaseDC(getHWND(), dc);
    }
    // The buttons are children, so they are made after the base has created this window. Close
    // starts 11 pixels to the right of Print.
    printButton_ = new PButton(this, kPrint, printText, 5, 5, printWidth, 25);
    closeButton_ = new PButton(this, kClose, closeText, 5 + printWidth + 11, 5, closeWidth, 25);
    getApp() ? (void)getApp()->makeWindow(printButton_) : (void)0;
    getApp() ? (void)getApp()->makeWindow(closeButton_) : (void)0;
    // Printing belongs to the print subsystem: without it there is no Print.
    if (!printingSeams().print3DView) printButton_->enable(0);
    // The rendering comes last because startDrawTask reads the view window these calls set.
    // centreView follows fitView so that the picture's rectangle decides the final view.
    fitView();
    if (hasPicture()) centreView();
    renderOffscreen(0);
    return ok;
}

int View3DWin::canClose() {
    int ok = PreviewWindow::canClose();
    // Pairs with the attach in setupWindow. The view stops observing only when the close is
    // agreed; a refused close leaves it attached.
    if (ok && designWindow_) designWindow_->getStcSubject().detach(this);
    return ok;
}

GRect View3DWin::getClientRect() {
    GRect c = PreviewWindow::getClientRect();
    // The minimum keeps the height from going negative: in a client area 20 high the rectangle is
    // empty at 20. Code that needs the band as well calls the base's version.
    c.top = std::min(c.bottom, c.top + kBand);
    return c;
}

GRect View3DWin::pictureViewRect() {
    GRect c = getClientRect();
    const double pw = layout_.pictureWidth * layout_.pictureZoom, ph = layout_.pictureHeight * layout_.pictureZoom;
    // The window's own bars lie outside its client area: a picture that
    // fits is centred, a larger one is scrolled.
    const double dx = std::trunc(c.width() - pw), dy = std::trunc(c.height() - ph);
    c.left += dx >= 0 ? dx / 2 : -scrollX_;
    c.top += dy >= 0 ? dy / 2 : -scrollY_;
    c.right = c.left + pw;
    c.bottom = c.top + ph;
    return c;
}

// Widens the base's extent to cover all stitches. With no stitches it covers at least 640 by 480
// from the origin, so centreView has a real size to divide by.
GRect View3DWin::getContentExtent() {
    GRect e = PreviewWindow::getContentExtent();
    PCoord<short> lo, hi;
    if (designWindow_ && designWindow_->getStcDesign().getExtent(lo, hi)) {
        e.left = std::min<double>(e.left, lo.x);
        e.top = std::min<double>(e.top, lo.y);
        e.right = std::max<double>(e.right, hi.x);
        e.bottom = std::max<double>(e.bottom, hi.y);
    } else {
        e.left = std::min(e.left, 0.0), e.top = std::min(e.top, 0.0);
        e.right = std::max(e.right, 640.0), e.bottom = std::max(e.bottom, 480.0);
    }
    return e;
}

// Fits the design into its rectangle on the picture, in three steps: settle the zoom, find the
// scale at which the whole extent fits the rectangle, then pan so that both centres meet. Nothing
// is drawn here; callers render afterwards.
void View3DWin::centreView() {
    if (!hasPicture()) {
        PreviewWindow::centreView();
        return;
    }
    GRect c = getClientRect();
    // At actual size the zoom is fixed and the bars make up for a picture that is too large.
    // Otherwise the zoom is worked out anew so that the whole picture shows.
    if (settings_.actualSize)
        updateScrollBars();
    else if (c.width() > 0 && c.height() > 0)
        layout_.pictureZoom = std::min(c.width() / layout_.pictureWidth, c.height() / layout_.pictureHeight);
    // Read again, since showing or hiding a bar may have changed the client area.
    c = getClientRect();
    GRect e = getContentExtent();
    const double ew = std::max(1.0, e.right - e.left), eh = std::max(1.0, e.bottom - e.top);
    const float* r = layout_.pictureRect;
    double pw = (r[2] - r[0]) * layout_.pictureZoom, ph = (r[1] - r[3]) * layout_.pictureZoom;
    if (std::fabs(pw) < kTiny) pw = 1;
    if (std::fabs(ph) < kTiny) ph = 1;
    // The smaller ratio keeps the whole design inside: a rectangle of 200 by 100 screen pixels and
    // an extent of 1000 by 1000 units give min(0.2, 0.1) = 0.1.
    const double scale = std::min(pw / ew, ph / eh);
    GRect v = pictureViewRect();
    // The rectangle's middle on screen: from 100 to 300 at zoom 2, in a picture that starts at 10,
    // it is 400 * 2 / 2 + 10 = 410.
    const double cx = (r[0] + r[2]) * layout_.pictureZoom / 2 + v.left;
    const double cy = (r[3] + r[1]) * layout_.pictureZoom / 2 + v.top;
    // A unit shows at unit * scale + pan. Solving this for the extent's middle to land on cx, cy
    // gives the pan, and the view rectangle below is the same formula turned round.
    const DPoint pan(cx - (e.left + e.right) / 2 * scale, cy - (e.top + e.bottom) / 2 * scale);
    // The view window is what the client area shows at that scale and pan.
    GRect view((c.left - pan.x) / scale, (c.top - pan.y) / scale, (c.right - pan.x) / scale,
               (c.bottom - pan.y) / scale);
    setView(view, scale, pan);
}

void View3DWin::drawContent(GDevice& dc) { startDrawTask(&dc); }

int View3DWin::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    // Until a first task has finished there is no complete picture to copy, so nothing is painted.
    if (!gc || !rendered_) return 1;
    if (const GMemoryDevice* picture = getPicture()) picture->copyTo(gc->getHDC(), 0, kBand);
    RECT band{0, 0, static_cast<LONG>(PreviewWindow::getClientRect().width()), kBand};
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(gc->getHDC(), &band, face);
    // The fill covers the buttons that stand in the band: they draw
    // themselves again over it.
    for (PButton* button : {printButton_, closeButton_})
        if (button && button->getHWND()) InvalidateRect(button->getHWND(), nullptr, TRUE);
    return 1;
}

int View3DWin::processNotificationEvent(PEvent& e) {
    if (e.getMessage() != WM_COMMAND || e.getNotifyCode() != BN_CLICKED)
        return PreviewWindow::processNotificationEvent(e);
    if (e.getCommandId() == kPrint) {
        // Printing needs both the print subsystem and a rendering; without either the click is
        // taken and nothing happens.
        if (!printingSeams().print3DView || !getPicture()) return 1;
        PTemporaryFileManager temporary("qrd", 1);
        const PString path = temporary.getFilePathWithExtension("bmp", 1);
        // The picture goes to the print subsystem as a bitmap file. The call is made inside this
        // block, while the temporary file manager still exists, and is skipped when saving fails.
        if (imaging::saveImageFile(hostPath(path), getPicture()->getImage()) == imaging::SaveImageResult::Saved)
            printingSeams().print3DView(this, designWindow_, path, settings_.actualSize ? 0 : 1);
        return 1;
    }
    if (e.getCommandId() == kClose) {
        closePreview();
        return 1;
    }
    return 0;
}

int View3DWin::mouseRUpEvent(PEvent& e) {
    if (hasPicture()) return 1;
    return PreviewWindow::mouseRUpEvent(e);
}

// Decides which bars the zoomed picture needs and sets their range. Positions are not touched,
// because the flags leave out SIF_POS.
void View3DWin::updateScrollBars() {
    HWND h = getHWND();
    // ShowScrollBar changes the client area, and the resize that follows can lead back here
    // through centreView. The flag ends that circle.
    if (!h || updatingBars_) return;
    // Showing a bar narrows the client area, which may call for the other.
    updatingBars_ = 1;
    const double pw = layout_.pictureWidth * layout_.pictureZoom, ph = layout_.pictureHeight * layout_.pictureZoom;
    // Two passes let one bar call for the other. A picture of 500 by 600 in an area of 500 by 400
    // first needs the vertical bar alone; that bar narrows the area, and the second pass adds the
    // horizontal one.
    for (int pass = 0; pass < 2; ++pass) {
        const GRect c = getClientRect();
        // A bar is wanted only where the area is thicker than the bar itself, so a tiny window
        // gets none.
        const int wantH = c.width() < pw && GetSystemMetrics(SM_CYHSCROLL) < c.height() ? 1 : 0;
        const int wantV = c.height() < ph && GetSystemMetrics(SM_CXVSCROLL) < c.width() ? 1 : 0;
        if (wantH != hScrollVisible_) {
            hScrollVisible_ = wantH;
            // Without a bar there is no way to scroll back, so the offset returns to 0.
            if (!wantH) scrollX_ = 0;
            ShowScrollBar(h, SB_HORZ, wantH);
        }
        if (wantV != vScrollVisible_) {
            vScrollVisible_ = wantV;
            if (!wantV) scrollY_ = 0;
            ShowScrollBar(h, SB_VERT, wantV);
        }
    }
    for (int bar : {SB_HORZ, SB_VERT}) {
        // Windows lets the thumb reach the maximum minus the page plus 1: 109 - 10 + 1 = 100,
        // exactly kScrollRange.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, kScrollRange + kScrollPage - 1, kScrollPage, 0, 0};
        SetScrollInfo(h, bar, &info, TRUE);
    }
    updatingBars_ = 0;
}

void View3DWin::scrollBy(int bar, int code, int thumb) {
    HWND h = getHWND();
    const int old = GetScrollPos(h, bar);
    int pos = old;
    switch (code) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= kScrollPage; break;
    case SB_PAGEDOWN: pos += kScrollPage; break;
    case SB_THUMBPOSITION: pos = thumb; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = kScrollRange; break;
    // Other codes, such as the end of a scroll, change nothing and cause no rendering.
    default: return;
    }
    pos = std::clamp(pos, 0, kScrollRange);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(h, bar, &info, TRUE);
    // The position is a share of the hidden part: with a picture of 1500 in an area of 500,
    // position 25 gives an offset of 1000 * 0.25 = 250.
    const double ratio = static_cast<double>(pos) / kScrollRange;
    const GRect c = getClientRect();
    double& offset = bar == SB_HORZ ? scrollX_ : scrollY_;
    const double picture =
        bar == SB_HORZ ? layout_.pictureWidth * layout_.pictureZoom : layout_.pictureHeight * layout_.pictureZoom;
    const double next = std::max(0.0, (picture - (bar == SB_HORZ ? c.width() : c.height())) * ratio);
    // A move within the same whole pixel would look the same, so it is not worth a new rendering.
    if (std::trunc(next) == std::trunc(offset)) return;
    offset = next;
    // The offset must be stored first, as centreView reads it through pictureViewRect. The view
    // window follows from the new pan, and the rendering uses the result.
    centreView();
    computeViewWindow();
    renderOffscreen(0);
}

int View3DWin::processEvent(PEvent& e) {
    if (!hasPicture()) return PreviewWindow::processEvent(e);
    switch (e.getMessage()) {
    case WM_HSCROLL:
    case WM_VSCROLL: {
        const bool horizontal = e.getMessage() == WM_HSCROLL;
        // A bar this window does not show is left to the base.
        if (!(horizontal ? hScrollVisible_ : vScrollVisible_)) return PreviewWindow::processEvent(e);
        const int code = LOWORD(e.getWParam());
        // Dragging the thumb scrolls once it is let go.
        if (code != SB_THUMBTRACK) scrollBy(horizontal ? SB_HORZ : SB_VERT, code, HIWORD(e.getWParam()));
        if (getHWND()) SetFocus(getHWND());
        return 1;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
        // Over a picture the view only pans: no zoom cursors.
        return 1;
    case WM_LBUTTONDBLCLK: return 1;
    case WM_MOUSEMOVE: {
        const GRect v = pictureViewRect();
        const GPoint p = e.getLocation();
        if (p.x < v.left || p.x >= v.right || p.y < v.top || p.y >= v.bottom) return 0;
        if (!isPanning()) return 0;
        // The design moves over the garment as it is dragged; while a
        // picture is still being drawn the distance adds up.
        const int dx = p.x - lastDrag_.x, dy = p.y - lastDrag_.y;
        // lastDrag_ moves on only when the design does. Steps of 3 and 4 pixels made while a task
        // runs are therefore not lost but arrive as 7 with the next move.
        if ((std::abs(dx) < 1 && std::abs(dy) < 1) || drawTask_) return 1;
        moveDesignBy(dx, dy);
        lastDrag_ = p;
        return 1;
    }
    default: return PreviewWindow::processEvent(e);
    }
}

// Shifts the view without going through centreView, so scale and zoom stay as they are. The drag
// is in screen pixels and the rectangle in picture pixels, hence the division: 10 screen pixels at
// zoom 2 move the rectangle by 5.
void View3DWin::moveDesignBy(int dx, int dy) {
    const DPoint pan(getPanOffset().x + dx, getPanOffset().y + dy);
    setView(getViewWindow(), getScale(), pan);
    computeViewWindow();
    if (layout_.pictureZoom > 0) {
        // The design keeps its place on the garment: its rectangle moves
        // with it, so a later refit centres it there.
        float* r = layout_.pictureRect;
        const double mx = dx / layout_.pictureZoom, my = dy / layout_.pictureZoom;
        r[0] += static_cast<float>(mx), r[2] += static_cast<float>(mx);
        r[1] += static_cast<float>(my), r[3] += static_cast<float>(my);
    }
    renderOffscreen(0);
}

int View3DWin::resizeEvent(PEvent& e) {
    // The whole client area counts here, band included; with no height left, as when minimised,
    // scroll offsets and view are kept.
    if (PreviewWindow::getClientRect().height() < 1) return 0;
    // The offsets and the bars' positions go back to 0 together, before the base handles the new
    // size, so that neither disagrees with the other.
    scrollX_ = scrollY_ = 0;
    if (HWND h = getHWND(); h && hasPicture() && settings_.actualSize) {
        for (int bar : {SB_HORZ, SB_VERT}) {
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
            SetScrollInfo(h, bar, &info, TRUE);
        }
    }
    return PreviewWindow::resizeEvent(e);
}

int View3DWin::mouseLDownEvent(PEvent& e) {
    // dragStart_ stays put until the next press, while lastDrag_ follows the part of the drag
    // already applied.
    dragStart_ = lastDrag_ = e.getLocation();
    return PreviewWindow::mouseLDownEvent(e);
}

int View3DWin::mouseLUpEvent(PEvent& e) {
    if (!hasPicture() || !isPanning()) return PreviewWindow::mouseLUpEvent(e);
    const GPoint p = e.getLocation();
    // What is left since the last applied move, for instance because a task was still drawing, is
    // applied now.
    const int dx = p.x - lastDrag_.x, dy = p.y - lastDrag_.y;
    if (std::abs(dx) >= 1 || std::abs(dy) >= 1) moveDesignBy(dx, dy);
    // The base ends the drag; the design has moved already.
    PEvent still(e.getWindow(), e.getMessage(), e.getWParam(), MAKELPARAM(dragStart_.x, dragStart_.y));
    return PreviewWindow::mouseLUpEvent(still);
}
