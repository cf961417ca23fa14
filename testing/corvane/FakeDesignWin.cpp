#include "testing/corvane/FakeDesignWin.h"
#include "corrith/corrith.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"

FakeMainFrame::FakeMainFrame(PAppInterface* app) : PFrame(nullptr, "Main", app) { setInitialRect(0, 0, 800, 600); }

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

FakeDesignWin::FakeDesignWin(PWindow* parent, int unified) : IDesignWin(parent, "Design"), unified_(unified) {
    setInitialRect(0, 0, 640, 480);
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

PSelection* FakeDesignWin::getSelection(int evenEnvelope) {
    if (!selection_ || (!evenEnvelope && selection_->isUsingEnvelope())) return nullptr;
    return selection_;
}
