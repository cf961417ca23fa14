/*
 * Settles the image set on construction and the dock layout after the buttons are built, and
 * answers "nothing" to command queries until a derived bar overrides them.
 */
#include "outlinewin/BasicToolBar.h"

BasicToolBar::BasicToolBar(PWindow* parent, const PString& caption, int smallId, int largeId, int x, int y,
                           int buttonWidth, int buttonHeight)
    : QLNToolBar(parent, caption, smallId, x, y, buttonWidth, buttonHeight) {
    chooseResource(smallId, largeId, buttonWidth);
}

int BasicToolBar::setupWindow() {
    int built = QLNToolBar::setupWindow();
    // Must follow the base call, which builds the buttons being laid out.
    refreshDockLayout();
    return built;
}

PTool* BasicToolBar::makeTool(int, PString&) { return nullptr; }
int BasicToolBar::getCommandText(int, CString&) { return 0; }
int BasicToolBar::hasCommand(int) { return 0; }
