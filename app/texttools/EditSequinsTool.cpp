/*
 * Lets the user select sequins on a design's path segments with the pointer, drag them and open
 * their menu. processEvent routes presses, moves and releases through state_: a press on a sequin
 * may begin a drag, one on empty space stretches a box, and the release ends either and returns to
 * Idle. Picking leaves its result in picked_, segment_ and client_, while the selection itself
 * lives in the window. A finished drag is kept in pending_ until makeCommand collects it, which
 * has to happen before the next reset.
 */
#include "texttools/EditSequinsTool.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PCommandSessionFactory.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PPickSessionFactory.h"
#include "corvane/PToolWin.h"
#include "corvane/Seg2PickInput.h"
#include "corvane/Seg2PickSession.h"
#include "corvane/StitchClientBaseCommandSession.h"
#include "corvane/StitchClientBasePickSession.h"
#include "corvane/StitchClientPlacedBeadPickSessions.h"
#include "corvane/StitchClientSeg2PickSession.h"
#include "corvane/StitchClientSequinMultiPickSession.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PBoxTool.h"
#include "designwin/PCanvas.h"
#include "designwin/PSnapToGrid.h"
#include "designwin/WindowKind.h"
#include "editcmds/PSetCmd.h"
#include "fosmere/GDeviceStitchClientDrawer.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/GContext.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/DesignWinStitchClientEvent.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/SequinSelection.h"
#include "rastock/rastock.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include <cmath>
#include <variant>

namespace {

constexpr UINT kEditSequinsMoved = 0x601, kEditSequinsLeftDown = 0x602, kEditSequinsLeftUp = 0x603,
               kEditSequinsSecondDown = 0x604, kEditSequinsSecondUp = 0x605, kEditSequinsThirdUp = 0x608;
constexpr int kEditSequinsClientType = 22;
constexpr int kEditSequinsManualFit = 3;  // "Manual"
constexpr int kEditSequinsBeads[] = {6, 12, 13};

int editSequinsShift(const PEvent& e) { return PKeyboardEvent(e).isShiftKeyDown(); }
int editSequinsCtrl(const PEvent& e) { return PKeyboardEvent(e).isControlKeyDown(); }

// Both the client type and the class have to match; a null client gives null too, so callers need
// only one check.
GenericStitchClient* asSequinClient(StitchClientBase* client) {
    if (!client || client->getClientType() != kEditSequinsClientType) return nullptr;
    return dynamic_cast<GenericStitchClient*>(client);
}

// A setting's value as a number (a choice gives its index); false when the
// setting is missing or holds no number.
bool editSequinsNumber(const StitchClientBase& client, const PLabel& label, double& out) {
    const PSetting* s = client.getSetting(label);
    if (!s) return false;
    if (const auto* d = std::get_if<double>(&s->getValue())) {
        out = *d;
        return true;
    }
    if (const auto* i = std::get_if<int>(&s->getValue())) {
        out = *i;
        return true;
    }
    return false;
}

// Searches the shape manager by name until an id matches. An id that no listed shape has gives 0,
// and readEditSequinsLook then uses the single sequin size for both radii.
int isEccentricSequinShape(const PGUIDWrapper& id) {
    for (const PString& name : gSequinShapeManager.getNames()) {
        auto shape = gSequinShapeManager.lookup(name);
        if (shape && shape->getID() == id) return shape->getIsEccentricFlag();
    }
    return 0;
}

// How the sequins of a segment are drawn and dragged, in design units: the
// sizes are millimetres, so a radius is size x 10 x 0.5 tenths of a
// millimetre, times the design units per tenth.
struct EditSequinsLook {
    double radiusX = 0, radiusY = 0, hole = 0;
    int proportional = 0;
    double direction = 90;
    PGUIDWrapper shape;
    double secondRadius = 0, secondHole = 0;
    PGUIDWrapper secondShape;
};

// Fails when one of the six main settings is missing, before look is touched. The second sequin's
// settings are optional and fall back to the first's.
bool readEditSequinsLook(const GenericStitchClient& client, double unitsPerTenth, EditSequinsLook& look) {
    double size = 0, width = 0, length = 0, hole = 0, proportional = 0, direction = 0;
    if (!editSequinsNumber(client, gSequinSize, size) || !editSequinsNumber(client, gSequinWidth, width) ||
        !editSequinsNumber(client, gSequinLength, length) || !editSequinsNumber(client, gSequinHoleSize, hole) ||
        !editSequinsNumber(client, gSequinIsProportionalResize, proportional) ||
        !editSequinsNumber(client, gSequinDirection, direction))
        return false;
    // With one design unit per tenth k is 5, so a 3 mm sequin gets a radius of 15.
    const double k = 10 * 0.5 * unitsPerTenth;
    const SequinSettings& set = client.getSequinSettings();
    look.shape = set.shape;
    const bool eccentric = isEccentricSequinShape(look.shape) != 0;
    look.radiusX = (eccentric ? width : size) * k;
    look.radiusY = (eccentric ? length : size) * k;
    look.hole = hole * k;
    look.proportional = proportional == 1 ? 1 : 0;
    look.direction = direction == 1 ? 270 : 90;
    // Start from the first sequin's look, replaced below only if both second settings are present.
    // The second sequin has a single radius, so an eccentric first one lends its width.
    look.secondShape = look.shape;
    look.secondRadius = look.radiusX;
    look.secondHole = look.hole;
    double size2 = 0, hole2 = 0;
    if (editSequinsNumber(client, gSequin2Size, size2) && editSequinsNumber(client, gSequin2HoleSize, hole2)) {
        look.secondShape = set.secondShape;
        look.secondRadius = size2 * k;
        look.secondHole = hole2 * k;
    }
    return true;
}

int designGenerateOnBeadEditFlag() {
    IConsoleApp* console = getConsoleApp();
    PProfileDesignContext* dc = console ? console->getDesignContext() : nullptr;
    return dc && dc->getGenerateOnBeadEdit() ? 1 : 0;
}

}  // namespace

