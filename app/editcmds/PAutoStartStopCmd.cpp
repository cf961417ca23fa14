/*
 * Shortens the travel between consecutive stitched segments by moving their entry and exit points.
 * The passes take the selected segments in design order, work out where each pair should meet, and
 * put one child command per moved point into a composite. The command builds that composite on its
 * first execute; later runs only replay it, so the selection is read once. The applyNow flag
 * decides who applies the children: when set, each takes effect as it is built and the first
 * execute leaves the composite alone; when zero, the composite applies them, apart from the
 * entries of closest-point pairs, which are applied early and wrapped.
 */
#include "editcmds/PAutoStartStopCmd.h"
#include "corvane/PCommandLog.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "editcmds/EditWindow.h"
#include "editcmds/StateCmds.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "orrimet/PBezier.h"
#include "ostrane/PercentDone.h"
#include "outlinewin/DozWin.h"
#include "rastock/NeedleActions.h"
#include "rastock/generate.h"
#include "tamsic/tamsic.h"
#include <algorithm>
#include <cfloat>
#include <vector>

namespace {
namespace startstop {
// Tolerance for turning curves into polylines. findClosest tests every vertex of one outline
// against every piece of the other, both ways, so a finer value raises its cost with the product
// of the two vertex counts.
constexpr double kFlatness = 0.05;

// A child applied while the command was built: the composite's first run
// must not apply it again, or its undo record would be that of the second
// application and undo would stop at the first one's result.
class AppliedWhileBuiltCmd : public PBaseCmd {
public:
    AppliedWhileBuiltCmd(IDesignWin* window, PCommand* applied) : PBaseCmd(window), inner_(applied) {}
    int execute() override {
        // Only the first run is swallowed. After an undo the child is really unapplied, so a redo
        // has to reach the inner execute.
        if (skip_) {
            skip_ = 0;
            return 1;
        }
        return inner_->execute();
    }
    // Does not look at skip_: the child has been in effect since the build, so its undo is due
    // whether or not the composite has run this wrapper yet.
    int undo() override { return inner_->undo(); }
    int canUndo() override { return inner_->canUndo(); }
    int canPreserveStcEdits() override { return inner_->canPreserveStcEdits(); }
    int canLog() override { return inner_->canLog(); }

private:
    std::unique_ptr<PCommand> inner_;
    int skip_ = 1;
};

// Null when the window has no outline layer; the selection passes then change nothing.
PDesign* designOf(IDesignWin* window) {
    DozWin* w = editcmds::outlineLayer(window);
    return w ? w->currentDesign() : nullptr;
}

// A null segment or one of another kind fails the cast and answers false, so callers may
// static_cast to PathSeg after a true answer.
bool eligible(GenericSegment* s) {
    auto* p = dynamic_cast<PathSeg*>(s);
    return p && !p->isArtworkSeg() && p->getStitchClientType() != 11;  // 11: line carving
}

// A client must both answer the query with 0 and raise the flag. The flag starts at 0, so an
// answer that leaves it alone counts as not settable.
int settable(const StitchClientBase& c) {
    int on = 0;
    StitchClientQuery_StartStopSettable q(on);
    return c.query(q) == 0 && on ? 1 : 0;
}

// The first client whose entry can be set, and the last whose exit can.
StitchClientBase* findFirstClientSettable(PathSeg* s, int& start, int& stop) {
    // Both flags rise together with the client found: a non-null answer comes with start and stop
    // at 1, a null one with both at 0.
    start = stop = 0;
    for (const auto& c : s->getStitchClients())
        if (c.get() && settable(*c)) {
            start = stop = 1;
            return c.get();
        }
    return nullptr;
}
StitchClientBase* findLastClientSettable(PathSeg* s, int& start, int& stop) {
    start = stop = 0;
    const auto& clients = s->getStitchClients();
    for (int i = clients.length() - 1; i >= 0; --i)
        if (clients[i].get() && settable(*clients[i])) {
            start = stop = 1;
            return clients[i].get();
        }
    return nullptr;
}

// The point is to be used only after an answer of 1.
int getStart(const StitchClientBase& c, DPoint& out) {
    StitchClientQuery_GetStart q(out);
    return c.query(q) == 0 ? 1 : 0;
}
int getStop(const StitchClientBase& c, DPoint& out) {
    StitchClientQuery_GetStop q(out);
    return c.query(q) == 0 ? 1 : 0;
}

// Null paths are left out, so an index in this list need not match one in getSimplePaths().
PList<PBezierCurve> curvesOf(const PathSeg& s) {
    PList<PBezierCurve> curves;
    for (const auto& p : s.getSimplePaths())
        if (p.get()) curves.add(p->getCurve());
    return curves;
}

std::vector<std::vector<DPoint>> autoStartStopCmdPolylines(const PList<PBezierCurve>& curves) {
    std::vector<std::vector<DPoint>> r;
    for (const PBezierCurve& c : curves) {
        std::vector<DPoint> line = c.getPolyline(kFlatness);
        if (!line.empty()) r.push_back(std::move(line));
    }
    return r;
}

// Projects p on the line through a and b and clamps to the piece between them. With a (0,0) and b
// (10,0), p (4,3) gives t 0.4 and the point (4,0); p (13,4) gives t 1.3, clamped to 1, so b
// itself. A piece of no length answers a, which also avoids dividing by zero.
DPoint nearestOnSegment(const DPoint& p, const DPoint& a, const DPoint& b) {
    double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    if (len <= 0) return a;
    double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0, 1.0);
    return DPoint(a.x + t * dx, a.y + t * dy);
}

// The closest points of two outlines: q on the first, p on the second.
bool findClosest(const PList<PBezierCurve>& first, const PList<PBezierCurve>& second, DPoint& q, DPoint& p) {
    // Where two straight pieces do not cross, their shortest distance has an end of one of them at
    // one side. Testing the vertices of each outline against the pieces of the other, in both
    // directions, therefore covers that case without comparing piece with piece.
    auto a = autoStartStopCmdPolylines(first), b = autoStartStopCmdPolylines(second);
    double best = DBL_MAX;
    auto tryFrom = [&](const std::vector<std::vector<DPoint>>& from, const std::vector<std::vector<DPoint>>& onto,
                       bool fromFirst) {
        for (const auto& line : from)
            for (const DPoint& v : line)
                for (const auto& other : onto)
                    for (size_t k = 0; k < other.size(); ++k) {
                        // The last k pairs the final vertex with itself, which the zero-length
                        // case of nearestOnSegment answers; the min keeps the index in range.
                        DPoint n = other.size() == 1
                                       ? other[0]
                                       : nearestOnSegment(v, other[k], other[std::min(k + 1, other.size() - 1)]);
                        double d = v.squaredDistance(n);
                        // Strictly smaller, so among equal distances the first found wins.
                        // Whichever way the search runs, q stays on the first outline and p on the
                        // second.
                        if (d < best) {
                            best = d;
                            q = fromFirst ? v : n;
                            p = fromFirst ? n : v;
                        }
                    }
    };
    tryFrom(a, b, true);
    tryFrom(b, a, false);
    // Still DBL_MAX when either outline gave no points; q and p are then untouched.
    return best < DBL_MAX;
}

// Builds one child; applies it at once when asked. A child applied here
// that the composite runs again keeps its first undo record. The children
// make no stitches themselves: the command makes those of every changed
// segment once, which keeps a large selection linear.
void addChild(IDesignWin* window, PMetaCmd* composite, PathSeg& seg, StitchClientBase& client,
              StitchClientBaseAction* action, int noInitialRepaint, int regenerate, bool applyNow, bool compositeRunsIt,
              std::vector<PathSeg*>* touched) {
    (void)regenerate;
    // Noted whether or not the child is applied now, because undo needs every changed segment. A
    // segment given both an entry and an exit is listed twice.
    if (touched) touched->push_back(&seg);
    auto* child = new PathSegStitchClientActionCommand(*window, seg, client, action, noInitialRepaint, 0, 0, 0);
    if (!applyNow) {
        composite->addCommand(PHandle<PCommand>(child));
        return;
    }
    child->execute();
    // The child gets exactly one owner: the wrapper when the composite will run it after this
    // early application, otherwise the composite's handle directly.
    composite->addCommand(
        PHandle<PCommand>(compositeRunsIt ? static_cast<PCommand*>(new AppliedWhileBuiltCmd(window, child)) : child));
}

std::unique_ptr<StitchClientPath> pathOf(const PathSeg& s) { return s.getStitchClientPath(); }
}  // namespace startstop
}  // namespace

