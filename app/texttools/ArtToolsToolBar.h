// The Art Tools bar.
#pragma once
#include "outlinewin/BasicToolBar.h"

class ArtToolsToolBar : public BasicToolBar {
public:
    ArtToolsToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "ArtToolsToolBar"; }
};
