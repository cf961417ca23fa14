/*
 * Turns the outcome of automatic sequencing into one composite command, built here but not
 * executed. autoSequenceSelection puts the selected path segments into a contour tree and runs the
 * sequencer, which reports to SeqCmdDestination: a reported element only gets a rank, and the
 * first follow-up call turns the ranks into an order for the whole design. Follow-up calls append
 * their steps to the same composite. Building already gives the window a new selection, so
 * selection pointers are read again once the order is applied, and steps that need a selection
 * keep a copy.
 */
#include "editcmds/AutoSequence.h"
#include "althrom/ThreadPalette.h"
#include "corvane/IOutlineWin.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/EditWindow.h"
#include "editcmds/PAutoStartStopCmd.h"
#include "editcmds/PAutoTrimAndLockStitchCmd.h"
#include "editcmds/StateCmds.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/GlobalLabels.h"
#include "tamsic/tamsic.h"
#include <algorithm>
#include <utility>

namespace {

IOutlineWin* seqOutline(IDesignWin* window) { return window ? window->getOutlineWin() : nullptr; }

// The borders count as inside, and top is the larger y.
int pointInFrame(const DPoint& p, const DRect& r) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top ? 1 : 0;
}

// 2 when the inner rectangle lies wholly in the outer one, else 0.
int rectInFrame(const DRect& inner, const DRect& outer) {
    // Shared edges are allowed, so a rectangle lies wholly in an equal one.
    return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
                   inner.top <= outer.top
               ? 2
               : 0;
}

// A follow-up step that works on its own copy of the selection (and the
// lock-stitch style it names), since the selection reset before it hands
// the window a new selection and frees the one the sequencing began with.
class SeqSelectionStep : public PBaseCmd {
public:
    SeqSelectionStep(IDesignWin* window, const PSelection* selection)
        : PBaseCmd(window), selection_(selection ? std::make_unique<PSelection>(*selection) : nullptr) {}
    PSelection* selection() { return selection_.get(); }
    PSetBag* style() { return &style_; }
    // The calls below go straight to the inner command, so a step joins a composite only once
    // hasInner answers true.
    void setInner(PCommand* inner) { inner_.reset(inner); }
    bool hasInner() const { return inner_ != nullptr; }

    int execute() override { return inner_->execute(); }
    int undo() override { return inner_->undo(); }
    int canUndo() override { return inner_->canUndo(); }
    int canPreserveStcEdits() override { return inner_->canPreserveStcEdits(); }
    int canLog() override { return inner_->canLog(); }
    int getStcEditWarningType() override { return inner_->getStcEditWarningType(); }

private:
    // Declared before inner_ and so destroyed after it: the inner command is made from pointers to
    // this selection and to style_, which must live as long as it does.
    std::unique_ptr<PSelection> selection_;
    PSetBag style_;
    std::unique_ptr<PCommand> inner_;
};

// Gives the window its current selection again, so that whatever shows the
// selected segments' settings (the settings ribbon) takes them afresh after
// the steps between replaced them: one at each end of the composite, the
// first acting on undo (undone last), the last on execute.
class SeqRefreshSelectionStep : public PBaseCmd {
public:
    SeqRefreshSelectionStep(IDesignWin* window, bool onExecute)
        : PBaseCmd(window), window_(window), onExecute_(onExecute) {}
    int execute() override { return onExecute_ ? refresh() : 1; }
    int undo() override { return onExecute_ ? 1 : refresh(); }
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    int canPreserveStcEdits() override { return 1; }

private:
    // Hands over a copy, since the window is to get a new selection object with the same segments.
    // Answers 1 even without a window or a selection, as there is then nothing to show afresh.
    int refresh() {
        IOutlineWin* outline = seqOutline(window_);
        PSelection* current = outline ? outline->getSelection(1) : nullptr;
        if (current) outline->setSelection(new PSelection(*current), 1);
        return 1;
    }
    IDesignWin* window_;  // not owned
    bool onExecute_;
};

}  // namespace

// ---- elements ----

PADCTSegElement::PADCTSegElement() = default;

PADCTSegElement::PADCTSegElement(GenericSegment* segment, const ThreadPalette& palette)
    : segment_(segment), typeCode_(8) {
    // Needles count from 1 and palette entries from 0: needle 3 takes entry 2. A needle below 1 or
    // beyond the palette's length gets colour 0.
    const int needle = segment->getVirtualNeedle();
    ColourInfo info;
    const COLORREF colour = needle >= 1 && needle <= palette.length() ? palette[needle - 1].colour : 0;
    info.colour[0] = info.colour[1] = colour;
    info.present[0] = info.present[1] = 1;
    setColourInfo(info);
    DPoint min, max;
    segment->getMinMax(min, max);
    // The larger y goes in as top; pointInFrame and rectInFrame rely on this orientation.
    frame_ = DRect{min.x, max.y, max.x, min.y};
    centre_ = DPoint((min.x + max.x) / 2, (min.y + max.y) / 2);
}