// Works in two rounds, since the corners are known only after all curves are measured. Boxes
// (0,10)-(40,30) and (20,0)-(60,20) join to (0,0)-(60,30); the second round then finds the curve
// points nearest (0,0) and (60,30) and turns them into path positions for the entry and the exit.
void findCornerEntryExit(const PList<PBezierCurve>& curves, const StitchClientPath& path, DPoint& boxMin,
                         DPoint& boxMax, StitchClientPathPosition& entry, StitchClientPathPosition& exit) {
    // The box starts inside out so that the first measured curve replaces both corners.
    boxMin = DPoint(2147483647.0, 2147483647.0);
    boxMax = DPoint(-2147483648.0, -2147483648.0);
    for (const PBezierCurve& c : curves) {
        DPoint lo, hi;
        if (c.getBoundingBox(lo, hi) == 0) continue;
        boxMin = DPoint(std::min(boxMin.x, lo.x), std::min(boxMin.y, lo.y));
        boxMax = DPoint(std::max(boxMax.x, hi.x), std::max(boxMax.y, hi.y));
    }
    double bestMin = 2147483647.0, bestMax = 2147483647.0;
    // If no curve offers a nearest point, the corner itself is looked up on the path.
    DPoint nearMin = boxMin, nearMax = boxMax;
    for (const PBezierCurve& c : curves) {
        PBezierCurvePosition pos;
        DPoint n;
        if (c.findNearestPoint(boxMin, pos, n) >= 0 && n.squaredDistance(boxMin) < bestMin) {
            bestMin = n.squaredDistance(boxMin);
            nearMin = n;
        }
        if (c.findNearestPoint(boxMax, pos, n) >= 0 && n.squaredDistance(boxMax) < bestMax) {
            bestMax = n.squaredDistance(boxMax);
            nearMax = n;
        }
    }
    path.getNearestPosition(nearMin, entry);
    path.getNearestPosition(nearMax, exit);
}