EditSequinsTool::EditSequinsTool(int generateOnBeadEdit, int rightClickMode)
    : DozWinTool(1),
      editCursor_(std::make_unique<PCursor>("EDIT_SEQUINS")),
      dragCursor_(std::make_unique<PCursor>("SEQUIN_DRAG")),
      rightClick_(rightClickMode),
      generate_(generateOnBeadEdit) {}

EditSequinsTool::~EditSequinsTool() {
    reset();
    delete pending_;
}

// Ownership goes to the caller: clearing pending_ keeps the tool from deleting the command later,
// and a second call returns null.
PCommand* EditSequinsTool::makeCommand(PEvent&) {
    PCommand* c = pending_;
    pending_ = nullptr;
    return c;
}

// Drops the drag, box, pick, anchor and uncollected command, but leaves press_ and the window's
// selection alone; callers that want the selection emptied clear it themselves.
void EditSequinsTool::reset() {
    state_ = Idle;
    segment_ = nullptr;
    client_ = nullptr;
    delete pending_;
    pending_ = nullptr;
    picked_ = -1;
    anchor_ = -1;
    drag_.reset();
    box_.reset();
    if (cursorHidden_ && window_)
        if (PCanvas* canvas = window_->getCanvas()) canvas->showCursor();
    cursorHidden_ = 0;
}

int EditSequinsTool::beforeActivation() {
    reset();
    return DozWinTool::beforeActivation();
}

void EditSequinsTool::setActiveWindow(PWindowObject* w) {
    reset();
    DozWinTool::setActiveWindow(w);
}

void EditSequinsTool::afterActivation() {
    reset();
    DozWin* window = getActiveDozWin();
    if (!window || !isOutlineWindow(window)) return;
    window->getStitchClientPointSelection().clear();
    if (generate_) window->regenerateStitches(1);
    repaint(*window);
}

// Copies the window's flag for the three bead kinds this tool works with and for no others, so
// what else the window shows isn't passed on to the pick sessions.
BeadArray EditSequinsTool::getBeadTypes(DozWin* window) {
    const BeadArray shown = window ? window->getBeadArray() : BeadArray();
    BeadArray out;
    for (int k : kEditSequinsBeads) out.set(k, shown[k]);
    return out;
}

