/*
 * Replaces a compound segment by its pieces: execute resets the segment's handles, runSplit
 * chooses a splitter, and a composite then deletes the compound and inserts what the splitter
 * made. The handle reset stays outside the composite, so execute and undo run the two in opposite
 * orders. Both commands are kept after an undo, and their presence makes the next execute a replay
 * instead of a new split. The destructor relies on state_ to tell whether the compound is out of
 * the design.
 */
#include "editcmds/CompoundPathBreakupCmd.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/ConvertCmds.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/EditWindow.h"
#include "editcmds/HandleCmds.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/CompoundQueries.h"
#include "tamsic/PFStyle.h"

CompoundPathBreakupCmd::CompoundPathBreakupCmd(IDesignWin* window, PathUserConsole* console,
                                               PathSegDesign* pathSegDesign, PathSeg* segment, int variantData,
                                               double variantValue, int breakupVariant)
    : PBaseCmd(window),
      window_(window),
      console_(console),
      pathSegDesign_(pathSegDesign),
      segment_(segment),
      breakupVariant_(breakupVariant),
      variantData_(variantData),
      variantValue_(variantValue) {}

// breakupVariant_ keeps its default kPlainSplit here, so codes 3, 8 and 9 go to splitByStitchType.
CompoundPathBreakupCmd::CompoundPathBreakupCmd(IDesignWin* window, PathUserConsole* console,
                                               PathSegDesign* pathSegDesign, PathSeg* segment, double fillAngle,
                                               const DPoint& entryPoint, const DPoint& exitPoint)
    : PBaseCmd(window),
      window_(window),
      console_(console),
      pathSegDesign_(pathSegDesign),
      segment_(segment),
      fillAngle_(fillAngle),
      entryPoint_(entryPoint),
      exitPoint_(exitPoint),
      readEndPoints_(0) {}

CompoundPathBreakupCmd::~CompoundPathBreakupCmd() {
    // Discarded while executed: the compound segment, held by the delete
    // command, lets go of its paths before it goes.
    if ((state_ == 1 || state_ == 3) && segment_) segment_->setSimplePaths(PathSeg::SimplePathList());
    // Reset by hand because members are destroyed in reverse order of declaration, which would
    // take resetHandles_ before composite_.
    composite_.reset();
    resetHandles_.reset();
}

// The design given at construction wins when it is a UnifiedDesign; a null or other one falls back
// to the window's, so the answer can be null.
UnifiedDesign* CompoundPathBreakupCmd::unifiedDesign() const {
    if (auto* design = dynamic_cast<UnifiedDesign*>(pathSegDesign_)) return design;
    return window_ ? window_->getUnifiedDesign() : nullptr;
}

