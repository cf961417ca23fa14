/*
 * Holds what the sequin tools share: an engine that takes the path points, the sequins laid on
 * them, and the step that turns both into one segment command. Finished paths wait in queue_ as
 * commands, the sequins of the path in hand are in current_, and those already settled are in
 * finished_. previous_ mirrors the current sequins on screen, so that XOR drawing can erase
 * exactly those. Sequins are stored in tenths of a millimetre and paths in design units, with
 * sequinScale between them. cleanup with commit 1 collects what is left, builds the command and
 * logs it.
 */
#include "texttools/SequinEntryTool.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PSRibbon.h"
#include "corvane/PToolWin.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "designwin/DesignWin.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/VorPathUserConsole.h"
#include "designwin/WindowKind.h"
#include "fosmere/GDeviceSimplePathDrawer.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/StitchClient.h"
#include "kestrow/GContext.h"
#include "kestrow/PInputEvent.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "pathtools/CreateSimplePathCommand.h"
#include "pathtools/PathSegCreator.h"
#include "rastock/CompoundQueries.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
constexpr int kSequinManualFit = 3;
}  // namespace

SequinToolOwnerXorDraw::~SequinToolOwnerXorDraw() = default;

void SequinToolOwnerXorDraw::drawAfter(GDevice& device, int phase) {
    // Phases 0 and 1 draw the finished and current sequins in full, and other odd phases draw
    // nothing. The remaining even phases draw the changes alone, phase 4 after generating the
    // sequins anew.
    if (!tool_ || (phase & 1)) {
        if (tool_ && phase == 1) tool_->drawSequins(&device, 3);
        return;
    }
    if (phase == 0) {
        tool_->drawSequins(&device, 3);
        return;
    }
    if (phase == 4) tool_->generateSequins(dragValue_);
    tool_->drawSequins(&device, 4);
}

SequinEntryTool::SequinEntryTool(VorPathUserConsole* console, DesignWinPathWorkspace* workspace,
                                 StitchClientFactory* factory, StitchClientPostProcessFactory* postProcess,
                                 int rightClick)
    : console_(console), workspace_(workspace), factory_(factory), postProcess_(postProcess), rightClick_(rightClick) {
    // The path is made first because the client is created on it. Without a factory client_ stays
    // null, which the methods that use it check for.
    clientPath_ = std::make_unique<StitchClientPath>();
    if (factory_) client_.reset(factory_->createClient(*clientPath_));
}

SequinEntryTool::~SequinEntryTool() { delete pending_; }

void SequinEntryTool::restartEntry() {
    engine_ = std::make_unique<SPEntryTool>(console_, workspace_, 0, 0, rightClick_, 0);
    // The engine gets a bare pointer to the drawer, which a derived class must therefore have
    // created before it calls restartEntry.
    engine_->setOwnerXorDraw(drawer_.get());
    forgetEntry();
    window_ = nullptr;
}

void SequinEntryTool::forgetEntry() {
    queue_.clear();
    finished_.clear();
    current_.clear();
    // If previous_ outlived the entry, the next drawing of changes would XOR circles that are no
    // longer on screen and so make them appear.
    previous_.clear();
    updateSequinCounts();
    clearStatusLine(3);
}

PCommand* SequinEntryTool::makeCommand(PEvent&) {
    // Ownership passes to the caller. Clearing pending_ keeps the destructor from deleting the
    // command, and a second call returns null.
    PCommand* c = pending_;
    pending_ = nullptr;
    return c;
}

void SequinEntryTool::setActiveWindow(PWindowObject* w) {
    // A window of another kind leaves window_ null, and cleanup then commits nothing.
    window_ = nullptr;
    if (auto* d = dynamic_cast<DozWin*>(w); d && isOutlineWindow(d)) window_ = d;
}

void SequinEntryTool::setRightClickMode(int on) {
    rightClick_ = on;
    if (engine_) engine_->setRightClickMode(on);
}

void SequinEntryTool::abandonEntry() {
    // Drops the path in hand and its sequins; queue_ and finished_, the paths already completed,
    // stay.
    if (engine_) engine_->reset();
    current_.clear();
    previous_.clear();
    updateSequinCounts();
}

void SequinEntryTool::getAllSettingList(PList<PSetting*>& list) {
    if (!client_) return;
    PList<PSetting*> all;
    client_->getSettingList(all);
    for (int i = 0; i < all.length(); ++i) {
        const PLabel* label = all[i] ? all[i]->getLabel() : nullptr;
        if (label == &gRunMinChordGapDist || label == &gRunMinStitchLength) continue;
        list.add(all[i]);
    }
}