void EditSequinsTool::repaint(DozWin& window) const {
    if (PCanvas* canvas = window.getCanvas()) canvas->repaint(0);
}

void EditSequinsTool::showCursor(PWindowObject* w, const PCursor& cursor) const {
    if (w) cursor.set(w);
}

// Returns 1 for a handled message and 0 to pass it on; done separately signals that the tool has
// finished. The handlers' own results aren't used.
int EditSequinsTool::processEvent(PEvent& e, int& done) {
    DozWin* window = getEventDozWin(e);
    if (!window) return 0;
    switch (e.getMessage()) {
    case WM_LBUTTONDOWN:
    case kEditSequinsLeftDown:
    case kEditSequinsSecondDown: onPress(e, *window); return 1;
    case WM_MOUSEMOVE:
    case kEditSequinsMoved: onMove(e, *window); return 1;
    case WM_LBUTTONUP:
    case kEditSequinsLeftUp:
    case kEditSequinsSecondUp:
    case kEditSequinsThirdUp: onRelease(e, *window, done); return 1;
    case WM_KEYDOWN: {
        const WPARAM key = e.getWParam();
        // Space finishes the tool, S leaves it for the application's default tool with everything
        // reset, and Return finishes it only when rightClick_ is set; otherwise Return is passed
        // on like other keys.
        if (key == ' ') {
            done = 1;
        } else if (key == 'S') {
            reset();
            if (IToolApp* app = getToolApp())
                if (PTool* def = app->getDefaultTool()) app->setCurrentTool(def);
        } else if (key == VK_RETURN && rightClick_) {
            done = 1;
        } else {
            return 0;
        }
        return 1;
    }
    default: return 0;
    }
}

// Goes through the path segments in design order and takes the first that yields a sequin session,
// without comparing distances between segments. On a miss picked_ is -1 but segment_ and client_
// keep their earlier values.
int EditSequinsTool::pickSequin(PEvent& e, DozWin& window, double tolerance) {
    picked_ = -1;
    PDesign* design = window.currentDesign();
    if (!design) return 0;
    DozWinGC gc(&window);
    const double outer = gc.lengthDeviceToLogical(kOuterPixels);
    const DesignWinSequinClientEvent event(e, &window);
    const BeadArray beads = getBeadTypes(&window);
    for (int i = 0; i < design->numSegs(); ++i) {
        GenericSegment* s = design->segment(i);
        if (!s || !s->isPathSeg()) continue;
        auto* path = static_cast<PathSeg*>(s);
        PHashablePointer<StitchClientBase> client;
        std::unique_ptr<StitchClientBasePickSession> session(
            PPickSessionFactory().createStitchClientPickSession(event, path, client, tolerance, outer, beads));
        const auto* sequin = dynamic_cast<const StitchClientSequinPickSession*>(session.get());
        if (!sequin || !asSequinClient(client.get())) continue;
        picked_ = sequin->getIndex();
        segment_ = path;
        client_ = client.get();
        return 1;
    }
    return 0;
}

// Finds the first path segment under the point and sets segment_ only. client_ isn't updated, and
// picked_ is still -1 from the failed pickSequin that onPress runs first.
int EditSequinsTool::pickPath(DozWin& window, const DPoint& point, double tolerance) {
    PDesign* design = window.currentDesign();
    if (!design) return 0;
    for (int i = 0; i < design->numSegs(); ++i) {
        GenericSegment* s = design->segment(i);
        if (!s || !s->isPathSeg()) continue;
        auto* path = static_cast<PathSeg*>(s);
        SimplePath* simple = nullptr;
        SimplePathPosition pos;
        PHashablePointer<StitchClientBase> client;
        // Zero means the point hit the path.
        if (path->pickSimplePathPosition(point, tolerance, simple, pos, client) == 0) {
            segment_ = path;
            return 1;
        }
    }
    return 0;
}

