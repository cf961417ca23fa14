// The Path Artwork bar; its tools will work through the bar's path console
// and workspace.
#pragma once
#include "outlinewin/BasicToolBar.h"
#include <memory>

class VorPathUserConsole;
class DesignWinPathWorkspace;

class PathSegArtworkToolBar : public BasicToolBar {
public:
    PathSegArtworkToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    ~PathSegArtworkToolBar() override;
    const char* getClassName() const override { return "PathSegArtworkToolBar"; }

private:
    std::unique_ptr<VorPathUserConsole> console_;
    std::unique_ptr<DesignWinPathWorkspace> workspace_;
};