PSetting* SequinEntryTool::sequinSetting(const PLabel& label) const {
    // Values come from the registry list of the derived tool's own settings type. Labels are
    // compared by address, and callers must expect null when the list or the setting is absent.
    const PList<PSetting*>* list = PathSegGlobals::theTTSettingListRegistry.getSettingList(settingsToolType());
    if (!list) return nullptr;
    for (int i = 0; i < list->length(); ++i)
        if ((*list)[i] && (*list)[i]->getLabel() == &label) return (*list)[i];
    return nullptr;
}

double SequinEntryTool::sequinScale(DozWin* window) {
    // Design units per tenth of a millimetre, turned round.
    const double unitsPerTenth = window ? window->getUnitFactor() : 1.0;
    // A factor of 2 units per tenth gives 0.5. A missing window and a zero, tiny or non-finite
    // factor give 1, so the result is never 0 for the callers that divide by it.
    return unitsPerTenth > 1e-9 && std::isfinite(unitsPerTenth) ? 1.0 / unitsPerTenth : 1.0;
}

int SequinEntryTool::gatherEngineTriples(std::vector<SimplePathLocationTriple>& triples, int& closed) const {
    triples.clear();
    closed = 0;
    if (!engine_) return 0;
    engine_->getLocationTriples(triples);
    // Reported apart from the points, since the closing span is not among them and sequinCurve has
    // to add it.
    closed = engine_->isPathClosed();
    return static_cast<int>(triples.size());
}

PBezierCurve SequinEntryTool::sequinCurve(const std::vector<SimplePathLocationTriple>& triples, int closed,
                                          double scale) {
    std::vector<PBezier> spans;
    // Each span leaves by the out handle of its first point and arrives by the in handle of the
    // next. Four points make three spans, and a closed path adds a fourth from the last point back
    // to the first.
    for (size_t i = 1; i < triples.size(); ++i)
        spans.emplace_back(triples[i - 1].vertex, triples[i - 1].out, triples[i].in, triples[i].vertex);
    if (closed && triples.size() > 1)
        spans.emplace_back(triples.back().vertex, triples.back().out, triples.front().in, triples.front().vertex);
    PBezierCurve curve(spans, closed && triples.size() > 1 ? 1 : 0);
    // Scaled once the spans are complete, so vertices and handles go from design units to tenths
    // together.
    curve.resize(scale, scale);
    return curve;
}

void SequinEntryTool::updateSequinCounts() {
    PSetting* first = sequinSetting(gSequinNumber);
    PSetting* second = sequinSetting(gSequin2Number);
    if (!first && !second) return;
    int count1 = 0, count2 = 0;
    auto count = [&](const std::vector<SequinPointData>& v) {
        for (const SequinPointData& d : v) {
            if (!d.isSequin()) continue;
            // A drop that lays both sequins counts once in each total, so the two sums can exceed
            // the number of drops.
            count1 += d.dropsFirst();
            count2 += d.dropsSecond();
        }
    };
    for (const auto& v : finished_) count(v);
    count(current_);
    DozWin* active = getActiveDozWin();
    PSRibbon* ribbon = active ? active->getSettingsRibbon() : nullptr;
    // Written only when changed, so the ribbon is refreshed no more often.
    auto write = [&](PSetting* s, int n) {
        if (!s) return;
        const auto* now = std::get_if<double>(&s->getValue());
        if (now && *now == n) return;
        s->setValue(PSetting(s->getLabel(), PSetting::Value(double(n))));
        if (ribbon) ribbon->refreshView(*s);
    };
    write(first, count1);
    write(second, count2);
}

// The mode is a set of bits: 1 the current sequins, 2 the finished ones, 4 the difference between
// what is shown and current_. Mode 3 thus draws everything kept and current.
void SequinEntryTool::collectSequinsToDraw(int mode, std::vector<DPoint>& first, std::vector<DPoint>& second) const {
    const double q = sequinScale(getActiveDozWin());
    auto add = [&](const SequinPointData& d) {
        if (!d.isSequin()) return;
        // Back from tenths to design units: with a scale of 0.5, a sequin at 10 tenths is drawn at
        // 20 units.
        const DPoint p(d.point.x / q, d.point.y / q);
        if (d.dropsFirst()) first.push_back(p);
        if (d.dropsSecond()) second.push_back(p);
    };
    if (mode & 2)
        for (const auto& v : finished_)
            for (const SequinPointData& d : v) add(d);
    if (mode & 4) {
        std::vector<SequinPointData> changed;
        collectChangedSequins(previous_, current_, changed);
        for (const SequinPointData& d : changed) add(d);
    }
    if (mode & 1)
        for (const SequinPointData& d : current_) add(d);
}

