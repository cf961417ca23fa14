#include "outlinewin/UnifiedWindow.h"
#include "core/platform.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PTool.h"
#include "corvane/UpdateMsg.h"
#include "designwin/DesWinGC.h"
#include "designwin/DrawRibbon.h"
#include "designwin/PCanvas.h"
#include "designwin/StitchSeams.h"
#include "designwin/UnifiedPreviewWindow.h"
#include "fosmere/PStcSelection.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedDrawTask.h"
#include "rastock/generate.h"
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>

namespace {
// The stitch types the conversion menu names: string number, tool type.
struct ToolTypeName {
    int string;
    int toolType;
};
constexpr ToolTypeName kToolTypeNames[] = {
    {1474, 1},  {859, 9},   {1814, 2},  {1210, 3},  {1812, 8},  {1813, 4},  {320, 6},   {325, 5},
    {1479, 10}, {2789, 11}, {2788, 13}, {318, 14},  {319, 15},  {1748, 17}, {3599, 18}, {4111, 19},
    {2100, 22}, {3592, 61}, {3674, 28}, {3689, 62}, {3752, 30}, {3753, 63}, {3754, 64}, {2790, 50},
    {2791, 0},  {2959, 23}, {3690, 29}, {3365, 24}, {3398, 26}, {3810, 31},
};

constexpr int kGlobalViewTitle = 544;
constexpr int kUnifiedWindowCmdGenerateSelection = 1012;
// The stitch context menu's machine command dialog.
constexpr int kCmdMachineCommand = 222;
constexpr int kUnifiedWindowCmdSaveProgrammedPattern = 238;
constexpr int kUnifiedWindowCmdOutlineDots = 1071, kUnifiedWindowCmdStitchDots = 1072;

struct ToolTypeNames {
    std::map<PString, int> byName;
    bool built = false;
};
ToolTypeNames& toolTypeNames() { return platform::processState<ToolTypeNames>(); }
}  // namespace

void buildToolTypeNameTable() {
    ToolTypeNames& t = toolTypeNames();
    if (t.built) return;
    // A name met twice keeps its first tool type.
    for (const ToolTypeName& row : kToolTypeNames)
        t.byName.emplace(getStringResManager()->get(row.string), row.toolType);
    t.built = true;
}

int toolTypeOfName(const PString& name) {
    const auto& m = toolTypeNames().byName;
    auto it = m.find(name);
    return it == m.end() ? -1 : it->second;
}

UnifiedWindow::UnifiedWindow(PWindow* frame, const PString& name, int viewOnly)
    : UnifiedWindow(frame, name, viewOnly, "Normal") {}

UnifiedWindow::UnifiedWindow(PWindow* frame, const PString& name, int viewOnly, const PString& userStyle)
    : DozWin(frame, name), fileName_(name), viewOnly_(viewOnly) {
    design_.setUserStyleId(userStyle);
    // A design keeps its pictures inside its files as the user chose for
    // new designs, until a save chooses otherwise.
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    design_.setSaveImagesInTvx(user ? user->getSaveImagesInTvx() : 1);
    loadDesignStyles();
    buildToolTypeNameTable();
    design_.attach(this);
}

UnifiedWindow::~UnifiedWindow() {
    // A queued task outlives the window: it must never call back into it.
    if (drawTask_) drawTask_->setAttached(0);
    ownTask_.reset();
    // The player strip outlives the design (the frame deletes its children
    // last): it stops watching first.
    if (designWatcher_) design_.detach(designWatcher_);
    design_.detach(this);
}

int UnifiedWindow::setupWindow() {
    int ok = DozWin::setupWindow();
    // The design's files keep the window's backdrop.
    design_.setBackdrop(getBackdrop());
    if ((designWatcher_ = getDrawRibbon())) design_.attach(designWatcher_);
    createStitchNavigator();
    return ok;
}

int UnifiedWindow::processEvent(PEvent& e) {
    return stitchMode_ == 1 ? PchWin::processEvent(e) : DozWin::processEvent(e);
}

