/*
 * Lets the user drag a base line in the design window, then writes the selection as a symbol with
 * that line's two ends. Events enter through processEvent, which goes from idle to drawing on the
 * press, moves the line with the mouse and calls save on the release; paintEvent puts the line
 * back after a repaint. The tool works only while the window's selection is still selection_, and
 * done reports that it has finished. cleanup has to follow, since it returns to the previous tool
 * and gives up a capture that save did not release.
 */
#include "exchange/SymbolSave.h"
#include "corrith/corrith.h"
#include "designwin/ActiveToolApp.h"
#include "fosmere/PSelection.h"
#include "kestrow/GContext.h"
#include "kestrow/GDevice.h"
#include "kestrow/PCursor.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CFileDialog.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/SymbolData.h"
#include "wendle/wendle.h"
#include <cmath>
#include <string>

namespace {

constexpr UINT kKeyDown = 0x100, kKeyUp = 0x101, kMoved = 0x601, kLeftDown = 0x602, kLeftUp = 0x603;
constexpr int kEscape = 27;
constexpr int kArrowCursor = 32512, kCrossCursor = 32515;
constexpr int kStatusPane = 2;
constexpr int kBaselineText = 1909, kRotatingText = 394, kSymbolFilter = 2032, kSymbolSaveErrorSaving = 719;
// Angles turn as they always have: by these values of pi and a full turn.
constexpr double kPi = 3.141592654, kTwoPi = 6.283185308;

// A mouse event carries its own Shift state; for other events the high bit of GetKeyState says
// whether the key is held.
bool shiftDown(const PEvent& e) {
    if (auto* locator = dynamic_cast<const PLocatorEvent*>(&e)) return locator->isShift() != 0;
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

}  // namespace

namespace symbolsave {

int baseLineDegrees(const DPoint& start, const DPoint& end) {
    const double dx = end.x - start.x, dy = end.y - start.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 1e-9) || !std::isfinite(len)) return -1;
    double a = std::atan2(dy / len, dx / len);
    if (a < 0) a += kTwoPi;
    long degrees = std::lround(a * 180.0 / kPi);
    if (degrees >= 360) degrees = 0;
    return static_cast<int>(degrees);
}

// The size test keeps the pointer inside the string for names under four characters. "rose.SYM"
// gives "rose", while "rose.symbol" stays as it is.
PString basePathOf(const PString& chosen) {
    std::string path = chosen.str();
    if (path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".sym") == 0) path.resize(path.size() - 4);
    return PString(path.c_str());
}

}  // namespace symbolsave

SymbolSave::SymbolSave(PSelection* selection) : GroupTool(selection) {
    if (selection) {
        captured_ = 0;
        showStatus();
    }
}

SymbolSave::~SymbolSave() = default;

PCommand* SymbolSave::makeCommand(PEvent&) { return nullptr; }

void SymbolSave::showStatus() {
    PStringResManager* strings = getStringResManager();
    switch (state_) {
    case kIdle: statusln(strings ? strings->get(kBaselineText).c_str() : "", kStatusPane); break;
    case kDrawing: {
        // Right after the press both ends are the same point, so the direction is -1 and the text
        // shows "?".
        const int degrees = symbolsave::baseLineDegrees(baseStart_, baseEnd_);
        const PString value(degrees < 0 ? "?" : std::to_string(degrees).c_str());
        statusln(strings ? strings->getFormatMsg(kRotatingText, value).c_str() : "", kStatusPane);
        break;
    }
    case kFinished: statusln("", kStatusPane); break;
    default: break;
    }
}

// Drawing in XOR means that a second call with the same ends takes the line off again. A caller
// must therefore erase with the old baseEnd_ before changing it.
void SymbolSave::drawBaseLine(GDevice& device) {
    device.setPen(GPen(GColor::White, 0, 0));
    device.setXOR(1);
    device.moveTo(baseStart_);
    device.lineTo(baseEnd_);
    device.setXOR(0);
}

