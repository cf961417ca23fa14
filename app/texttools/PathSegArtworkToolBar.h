// The Path Artwork bar; its tools will work through the bar's path console
// and workspace.
#pragma once
#include "outlinewin/BasicToolBar.h"
#include "pathtools/ToolBarPathServices.h"

class PathSegArtworkToolBar : public BasicToolBar {
public:
    PathSegArtworkToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "PathSegArtworkToolBar"; }

private:
    ToolBarPathServices paths_;
};