// Tries a sequin first, then the path, then empty space: sequins lie along the path, so testing
// the path first would claim presses meant for them. A press during a drag or box is ignored.
int EditSequinsTool::onPress(PEvent& e, DozWin& window) {
    if (state_ != Idle) return 0;
    press_ = window.getPathWorkspace()->getEventPoint(e);
    DozWinGC gc(&window);
    const double tolerance = gc.lengthDeviceToLogical(editSequinsShift(e) ? kSequinShiftPixels : kSequinPixels);
    if (pickSequin(e, window, tolerance)) {
        startSequinEdit(e, window, tolerance);
        return 1;
    }
    if (pickPath(window, press_, tolerance)) {
        if (e.getMessage() == kEditSequinsSecondDown) showSequinMenu(e, window, tolerance);
        return 1;
    }
    const UINT m = e.getMessage();
    // Only an unmodified left press on empty space starts a box; with Shift, Ctrl or the second
    // button the selection survives a miss.
    if (editSequinsShift(e) || editSequinsCtrl(e) || (m != WM_LBUTTONDOWN && m != kEditSequinsLeftDown)) return 1;
    // reset has to come before the box is made because it would delete it. It also clears the
    // anchor, so after a box Shift has no range start until another press sets one.
    reset();
    window.getStitchClientPointSelection().clear();
    box_ = std::make_unique<PBoxTool>(1);
    box_->setAnchor(GPoint(static_cast<int>(std::lround(press_.x)), static_cast<int>(std::lround(press_.y))));
    state_ = RubberBand;
    if (PCanvas* canvas = window.getCanvas()) canvas->setMouseCapture();
    repaint(window);
    return 1;
}

void EditSequinsTool::startSequinEdit(PEvent& e, DozWin& window, double tolerance) {
    if (e.getMessage() == kEditSequinsSecondDown) {
        showSequinMenu(e, window, tolerance);
        return;
    }
    SequinSelection& sel = window.getStitchClientPointSelection();
    const int shift = editSequinsShift(e), ctrl = editSequinsCtrl(e);
    if (shift || ctrl) {
        // A range or a flip only within the segment already being edited.
        if (sel.getSegment() != segment_ || sel.getClient() != client_ || (shift && anchor_ < 0)) return;
        if (shift) {
            if (!ctrl) sel.clear();
            // Walks from the anchor to the pressed sequin in either direction, both included:
            // anchor 5 and pick 2 visit 5, 4, 3, 2. Shift alone starts from an empty selection;
            // with Ctrl the others flip while a selected anchor stays selected.
            const int step = picked_ < anchor_ ? -1 : 1;
            for (int i = anchor_;; i += step) {
                if (i != anchor_ || !sel.contains(i)) sel.toggle(i);
                if (i == picked_) break;
            }
        } else if (!sel.toggle(picked_)) {
            anchor_ = picked_;
            state_ = Idle;
            repaint(window);
            return;
        }
        repaint(window);
    } else if (picked_ >= 0 && !sel.contains(picked_)) {
        // Pressing a selected sequin keeps the selection, so the drag moves
        // all of it.
        sel.clear();
        sel.add(picked_);
        repaint(window);
    }
    sel.setClient(client_);
    sel.setSegment(segment_);
    anchor_ = picked_;

    std::unique_ptr<Seg2PickSession> session;
    // A single sequin uses the general pick session with a sixth of the press tolerance; two or
    // more need a session that carries all their positions.
    if (sel.count() < 2) {
        const Seg2PickInput input(window.isShowStitchesOn(), 0, 0, press_, tolerance / 6, shift, ctrl,
                                  getBeadTypes(&window));
        session.reset(PPickSessionFactory().createPickSession(input, static_cast<GenericSegment*>(segment_)));
    } else {
        session.reset(createMultiSequinSession(e, window));
    }
    if (!session) return;
    showCursor(e.getWindow(), *dragCursor_);
    if (e.getMessage() != kEditSequinsLeftDown) return;  // a plain window press only selects
    drag_ = std::move(session);
    state_ = sel.count() > 1 ? DraggingSeveral : DraggingOne;
    // The flag keeps hides and shows paired, and window_ tells reset which canvas to show the
    // cursor on.
    if (!cursorHidden_)
        if (PCanvas* canvas = window.getCanvas()) {
            canvas->hideCursor();
            cursorHidden_ = 1;
            window_ = &window;
        }
}

