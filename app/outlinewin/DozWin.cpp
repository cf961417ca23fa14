/*
 * Runs the outline design window: it sets up the canvas and ribbons, edits the order of the
 * design's segments, keeps the selection, merges thread palettes, and decides whether the window
 * may close. The insertion mark, the navigator and the range anchor are held as plain indexes into
 * the design, so the methods that insert, remove or reorder segments adjust them in the same step.
 * Selection changes pass through a few entry points that differ in whom they notify, and
 * measurements of the selection are shared while a change is being shown. Changes are announced as
 * messages through the design, which reaches its other observers. Services set up elsewhere, such
 * as saving or the needle bar, are reached through a process-wide set of hooks that are checked
 * before use.
 */
#include "outlinewin/DozWin.h"
#include "althrom/ThreadDB.h"
#include "core/platform.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PTool.h"
#include "corvane/StitchClientBaseCommandSession.h"
#include "corvane/UpdateMsg.h"
#include "designwin/DrawRibbon.h"
#include "designwin/PAskOnceDlg.h"
#include "designwin/PCanvas.h"
#include "designwin/POleWin.h"
#include "designwin/PrintingWindows.h"
#include "dialogs/AppMessageBox.h"
#include "fosmere/OutlineInfo.h"
#include "fosmere/PBackdrop.h"
#include "hestor/PProfile.h"
#include "kestrow/PMenu.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/BackgroundBrush.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/InsertModeBar.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/PSegNavigator.h"
#include "outlinewin/QLNToolBar.h"
#include "outlinewin/SegmentMoves.h"
#include "outlinewin/SelectionKind.h"
#include "outlinewin/StartStopMarkers.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace {
constexpr const char* kDefaultsSection = "Default Settings";
constexpr const char* kDozWinOutlineSection = "Outline Window";
constexpr const char* kDozWinBackgroundKey = "Background Brush";
constexpr const char* kDozWinBackgroundDefault = "0 166 166 166";
constexpr int kDozWinBackgroundLength = 100;
constexpr const char* kShowSequinValueKey = "Show Sequin Value";
// Passed as the default when a key is read, so that a key that was never stored can be told apart
// from a stored 0 or 1.
constexpr int kDozWinAbsent = 0x7FFFFFFF;
constexpr int kDozWinSnapField = 3;
// The caption room with large and with small tool buttons.
constexpr int kDozWinLargeTitleOffset = 34, kDozWinTitleOffset = 25;
constexpr int kDozWinSnapText = 2217, kInsertModeText = 1044, kSegmentNoText = 1015;
constexpr int kSizeText = 3020;
// The largest difference allowed in a single red, green or blue channel for two colours to count
// as one: 22 still matches, 23 does not.
constexpr int kColourTolerance = 22;
constexpr int kArtworkClientType = 9;
// Client types that take the second (fill) colour when the source has one.
constexpr int kSecondColourTypes[] = {0, 1, 5, 6, 10, 16, 23, 29};
// Bead display entries: outline dots, and the three of the sequin value.
constexpr int kOutlineDotsEntry = 5, kSequinValueEntry = 6, kSequinSizeEntry = 12, kSequinAllEntry = 13;
constexpr int kHiddenBeadEntry = 4;
constexpr double kZeroTolerance = 1e-9;
constexpr double kBoxMarginPixels = 20;
constexpr int kZoomToBoxPasses = 3;

// One instance serves the whole process, so the window count covers every outline window, and the
// select tool flag is not tied to a window. The count is raised in the constructor and lowered in
// the destructor, and must stay paired.
struct OutlineFlags {
    int windows = 0;
    int selectToolActive = 0;
};

// Null when there is no console application; the helpers below then fall back to the given default
// and drop writes.
PProfile* stateProfile() {
    IConsoleApp* console = getConsoleApp();
    return console ? console->getStateProfile() : nullptr;
}
int readDefault(const char* key, int dflt) {
    PProfile* p = stateProfile();
    return p ? p->getIntVal(kDefaultsSection, key, dflt) : dflt;
}
// With storeFlag 0 nothing is written. Callers that only apply a value, such as one just read from
// the profile or from a file, pass 0 so that the user's saved default stays as it was.
void dozWinStore(const char* key, int value, int storeFlag) {
    if (storeFlag)
        if (PProfile* p = stateProfile()) p->setIntVal(kDefaultsSection, key, value);
}
PProfileWorkstationContext* dozWinWorkstation() {
    IConsoleApp* console = getConsoleApp();
    return console ? console->getWorkstationContext() : nullptr;
}
PString dozWinText(int id) { return getStringResManager()->get(id); }

// The palette index a colour setting carries (a thread counts its needles
// from 1); -1 without one.
int paletteIndexOf(const PSetting* setting) {
    if (!setting) return -1;
    const PSetting::Value& v = setting->getValue();
    if (auto* i = std::get_if<int>(&v)) return *i;
    // The cast drops the fraction, so 2.9 gives index 2.
    if (auto* d = std::get_if<double>(&v)) return static_cast<int>(*d);
    if (auto* t = std::get_if<ThreadIdentifier>(&v)) return t->needle - 1;
    return -1;
}
}  // namespace

// A hook may be empty, so each use tests it first: closing treats a missing save hook as a failed
// save, and the needle bar methods skip a missing bar.
OutlineSeams& outlineSeams() { return platform::processState<OutlineSeams>(); }

int isDesignWindowExisting() { return platform::processState<OutlineFlags>().windows > 0 ? 1 : 0; }
void setSelectToolActive(int active) { platform::processState<OutlineFlags>().selectToolActive = active; }
int isSelectToolActive() { return platform::processState<OutlineFlags>().selectToolActive; }

DozWin::DozWin(PWindow* parent, const PString& title, int unused) : PchWin(parent, title, unused) {
    ++platform::processState<OutlineFlags>().windows;
    // Every outline window holds embedded objects.
    setOleContainer(1);
    // The caption room above the canvas follows the tool buttons' size.
    IConsoleApp* console = getApp() ? getConsoleApp() : nullptr;
    if (PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr)
        setTOffset(ws->getButtonSize()->isLarge() ? kDozWinLargeTitleOffset : kDozWinTitleOffset);
    // Each bead entry starts visible except the hidden one. The sequin entries are set again from
    // the profile by loadViewSettings, through setSequinValueDisplay.
    beadDisplay_ = BeadArray::all(1);
    beadDisplay_.set(kHiddenBeadEntry, 0);
    pathViewSet_.addWindow(this);
}

DozWin::~DozWin() {
    freeToolSettingLists();
    setSequenceView(nullptr);
    --platform::processState<OutlineFlags>().windows;
    // The navigator goes first: it refers to the layer.
    segmentNavigator_.reset();
    // The owned tool goes; the default tool takes over first when it is
    // current, so that the application is never left with a freed tool.
    IToolApp* app = getToolApp();
    // A close that ran to its end has already emptied ownedTool_ in canClose, so this step matters
    // for a window destroyed without passing through there.
    if (ownedTool_ && app && app->getCurrentTool() == ownedTool_.get()) {
        PTool* fallback = app->getDefaultTool();
        app->setCurrentTool(fallback);
    }
    for (const auto& kept : keptTools_)
        if (app && app->getCurrentTool() == kept.get()) {
            PTool* fallback = app->getDefaultTool();
            app->setCurrentTool(fallback);
        }
    // The hand-over itself made them the previous tool: the application
    // forgets them before they are freed.
    if (app) {
        if (ownedTool_) app->forgetTool(ownedTool_.get());
        for (const auto& kept : keptTools_) app->forgetTool(kept.get());
    }
}

GColor DozWin::readBackgroundBrush(const PString& value, const GColor& grey) {
    return parseBackgroundBrush(value, grey);
}

int DozWin::setupWindow() {
    // The base class result is returned unchanged at the end; none of the later steps alters it.
    int ok = PchWin::setupWindow();
    for (int field = 0; field <= kDozWinSnapField; ++field) statusln("", field);
    if (isSnapOn()) statusln(dozWinText(kDozWinSnapText).c_str(), kDozWinSnapField);
    PProfile* p = stateProfile();
    // Without a profile the built-in default text is parsed instead, so both the design and the
    // canvas get a background either way.
    PString value =
        p ? p->getString(kDozWinOutlineSection, kDozWinBackgroundKey, kDozWinBackgroundDefault, kDozWinBackgroundLength)
          : PString(kDozWinBackgroundDefault);
    GColor background = readBackgroundBrush(value);
    if (PDesign* d = designAsPDesign()) d->setBackground(background.getColorRef());
    if (getCanvas()) getCanvas()->setBackground(background.getColorRef());
    // A new design starts with the default threads, shown on the needle bar.
    if (PDesign* d = designAsPDesign()) {
        ThreadPalette defaults;
        ThreadDB::readDefaultThreads(defaults, 0);
        d->setPalette(defaults);
    }
    // Must follow setPalette, because the bar is filled from the design's palette.
    updateNeedleBar();
    createStrips();
    createSegmentNavigator();
    // The segments and the grid tools start with this window's grid.
    onRulerOriginChanged();
    onGridDensityChanged(2);
    return ok;
}

