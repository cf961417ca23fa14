// The File bar: new, open, save, save to font, print, print preview and help,
// each a tool that posts its command to the main window. Open, New and Help
// stay available without a design window, and everything but merging with a
// window that cannot be edited.
#pragma once
#include "outlinewin/ListedToolBar.h"

class FileToolBar : public ListedToolBar {
public:
    FileToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "FileToolBar"; }
    // The FileTool of the command's kind, followed by the default tool; null
    // for the commands the bar has no tool for and without a tool application.
    PTool* makeTool(int commandId, PString& tipText) override;
    // Greys the buttons whose command needs what the window does not give.
    void updateForWindow(IDesignWin* window) override;
};
