/*
 * Lays sequins along a path while the user enters it, and lays them again whenever a key changes
 * that path. processEvent takes each message, gives keys to onKeyDown and onKeyUp and passes most
 * of the rest to the entry engine. Entry that completes or is finished goes through finishPath,
 * and a nonzero done tells the caller that the tool is finished. generateSequins holds no state of
 * its own between calls: it reads the engine's points and the settings afresh and puts the result
 * in current_, which the base class reads.
 */
#include "texttools/SequinTool.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/WindowKind.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/StitchClient.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/DozWin.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"

namespace {
constexpr int kSequinKeyBackspace = 8, kSequinKeySpace = 32, kSequinKeyF3 = 114;
const std::set<int>* sequinFinishKeys(const EntryKeys& keys) { return &keys.finish; }

// A setting's number (millimetres), 0 when it is absent or no number.
double sequinMillimetres(const PSetting* s) {
    const auto* v = s ? std::get_if<double>(&s->getValue()) : nullptr;
    return v ? *v : 0.0;
}
}  // namespace

SequinTool::SequinTool(VorPathUserConsole* console, DesignWinPathWorkspace* workspace, StitchClientFactory* factory,
                       StitchClientPostProcessFactory* postProcess, int rightClick)
    : SequinEntryTool(console, workspace, factory, postProcess, rightClick) {
    // The 0 makes the drawer drop drag values, since generateSequins in this class ignores its
    // argument.
    drawer_ = std::make_unique<SequinToolOwnerXorDraw>(this, 0);
    restartEntry();
}

SequinTool::~SequinTool() = default;

int SequinTool::settingsToolType() const { return client_ ? toolTypeOfClientType(client_->getClientType()) : 22; }

void SequinTool::getSettingList(PList<PSetting*>& list) {
    if (client_) client_->getSettingList(list);
}

void SequinTool::generateSequins(int) {
    if (!client_) return;
    std::vector<SimplePathLocationTriple> triples;
    int closed = 0;
    PSetting* tackDown = sequinSetting(gSequinTackDownDiameter);
    PSetting* spacing = sequinSetting(gSequinSpacing);
    PSetting* fitToLine = sequinSetting(gSequinFitToLineType);
    if (gatherEngineTriples(triples, closed) > 0 && tackDown && spacing && fitToLine) {
        const double scale = sequinScale(getActiveDozWin());
        // One point gives no curve to follow, so sequins left from a longer path are cleared.
        if (triples.size() < 2) {
            current_.clear();
        } else {
            const PBezierCurve curve = sequinCurve(triples, closed, scale);
            SequinGeneration g;
            // Diameters in millimetres become radii in tenths of a millimetre: a 4 mm tack-down
            // gives 4 * 10 * 0.5 = 20. Spacing is not halved, so 5 mm gives 50.
            g.tackDownRadius1 = sequinMillimetres(tackDown) * 10 * 0.5;
            g.spacing1 = sequinMillimetres(spacing) * 10;
            auto on = [&](const PLabel& label) {
                const PSetting* s = sequinSetting(label);
                return s && s->getSelectedInd() == 1 ? 1 : 0;
            };
            g.fixedSpacing = on(gSequinIsFixedSpacing);
            g.fitToBox = on(gSequinIsFitToBox);
            g.positiveSpacing = on(gSequinIsPositiveSpacing);
            g.fitToLineType = fitToLine->getSelectedInd();
            // The second sequin's values are set as a pair. If either setting is absent, both
            // fields of g keep their initial values.
            if (PSetting* t2 = sequinSetting(gSequin2TackDownDiameter))
                if (PSetting* s2 = sequinSetting(gSequin2Spacing)) {
                    g.tackDownRadius2 = sequinMillimetres(t2) * 10 * 0.5;
                    g.spacing2 = sequinMillimetres(s2) * 10;
                }
            const bool anchors = g.fitToLineType == 4;
            SequinPointData first(curve.firstPos(), 0, 0), last(curve.lastPos(), 0, 0);
            first.dropCode = anchors ? SequinPointData::AnchorStart : SequinPointData::CurveStart;
            last.dropCode = anchors ? SequinPointData::AnchorEnd : SequinPointData::CurveEnd;
            // The shared pointer must stay in scope as long as types, which is built on the raw
            // pointer. It stays null when there is no pattern setting.
            std::shared_ptr<const PSequinPattern> pattern;
            if (PSetting* p = sequinSetting(gSequinPattern)) pattern = gSequinPatternManager.lookup(p->getString());
            PSequinPatternState types(pattern.get(), 0);
            recalculateSequinPoints({curve}, current_, first, last, 0, g, &types);
        }
    }
    updateSequinCounts();
}