PADCTSegElement::~PADCTSegElement() = default;

EncodeDistance PADCTSegElement::getDistance(const PADCTElement& other) const {
    EncodeDistance d;
    // Measured from centre to centre, not as the gap between outlines, so two overlapping frames
    // can still have a distance well above 0.
    d.distance = centre_.distance(other.getBoundingRect().centre());
    return d;
}

double PADCTSegElement::getDistance(const DPoint& point) const { return centre_.distance(point); }

int PADCTSegElement::isInside(const PADCTElement& other) const {
    return rectInFrame(other.getBoundingRect(), frame_) == 2 ? 1 : 0;
}

int PADCTSegElement::isInside(const DPoint& point) const { return pointInFrame(point, frame_); }

// ---- destination ----

SeqCmdDestination::SeqCmdDestination(IDesignWin* window, PMetaCmd* composite, PADContext& context)
    : window_(window), composite_(composite) {
    // For other sequence types selection_ stays null until applyOrder reads it from the window.
    if (context.sequenceType == 0)
        if (IOutlineWin* outline = seqOutline(window)) selection_ = outline->getSelection(0);
    PDesign* design = window ? window->getDesign() : nullptr;
    const int n = design ? design->numSegs() : 0;
    // -1 marks a segment not reported yet. The new order starts as the identity, so that places
    // outside the reported range keep their segment, and lowest_ starts at n so that the first
    // report lowers it.
    position_.assign(static_cast<size_t>(n), -1);
    newOrder_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) newOrder_[static_cast<size_t>(i)] = i;
    lowest_ = n;
}

SeqCmdDestination::~SeqCmdDestination() = default;

void SeqCmdDestination::onElement(PADCTElement& element) {
    if (element.getClassType() != 1 || applied_) return;
    auto* e = dynamic_cast<PADCTSegElement*>(&element);
    GenericSegment* segment = e ? e->getSegment() : nullptr;
    PDesign* design = window_ ? window_->getDesign() : nullptr;
    if (!segment || !design) return;
    // The design's own answer: a segment that left the design has none.
    const int i = design->getSegmentIndex(segment);
    // The first report of a segment wins. count_ moves only for accepted segments, so the ranks
    // run from 0 without gaps, which applyOrder needs to fill its places.
    if (i < 0 || i >= static_cast<int>(position_.size()) || position_[static_cast<size_t>(i)] != -1) return;
    lowest_ = std::min(lowest_, i);
    highest_ = std::max(highest_, i);
    position_[static_cast<size_t>(i)] = count_++;
}

void SeqCmdDestination::refreshSelection() {
    IOutlineWin* outline = seqOutline(window_);
    selection_ = outline ? outline->getSelection(0) : nullptr;
}

void SeqCmdDestination::applyOrder() {
    if (highest_ < 0 || applied_) {
        refreshSelection();
        return;
    }
    // Set before the order is built, so that the ranks are used once: later calls only read the
    // selection again, and onElement ignores further reports.
    applied_ = 1;
    // Reported segments take the last count_ places of the range lowest_ to highest_, in reported
    // order; the others in the range move ahead of them and keep their relative order. With 6
    // segments and reports 4, then 1, the range is 1 to 4 and first is 4 + 1 - 2 = 3. Segment 4
    // goes to place 3, segment 1 to place 4, and segments 2 and 3 to places 1 and 2: the order is
    // 0 2 3 4 1 5.
    const int first = highest_ + 1 - count_;
    int nextFree = lowest_;
    PList<GenericSegment*> moved;
    PDesign* design = window_->getDesign();
    for (int i = 0; i < static_cast<int>(position_.size()); ++i) {
        const int reported = position_[static_cast<size_t>(i)];
        int place;
        if (reported >= 0)
            place = first + reported;
        else if (i >= lowest_ && i <= highest_)
            place = nextFree++;
        else
            continue;
        newOrder_[static_cast<size_t>(place)] = i;
        // Unreported segments within the range are selected too, since their places can change as
        // well.
        moved.add(design->segment(i));
    }
    if (!ResequenceInstrCmd::isPermutation(newOrder_)) return;
    composite_->addCommand(PHandle<PCommand>(new ResequenceInstrCmd(window_, newOrder_)));
    if (IOutlineWin* outline = seqOutline(window_)) {
        // The window's selection changes now, while the composite is still being built, and
        // selection_ must follow it to the new object.
        outline->setSelection(new PSelection(moved), 1);
        selection_ = outline->getSelection(0);
    }
}

int SeqCmdDestination::onSelectionReset() {
    applyOrder();
    if (selection_) composite_->addCommand(PHandle<PCommand>(new ResetSelectionCmd(window_, *selection_, 1)));
    return 1;
}

void SeqCmdDestination::onStartStop() {
    applyOrder();
    auto step = std::make_unique<SeqSelectionStep>(window_, selection_);
    // The inner command is made from the step's own copy, so the step has to exist first. If none
    // comes back, the step is dropped and the composite stays as it was.
    step->setInner(createAutoStartStopCmd(window_, step->selection(), 0));
    if (step->hasInner()) composite_->addCommand(PHandle<PCommand>(step.release()));
}

