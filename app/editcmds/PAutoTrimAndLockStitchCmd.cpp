/*
 * Sets trims and lock stitches at the ends of the selected segments. One pass over the segments in
 * design order decides the flags for the start of the first, the end of the last and each junction
 * between neighbours, and adds a child command per client to a composite. Nothing is applied while
 * building, so every query sees the clients as they were before the command. The command builds
 * once, then runs or undoes the composite and has the design's stitches made again each time.
 */
#include "editcmds/PAutoTrimAndLockStitchCmd.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "editcmds/EditWindow.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "outlinewin/DozWin.h"
#include "rastock/NeedleActions.h"
#include "rastock/generate.h"
#include <algorithm>
#include <vector>

namespace {
namespace trimlock {
// Filled by position where the junction choices are made, so the order of the fields must not
// change.
struct TrimLockChoice {
    int trim = 0, alwaysTrim = 0, startLock = 0, endLock = 0, queryFlag = 0;
};

// The flags in the choice differ from client to client, while the styles, types and distance are
// the same for the whole command. A missing segment or client adds nothing.
void addTrimLockAction(IDesignWin* window, PathSeg* segment, StitchClientBase* client, const TrimLockChoice& c,
                       PSetBag* lockStyle, PSetBag* lockStyle2, int trimType, double trimDistance, int lockType,
                       PMetaCmd* composite) {
    if (!segment || !client) return;
    auto* action = new NeedleStitchClientAction::SetTrimLockStitchAction;
    TrimLockStitch& d = action->data();
    d.trim = c.trim;
    d.alwaysTrim = c.alwaysTrim;
    d.startLock = c.startLock;
    d.endLock = c.endLock;
    d.lockStyle = lockStyle;
    d.lockStyle2 = lockStyle2;
    d.trimAtDistance = trimType == 2 ? 1 : 0;
    // The distance is scaled down by ten on the way: 25 is stored as 2.5. It is stored for every
    // trimType, while trimAtDistance is raised for type 2 only.
    d.trimDistance = trimDistance / 10.0;
    d.trimLockQueryFlag = c.queryFlag;
    d.aroundTrim = lockType == 2 ? 1 : 0;
    composite->addCommand(
        PHandle<PCommand>(new PathSegStitchClientActionCommand(*window, *segment, *client, action, 0, 0, 0, 0)));
}

// Null for an empty client list as well as for a null segment; addTrimLockAction accepts that.
StitchClientBase* firstClient(PathSeg* s) {
    return s && !s->getStitchClients().isEmpty() ? s->getStitchClients()[0].get() : nullptr;
}
StitchClientBase* lastClient(PathSeg* s) {
    return s && !s->getStitchClients().isEmpty() ? s->getStitchClients()[s->getStitchClients().length() - 1].get()
                                                 : nullptr;
}

// The design indices of the selection's segments, ascending.
std::vector<int> designOrder(PDesign& design, PSelection& selection) {
    std::vector<int> indices;
    for (GenericSegment* s : selection.getSegments()) {
        int i = s ? design.getSegmentIndex(s) : -1;
        if (i >= 0) indices.push_back(i);
    }
    std::sort(indices.begin(), indices.end());
    return indices;
}
}  // namespace trimlock
}  // namespace

// The client doubles as the success flag: it is set only when the last client answers the query
// with 0. For a null or artwork segment the numbers are not even cleared, so read them only when
// client is not null.
void queryEndTrimLock(PathSeg* segment, StitchClientBase*& client, int& first, int& second, int& fourth, int& fifth) {
    client = nullptr;
    if (!segment || segment->isArtworkSeg()) return;
    first = second = fourth = fifth = 0;
    StitchClientBase* c = trimlock::lastClient(segment);
    int third = 0;
    StitchClientQuery_TrimLockStitch q(first, second, third, fourth, fifth);
    if (c && c->query(q) == 0) client = c;
}

// Counterpart for the first client, under the same rule; the second and fourth values are asked
// for but dropped.
void queryStartTrimLock(PathSeg* segment, StitchClientBase*& client, int& first, int& third, int& fifth) {
    client = nullptr;
    if (!segment || segment->isArtworkSeg()) return;
    first = third = fifth = 0;
    StitchClientBase* c = trimlock::firstClient(segment);
    int second = 0, fourth = 0;
    StitchClientQuery_TrimLockStitch q(first, second, third, fourth, fifth);
    if (c && c->query(q) == 0) client = c;
}