int UnifiedWindow::toggleDisplayCommand(int id) {
    // The bead kinds' commands and their entries of the bead display.
    static const int kBeadEntries[][2] = {{1050, 0}, {1051, 1},  {1052, 2},  {1053, 3},
                                          {1054, 4}, {32809, 8}, {32804, 9}, {32818, 11}};
    // The sequin value display's commands and their modes.
    static const int kSequinModes[][2] = {{32821, 0}, {32822, 1}, {32824, 2}, {32823, 3}};
    bool done = false;
    if (id == kUnifiedWindowCmdOutlineDots) {
        setShowOutlineDots(isOutlineDotsOn() ? 0 : 1, 1);
        done = true;
    } else if (id == kUnifiedWindowCmdStitchDots) {
        setShowStitchDots(isStitchDotsOn() ? 0 : 1, 1);
        done = true;
    }
    for (const auto& b : kBeadEntries)
        if (!done && b[0] == id) {
            // A bead switch lives with the window only: the profile keeps none.
            setBeadDisplayEntry(b[1], getBeadDisplay().get(b[1]) ? 0 : 1);
            done = true;
        }
    for (const auto& m : kSequinModes)
        if (!done && m[0] == id) {
            setSequinValueDisplay(m[1], 1);
            done = true;
        }
    if (!done) return 0;
    repaint(1);
    return 1;
}

int UnifiedWindow::processCommandEvent(PEvent& e) {
    const int id = e.getCommandId();
    if (id == kUnifiedWindowCmdGenerateSelection) {
        restitchSelection();
        return 1;
    }
    if (id == kCmdMachineCommand) return runCommandDialog();
    // Saving the selected stitches as a programmed fill pattern belongs to
    // the window in either mode.
    if (id == kUnifiedWindowCmdSaveProgrammedPattern) {
        auto& run = stitchSeams().layerCommand;
        return run ? run(this, id, static_cast<long>(e.getLParam())) : 0;
    }
    // The display switches act, and leave the command to whoever asks next.
    if (toggleDisplayCommand(id)) return 0;
    if (stitchMode_ == 1 && stitchSeams().layerCommand &&
        stitchSeams().layerCommand(this, id, static_cast<long>(e.getLParam())))
        return 1;
    return stitchMode_ == 1 ? PchWin::processCommandEvent(e) : DozWin::processCommandEvent(e);
}

int UnifiedWindow::canClose() {
    const int answer = DozWin::canClose();
    // Only once the person has let the window go does its player stop; the
    // task is cut off first so that it never reports to a closing window.
    if (answer && drawTask_) {
        drawTask_->setAttached(0);
        stopDrawTask();
    }
    return answer;
}

// ---- stitch regeneration ----

void UnifiedWindow::regenerateStitches(int scope) {
    PWaitCursor wait(this);
    IToolApp* app = getToolApp();
    if (PTool* tool = app ? app->getCurrentTool() : nullptr) tool->removeStitchSelection();
    setStcSelection(nullptr);
    // An envelope selection's segments are the selection's too.
    PSelection* selection = getSelection(1);
    if (scope != 0 && selection) {
        // Each segment's stitches come from its own outline: the segments
        // after the selected ones need nothing new, and regenerating them
        // would throw away their hand edits unasked.
        design_.setStitchesGenerating(1);
        for (GenericSegment* s : selection->getSegments()) {
            GenericSegment* own = design_.segment(design_.getSegmentIndex(s));
            if (!own) continue;
            if (own->isPathSeg())
                generateSegmentStitches(static_cast<PathSeg&>(*own));
            else if (own->isTextSeg())
                static_cast<PGTextBase&>(*own).generateTextStitches();
        }
        design_.updateStitchDesign();
        design_.setStitchesGenerating(0);
    } else {
        if (scope == 0)
            for (int i = 0; i < design_.numSegs(); ++i) design_.segment(i)->setOutOfDate(1);
        design_.generateStitches();
        generateDesignStitches(design_);
    }
    repaint(1);
}

// ---- the design's messages ----