int CompoundPathBreakupCmd::execute() {
    if (!segment_) return 0;
    // Asked before a replay as well, so a segment with code 0 is refused before anything changes.
    const int code = segment_->getBreakupCode(0);
    if (code == 0) return 0;
    if (resetHandles_ && composite_) {
        resetHandles_->execute();
        composite_->execute();
        state_ = 3;
        return 1;
    }
    composite_ = std::make_unique<PMetaCmd>(window_);
    resetHandles_ = std::make_unique<SegResetHandleCmd>(window_, segment_);
    // Runs before the split, so the splitters see the segment with its handles reset.
    resetHandles_->execute();
    std::list<GenericSegment*> pieces;
    const int split = runSplit(code, pieces);
    // A failed split may have appended pieces already; they are in no design yet, so they are
    // freed here.
    if (!split || pieces.empty()) {
        // Nothing to put in the segment's place: the design goes back to
        // how it was, the handle reset included.
        for (GenericSegment* piece : pieces) delete piece;
        resetHandles_->undo();
        resetHandles_.reset();
        composite_.reset();
        converted_.reset();
        return 0;
    }
    PList<GenericSegment*> made;
    for (GenericSegment* piece : pieces) made.add(piece);
    // The pieces keep the compound's name, numbered when there are several,
    // as the pieces of a conversion are.
    const PString& name = segment_->getName();
    // Only unnamed pieces get a name, but the number follows the position: if the second of three
    // already has one, a compound "Leaf" gives "Leaf.1" and "Leaf.3".
    if (name.length() > 0)
        for (int i = 0; i < made.length(); ++i)
            if (made[i]->getName().length() == 0)
                made[i]->setName(made.length() == 1 ? name : name + PString(".") + PString::fromInt(i + 1));
    composite_->addCommand(PHandle<PCommand>(new PDeleteGroupCmd(window_, PSelection(segment_))));
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    // The segment's own index serves only when the design is missing or does not list it.
    const int index =
        design && design->getSegmentIndex(segment_) >= 0 ? design->getSegmentIndex(segment_) : segment_->getIndex();
    // At the compound's place, whatever the window's insert position: each
    // piece goes in at its own index.
    int k = 0;
    // With the compound at index 5, three pieces get 5, 6 and 7.
    for (GenericSegment* piece : made) piece->setIndex(index + k++);
    composite_->addCommand(PHandle<PCommand>(new AddSegListCmd(window_, made)));
    // The same codes and variant that lead runSplit to splitToLaserApplique. The conversion is
    // given the window and not the pieces, so it is queued behind their insertion.
    if ((code == 3 || code == 9) && breakupVariant_ == kLaserApplique)
        composite_->addCommand(PHandle<PCommand>(new PConvertCmd(
            editcmds::unifiedWindow(window_), kLaserAppliqueConversion, PHandle<PFEffect>(new PFEffect))));
    composite_->execute();
    state_ = 1;
    return 1;
}

int CompoundPathBreakupCmd::undo() {
    // The composite goes first, so the compound is back before its handles are restored.
    if (composite_) composite_->undo();
    if (resetHandles_) resetHandles_->undo();
    state_ = 2;
    return 1;
}

int CompoundPathBreakupCmd::canPreserveStcEdits() {
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!segment_ || !design || !editcmds::unifiedWindow(window_)) return 1;
    if (design->isConnectionStitchesModified(PSelection(segment_))) return 0;
    // A negative index means the design does not list the segment; the stitch check is then
    // skipped and the answer is 1.
    const int index = design->getSegmentIndex(segment_);
    return index >= 0 && design->isSegmentStitchesModified(index) ? 0 : 1;
}

int CompoundPathBreakupCmd::runSplit(int code, std::list<GenericSegment*>& newSegments) {
    const PathSeg::StitchClientList& clients = segment_->getStitchClients();
    PHashablePointer<StitchClientBase> client = clients.isEmpty() ? nullptr : clients[0];
    // Codes 4 and 14 go to splitters that take no client argument, so only they go on without a
    // first client.
    if (!client.get() && code != 4 && code != 14) return 0;
    switch (code) {
    case 2:
    case 5:
    case 10:
    case 12:
    case 18: return splitByStitchType(newSegments, client);
    case 3:
    case 9:
        return breakupVariant_ == kLaserApplique ? splitToLaserApplique(newSegments, client)
                                                 : splitByStitchType(newSegments, client);
    case 4: return splitEachClient(newSegments);
    case 6: return splitColumns(newSegments, client, 0);
    case 7: return splitComplexFill(newSegments, client, 0, 1);
    case 8:
        // Here kLaserApplique has no branch of its own and ends in splitByStitchType; it counts
        // only for codes 3 and 9.
        if (breakupVariant_ == kAppliqueBreakup) return splitApplique(newSegments, client);
        if (breakupVariant_ == kAutoLaserApplique) return splitLaserApplique(newSegments, client);
        return splitByStitchType(newSegments, client);
    case 11: return splitCrossStitchFill(newSegments, client, 0);
    // The angle is 0 unless the constructor with given end points set it.
    case 13: return splitRhinestoneFill(newSegments, client, fillAngle_, entryPoint_, exitPoint_, 0);
    case 14: return splitFillAndSteil(newSegments);
    case 17: return splitSequins(newSegments, client);
    case 19: return splitFurColumns(newSegments, client, 0);
    // A code without a splitter, such as 15, makes execute undo the handle reset and answer 0.
    default: return 0;
    }
}