// Builds parallel lists of position, index and kind for the selected sequins and wraps the
// multi-sequin session for dragging. Returns null when the segment, client, path, sequins or a
// needed setting is missing; the caller owns the result.
Seg2PickSession* EditSequinsTool::createMultiSequinSession(PEvent& e, DozWin& window) {
    GenericStitchClient* client = asSequinClient(client_);
    if (!segment_ || !client) return nullptr;
    std::unique_ptr<StitchClientPath> path = segment_->getStitchClientPath();
    if (!path) return nullptr;
    const DesignWinSequinClientEvent event(e, &window);
    const double tolerance = 3 * event.getPixelSize();
    const std::vector<SequinPoint>& sequins = client->getEditedSequinPoints();
    if (sequins.empty()) return nullptr;
    std::vector<StitchClientPathPosition> positions;
    std::vector<int> indices, kinds;
    for (int i : window.getStitchClientPointSelection().getIndices()) {
        // The selection holds bare indices, so one that doesn't fit the client's current list is
        // skipped.
        if (i < 0 || size_t(i) >= sequins.size()) continue;
        positions.push_back(sequins[size_t(i)].point.getPos());
        indices.push_back(i);
        kinds.push_back(sequins[size_t(i)].kind);
    }
    if (positions.empty()) return nullptr;
    EditSequinsLook look;
    if (!readEditSequinsLook(*client, window.getUnitFactor(), look)) return nullptr;
    auto* multi = new StitchClientSequinMultiPickSession(
        event, *path, positions, press_, tolerance, indices, kinds, look.radiusX, look.radiusY, look.proportional,
        look.hole, look.shape, look.direction, look.secondRadius, look.secondHole, look.secondShape);
    const PString description = GDeviceStitchClientDrawer::getText(multi->getDisplayId());
    return new StitchClientSeg2PickSession(*segment_, *client_, multi, tolerance, description);
}

// A press on an unselected sequin makes it the whole selection, while one on a selected sequin
// keeps the group. A press on the bare path arrives with picked_ at -1 and leaves the selection as
// it was.
void EditSequinsTool::showSequinMenu(PEvent& e, DozWin& window, double tolerance) {
    if (!segment_) return;
    SequinSelection& sel = window.getStitchClientPointSelection();
    if (picked_ >= 0 && !sel.contains(picked_)) {
        sel.clear();
        sel.add(picked_);
        sel.setClient(client_);
        sel.setSegment(segment_);
        anchor_ = picked_;
        repaint(window);
    }
    const DesignWinSequinClientEvent event(e, &window);
    PHashablePointer<StitchClientBase> client;
    std::unique_ptr<StitchClientBaseCommandSession> session(PCommandSessionFactory().createStitchClientCommandSession(
        event, segment_, client, tolerance, getBeadTypes(&window), window.isShowBeadsOn()));
    if (!session) return;
    // The menu call only borrows the session; release then passes it to the window, before the
    // popup opens.
    window.showStitchClientMenu(session.get());
    window.setActiveStitchClient(session.release(), client, segment_);
    DozWinGC gc(&window);
    GPoint at = gc.logicalToDevice(window.getPathWorkspace()->getEventPoint(e));
    if (PWindowObject* w = e.getWindow()) w->clientToScreen(at);
    window.trackPopupMenu(at);
}

