/*
 * Lets the user enter a path and then put sequins on it by hand, in two stages told apart by
 * state_: 0 while the engine takes path points, 1 once finishPath has moved the path to queue_.
 * Clicks and keys arrive in processEvent, which routes them to the engine, to placeSequinAt or to
 * both. Placed points collect in hand_, and generateSequins recomputes current_ from them and the
 * path. finishPlacing moves current_ to finished_, from which the base class builds the segment
 * when the tool is cleaned up with a commit.
 */
#include "texttools/SemiAutoSequinTool.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/WindowKind.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/StitchClient.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "pathtools/CreateSimplePathCommand.h"
#include "tamsic/tamsic.h"
#include <algorithm>

namespace {
constexpr int kFreeplaceKeyBackspace = 8, kFreeplaceKeySpace = 32, kFreeplaceKeyF3 = 114, kFreeplaceKeyT = 84;
constexpr int kFreeplaceTypeText = 3892;  // "Sequin 1" .. "Sequin 2-1"
constexpr int kFreeplaceManualFit = 3;

double freeplaceMillimetres(const PSetting* s) {
    // A null setting, or one that holds something other than a double, reads as 0, so
    // sequinSetting's result can be passed unchecked.
    const auto* v = s ? std::get_if<double>(&s->getValue()) : nullptr;
    return v ? *v : 0.0;
}
}  // namespace

SemiAutoSequinToolOwnerXorDraw::~SemiAutoSequinToolOwnerXorDraw() = default;

SemiAutoSequinTool::SemiAutoSequinTool(VorPathUserConsole* console, DesignWinPathWorkspace* workspace,
                                       StitchClientFactory* factory, StitchClientPostProcessFactory* postProcess,
                                       int rightClick)
    : SequinEntryTool(console, workspace, factory, postProcess, rightClick) {
    // The drawer has to exist before restartEntry, which hands its pointer to the new engine.
    drawer_ = std::make_unique<SemiAutoSequinToolOwnerXorDraw>(this);
    restartEntry();
    updateSequinTypeText();
}

SemiAutoSequinTool::~SemiAutoSequinTool() = default;

void SemiAutoSequinTool::setSequinType(int type) {
    sequinType_ = type;
    updateSequinTypeText();
}

void SemiAutoSequinTool::updateSequinTypeText() {
    // Type 2 gives string 3894; a type outside 0 to 3 falls back to the text of type 0, which
    // keeps the lookup within the four strings.
    const int type = sequinType_ >= 0 && sequinType_ <= 3 ? sequinType_ : 0;
    PStringResManager* strings = getStringResManager();
    sequinTypeText_ = strings ? strings->get(kFreeplaceTypeText + type) : PString();
}

void SemiAutoSequinTool::getSettingList(PList<PSetting*>& list) {
    if (!client_) return;
    PList<PSetting*> all;
    client_->getSettingList(all);
    for (int i = 0; i < all.length(); ++i) {
        const PLabel* label = all[i] ? all[i]->getLabel() : nullptr;
        // Labels are matched by address. The fit setting is put at manual before it is left out of
        // the list, so the client holds that value although the caller never sees the setting.
        if (label == &gSequinFitToLineType) all[i]->setSelectedInd(kFreeplaceManualFit);
        if (label == &gSequinFitToLineType || label == &gSequinSpacing || label == &gSequinIsFixedSpacing ||
            label == &gSequinIsPositiveSpacing)
            continue;
        list.add(all[i]);
    }
}

double SemiAutoSequinTool::pickTolerance(DozWin* window) const {
    if (!window) return kPickPixels;
    DozWinGC gc(window);
    // Converting from pixels keeps the reach the same on screen at every zoom. Without a window
    // the bare 6 is returned as the length.
    return gc.lengthDeviceToLogical(kPickPixels);
}

void SemiAutoSequinTool::abandonEntry() {
    SequinEntryTool::abandonEntry();
    // The points must go with the path they were placed on, or the next generateSequins would try
    // them on a new one.
    hand_.clear();
    updateSequinCounts();
}

int SemiAutoSequinTool::beforeActivation() {
    state_ = 0;
    hand_.clear();
    return SequinEntryTool::beforeActivation();
}