void DozWin::createStrips() {
    DozRibbon* ribbon = makeChild(new DozRibbon(this));
    DrawRibbon* player = makeChild(new DrawRibbon(this));
    setRibbons(ribbon, player);
    if (ribbon) {
        ribbon->show();
        // Replaces the provisional caption room set in the constructor with the height the ribbon
        // really has, before layoutFrame places anything.
        setTOffset(static_cast<short>(ribbon->getRowHeight()));
    }
    // The player strip starts hidden so that the first layout leaves it out; it is shown
    // afterwards if the workstation settings ask for it.
    if (player) player->hide();
    layoutFrame();
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    if (ws && ws->isShowDrawRibbonByDefault()) showDrawRibbon();
    updateRibbonChecks();
    if (ribbon) ribbon->repaint(1);
}

int DozWin::destroyEvent(PEvent& e) {
    // The ribbon pointers are cleared before the base class handles the destruction, so that code
    // running during it finds no ribbon and the update methods return early.
    setRibbons(nullptr, nullptr);
    return PchWin::destroyEvent(e);
}

// Null both when there is no ribbon and when the ribbon is of another class; callers test the
// result for this reason.
DozRibbon* DozWin::getDozRibbon() const { return dynamic_cast<DozRibbon*>(getRibbon()); }

IDozRibbon* DozWin::getRibbonLink() { return getDozRibbon(); }

void DozWin::updateRibbonChecks() {
    // The base class sets its own checks first. The strip's buttons are refreshed at the end, so
    // callers need this one call after a change of state.
    PchWin::updateRibbonChecks();
    DozRibbon* ribbon = getDozRibbon();
    if (!ribbon) return;
    setRibbonCheck(ribbon->getShowBeadsCheck(), showBeads_);
    setRibbonCheck(ribbon->getShowDotsCheck(), showDots_);
    setRibbonCheck(ribbon->getShowStitchCheck(), showStitches_);
    setRibbonCheck(ribbon->getShowOutlinesCheck(), showOutlines_);
    setRibbonCheck(ribbon->getShowRepeatsCheck(), showDesignRepeats_);
    setRibbonCheck(ribbon->getShowSEITLaserBoxesCheck(), showSEITLaserBoxes_);
    updateStripButtons();
}

void DozWin::updateStripButtons() {
    DozRibbon* ribbon = getDozRibbon();
    if (!ribbon) return;
    // While a command or a regeneration runs, nothing may walk or filter the
    // design under it.
    const int usable = isNotEditable() || commandBusy_ ? 0 : 1;
    // Only a button whose state changes is drawn again.
    auto enable = [this](PCButton* button, int on) {
        // The button's greyed state is compared with the opposite of the wanted state. For on = 1
        // and a greyed button this is 1 against 0, so it is switched; for on = 1 and a button
        // already enabled it is 0 against 0, and nothing is drawn.
        if (button && button->isGreyed() != (on ? 0 : 1)) enableRibbonButton(button, on);
    };
    PDesign* d = designAsPDesign();
    // The filter button needs at least one segment when there is a design, but stays usable when
    // there is no design at all.
    enable(ribbon->getDozFilterButton(), usable && (!d || d->numSegs() > 0));
    enable(ribbon->getHideSelectedButton(), usable && hasSelection());
    enable(ribbon->getHideUnselectedButton(), usable && hasSelection());
    // Showing everything is offered even when nothing is hidden.
    enable(ribbon->getShowAllHiddenButton(), usable);
    for (PCButton* navigator :
         {ribbon->getForwardButton(), ribbon->getRewindButton(), ribbon->getNextGroupButton(),
          ribbon->getPreviousGroupButton(), ribbon->getJumpToStartButton(), ribbon->getJumpToEndButton(),
          ribbon->getHighlightBackwardButton(), ribbon->getHighlightForwardButton(),
          ribbon->getSelectHighlightedButton(), ribbon->getMoveBy1Button(), ribbon->getMoveBy10Button(),
          ribbon->getMoveBy100Button(), ribbon->getMoveBy1000Button(), ribbon->getMoveByCommandButton(),
          ribbon->getMoveByColorButton(), ribbon->getMoveToEndsButton()})
        enable(navigator, usable);
}

PSegNavigator* DozWin::createSegmentNavigator() {
    // The window owns the navigator. The returned pointer is borrowed and ends with the next call
    // of this method or with the window.
    segmentNavigator_ = std::make_unique<PSegNavigator>(this);
    return segmentNavigator_.get();
}

// ---- the design ----

GenericSegDesign* DozWin::getGenericSegDesign() {
    PDesign* d = designAsPDesign();
    return d ? &d->getGenericSegDesign() : nullptr;
}
ThreadPalette* DozWin::getThreadPalette() {
    PDesign* d = designAsPDesign();
    return d ? &d->getPalette() : nullptr;
}
// The unit methods fall back to a factor of 1, or to the value itself, when there is no design, so
// callers can multiply and divide without testing for one.
double DozWin::getUnitFactor() {
    PDesign* d = designAsPDesign();
    return d ? d->getUnitFactor() : 1.0;
}
double DozWin::getStitchFactor() {
    PDesign* d = designAsPDesign();
    return d ? d->getStitchFactor() : 1.0;
}
double DozWin::getPointLength() {
    // One stitch unit of the design; stitch-client paths are built with ten
    // times it.
    const double length = stitchToDesignUnits(1.0);
    // A factor that is zero, negative, infinite or not a number yields 1.0 here, so a caller that
    // divides by this length or steps along a path with it always gets a positive, finite value.
    return std::isfinite(length) && length > 0 ? length : 1.0;
}
double DozWin::designToStitchUnits(double v) {
    PDesign* d = designAsPDesign();
    return d ? d->designToStitchUnits(v) : v;
}
double DozWin::stitchToDesignUnits(double v) {
    PDesign* d = designAsPDesign();
    return d ? d->stitchToDesignUnits(v) : v;
}

void DozWin::notifyAll(int code, const PList<GenericSegment*>& segments) {
    // The message refers to its list: a copy of our own outlives any
    // selection an observer replaces.
    PList<GenericSegment*> copy = segments;
    if (PDesign* d = designAsPDesign()) d->notify(UnifiedUpdateMsg(code, copy));
}

// ---- segment order ----

namespace {
// Keeps an index on its segment when another goes in at p. Position 5 becomes 6 for an insertion
// at 5 or earlier and stays 5 for one at 6; -1, meaning none, is left alone.
void shiftUp(int& position, int p) {
    if (position >= 0 && p <= position) ++position;
}
}  // namespace

// The window's design takes ownership of the segment unless -1 is returned. On -1 nothing has
// happened and the segment still belongs to whoever owned it.
int DozWin::insertSegment(GenericSegment* segment, int index, int restoreOwnIndex) {
    PDesign* d = designAsPDesign();
    // A segment already in a design belongs to it.
    if (!d || !segment || segment->getGenericSegDesign()) return -1;
    int p = insertPosition(insertIndex_, d->numSegs(), segment->getIndex(), index, restoreOwnIndex);
    int result = d->insertSegment(std::unique_ptr<GenericSegment>(segment), p);
    // The index is read back from the segment after the insertion, so the navigator and the anchor
    // are shifted by the place it really took, not by the one asked for.
    p = segment->getIndex();
    shiftUp(navigatorPosition_, p);
    shiftUp(rangeAnchorPosition_, p);
    d->notify(UnifiedUpdateMsg(UUM_SegmentInserted, segment));
    return result;
}

// Returns 0 when the segment was removed and 2 when it is not in the design. After 0 the caller
// must delete the segment or hand it on; the message is sent while the pointer is still valid.
int DozWin::removeSegment(GenericSegment* segment) {
    PDesign* d = designAsPDesign();
    int i = d ? d->getSegmentIndex(segment) : -1;
    if (i < 0) return 2;
    // Positions behind the removed index move down by one. With segment 4 removed, 5 becomes 4,
    // while 4 stays 4 and so names the segment that followed. A position of -1 is never greater
    // than i and stays.
    for (int* position : {&insertIndex_, &navigatorPosition_, &rangeAnchorPosition_})
        if (*position > i) --*position;
    // The caller owns the segment from here on.
    d->removeSegment(i).release();
    d->notify(UnifiedUpdateMsg(UUM_SegmentRemoved, segment));
    return 0;
}

