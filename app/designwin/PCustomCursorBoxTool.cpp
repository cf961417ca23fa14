/*
 * Takes over only the pointer move (0x601) of the box tool, choosing the cursor by whether a drag
 * is on; other events go to the base.
 */
#include "designwin/PCustomCursorBoxTool.h"
#include "designwin/ActiveToolApp.h"
#include "kestrow/PEvent.h"

PCustomCursorBoxTool::PCustomCursorBoxTool(const PCursor& cursor) : PBoxTool(0), cursor_(cursor) {}
PCustomCursorBoxTool::~PCustomCursorBoxTool() = default;

int PCustomCursorBoxTool::processEvent(PEvent& e, int& done) {
    if (e.getMessage() != 0x601) return PBoxTool::processEvent(e, done);
    done = 0;
    if (!dragging_) {
        cursor_.set(e.getWindow());
        return 1;
    }
    PCursor(IDC_CROSS).set(e.getWindow());
    stretchTo(e.getWindow(), e.getLocation());
    return 1;
}

void PCustomCursorBoxTool::cleanup(int flag) {
    PBoxTool::cleanup(flag);
    // Comes after the base's clean-up and acts on the active design child.
    if (flag) PCursor().set(getActiveDesignChild());
}