int UnifiedWindow::isEnvelopeToolCurrent() {
    IToolRegistry* registry = getToolRegistry();
    PTool* envelope = registry ? registry->getEnvelopeTool() : nullptr;
    IToolApp* app = getToolApp();
    return envelope && app && app->getCurrentTool() == envelope ? 1 : 0;
}

void UnifiedWindow::selectList(const PList<GenericSegment*>& segments, int envelope) {
    // The window keeps the selection it has when handed an equal one: on a
    // large selection building that copy only to drop it costs more than
    // the rest of the change.
    PSelection* current = getSelection(1);
    if (current && !segments.isEmpty() && current->getSegments() == segments) {
        setSelectionQuietly(current, 1);
        return;
    }
    setSelectionQuietly(segments.isEmpty() ? nullptr : new PSelection(segments, envelope), 1);
}

void UnifiedWindow::deselectList(const PList<GenericSegment*>& segments) {
    PSelection* current = getSelection(0);
    if (!current || current->getNumSegments() == 0) return;
    std::unordered_set<const GenericSegment*> leaving;
    for (const GenericSegment* s : segments) leaving.insert(s);
    PList<GenericSegment*> rest;
    for (GenericSegment* s : current->getSegments())
        if (!leaving.count(s)) rest.add(s);
    setSelectionQuietly(rest.isEmpty() ? nullptr : new PSelection(rest, 0), 1);
}

void UnifiedWindow::notifyVisibilityChanged() {
    // The player passes hidden segments without drawing them.
    if (drawTask_) drawTask_->stitchesChanged();
    design_.notify(this, UnifiedUpdateMsg(UUM_VisibilityChanged));
}

void UnifiedWindow::lockSegments(const PList<GenericSegment*>& segments, int flag) {
    if (flag) deselectList(segments);
    int current = getCurrentStitch();
    if (current >= 0 && isStcLocked(current)) {
        setCurrentStitch(0);
        if (PStcNavigator* navigator = getStitchNavigator()) {
            // The marker leaves the locked stitch for the first one.
            std::unique_ptr<PchWinGC> gc = getCanvas() ? std::make_unique<PchWinGC>(this) : nullptr;
            navigator->drawMarker(gc.get());
            navigator->setCurrent(0);
            navigator->drawMarker(gc.get());
        }
    }
    if (PStcSelection* selection = getStitchSelection()) {
        auto kept = std::make_unique<PStcSelection>(*selection);
        for (PStcNode* node : selection->getSelectionStitchList())
            if (isStcLocked(getStcDesign().find(node))) kept->remove(node);
        setStcSelection(kept->getNumStcItems() < 1 ? nullptr : kept.release());
    }
}

void UnifiedWindow::showSegments(const PList<GenericSegment*>& segments, int select) {
    PFilterMap& filter = design_.getFilterMap();
    std::set<int> typesShown, threadsShown;
    for (int k = 0; k < segments.length(); ++k) {
        GenericSegment* s = segments[k];
        int type = PFilterMap::getFilterType(s);
        if (type >= 0 && !filter.isTypeOn(type)) {
            filter.turnTypeOn(type);
            typesShown.insert(type);
        }
        int thread = PFilterMap::getThread(s);
        if (!filter.isThreadOn(thread)) {
            filter.turnThreadOn(thread);
            threadsShown.insert(thread);
        }
    }
    // Turning a type or thread on shows only the listed segments of it.
    PList<GenericSegment*> keepHidden;
    for (int i = 0; i < design_.numSegs(); ++i) {
        GenericSegment* s = design_.segment(i);
        if (typesShown.count(PFilterMap::getFilterType(s)) || threadsShown.count(PFilterMap::getThread(s)))
            keepHidden.add(s);
    }
    filter.setHiddenSegments(keepHidden, 0);
    filter.showHiddenSegments(segments);
    updateRibbonChecks();
    if (select) selectList(segments, 0);
    notifyVisibilityChanged();
}

