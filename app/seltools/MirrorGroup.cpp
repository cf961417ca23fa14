/*
 * Mirrors the selection, or copies of it, about an axis that is either dragged by the user (axis
 * mode 1) or taken from the selection's box. The dragged form waits for a press, follows the
 * pointer with an XOR preview and builds on release; the other modes start ready to build and do
 * so on the first event that is not a key. Building gathers insertion, reflection and fill angle
 * changes in one meta command, kept in pendingCommand_. processEvent then sets produce, and
 * makeCommand hands the command over. Cancelling sets produce as well and puts the previous tool
 * back.
 */
#include "seltools/MirrorGroup.h"
#include "corvane/PBaseCmd.h"
#include "designwin/ActiveToolApp.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/GroupTransformCmds.h"
#include "editcmds/HandleCmds.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/GContext.h"
#include "kestrow/GDevice.h"
#include "kestrow/PCursor.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CWnd.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "rastock/NeedleActions.h"
#include "seltools/SelectionPreview.h"
#include "tamsic/tamsic.h"
#include "wendle/wendle.h"
#include <cmath>
#include <string>

namespace {
constexpr UINT kMirrorGroupKeyDown = 0x100, kMirrorGroupKeyUp = 0x101, kMirrorGroupMoved = 0x601,
               kMirrorGroupLeftDown = 0x602, kMirrorGroupLeftUp = 0x603;
constexpr int kMirrorGroupEscape = 27;
constexpr int kMirrorGroupArrowCursor = 32512, kMirrorGroupCrossCursor = 32515;
constexpr int kMirrorGroupStatusPane = 2;
constexpr int kAxisText = 2036, kRotatingText = 394;
// The names of the segments whose fill angle follows a reflection.
constexpr int kBezierComplexFillName = 103, kBezierGeflectName = 104, kComplexFillName = 1001;
// Angles turn as they always have: by these values of pi and a full turn.
constexpr double kMirrorGroupPi = 3.141592654, kTwoPi = 6.283185308;

// A mouse event carries the Shift state of its own moment; for other events the keyboard is asked.
bool shiftDown(const PEvent& e) {
    if (auto* locator = dynamic_cast<const PLocatorEvent*>(&e)) return locator->isShift() != 0;
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// The complex fill and geflect stitch types.
constexpr int kComplexFillClient = 1, kGeflectClient = 16;

bool isAngledFillSegment(const GenericSegment& s) {
    // A segment's name here is the user's, so the stitch type names the kind
    // as well.
    if (auto* path = dynamic_cast<const PathSeg*>(&s)) {
        const int type = path->getStitchClientType();
        if (type == kComplexFillClient || type == kGeflectClient) return true;
    }
    // Reached by segments that are no path or have another stitch type. Without string resources
    // even the literal name below is not tried.
    PStringResManager* strings = getStringResManager();
    const PString name = s.getSegmentName();
    if (!strings) return false;
    return name == strings->get(kBezierComplexFillName) || name == strings->get(kBezierGeflectName) ||
           name == PString("Geflect Segment") || name == strings->get(kComplexFillName);
}

// The fill angle of a reflected segment: its setting takes the new value
// and undo gives the old one back. The reflection carries the stitches
// along, and they already run at the new angle, so nothing is made again.
class FillAngleCmd : public PBaseCmd {
public:
    FillAngleCmd(IDesignWin* window, PSetting* target, double degrees)
        : PBaseCmd(window), target_(target), value_(target->getLabel(), degrees) {}
    int execute() override {
        PSettingMemento* m = nullptr;
        // setValue hands back the old value as a memento. Each execute takes a new one, so a redo
        // after an undo can be undone again.
        target_->setValue(value_, &m);
        memento_.reset(m);
        return 1;
    }
    int undo() override {
        // Without a memento there is nothing to restore, so a second undo in a row leaves the
        // setting alone.
        if (memento_) target_->restoreValue(memento_.get());
        memento_.reset();
        return 1;
    }
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    int getStcEditWarningType() override { return 0; }

private:
    PSetting* target_;  // the segment's
    PSetting value_;
    std::unique_ptr<PSettingMemento> memento_;
};

// Accepts an angle stored as double or int; for another type it answers false and leaves out
// untouched.
bool readDegrees(const PSetting& s, double& out) {
    if (auto* d = std::get_if<double>(&s.getValue())) {
        out = *d;
        return true;
    }
    if (auto* i = std::get_if<int>(&s.getValue())) {
        out = *i;
        return true;
    }
    return false;
}
}  // namespace

namespace mirror {

// Modes 2 to 4 give a vertical axis through the greatest x, the centre or the least x; modes 5 to
// 7 a horizontal one through the least y, the centre or the greatest y. The end lies one unit from
// the start because the reflection uses just the direction. Another mode leaves start and end as
// they were.
bool boxAxis(int mode, const DPoint corners[4], DPoint& start, DPoint& end) {
    DPoint centre(0, 0);
    for (int i = 0; i < 4; ++i) centre = centre + corners[i] * 0.25;
    // The first corner of greatest or least x and y; a later one replaces it
    // only when strictly beyond.
    int maxX = 0, minX = 0, maxY = 0, minY = 0;
    for (int i = 1; i < 4; ++i) {
        if (corners[i].x > corners[maxX].x) maxX = i;
        if (corners[i].x < corners[minX].x) minX = i;
        if (corners[i].y > corners[maxY].y) maxY = i;
        if (corners[i].y < corners[minY].y) minY = i;
    }
    const DVector up(0, 1), across(1, 0);
    switch (mode) {
    case 2:
        start = corners[maxX];
        end = start + up;
        return true;
    case 3:
        start = centre;
        end = start + up;
        return true;
    case 4:
        start = corners[minX];
        end = start + up;
        return true;
    case 5:
        start = corners[minY];
        end = start + across;
        return true;
    case 6:
        start = centre;
        end = start + across;
        return true;
    case 7:
        start = corners[maxY];
        end = start + across;
        return true;
    default: return false;
    }
}

// The direction of the axis in radians, from 0 up to a full turn; an axis shorter than 1e-9 counts
// as pointing along x, angle 0. Snapping rounds to steps of 15 degrees: 50 degrees is 3.33 steps,
// so 3 steps or 45. From 352.5 degrees on it rounds up to the full turn rather than to 0.
double axisAngle(const DPoint& start, const DPoint& end, bool snap) {
    DVector a = end - start;
    const double length = std::hypot(a.x, a.y);
    a = length < 1e-9 ? DVector(1, 0) : a * (1.0 / length);
    double theta = std::atan2(a.y, a.x);
    if (theta < 0) theta += kTwoPi;
    if (snap) theta = std::round(theta * 12 / kMirrorGroupPi) * kMirrorGroupPi / 12;
    return theta;
}

// A mirror about a line at angle theta uses the cosine and sine of 2 theta. For a vertical axis
// through (5, 0) c is -1 and s is 0, so the start lands on (-5, 0) and the translation is 10: x
// becomes 10 - x, and a point at 7 goes to 3. Equal points would count as a horizontal axis, so
// the callers test for them first.
P2DTrans reflection(const DPoint& start, const DPoint& end) {
    const double theta = std::atan2(end.y - start.y, end.x - start.x);
    const double c = std::cos(2 * theta), s = std::sin(2 * theta);
    // About the origin, then moved so that the axis start stays.
    const P2DTrans r{c, s, 0, s, -c, 0};
    const DPoint moved = r.apply(start);
    return P2DTrans::translation(start.x - moved.x, start.y - moved.y).compose(r);
}

double reflectedFillAngle(double oldDegrees, double theta) {
    return 180.0 - oldDegrees + theta * 180.0 / kMirrorGroupPi;
}

}  // namespace mirror

// A null selection leaves the preview empty and shows no status; processEvent cancels on its first
// event from a design window.
MirrorGroup::MirrorGroup(PSelection* selection, int axisMode, int copy, int reverse)
    : GroupTool(selection),
      state_(axisMode == 1 ? kWaitAxis : kBuild),
      axisMode_(axisMode),
      reverse_(reverse),
      copy_(copy) {
    if (!selection) return;
    seltools::captureSelectionPreview(selection, stitchSegments_, curves_);
    showStatus();
}

MirrorGroup::~MirrorGroup() { dropPendingCommand(); }

void MirrorGroup::dropPendingCommand() {
    delete pendingCommand_;
    pendingCommand_ = nullptr;
}

// Ownership goes to the caller. Clearing the pointer keeps the destructor from deleting the
// command, and a second call gives null.
PCommand* MirrorGroup::makeCommand(PEvent&) {
    PCommand* c = pendingCommand_;
    pendingCommand_ = nullptr;
    return c;
}

void MirrorGroup::showStatus() {
    PStringResManager* strings = getStringResManager();
    if (state_ == kWaitAxis) {
        statusln(strings ? strings->get(kAxisText).c_str() : "", kMirrorGroupStatusPane);
    } else if (state_ == kDragAxis) {
        // No snapping is asked for, since a drag with Shift has already snapped axisEnd_. An angle
        // of 359.6 rounds to 360 and is shown as 0.
        long degrees = std::lround(mirror::axisAngle(axisStart_, axisEnd_, false) * 180.0 / kMirrorGroupPi);
        if (degrees == 360) degrees = 0;
        const PString text =
            strings ? strings->getFormatMsg(kRotatingText, PString(std::to_string(degrees).c_str())) : PString();
        statusln(text.c_str(), kMirrorGroupStatusPane);
    } else {
        statusln("", kMirrorGroupStatusPane);
    }
}

// Draws in XOR, so a second call with the same axis, selection box and scale erases the first.
// Callers must therefore erase before they change axisStart_ or axisEnd_.
void MirrorGroup::drawFeedback(GDevice& device) {
    device.setPen(GPen(GColor::White, 0, 0));
    device.setXOR(1);
    device.moveTo(axisStart_);
    device.lineTo(axisEnd_);
    if (axisStart_ != axisEnd_ && selection_) {
        const P2DTrans r = mirror::reflection(axisStart_, axisEnd_);
        PHandle<PBoxForm> box = selection_->getHandles();
        if (box) {
            DPoint c[4];
            // The corner handles do not run round the box in index order, hence the path 0, 1, 3,
            // 2 and back to 0.
            for (int i = 0; i < 4; ++i) c[i] = r.apply(box->getCornerHandle(i));
            device.moveTo(c[0]);
            device.lineTo(c[1]);
            device.lineTo(c[3]);
            device.lineTo(c[2]);
            device.lineTo(c[0]);
        }
        seltools::drawSelectionPreview(device, r, window_ ? window_->getStitchFactor() : 1.0, stitchSegments_, curves_);
    }
    device.setXOR(0);
}

// Leaves the finished command in pendingCommand_, or answers false with none pending. The parts
// are added in the order they must run: insertion of copies, reflection, then fill angles. Until
// the end the command is held by a unique_ptr, so an early return frees what was gathered.
bool MirrorGroup::buildCommand() {
    dropPendingCommand();
    if (!window_ || !selection_) return false;
    auto command = std::make_unique<PMetaHandleCmd>(window_);
    std::vector<GenericSegment*> selected;
    for (GenericSegment* s : selection_->getSegments())
        if (s) selected.push_back(s);
    if (selected.empty()) return false;
    // The segments the reflection turns: the selection, or its copies, which
    // the insertion makes the window's selection.
    std::vector<GenericSegment*> reflected;
    if (copy_) {
        if (!window_->currentDesign()) return false;
        std::vector<std::unique_ptr<GenericSegment>> copies;
        for (GenericSegment* s : selected) {
            std::unique_ptr<GenericSegment> c = s->copy();
            // A copy that cannot be made hands over nothing.
            if (!c) return false;
            if (reverse_) {
                if (auto* path = dynamic_cast<PathSeg*>(c.get())) {
                    const auto& clients = path->getStitchClients();
                    StitchClientBase* client = clients.isEmpty() ? nullptr : clients[0].get();
                    std::unique_ptr<StitchClientPath> scp = path->getStitchClientPath();
                    DPoint start, stop;
                    StitchClientQuery_GetStart qs(start);
                    StitchClientQuery_GetStop qe(stop);
                    StitchClientPathPosition startPos, stopPos;
                    // All four lookups must succeed before either end is changed; otherwise the
                    // copy keeps its entry and exit. Both positions are found beforehand, so the
                    // second change does not depend on the first.
                    if (client && scp && client->query(qs) == 0 && client->query(qe) == 0 &&
                        scp->getNearestPosition(start, startPos) == 0 && scp->getNearestPosition(stop, stopPos) == 0) {
                        // The entry moves to where the exit was, the exit to
                        // where the entry was. The copy is in no design yet
                        // (a command on it would be refused) and leaves with
                        // the insertion's undo, so it is changed directly.
                        const NeedleStitchClientAction::SetEntryPointAction entry(stopPos, stop, 1, -1);
                        const NeedleStitchClientAction::SetExitPointAction exit(startPos, start, 1);
                        std::unique_ptr<StitchClientMemento>(client->applyAction(entry));
                        std::unique_ptr<StitchClientMemento>(client->applyAction(exit));
                    }
                }
                // Inserting at the front turns the order round: A, B, C are added as C, B, A.
                copies.insert(copies.begin(), std::move(c));
            } else {
                copies.push_back(std::move(c));
            }
        }
        PList<GenericSegment*> list;
        for (auto& c : copies) {
            reflected.push_back(c.get());
            list.add(c.release());
        }
        // The copies go right behind the last selected segment: if that has index 6, they start at
        // 7. The list takes them over, while reflected keeps plain pointers for the fill angles
        // below.
        command->addCommand(new AddSegListCmd(window_, selected.back()->getIndex() + 1, list));
    }
    // The axis: the user's, or one through the selection's box (a fresh box
    // around several segments whose copies are reflected).
    PSelection fresh(*selection_);
    PHandle<PBoxForm> box;
    if (copy_ && selected.size() != 1) {
        fresh.resetHandles();
        box = fresh.getHandles();
    } else {
        box = selection_->getHandles();
    }
    if (axisMode_ != 1 && box) {
        DPoint corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = box->getCornerHandle(i);
        mirror::boxAxis(axisMode_, corners, axisStart_, axisEnd_);
    }
    // The command is given the axis but no segments, so with copies it has to follow the insertion
    // that selects them. Equal ends define no line, and the reflection is left out.
    if (axisStart_ != axisEnd_) command->addCommand(new PReflectGroupCmd(window_, axisStart_, axisEnd_));
    // Fill angles turn with the reflection, as part of the same command.
    const double theta = mirror::axisAngle(axisStart_, axisEnd_, shift_ != 0);
    if (!copy_) reflected = selected;
    for (GenericSegment* s : reflected) {
        if (!isAngledFillSegment(*s)) continue;
        PList<PSetting*> settings;
        s->getAllSettingList(settings);
        for (PSetting* setting : settings) {
            // Labels are compared by address, and the search stops at the first fill angle
            // setting, whether or not its value can be read as a number.
            if (!setting || setting->getLabel() != &gFillStitchAngle) continue;
            double old = 0;
            if (!readDegrees(*setting, old)) break;
            command->addCommand(new FillAngleCmd(window_, setting, mirror::reflectedFillAngle(old, theta)));
            break;
        }
    }
    // From here the tool owns the command until makeCommand takes it or dropPendingCommand deletes
    // it.
    pendingCommand_ = command.release();
    return true;
}

// The switch updates state_, and the steps after it act on the new state within the same event. An
// event from no design window answers 0 and changes nothing.
int MirrorGroup::processEvent(PEvent& e, int& produce) {
    produce = 0;
    DozWin* window = getEventDozWin(e);
    if (!window) return 0;
    window_ = window;
    // The preview and the command belong to the selection given at construction, so the tool
    // cancels once the window has another one.
    if (!selection_ || window_->getSelection(0) != selection_) state_ = kCancel;
    const UINT message = e.getMessage();
    switch (message) {
    case kMirrorGroupLeftDown:
        if (state_ >= kBuild) break;
        // Capture keeps the moves and the release coming when the pointer leaves the window.
        // capture_ also tells cleanup that there is something to let go.
        if (PWindowObject* w = e.getWindow()) w->setMouseCapture();
        capture_ = 1;
        shift_ = shiftDown(e) ? 1 : 0;
        if (state_ == kWaitAxis) {
            axisStart_ = eventPoint(e);
            if (shift_) axisStart_ = SnapKit(DPoint(0, 0), SnapKit::Angle15).dragging(axisStart_);
            axisEnd_ = axisStart_;
            state_ = kDragAxis;
            showStatus();
        }
        break;
    case kMirrorGroupKeyDown:
    case kMirrorGroupKeyUp:
        if (static_cast<int>(e.getWParam()) == kMirrorGroupEscape) {
            state_ = kCancel;
            break;
        }
        // Other keys just refresh the Shift state and return before the build step, so a key alone
        // does not set off a box mode.
        shift_ = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        return 1;
    case kMirrorGroupMoved:
        PCursor(MAKEINTRESOURCE(kMirrorGroupCrossCursor)).set(window_);
        shift_ = shiftDown(e) ? 1 : 0;
        if (state_ == kDragAxis) {
            DozWinGC gc(window_);
            // Erases the old axis before axisEnd_ changes, then draws the new one; in another
            // order the XOR would leave the old lines standing.
            drawFeedback(gc);
            axisEnd_ = eventPoint(e);
            if (shift_) axisEnd_ = SnapKit(axisStart_, SnapKit::Angle15).dragging(axisEnd_);
            drawFeedback(gc);
            showStatus();
        }
        break;
    case kMirrorGroupLeftUp:
        if (state_ == kDragAxis) {
            DozWinGC gc(window_);
            // Takes the last preview off the screen. A click without a drag leaves both ends
            // equal, which defines no axis, so it cancels.
            drawFeedback(gc);
            state_ = axisEnd_ != axisStart_ ? kBuild : kCancel;
        }
        break;
    default: break;
    }
    if (state_ == kBuild) {
        // Set before building so that later events do not build a second command; a failed build
        // turns it into a cancel.
        state_ = kBuilt;
        if (!buildCommand()) {
            dropPendingCommand();
            state_ = kCancel;
        }
    }
    if (state_ == kCancel) {
        cleanup(1);
        // A cancel is reported through produce too; after a failed build makeCommand then gives
        // null.
        produce = 1;
        return 1;
    }
    if (state_ == kBuilt) produce = 1;
    return 1;
}

int MirrorGroup::paintEvent(GContext& gc) {
    DozWin* window = getContextDozWin(gc);
    if (!window || !selection_ || window->getSelection(0) != selection_) return 0;
    // A repaint wipes the XOR lines, so they are drawn again here and the next move finds
    // something to erase.
    if (state_ == kDragAxis) drawFeedback(gc);
    return 1;
}

void MirrorGroup::cleanup(int flag) {
    // An idle tool has nothing to undo. The first full run ends in this same condition, so calling
    // again does nothing and does not switch tools twice.
    if (state_ == kWaitAxis && !capture_) return;
    state_ = kWaitAxis;
    GroupTool::cleanup(flag);
    if (IToolApp* app = getActiveToolApp()) {
        PTool* previous = app->getPreviousTool();
        // When this tool is itself the previous one, switching to it would not leave it.
        if (previous != this) app->setCurrentTool(previous);
    }
    if (window_) {
        PCursor(MAKEINTRESOURCE(kMirrorGroupArrowCursor)).set(window_);
        window_->repaint(1);
        window_->releaseMouseCapture();
    }
    capture_ = 0;
}

void MirrorGroup::setActiveWindow(PWindowObject* w) {
    // Runs before the base class takes the new window, since the repaint and the release of the
    // mouse are meant for window_, the one the last event came from.
    cleanup(0);
    GroupTool::setActiveWindow(w);
}