// The sequins are laid while the engine is in Bezier mode, and the user's mode is then put back.
// Completion reported by either switch is dropped, because the path is already being finished
// here.
void SequinTool::finishPath(PEvent& e) {
    if (!engine_) return;
    const int mode = engine_->getMode();
    int ignored = 0;
    engine_->setMode(SPEntryTool::Bezier, e, ignored);
    generateSequins(0);
    engine_->setMode(mode, e, ignored);
}

// Returns 0 only for Q, which leaves that key to the caller. Space sets done to 2 in either click
// mode; a finish key sets it to 1, but only in right-click mode, and otherwise goes on to
// applyEntryKey.
int SequinTool::onKeyDown(PEvent& e, int& done) {
    if (!engine_) return 1;
    const int key = e.getVirtualKey();
    if (key == kSequinKeyF3) {
        engine_->setConnectMode(1);
        return 1;
    }
    if (key == 'Q') return 0;
    if (key == kSequinKeyBackspace) {
        engine_->removeLastPoint();
        if (workspace_) workspace_->refreshWindow(e);
        generateSequins(0);
        return 1;
    }
    if (key == kSequinKeySpace) {
        finishPath(e);
        done = 2;
        return 1;
    }
    if (rightClick_ && sequinFinishKeys(keys_)->count(key)) {
        finishPath(e);
        done = 1;
        return 1;
    }
    int complete = 0;
    const bool closing = keys_.close.count(key) > 0;
    applyEntryKey(e, key, complete);
    if (closing) {
        if (workspace_) workspace_->refreshWindow(e);
        generateSequins(0);
    } else if (keys_.bezier.count(key)) {
        generateSequins(0);
    }
    // Completion by key lays the path but leaves done alone, so the tool stays in use.
    if (complete) finishPath(e);
    return 1;
}

int SequinTool::onKeyUp(PEvent& e) {
    if (engine_ && e.getVirtualKey() == kSequinKeyF3) engine_->setConnectMode(0);
    return 1;
}

int SequinTool::processEvent(PEvent& e, int& done) {
    if (!engine_) return 0;
    DozWin* window = getEventDozWin(e);
    if (!window || !window->getGenericSegDesign()) return 0;
    window_ = window;
    int answer = 1;
    switch (e.getMessage()) {
    case WM_KEYDOWN: answer = onKeyDown(e, done); break;
    case WM_KEYUP: answer = onKeyUp(e); break;
    case 0x610: return 0;
    // The two click modes swap buttons. With rightClick_ off, a right release finishes the path
    // here; with it on, the message falls through to the engine and a middle release finishes
    // instead.
    case WM_RBUTTONUP:
    case 0x605:
        if (!rightClick_) {
            finishPath(e);
            done = 1;
            break;
        }
        [[fallthrough]];
    default: {
        if (e.getMessage() == WM_MBUTTONUP || e.getMessage() == 0x608) {
            if (rightClick_) {
                finishPath(e);
                done = 1;
            }
            break;
        }
        int complete = 0;
        answer = engine_->processEvent(e, complete);
        if (complete) {
            finishPath(e);
            answer = 1;
        }
        break;
    }
    }
    // Both finishing values, 1 and 2, give the mouse back to the canvas's window.
    if (done)
        if (PWindowObject* canvas = window->getCanvas()) canvas->releaseMouseCapture();
    return answer;
}
