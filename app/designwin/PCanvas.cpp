/*
 * Turns the window messages of a design view into pointer events in design coordinates and offers
 * them first to the canvas's own event handling, then to the application's tool. processEvent
 * sends each message through filter, which routes buttons, moves, wheel, keys and tablet packets
 * to their handlers; what filter answers with 0 goes on to PToolWin. Panning and zooming change
 * the frame's view, whose extent also sets the coordinates for painting. The modified flags follow
 * the command log, and the tablet crosshair is state shared by all canvases.
 */
#include "designwin/PCanvas.h"
#include "core/platform.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PCommand.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "designwin/PDesignScroller.h"
#include "designwin/TabRefDialog.h"
#include "designwin/WindowKind.h"
#include "kestrow/GContext.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PRuler.h"
#include <cmath>

PCanvas::PCanvas(DesignWin* frame, double halfWidth, double halfHeight, int oleContainer)
    : PToolWin(frame, "", nullptr),
      frame_(frame),
      halfWidth_(halfWidth),
      halfHeight_(halfHeight),
      oleContainer_(oleContainer),
      log_(std::make_unique<PCommandLog>(this)) {
    setStyle(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    // Without a console or workstation context the log keeps the limit it was made with.
    if (ws) log_->setLimit(ws->getUndoLimit());
    setCommandLog(log_.get());
}

// Detaches the log before the member that owns it is destroyed, so the base class is not left
// holding a dead pointer.
PCanvas::~PCanvas() { setCommandLog(nullptr); }

int PCanvas::setupWindow() {
    int ok = PToolWin::setupWindow();
    // The range is centred on the origin: half sizes of 100 and 50 give -100 to 100 across and -50
    // to 50 along the other axis.
    scroller_ = std::make_unique<PDesignScroller>(this, -halfWidth_, -halfHeight_, halfWidth_, halfHeight_);
    scroller_->showBoth();
    // Only an editable outline window gets a tablet; attachTablet may run its dialog before this
    // setup returns.
    if (frame_ && isOutlineWindow(frame_) && !frame_->isNotEditable()) attachTablet();
    return ok;
}

// When the tablet does not open or the dialog is not confirmed, tablet_ goes back to null, which
// the other methods read as having no tablet.
void PCanvas::attachTablet() {
    tablet_ = PHandle<PTablet>(new PTablet(this));
    if (tablet_->open() != 0) {
        tablet_ = PHandle<PTablet>();
        return;
    }
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    int metric = units && units->isMetric() ? 1 : 0;
    TabRefDialog dialog(this, metric);
    // The dialog gets the address of the member mapping, which tabletPacket later uses to turn
    // tablet positions into design points.
    dialog.setMapping(frame_->getStitchFactor(), &tabletMapping_);
    // Without reference points the tablet cannot be mapped: no tablet.
    if (dialog.execute() != 1) tablet_ = PHandle<PTablet>();
}

// Without a tablet it answers 0 and leaves width and height as they were.
int PCanvas::getTabletArtworkSize(double& width, double& height) const {
    if (tablet_.isNull()) return 0;
    width = tabletMapping_.getWidth();
    height = tabletMapping_.getHeight();
    return 1;
}

// Before setupWindow has made the scroller, a call is only counted and recorded.
void PCanvas::updateScroller() {
    ++scrollerUpdates_;
    platform::record("designwin", "updateScroller");
    if (scroller_) scroller_->updateRange();
}

// Setting also raises the flag for the last full save; clearing leaves that flag alone, so an
// ordinary save does not pass for a full one.
void PCanvas::setModified(int on) {
    modified_ = on ? 1 : 0;
    if (on) {
        modifiedSinceFullSave_ = 1;
        log_->markUnsaved();
    } else {
        log_->markSaved();
    }
}

// The log hears only of the full save itself; switching the flag on changes nothing but the flag.
void PCanvas::setModifiedSinceFullSave(int on) {
    modifiedSinceFullSave_ = on ? 1 : 0;
    if (!on) log_->markFullSaved();
}

void PCanvas::commandExecuted(PCommand* command) {
    if (!command || !command->modifiesWindow()) return;
    modified_ = log_->isModifiedSinceSave();
    modifiedSinceFullSave_ = log_->isModifiedSinceFullSave();
}

// Both flags are read back from the log, not simply set, so an undo can also bring them back to
// unmodified when the log says so.
void PCanvas::commandUndone() {
    modified_ = log_->isModifiedSinceSave();
    modifiedSinceFullSave_ = log_->isModifiedSinceFullSave();
}

namespace {
// Navigation keys and the fractions of the view's width and height they pan.
struct PanKey {
    int vk;
    double fx, fy;
};
// The four last keys combine two arrows: VK_HOME is left with up, VK_END left with down, VK_NEXT
// right with down and VK_PRIOR right with up.
constexpr PanKey kPanKeys[] = {
    {VK_UP, 0, -0.25},       {VK_DOWN, 0, 0.25},    {VK_RIGHT, 0.25, 0},   {VK_LEFT, -0.25, 0},
    {VK_HOME, -0.25, -0.25}, {VK_END, -0.25, 0.25}, {VK_NEXT, 0.25, 0.25}, {VK_PRIOR, 0.25, -0.25},
};

// The pointer event each button message becomes.
struct ButtonCode {
    UINT msg, code;
};
constexpr ButtonCode kButtonCodes[] = {
    {WM_LBUTTONDOWN, PCanvas::kLeftDown}, {WM_LBUTTONUP, PCanvas::kLeftUp},       {WM_RBUTTONDOWN, PCanvas::kRightDown},
    {WM_RBUTTONUP, PCanvas::kRightUp},    {WM_MBUTTONDOWN, PCanvas::kMiddleDown}, {WM_MBUTTONUP, PCanvas::kMiddleUp},
};

// GetKeyState sets the top bit of its signed short while the key is down, so a held key reads as
// negative.
bool held(int vk) { return GetKeyState(vk) < 0; }

PProfileWorkstationContext* canvasWorkstation() {
    IConsoleApp* console = getConsoleApp();
    return console ? console->getWorkstationContext() : nullptr;
}

// One tablet context is active at a time, so every canvas shares where its
// crosshair is and when the last packet was taken.
struct TabletTrack {
    // Starts at the value of kNoTabletCrosshair, so the first packet does not try to remove a
    // crosshair that was never drawn.
    DPoint crosshair{-1, -1};
    DWORD lastTime = 0;
};
TabletTrack& tabletTrack() { return platform::processState<TabletTrack>(); }
const DPoint kNoTabletCrosshair(-1, -1);

// The pointer event a tablet button change becomes.
UINT tabletCode(int change, int button) {
    // Change 1 is a release and 2 a press; button 0 is the left, 3 the middle, and other numbers
    // count as the right. A different change is a move.
    if (change == 1) return button == 0 ? PCanvas::kLeftUp : button == 3 ? PCanvas::kMiddleUp : PCanvas::kRightUp;
    if (change == 2) return button == 0 ? PCanvas::kLeftDown : button == 3 ? PCanvas::kMiddleDown : PCanvas::kRightDown;
    return PCanvas::kPointerMoved;
}
}  // namespace

DPoint PCanvas::getTabletCrosshairPoint() { return tabletTrack().crosshair; }

// A second call with the same point and view extent removes the lines. Once the view has changed,
// it would draw new lines and leave the old ones standing.
void drawTabletCrosshair(DesignWin* window, GDevice& device, const DPoint& point) {
    if (!window) return;
    const float* v = window->getViewExtent();
    device.setXOR(1);
    device.setPen(GPen(GColor::White, 0, 0));
    device.moveTo(v[0], point.y);
    device.lineTo(v[2], point.y);
    device.moveTo(point.x, v[1]);
    device.lineTo(point.x, v[3]);
    device.setXOR(0);
}

int PCanvas::toolHook(PEvent& e) {
    IToolApp* app = getToolApp();
    return app ? app->dispatchToolEvent(e) : 0;
}

int PCanvas::processEvent(PEvent& e) {
    if (int handled = filter(e)) return handled;
    return PToolWin::processEvent(e);
}

int PCanvas::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc) return 1;
    // The whole picture is drawn anew: no tablet crosshair is left on it.
    tabletTrack().crosshair = kNoTabletCrosshair;
    // The extent runs in x from v[0] to v[2] and in y from v[1] to v[3]; setWindow takes both x
    // values first.
    const float* v = frame_->getViewExtent();
    gc->setDeviceArea(getClientArea());
    gc->setWindow(v[0], v[2], v[1], v[3]);
    frame_->drawDesign(*gc, getClientArea());
    if (frame_->showsCrosshairs()) frame_->drawCrosshair(gc);
    return 1;
}

