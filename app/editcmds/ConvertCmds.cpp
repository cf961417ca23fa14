/*
 * Runs the undoable commands that replace selected segments by converted ones. The first execute()
 * reads the selection, has each segment make its replacements, and gathers an insertion and a
 * deletion in composite_; later calls just replay that composite, so the same new segments come
 * back. The replacements are first collected with their design indexes and only then turned into
 * insertion ranges, because those indexes must all refer to the unchanged design. executedOnce_
 * separates planning from replaying and is set only on paths that have run the composite.
 * PSequinToArtworkCmd plans in its own way but shares the placing and replacing steps.
 */
#include "editcmds/ConvertCmds.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/GroupConvertCmds.h"
#include "fosmere/PSelection.h"
#include "fosmere/SegConvert.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "ostrane/PercentDone.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/PFStyle.h"
#include <algorithm>
#include <vector>

namespace {

constexpr int kAnalyzingText = 3983;
constexpr int kConvertingText = 3982;
// Targets after which the user goes on editing the new stitch type.
constexpr int kComplexFillChainTargets[] = {kConvComplexFill, kConvSequinFill, kConvLaserFill};

// What one old segment became, with its design index before any change.
struct ConvertCmdsReplacement {
    // Refers to a segment of the design, which stays there until the composite runs the deletion.
    GenericSegment* old = nullptr;
    int designIndex = 0;
    PList<GenericSegment*> made;
};

// The insertion ranges and the new-segment list for the replacements: each
// old segment's new segments go directly after it, so that they stand in
// its place once the old segments are deleted. The ranges are worked out
// in design order whatever order the user selected in: a range's index
// counts the segments that earlier ranges inserted before it. Fresh
// replacements go after everything, at the end of the design.
void placeReplacements(std::vector<ConvertCmdsReplacement>& inPlace, std::vector<ConvertCmdsReplacement>& atEnd,
                       int designCount, std::list<AddSegListCmd::SegmentRange>& ranges,
                       PList<GenericSegment*>& newSegments) {
    // The offset below is a running sum and is right only when the replacements come in ascending
    // design order.
    std::stable_sort(
        inPlace.begin(), inPlace.end(),
        [](const ConvertCmdsReplacement& a, const ConvertCmdsReplacement& b) { return a.designIndex < b.designIndex; });
    int offset = 0;
    for (const ConvertCmdsReplacement& r : inPlace) {
        const int first = newSegments.length();
        const int count = r.made.length();
        for (GenericSegment* s : r.made) newSegments.add(s);
        // If segment 2 became three segments and segment 5 became one, the ranges are {3, 0, 2}
        // and {9, 3, 3}: the second index is 5, plus the 3 inserted before it, plus 1 to stand
        // after the old segment. The last two numbers are inclusive positions in newSegments.
        ranges.push_back({r.designIndex + offset + 1, first, first + count - 1});
        offset += count;
    }
    for (const ConvertCmdsReplacement& r : atEnd) {
        const int first = newSegments.length();
        for (GenericSegment* s : r.made) newSegments.add(s);
        // By now first equals the number of new segments already placed, so designCount + first is
        // the end of the grown design. With 10 segments and 4 placed before, the index is 14.
        ranges.push_back({designCount + first, first, first + r.made.length() - 1});
    }
}

// Appends the insertion and the deletion to the composite and runs it; the
// new segments become the selection.
void replaceThroughComposite(IDesignWin* window, PMetaCmd& composite,
                             const std::list<AddSegListCmd::SegmentRange>& ranges,
                             const PList<GenericSegment*>& newSegments, const PList<GenericSegment*>& oldSegments,
                             int deferGeneration) {
    // The insertion is added ahead of the deletion because the range indexes count the old
    // segments as still present.
    if (!newSegments.isEmpty())
        composite.addCommand(PHandle<PCommand>(new AddSegListCmd(window, ranges, newSegments, deferGeneration)));
    if (!oldSegments.isEmpty())
        composite.addCommand(PHandle<PCommand>(new PDeleteGroupCmd(window, PSelection(oldSegments, 0))));
    composite.execute();
    if (!newSegments.isEmpty())
        if (IOutlineWin* outline = window->getOutlineWin()) outline->setSelection(new PSelection(newSegments, 0), 1);
}

// The percent-done steps of one pass over n segments.
class ConvertProgress {
public:
    // For n = 0 the step is 100, which avoids a division by zero. With n = 4 the step is 25, and
    // advance(1) shows 50.
    explicit ConvertProgress(int n) : valid_(isValidStatusLine()), step_(n > 0 ? 100.0 / n : 100.0) {}
    // A copy would clear the display when it was destroyed, while the pass was still running.
    ConvertProgress(const ConvertProgress&) = delete;
    ConvertProgress& operator=(const ConvertProgress&) = delete;
    // The display goes when the pass ends, however it ends.
    ~ConvertProgress() {
        if (valid_) clearPercentDone();
    }
    void start(const PString& text) const {
        if (valid_) showPercentDone(0, text.c_str());
    }
    void advance(int i) const {
        if (valid_) showPercentDone(static_cast<int>((i + 1) * step_));
    }

private:
    int valid_;
    double step_;
};

// Where the path segment before the given one stopped: its clients asked
// from the last to the first, the first answer wins.
bool stopPointBefore(PDesign* design, GenericSegment* segment, DPoint& stop) {
    if (!design) return false;
    const int index = design->getSegmentIndex(segment);
    // Only the segment directly before counts; if it is not a path there is no stop point, and the
    // search goes no further back. An index of 0 or a segment not found gives none either.
    auto* before = index >= 1 ? dynamic_cast<PathSeg*>(design->segment(index - 1)) : nullptr;
    if (!before) return false;
    auto path = before->getStitchClientPath();
    if (!path) return false;
    const auto& clients = before->getStitchClients();
    for (int i = clients.length() - 1; i >= 0; --i) {
        DPoint point;
        StitchClientQuery_GetStop query(point);
        if (clients[i]->query(query) == 0) {
            stop = point;
            return true;
        }
    }
    return false;
}

// The list holds plain pointers that the receiver must free, so each list filled by
// getConversionList has to pass through here.
void deleteOptions(PList<PConversionOption*>& options) {
    for (PConversionOption* o : options) delete o;
    options.clear();
}

// Edited connection stitches count as well as edited stitches of the segments themselves. Without
// a design or a selection the answer is false.
bool selectionModified(IDesignWin* window, PSelection* selection) {
    UnifiedDesign* design = window->getUnifiedDesign();
    if (!design || !selection) return false;
    if (design->isConnectionStitchesModified(*selection)) return true;
    for (GenericSegment* s : selection->getSegments())
        if (s && design->isSegmentStitchesModified(design->getSegmentIndex(s))) return true;
    return false;
}

}  // namespace

