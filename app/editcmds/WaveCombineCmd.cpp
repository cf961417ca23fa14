/*
 * Combines selected artwork lines with a selected wave segment, whose stitch clients take the
 * lines as their waves. The first execution lists the selected path segments and picks the target;
 * later ones reuse that list. Execution resets the box forms, takes the other segments out of the
 * design, applies a wave action to each fitting client and regenerates. Mementos of boxes and
 * clients, kept in list order, let rollBack restore the design both for undo and for a combine
 * that fails halfway.
 */
#include "editcmds/WaveCombineCmd.h"
#include "editcmds/EditWindow.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"

namespace {

// The fill pattern type's choice that draws waves for the client's type
// (the complex fill's "Wave"; the sequin and rhinestone fills' first).
int waveFillPatternChoice(const StitchClientBase& client) {
    // A client without the setting gives -1, which matches no wave choice.
    const PSetting* s = client.getSetting(gFillPatternType);
    return s ? s->getSelectedInd() : -1;
}

// The first client alone decides whether the segment counts as drawing waves.
bool segmentDrawsWaves(const PathSeg& seg, int clientType, int waveChoice) {
    if (seg.getStitchClientType() != clientType) return false;
    const StitchClientBase* first = seg.getStitchClients()[0];
    return first && waveFillPatternChoice(*first) == waveChoice;
}

int isComplexWaveSeg(const PathSeg& seg) { return segmentDrawsWaves(seg, SCT_ComplexFill, 3) ? 1 : 0; }
int isComplexSequinWaveSeg(const PathSeg& seg) { return segmentDrawsWaves(seg, 23, 1) ? 1 : 0; }
int isRhinestoneWaveSeg(const PathSeg& seg) { return segmentDrawsWaves(seg, 29, 1) ? 1 : 0; }

// A null path gives an empty list and a count of 0, which is how a fill is told that there is no
// second line.
std::vector<SimplePathLocationTriple> waveTriplesOf(const SimplePath* path, int& count) {
    std::vector<SimplePathLocationTriple> list;
    if (path) path->getLocationTripleList(list);
    count = path ? static_cast<int>(list.size()) : 0;
    return list;
}

}  // namespace

WaveCombineCmd::WaveCombineCmd(IDesignWin* window, PSelection* selection) : PBaseCmd(window), window_(window) {
    (void)selection;
}

// removed_ tells who owns the listed segments: set, this command frees them; after an undo they
// belong to the design again. The target never leaves the design and is not freed here.
WaveCombineCmd::~WaveCombineCmd() {
    boxformMementos_.clear();
    clientMementos_.clear();
    // Out of the design the artwork is this command's.
    if (removed_)
        for (PathSeg* s : segments_)
            if (s != target_) delete s;
}

WaveCombineCmd* createWaveCombineCmd(IDesignWin* window, PSelection* selection) {
    return new WaveCombineCmd(window, selection);
}

int WaveCombineCmd::execute() {
    UnifiedWindow* unified = editcmds::unifiedWindow(window_);
    if (!unified) return 0;
    // The list is filled once, so a redo works on the same segments whatever is selected by then.
    if (segments_.isEmpty()) {
        PSelection* selection = unified->getSelection(0);
        if (!selection) return 0;
        PList<PathSeg*> left;
        for (GenericSegment* s : selection->getSegments())
            if (s && s->isPathSeg()) left.add(static_cast<PathSeg*>(s));
        // Sorts by falling index. Removing the highest first leaves the lower indexes valid: with
        // 7, 4 and 2 listed and 4 the target, 7 goes and then 2.
        while (!left.isEmpty()) {
            int best = 0;
            for (int i = 1; i < left.length(); ++i)
                if (left[i]->getIndex() > left[best]->getIndex()) best = i;
            segments_.add(left[best]);
            left.remove(best);
        }
        // If several segments draw waves, the last match wins, which is the one with the lowest
        // index.
        for (PathSeg* s : segments_)
            if (isComplexWaveSeg(*s) || isComplexSequinWaveSeg(*s) || isRhinestoneWaveSeg(*s) || s->isDogstitchSeg())
                target_ = s;
        if (!target_) return 0;
    }
    unified->setSelection(nullptr, 1);
    boxformMementos_.clear();
    clientMementos_.clear();
    std::vector<SimplePath*> gathered;
    for (PathSeg* s : segments_) {
        // One entry per segment, even if null, because rollBack pairs mementos and segments by
        // position.
        boxformMementos_.push_back(s->resetBoxform());
        if (s->isArtworkSeg())
            for (const auto& p : s->getSimplePaths()) gathered.push_back(p.get());
    }
    if (gathered.empty()) {
        // Nothing to combine: the box forms and the selection as they were.
        rollBack(0);
        return 0;
    }
    UnifiedDesign& design = *unified->getUnifiedDesign();
    // release keeps each segment alive after it leaves the design; the gathered paths still point
    // into them, and undo puts the same objects back.
    for (PathSeg* s : segments_)
        if (s != target_) (void)design.quickRemoveByIndex(s->getIndex()).release();
    design.updateIndexes(0);
    removed_ = 1;

    // Fills take just the first and last gathered lines. With three lines the middle one is left
    // out there, while the fur stitch client below receives all three.
    SimplePath* firstLine = gathered.front();
    SimplePath* lastLine = gathered.back();
    // Design units per tenth of a millimetre, ten times: the actions' scale.
    const double scale = design.getUnitFactor() * 10;
    std::unique_ptr<StitchClientPath> path = target_->getStitchClientPath();
    int applied = 0;
    bool refused = false;
    for (StitchClientBase* client : target_->getStitchClients()) {
        std::unique_ptr<StitchClientBaseAction> action;
        const int type = client ? client->getClientType() : -1;
        if (type == 1 || type == 23 || type == 29) {
            const int choice = waveFillPatternChoice(*client);
            // Choice 1 takes the lines each time, choice 3 only while no earlier client has taken
            // any.
            if (choice == 1 || (choice == 3 && !applied)) {
                int n1 = 0, n2 = 0;
                const auto first = waveTriplesOf(firstLine, n1);
                const auto second = waveTriplesOf(lastLine != firstLine ? lastLine : nullptr, n2);
                action.reset(ComplexFillStitchClient_Factory::createSetWaveAction(scale, n1, first, n2, second));
            }
        } else if (type == 20) {
            // The counts and lines lists run in parallel, one entry per gathered path.
            PList<int> counts;
            PList<std::vector<SimplePathLocationTriple>> lines;
            for (SimplePath* p : gathered) {
                int n = 0;
                lines.add(waveTriplesOf(p, n));
                counts.add(n);
            }
            action.reset(DogstitchStitchClient_Factory::createSetWaveAction(scale, counts, lines));
        }
        if (!action) {
            // An empty entry keeps the mementos in step with the clients.
            clientMementos_.emplace_back();
            continue;
        }
        StitchClientMemento* m = nullptr;
        // A nonzero answer is a refusal. The refusing client gets no memento, so the roll back
        // undoes just the clients before it.
        if (target_->applyStitchClientAction(client, *action, m) != 0) {
            refused = true;
            break;
        }
        clientMementos_.emplace_back(m);
        applied = 1;
    }
    if (refused) {
        // A client that takes no wave lines leaves the whole combine undone.
        rollBack(1);
        return 0;
    }
    // The wave segment's box starts afresh around its new shape.
    (void)target_->resetBoxform();
    unified->setSelection(new PSelection(target_), 1);
    PSelection* selected = unified->getSelection(1);
    editcmds::regenerateSelection(window_, selected);
    return 1;
}