void UnifiedWindow::update(PSubject*, const PUpdateMessage& message) {
    auto* m = dynamic_cast<const UnifiedUpdateMsg*>(&message);
    if (!m) return;
    // The payload list is the sender's: work on a copy, since the reactions
    // may replace the selection it belongs to.
    PList<GenericSegment*> segments;
    switch (m->getMessageId()) {
    case UUM_SelectionChanged: selectList(m->getSegments(), isEnvelopeToolCurrent()); break;
    case UUM_SelectSegment:
        if (m->getSegment()) segments.add(m->getSegment());
        selectList(segments, isEnvelopeToolCurrent());
        break;
    case UUM_ArtworkHidden: setArtworkHidden(m->getFlag()); break;
    case UUM_SegmentsLocked:
        segments = m->getSegments();
        lockSegments(segments, m->getFlag());
        break;
    case UUM_SegmentsHidden:
        segments = m->getSegments();
        design_.getFilterMap().setHiddenSegments(segments, 0);
        updateRibbonChecks();
        if (m->getFlag()) deselectList(segments);
        notifyVisibilityChanged();
        break;
    case UUM_SegmentsShown:
        segments = m->getSegments();
        showSegments(segments, m->getFlag());
        break;
    case UUM_ShowAll:
        segments = m->getSegments();
        design_.getFilterMap().turnOn();
        design_.getFilterMap().showHiddenSegments();
        updateRibbonChecks();
        selectList(segments, 0);
        notifyVisibilityChanged();
        break;
    case UUM_SelectAndRefresh:
        segments = m->getSegments();
        selectList(segments, 0);
        notifyVisibilityChanged();
        break;
    default: break;
    }
}

int UnifiedWindow::showAllSegmentsAndNotify() {
    int answer = showAllHiddenSegments();
    if (answer) notifyVisibilityChanged();
    return answer;
}

int UnifiedWindow::hideUnselectedAndNotify(int flag) {
    int answer = hideUnselectedSegments(flag);
    if (answer) notifyVisibilityChanged();
    return answer;
}

int UnifiedWindow::hideSelectedAndNotify(int flag) {
    int answer = hideSelectedSegments(flag);
    if (answer) notifyVisibilityChanged();
    return answer;
}

// ---- view and colour ----

void UnifiedWindow::showGlobalView() {
    if (getPreviewWindow()) return;
    std::string name = fileName_.str();
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    PString title = getStringResManager()->getFormatMsg(kGlobalViewTitle, name.c_str());
    auto* preview = new UnifiedPreviewWindow(this, title, &design_);
    PAppInterface* app = getApp();
    // A window that cannot be made is freed and nothing is remembered.
    const bool made = app ? app->makeWindow(preview) != nullptr : preview->create() != 0;
    if (!made) {
        delete preview;
        return;
    }
    setPreviewWindow(preview);
    preview->show();
}

void UnifiedWindow::fitDesign() {
    DPoint lo, hi;
    if (design_.getEntireMinMax(lo, hi) == 0) zoomToBox(lo, hi);
}

void UnifiedWindow::zoomToDesignAndFrames() {
    DPoint lo, hi;
    bool any = design_.getEntireMinMax(lo, hi) == 0;
    for (int i = 0; i < design_.getNumFrames(); ++i) {
        const DesignFrame& f = *design_.getFrame(i);
        lo = any ? DPoint(std::min(lo.x, f.min.x), std::min(lo.y, f.min.y)) : f.min;
        hi = any ? DPoint(std::max(hi.x, f.max.x), std::max(hi.y, f.max.y)) : f.max;
        any = true;
    }
    if (any) zoomToBox(lo, hi);
}

int UnifiedWindow::zoomToSelection() {
    PSelection* s = getSelection(1);
    DPoint lo, hi;
    if (!s) return 0;
    if (s->getMinMax(lo, hi)) zoomToBox(lo, hi);
    return 1;
}

GColor& UnifiedWindow::getBackgroundColour(GColor& colour) {
    colour = GColor(design_.getBackground());
    return colour;
}

void UnifiedWindow::setBackgroundColour(const GColor& colour) {
    design_.setBackground(colour.getColorRef());
    if (getCanvas()) getCanvas()->setBackground(colour.getColorRef());
    notifyBackgroundColour(colour);
    if (INeedleBar* bar = outlineSeams().needleBar) bar->setPalette(design_.getPalette());
}