void SequinEntryTool::collectChangedSequins(const std::vector<SequinPointData>& shown,
                                            const std::vector<SequinPointData>& now,
                                            std::vector<SequinPointData>& out) {
    // Every sequin that moved is erased where it was and drawn where it is;
    // those beyond the shorter list vanish or appear.
    const size_t common = std::min(shown.size(), now.size());
    // Lists are compared place by place. With three shown and five now, of which the second has
    // moved, the result is its old and new position and the two extra ones: four entries.
    for (size_t i = 0; i < common; ++i) {
        const SequinPointData &was = shown[i], &is = now[i];
        // Unchanged sequins are left out, because drawing them once more in XOR would wipe them
        // off the screen.
        if (was.point.distance(is.point) <= 1e-4 && was.isSequin() == is.isSequin() && was.kind == is.kind) continue;
        out.push_back(was);
        out.push_back(is);
    }
    out.insert(out.end(), shown.begin() + static_cast<std::ptrdiff_t>(common), shown.end());
    out.insert(out.end(), now.begin() + static_cast<std::ptrdiff_t>(common), now.end());
}

void SequinEntryTool::drawSequins(GDevice* device, int mode) {
    DozWin* active = getActiveDozWin();
    PSetting* size = sequinSetting(gSequinSize);
    PSetting* size2 = sequinSetting(gSequin2Size);
    if (!active || (!size && !size2)) return;
    std::unique_ptr<DozWinGC> own;
    // Callers without a device get a context on the active window, which lives until the end of
    // this call.
    if (!device) {
        own = std::make_unique<DozWinGC>(active);
        device = own.get();
    }
    std::vector<DPoint> first, second;
    collectSequinsToDraw(mode, first, second);
    const double q = sequinScale(active);
    auto radius = [&](PSetting* s) {
        const auto* mm = s ? std::get_if<double>(&s->getValue()) : nullptr;
        // Half the diameter in tenths, then design units: 3 mm at a scale of 0.5 gives 15 / 0.5 =
        // 30. A missing or non-positive size is drawn with a radius of one tenth, so the sequin
        // stays visible.
        return mm && *mm > 0 ? *mm * 5 / q : 1.0 / q;
    };
    // In XOR a circle drawn twice disappears, so one pass both erases old places and draws new
    // ones. Modes that touch the current sequins must then update previous_; mode 2 leaves it
    // alone.
    device->setXOR(1);
    for (const DPoint& p : first) device->circle(p, radius(size));
    for (const DPoint& p : second) device->circle(p, radius(size2));
    device->setXOR(0);
    // What is on screen now.
    if (mode & 5) previous_ = current_;
}

int SequinEntryTool::paintEvent(GContext& gc) {
    DozWin* window = getContextDozWin(gc);
    if (!window) return 0;
    const float* extent = window->getViewExtent();
    gc.setWindow(extent[0], extent[2], extent[1], extent[3]);
    GDeviceSimplePathDrawer drawer(gc, 0);
    for (auto& c : queue_) {
        if (!c->getSimplePath()) continue;
        // The command is executed for the time of the drawing and undone again, so it is still
        // unexecuted when it goes to the segment creator.
        c->execute();
        drawer.xorDrawPath(*c->getSimplePath());
        c->undo();
    }
    if (engine_) engine_->paintEvent(gc, 1);
    // Sequins of finished paths are the tool's alone to draw.
    if (!queue_.empty() || !finished_.empty()) drawSequins(&gc, 2);
    return 1;
}

void SequinEntryTool::collectEnteredPaths(DozWin* window, int keepCurrentEach) {
    if (!engine_) return;
    // The engine may hold several paths; it is asked until it returns null, and each command
    // belongs to this loop until it is queued.
    while (CreateSimplePathCommand* c = engine_->createPathCommand(window)) {
        std::unique_ptr<CreateSimplePathCommand> command(c);
        // A command without points is deleted by its unique_ptr and takes no sequins with it.
        if (command->getNumTriples() < 1) continue;
        queue_.push_back(std::move(command));
        // With keepCurrentEach 0 and three paths, the first takes the current sequins and the
        // others add nothing to finished_. With 1 each path adds a list, and the last two are
        // empty.
        if (keepCurrentEach || !current_.empty()) {
            finished_.push_back(current_);
            current_.clear();
            previous_.clear();
        }
    }
}

void SequinEntryTool::keepCurrentSequins() {
    // Adds a list even when there are no current sequins; the readers of finished_ simply find
    // nothing in it.
    finished_.push_back(current_);
    current_.clear();
    previous_.clear();
}