void EditSequinsTool::onMove(PEvent& e, DozWin& window) {
    if (state_ == Idle) {
        if (cursorHidden_) {
            if (PCanvas* canvas = window.getCanvas()) canvas->showCursor();
            cursorHidden_ = 0;
        }
        DozWinGC gc(&window);
        const double tolerance = gc.lengthDeviceToLogical(editSequinsShift(e) ? kSequinShiftPixels : kSequinPixels);
        // With stitches hidden no pick is made. Otherwise hovering itself overwrites picked_ and,
        // on a hit, segment_ and client_, so these can differ from the last press and from the
        // window's selection.
        const bool over = window.isShowStitchesOn() && pickSequin(e, window, tolerance);
        showCursor(e.getWindow(), over ? *dragCursor_ : *editCursor_);
        return;
    }
    if (state_ == RubberBand) {
        int done = 0;
        if (box_) box_->processEvent(e, done);
        return;
    }
    if (!drag_) return;
    if (!cursorHidden_)
        if (PCanvas* canvas = window.getCanvas()) {
            canvas->hideCursor();
            cursorHidden_ = 1;
            window_ = &window;
        }
    if (PCanvas* canvas = window.getCanvas()) canvas->setMouseCapture();
    // Plain mouse moves only keep the cursor hidden and the mouse captured; the sequins follow the
    // tool's own move message.
    if (e.getMessage() != kEditSequinsMoved) return;
    DPoint target = window.getPathWorkspace()->getEventPoint(e);
    int constraint = editSequinsShift(e);
    if (window.isSnapOn()) {
        const GPoint origin = window.getRulerOrigin();
        PSnapToGrid snap(window.getGridStepX(), window.getGridStepY(), DPoint(origin.x, origin.y),
                         window.isSnapToCenter());
        DVector moved;
        snap.snapPoint(target, moved);
        // Snapping wins over Shift: a constraint applied afterwards could pull the sequin off the
        // grid point.
        constraint = 0;
    }
    DozWinGC gc(&window);
    // XOR drawing the same shape twice restores the pixels, so once an outline is showing, this
    // call erases it before the session moves and the next draws the new one.
    drag_->xorDraw(gc);
    drag_->pickerMoved(Seg2PickSession::Input{target, constraint, editSequinsCtrl(e)});
    drag_->xorDraw(gc);
}

// In Idle the message that ends the tool depends on rightClick_: kEditSequinsSecondUp without it,
// kEditSequinsThirdUp with it. A box or drag is completed only by kEditSequinsLeftUp.
void EditSequinsTool::onRelease(PEvent& e, DozWin& window, int& done) {
    showCursor(e.getWindow(), *editCursor_);
    done = 0;
    const UINT m = e.getMessage();
    switch (state_) {
    case Idle:
        if ((m == kEditSequinsSecondUp && !rightClick_) || (m == kEditSequinsThirdUp && rightClick_)) done = 1;
        return;
    case RubberBand:
        if (m == kEditSequinsLeftUp) finishRubberBand(e, window);
        return;
    default:
        if (m == kEditSequinsLeftUp) dropSequins(e, window, done);
        return;
    }
}

// Ends a drag by either putting the sequins back or leaving a command in pending_ and setting
// done. Both ways release the mouse capture and return to Idle.
void EditSequinsTool::dropSequins(PEvent& e, DozWin& window, int& done) {
    DozWinGC gc(&window);
    if (drag_) drag_->xorDraw(gc);
    if (cursorHidden_)
        if (PCanvas* canvas = window.getCanvas()) canvas->showCursor();
    cursorHidden_ = 0;
    const DPoint at = window.getPathWorkspace()->getEventPoint(e);
    // Equality counts as too short: with a threshold of 5, a press at (100, 100) released at (103,
    // 104) has moved exactly 5 and changes nothing.
    const double threshold = window.getPathWorkspace()->getPickTolerance(e);
    if (drag_ && (threshold >= press_.distance(at) || !isDropAllowed(window, at))) {
        // Too short a drag, or onto another sequin: everything stays.
        drag_->pickerMoved(Seg2PickSession::Input{press_, 0, 0});
        drag_->xorDraw(gc);
        drag_->xorDraw(gc);
    } else if (drag_ && client_) {
        // The setting change and the move go into one PMetaCmd, the setting first, so makeCommand
        // can hand them over together.
        auto* meta = new PMetaCmd(&window);
        const PSetting* fit = client_->getSetting(gSequinFitToLineType);
        const int* fitIndex = fit ? std::get_if<int>(&fit->getValue()) : nullptr;
        if (fit && (!fitIndex || *fitIndex != kEditSequinsManualFit)) {
            // Moved sequins are the segment's own from now on.
            PList<PSetting*> targets;
            targets.add(const_cast<PSetting*>(fit));
            meta->addCommand(PHandle<PCommand>(new PSetCmd(
                &window, PSetting(&gSequinFitToLineType, PSetting::Value(kEditSequinsManualFit)), targets)));
        }
        if (PCommand* moved = drag_->createCommand(window, designGenerateOnBeadEditFlag()))
            meta->addCommand(PHandle<PCommand>(moved));
        // An earlier command that was never collected would otherwise leak.
        delete pending_;
        pending_ = meta;
        done = 1;
    }
    if (PCanvas* canvas = window.getCanvas()) canvas->releaseMouseCapture();
    repaint(window);
    state_ = Idle;
    drag_.reset();
}

