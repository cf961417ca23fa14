/*
 * Shows the worksheet of a design window on screen and keeps it in step with the paper and the
 * print options. setupWindow() reads the printer's paper, the pictures and the options before
 * layOut() builds a PrintStcDesign from them and plans its pages; paintEvent() then draws the
 * current page with the mode that plan returned. Paging and zooming change only the page index,
 * the zoom, the scroller and the buttons. The print commands go through runPrintCommand(), which
 * decides whether to lay out again. The worksheet holds plain pointers to the pictures, so it must
 * be dropped before they are replaced.
 */
#include "printing/Preview.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "designwin/DesignWin.h"
#include "designwin/WindowKind.h"
#include "kestrow/GContext.h"
#include "kestrow/PControl.h"
#include "kestrow/PScroller.h"
#include "outlinewin/DozWin.h"
#include "printing/PPrintDialog.h"
#include "printing/PrintJob.h"
#include "printing/PrintStcDesign.h"
#include <algorithm>
#include <cmath>

namespace {
// Zoom runs in four steps from 1: 1.5, 2.25, 3.375 and 5.0625, the last being kMaxZoom.
constexpr double kZoomStep = 1.5;
constexpr double kMaxZoom = 1.5 * 1.5 * 1.5 * 1.5;

bool isZero(double v) { return std::abs(v) < 1e-9; }

// The sequence view of an outline window, shown or hidden.
void showSequenceOf(IDesignWin* window, int show) {
    if (!window || !isOutlineWindow(window)) return;
    if (auto* outline = dynamic_cast<DozWin*>(window)) outline->showSequenceView(show);
}
}  // namespace

// The flags are compared as two parallel arrays, so an option added here must go into both at the
// same position. std::equal takes its length from the first array only.
int samePrintLayout(const PrintWorksheetOptions& a, const PrintWorksheetOptions& b) {
    const int fa[] = {a.isExactSize,          a.isSimplify,         a.isPrint3D,
                      a.isPrintAsStc,         a.isPrntCompany,      a.isPrntFile,
                      a.isPrntMultFile,       a.isPrntDimension,    a.isPrntStc,
                      a.isPrntColor,          a.isPrntCost,         a.isPrntColSequence,
                      a.isPrintSequenceGhost, a.getPrintGhostSize,  a.isPrntTrims,
                      a.isPrntThread,         a.isPrntBobbin,       a.isPrntOrigin,
                      a.isPrntNotes,          a.isPrntCreationDate, a.isPrntHideJumps,
                      a.isPrntNumberOfStops,  a.isPrntBorerInfo,    a.isPrntSequinInfo,
                      a.isPrntCordingInfo,    a.isPrntCustomerName, a.isPrntBarCode,
                      a.isPrntCommands,       a.isPrntHoop,         a.isPrintScaleValue,
                      a.isExtendCrosshairs,   a.isHideCrosshairs,   a.isPrintPaletteName,
                      a.isPrintImages,        a.isPrintHoopName,    a.isPrintHoopSize,
                      a.isPrintThreadMap,     a.isPrintRecipeName};
    const int fb[] = {b.isExactSize,          b.isSimplify,         b.isPrint3D,
                      b.isPrintAsStc,         b.isPrntCompany,      b.isPrntFile,
                      b.isPrntMultFile,       b.isPrntDimension,    b.isPrntStc,
                      b.isPrntColor,          b.isPrntCost,         b.isPrntColSequence,
                      b.isPrintSequenceGhost, b.getPrintGhostSize,  b.isPrntTrims,
                      b.isPrntThread,         b.isPrntBobbin,       b.isPrntOrigin,
                      b.isPrntNotes,          b.isPrntCreationDate, b.isPrntHideJumps,
                      b.isPrntNumberOfStops,  b.isPrntBorerInfo,    b.isPrntSequinInfo,
                      b.isPrntCordingInfo,    b.isPrntCustomerName, b.isPrntBarCode,
                      b.isPrntCommands,       b.isPrntHoop,         b.isPrintScaleValue,
                      b.isExtendCrosshairs,   b.isHideCrosshairs,   b.isPrintPaletteName,
                      b.isPrintImages,        b.isPrintHoopName,    b.isPrintHoopSize,
                      b.isPrintThreadMap,     b.isPrintRecipeName};
    if (!std::equal(std::begin(fa), std::end(fa), std::begin(fb))) return 0;
    if (a.getPrintFont != b.getPrintFont || a.getPrintBarcodeFont != b.getPrintBarcodeFont) return 0;
    // The percentage counts only when it is applied: with isExactSize set, or with isPrintScaled
    // off in both records, 50 and 75 percent still compare as alike.
    if (!a.isExactSize) {
        if (a.isPrintScaled != b.isPrintScaled) return 0;
        if (a.isPrintScaled && a.getDefaultPrintScale != b.getDefaultPrintScale) return 0;
    }
    return 1;
}

