/*
 * Collects the wave lines drawn for one selected wave fill or fur stitch and turns them into one
 * action when the tool is left. beforeActivation finds the segment and its stitch client,
 * processEvent feeds input to the point-entry engine, and finishPath moves completed paths from
 * the engine into queue_. afterActivation takes what the engine still holds, then builds and logs
 * the command for window_, the window of the last accepted event. Once window_ is cleared there is
 * nothing to log for.
 */
#include "pathtools/PathSegSetWaveTool.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/VorPathUserConsole.h"
#include "designwin/WindowKind.h"
#include "fosmere/GDeviceSimplePathDrawer.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/GContext.h"
#include "kestrow/PEvent.h"
#include "kestrow/PInputEvent.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "pathtools/CreateSimplePathCommand.h"
#include "pathtools/PathSegSetFillAngleTool.h"
#include "pathtools/SPEntryTool.h"
#include "rastock/rastock.h"
#include <climits>
#include <vector>

namespace {

constexpr int kWaveKeyBackspace = 8, kWaveKeySpace = 32, kWaveKeyF3 = 114;
constexpr int kWaveFurStitch = 20;
// A wave fill's action takes two wave lines at most.
constexpr int kWaveFillLines = 2;

// The selected path segments whose waves the tool draws: wave fills and fur
// stitches.
std::vector<PathSeg*> waveSegments(DozWin& window) {
    // A fur stitch counts by its type alone. Types 1, 23 and 29 also need the segment's first
    // client to be a wave fill, so a type 1 segment with another fill is left out.
    std::vector<PathSeg*> out;
    if (PSelection* selection = window.getSelection(0))
        for (GenericSegment* s : selection->getSegments()) {
            if (!s || !s->isPathSeg()) continue;
            auto* p = static_cast<PathSeg*>(s);
            const auto* first =
                p->getNumClients() ? dynamic_cast<const GenericStitchClient*>(p->getClient(0).get()) : nullptr;
            const int type = p->getStitchClientType();
            if (type == kWaveFurStitch || ((type == 1 || type == 23 || type == 29) && first && first->isWaveFill()))
                out.push_back(p);
        }
    return out;
}

}  // namespace

PathSegSetWaveTool::PathSegSetWaveTool(PathUserConsole* console, PathUserWorkspace* workspace, int mode, int rightClick)
    : DozWinTool(0), console_(console), workspace_(workspace), mode_(mode), rightClick_(rightClick) {
    bindKeys();
    resetWave();
}

PathSegSetWaveTool::~PathSegSetWaveTool() { delete pending_; }

PCommand* PathSegSetWaveTool::makeCommand(PEvent&) {
    PCommand* c = pending_;
    pending_ = nullptr;
    return c;
}

void PathSegSetWaveTool::bindKeys() {}

void PathSegSetWaveTool::resetWave() {
    used_ = 0;
    segment_ = nullptr;
    client_ = PHashablePointer<StitchClientBase>();
    engine_ = std::make_unique<SPEntryTool>(console_, workspace_, 0, 0, rightClick_, 0);
    queue_.clear();
    window_ = nullptr;
    clearStatusLine(0);
}

// Leaves segment_, client_, the engine and the queue as they are. With window_ null,
// afterActivation builds no command, unless a later event sets window_ again.
void PathSegSetWaveTool::cleanup(int) {
    used_ = 0;
    window_ = nullptr;
    delete pending_;
    pending_ = nullptr;
}

void PathSegSetWaveTool::setActiveWindow(PWindowObject* w) {
    cleanup(0);
    DozWinTool::setActiveWindow(w);
}

void PathSegSetWaveTool::setRightClickMode(int mode) {
    rightClick_ = mode;
    if (engine_) engine_->setRightClickMode(mode);
}

// While used_ is set the answer is 0, and beforeActivation calls this before it clears used_, so
// cleanup has to come between two uses. The first client that fits is kept for the command.
int PathSegSetWaveTool::findWaveSegment(DozWin& window) {
    const std::vector<PathSeg*> segments = waveSegments(window);
    if (segments.size() != 1 || used_) return 0;
    for (const auto& c : segments.front()->getStitchClients()) {
        if (!c.get()) continue;
        const int type = c->getClientType();
        if (type == kWaveFurStitch) {
            segment_ = segments.front();
            client_ = c;
            maxWaves_ = INT_MAX;
            return 1;
        }
        const auto* generic = dynamic_cast<const GenericStitchClient*>(c.get());
        if ((type == 1 || type == 23 || type == 29) && generic && generic->isWaveFill()) {
            segment_ = segments.front();
            client_ = c;
            // A wave number from the file: not a number counts as none, one
            // beyond the action's two lines as two.
            maxWaves_ = std::min(generic->getWaveCount(), kWaveFillLines);
            return 1;
        }
    }
    return 0;
}