void SemiAutoSequinTool::cleanup(int commit) {
    // The base commits from queue_ and finished_ and does not read hand_, so the points can be
    // dropped afterwards.
    SequinEntryTool::cleanup(commit);
    state_ = 0;
    hand_.clear();
}

void SemiAutoSequinTool::generateSequins(int dragValue) {
    if (!client_) return;
    PSetting* tackDown = sequinSetting(gSequinTackDownDiameter);
    PSetting* count = sequinSetting(gSequinNumber);
    std::vector<SimplePathLocationTriple> triples;
    int closed = 0;
    // Once the path is finished its points come from the queued commands; before that they are
    // still in the engine.
    if (state_ == 1) {
        for (auto& c : queue_) {
            // Each command is executed just to read its path's points and undone at once.
            // canPlaceSequinAt borrows the path in the same way.
            if (!c->execute() || !c->getSimplePath()) continue;
            std::vector<SimplePathLocationTriple> one;
            c->getSimplePath()->getLocationTripleList(one);
            c->undo();
            triples.insert(triples.end(), one.begin(), one.end());
        }
    } else {
        gatherEngineTriples(triples, closed);
    }
    // With no path points, or without these two settings in the registry, current_ stays as it was
    // and the counts alone are refreshed.
    if (!triples.empty() && tackDown && count) {
        DozWin* active = getActiveDozWin();
        // Hand-placed points and tolerances are in design units; the sequins
        // are laid in tenths of a millimetre: both go through the window's
        // scale, whatever a design unit measures.
        const double scale = sequinScale(active);
        const double tolerance = pickTolerance(active);
        // A path of one point has no curve to lay sequins along. It takes at most one sequin, set
        // exactly on the point, when some hand-placed point lies within the tolerance; hand_ is
        // then reduced to that one place, or emptied if none was near.
        if (triples.size() == 1) {
            current_.clear();
            const DPoint anchor = triples.front().vertex;
            for (const SemiAutoSequinPoint& h : hand_)
                if (h.point.distance(anchor) <= tolerance) {
                    SequinPointData d(PBezierCurvePosition(0, 0.0), 0, static_cast<unsigned char>(h.type));
                    d.point = DPoint(anchor.x * scale, anchor.y * scale);
                    d.dropCode = SequinPointData::SinglePoint;
                    current_.push_back(d);
                    break;
                }
            hand_.clear();
            if (!current_.empty()) hand_.emplace_back(anchor, sequinType_);
        } else {
            const PBezierCurve curve = sequinCurve(triples, closed, scale);
            SequinGeneration g;
            // Millimetres of diameter become tenths of radius: 1.5 mm gives 15 tenths and a radius
            // of 7.5.
            g.tackDownRadius1 = freeplaceMillimetres(tackDown) * 10 * 0.5;
            g.tackDownRadius2 = freeplaceMillimetres(sequinSetting(gSequin2TackDownDiameter)) * 10 * 0.5;
            g.fitToLineType = kFreeplaceManualFit;
            SequinPointData first(curve.firstPos(), 0, 0), last(curve.lastPos(), 0, 0);
            first.dropCode = SequinPointData::CurveStart;
            last.dropCode = SequinPointData::CurveEnd;
            std::vector<SemiAutoSequinPoint> scaled;
            for (const SemiAutoSequinPoint& h : hand_)
                scaled.emplace_back(DPoint(h.point.x * scale, h.point.y * scale), h.type);
            // Curve, points and tolerance must all be in tenths here. With 2 design units to a
            // tenth the scale is 0.5, so a tolerance of 12 units is passed as 6.
            recalculateManualSequinPoints({curve}, scaled, current_, first, last, g, dragValue, tolerance * scale);
        }
    }
    updateSequinCounts();
}

