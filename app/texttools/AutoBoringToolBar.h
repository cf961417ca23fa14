// The Auto Boring bar; its tools will work through the bar's path console
// and workspace.
#pragma once
#include "outlinewin/BasicToolBar.h"
#include "pathtools/ToolBarPathServices.h"

class AutoBoringToolBar : public BasicToolBar {
public:
    AutoBoringToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "AutoBoringToolBar"; }

private:
    ToolBarPathServices paths_;
};
