// The Views tool bar: zoom, zoom in and out, back to 1:1, fit to window, fit
// selection and measure.
#pragma once
#include "outlinewin/BasicToolBar.h"

// The view tools come with the view-tool work of the outline window; until
// then the bar offers no command and makes no button.
class ViewsToolBar : public BasicToolBar {
public:
    ViewsToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "ViewsToolBar"; }
    // While the window cannot be edited only Fit Selection (195) is greyed.
    void updateForWindow(IDesignWin* window) override;
};
