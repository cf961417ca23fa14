// The Sequin bar; its tools work through the bar's path console and
// workspace. The Sequin Fill tool enters the outlines of sequin fills point
// by point.
#pragma once
#include "outlinewin/ListedToolBar.h"
#include "pathtools/ToolBarPathServices.h"

class SequinToolBar : public ListedToolBar {
public:
    SequinToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    // The sequin fill settings leave the registry and the registry forgets
    // the bar's tools.
    ~SequinToolBar() override;
    const char* getClassName() const override { return "SequinToolBar"; }
    // The Sequin Fill tool (329), registered in the application with its
    // settings under tool type 23, and Toggle Sequin View (189).
    PTool* makeTool(int commandId, PString& tip) override;
    PTool* getSequinFillTool() const { return sequinFill_; }
    // The Sequin (327, settings under tool type 22) and Freeplace Sequin
    // (328, under 61) tools.
    PTool* getSequinPathTool() const { return sequinPath_; }
    PTool* getFreeplaceSequinTool() const { return freeplace_; }

private:
    ToolBarPathServices paths_;
    PTool* sequinFill_ = nullptr;  // owned by the inner tool bar
    PTool* sequinPath_ = nullptr;
    PTool* freeplace_ = nullptr;
};
