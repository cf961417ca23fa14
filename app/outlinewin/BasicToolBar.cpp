#include "outlinewin/BasicToolBar.h"

BasicToolBar::BasicToolBar(PWindow* parent, const PString& caption, int smallId, int largeId, int x, int y,
                           int buttonWidth, int buttonHeight)
    : QLNToolBar(parent, caption, smallId, x, y, buttonWidth, buttonHeight) {
    chooseResource(smallId, largeId, buttonWidth);
}

int BasicToolBar::setupWindow() {
    int built = QLNToolBar::setupWindow();
    refreshDockLayout();
    return built;
}

PTool* BasicToolBar::createTool(int, PString&) { return nullptr; }
int BasicToolBar::getCommandName(int, PString&) { return 0; }
bool BasicToolBar::isCommandAvailable(int) { return false; }