// Reads the first client's exit once and sends each later settable client's entry to the path
// position nearest that point. A segment with fewer than two clients, or whose first client
// reports no exit, is left as it is.
void chainClientEntryPoints(IDesignWin* window, PathSeg* segment, PMetaCmd* composite, int applyNow,
                            std::vector<PathSeg*>* touched) {
    if (!segment || !composite || segment->getStitchClients().length() < 2) return;
    StitchClientBase* first = segment->getStitchClients()[0].get();
    DPoint stop;
    if (!first || !startstop::getStop(*first, stop)) return;
    std::unique_ptr<StitchClientPath> path = startstop::pathOf(*segment);
    if (!path) return;
    const auto& clients = segment->getStitchClients();
    for (int i = 1; i < clients.length(); ++i) {
        StitchClientBase* c = clients[i].get();
        if (!c || !startstop::settable(*c)) continue;
        StitchClientPathPosition s;
        if (path->getNearestPosition(stop, s) != 0) continue;
        // The -1 says that no stop corner is passed on, as in stopCornerOf.
        startstop::addChild(window, composite, *segment, *c,
                            new NeedleStitchClientAction::SetEntryPointAction(s, stop, 0, -1), 0, applyNow ? 0 : 1,
                            applyNow != 0, false, touched);
    }
}

namespace {
constexpr int kGeneratingText = 1632;  // "Generating Auto-Start/Stop..."

// The corner a client's stitches stop in, which the next entry keeps to;
// -1 when the client has no such choice.
int stopCornerOf(const StitchClientBase& client) {
    const PSetting* corner = client.getSetting(gStopCorner);
    return corner ? corner->getSelectedInd() : -1;
}

// Clears the percent display when the pass ends, however it ends.
struct PercentShown {
    ~PercentShown() { clearPercentDone(); }
};
}  // namespace