// Refuses a drop when the pointer lies within one radius of the centre of a sequin that isn't
// being moved. A missing segment, client, path or size refuses it too, and dropSequins then
// restores the old positions.
int EditSequinsTool::isDropAllowed(DozWin& window, const DPoint& at) const {
    GenericStitchClient* client = asSequinClient(client_);
    if (!segment_ || !client) return 0;
    std::unique_ptr<StitchClientPath> path = segment_->getStitchClientPath();
    if (!path) return 0;
    double size = 0;
    if (!editSequinsNumber(*client, gSequinSize, size)) return 0;
    // A 4 mm sequin at one unit per tenth has a radius of 20: a centre 19 away blocks the drop,
    // one exactly 20 away doesn't.
    const double radius = size * 10 * 0.5 * window.getUnitFactor();
    const SequinSelection& sel = window.getStitchClientPointSelection();
    const std::vector<SequinPoint>& sequins = client->getEditedSequinPoints();
    for (int i = 0; i < static_cast<int>(sequins.size()); ++i) {
        // These sequins travel with the pointer, so their old places don't count.
        if (i == picked_ || sel.contains(i)) continue;
        DPoint centre;
        if (path->locatePosition(sequins[size_t(i)].point.getPos(), centre) != 0) continue;
        if (centre.distance(at) < radius) return 0;
    }
    return 1;
}

// Turns the finished box into a selection in two passes: the first finds the segment with the most
// sequins inside, the second collects that segment's indices, since a sequin selection holds one
// segment and client. A release close to the press is a click and clears the selection.
int EditSequinsTool::finishRubberBand(PEvent& e, DozWin& window) {
    state_ = Idle;
    SequinSelection& sel = window.getStitchClientPointSelection();
    const DPoint at = window.getPathWorkspace()->getEventPoint(e);
    if (window.getPathWorkspace()->getPickTolerance(e) >= press_.distance(at)) {
        if (PCanvas* canvas = window.getCanvas()) canvas->releaseMouseCapture();
        reset();
        sel.clear();
        repaint(window);
        return 1;
    }
    int boxDone = 0;
    // The box has to see the release before its rectangle is read, or the final pointer position
    // would be missing from it.
    if (box_) box_->processEvent(e, boxDone);
    const GRect rect = box_ ? box_->getRect() : GRect();
    box_.reset();
    if (PCanvas* canvas = window.getCanvas()) canvas->releaseMouseCapture();
    PDesign* design = window.currentDesign();
    PSelection* selection = window.getSelection(0);
    if (!design || design->numSegs() == 0 || !selection) {
        repaint(window);
        return 0;
    }
    sel.clear();
    // Edges count as inside. The test relies on left not exceeding right and top not exceeding
    // bottom; a reversed rectangle would contain nothing.
    auto inside = [&rect](const DPoint& p) {
        return p.x >= rect.left && p.x <= rect.right && p.y >= rect.top && p.y <= rect.bottom;
    };
    PathSeg* best = nullptr;
    GenericStitchClient* bestClient = nullptr;
    int bestCount = 0;
    for (GenericSegment* s : selection->getSegments()) {
        // Candidates come from the window's selected segments, minus hidden and locked ones.
        if (!s || !s->isPathSeg() || design->getFilterMap().isHidden(s) || s->isLocked()) continue;
        auto* path = static_cast<PathSeg*>(s);
        if (!path->isSequinSeg() || path->getStitchClients().isEmpty()) continue;
        GenericStitchClient* client = asSequinClient(path->getStitchClients()[0].get());
        std::unique_ptr<StitchClientPath> clientPath = path->getStitchClientPath();
        if (!client || !clientPath) continue;
        int count = 0;
        for (const SequinPoint& q : client->getEditedSequinPoints()) {
            DPoint centre;
            if (clientPath->locatePosition(q.point.getPos(), centre) == 0 && inside(centre)) ++count;
        }
        // The strict comparison keeps the earlier segment on a tie and never picks one with no
        // hits: counts of 0, 5 and 5 give the second.
        if (count > bestCount) {
            best = path;
            bestClient = client;
            bestCount = count;
        }
    }
    if (!best) {
        reset();
        sel.clear();
        repaint(window);
        return 0;
    }
    sel.setSegment(best);
    sel.setClient(bestClient);
    std::unique_ptr<StitchClientPath> clientPath = best->getStitchClientPath();
    const std::vector<SequinPoint>& sequins = bestClient->getEditedSequinPoints();
    for (int i = 0; i < static_cast<int>(sequins.size()); ++i) {
        DPoint centre;
        if (clientPath->locatePosition(sequins[size_t(i)].point.getPos(), centre) != 0) {
            repaint(window);
            return 0;
        }
        if (inside(centre)) sel.add(i);
    }
    repaint(window);
    return 1;
}