// Without an outline window the tool is let in with nothing set up. A refusal comes before any
// state of the tool is changed.
int PathSegSetWaveTool::beforeActivation() {
    DozWin* window = getActiveDozWin();
    if (!window) return 1;
    if (!findWaveSegment(*window)) return 0;
    used_ = 0;
    queue_.clear();
    // Stays null until processEvent accepts an event, which is how afterActivation knows that the
    // tool was used.
    window_ = nullptr;
    delete pending_;
    pending_ = nullptr;
    clearStatusLine(1);
    const int answer = DozWinTool::beforeActivation();
    window->setStitchClientMarkerMode(1);
    if (PCanvas* canvas = window->getCanvas()) canvas->repaint(0);
    return answer;
}

// The command goes to window_, where the input came from, while the markers and stitch contexts
// are those of the active window; the two need not be the same.
void PathSegSetWaveTool::afterActivation() {
    DozWin* active = getActiveDozWin();
    if (!active) return;
    PTool::afterActivation();
    if (window_) {
        if (PWindowObject* canvas = window_->getCanvas()) canvas->releaseMouseCapture();
        if (window_->currentDesign() && !pending_) {
            // Paths still held by the engine have to join the queue first, since buildWaveCommand
            // returns null on an empty one.
            queueEnteredPaths();
            PCommand* command = buildWaveCommand(*window_);
            IToolApp* app = getToolApp();
            auto* canvas = dynamic_cast<PToolWin*>(window_->getCanvas());
            if (command && app && canvas)
                app->logCommand(canvas, command);
            else
                delete command;
        }
    }
    queue_.clear();
    active->setStitchClientMarkerMode(0);
    if (PCanvas* canvas = active->getCanvas()) canvas->repaint(0);
    recreateStitchContexts(*active, waveSegments(*active));
}

void PathSegSetWaveTool::queueEnteredPaths() {
    if (!engine_) return;
    // Each command handed out is owned here, and the loop runs until the engine gives null. One
    // without triples is destroyed and does not count as a wave.
    while (CreateSimplePathCommand* c = engine_->createPathCommand(window_)) {
        std::unique_ptr<CreateSimplePathCommand> command(c);
        if (command->getNumTriples() >= 1) queue_.push_back(std::move(command));
    }
}

// Collects the paths while the engine is switched to Bezier mode, then puts the user's entry mode
// back. What setMode reports in its last argument is dropped, so the switch cannot end the tool.
void PathSegSetWaveTool::finishPath(PEvent& e) {
    if (!engine_) return;
    const int mode = engine_->getMode();
    int ignored = 0;
    engine_->setMode(SPEntryTool::Bezier, e, ignored);
    queueEnteredPaths();
    engine_->setMode(mode, e, ignored);
}

// With maxWaves_ 2 the first path gives 1 >= 2 and leaves done alone, the second gives 2 >= 2 and
// sets it. A maximum of 0 is full at once.
void PathSegSetWaveTool::doneWhenFull(int& done) const {
    if (static_cast<int>(queue_.size()) >= maxWaves_) done = 1;
}

// Every way out leaves the queue empty, so a set of waves goes into one action at most.
PCommand* PathSegSetWaveTool::buildWaveCommand(DozWin& window) {
    if (!engine_ || queue_.empty() || !segment_ || !client_.get()) {
        queue_.clear();
        return nullptr;
    }
    const double x = 10 * window.getPointLength();
    StitchClientBaseAction* action = nullptr;
    // The segment and client found at activation decide, whatever the
    // selection is by now.
    if (segment_->isDogstitchSeg()) {
        // counts and lines run in step: waves of 4 and 2 triples give counts 4, 2 and two lists. A
        // path that cannot be executed is skipped in both, which keeps the entries matched.
        PList<int> counts;
        PList<std::vector<SimplePathLocationTriple>> lines;
        for (auto& command : queue_) {
            if (!command->execute() || !command->getSimplePath()) continue;
            std::vector<SimplePathLocationTriple> triples;
            command->getSimplePath()->getLocationTripleList(triples);
            counts.add(static_cast<int>(triples.size()));
            lines.add(triples);
        }
        action = GenericStitchClientFactory::createSetWaveAction(x, counts, lines);
    } else {
        // The guard above ensures a first entry. With just one wave queued the second list stays
        // empty and its count is 0.
        std::vector<SimplePathLocationTriple> first, second;
        auto it = queue_.begin();
        if ((*it)->execute() && (*it)->getSimplePath()) (*it)->getSimplePath()->getLocationTripleList(first);
        if (queue_.size() == 2) {
            ++it;
            if ((*it)->execute() && (*it)->getSimplePath()) (*it)->getSimplePath()->getLocationTripleList(second);
        }
        action = GenericStitchClientFactory::createSetWaveAction(x, static_cast<int>(first.size()), first,
                                                                 static_cast<int>(second.size()), second);
    }
    queue_.clear();
    if (!action) return nullptr;
    IConsoleApp* console = getConsoleApp();
    PProfileDesignContext* dc = console ? console->getDesignContext() : nullptr;
    const int regenerate = dc && dc->getGenerateOnNodeEdit() ? 1 : 0;
    return new PathSegStitchClientActionCommand(window, *segment_, *client_, action, 0, regenerate, 0, 0);
}