bool SemiAutoSequinTool::canPlaceSequinAt(const DPoint& point, double tolerance) const {
    // While the path is still being entered nothing is queued, so this test passes and
    // processEvent does the check against the engine's path instead.
    for (const auto& c : queue_) {
        if (!c->execute() || !c->getSimplePath()) continue;
        SimplePathPosition pos;
        const int off = c->getSimplePath()->pickPosition(point, tolerance, pos);
        c->undo();
        if (off != 0) return false;
    }
    PSetting* size = sequinSetting(gSequinSize);
    PSetting* size2 = sequinSetting(gSequin2Size);
    PSetting* length = sequinSetting(gSequinLength);
    if (!size && !size2 && !length) return true;
    // Radii in tenths of a millimetre, distances measured there too.
    const double scale = sequinScale(getActiveDozWin());
    // A 3 mm sequin has a radius of 15 tenths: a point 14 tenths from its centre is refused, one
    // at exactly 15 is accepted. A missing size gives radius 0, which refuses nothing.
    const double r1 = freeplaceMillimetres(size) * 10 * 0.5, r2 = freeplaceMillimetres(size2) * 10 * 0.5;
    const DPoint at(point.x * scale, point.y * scale);
    auto refused = [&](const std::vector<SequinPointData>& v) {
        for (const SequinPointData& d : v) {
            if (!d.isSequin()) continue;
            const double distance = d.point.distance(at);
            if ((d.dropsFirst() && r1 > distance) || (d.dropsSecond() && r2 > distance)) return true;
        }
        return false;
    };
    for (const auto& v : finished_)
        if (refused(v)) return false;
    return !refused(current_);
}

bool SemiAutoSequinTool::placeSequinAt(const DPoint& point, double tolerance) {
    if (!canPlaceSequinAt(point, tolerance)) return false;
    // The point must be in hand_ before the drawing below, because phase 4 of drawAfter calls
    // generateSequins and then draws what changed.
    hand_.emplace_back(point, sequinType_);
    if (drawer_)
        if (DozWin* w = getActiveDozWin()) {
            DozWinGC gc(w);
            const float* extent = w->getViewExtent();
            gc.setWindow(extent[0], extent[2], extent[1], extent[3]);
            drawer_->drawAfter(gc, 4);
            return true;
        }
    // With no drawer or no active window nothing can be shown, but current_ and the counts still
    // have to follow hand_.
    generateSequins(0);
    return true;
}

void SemiAutoSequinTool::finishPath(PEvent& e) {
    if (!engine_) return;
    const int mode = engine_->getMode();
    int ignored = 0;
    // The engine is put in Bezier mode while its path is collected, and gets its former mode back
    // afterwards.
    engine_->setMode(SPEntryTool::Bezier, e, ignored);
    collectEnteredPaths(window_, 0);
    // Sequins placed during entry have just gone from current_ to finished_ with the path. Left in
    // hand_, they would be generated a second time.
    hand_.clear();
    engine_->setMode(mode, e, ignored);
    // Set before generateSequins, which then reads the queued path and no longer the engine.
    state_ = 1;
    generateSequins(0);
}

// Does not end the tool by itself: the event handlers set done beside this call.
void SemiAutoSequinTool::finishPlacing() { keepCurrentSequins(); }

int SemiAutoSequinTool::onKeyDown(PEvent& e, int& done) {
    if (state_ == 0 && !engine_) return 1;
    const int key = e.getVirtualKey();
    if (key == 'Q') return 0;
    if (key == kFreeplaceKeySpace) {
        if (state_ == 0)
            finishPath(e);
        else
            finishPlacing();
        // Space sets done in either stage, so it ends the tool even while the path is being
        // entered; the other finishing keys do so in the second stage alone, and with 1.
        done = 2;
        return 1;
    }
    // The first press ends the path, the next one the placing.
    if (keys_.finish.count(key) && rightClick_) {
        if (state_ == 0) {
            finishPath(e);
        } else {
            finishPlacing();
            done = 1;
        }
        return 1;
    }
    // While placing, Backspace takes back the latest sequin and other keys are swallowed, so that
    // the engine can't alter a path already queued.
    if (state_ == 1) {
        if (key == kFreeplaceKeyBackspace && !hand_.empty()) {
            hand_.pop_back();
            if (DozWin* w = getActiveDozWin(); w && drawer_) {
                DozWinGC gc(w);
                const float* extent = w->getViewExtent();
                gc.setWindow(extent[0], extent[2], extent[1], extent[3]);
                drawer_->drawAfter(gc, 4);
            }
        }
        return 1;
    }
    if (key == kFreeplaceKeyF3) {
        // Connect mode lasts while the key is held; onKeyUp switches it off.
        engine_->setConnectMode(1);
        return 1;
    }
    if (key == kFreeplaceKeyBackspace) {
        // Removing a path point changes the curve, so the sequins are worked out again from what
        // is left.
        engine_->removeLastPoint();
        if (workspace_) workspace_->refreshWindow(e);
        generateSequins(0);
        return 1;
    }
    int complete = 0;
    if (key == kFreeplaceKeyT && rightClick_) {
        engine_->setMode(SPEntryTool::Finish, e, complete);
        if (complete) finishPath(e);
        return 1;
    }
    // The remaining keys go through the shared key table, which reports in complete whether the
    // path is finished. finishPath comes last so that the refresh and the regeneration still see
    // the entry stage.
    applyEntryKey(e, key, complete);
    if (keys_.close.count(key) && workspace_) workspace_->refreshWindow(e);
    if (keys_.bezier.count(key)) generateSequins(0);
    if (complete) finishPath(e);
    return 1;
}