Preview::Preview(PFrame* parent, IDesignWin* window, PPrintDialog* dialog, DPoint size, DPoint offset)
    : PPrintPreviewFrame(parent), paperSize(size), paperOffset(offset), printDialog(dialog), designWindow(window) {
    // margins() and help() do nothing in this window, so their buttons are taken off the bar.
    removeMarginsButton();
    removeHelpButton();
}

// Defined here because the header only forward-declares PrintStcDesign, and the unique_ptr needs
// the whole type to delete it.
Preview::~Preview() = default;

// Without a console the options read earlier stay in force.
void Preview::loadPrintOptions() {
    IConsoleApp* console = getConsoleApp();
    if (!console) return;
    const PString path = designWindow ? designWindow->getFileName() : PString();
    options = currentPrintOptions(path);
}

// A missing dialog or device context, or a printable area of zero, leaves the paper as it was and
// answers 0, so the caller keeps its layout.
int Preview::takePrinterPaper() {
    if (!printDialog || !printDialog->getHDC()) return 0;
    GDeviceCaps caps = printDialog->getDeviceCaps();
    const DPoint size = caps.getSize();
    if (isZero(size.x * size.y)) return 0;
    if (isZero(size.x - paperSize.x) && isZero(size.y - paperSize.y)) return 0;
    paperSize = size;
    paperOffset = caps.getOffset();
    return 1;
}

int Preview::setupWindow() {
    PPrintPreviewFrame::setupWindow();
    takePrinterPaper();
    // A worksheet still made would borrow the pictures replaced here.
    worksheet.reset();
    // The pictures and options have to be in place before layOut(), which hands both to the new
    // worksheet.
    pictures = WorksheetPictures::load();
    loadPrintOptions();
    layOut();
    // Without the program's settings sheet there is nothing to open.
    enableButton(kSettings, printingSeams().showPrintSettingsSheet ? 1 : 0);
    enableButton(kZoomOut, 0);
    showSequenceOf(designWindow, 0);
    return 1;
}

// The old worksheet goes first, since it refers to the design that updateStitchDesign() is about
// to change; the new one reads its stitches and counts in its constructor, so the update must come
// before it.
void Preview::layOut() {
    UnifiedDesign* design = designWindow ? designWindow->getUnifiedDesign() : nullptr;
    worksheet.reset();
    if (design) {
        design->updateStitchDesign();
        auto* designWin = dynamic_cast<DesignWin*>(designWindow);
        worksheet = std::make_unique<PrintStcDesign>(*design, pageSize(), paperOffset, options, pictures.logo.get(),
                                                     pictures.stopSign.get(), pictures.threeStop.get(),
                                                     options.getThreadConsumptionAdjustment,
                                                     designWin ? designWin->getBackdrop() : nullptr);
        pageCount = 1;
        layoutMode = worksheet->paginate(pageCount);
        // A plan without pages still counts as one, which keeps currentPage 0 within range and the
        // Next button off.
        pageCount = std::max(1, pageCount);
    }
    ++layoutCount;
    currentPage = 0;
    enableButton(kPrevious, 0);
    enableButton(kNext, pageCount - 1 != 0);
    repaint(1);
}