// Nothing is read from the window yet: the selection that counts is the one present at the first
// execute().
PConvertCmd::PConvertCmd(IDesignWin* window, uint16_t code, PHandle<PFEffect> effect)
    : PBaseCmd(window),
      window_(window),
      conversionCode_(code),
      composite_(std::make_unique<PMetaCmd>(window)),
      effect_(std::move(effect)) {}

PConvertCmd::~PConvertCmd() = default;

// The segments become the window's selection and the status line shows them.
void PConvertCmd::showSelected(const PList<GenericSegment*>& segments) {
    auto* outline = dynamic_cast<DozWin*>(window_);
    // An empty list leaves the current selection alone. That is the case on undo and redo after
    // the lettering and same-type paths, which fill neither segment list.
    if (!outline || segments.isEmpty()) return;
    outline->setSelection(new PSelection(segments, 0), 1);
    outline->showSelectionSize();
}

int PConvertCmd::execute() {
    // On redo the composite already holds the commands and the converted segments. Converting
    // again would create different segments from those that undo() and the stored lists refer to.
    if (executedOnce_) {
        const int done = composite_->execute();
        showSelected(newSegments_);
        return done;
    }
    auto* outline = dynamic_cast<DozWin*>(window_);
    if (!outline || !effect_.get()) return 0;
    PSelection* selection = outline->getSelection(0);
    const int sourceId = conversionSourceId(conversionCode_);
    const int targetId = conversionTargetId(conversionCode_);
    const PConversionOption source = gSegConvert.getOption(sourceId);
    const PConversionOption target = gSegConvert.getOption(targetId);

    // Lettering is converted segment by segment in place.
    if (targetId == kConvTextToSegments || (sourceId == kConvLettering && targetId == kConvStitchSegments)) {
        if (selection) {
            composite_->addCommand(PHandle<PCommand>(new PGroupConvertCmd(window_, *selection, target)));
            composite_->execute();
            // Set only once the composite holds a command; without a selection the flag stays
            // clear and undo() does nothing.
            executedOnce_ = 1;
        }
        return 1;
    }
    if (!selection) return 0;

    PWaitCursor wait(outline);
    const int n = selection->getNumSegments();
    ConvertProgress progress(n);
    progress.start(getStringResManager()->get(kAnalyzingText));
    bool allSame = true;
    // One segment that would change type is enough to end the scan. Null entries count as
    // unchanged.
    for (int i = 0; i < n && allSame; ++i) {
        GenericSegment* s = selection->getSegment(i);
        if (s && !s->isConvertToSame(target))
            allSame = false;
        else
            progress.advance(i);
    }

    // Every segment already has the target type, so none is replaced; only the settings are
    // changed, through one command for the whole selection.
    if (allSame) {
        PList<PSetting*> present;
        for (int i = 0; i < n; ++i) {
            if (GenericSegment* s = selection->getSegment(i)) s->getAllSettingList(present);
            progress.advance(i);
        }
        PCommand* command = nullptr;
        if (const auto& make = outlineSeams().makeSetMultiCmd) {
            // With an empty effect the user's style supplies the settings. If that style cannot be
            // loaded, command stays null and the composite runs without it.
            if (effect_->length() == 0) {
                PFStyle style;
                UnifiedDesign* design = window_->getUnifiedDesign();
                if (design && PFStyle::loadStyle(design->getUserStyleId(), style) >= 0)
                    command = make(outline, style, present, true);
            } else {
                command = make(outline, PSetBag(*effect_.get()), present, true);
            }
        }
        if (command) composite_->addCommand(PHandle<PCommand>(command));
        composite_->execute();
        executedOnce_ = 1;
        return 1;
    }

    progress.start(getStringResManager()->getFormatMsg(kConvertingText, source.getName(), target.getName()));
    PDesign* design = outline->currentDesign();
    UnifiedDesign* unified = window_->getUnifiedDesign();
    const bool presets = unified && !unified->getAssignedEffects().isEmpty();
    std::vector<ConvertCmdsReplacement> inPlace, atEnd;
    PList<GenericSegment*> oldSegments;
    PList<GColor> colours;
    for (int i = 0; i < n; ++i) {
        GenericSegment* s = selection->getSegment(i);
        PList<PConversionOption*> options;
        bool offers = false;
        // The first option must be the source type and the target must be among the later ones. In
        // a mixed selection, segments of other types are thus passed over and stay in the design.
        if (s && s->getConversionList(options) == 0 && !options.isEmpty() && options[0]->getId() == source.getId())
            for (int k = 1; k < options.length() && !offers; ++k) offers = options[k]->getId() == target.getId();
        // Freed before the result is tested, so the path that skips the segment does not leak the
        // options.
        deleteOptions(options);
        if (!offers) {
            progress.advance(i);
            continue;
        }
        // data keeps a pointer to this variable, so it must live until doConversion has returned.
        // Without a preceding stop point, data.stopPoint is not set here.
        DPoint stop;
        GenericSegment::ConversionData data;
        if (stopPointBefore(design, s, stop)) data.stopPoint = &stop;
        if (auto* stitches = dynamic_cast<PStitchSeg*>(s)) {
            stitches->setConvScale(outline->getUnitScale());
            stitches->setConvDesign(outline->getGenericSegDesign());
        }
        PList<GenericSegment*> made = s->doConversion(target, data);
        // A segment that yields nothing is not entered in oldSegments; otherwise it would be
        // deleted with nothing in its place.
        if (made.isEmpty()) {
            progress.advance(i);
            continue;
        }
        // Runs before the settings are applied and receives the composite, so any command it adds
        // there precedes the insertion and the deletion.
        outline->transferArtworkProperties(s, made, colours, composite_.get());
        // The user's style goes on first and the effect after it, so that the effect's settings
        // prevail where both set the same one.
        if (presets) {
            PFStyle style;
            if (PFStyle::loadStyle(unified->getUserStyleId(), style) >= 0)
                for (GenericSegment* m : made) m->setAllSettings(style.getSettings());
            for (GenericSegment* m : made) m->setAllSettings(PSetBag(*effect_.get()).getSettings());
        }
        auto* path = dynamic_cast<PathSeg*>(s);
        // The index is taken while the design is still unchanged, as placeReplacements expects.
        // Fresh artwork goes to atEnd, and everything else takes the place of its old segment.
        ConvertCmdsReplacement r{s, design ? design->getSegmentIndex(s) : s->getIndex(), made};
        (path && path->isFreshArtwork() ? atEnd : inPlace).push_back(std::move(r));
        oldSegments.add(s);
        progress.advance(i);
    }
    // With nothing converted the flag stays clear, so undo() has nothing to take back.
    if (inPlace.empty() && atEnd.empty() && oldSegments.isEmpty()) return 0;

    PList<GenericSegment*> newSegments;
    placeReplacements(inPlace, atEnd, design ? design->numSegs() : 0, ranges_, newSegments);
    replaceThroughComposite(window_, *composite_, ranges_, newSegments, oldSegments, 1);
    // Kept for later calls: redo selects the new segments and undo() the old ones.
    newSegments_ = newSegments;
    oldSegments_ = oldSegments;
    showSelected(newSegments_);

    // The tool changes only on the first run, since a redo returns near the top. After a satin
    // path the angle lines tool stands in when there is no tatami entry tool; the complex fill
    // tool needs exactly one new segment to go on with.
    if (IToolRegistry* tools = getToolRegistry()) {
        PTool* next = nullptr;
        if (targetId == kConvSatinPath)
            next = tools->getTatamiEntryTool() ? tools->getTatamiEntryTool() : tools->getTatamiAngleLinesTool();
        else if (std::find(std::begin(kComplexFillChainTargets), std::end(kComplexFillChainTargets), targetId) !=
                     std::end(kComplexFillChainTargets) &&
                 newSegments.length() == 1)
            next = tools->getComplexFillEntryTool();
        if (next)
            if (IToolApp* app = getToolApp()) app->setCurrentTool(next);
    }
    executedOnce_ = 1;
    return 1;
}