void SequinEntryTool::buildSegmentCommand(DozWin* window, GenericSegDesign&, int handPlaced) {
    if (queue_.empty() || !client_ || !window) return;
    const PList<PSetting*>* registered = PathSegGlobals::theTTSettingListRegistry.getSettingList(settingsToolType());
    if (!registered) return;
    // Hand-placed sequins need the manual fit with both spacing switches off. This writes to the
    // registered settings themselves, so it has to come before the creator is given the list.
    if (handPlaced)
        for (int i = 0; i < registered->length(); ++i) {
            PSetting* s = (*registered)[i];
            const PLabel* label = s ? s->getLabel() : nullptr;
            if (label == &gSequinFitToLineType) s->setSelectedInd(kSequinManualFit);
            if (label == &gSequinIsFixedSpacing || label == &gSequinIsPositiveSpacing) s->setSelectedInd(0);
        }
    std::list<CreateSimplePathCommand*> paths;
    // Ownership moves from queue_ to the list given to the creator. What remains in queue_ is null
    // pointers, hence the clear, as other methods call through its entries unchecked.
    for (auto& c : queue_) paths.push_back(c.release());
    queue_.clear();
    auto* segment = new PathSeg;
    auto* creator = new PathSegCreator(window, segment, registered, paths, factory_, postProcess_, handPlaced);
    // Without a stitch client there is nothing to commit: the creator is deleted and pending_ is
    // not set.
    if (!creator->getStitchClient()) {
        delete creator;
        return;
    }
    auto* meta = new PMetaCmd(window);
    // The creator goes in first, because the action added below works on the segment and the
    // stitch client it provides.
    meta->addCommand(PHandle<PCommand>(creator));
    if (handPlaced) {
        // The segment keeps every sequin shown as placed by hand, each on its
        // sub-path at the place it was laid.
        std::vector<SequinPointData> all;
        for (const auto& v : finished_)
            for (SequinPointData d : v)
                if (d.isSequin()) {
                    d.subPathIndex = 0;
                    all.push_back(d);
                }
        // With no action the command still creates the segment, without setting manual sequins on
        // it.
        if (StitchClientBaseAction* action = GenericStitchClientFactory::createSetManualSequinsAction(all))
            meta->addCommand(PHandle<PCommand>(new PathSegStitchClientActionCommand(
                *window, *segment, *creator->getStitchClient(), action, 0, 1, 0, 0)));
    }
    pending_ = meta;
}

void SequinEntryTool::cleanup(int commit) {
    if (commit == 1 && window_) {
        if (PWindowObject* canvas = window_->getCanvas()) canvas->releaseMouseCapture();
        GenericSegDesign* design = window_->getGenericSegDesign();
        IToolApp* app = getToolApp();
        auto* canvas = dynamic_cast<PToolWin*>(window_->getCanvas());
        // An earlier command that is still pending blocks a new one; it is deleted at the end of
        // this method.
        if (design && app && canvas && !pending_) {
            // A path still in the engine is collected first and takes its sequins along.
            // keepCurrentSequins then saves those of a path that was queued earlier.
            collectEnteredPaths(window_, 0);
            keepCurrentSequins();
            // Settings type 22 builds the segment without hand-placed sequins; other types, such
            // as 61, keep the sequins as they were laid.
            buildSegmentCommand(window_, *design, settingsToolType() != 22);
            if (pending_) app->logCommand(canvas, pending_);
            // The logged command is no longer this tool's, so the pointer is cleared before the
            // delete below can reach it.
            pending_ = nullptr;
        }
    }
    keys_ = EntryKeys::standard();
    // Runs whatever commit was, so an entry that is not committed is thrown away here.
    forgetEntry();
    window_ = nullptr;
    delete pending_;
    pending_ = nullptr;
}

int SequinEntryTool::beforeActivation() {
    if (engine_) engine_->chooseInitialMode();
    keys_ = EntryKeys::standard();
    // The same clearing as in cleanup, so activation starts empty even if the last entry was left
    // without it.
    forgetEntry();
    window_ = nullptr;
    delete pending_;
    pending_ = nullptr;
    if (client_) {
        statusln(PathSegStitchClientTypes::getClientName(StitchClientType(client_->getClientType())).c_str(), 2);
        clearStatusLine(1);
    }
    const int answer = PunchTool::beforeActivation();
    if (DozWin* w = getActiveDozWin()) {
        // The marker mode is on while the tool is active, and afterActivation sets it back to 0.
        // The selection box is redrawn each time to show the change.
        w->setStitchClientMarkerMode(1);
        w->redrawSelectionBox(1);
    }
    return answer;
}

void SequinEntryTool::afterActivation() {
    PunchTool::afterActivation();
    clearStatusLine(3);
    if (DozWin* w = getActiveDozWin()) {
        w->setStitchClientMarkerMode(0);
        w->redrawSelectionBox(1);
    }
}

int SequinEntryTool::applyEntryKey(PEvent& e, int key, int& complete) {
    if (!engine_) return 1;
    // The return value is 1 in every case; whether the key ended the path is told through
    // complete, which the caller must test.
    keys_.apply(*engine_, workspace_, e, key, rightClick_, complete);
    return 1;
}