// Works in two passes: the first computes where each segment will land and moves the window's
// positions along, the second hands the segments to the design. The result is the index of the
// last one added, or -1 when none was. Ownership passes to the design for those added; skipped
// entries are left alone.
int DozWin::addSegments(const PList<GenericSegment*>& segments, int index, int restoreOwnIndex, int select,
                        int notify) {
    PDesign* d = designAsPDesign();
    if (!d || segments.isEmpty()) return -1;
    // Decided once before the loop, because insertIndex_ grows inside it while the design keeps
    // its old size until the second pass.
    bool inside = insertIndex_ < d->numSegs();
    PList<GenericSegment*> added;
    int result = -1;
    int k = -1;
    // Where each goes as the segments go in one after another.
    std::vector<int> at;
    int count = d->numSegs();
    bool ascending = true;
    for (GenericSegment* s : segments) {
        ++k;
        // The counter k has already moved on, so a skipped entry leaves its slot unused. With
        // index 4 in a design of 10 and the second of three skipped, the first goes to 4 and the
        // third to 6.
        if (!s || s->getGenericSegDesign()) continue;
        int p;
        if (restoreOwnIndex) {
            // The segment's own index is limited to the size reached so far, so an index from a
            // longer design ends up at the end instead of out of range.
            p = std::clamp(s->getIndex(), 0, count);
            shiftUp(insertIndex_, p);
        } else if (inside) {
            // The mark moves past each segment as it goes in, so a batch keeps its order: with the
            // mark at 3, three segments take 3, 4 and 5 and the mark ends at 6.
            p = insertIndex_++;
        } else {
            p = std::clamp(index + k, 0, count);
            // The mark was at the end and must stay there. In a design of 10 with the mark at 10,
            // three additions leave it at 13, the new size; without this the next insertion would
            // count as one inside the design.
            ++insertIndex_;
        }
        shiftUp(navigatorPosition_, p);
        shiftUp(rangeAnchorPosition_, p);
        // A later insertion at or before an earlier place would push that earlier segment along,
        // so its recorded place would not be final. Places 2, 5, 6 keep the flag set; 7 followed
        // by 3 clears it and the segments go in one by one.
        if (!at.empty() && p <= at.back()) ascending = false;
        at.push_back(p);
        added.add(s);
        ++count;
    }
    if (ascending && !at.empty()) {
        // Rising places stay where they went in: the design takes them in
        // one pass, however many there are.
        std::list<GenericSegment*> in;
        size_t i = 0;
        for (GenericSegment* s : added) {
            // The list given to quickInsertSegments carries no positions, so each segment takes
            // its place along in its own index.
            s->setIndex(at[i++]);
            in.push_back(s);
        }
        d->quickInsertSegments(in, -1);
        // The places rise, so the first is the lowest, and segments before it keep their indexes.
        d->updateIndexes(at.front());
        result = at.back();
    } else {
        size_t i = 0;
        for (GenericSegment* s : added) result = d->insertSegment(std::unique_ptr<GenericSegment>(s), at[i++]);
    }
    std::unique_ptr<PSelection> made;
    PSelection* selected;
    // The flag works once: it is cleared as soon as it has been used, so the next batch gets a
    // selection of its own again.
    if (selection_ && appendToSelection_) {
        appendToSelection_ = 0;
        for (GenericSegment* s : added) selection_->add(s);
        selected = selection_.get();
    } else {
        // This selection is deleted on return unless the caller asked for it to be selected, in
        // which case setSelection takes it over below.
        made = std::make_unique<PSelection>(added);
        selected = made.get();
    }
    if (notify) notifyAll(UUM_SegmentsAdded, added);
    if (selected == selection_.get()) {
        // The selection grew in place (the add-to-selection flag was set):
        // keep it and tell everyone, whether or not the caller selects.
        refreshSelectionState();
        notifyAll(UUM_SelectionChanged, selected->getSegments());
    } else if (select) {
        setSelection(made.release(), 1);
    }
    return result;
}

// Reorders the design in one step from a list of moves. The insertion mark needs no adjustment,
// since the number of segments stays the same and the mark is a place in the order, not a
// particular segment.
void DozWin::applySegmentMoves(const PList<GPoint>& moves) {
    PDesign* d = designAsPDesign();
    if (!d) return;
    // The moves are worked out first and the design reordered once: a long
    // list costs no shift of the design per move.
    std::vector<int> movedFrom;
    std::vector<int> order = orderAfterMoves(d->numSegs(), moves, &movedFrom);
    PList<GenericSegment*> moved;
    // These are indexes in the old order, so the segments must be fetched before reseqSegs runs.
    for (int i : movedFrom) moved.add(d->segment(i));
    // Turns the order around: order tells which old index stands at each new place, newPosition
    // tells the new place of each old index. An order of 2, 0, 1 becomes 1, 2, 0, so a navigator
    // on old index 0 moves to 1.
    std::vector<int> newPosition(order.size());
    for (size_t p = 0; p < order.size(); ++p) newPosition[static_cast<size_t>(order[p])] = static_cast<int>(p);
    // The navigator and the anchor stay on their segments.
    for (int* position : {&navigatorPosition_, &rangeAnchorPosition_})
        if (*position >= 0 && *position < d->numSegs()) *position = newPosition[static_cast<size_t>(*position)];
    d->reseqSegs(newPosition);
    d->notify(this, UnifiedUpdateMsg(UUM_SegmentsResequenced, moved));
}

// Replaces a run of segments by one group at the place of the first. The members are taken out one
// by one and become the group's; if one of them was selected, the group is added to the target
// selection. The key arithmetic at the end counts on the segments filling the range from first to
// last without gaps.
void DozWin::groupSegmentRun(const PList<GenericSegment*>& segments, PDesign* design, PSelection* target,
                             PGroupSeg* group) {
    if (segments.isEmpty() || !design) return;
    std::map<const GenericSegment*, int> recorded;
    // The places are recorded before anything is removed, because each removal shifts the indexes
    // behind it.
    for (int i = 0; i < design->numSegs(); ++i) recorded[design->segment(i)] = i;
    int first = segments[0]->getIndex(), last = first;
    for (int k = 0; k < segments.length(); ++k) {
        first = std::min(first, segments[k]->getIndex());
        last = std::max(last, segments[k]->getIndex());
    }
    std::unique_ptr<PGroupSeg> made;
    if (!group) {
        made = std::make_unique<PGroupSeg>();
        made->setIndex(first);
        group = made.get();
    }
    bool selected = false;
    for (int k = 0; k < segments.length(); ++k) {
        // Must be asked before the segment moves into the group, since the answer decides whether
        // the group joins the target.
        if (selection_ && selection_->isSegmentIn(segments[k])) selected = true;
        if (removeSegment(segments[k]) == 0) group->addMember(std::unique_ptr<GenericSegment>(segments[k]));
    }
    made.release();  // the design's from the insertion on
    insertSegment(group, first, 0);
    if (target && selected) target->add(group);
    // The insertion may have placed the group elsewhere, so the order is rebuilt from the recorded
    // places. Take segments 0 to 4 with 1 to 3 grouped: segment 0 keeps key 0, the group gets 1,
    // and old segment 4 gets 4 - (3 - 1) = 2.
    std::vector<int> keys;
    for (int i = 0; i < design->numSegs(); ++i) {
        auto it = recorded.find(design->segment(i));
        int b = it == recorded.end() ? first : it->second;
        keys.push_back(it == recorded.end() || b <= last ? b : b - (last - first));
    }
    design->reseqSegs(keys);
}

// The reverse of groupSegmentRun: the members take the group's place in their own order, and join
// the target selection if the group was selected. The emptied group is not deleted here; once
// removeSegment has succeeded it belongs to the caller.
void DozWin::ungroupSegment(PGroupSeg* group, PDesign* design, PSelection* target) {
    if (!group || !design) return;
    bool selected = selection_ && selection_->isSegmentIn(group);
    std::map<const GenericSegment*, int> recorded;
    for (int i = 0; i < design->numSegs(); ++i) recorded[design->segment(i)] = i;
    int g = group->getIndex();
    if (removeSegment(group) != 0) return;
    auto children = group->releaseMembers();
    int m = static_cast<int>(children.size());
    if (m == 0) return;
    std::map<const GenericSegment*, int> childAt;
    for (int i = 0; i < m; ++i) {
        GenericSegment* child = children[static_cast<size_t>(i)].release();
        // insertSegment refuses a segment that already names a design, so the link is cleared
        // before the member goes in.
        child->setGenericSegDesign(nullptr);
        childAt[child] = g + i;
        insertSegment(child, g + i, 0);
        if (target && selected) target->add(child);
    }
    // One group gives way to m members, so segments behind it move by m - 1. With the group at 1
    // holding three members, the members get keys 1, 2 and 3, and the segment that was at 2 gets 2
    // + 3 - 1 = 4.
    std::vector<int> keys;
    for (int i = 0; i < design->numSegs(); ++i) {
        const GenericSegment* s = design->segment(i);
        auto c = childAt.find(s);
        auto it = recorded.find(s);
        if (c != childAt.end())
            keys.push_back(c->second);
        else
            keys.push_back(it->second <= g ? it->second : it->second + m - 1);
    }
    design->reseqSegs(keys);
}

// Mode 1 puts the insertion mark before the first selected segment, another nonzero mode puts it
// behind, and 0 returns it to the end. For a first segment at index 4 that gives 4 or 5. A nonzero
// mode without a selection also falls back to the end, while a selection holding no segment leaves
// the mark where it was.
void DozWin::setInsertMode(int mode) {
    insertMode_ = mode;
    GenericSegment* s = selection_ ? selection_->getSegment(0) : nullptr;
    if (mode && selection_ && !s) return;
    if (mode && s) {
        insertIndex_ = mode == 1 ? s->getIndex() : s->getIndex() + 1;
        repaint(1);
        statusln(dozWinText(kInsertModeText).c_str(), 0);
    } else {
        PDesign* d = designAsPDesign();
        insertIndex_ = d ? d->numSegs() : 0;
        repaint(1);
        statusln("", 0);
    }
    if (QLNToolBar* bar = getInsertModeBar()) bar->updateForWindow(this);
}

