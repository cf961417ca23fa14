/*
 * Brackets a command's work with a wait cursor and an arrow, and draws a segment's active point
 * and a picked vertex as a one-shot task. Both step and stop set done_, and step returns early
 * once it is set, so a task stopped before its first step draws nothing.
 */
#include "editcmds/PunchCmd.h"
#include "designwin/DesignWin.h"
#include "editcmds/EditWindow.h"
#include "fosmere/GenericSegment.h"
#include "outlinewin/DozWinGC.h"
#include "wendle/wendle.h"

PunchCmd::PunchCmd(IDesignWin* window) : PBaseCmd(window), window_(window) {}

PunchCmd::~PunchCmd() = default;

int PunchCmd::beginExecute() {
    // From here on window_ is what getWindow answers, null if that is no IDesignWin; endExecute
    // uses the same pointer.
    window_ = dynamic_cast<IDesignWin*>(getWindow());
    editcmds::showWaitCursor(window_);
    return 1;
}

int PunchCmd::endExecute() {
    editcmds::showArrowCursor(window_);
    return 1;
}

PEraseTask::PEraseTask(PWindowObject* window, PathSeg* segment, SimplePathVertexPickContext* pick)
    : window_(window), pick_(pick), segment_(segment) {}

PEraseTask::~PEraseTask() = default;

int PEraseTask::step(int budget) {
    (void)budget;
    if (done_) return 1;
    if (auto* designWindow = dynamic_cast<DesignWin*>(window_)) {
        DozWinGC gc(designWindow);
        GDevice& device = gc;
        // In XOR a second identical drawing takes the first one off again, which is why done_
        // limits the task to one drawing.
        device.setXOR(1);
        if (segment_) segment_->drawActivePoint(device);
        if (pick_) {
            // The picked vertex with its handle lines, as the pick shows it.
            const SimplePathVertexTriple& t = pick_->getPickedTriple();
            device.rectangle(DPoint(t.vertex.x - 2, t.vertex.y - 2), DPoint(t.vertex.x + 2, t.vertex.y + 2));
            for (const DPoint& h : {t.in, t.out}) {
                // A handle lying on the vertex has no line to show.
                if (h == t.vertex) continue;
                device.moveTo(t.vertex.x, t.vertex.y);
                device.lineTo(h.x, h.y);
            }
        }
    }
    done_ = 1;
    return done_;
}

void PEraseTask::stop() {
    done_ = 1;
    stopped = 1;
}

// Answers 1 before the drawing, 0 after it, and 1 again once stop was called, even if the drawing
// was done by then.
int PEraseTask::isIncomplete() { return done_ ? stopped : 1; }
