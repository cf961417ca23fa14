// The Stitch Edit bar: stitch select, lasso stitch select (which returns to
// stitch select) and delete stitch.
#pragma once
#include "outlinewin/ListedToolBar.h"

class StitchEditToolBar : public ListedToolBar {
public:
    StitchEditToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "StitchEditToolBar"; }
    // The stitch tool of the command; the two selection tools are
    // registered in the application.
    PTool* makeTool(int commandId, PString& tipText) override;
};