// Puts segments back first, then box forms, clients and the selection. The segment list and target
// are kept for a redo. Regenerating is left to the caller.
void WaveCombineCmd::rollBack(int reinsert) {
    UnifiedWindow* unified = editcmds::unifiedWindow(window_);
    if (!unified) return;
    UnifiedDesign& design = *unified->getUnifiedDesign();
    if (reinsert && removed_) {
        // Walks the list backwards, so indexes rise and each segment finds the lower places
        // already filled: 2 goes in before 7.
        for (int i = segments_.length() - 1; i >= 0; --i)
            if (segments_[i] != target_)
                design.insertSegment(std::unique_ptr<GenericSegment>(segments_[i]), segments_[i]->getIndex());
        removed_ = 0;
    }
    for (int i = 0; i < segments_.length() && i < static_cast<int>(boxformMementos_.size()); ++i)
        if (boxformMementos_[size_t(i)]) segments_[i]->restore(*boxformMementos_[size_t(i)]);
    boxformMementos_.clear();
    if (target_) {
        // Stops at the shorter list, since a refused combine has fewer mementos than clients.
        for (int i = 0; i < target_->getStitchClients().length() && i < static_cast<int>(clientMementos_.size()); ++i)
            if (clientMementos_[size_t(i)]) target_->getStitchClients()[i]->undoAction(*clientMementos_[size_t(i)]);
    }
    clientMementos_.clear();
    PList<GenericSegment*> all;
    for (PathSeg* s : segments_) all.add(s);
    unified->setSelection(new PSelection(all), 1);
}

int WaveCombineCmd::undo() {
    UnifiedWindow* unified = editcmds::unifiedWindow(window_);
    if (!unified) return 0;
    rollBack(1);
    editcmds::regenerateSelection(window_, unified->getSelection(1));
    return 1;
}

// Judges the present selection, not the stored list. Edited stitches in one segment, or in the
// connections between them, are enough to answer 0; without a selection there is nothing to lose
// and the answer is 1.
int WaveCombineCmd::canPreserveStcEdits() {
    UnifiedWindow* unified = editcmds::unifiedWindow(window_);
    PSelection* selection = unified ? unified->getSelection(0) : nullptr;
    if (!selection) return 1;
    UnifiedDesign& design = *unified->getUnifiedDesign();
    for (GenericSegment* s : selection->getSegments())
        if (s && design.isSegmentStitchesModified(s->getIndex())) return 0;
    return design.isConnectionStitchesModified(*selection) ? 0 : 1;
}

int WaveCombineCmd::getStcEditWarningType() {
    UnifiedWindow* unified = editcmds::unifiedWindow(window_);
    if (!unified || !unified->getSelection(0)) return 0;
    UnifiedDesign& design = *unified->getUnifiedDesign();
    // Both design flags must be set for the warning type 2; otherwise it is 0.
    return design.getSTOFlag() && design.getSegmentsSTO() ? 2 : 0;
}