int PConvertCmd::undo() {
    if (!executedOnce_) return 0;
    // Undone before the selection is set, because the old segments must be back in the design
    // before they can be selected.
    const int done = composite_->undo();
    // The segments that were converted are back, selected, as the user left
    // them.
    showSelected(oldSegments_);
    return done;
}

// Answers 1 when nothing is selected, as there are then no stitch edits to lose.
int PConvertCmd::canPreserveStcEdits() {
    auto* outline = dynamic_cast<DozWin*>(window_);
    PSelection* selection = outline ? outline->getSelection(0) : nullptr;
    return selectionModified(window_, selection) ? 0 : 1;
}

int PConvertCmd::getStcEditWarningType() {
    auto* outline = dynamic_cast<DozWin*>(window_);
    PSelection* selection = outline ? outline->getSelection(0) : nullptr;
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    // The warning needs both design flags and a selection; if one of them is missing the answer is
    // 0.
    return selection && design && design->getSTOFlag() && design->getSegmentsSTO() ? 2 : 0;
}

PSequinToArtworkCmd::PSequinToArtworkCmd(IDesignWin* window, uint16_t code, PHandle<PFEffect> effect)
    : PConvertCmd(window, code, std::move(effect)) {}

// A redo replays the composite and leaves the selection to the commands in it. The first run
// accepts only the conversion from outline to artwork and returns 0 for other codes, before
// anything is changed.
int PSequinToArtworkCmd::execute() {
    if (executedOnce_) return composite_->execute();
    auto* outline = dynamic_cast<DozWin*>(window_);
    if (!outline) return 0;
    PSelection* selection = outline->getSelection(0);
    if (conversionSourceId(conversionCode_) != kConvOutline || conversionTargetId(conversionCode_) != kConvArtwork)
        return 0;
    if (!selection) return 0;
    PWaitCursor wait(outline);
    PDesign* design = outline->currentDesign();
    // Artwork made from sequins takes the place of its segment, so the list for the end of the
    // design stays empty.
    std::vector<ConvertCmdsReplacement> inPlace, none;
    PList<GenericSegment*> oldSegments;
    PList<GColor> colours;
    for (GenericSegment* s : selection->getSegments()) {
        auto* path = dynamic_cast<PathSeg*>(s);
        // Other segments in the selection are skipped and remain untouched, as are sequin segments
        // that yield no artwork.
        if (!path || !(path->isSequinSeg() || path->isComplexSequinSeg())) continue;
        PList<GenericSegment*> made = path->convertSequinToArtwork();
        if (made.isEmpty()) continue;
        outline->transferArtworkProperties(s, made, colours, composite_.get());
        inPlace.push_back({s, design ? design->getSegmentIndex(s) : s->getIndex(), made});
        oldSegments.add(s);
    }
    if (inPlace.empty()) return 0;
    PList<GenericSegment*> newSegments;
    placeReplacements(inPlace, none, design ? design->numSegs() : 0, ranges_, newSegments);
    // Unlike PConvertCmd::execute(), this passes 0 for deferGeneration.
    replaceThroughComposite(window_, *composite_, ranges_, newSegments, oldSegments, 0);
    executedOnce_ = 1;
    return 1;
}