// Paints the selected sequins when Idle, or the box while it is stretched. During a drag neither
// is painted here, since the session draws its own outline through xorDraw.
int EditSequinsTool::paintEvent(GContext& gc) {
    DozWin* window = getContextDozWin(gc);
    if (!window || !isOutlineWindow(window)) return 0;
    const float* extent = window->getViewExtent();
    // The view extent is ordered differently from setWindow's arguments, hence the swapped middle
    // indices.
    gc.setWindow(extent[0], extent[2], extent[1], extent[3]);
    if (state_ == Idle)
        drawSelectedSequins(*window, gc);
    else if (state_ == RubberBand && box_)
        box_->paintEvent(gc);
    return 1;
}

// Works from the window's selection, which needn't match segment_ or client_ after hovering. Here
// the second sequin's size and hole are required, and without them nothing is drawn.
void EditSequinsTool::drawSelectedSequins(DozWin& window, GDevice& device) const {
    const SequinSelection sel = window.getStitchClientPointSelection();
    auto* segment = dynamic_cast<PathSeg*>(sel.getSegment());
    GenericStitchClient* client = asSequinClient(sel.getClient());
    if (!segment || !client || sel.isEmpty()) return;
    std::unique_ptr<StitchClientPath> path = segment->getStitchClientPath();
    if (!path) return;
    EditSequinsLook look;
    double size2 = 0, hole2 = 0;
    if (!readEditSequinsLook(*client, window.getUnitFactor(), look) ||
        !editSequinsNumber(*client, gSequin2Size, size2) || !editSequinsNumber(*client, gSequin2HoleSize, hole2))
        return;
    std::vector<DPoint> first, second;
    const std::vector<SequinPoint>& sequins = client->getEditedSequinPoints();
    for (int i : sel.getIndices()) {
        if (i < 0 || size_t(i) >= sequins.size()) continue;
        DPoint centre;
        if (path->locatePosition(sequins[size_t(i)].point.getPos(), centre) != 0) continue;
        const int kind = sequins[size_t(i)].kind;
        // Kind 1 goes only to the second list, 2 and 3 to both, and other kinds only to the first,
        // so a sequin of kind 2 is drawn twice at one centre.
        if (kind != 1) first.push_back(centre);
        if (kind == 1 || kind == 2 || kind == 3) second.push_back(centre);
    }
    GDeviceStitchClientDrawer drawer(device, 0);
    drawer.drawSelSequins(first, look.radiusX, look.radiusY, look.proportional, look.hole, look.shape, look.direction);
    drawer.drawSelSequins(second, look.secondRadius, look.secondRadius, 1, look.secondHole, look.secondShape, 90);
}