int SymbolSave::processEvent(PEvent& e, int& done) {
    done = 0;
    window_ = getEventUnifiedWindow(e);
    if (!window_) return 0;
    // A changed selection ends the tool here, before the event can act on the wrong segments.
    if (!selection_ || window_->getSelection(0) != selection_) {
        done = 1;
        return 0;
    }
    switch (e.getMessage()) {
    case kLeftDown:
        if (PWindowObject* w = e.getWindow()) w->setMouseCapture();
        captured_ = 1;
        showStatus();
        constrain_ = shiftDown(e) ? 1 : 0;
        if (state_ == kIdle) {
            baseStart_ = eventPoint(e);
            // With Shift held the start itself is snapped, measured from the design's origin;
            // later moves snap the end around this start.
            if (constrain_) baseStart_ = SnapKit(DPoint(0, 0), SnapKit::Angle15).dragging(baseStart_);
            baseEnd_ = baseStart_;
            state_ = kDrawing;
            showStatus();
        }
        break;
    case kKeyDown:
    case kKeyUp:
        if (static_cast<int>(e.getWParam()) == kEscape) {
            state_ = kFinished;
            showStatus();
            done = 1;
        } else {
            constrain_ = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        }
        break;
    case kMoved:
        PCursor(MAKEINTRESOURCE(kCrossCursor)).set(window_);
        constrain_ = shiftDown(e) ? 1 : 0;
        if (state_ == kDrawing) {
            // The order matters: the first draw erases the line at the old end, the second shows
            // it at the new one. Swapping the steps would leave stale lines on the canvas.
            DozWinGC gc(window_);
            drawBaseLine(gc);
            baseEnd_ = eventPoint(e);
            if (constrain_) baseEnd_ = SnapKit(baseStart_, SnapKit::Angle15).dragging(baseEnd_);
            drawBaseLine(gc);
            showStatus();
        }
        break;
    case kLeftUp:
        // The end is the one from the last move; the release point is not read.
        if (state_ == kDrawing) save();
        done = 1;
        break;
    default: break;
    }
    return 1;
}

void SymbolSave::save() {
    state_ = kFinished;
    showStatus();
    // A click without a drag has no direction and saves nothing. The capture is then still held,
    // and cleanup releases it.
    if (baseStart_ == baseEnd_) return;
    // The mouse is released before the file dialog opens, as the dialog needs it. Clearing
    // captured_ keeps cleanup from releasing it a second time.
    if (window_ && captured_) {
        PCursor(MAKEINTRESOURCE(kArrowCursor)).set(window_);
        window_->releaseMouseCapture();
        captured_ = 0;
    }
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* workstation = console ? console->getWorkstationContext() : nullptr;
    const PString folder = workstation ? workstation->getSymbolPath() : PString();
    PStringResManager* strings = getStringResManager();
    const std::string filter = std::string(strings ? strings->get(kSymbolFilter).c_str() : "") + "|*.sym||";
    CFileDialog dialog(FALSE, ".sym", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), nullptr);
    // m_ofn keeps only a pointer, so this string has to live until DoModal returns.
    const std::string initial = folder.str();
    dialog.m_ofn.lpstrInitialDir = initial.c_str();
    if (dialog.DoModal() != IDOK) return;
    const PString base = symbolsave::basePathOf(PString(dialog.GetPathName().GetString()));
    if (!window_) return;
    if (window_->saveSelectionAsSymbol(base, selection_, baseStart_, baseEnd_) != 1) {
        // Nothing is listed for a symbol that was not written.
        PMessageBox(window_, 0, 3)
            .execute(console ? console->getApplicationName() : PString("Error"),
                     strings ? strings->get(kSymbolSaveErrorSaving) : PString());
        return;
    }
    gSymbolData.init(folder);
}

// A repaint wipes the XOR line, so one draw restores it and the next move can erase it correctly.
int SymbolSave::paintEvent(GContext& gc) {
    UnifiedWindow* window = getContextUnifiedWindow(gc);
    if (!window || !selection_ || window->getSelection(0) != selection_) return 0;
    // Only a line being dragged is on the canvas.
    if (state_ == kDrawing) drawBaseLine(gc);
    return 1;
}

void SymbolSave::cleanup(int flag) {
    if (state_ == kIdle) return;
    // Set before the tool switch, so that a nested cleanup returns at once.
    state_ = kIdle;
    GroupTool::cleanup(flag);
    if (IToolApp* app = getActiveToolApp()) {
        PTool* previous = app->getPreviousTool();
        if (previous != this) app->setCurrentTool(previous);
    }
    if (window_) {
        if (captured_) PCursor(MAKEINTRESOURCE(kArrowCursor)).set(window_);
        window_->repaint(1);
        if (captured_) window_->releaseMouseCapture();
    }
    captured_ = 0;
}

int SymbolSave::beforeActivation() {
    showStatus();
    return GroupTool::beforeActivation();
}

void SymbolSave::setActiveWindow(PWindowObject* w) {
    // Runs first, so that the drag ends in the window where it began, before the base class takes
    // the new one.
    cleanup(0);
    GroupTool::setActiveWindow(w);
}