int autoStartStopSelection(IDesignWin* window, PSelection* selection, PMetaCmd* composite, int applyNow,
                           std::vector<PathSeg*>* touched) {
    PDesign* design = startstop::designOf(window);
    if (!selection || !design || !composite) return 0;
    std::vector<int> order;
    for (GenericSegment* s : selection->getSegments()) {
        int i = s ? design->getSegmentIndex(s) : -1;
        if (i >= 0) order.push_back(i);
    }
    // Selection order does not matter: segments picked as 7, 2, 5 are handled as 2, 5, 7, giving
    // the pairs (2,5) and (5,7). Segments outside the design were dropped above.
    std::sort(order.begin(), order.end());
    // A lone segment has no neighbour to meet, so only its own clients are chained.
    if (order.size() == 1) {
        if (startstop::eligible(design->segment(order[0])))
            chainClientEntryPoints(window, static_cast<PathSeg*>(design->segment(order[0])), composite, applyNow,
                                   touched);
        return 0;
    }
    std::vector<PathSeg*> list;
    for (int i : order)
        if (startstop::eligible(design->segment(i))) list.push_back(static_cast<PathSeg*>(design->segment(i)));
    if (list.empty()) return 0;
    PathSeg* prev = list[0];
    const int both = applyNow ? 0 : 1;
    const PString generating = getStringResManager()->get(kGeneratingText);
    const PercentShown shown;
    for (size_t i = 1; i < list.size(); ++i) {
        PathSeg* cur = list[i];
        // Whole percent of the list: with four segments the steps show 25, 50 and 75.
        showPercentDone(static_cast<int>(i * 100 / list.size()), generating.c_str());
        int curStartSettable = 0, curStopSettable = 0, prevStartSettable = 0, prevStopSettable = 0;
        StitchClientBase* curFirst = startstop::findFirstClientSettable(cur, curStartSettable, curStopSettable);
        StitchClientBase* prevLast = startstop::findLastClientSettable(prev, prevStartSettable, prevStopSettable);
        std::unique_ptr<StitchClientPath> prevPath = startstop::pathOf(*prev), curPath = startstop::pathOf(*cur);
        // Moving prev on even here makes the next pair start from this segment instead of reaching
        // back over it.
        if (!curFirst || !prevLast || !prevPath || !curPath) {
            prev = cur;
            continue;
        }
        DPoint curStart, prevStop;
        int curHasStart = startstop::getStart(*curFirst, curStart);
        int prevHasStop = startstop::getStop(*prevLast, prevStop);
        const int prevCorner = stopCornerOf(*prevLast);
        bool set = false;
        DPoint p, q;
        StitchClientPathPosition r, s;
        // Both flags are 1 whenever both clients were found, so the branches below are reached
        // only when the closest points, or their positions on the paths, could not be had.
        if (curStartSettable && prevStopSettable &&
            startstop::findClosest(startstop::curvesOf(*prev), startstop::curvesOf(*cur), q, p) &&
            curPath->getNearestPosition(p, s) == 0 && prevPath->getNearestPosition(q, r) == 0) {
            // The entry is applied at once in any case; the composite runs it
            // again when it was not meant to be applied while built.
            startstop::addChild(window, composite, *cur, *curFirst,
                                new NeedleStitchClientAction::SetEntryPointAction(s, p, 0, prevCorner), both, both,
                                true, applyNow == 0, touched);
            startstop::addChild(window, composite, *prev, *prevLast,
                                new NeedleStitchClientAction::SetExitPointAction(r, q, 0), both, both, applyNow != 0,
                                false, touched);
            set = true;
        } else if (curStartSettable && prevHasStop && curPath->getNearestPosition(prevStop, s) == 0) {
            // Fallback: the earlier exit stays where it is and the later entry moves to it.
            startstop::addChild(window, composite, *cur, *curFirst,
                                new NeedleStitchClientAction::SetEntryPointAction(s, prevStop, 0, prevCorner), both, 0,
                                applyNow != 0, false, touched);
            set = true;
        } else if (prevStopSettable && curHasStart && prevPath->getNearestPosition(curStart, r) == 0) {
            // Last resort, the other way round: the later entry stays and the earlier exit moves
            // to it.
            startstop::addChild(window, composite, *prev, *prevLast,
                                new NeedleStitchClientAction::SetExitPointAction(r, curStart, 0), both, 0,
                                applyNow != 0, false, touched);
            set = true;
        }
        // Chaining follows a pair that changed something. Each segment is chained in its turn as
        // prev; the final one never becomes prev, so the last round handles it too.
        if (set) {
            chainClientEntryPoints(window, prev, composite, applyNow, touched);
            if (i + 1 == list.size()) chainClientEntryPoints(window, cur, composite, applyNow, touched);
        }
        prev = cur;
    }
    return 0;
}

