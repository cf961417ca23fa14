/*
 * Gives tests a main frame that records what reaches it and a design window whose canvas keeps a
 * real command log. The window works through design_, which is its own design or one the test set,
 * and announces segment and selection changes through that design. It attaches itself only to its
 * own design, so a test's design does not report back to update() by itself. Selections handed in
 * become the window's property.
 */
#include "testing/corvane/FakeDesignWin.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "corvane/UpdateMsg.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PStcSelection.h"
#include <algorithm>

FakeMainFrame::FakeMainFrame(PAppInterface* app) : PFrame(nullptr, "Main", app) { setInitialRect(0, 0, 800, 600); }

// WM_COMMAND lies below WM_USER, so it needs its own test; recorded messages answer 1 and do not
// reach PFrame.
int FakeMainFrame::processEvent(PEvent& e) {
    if (e.getMessage() == WM_COMMAND) {
        commands.push_back(e.getCommandId());
        return 1;
    }
    if (e.getMessage() >= WM_USER) {
        events.push_back(e);
        return 1;
    }
    return PFrame::processEvent(e);
}

FakeCanvas::FakeCanvas(PWindowObject* parent, PAppInterface* app, long undoLimit)
    : PToolWin(parent, "Canvas", app), log_(this) {
    log_.setLimit(undoLimit);
    setCommandLog(&log_);
    setInitialRect(0, 0, 640, 480);
}

// log_ is a member and is gone before the base destructor runs, so the base must lose its pointer
// first.
FakeCanvas::~FakeCanvas() { setCommandLog(nullptr); }

void FakeCanvas::commandExecuted(PCommand* command) {
    ++executed_;
    if (command && command->modifiesWindow()) modified_ = 1;
}

void FakeCanvas::commandUndone() {
    ++undone_;
    // The state the undo leaves: modified unless it is the saved one.
    modified_ = log_.isModifiedSinceSave();
}

FakeDesignWin::FakeDesignWin(PWindow* parent, int unified)
    : IDesignWin(parent, "Design"), own_(std::make_unique<UnifiedDesign>()), design_(own_.get()), unified_(unified) {
    setInitialRect(0, 0, 640, 480);
    own_->attach(this);
}

// Detaches from own_, not design_, which may by now be a test's design that this window did not
// attach to.
FakeDesignWin::~FakeDesignWin() { own_->detach(this); }

int FakeDesignWin::insertSegment(GenericSegment* segment, int index, int restoreOwnIndex) {
    // Only a segment that belongs to no design is taken; after -1 it is still the caller's.
    if (!design_ || !segment || segment->getGenericSegDesign()) return -1;
    int p = insertPosition(insertIndex_, design_->numSegs(), segment->getIndex(), index, restoreOwnIndex);
    int result = design_->insertSegment(std::unique_ptr<GenericSegment>(segment), p);
    design_->notify(UnifiedUpdateMsg(UUM_SegmentInserted, segment));
    return result;
}

int FakeDesignWin::removeSegment(GenericSegment* segment) {
    int i = design_ ? design_->getSegmentIndex(segment) : -1;
    if (i < 0) return 2;
    // Keeps the index before the same segment: at 3, removing segment 1 makes it 2, while removing
    // segment 3 leaves it at 3.
    if (insertIndex_ > i) --insertIndex_;
    design_->removeSegment(i).release();  // the caller's now
    design_->notify(UnifiedUpdateMsg(UUM_SegmentRemoved, segment));
    return 0;
}

PSelection* FakeDesignWin::getSelection(int includeEnvelope) {
    if (!selection_ || (!includeEnvelope && selection_->isUsingEnvelope())) return nullptr;
    return selection_.get();
}

void FakeDesignWin::setSelection(PSelection* selection, int) {
    // Owned from here on, so a selection merely equal to the held one is deleted on return and the
    // caller must not use it again. The very same object is released instead, or it would have two
    // owners.
    std::unique_ptr<PSelection> handed(selection);
    if (selection == selection_.get())
        handed.release();
    else if (!(selection && selection_ && *selection == *selection_))
        selection_ = std::move(handed);
    PList<GenericSegment*> segments = selection_ ? selection_->getSegments() : PList<GenericSegment*>();
    if (design_) design_->notify(UnifiedUpdateMsg(UUM_SelectionChanged, segments));
}

void FakeDesignWin::redrawSelectionBox(int flag) {
    platform::record("fake", "redrawSelectionBox", [&] { return std::to_string(flag); });
}

BeadArray FakeDesignWin::getBeadArray() {
    BeadArray b = BeadArray::all(1);
    b.set(4, 0);
    return b;
}

void FakeDesignWin::setStcSelection(PStcSelection* selection) {
    std::unique_ptr<PStcSelection> handed(selection);
    if (selection == stcSelection_.get()) {
        handed.release();
        return;
    }
    if (selection && stcSelection_ && *selection == *stcSelection_) return;
    stcSelection_.reset();
    // Outside mode 1 the new selection is dropped along with the old: in mode 0, the initial one,
    // passing a different selection leaves none held.
    if (!selection || stitchMode_ == 1) stcSelection_ = std::move(handed);
}

int FakeDesignWin::setupWindow() {
    IConsoleApp* console = getConsoleApp();
    long limit = -1;
    if (console && console->getWorkstationContext()) limit = console->getWorkstationContext()->getUndoLimit();
    canvas_ = new FakeCanvas(this, getApp(), limit);
    if (!canvas_->create()) return 0;
    canvas_->show();
    return 1;
}

PDesign* FakeDesignWin::getDesign() { return design_; }

int FakeDesignWin::askAngle(double& angle) {
    ++angleQuestions_;
    if (!angleConfirm_) return 0;
    angle = angleAnswer_;
    return 1;
}
