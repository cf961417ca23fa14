#include "seltools/FileTool.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"

namespace {
constexpr int kFileCommands[] = {294, 102, 104, 145, 146, 147, 150, 143, 144, 109, 108, 278, 277, 412};
}  // namespace

FileTool::FileTool(int kind) : CommandButtonTool(kind, commandOfKind(kind)) {}

int FileTool::commandOfKind(int kind) { return lookUpCommand(kFileCommands, kind); }

PWindowObject* FileTool::getTarget() {
    // Cut, copy and paste need a design window to work on.
    if (getKind() >= 3 && getKind() <= 5 && !activeDesignWindow()) return nullptr;
    IToolApp* app = getActiveToolApp();
    return app ? app->getMainWindow() : nullptr;
}