// The base class is asked first: when it refuses to close, the sequence view stays hidden behind
// the preview that remains open.
int Preview::canClose() {
    if (!PPrintPreviewFrame::canClose()) return 0;
    showSequenceOf(designWindow, 1);
    return 1;
}

void Preview::nextPage() {
    if (currentPage + 1 >= pageCount) return;
    ++currentPage;
    // Pages count from 0. With three pages, moving from index 1 to 2 reaches the last one, and
    // Next goes off.
    if (pageCount == currentPage + 1) enableButton(kNext, 0);
    enableButton(kPrevious, 1);
    repaint(1);
}

void Preview::previousPage() {
    if (currentPage <= 0) return;
    --currentPage;
    if (currentPage == 0) enableButton(kPrevious, 0);
    enableButton(kNext, 1);
    repaint(1);
}

void Preview::zoomIn() {
    // The tolerance absorbs the rounding of repeated multiplication, so a fifth step in is refused
    // at 5.0625.
    if (zoom >= kMaxZoom - 1e-9) return;
    zoom *= kZoomStep;
    if (std::abs(zoom - kMaxZoom) < 1e-9) enableButton(kZoomIn, 0);
    enableButton(kZoomOut, 1);
    updateScroller();
    repaint(1);
}

void Preview::zoomOut() {
    if (zoom <= 1 + 1e-9) return;
    zoom /= kZoomStep;
    if (std::abs(zoom - 1) < 1e-9) {
        // Four steps out land on 1 itself, not a rounding of it.
        zoom = 1;
        enableButton(kZoomOut, 0);
    }
    enableButton(kZoomIn, 1);
    updateScroller();
    repaint(1);
}

void Preview::print() {
    if (designWindow) runPrintCommand(0);
}
// Unlike printing and the settings, the printer set-up needs no design window.
void Preview::printSetup() { runPrintCommand(1); }
void Preview::printSettings() {
    if (designWindow) runPrintCommand(2);
}

// The options are read before and after the command and compared, so a dialog closed without a
// change that shows keeps the page and the layout.
void Preview::runPrintCommand(int kind) {
    IConsoleApp* console = getConsoleApp();
    if (!console || !console->getWorkstationContext()) return;
    const PString path = designWindow ? designWindow->getFileName() : PString();
    const PrintWorksheetOptions before = currentPrintOptions(path);
    int answer = 0;
    if (kind == 0) {
        if (!printDialog) return;
        answer = printDesignWorksheet(*printDialog, designWindow, pictures.logo.get(), pictures.stopSign.get(),
                                      pictures.threeStop.get());
    } else if (kind == 1) {
        if (!printDialog) return;
        answer = showPrintSetup(*printDialog, this);
    } else {
        if (!printingSeams().showPrintSettingsSheet) return;
        printingSeams().showPrintSettingsSheet(designWindow);
    }
    // A cancelled or failed dialog ends here. The settings sheet leaves answer at 0, so its
    // options are compared each time.
    if (answer != 0) return;
    // New paper forces a new layout whatever the options say, as every band and page break depends
    // on the paper size.
    if (takePrinterPaper()) {
        loadPrintOptions();
        layOut();
        return;
    }
    const PrintWorksheetOptions after = currentPrintOptions(path);
    if (samePrintLayout(before, after)) return;
    loadPrintOptions();
    layOut();
}

void Preview::createScroller() {
    scroller = std::make_unique<PScroller>(this, 1, 1, 0, 0);
    setScroller(scroller.get());
    scroller->showBoth();
    updateScroller();
}

// Keeps the relative position: at position 200 in a range of 800, a new range of 1200 scrolls to
// 300. A line step is an eighth of the range.
void Preview::updateScroller() {
    if (!scroller) return;
    DPoint range = scroller->getRange();
    const DPoint position = scroller->getPosition();
    // A range of zero, such as the scroller is created with, would divide by zero below.
    if (isZero(range.x)) range.x = 1;
    if (isZero(range.y)) range.y = 1;
    const RECT client = getClientArea();
    const double w = std::trunc((client.right - client.left) * zoom);
    // The button bar keeps its height at any zoom, so it is taken off after the scaling.
    const double h = std::trunc((client.bottom - client.top) * zoom - kBarHeight);
    scroller->setRange(std::max(0.0, w), std::max(0.0, h));
    scroller->scrollTo(w * position.x / range.x, h * position.y / range.y);
    scroller->setLines(w * 0.125, h * 0.125);
}