// F3, Space and Backspace are taken before keys_ sees the key, so a binding there cannot override
// them.
int PathSegSetWaveTool::onKeyDown(PEvent& e, int& done) {
    if (!engine_) return 1;
    const int key = e.getVirtualKey();
    int complete = 0;
    // Connect mode lasts while the key is held: onKeyUp switches it off.
    if (key == kWaveKeyF3) {
        engine_->setConnectMode(1);
        return 1;
    }
    if (key == kWaveKeySpace) {
        finishPath(e);
        done = 2;
        return 1;
    }
    if (key == kWaveKeyBackspace) {
        engine_->removeLastPoint();
        if (workspace_) workspace_->refreshWindow(e);
        return 1;
    }
    if (keys_.apply(*engine_, workspace_, e, key, rightClick_, complete) == EntryKeys::FinishByKey) {
        used_ = 1;
        finishPath(e);
        done = 1;
        return 1;
    }
    if (complete) {
        finishPath(e);
        doneWhenFull(done);
    }
    return 1;
}

int PathSegSetWaveTool::onKeyUp(PEvent& e) {
    if (!engine_) return 0;
    const int key = e.getVirtualKey();
    if (key == kWaveKeyF3) {
        engine_->setConnectMode(0);
    } else if (key == 'S') {
        // cleanup sets window_ to null before the switch, and afterActivation logs nothing without
        // it, so leaving by this key gives up the queued waves.
        cleanup(1);
        if (IToolApp* app = getToolApp())
            if (PTool* def = app->getDefaultTool()) app->setCurrentTool(def);
    }
    return 1;
}

int PathSegSetWaveTool::processEvent(PEvent& e, int& done) {
    if (!engine_) return 0;
    DozWin* window = getEventDozWin(e);
    if (!window || !window->currentDesign()) return 0;
    window_ = window;
    const UINT msg = e.getMessage();
    // With rightClick_ zero this release does nothing, so it must not mark the tool as used
    // either.
    const bool passiveRelease = (msg == WM_MBUTTONUP || msg == 0x608) && !rightClick_;
    if (!passiveRelease) used_ = 1;
    int answer = 1;
    switch (msg) {
    case WM_KEYDOWN: answer = onKeyDown(e, done); break;
    case WM_KEYUP: answer = onKeyUp(e); break;
    // With rightClick_ zero the right button finishes the tool; otherwise its release goes on to
    // the engine, and WM_MBUTTONUP or 0x608 finishes instead.
    case WM_RBUTTONUP:
    case 0x605:
        if (!rightClick_) {
            finishPath(e);
            done = 1;
            break;
        }
        [[fallthrough]];
    default: {
        if (msg == WM_MBUTTONUP || msg == 0x608) {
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
            doneWhenFull(done);
            answer = 1;
        }
        break;
    }
    }
    if (done && window_)
        if (PWindowObject* canvas = window_->getCanvas()) canvas->releaseMouseCapture();
    return answer;
}

int PathSegSetWaveTool::paintEvent(GContext& gc) {
    DozWin* window = getContextDozWin(gc);
    if (!window) return 0;
    const float* extent = window->getViewExtent();
    gc.setWindow(extent[0], extent[2], extent[1], extent[3]);
    GDeviceSimplePathDrawer drawer(gc, 0);
    for (auto& command : queue_) {
        std::unique_ptr<SimplePathDrawerCurveRep> rep(drawer.createCurveRep());
        if (!rep) return 0;
        // The path is needed just long enough to fill the curve rep. The command is undone again
        // so that the next paint and buildWaveCommand can execute it anew.
        if (command->execute() && command->getSimplePath()) {
            command->getSimplePath()->initializeDrawerCurveRep(*rep);
            command->undo();
            drawer.xorDrawCurve(*rep);
        }
    }
    if (engine_) engine_->paintEvent(gc, 1);
    return 1;
}