// Runs the pair pass first, then looks in the selection for the segments at the design's first and
// last index. Only those get a corner point, so a selection from the middle of the design gets the
// pair pass alone.
void autoStartStopSequence(IDesignWin* window, PSelection* selection, PMetaCmd* composite, int applyNow,
                           std::vector<PathSeg*>* touched) {
    if (!composite) return;
    autoStartStopSelection(window, selection, composite, applyNow, touched);
    PDesign* design = startstop::designOf(window);
    if (!design || !selection) return;
    PathSeg *firstSeg = nullptr, *lastSeg = nullptr;
    bool firstIn = false, lastIn = false;
    for (GenericSegment* s : selection->getSegments()) {
        int i = s ? design->getSegmentIndex(s) : -1;
        if (i == 0) firstIn = true, firstSeg = dynamic_cast<PathSeg*>(s);
        if (i >= 0 && i == design->numSegs() - 1) lastIn = true, lastSeg = dynamic_cast<PathSeg*>(s);
    }
    const int regenerate = applyNow ? 0 : 1;
    if (firstIn && firstSeg) {
        // Leaving here also leaves the last segment's exit as the pair pass set it.
        if (!startstop::eligible(firstSeg)) return;
        int start = 0, stop = 0;
        StitchClientBase* client = startstop::findFirstClientSettable(firstSeg, start, stop);
        std::unique_ptr<StitchClientPath> path = startstop::pathOf(*firstSeg);
        if (!client || !path) return;
        DPoint lo, hi;
        StitchClientPathPosition entry, exit;
        findCornerEntryExit(startstop::curvesOf(*firstSeg), *path, lo, hi, entry, exit);
        // The action takes both the position on the path and the box corner it was derived from.
        startstop::addChild(window, composite, *firstSeg, *client,
                            new NeedleStitchClientAction::SetEntryPointAction(entry, lo, 0, -1), 0, regenerate,
                            applyNow != 0, false, touched);
    }
    (void)lastIn;
    // In a design of one segment this is the same segment as above, which then gets both its entry
    // and its exit set.
    if (lastSeg && startstop::eligible(lastSeg)) {
        int start = 0, stop = 0;
        StitchClientBase* client = startstop::findLastClientSettable(lastSeg, start, stop);
        std::unique_ptr<StitchClientPath> path = startstop::pathOf(*lastSeg);
        if (!client || !path) return;
        DPoint lo, hi;
        StitchClientPathPosition entry, exit;
        findCornerEntryExit(startstop::curvesOf(*lastSeg), *path, lo, hi, entry, exit);
        startstop::addChild(window, composite, *lastSeg, *client,
                            new NeedleStitchClientAction::SetExitPointAction(exit, hi, 0), 0, regenerate, applyNow != 0,
                            false, touched);
    }
}

PAutoStartStopCmd::PAutoStartStopCmd(IDesignWin* window, PSelection* selection, int mode, int applyNow)
    : PBaseCmd(window), window_(window), selection_(selection), mode_(mode), applyNow_(applyNow) {}

PAutoStartStopCmd::~PAutoStartStopCmd() = default;

int PAutoStartStopCmd::execute() {
    if (!composite_) {
        composite_ = std::make_unique<PMetaCmd>(window_);
        if (mode_ == 1) {
            autoStartStopSequence(window_, selection_, composite_.get(), applyNow_, &touched_);
        } else {
            autoStartStopSelection(window_, selection_, composite_.get(), applyNow_, &touched_);
            if (selection_) composite_->addCommand(PHandle<PCommand>(new ResetSelectionCmd(window_, *selection_, 1)));
        }
        // The selection is not owned and may be gone by the time of a redo, which needs only the
        // composite.
        selection_ = nullptr;
        // With applyNow set the children are already in effect, and running them again would spoil
        // their undo records.
        if (!applyNow_) composite_->execute();
    } else {
        composite_->execute();
    }
    // Stitches are made once, after all points have moved. With applyNow set, neither stitches nor
    // repaint happen here, on a redo either.
    if (!applyNow_) {
        if (UnifiedDesign* d = window_->isUnified() ? window_->getUnifiedDesign() : nullptr) generateDesignStitches(*d);
        window_->repaint(1);
    }
    // The start and stop commands of the clients changed: the settings
    // ribbon shows them again.
    if (DozWin* w = editcmds::outlineLayer(window_)) w->refreshSettingsRibbon(0);
    return 1;
}

int PAutoStartStopCmd::undo() {
    if (composite_) composite_->undo();
    // The stitches follow the entries and exits back.
    for (PathSeg* s : touched_) s->markStitchesOutOfDate(1, 0);
    // Must follow the composite's undo and the marking above, so that the stitches are made from
    // the restored points.
    if (!applyNow_ && !touched_.empty())
        if (UnifiedDesign* d = window_->isUnified() ? window_->getUnifiedDesign() : nullptr) generateDesignStitches(*d);
    if (DozWin* w = editcmds::outlineLayer(window_)) w->refreshSettingsRibbon(0);
    return 1;
}

void applyAutoStartStop(IDesignWin* window, PSelection* selection) {
    DozWin* w = editcmds::outlineLayer(window);
    // Checked before the command is created, because the log is what takes it over.
    if (!w || !w->getCommandLog()) return;
    PWaitCursor wait(w);
    PCommand* command = new PAutoStartStopCmd(window, selection, 0, 0);
    w->getCommandLog()->add(command);
}

// Nothing is built yet: the passes run when the caller first executes the command.
PAutoStartStopCmd* createAutoStartStopCmd(IDesignWin* window, PSelection* selection, int applyNow) {
    return new PAutoStartStopCmd(window, selection, 1, applyNow);
}
