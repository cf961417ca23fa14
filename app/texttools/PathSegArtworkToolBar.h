// The Path Artwork bar: the Pen Tool, which enters artwork outlines point by
// point, and the rectangle, ellipse, polygon and spiral, dragged out whole,
// all working through the bar's path console and workspace. Its import
// buttons show and do nothing when clicked.
#pragma once
#include "outlinewin/ListedToolBar.h"
#include "pathtools/ToolBarPathServices.h"

class PathSegArtworkToolBar : public ListedToolBar {
public:
    PathSegArtworkToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    // The artwork settings leave the registry and the registry forgets the
    // bar's tools.
    ~PathSegArtworkToolBar() override;
    const char* getClassName() const override { return "PathSegArtworkToolBar"; }
    // The Pen Tool (339), its settings registered under tool type 9, the
    // shape tools (340, 341, 3091, 3092) and the import tools (342, 343,
    // 344), each registered in the application, and the button that asks
    // for the drawing program (227).
    PTool* makeTool(int commandId, PString& tip) override;
    DesignWinPathWorkspace* getWorkspace() { return &paths_.workspace; }
    VorPathUserConsole* getConsole() { return &paths_.console; }

private:
    ToolBarPathServices paths_;
    PTool* pen_ = nullptr;  // owned by the inner tool bar, as the shapes are
    PTool* shapes_[4] = {nullptr, nullptr, nullptr, nullptr};
    PTool* imports_[3] = {nullptr, nullptr, nullptr};  // Import Artwork, Autotrace, Import TrueType
};