void autoTrimAndLockStitch(IDesignWin* window, PSelection* selection, PMetaCmd* composite, int trimType,
                           double trimDistance, int lockType, PSetBag* lockStyle, PSetBag* lockStyle2, int forceLocks) {
    DozWin* w = editcmds::outlineLayer(window);
    PDesign* design = w ? w->currentDesign() : nullptr;
    if (!selection || !design || !composite) return;
    // Neighbours below are neighbours in this sorted list; unselected segments may lie between
    // them in the design.
    std::vector<int> order = trimlock::designOrder(*design, *selection);
    const size_t n = order.size();
    auto add = [&](PathSeg* s, StitchClientBase* c, const trimlock::TrimLockChoice& choice) {
        trimlock::addTrimLockAction(window, s, c, choice, lockStyle, lockStyle2, trimType, trimDistance, lockType,
                                    composite);
    };
    for (size_t i = 0; i < n; ++i) {
        auto* seg = dynamic_cast<PathSeg*>(design->segment(order[i]));
        trimlock::TrimLockChoice c;
        c.trim = 1;
        c.alwaysTrim = trimType == 1 ? 1 : 0;
        c.startLock = c.endLock = lockType == 1 ? 1 : 0;
        if (forceLocks) c.startLock = c.endLock = 1;
        if (!seg) continue;
        // No trim belongs before the first segment, so only its start lock is decided here. With
        // lockType 2 that lock is added only if the segment is also the first of the design.
        if (i == 0) {
            trimlock::TrimLockChoice start = c;
            start.trim = 0;
            if (lockType == 2 && order[i] == 0) start.startLock = 1;
            start.endLock = 0;
            start.queryFlag = lockType == 2 ? 1 : 0;
            add(seg, trimlock::firstClient(seg), start);
        }
        if (i + 1 == n) {
            // The last segment is trimmed whatever the trim choice.
            trimlock::TrimLockChoice end = c;
            end.startLock = 0;
            if (lockType == 2) end.endLock = 1;
            end.queryFlag = lockType == 2 ? 1 : 0;
            add(seg, trimlock::lastClient(seg), end);
            // Also keeps order[i + 1] below within the list.
            continue;
        }
        auto* next = dynamic_cast<PathSeg*>(design->segment(order[i + 1]));
        if (!next) continue;
        StitchClientBase *endClient = nullptr, *startClient = nullptr;
        int e1 = 0, e2 = 0, e4 = 0, e5 = 0, s1 = 0, s3 = 0, s5 = 0;
        queryEndTrimLock(seg, endClient, e1, e2, e4, e5);
        queryStartTrimLock(next, startClient, s1, s3, s5);
        // Both sides of a junction are changed or neither is.
        if (!endClient || !startClient) continue;
        // The distance setting in the action takes the place of a plain trim here.
        if (trimType == 2) c.trim = 0;
        if (e2) {
            c.trim = 0;
            c.alwaysTrim = 1;
        }
        // Comes before the tests of e1, s1, e4 and s3, which may still take these locks away.
        if (lockType == 2) {
            e5 = 1;
            c.startLock = c.endLock = 1;
        }
        // These two tests hold even under forceLocks; the e4 and s3 tests after them do not.
        if (!e1) c.endLock = c.trim = 0;
        if (!s1) c.startLock = 0;
        if (!forceLocks) {
            if (e4) c.endLock = 0;
            if (s3) c.startLock = 0;
        }
        // The trim is asked for once, on the earlier segment's end. Example with trimType 2,
        // lockType 2, no forceLocks, e1, s1 and e4 at 1, e2 and s3 at 0: trim drops to 0, both
        // locks rise to 1, e4 clears the end lock, giving {0,0,0,0,1} for the end and {0,0,1,0,1}
        // for the start.
        trimlock::TrimLockChoice endChoice{c.trim, c.alwaysTrim, 0, c.endLock, e5};
        trimlock::TrimLockChoice startChoice{0, c.alwaysTrim, c.startLock, 0, e5};
        add(seg, endClient, endChoice);
        add(next, startClient, startChoice);
    }
}

PAutoTrimAndLockStitchCmd::PAutoTrimAndLockStitchCmd(IDesignWin* window, PSelection* selection, int trimType,
                                                     double trimDistance, int lockType, PSetBag* lockStyle,
                                                     PSetBag* lockStyle2, int forceLocks)
    : PBaseCmd(window),
      window_(window),
      selection_(selection),
      trimType_(trimType),
      trimDistance_(trimDistance),
      lockType_(lockType),
      lockStyle_(lockStyle),
      lockStyle2_(lockStyle2),
      forceLocks_(forceLocks) {}

PAutoTrimAndLockStitchCmd::~PAutoTrimAndLockStitchCmd() = default;

// The selection is read on the first run only and then forgotten; a redo replays the same
// children.
int PAutoTrimAndLockStitchCmd::execute() {
    if (!composite_) {
        composite_ = std::make_unique<PMetaCmd>(window_);
        autoTrimAndLockStitch(window_, selection_, composite_.get(), trimType_, trimDistance_, lockType_, lockStyle_,
                              lockStyle2_, forceLocks_);
        selection_ = nullptr;
    }
    // Runs on the first execute too, since the build only collected the children. The stitches are
    // made after it so that they follow the new settings.
    composite_->execute();
    if (UnifiedDesign* d = window_->isUnified() ? window_->getUnifiedDesign() : nullptr) generateDesignStitches(*d);
    // The trims and lock stitches of the clients changed: the settings
    // ribbon shows them again.
    if (DozWin* w = editcmds::outlineLayer(window_)) w->refreshSettingsRibbon(0);
    return 1;
}

// The old settings must be back before the stitches are made again.
int PAutoTrimAndLockStitchCmd::undo() {
    if (composite_) composite_->undo();
    if (UnifiedDesign* d = window_->isUnified() ? window_->getUnifiedDesign() : nullptr) generateDesignStitches(*d);
    if (DozWin* w = editcmds::outlineLayer(window_)) w->refreshSettingsRibbon(0);
    return 1;
}

// The caller gets the command unexecuted, so the selection has to stay alive until its first
// execute.
PAutoTrimAndLockStitchCmd* createAutoTrimAndLockStitchCmd(IDesignWin* window, PSelection* selection, int trimType,
                                                          double trimDistance, int lockType, PSetBag* lockStyle,
                                                          PSetBag* lockStyle2, int forceLocks) {
    return new PAutoTrimAndLockStitchCmd(window, selection, trimType, trimDistance, lockType, lockStyle, lockStyle2,
                                         forceLocks);
}