// Draws with the event's context, or with one made for this window when the event has none.
int Preview::paintEvent(PEvent& e) {
    GContext* context = e.getContext();
    std::unique_ptr<GContext> own;
    if (!context) {
        own = std::make_unique<GContext>(static_cast<PWindowObject*>(this));
        context = own.get();
    }
    GDevice& device = *context;
    paintButtonBar(device);
    if (!worksheet) return 1;
    const RECT client = getClientArea();
    // The page may fill the client area times the zoom, less 5 pixels on each side and the
    // unscaled button bar at the top.
    double top = client.top * zoom + 5 + kBarHeight, bottom = client.bottom * zoom - 5;
    double left = client.left * zoom + 5, right = client.right * zoom - 5;
    const DPoint page = pageSize();
    if (isZero(page.x * page.y)) return 0;
    const double areaW = right - left, areaH = bottom - top;
    if (areaW <= 0 || areaH <= 0) return 1;
    // The smaller ratio decides, and the page is centred along the other side. A 200 by 300 page
    // in a 400 by 900 area gives 2 and 3: scale 2, a height of 600, and 150 pixels free above and
    // below.
    const double sx = areaW / page.x, sy = areaH / page.y;
    double scale;
    if (sy > sx) {
        scale = sx;
        const double m = (areaH - page.y * sx) / 2;
        top += m;
        bottom -= m;
    } else {
        scale = sy;
        const double m = (areaW - page.x * sy) / 2;
        left += m;
        right -= m;
    }
    // Scrolling shifts the page after the fit, so it does not affect the scale.
    if (scroller) {
        const DPoint at = scroller->getPosition();
        left -= at.x;
        right -= at.x;
        top -= at.y;
        bottom -= at.y;
    }
    pageTopLeft = DPoint(left, top);
    pageBottomRight = DPoint(right, bottom);
    // A page scrolled upwards starts under the button bar; white paper, frame and clip begin below
    // the bar instead.
    const double visibleTop = std::max(top, static_cast<double>(kBarHeight));
    // The workspace around the page.
    device.fillRectangle(RECT{client.left, kBarHeight, client.right, client.bottom}, getBackground());
    HDC dc = device.getHDC();
    const int saved = dc ? SaveDC(dc) : 0;
    // The clip's right and bottom edges are exclusive, so one pixel more keeps the frame line
    // visible. RestoreDC further down removes the clip.
    if (dc)
        IntersectClipRect(dc, static_cast<int>(left), static_cast<int>(visibleTop), static_cast<int>(right) + 1,
                          static_cast<int>(bottom) + 1);
    device.fillRectangle(RECT{static_cast<LONG>(left), static_cast<LONG>(visibleTop), static_cast<LONG>(right),
                              static_cast<LONG>(bottom)},
                         RGB(255, 255, 255));
    device.setPen(GPen(GColor(0, 0, 0), 0, 0));
    device.rectangle(DPoint(left, visibleTop), DPoint(right, bottom));
    // The worksheet draws within the printable area of the sheet.
    const DPoint areaTopLeft(left + paperOffset.x * scale, top + paperOffset.y * scale);
    const DPoint areaBottomRight(right - paperOffset.x * scale, bottom - paperOffset.y * scale);
    device.setBackgroundMode(TRANSPARENT);
    // The last argument marks a preview: the worksheet then recomputes its device positions on
    // each call, because zoom and scrolling move the corners.
    worksheet->printPage(device, layoutMode, currentPage, scale, areaTopLeft, areaBottomRight, 1);
    device.setBackgroundMode(OPAQUE);
    // The worksheet's fonts stay with it.
    if (dc) {
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        RestoreDC(dc, saved);
    }
    return 1;
}

int Preview::resizeEvent(PEvent& e) {
    if (scroller) updateScroller();
    return PPrintPreviewFrame::resizeEvent(e);
}