int SemiAutoSequinTool::onKeyUp(PEvent& e) {
    if (state_ == 0 && engine_ && e.getVirtualKey() == kFreeplaceKeyF3) engine_->setConnectMode(0);
    return 1;
}

int SemiAutoSequinTool::processEvent(PEvent& e, int& done) {
    if (!engine_) return 0;
    DozWin* window = getEventDozWin(e);
    if (!window || !window->getGenericSegDesign()) return 0;
    // Kept up to date here because finishPath collects the path for window_.
    window_ = window;
    const int message = e.getMessage();
    const bool alt = GetKeyState(VK_MENU) < 0;
    const double tolerance = pickTolerance(window);
    bool toEngine = false, place = false;
    int answer = 1;
    switch (message) {
    case WM_KEYDOWN: answer = onKeyDown(e, done); break;
    case WM_KEYUP: answer = onKeyUp(e); break;
    case 0x610: return 0;
    case WM_LBUTTONDOWN:
    case 0x602:
        if (state_ == 1) {
            place = true;
        } else if (alt) {
            // Alt places a sequin during entry. A click away from the path also goes to the
            // engine, which can extend the path to that point first.
            place = true;
            if (!engine_->isOnPath(workspace_ ? workspace_->getEventPoint(e) : DPoint(), tolerance)) {
                rememberShownSequins();
                toEngine = true;
            }
        } else {
            toEngine = true;
            if (!engine_->isOnVertex(workspace_ ? workspace_->getEventPoint(e) : DPoint(), tolerance))
                rememberShownSequins();
        }
        break;
    case WM_LBUTTONUP:
    case 0x603: toEngine = state_ == 0; break;
    case WM_RBUTTONUP:
    case 0x605:
        // With the right-click setting on, this button enters a path point, with a sequin on it if
        // Alt is held. With it off, the button ends the current stage.
        if (rightClick_) {
            if (state_ == 0) {
                rememberShownSequins();
                toEngine = true;
                place = alt;
            }
        } else if (state_ == 0) {
            finishPath(e);
        } else {
            finishPlacing();
            done = 1;
        }
        break;
    case WM_MBUTTONUP:
    case 0x608:
        if (state_ == 1) {
            finishPlacing();
            done = 1;
        } else if (rightClick_) {
            // Ends the path in right-click mode, where the right button is taken up by entering
            // points.
            finishPath(e);
        }
        break;
    case 0x601:
        toEngine = state_ == 0;
        if (state_ == 1 || alt) statusln(sequinTypeText_.c_str(), 3);
        break;
    default: toEngine = state_ == 0; break;
    }
    int complete = 0;
    // The order matters: the engine takes the click first, so that the sequin is tried on the
    // updated path, and finishPath comes after both so that this sequin is kept with the path.
    if (toEngine) answer = engine_->processEvent(e, complete);
    if (place && workspace_) placeSequinAt(workspace_->getEventPoint(e), tolerance);
    if (toEngine && complete) {
        finishPath(e);
        answer = 1;
    }
    if (done)
        if (PWindowObject* canvas = window->getCanvas()) canvas->releaseMouseCapture();
    return answer;
}
