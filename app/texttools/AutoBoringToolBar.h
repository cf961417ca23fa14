// The Auto Boring bar: the boring ellipse, triangle and square, dragged out
// whole through the bar's path console and workspace; each new segment
// takes the boring settings the user set in the ribbon.
#pragma once
#include "outlinewin/ListedToolBar.h"
#include "pathtools/ToolBarPathServices.h"
#include "rastock/rastock.h"

// The program's three boring factories, one for each button (ellipse,
// triangle, square): the bar sets each to its button's boring kind.
extern AutoBoringStitchClient_Factory gAutoBoringToolFactories[3];

class AutoBoringToolBar : public ListedToolBar {
public:
    AutoBoringToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    // The boring settings leave the registry and the registry forgets the
    // bar's tools.
    ~AutoBoringToolBar() override;
    const char* getClassName() const override { return "AutoBoringToolBar"; }
    // The tool of 423 (ellipse), 424 (triangle) or 425 (square), registered
    // in the application with its settings under tool type 30, 63 or 64.
    PTool* makeTool(int commandId, PString& tip) override;

private:
    ToolBarPathServices paths_;
    PTool* tools_[3] = {nullptr, nullptr, nullptr};  // owned by the inner tool bar
};
