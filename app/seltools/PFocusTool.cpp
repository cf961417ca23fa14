#include "seltools/PFocusTool.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "designwin/WindowKind.h"

int PFocusTool::beforeActivation() {
    if (!getActiveToolApp()) return 0;
    auto* child = dynamic_cast<DesignWin*>(getActiveDesignChild());
    if (!child) return 0;
    // Both layers of a design window draw on its one canvas.
    if ((isOutlineWindow(child) || isStitchWindow(child)) && child->getCanvas()) child->getCanvas()->setFocus();
    return 1;
}