// A mark equal to the number of segments means the end, so it does not count as inside.
int DozWin::isInsertingInside() {
    PDesign* d = designAsPDesign();
    return d && insertIndex_ < d->numSegs() ? 1 : 0;
}

namespace {
// Positions are stored instead of pointers, so a deleted segment cannot be left behind in the
// window. An index outside the design, including -1, reads as no segment.
GenericSegment* segmentAt(PDesign* d, int position) {
    return d && position >= 0 && position < d->getNumSegments() ? d->segment(position) : nullptr;
}
int positionOf(PDesign* d, GenericSegment* s) { return d && s ? d->getSegmentIndex(s) : -1; }
}  // namespace

GenericSegment* DozWin::getNavigatorSegment() { return segmentAt(designAsPDesign(), navigatorPosition_); }
void DozWin::setNavigatorSegment(GenericSegment* s) { navigatorPosition_ = positionOf(designAsPDesign(), s); }
GenericSegment* DozWin::getAnchorSegment() { return segmentAt(designAsPDesign(), rangeAnchorPosition_); }
void DozWin::setAnchorSegment(GenericSegment* s) { rangeAnchorPosition_ = positionOf(designAsPDesign(), s); }

// The removed segments go to the caller through taken. Without it they are destroyed when this
// method returns, after the observers have been told.
int DozWin::deleteSegments(PSelection* selection, std::vector<std::unique_ptr<GenericSegment>>* taken) {
    auto removed = takeSegments(selection);
    if (taken)
        for (auto& s : removed) taken->push_back(std::move(s));
    return 0;
}

// Removes the selected segments and hands them to the caller, each still carrying the index it had
// before. Clearing the selection here also sets the navigator and the anchor to -1, so the
// insertion mark is the position that carries on from its old place.
std::vector<std::unique_ptr<GenericSegment>> DozWin::takeSegments(PSelection* selection) {
    PDesign* d = designAsPDesign();
    if (!selection || !d) return {};
    // A copy, because the selection may be the window's own and is freed before the segments are
    // removed.
    PList<GenericSegment*> doomed = selection->getSegments();
    for (int* position : {&insertIndex_, &navigatorPosition_, &rangeAnchorPosition_}) {
        // Counts the doomed segments strictly before the position. With 2, 4 and 6 removed, a mark
        // at 6 drops by two to 4, which is where the segment after 6 now stands if there is one.
        // The design lookup comes first in the test and keeps entries not in the design out of the
        // count.
        int below = 0;
        for (GenericSegment* s : doomed)
            if (d->getSegmentIndex(s) >= 0 && s->getIndex() < *position) ++below;
        if (*position >= 0) *position -= below;
    }
    // The selection may be the window's own: it goes with the segments.
    setSelection(nullptr, 1);
    setStcSelection(nullptr);
    // Each keeps the index it had, not one shifted by the removals before it.
    std::vector<int> indices;
    for (GenericSegment* s : doomed) indices.push_back(s ? s->getIndex() : -1);
    auto removed = d->removeSegments(doomed);
    size_t k = 0;
    for (GenericSegment* s : doomed) {
        // Segments still in a design keep their current index. For the others the old index
        // matters later: addSegments reads it when asked to restore segments to their own places.
        if (s && !s->getGenericSegDesign()) s->setIndex(indices[k]);
        ++k;
    }
    // Observers hear of the segments while they still exist.
    notifyAll(UUM_SegmentsDeleted, doomed);
    return removed;
}

int DozWin::showAllHiddenSegments() {
    PDesign* d = designAsPDesign();
    if (!d) return 0;
    int answer = d->getFilterMap().showHiddenSegments();
    updateRibbonChecks();
    return answer;
}

int DozWin::hideUnselectedSegments(int flag) {
    PDesign* d = designAsPDesign();
    if (!d) return 0;
    // Without a selection every segment of the design goes into this list.
    PList<GenericSegment*> hide;
    for (int i = 0; i < d->numSegs(); ++i)
        if (!selection_ || !selection_->isSegmentIn(d->segment(i))) hide.add(d->segment(i));
    int answer = d->getFilterMap().setHiddenSegments(hide, flag);
    updateRibbonChecks();
    return answer;
}

int DozWin::hideSelectedSegments(int flag) {
    PDesign* d = designAsPDesign();
    if (!d) return 0;
    // Copied before the selection is cleared at the end. Without a selection the filter map
    // receives an empty list.
    PList<GenericSegment*> hide;
    if (selection_) hide = selection_->getSegments();
    int answer = d->getFilterMap().setHiddenSegments(hide, flag);
    updateRibbonChecks();
    setSelection(nullptr, 1);
    return answer;
}

int DozWin::hasHiddenSegments() {
    PDesign* d = designAsPDesign();
    if (!d) return 0;
    for (int i = 0; i < d->numSegs(); ++i)
        if (d->getFilterMap().isHidden(d->segment(i))) return 1;
    return 0;
}

int DozWin::getDesignExtent(DPoint* lo, DPoint* hi) {
    PDesign* d = designAsPDesign();
    // A return of 0 from the design means success, and this method answers in the same way. On
    // failure, or when either pointer is null, the points given are set to the default point and 1
    // is returned.
    if (d && lo && hi && d->getNonArtworkMinMax(*lo, *hi) == 0) return 0;
    if (lo) *lo = DPoint();
    if (hi) *hi = DPoint();
    return 1;
}

void DozWin::zoomToBox(const DPoint& lo, const DPoint& hi) {
    // Each pass takes the margin from the scale the pass before gave.
    for (int pass = 0; pass < kZoomToBoxPasses; ++pass) {
        // The margin is fixed in pixels but needed in design units: at a scale of 0.5 it is 10
        // units on each side. Zooming changes the scale and with it the margin, so the step is
        // repeated a fixed number of times to settle.
        double m = kBoxMarginPixels * getZoomScale();
        zoomToRect(GRect(lo.x - m, lo.y - m, hi.x + m, hi.y + m));
    }
}

// ---- the selection ----

namespace {
// The extent and stitch count of a selection, measured once while a change
// of selection is being shown: the box, the status line and the window's
// own echo of the change each ask for them, and on a large selection every
// pass over its segments costs more than the rest of the change. Kept only
// within the outermost showing, and only for the selection measured;
// replacing a window's selection or moving its segments forgets it.
struct DozWinSelectionMeasure {
    // Compared by address only. The measure must be forgotten before this selection is replaced or
    // freed, or a new one at the same address would be given the old numbers.
    const PSelection* selection = nullptr;
    int hasExtent = 0;
    DPoint lo, hi;
    int stitches = -1;  // not counted yet
};
// Counts nested showings, since a message sent during one change can lead back into these methods.
// Both variables are kept per thread, so one thread never reads another's measure.
thread_local int tDozWinShowingDepth = 0;
thread_local DozWinSelectionMeasure tDozWinMeasure;

void forgetDozWinMeasure() { tDozWinMeasure = DozWinSelectionMeasure(); }

// Holds the measure for the length of a scope. Each selection method creates one at its start, and
// the outermost one clears the measure on the way out, whichever way the scope is left.
class DozWinSelectionShowing {
public:
    DozWinSelectionShowing() { ++tDozWinShowingDepth; }
    ~DozWinSelectionShowing() {
        if (--tDozWinShowingDepth == 0) forgetDozWinMeasure();
    }
    // A copy would lower the depth on destruction without having raised it, and the measure would
    // be dropped too early.
    DozWinSelectionShowing(const DozWinSelectionShowing&) = delete;
    DozWinSelectionShowing& operator=(const DozWinSelectionShowing&) = delete;
};

int dozWinSelectionExtent(const PSelection& selection, DPoint& lo, DPoint& hi) {
    if (tDozWinShowingDepth > 0 && tDozWinMeasure.selection == &selection) {
        lo = tDozWinMeasure.lo;
        hi = tDozWinMeasure.hi;
        return tDozWinMeasure.hasExtent;
    }
    const int has = selection.getMinMax(lo, hi);
    if (tDozWinShowingDepth > 0) {
        // Starting from an empty measure also resets the stitch count to -1, so a count taken for
        // another selection cannot be reused.
        forgetDozWinMeasure();
        tDozWinMeasure.selection = &selection;
        tDozWinMeasure.hasExtent = has;
        tDozWinMeasure.lo = lo;
        tDozWinMeasure.hi = hi;
    }
    return has;
}

// The count is stored only when the extent of the same selection has already been measured in this
// showing. Otherwise it is added up again on each call, which is slower but gives the same result.
int dozWinSelectionStitches(const PSelection& selection) {
    if (tDozWinShowingDepth > 0 && tDozWinMeasure.selection == &selection && tDozWinMeasure.stitches >= 0)
        return tDozWinMeasure.stitches;
    int stitches = 0;
    for (const GenericSegment* s : selection.getSegments()) stitches += s->getNumStitches();
    if (tDozWinShowingDepth > 0 && tDozWinMeasure.selection == &selection) tDozWinMeasure.stitches = stitches;
    return stitches;
}
}  // namespace

