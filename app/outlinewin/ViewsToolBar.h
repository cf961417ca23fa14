// The Views tool bar: zoom, zoom in and out, back to 1:1, fit to window, fit
// selection and measure.
#pragma once
#include "outlinewin/ListedToolBar.h"

class ViewsToolBar : public ListedToolBar {
public:
    ViewsToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "ViewsToolBar"; }
    // The view tool of the command, registered with the application; the
    // zoom becomes the default tool when there is none yet.
    PTool* makeTool(int commandId, PString& tipText) override;
    // While the window cannot be edited only Fit Selection (195) is greyed.
    void updateForWindow(IDesignWin* window) override;
};
