// The outline layer's command handler and the commands it runs itself.
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PTool.h"
#include "designwin/PCanvas.h"
#include "dialogs/MoveDlg.h"
#include "outlinewin/CombineKinds.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include <cmath>

namespace {
constexpr int kCmdMoveByDistance = 32776, kCmdPowerEdit = 1002, kCmdCircularCopy = 32803, kCmdReduceNodes = 32806;
// Design units per tenth of a millimetre come from the window; a millimetre
// is ten tenths and an inch 254.
constexpr double kTenthsPerMillimetre = 10.0, kTenthsPerInch = 254.0;
}  // namespace

int DozWin::processCommandEvent(PEvent& e) {
    commandBusy_ = 1;
    int result = 0;
    // A tool started from this window lives while it stays current; the
    // first command after the user chose another one frees it.
    IToolApp* app = getToolApp();
    PTool* current = app ? app->getCurrentTool() : nullptr;
    if (ownedTool_ && ownedTool_.get() != current) ownedTool_.reset();
    switch (e.getCommandId()) {
    case kCmdMoveByDistance: result = moveSelectionByDistance(e); break;
    case kCmdPowerEdit: result = startPowerEditTool(e); break;
    case kCmdCircularCopy: result = startCircularCopyTool(e); break;
    case kCmdCombine: result = combineSelection(e); break;
    case kCmdBreakup:
    case kCmdBreakupApplique:
    case kCmdAutoLaserApplique:
    case kCmdBreakupLaserApplique: result = breakupSelection(e); break;
    case kCmdReduceNodes: result = reduceSelectionNodes(e); break;
    default: break;
    }
    commandBusy_ = 0;
    return result;
}

int DozWin::moveSelectionByDistance(PEvent&) {
    if (!getSelection(1)) return 0;
    // Millimetres unless the user's preferences say inches.
    const int metric = getLengthUnitMode() == PUnitPreferences::kInches ? 0 : 1;
    PString xText, yText;
    MoveDlg dialog(this, metric);
    dialog.setStrings(&xText, &yText);
    if (dialog.execute() != 1) return 1;
    double x = 0, y = 0;
    if (!MoveDlg::readOffset(xText, x) || !MoveDlg::readOffset(yText, y)) return 1;
    y = -y;  // the user counts upwards
    if (x == 0 && y == 0) return 1;
    const double scale = getUnitFactor() * (metric ? kTenthsPerMillimetre : kTenthsPerInch);
    x *= scale;
    y *= scale;
    if (!std::isfinite(x) || !std::isfinite(y)) return 1;
    auto& make = outlineSeams().makeMoveGroupCmd;
    PCommand* command = make ? make(this, DVector(x, y)) : nullptr;
    if (!command) return 1;
    if (IToolApp* app = getToolApp(); app && getCanvas())
        app->logCommand(getCanvas(), command);
    else
        delete command;
    return 1;
}

namespace {
// Makes the group tool for the window's selection and makes it the window's
// owned, busy and current tool.
int startGroupTool(DozWin& window, PTool* owned, PSelection* selection,
                   const std::function<PTool*(PSelection*)>& make) {
    IToolApp* app = getToolApp();
    // A tool this window started is still at work: not again.
    if (app && owned && app->getCurrentTool() == owned) return 0;
    if (!selection || !make) return 0;
    PTool* tool = make(selection);
    if (!tool) return 0;
    window.setOwnedTool(tool);
    tool->setToolBusy(1);
    if (app) app->setCurrentTool(tool);
    return 1;
}
}  // namespace

int DozWin::startPowerEditTool(PEvent&) {
    return startGroupTool(*this, ownedTool_.get(), getSelection(0), outlineSeams().makePowerMoveTool);
}

int DozWin::reduceSelectionNodes(PEvent&) {
    PSelection* selection = getSelection(0);
    if (!selection) return 0;
    auto& make = outlineSeams().makeReduceNodesCmd;
    PCommand* command = make ? make(this, selection) : nullptr;
    if (!command) return 1;
    if (IToolApp* app = getToolApp(); app && getCanvas())
        app->logCommand(getCanvas(), command);
    else
        delete command;
    return 1;
}

int DozWin::startCircularCopyTool(PEvent&) {
    return startGroupTool(*this, ownedTool_.get(), getSelection(0), outlineSeams().makeCircularCopyTool);
}