// A selection that uses an envelope is reported as none unless the caller asks for it. The pointer
// is borrowed and is valid until the selection is replaced.
PSelection* DozWin::getSelection(int includeEnvelope) {
    if (!selection_ || (!includeEnvelope && selection_->isUsingEnvelope())) return nullptr;
    return selection_.get();
}

PSelection* DozWin::getEnvelopeSelection() {
    return selection_ && selection_->isUsingEnvelope() ? selection_.get() : nullptr;
}

// Takes ownership of the given selection on every path: it is stored, recognised as the one
// already held, or deleted as an equal copy. Nothing is announced here; the callers choose whom to
// tell. With resetNavigator set, the navigator and the anchor move to the first segment even if
// the selection itself stays.
void DozWin::storeSelection(PSelection* selection, int resetNavigator) {
    std::unique_ptr<PSelection> handed(selection);
    if (resetNavigator) {
        GenericSegment* first = selection ? selection->getSegment(0) : nullptr;
        navigatorPosition_ = rangeAnchorPosition_ = positionOf(designAsPDesign(), first);
    }
    if (!selection && !selection_) return;
    // Handing in the window's own selection is allowed. Without the release, the local owner would
    // delete the object selection_ still points to.
    if (selection == selection_.get()) {
        handed.release();  // already ours
        return;
    }
    // Keeping the old object keeps its box and handles as they are, so choosing the same segments
    // again does not reset them.
    if (selection && selection_ && *selection == *selection_) return;  // the equal copy is deleted
    if (selection_) {
        // A drag of the handles not yet applied moves the segments now.
        if (selection_->applyHandleChange()) forgetDozWinMeasure();
        // The old box is redrawn while the old selection still exists, because the area to repaint
        // is taken from it.
        redrawSelectionBox(1);
    }
    forgetDozWinMeasure();
    selection_ = std::move(handed);
    if (!selection_) return;
    // Reached only when a new selection has been stored. Clearing the selection returns above and
    // leaves the saved copy in place, so it can still be restored.
    savedSelection_.reset();
    selection_->resetHandles();
}

void DozWin::refreshSelectionState() {
    // Fields 0 to 2 hold the size, the segment number and its name. Field 3 belongs to the snap
    // state and is not touched.
    if (!selection_)
        for (int field = 0; field <= 2; ++field) statusln("", field);
    updateRibbonChecks();
    // The settings ribbon shows the settings of what is now selected.
    refreshSettingsRibbon(0);
    redrawSelectionBox(1);
}

// The full change: the selection is stored, the ribbons, status line and box are refreshed, and
// all observers of the design are told. The showing object comes first so that these steps share
// one measurement.
void DozWin::setSelection(PSelection* selection, int resetNavigator) {
    const DozWinSelectionShowing showing;
    storeSelection(selection, resetNavigator);
    refreshSelectionState();
    notifyAll(UUM_SelectionChanged, selection_ ? selection_->getSegments() : PList<GenericSegment*>());
}

// As setSelection, but without a message, for callers that must not set off the observers.
void DozWin::setSelectionQuietly(PSelection* selection, int resetNavigator) {
    const DozWinSelectionShowing showing;
    storeSelection(selection, resetNavigator);
    refreshSelectionState();
}

// Announces the change with this window as the sender and moves the navigator. Unlike setSelection
// it does not refresh the settings ribbon.
void DozWin::notifySelection(PSelection* selection) {
    const DozWinSelectionShowing showing;
    storeSelection(selection, 1);
    redrawSelectionBox(1);
    updateRibbonChecks();
    PList<GenericSegment*> segments = selection_ ? selection_->getSegments() : PList<GenericSegment*>();
    notifyOthers(UnifiedUpdateMsg(UUM_SelectionChanged, segments));
}

// Swaps the selection without the steps of storeSelection: no pending drag of the handles is
// applied, the navigator stays, the saved copy is kept, and an equal selection still replaces the
// old one.
void DozWin::replaceSelection(PSelection* selection) {
    const DozWinSelectionShowing showing;
    // Resetting the owner to the pointer it already holds would delete the selection, so the
    // window's own one skips the swap and is just shown and announced again.
    if (selection != selection_.get()) {
        // The old box goes from the canvas with the selection.
        redrawSelectionBox(0);
        forgetDozWinMeasure();
        selection_.reset(selection);
    }
    refreshSelectionState();
    notifyAll(UUM_SelectionChanged, selection_ ? selection_->getSegments() : PList<GenericSegment*>());
}

// The copy is independent of later changes to the selection. Without a selection an earlier copy
// is dropped.
void DozWin::saveSelectionCopy() { savedSelection_.reset(selection_ ? new PSelection(*selection_) : nullptr); }

// Adds the saved segments to what the target already holds; the saved copy stays and can be used
// again.
void DozWin::restoreSavedSelection(PSelection& target) {
    if (!savedSelection_) return;
    for (GenericSegment* s : savedSelection_->getSegments()) target.add(s);
}

void DozWin::showSelectionSize() {
    if (!selection_) return;
    DPoint lo, hi;
    dozWinSelectionExtent(*selection_, lo, hi);
    double w = std::fabs(hi.x - lo.x), h = std::fabs(hi.y - lo.y);
    double f = getUnitFactor();
    // Design units become millimetres by dividing by ten times the unit factor, and inches by a
    // further 25.4. With a factor of 1, a width of 254 is 25.4 mm or 1 inch. A factor close to
    // zero skips the division.
    if (std::fabs(f) > kZeroTolerance) {
        w /= f * 10;
        h /= f * 10;
    }
    bool inches = getHorzRulerUnits() != 1;
    if (inches) {
        w /= 25.4;
        h /= 25.4;
    }
    char buf[128];
    // The stitches are counted only in this branch, since that takes a pass over all selected
    // segments.
    if (isShowStitchesOn()) {
        const int stitches = dozWinSelectionStitches(*selection_);
        char sw[32], sh[32], sn[32];
        std::snprintf(sw, sizeof sw, inches ? "%.2fin" : "%.1fmm", w);
        std::snprintf(sh, sizeof sh, inches ? "%.2fin" : "%.1fmm", h);
        std::snprintf(sn, sizeof sn, "%d", stitches);
        statusln(getStringResManager()->getFormatMsg(kSizeText, sw, sh, sn).c_str(), 0);
    } else {
        std::snprintf(buf, sizeof buf, inches ? "%.1fin x %.1fin" : "%.1fmm x %.1fmm", w, h);
        statusln(buf, 0);
    }
    if (GenericSegment* first = selection_->getSegment(0)) {
        // Indexes count from 0 and the status line from 1, so the segment at index 0 is shown as
        // 1.
        std::snprintf(buf, sizeof buf, "%d", first->getIndex() + 1);
        statusln((dozWinText(kSegmentNoText) + buf).c_str(), 1);
        statusln(first->getSegmentName().c_str(), 2);
    }
}

