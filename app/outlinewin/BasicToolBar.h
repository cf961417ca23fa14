// The common part of the program's dockable tool bars: the large or small
// images by button size, the dock layout once the buttons are built, and
// buttons greyed while no editable design window is active. By itself a bar
// offers no command and makes no button (its images stay in place for the
// tools that come with their own work); a derived bar that offers commands
// makes their tools.
#pragma once
#include "outlinewin/QLNToolBar.h"

class BasicToolBar : public QLNToolBar {
public:
    // The buttons, then the dock layout for them.
    int setupWindow() override;
    // Null: no command of its own.
    PTool* makeTool(int commandId, PString& tipText) override;
    // Greys every button without an editable design window.
    void updateForWindow(IDesignWin* window) override { updateButtonsForWindow(window); }
    // 0: no command of its own.
    int getCommandText(int commandId, CString& text) override;
    // False: no command of its own.
    int hasCommand(int commandId) override;

protected:
    // The small resource, replaced by the large one for large buttons.
    BasicToolBar(PWindow* parent, const PString& caption, int smallId, int largeId, int x, int y, int buttonWidth,
                 int buttonHeight);
};