int PCanvas::filter(PEvent& e) {
    UINT msg = e.getMessage();
    for (const ButtonCode& b : kButtonCodes)
        if (b.msg == msg) return pointerEvent(e, b.code);
    switch (msg) {
    case WM_ERASEBKGND:
        if (!tablet_.isNull() && frame_ && tabletTrack().crosshair != kNoTabletCrosshair) {
            // Drawn once more, the crosshair is gone before the background
            // is erased under it.
            DesWinGC gc(frame_);
            drawTabletCrosshair(frame_, gc, tabletTrack().crosshair);
            tabletTrack().crosshair = kNoTabletCrosshair;
        }
        toolHook(e);
        // Answers 0 whatever the tool said, so the erase still reaches the base class.
        return 0;
    case WM_KEYDOWN: return panKey(e);
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        int vk = e.getVirtualKey();
        // Among ordinary key releases only VK_MENU goes to the tool; among system key releases
        // only the codes from VK_LEFT to VK_DOWN, the four arrows.
        bool passed = msg == WM_KEYUP ? vk == VK_MENU : vk >= VK_LEFT && vk <= VK_DOWN;
        if (!passed) return 0;
        PKeyboardEvent key(e);
        return toolHook(key);
    }
    case WM_TIMER: {
        PEvent copy(this, msg, e.getWParam(), e.getLParam());
        return toolHook(copy);
    }
    case WM_MOUSEMOVE: return pointerMoved(e);
    case WM_MOUSEWHEEL: return wheel(e);
    case kPointerLeft: pointerLeft(); return 0;
    case WT_PACKET: return tabletPacket(e);
    default: return 0;
    }
}

