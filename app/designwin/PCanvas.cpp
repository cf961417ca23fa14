#include "designwin/PCanvas.h"
#include "core/platform.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "designwin/DesignWin.h"

PCanvas::PCanvas(DesignWin* frame, double halfWidth, double halfHeight, int oleContainer)
    : PToolWin(frame, "", nullptr),
      frame_(frame),
      halfWidth_(halfWidth),
      halfHeight_(halfHeight),
      oleContainer_(oleContainer),
      log_(std::make_unique<PCommandLog>(this)) {
    setStyle(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    if (ws) log_->setLimit(ws->getUndoLimit());
    setCommandLog(log_.get());
}

PCanvas::~PCanvas() { setCommandLog(nullptr); }

void PCanvas::updateScroller() {
    ++scrollerUpdates_;
    platform::record("designwin", "updateScroller");
}