void SeqCmdDestination::onTrimsAndLockStitches(PADContext& context) {
    applyOrder();
    auto step = std::make_unique<SeqSelectionStep>(window_, selection_);
    // The style must be in the bag before the inner command is made, since that command is given
    // pointers to the bag.
    step->style()->add(makeGlobalSetting(&gLockStitchStart, context.lockStitchStyle));
    step->setInner(createAutoTrimAndLockStitchCmd(window_, step->selection(), context.trimType, context.trimDistance,
                                                  context.lockStitchType, step->style(), step->style(), 0));
    if (step->hasInner()) composite_->addCommand(PHandle<PCommand>(step.release()));
}

LocalDozWinReporter::~LocalDozWinReporter() = default;

// ---- the order command ----

ResequenceInstrCmd::ResequenceInstrCmd(IDesignWin* window, const PList<int>& newOrder)
    : PBaseCmd(window), window_(window) {
    for (int v : newOrder) newOrder_.push_back(v);
}

ResequenceInstrCmd::ResequenceInstrCmd(IDesignWin* window, std::vector<int> newOrder)
    : PBaseCmd(window), window_(window), newOrder_(std::move(newOrder)) {}

ResequenceInstrCmd::~ResequenceInstrCmd() { window_ = nullptr; }

// With n entries, all in range and none repeated, none can be missing either: 0 2 2 fails at the
// second 2.
bool ResequenceInstrCmd::isPermutation(const std::vector<int>& order) {
    const int n = static_cast<int>(order.size());
    std::vector<char> seen(static_cast<size_t>(n), 0);
    for (int v : order) {
        if (v < 0 || v >= n || seen[static_cast<size_t>(v)]) return false;
        seen[static_cast<size_t>(v)] = 1;
    }
    return true;
}

int ResequenceInstrCmd::reorder(const std::vector<int>& keys) {
    PDesign* design = window_ ? window_->getDesign() : nullptr;
    // Checked at each run, not at construction, because the design's segment count may have
    // changed since. A mismatch returns before the design is touched.
    if (!design || !isPermutation(newOrder_) || design->numSegs() != static_cast<int>(newOrder_.size())) return 0;
    design->reseqSegs(keys);
    window_->repaint(1);
    if (DozWin* outline = editcmds::outlineLayer(window_)) outline->initSequenceView();
    return 1;
}

int ResequenceInstrCmd::execute() {
    // The design takes a key per segment: the segment at order[p] gets key p.
    std::vector<int> keys(newOrder_.size(), 0);
    // The keys are the inverse of the order: 0 2 3 4 1 5 gives 0 4 1 2 3 5. The test keeps the
    // indices in range; for any other order the keys stay zero and reorder refuses to run.
    if (isPermutation(newOrder_))
        for (size_t p = 0; p < newOrder_.size(); ++p) keys[static_cast<size_t>(newOrder_[p])] = static_cast<int>(p);
    return reorder(keys);
}

int ResequenceInstrCmd::undo() {
    // The segment now at p goes back to order[p]: the order itself as keys.
    return reorder(newOrder_);
}

// ---- entry points ----

PMetaCmd* autoSequenceSelection(PADContext& context, IDesignWin* window) {
    IOutlineWin* outline = seqOutline(window);
    PSelection* selection = outline ? outline->getSelection(0) : nullptr;
    PDesign* design = window ? window->getDesign() : nullptr;
    if (!selection || !design) return nullptr;
    const ThreadPalette& palette = design->getPalette();
    PADCTree tree;
    // Entries that are null, not path segments or no longer in the design get no element, and so
    // no rank.
    for (GenericSegment* s : selection->getSegments())
        if (s && s->isPathSeg() && design->getSegmentIndex(s) >= 0) tree.insert(new PADCTSegElement(s, palette));
    auto* composite = new PMetaCmd(window);
    LocalDozWinReporter reporter;
    // Sequencing may give the window a new selection through this object, so the selection pointer
    // read above must not be used after it.
    SeqCmdDestination destination(window, composite, context);
    AutoSequencing(tree, context, destination, reporter, nullptr);
    // Start/stop points, trims and locks replace the clients' settings.
    if (composite->getCommandCount() > 2) {
        // The order and one selection reset make two commands, so after a single reset a third
        // means that a start/stop or trim step was added.
        composite->insertCommand(PHandle<PCommand>(new SeqRefreshSelectionStep(window, false)), 0);
        composite->addCommand(PHandle<PCommand>(new SeqRefreshSelectionStep(window, true)));
    }
    return composite;
}

// The four options are written into the caller's context and remain there after the call.
PMetaCmd* autoSequenceWithDefaults(PADContext& context, IDesignWin* window) {
    context.sequenceType = 2;
    context.trimType = 0;
    context.lockStitchType = 0;
    context.autoStartStop = 0;
    return autoSequenceSelection(context, window);
}