// Converts with the frame's current view. pointerMoved calls the other overload directly, because
// its automatic pan may already have changed that view.
int PCanvas::pointerEvent(const PEvent& e, UINT code) {
    if (!frame_) return 1;
    GPoint at = e.getLocation();
    return pointerEvent(e, code, frame_->deviceToDesign(at.x, at.y));
}

int PCanvas::pointerEvent(const PEvent& e, UINT code, const DPoint& point) {
    GPoint at = e.getLocation();
    WPARAM keys = e.getWParam();
    PLocatorEvent pe(this, code, point, GetMessageTime(), keys & MK_CONTROL ? 1 : 0, keys & MK_SHIFT ? 1 : 0,
                     keys & MK_LBUTTON ? 1 : 0, keys & MK_RBUTTON ? 1 : 0, keys & MK_MBUTTON ? 1 : 0);
    // Tools that read the event's location get the design point, rounded.
    pe.setLocation(GPoint(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))));
    if (code == kLeftDown) {
        setFocus();
        // A press that picks up a guide ends here: neither a derived canvas nor the tool gets the
        // event.
        if (frame_->pickGuide(keys, at)) return 1;
    } else if (code == kRightDown || code == kMiddleDown) {
        setFocus();
    }
    // A derived canvas sees its pointer event first; the canvas itself has
    // no use for it.
    processEvent(pe);
    // The tool gets the event whatever processEvent answered, and the 1 below keeps the raw mouse
    // message from the base class.
    toolHook(pe);
    return 1;
}

