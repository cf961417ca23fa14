/*
 * Turns an artwork kind into a command number through a table and picks the window to receive it;
 * the design window is looked up before the kind is tested, so kind 1 depends on it too.
 */
#include "texttools/PArtTool.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"

namespace {
// Indexed by kind; kinds 5 to 8 post nothing.
constexpr int kArtCommands[] = {-1, 227, 1021, 1022, 32796, -1, -1, -1, -1, 32806, 32800};
}  // namespace

PArtTool::PArtTool(int kind) : CommandButtonTool(kind, commandOfKind(kind)) {}

int PArtTool::commandOfKind(int kind) { return lookUpCommand(kArtCommands, kind); }

PWindowObject* PArtTool::getTarget() {
    PWindowObject* window = activeDesignWindow();
    if (!window) return nullptr;
    if (getKind() != 1) return window;
    IToolApp* app = getActiveToolApp();
    return app ? app->getMainWindow() : nullptr;
}
