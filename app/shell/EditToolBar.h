// The Edit bar: undo, redo, cut, copy, paste and clear selection, each a
// tool that posts its command to the main window.
#pragma once
#include "outlinewin/ListedToolBar.h"

class EditToolBar : public ListedToolBar {
public:
    EditToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "EditToolBar"; }
    // The FileTool of the command's kind.
    PTool* makeTool(int commandId, PString& tipText) override;
};