void DozWin::redrawSelectionBox(int flag) {
    if (!selection_) return;
    // The segments' extent, widened to every handle of the box: a box that
    // was dragged, turned or slanted reaches beyond its segments.
    DPoint lo, hi;
    const int hasExtent = dozWinSelectionExtent(*selection_, lo, hi);
    if (PHandle<PBoxForm> box = selection_->getHandles()) {
        const DPoint handles[6] = {box->getCornerHandle(0), box->getCornerHandle(1), box->getCornerHandle(2),
                                   box->getCornerHandle(3), box->getSideHandle(3),   box->getSideHandle(2)};
        // With no extent from the segments, the box starts at the first handle, so that an
        // unrelated default point does not stretch it.
        if (!hasExtent) lo = hi = handles[0];
        for (const DPoint& p : handles) {
            // One branch per axis is enough: lo never lies beyond hi here, so a point cannot be
            // outside on both sides at once.
            if (p.x < lo.x)
                lo.x = p.x;
            else if (p.x > hi.x)
                hi.x = p.x;
            if (p.y < lo.y)
                lo.y = p.y;
            else if (p.y > hi.y)
                hi.y = p.y;
        }
    } else if (!hasExtent) {
        showSelectionSize();
        return;
    }
    if (PCanvas* canvas = getCanvas()) {
        DozWinGC gc(this);
        // The conversion may turn an axis round, so the corners are put in order with min and max
        // below. One is added on the right and at the bottom because a RECT leaves those edges
        // out.
        const GPoint a = gc.logicalToDevice(lo), b = gc.logicalToDevice(hi);
        // Ten pixels around take in the handles' squares and the pen.
        GRect area(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
        area.inflate(10, 10);
        canvas->repaint(RECT{static_cast<LONG>(area.left), static_cast<LONG>(area.top), static_cast<LONG>(area.right),
                             static_cast<LONG>(area.bottom)},
                        1);
    }
    showSelectionSize();
    // Callers pass 0 when the box is only being taken off the canvas, and the markers around it
    // are then left alone.
    if (flag) repaintMarkersAround(*this);
}

int DozWin::classifySelection(const PSelection* selection) { return ::classifySelection(selection); }

// ---- colours of converted segments ----

double DozWin::getUnitScale() {
    // Without a design one unit counts as 0.1 millimetre.
    PDesign* design = currentDesign();
    return design ? design->getUnitsToMillimetres() : 0.1;
}

// Copies the artwork colour, the angle lines and the elements of a path to the segments made from
// it. Converted segments that are not paths are skipped but still counted in the result; 0 means
// that the source is not a path or that the list is empty.
int DozWin::carryOverToConverted(GenericSegment* source, const PList<GenericSegment*>& converted,
                                 PList<GColor>& newColours, PMetaCmd* meta) {
    auto* path = dynamic_cast<PathSeg*>(source);
    if (!path) return 0;
    const StitchClientBase* artwork = nullptr;
    const auto& clients = path->getStitchClients();
    // The search runs from the end, so the last artwork client is used when a path has several.
    for (int i = clients.length() - 1; i >= 0 && !artwork; --i)
        if (clients[i]->getClientType() == kArtworkClientType) artwork = clients[i].get();
    for (int k = 0; k < converted.length(); ++k) {
        auto* target = dynamic_cast<PathSeg*>(converted[k]);
        if (!target) continue;
        // The colour goes to the last client of the target. A target without clients still
        // receives the angle lines and elements.
        const auto& targetClients = target->getStitchClients();
        if (artwork && !targetClients.isEmpty())
            transferStitchClientColour(artwork, path, targetClients[targetClients.length() - 1].get(), target,
                                       newColours, meta, nullptr);
        transferAngleLines(path, target);
        for (int e = 0; e < source->getElements().length(); ++e) target->addElement(source->getElements()[e]);
    }
    return converted.length();
}

void DozWin::transferStitchClientColour(const StitchClientBase* sourceClient, PathSeg* sourcePath,
                                        StitchClientBase* targetClient, GenericSegment* targetSegment,
                                        PList<GColor>& newColours, PMetaCmd* meta, int* indexOut) {
    (void)sourcePath;
    if (indexOut) *indexOut = 0;
    if (!sourceClient || !targetClient) return;
    StitchClientQuery_GetColours::Result found;
    StitchClientQuery_GetColours query(found);
    // A nonzero answer means that the client did not handle the query. No command is made then,
    // and the index reported stays 0.
    if (sourceClient->query(query) != 0) return;
    int index = -1;
    GColor colour(0, 0, 0);
    // Without a colour of its own the client's thread setting decides. The index may be -1 here,
    // and colour stays black.
    if (!found.present[0] && !found.present[1]) {
        index = paletteIndexOf(sourceClient->getSetting(gSegmentColor));
    } else {
        // The second colour is used only when the source has one and the target's type is in the
        // list; otherwise the first is taken.
        bool second = found.present[1] && std::find(std::begin(kSecondColourTypes), std::end(kSecondColourTypes),
                                                    targetClient->getClientType()) != std::end(kSecondColourTypes);
        colour = GColor(static_cast<COLORREF>(found.colour[second ? 1 : 0]));
        int d = -1;
        for (int i = 0; i < newColours.length() && d < 0; ++i) {
            const GColor& c = newColours[i];
            // The largest channel difference decides. For 200, 100, 50 against 210, 80, 50 the
            // differences are 10, 20 and 0, so the result is 20 and the two count as the same
            // colour.
            int diff = std::max({std::abs(c.getRed() - colour.getRed()), std::abs(c.getGreen() - colour.getGreen()),
                                 std::abs(c.getBlue() - colour.getBlue())});
            if (diff <= kColourTolerance) d = i;
        }
        ThreadPalette* palette = getThreadPalette();
        if (d >= 0) {
            // New colours are numbered as if they already stood behind the palette: with 8 threads
            // and a match at entry 1 the index is 9. The caller must append them in the same order
            // for these indexes to hold.
            index = (palette ? palette->length() : 0) + d;
        } else {
            index = palette ? palette->matchColor(colour.getColorRef(), kColourTolerance) : -1;
            // A colour found nowhere is put on the list with the index left at -1. The next source
            // with a similar colour finds it there and gets an index behind the palette.
            if (index < 0) newColours.add(colour);
        }
    }
    if (indexOut) *indexOut = index;
    auto& maker = outlineSeams().setThread;
    PCommand* command = maker ? maker(this, targetSegment, targetClient, index, colour) : nullptr;
    if (!command) return;
    // The command has one owner at the end: the meta command if there is one, otherwise the
    // application that logs it. With neither, it is deleted.
    if (meta) {
        meta->addCommand(PHandle<PCommand>(command));
        return;
    }
    if (IToolApp* app = getToolApp())
        app->logCommand(getCanvas(), command);
    else
        delete command;
}

// ---- palette and needles ----

void DozWin::notifyOthers(const PUpdateMessage& m) {
    if (PDesign* d = designAsPDesign()) d->notify(this, m);
}

void DozWin::updateNeedleBar() {
    INeedleBar* bar = outlineSeams().needleBar;
    ThreadPalette* palette = getThreadPalette();
    if (!bar || !palette) return;
    // While another window is active the bar shows that window's threads
    // (and saves them as its own when it lets go); this window's show when
    // it is activated.
    auto* frame = dynamic_cast<PFrame*>(getParent());
    if (frame && frame->getActiveChild() && frame->getActiveChild() != this) return;
    bar->setPalette(*palette);
    // The base class method is called by name because this class's own version would select the
    // needle on the bar again.
    DesignWin::setCurrentNeedle(bar->getCurrentNeedle());
}

// Sends two messages: the first goes out with this window as the sender and tells of the palette,
// the second goes to everyone and names all segments, since any of them may now look different.
void DozWin::notifyPaletteChanged() {
    PDesign* d = designAsPDesign();
    if (!d) return;
    notifyOthers(UnifiedUpdateMsg(UUM_PaletteLength));
    PList<GenericSegment*> all;
    for (int i = 0; i < d->numSegs(); ++i) all.add(d->segment(i));
    notifyAll(UUM_SegmentColours, all);
}

void DozWin::changePaletteThread(int index, const ThreadProperty& thread) {
    ThreadPalette* palette = getThreadPalette();
    if (!palette || index < 0 || index >= palette->length()) return;
    (*palette)[index] = thread;
    // This window is the sender of the message, so it repaints itself on the next line.
    notifyOthers(UnifiedUpdateMsg(UUM_PaletteEntry, index));
    repaint(1);
}

void DozWin::applyPalette(const ThreadPalette& palette) {
    PDesign* d = designAsPDesign();
    if (!d) return;
    d->setPalette(palette);
    if (getCanvas()) getCanvas()->setBackground(d->getBackground());
    notifyPaletteChanged();
    repaint(1);
}

void DozWin::appendThread(const ThreadProperty& thread) {
    ThreadPalette* palette = getThreadPalette();
    if (!palette) return;
    palette->add(thread);
    notifyOthers(UnifiedUpdateMsg(UUM_PaletteLength));
}

void DozWin::removeLastThread() {
    ThreadPalette* palette = getThreadPalette();
    // An empty palette must stop here, as the last index would be -1.
    if (!palette || palette->length() == 0) return;
    palette->remove(palette->length() - 1);
    notifyOthers(UnifiedUpdateMsg(UUM_PaletteLength));
}

// Also sets the needle in the ribbon's colour view; selectVirtualNeedle alone changes the needle
// bar and the window.
void DozWin::setCurrentNeedle(int needle) {
    if (DozRibbon* ribbon = getDozRibbon()) ribbon->setColorViewNeedle(needle);
    selectVirtualNeedle(needle);
}

void DozWin::selectVirtualNeedle(int needle) {
    if (INeedleBar* bar = outlineSeams().needleBar) bar->selectNeedle(needle);
    DesignWin::setCurrentNeedle(static_cast<short>(needle));
}

void DozWin::notifyBackgroundColour(const GColor& colour) {
    notifyOthers(UnifiedUpdateMsg(UUM_BackgroundColour, colour));
}

// Joins the palette of a stitch design to this design's and renumbers the stitches to fit. A
// design without segments simply takes the other palette over, and the stitch numbers remain right
// as they are.
void DozWin::remapStitchColors(PStcDesign& stitches) {
    PDesign* d = designAsPDesign();
    const ThreadPalette& theirs = stitches.getStcPalette();
    if (!d || theirs.length() == 0) return;
    ThreadPalette merged = d->getPalette();
    if (d->numSegs() > 0) {
        // Leaves before the palette is changed, and before the first stitch is asked for, which an
        // empty design does not have.
        if (stitches.isEmpty()) return;
        std::vector<int> map;
        merged.mergeWith(theirs, map);
        // Looks up the new number for the low byte of a colour. A number beyond the map is
        // returned unchanged.
        auto through = [&](int colour) {
            size_t c = static_cast<size_t>(colour & 0xFF);
            return c < map.size() ? map[c] : colour;
        };
        // Each stitch gets the colour in force, not its own stored one; only a colour change
        // brings in a new one. With a map of 3, 0 and a first stitch of colour 0, stitches get 3
        // until a change to colour 1, and from there 0.
        int current = through(stitches.getFirst()->getColor());
        for (int i = 0; i < stitches.getStcNumber(); ++i) {
            PStitch& s = *stitches.getStitchNodeForChange(i);
            if (s.isColorChange()) current = through(s.getColor());
            s.setColor(current);
        }
        stitches.setStcPalette(merged);
    } else {
        merged = theirs;
    }
    d->setPalette(merged);
    updateNeedleBar();
}

// Merges a palette into the design's and renumbers the given segments to match. Equal palettes
// need no renumbering, so the method returns at once. In a design without segments the palette is
// taken over whole and the numbers are left alone.
void DozWin::replacePaletteForSegments(const ThreadPalette& palette, const std::list<GenericSegment*>& segments) {
    PDesign* d = designAsPDesign();
    if (!d || palette.length() == 0 || d->getPalette() == palette) return;
    ThreadPalette merged = d->getPalette();
    if (d->numSegs() > 0) {
        std::vector<int> map;
        merged.mergeWith(palette, map);
        for (GenericSegment* s : segments)
            if (s) s->updateVirtualNeedle(map);
    } else {
        merged = palette;
    }
    d->setPalette(merged);
    notifyPaletteChanged();
    updateNeedleBar();
}

void DozWin::remapSegmentColors(const ThreadPalette& palette, const std::list<GenericSegment*>& segments,
                                const std::list<int>& needles) {
    PDesign* d = designAsPDesign();
    if (!d || palette.length() == 0 || d->getPalette() == palette) return;
    ThreadPalette merged = d->getPalette();
    std::vector<int> map;
    bool merging = d->numSegs() > 0;
    if (merging)
        merged.mergeWith(palette, map);
    else
        merged = palette;
    // Segments and needles are paired in order, and the loop ends with the shorter list. A null
    // segment still uses up its needle, so the later pairs stay matched.
    auto needle = needles.begin();
    for (auto s = segments.begin(); s != segments.end() && needle != needles.end(); ++s, ++needle) {
        if (!*s) continue;
        (*s)->setVirtualNeedle(*needle);
        // The needle just set refers to the incoming palette, so it must be translated after it is
        // set, and only when the palettes were merged.
        if (merging) (*s)->updateVirtualNeedle(map);
    }
    // The observers hear of it before the design holds the new palette.
    notifyPaletteChanged();
    d->setPalette(merged);
    updateNeedleBar();
}

// Changes the design's palette and the needle bar without any message or repaint; applyPalette is
// the version that tells the observers.
void DozWin::setDesignPalette(const ThreadPalette& palette) {
    PDesign* d = designAsPDesign();
    if (!d) return;
    d->setPalette(palette);
    updateNeedleBar();
}

// ---- display switches ----

void DozWin::setShowStitches(int on, int storeFlag) {
    showStitches_ = on;
    dozWinStore("Show Stitches On", on, storeFlag);
    runPendingRegeneration();
    // Mode 2 is chosen when stitches are shown and stepping by stitches is on; in all other cases
    // the ribbon gets mode 0.
    if (DozRibbon* ribbon = getDozRibbon()) ribbon->setNavigatorMode(showStitches_ && stitchStepNavigation_ ? 2 : 0);
}
void DozWin::setShowBeads(int on, int storeFlag) {
    showBeads_ = on;
    dozWinStore("Show Beads On", on, storeFlag);
}
void DozWin::setShowDots(int on, int storeFlag) {
    showDots_ = on;
    dozWinStore("Dots On", on, storeFlag);
}
void DozWin::setShowOutlineDots(int on, int storeFlag) {
    showOutlineDots_ = on;
    beadDisplay_.set(kOutlineDotsEntry, on);
    dozWinStore("Outline Dots On", on, storeFlag);
}
void DozWin::setBeadDisplayEntry(int entry, int on) {
    // An entry outside the array is ignored.
    if (entry >= 0 && entry < beadDisplay_.length()) beadDisplay_.set(entry, on);
}

PProfileWorkstationContext* DozWin::getWorkstation() { return dozWinWorkstation(); }

COLORREF DozWin::getCanvasBackground() {
    PCanvas* canvas = getCanvas();
    // The canvas's own background comes first, then the design's, and white when neither is
    // available.
    if (canvas && canvas->hasBackground()) return canvas->getBackground();
    PDesign* design = designAsPDesign();
    return design ? design->getBackground() : RGB(255, 255, 255);
}

void DozWin::setShowStitchDots(int on, int storeFlag) {
    showStitchDots_ = on;
    dozWinStore("Stitch Dots On", on, storeFlag);
}
void DozWin::setShowOutlines(int on, int storeFlag) {
    showOutlines_ = on;
    dozWinStore("Show Outlines On", on, storeFlag);
}
void DozWin::setShowDesignRepeats(int on, int storeFlag) {
    showDesignRepeats_ = on;
    dozWinStore("Show Design Repeats On", on, storeFlag);
}
void DozWin::setShowSEITLaserBoxes(int on, int storeFlag) {
    showSEITLaserBoxes_ = on;
    dozWinStore("Show SEIT Laser Boxes", on, storeFlag);
}

void DozWin::setSequinValueDisplay(int mode, int storeFlag) {
    // Mode 0 turns all three entries off, 1 turns on the value, 2 the value and the size, and 3
    // all of them. A mode of -1 becomes a very large unsigned number and behaves like 2.
    beadDisplay_.set(kSequinValueEntry, mode != 0 ? 1 : 0);
    // Compared unsigned: a negative mode counts as large.
    beadDisplay_.set(kSequinSizeEntry, static_cast<unsigned>(mode) > 1 ? 1 : 0);
    beadDisplay_.set(kSequinAllEntry, mode == 3 ? 1 : 0);
    dozWinStore(kShowSequinValueKey, mode, storeFlag);
}

void DozWin::loadViewSettings() {
    PchWin::loadViewSettings();
    showStitches_ = readDefault("Show Stitches On", 1);
    showBeads_ = readDefault("Show Beads On", 1);
    showDots_ = readDefault("Dots On", 1);
    // A key that was never stored reads as the marker value and turns into 1, so outline dots are
    // shown by default.
    int outlineDots = readDefault("Outline Dots On", kDozWinAbsent);
    showOutlineDots_ = outlineDots == kDozWinAbsent ? 1 : outlineDots;
    showStitchDots_ = readDefault("Stitch Dots On", 1);
    showOutlines_ = readDefault("Show Outlines On", 1);
    showDesignRepeats_ = readDefault("Show Design Repeats On", 0);
    showSEITLaserBoxes_ = readDefault("Show SEIT Laser Boxes", 1);
    // The flag 0 keeps this read from writing the value straight back to the profile.
    setSequinValueDisplay(readDefault(kShowSequinValueKey, 2), 0);
}

// While handles are hidden automatically, or without workstation settings, the request is dropped
// and the window's own switch keeps its last value.
void DozWin::setShowHandles(int on) {
    PProfileWorkstationContext* w = dozWinWorkstation();
    if (w && !w->isAutoHideHandles()) showHandles_ = on;
}

int DozWin::areHandlesShown() { return toolOrOwnSwitch(showHandles_); }

int DozWin::canShowActiveGroup() { return toolOrOwnSwitch(showActiveGroup_); }

// With automatic hiding on, the current tool decides and the window's switch is ignored; without a
// tool the answer is 0. With it off, the window's switch is returned.
int DozWin::toolOrOwnSwitch(int own) {
    PProfileWorkstationContext* w = dozWinWorkstation();
    if (!w) return 0;
    if (w->isAutoHideHandles()) {
        IToolApp* app = getToolApp();
        PTool* tool = app ? app->getCurrentTool() : nullptr;
        return tool ? tool->needsVisibleHandles() : 0;
    }
    return own;
}

// Only sends the request, with 0 asking to hide and any other state asking to show. artworkHidden_
// is not changed in this method.
int DozWin::toggleArtworkVisibility() {
    if (PDesign* d = designAsPDesign()) d->notify(UnifiedUpdateMsg(UUM_ArtworkHidden, artworkHidden_ == 0 ? 1 : 0));
    return 0;
}

// Changes the design's filter, so the setting is not limited to this window's canvas, then records
// the state and repaints.
void DozWin::setArtworkHidden(int hidden) {
    if (PDesign* d = designAsPDesign()) {
        if (hidden)
            d->getFilterMap().turnTypeOff(PFilterMap::kArtworkType);
        else
            d->getFilterMap().turnTypeOn(PFilterMap::kArtworkType);
    }
    artworkHidden_ = hidden;
    repaint(1);
}

// Records the state and passes it on with this window as the sender; the filter and the canvas are
// left to setArtworkHidden.
void DozWin::setArtworkHiddenAndNotify(int hidden) {
    artworkHidden_ = hidden;
    if (PDesign* d = designAsPDesign()) d->notify(this, UnifiedUpdateMsg(UUM_ArtworkHidden, hidden));
}

namespace {
// Null when the console application, the user context or the preferences are absent. The three
// unit methods below then all answer 1.
PUnitPreferences* unitPreferences() {
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    return user ? user->getUnitPreferences() : nullptr;
}
}  // namespace

int DozWin::getDensityUnitMode() {
    PUnitPreferences* units = unitPreferences();
    return units ? units->getDensityUnits() : 1;
}

int DozWin::getLengthUnitMode() {
    PUnitPreferences* units = unitPreferences();
    return units ? (units->isMetric() ? PUnitPreferences::kMillimetres : PUnitPreferences::kInches) : 1;
}

int DozWin::getThirdUnitMode() {
    PUnitPreferences* units = unitPreferences();
    return units ? units->getEmbroideryUnits() : 1;
}

void DozWin::setSequenceView(ISequenceView* pane) {
    // The old pane's window is destroyed before the pointer to it is replaced. The destructor
    // passes null to get rid of the pane.
    if (sequenceView_ && sequenceView_.get() != pane) sequenceView_->destroyWindow();
    sequenceView_.reset(pane);
}

void DozWin::setActiveStitchClient(StitchClientEditContext* context, const PHashablePointer<StitchClientBase>& client,
                                   int index) {
    editContext_.reset(context);
    activeClient_ = client;
    activeClientIndex_ = index;
}

// Collects the view state that applyOutlineInfo puts back. A value added to one of the two must be
// added to the other, or it is lost on the way.
void DozWin::fillOutlineInfo(OutlineInfo& info) {
    info.background = getCanvas() ? getCanvas()->getBackground() : getBackground();
    info.rulerOrigin = getRulerOrigin();
    info.xDensity = getXDensity();
    info.yDensity = getYDensity();
    info.gridStyle = getGridStyle();
    info.snap = isSnapOn();
    info.snapToCenter = isSnapToCenter();
    info.xSubdivisions = getXSubdivisions();
    info.ySubdivisions = getYSubdivisions();
    info.gridMainColor = getGridMainColor().getColorRef();
    info.gridSubdividerColor = getGridSubdividerColor().getColorRef();
    // The lists are emptied first, so that filling the same object twice does not double the
    // guides.
    info.vertGuides = PList<double>();
    info.horzGuides = PList<double>();
    for (int i = 0; i < getVerticalGuides().length(); ++i) info.vertGuides.add(getVerticalGuides()[i]);
    for (int i = 0; i < getHorizontalGuides().length(); ++i) info.horzGuides.add(getHorizontalGuides()[i]);
    info.trim = isTrimOn();
    info.dots = showDots_;
    info.beads = showBeads_;
    info.handles = 1;
    info.stitches = showStitches_;
    info.gridOn = isGridOn();
    info.reserved = 0;
    info.outlines = showOutlines_;
    info.designRepeats = showDesignRepeats_;
}

// The show switches are set with a store flag of 0, so the view kept with a design does not
// overwrite the user's saved defaults.
void DozWin::applyOutlineInfo(const OutlineInfo& info) {
    if (getCanvas()) getCanvas()->setBackground(info.background);
    setRulerOrigin(info.rulerOrigin);
    setXDensity(info.xDensity, 0);
    setYDensity(info.yDensity, 0);
    setGridOn(info.gridOn, 0);
    setGridStyle(info.gridStyle, 0);
    setSnapOn(info.snap, 0);
    setSnapToCenter(info.snapToCenter, 0);
    setXSubdivisions(info.xSubdivisions, 0);
    setYSubdivisions(info.ySubdivisions, 0);
    setGridMainColor(GColor(static_cast<COLORREF>(info.gridMainColor)), 0);
    setGridSubdividerColor(GColor(static_cast<COLORREF>(info.gridSubdividerColor)), 0);
    // The guides become the file's, kept sorted by the frame's lists.
    clearGuides();
    for (int i = 0; i < info.vertGuides.length(); ++i) addVerticalGuide(info.vertGuides[i]);
    for (int i = 0; i < info.horzGuides.length(); ++i) addHorizontalGuide(info.horzGuides[i]);
    setTrimOn(info.trim, 0);
    setShowDots(info.dots, 0);
    setShowBeads(info.beads, 0);
    setShowHandles(info.handles);
    setShowStitches(info.stitches, 0);
    setShowOutlines(info.outlines, 0);
    setShowDesignRepeats(info.designRepeats, 0);
    // The show setters do not touch the ribbon, so its checks are brought up to date once, after
    // the last of them.
    updateRibbonChecks();
}

// ---- closing ----

namespace {
constexpr int kModifiedText = 101, kNoAdvancedOutlineText = 2302, kNoStitchText = 2303;
constexpr int kCancel = 1, kYes = 2;

// The extension of the file name with its dot ("" without one), and the
// name without it.
std::string extensionOf(const std::string& path, std::string& stem) {
    // A dot before the last slash belongs to a folder: "v1.2/plan" has no extension and is its own
    // stem. For "a.b.tvx" the last dot counts, giving ".tvx" and "a.b".
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        stem = path;
        return "";
    }
    stem = path.substr(0, dot);
    return path.substr(dot);
}
}  // namespace

