// The Art Tools bar: combine, break up, connect shapes, reduce nodes and
// remove fill colour, each a tool that posts its command to the active design
// window.
#pragma once
#include "outlinewin/ListedToolBar.h"

class ArtToolsToolBar : public ListedToolBar {
public:
    ArtToolsToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "ArtToolsToolBar"; }
    // The PArtTool of the command's kind, followed by the default tool; null
    // for the commands the bar has no tool for and without a tool application.
    PTool* makeTool(int commandId, PString& tipText) override;
};