int PCanvas::pointerMoved(PEvent& e) {
    GPoint at = e.getLocation();
    if (!frame_) return 1;
    // The point the user pointed at, in the view before any automatic pan.
    DPoint point = frame_->deviceToDesign(at.x, at.y);
    {
        if (PRuler* r = frame_->getHorzRuler()) {
            r->drawMarker();
            r->moveMarker(at.x);
            r->drawMarker();
        }
        if (PRuler* r = frame_->getVertRuler()) {
            r->drawMarker();
            r->moveMarker(at.y);
            r->drawMarker();
        }
        if (frame_->showsCrosshairs() && frame_->isDrawDone()) {
            frame_->drawCrosshair();
            frame_->setCrosshairPoint(point);
            frame_->drawCrosshair();
        }
        // Comes after the rulers and the crosshair, which work with the position in the view
        // before the pan.
        autoPan(e);
    }
    return pointerEvent(e, kPointerMoved, point);
}

// Pans only when the pointer is outside the client area during a drag and the user's setting
// allows it. The cursor is shifted along with the view, so it keeps pointing at the same design
// point.
void PCanvas::autoPan(const PEvent& e) {
    GPoint at = e.getLocation();
    GPoint size = getClientSize();
    // These are the last column and row, so a position equal to w or h still counts as inside.
    int w = size.x - 1, h = size.y - 1;
    bool outside = at.x < 0 || at.y < 0 || at.x > w || at.y > h;
    bool dragging = (e.getWParam() & MK_LBUTTON) || GetCapture() == getHWND();
    PProfileWorkstationContext* ws = canvasWorkstation();
    if (!outside || !dragging || !ws || !ws->isAutoPan()) return;
    // An eighth of the client size.
    double dx = w * 0.25 / 2, dy = h * 0.25 / 2;
    // With w at 800, dx is 100. A pointer at -10 gives offX 100: the rectangle asked for covers
    // the old columns -100 to 700, and the cursor moves to 90, where the old -10 falls in it.
    double offX = at.x < 0 ? dx : at.x > w ? -dx : 0;
    double offY = at.y < 0 ? dy : at.y > h ? -dy : 0;
    DPoint a = frame_->deviceToDesign(-offX, -offY), b = frame_->deviceToDesign(w - offX, h - offY);
    // The corners are sorted because the design axes need not run the same way as the device axes.
    frame_->zoomToRect(GRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)));
    GPoint to(static_cast<int>(at.x + offX), static_cast<int>(at.y + offY));
    clientToScreen(to);
    SetCursorPos(to.x, to.y);
    frame_->repaint(1);
}

void PCanvas::pointerLeft() {
    if (!frame_) return;
    if (frame_->showsCrosshairs()) {
        frame_->drawCrosshair();
        frame_->setCrosshairPoint(DPoint(DesignWin::kCrosshairParked, DesignWin::kCrosshairParked));
    }
    for (PRuler* r : {frame_->getHorzRuler(), frame_->getVertRuler()}) {
        if (!r) continue;
        r->drawMarker();
        r->moveMarker(PRuler::kNoMarker);
        r->drawMarker();
    }
}

// With Alt, Shift or Control held the navigation keys do not pan. Keys that do not pan go to
// tabletKey and are answered with 0, so the base class still sees them.
int PCanvas::panKey(PEvent& e) {
    int vk = e.getVirtualKey();
    bool modifier = held(VK_MENU) || held(VK_SHIFT) || held(VK_CONTROL);
    if (!modifier && frame_)
        for (const PanKey& k : kPanKeys)
            if (k.vk == vk) {
                frame_->panView(k.fx, k.fy);
                frame_->repaint(1);
                return 1;
            }
    tabletKey(e);
    return 0;
}

void PCanvas::tabletKey(PEvent& e) {
    if (tablet_.isNull() || !held(VK_CONTROL)) return;
    int vk = e.getVirtualKey();
    int ch = PKeyboardEvent(e).getChar();
    // Adding 0x20 turns an ASCII capital into its small letter, 77 into 109 for M.
    auto is = [&](int upper) { return vk == upper || vk == upper + 0x20 || ch == upper || ch == upper + 0x20; };
    if (is('M')) tablet_->disable();
    if (is('D')) tablet_->enable();
}