// Returns 1 when the window may close and 0 when it must stay. The steps that can refuse come
// first, so a cancelled close leaves the tool and the selection untouched; after the last question
// the method only takes things down.
int DozWin::canClose() {
    // The print job reads the design until it ends.
    if (isWindowPrinting(this)) return 0;
    PCommandLog* log = getCommandLog();
    PDesign* d = designAsPDesign();
    bool modified = log && log->isModifiedSinceSave();
    // Embedded objects are work too; a changed backdrop alone still asks.
    auto* ole = dynamic_cast<POleWin*>(getCanvas());
    // A modified log alone does not ask: a design without segments or embedded objects closes
    // without a question unless the backdrop has changed.
    const bool holdsWork = (d && d->numSegs() > 0) || (ole && ole->getSiteCount() > 0);
    const bool backdropChanged = getBackdrop() && getBackdrop()->isModified();
    if ((modified && holdsWork) || backdropChanged) {
        int answer = PMBYesNoCancel(this, 4, 1).execute(appTitle(), dozWinText(kModifiedText));
        if (answer == kCancel) return 0;
        if (answer == kYes) {
            // A missing hook or a failed save keeps the window open, so the work is not lost.
            auto& save = outlineSeams().saveDesignWindow;
            if (!save || save(this) != 0) return 0;
        }
    }
    std::string stem;
    // Compared as written: ".TVX" is another extension.
    std::string ext = extensionOf(getFileName().str(), stem);
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    // The second question is about the file format and comes even after a successful save. It
    // needs the user's setting, a change since the last full save, and an extension other than the
    // two named. A name without an extension passes this test as well.
    if (user && user->getAskSaveAsTvx() && log && log->isModifiedSinceFullSave() && ext != ".tvx" && ext != ".las") {
        bool outlineOnly = ext == ".ped" || ext == ".doz" || ext == ".tvo";
        PString message = dozWinText(outlineOnly ? kNoStitchText : kNoAdvancedOutlineText);
        // The answer starts as cancel, so a dialog that ends without writing a result keeps the
        // window open.
        int dontAsk = 0, answer = kCancel;
        PAskOnceDlg ask(this, appTitle(), message, getApp());
        ask.setResultTargets(&answer, &dontAsk);
        ask.execute();
        // The choice not to be asked again is kept for yes and no, but not when the user cancels.
        if (answer != kCancel) user->setAskSaveAsTvx(dontAsk ? 0 : 1);
        if (answer == kCancel) return 0;
        if (answer == kYes) {
            auto& saveAs = outlineSeams().saveDesignWindowAsTvx;
            if (!saveAs || saveAs(this, stem.c_str()) != 0) return 0;
        }
    }
    // A drawing linked to this window closes with it.
    if (PAppInterface* owner = getApp())
        if (auto* main = dynamic_cast<IOutlineMainWindow*>(owner->getMainWindow())) main->closeIfLinked(this);
    // A path half entered in this window goes with it.
    if (outlineSeams().abandonPunchEntry) outlineSeams().abandonPunchEntry();
    releaseSharedState();
    for (int field = 0; field <= kDozWinSnapField; ++field) statusln("", field);
    IToolApp* app = getToolApp();
    // The default tool takes over before the owned one is freed, and the application is then made
    // to forget it, because the hand-over itself leaves it as the previous tool.
    if (ownedTool_ && app && app->getCurrentTool() == ownedTool_.get()) {
        PTool* fallback = app->getDefaultTool();
        app->setCurrentTool(fallback);
    }
    if (ownedTool_ && app) app->forgetTool(ownedTool_.get());
    ownedTool_.reset();
    // The measure knows its selection by address, so it must go before the selection is freed.
    forgetDozWinMeasure();
    selection_.reset();
    savedSelection_.reset();
    if (deleteFileOnClose_) std::remove(getFileName().c_str());
    return 1;
}

// ---- the rest ----

void DozWin::setOwnedTool(PTool* tool) {
    // Handing in the tool already owned changes nothing; going on would retire the very tool that
    // is being set.
    if (ownedTool_.get() == tool) return;
    retireOwnedTool();
    ownedTool_.reset(tool);
}
