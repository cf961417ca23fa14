// The Sequin bar; its tools will work through the bar's path console and
// workspace.
#pragma once
#include "outlinewin/BasicToolBar.h"
#include "pathtools/ToolBarPathServices.h"

class SequinToolBar : public BasicToolBar {
public:
    SequinToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "SequinToolBar"; }

private:
    ToolBarPathServices paths_;
};