// An unreadable packet answers 0 and is left to the base class, while a move dropped for coming
// too soon answers 1 and ends here.
int PCanvas::tabletPacket(PEvent& e) {
    PHandle<PTabletEventInfo> packet = readTabletPacket(e);
    if (packet.isNull()) return 0;
    const int change = packet->getButtonChange();
    const UINT code = tabletCode(change, packet->getChangedButton());
    if (change) setFocus();
    const DPoint point =
        tabletMapping_.map(DPoint(static_cast<double>(packet->getX()), static_cast<double>(packet->getY())));
    const DWORD t = GetMessageTime();
    TabletTrack& track = tabletTrack();
    // Moves come faster than tools can follow; a move too soon after the
    // last packet taken (or from before it, the clock having wrapped) is
    // dropped. Button changes always pass.
    const bool accepted = code != kPointerMoved || (track.lastTime < t && t - track.lastTime > kTabletMoveInterval);
    if (!accepted) return 1;
    if (!tablet_.isNull() && frame_) {
        DesWinGC gc(frame_);
        // The old lines must go before track.crosshair is overwritten, since removing them needs
        // the point they were drawn at.
        if (track.crosshair != kNoTabletCrosshair) drawTabletCrosshair(frame_, gc, track.crosshair);
        track.crosshair = point;
        drawTabletCrosshair(frame_, gc, point);
    }
    // The modifier and button states are passed as 0, so a tool can tell presses and moves apart
    // only by the event code.
    PLocatorEvent pe(this, code, point, t, 0, 0, 0, 0, 0);
    pe.setLocation(GPoint(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))));
    processEvent(pe);
    toolHook(pe);
    // Uses the time read before the tool ran, so the tool's own working time counts towards the
    // interval. Dropped moves do not get here and do not restart it.
    track.lastTime = t;
    return 1;
}

int PCanvas::wheel(PEvent& e) {
    PProfileWorkstationContext* ws = canvasWorkstation();
    if (!getToolApp() || !ws || !frame_) return 0;
    WPARAM wp = e.getWParam();
    // The high word is signed; the cast to short keeps backward turns negative.
    int delta = static_cast<short>(HIWORD(wp));
    bool ctrl = LOWORD(wp) & MK_CONTROL;
    // Only whole notches count: a delta of 240 gives 2, while 60 gives 0 and is answered as
    // handled without any movement.
    int n = delta / 120;
    int mode = ws->getMouseWheelMode();
    if (n == 0) return 1;
    if (mode == 3) {
        DPoint centre;
        if (ctrl) {
            const float* v = frame_->getViewExtent();
            centre = DPoint((v[0] + v[2]) / 2.0, (v[1] + v[3]) / 2.0);
        } else {
            // Wheel messages carry screen coordinates, unlike button messages, so the point is
            // converted to the client area first.
            GPoint at(GET_X_LPARAM(e.getLParam()), GET_Y_LPARAM(e.getLParam()));
            screenToClient(at);
            centre = frame_->deviceToDesign(at.x, at.y);
        }
        // Forward zooms in unless the swap setting is on: n at 2 gives two steps in, or two steps
        // out when swapped.
        bool in = (n > 0) != (ws->isSwapZoom() != 0);
        for (int i = 0; i < std::abs(n); ++i) {
            if (in)
                zoomViewIn(frame_, GRect(centre.x, centre.y, centre.x, centre.y));
            else
                zoomViewOut(frame_, centre);
        }
        return 1;
    }
    // Each notch pans a quarter of the view, so n at 2 gives 0.5.
    double step = 0.25 * n;
    if (mode == 1 || mode == 2) {
        // Control switches the axis: mode 1 pans vertically and with Control horizontally, mode 2
        // the other way round. Modes other than 1, 2 and 3 do nothing but still answer 1.
        bool down = (mode == 1) != ctrl;
        if (down)
            frame_->panView(0, -step);
        else
            frame_->panView(step, 0);
        frame_->repaint(1);
    }
    return 1;
}
