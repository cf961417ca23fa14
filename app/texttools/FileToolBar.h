// The File bar: new, open, save, print and the other file commands.
#pragma once
#include "outlinewin/BasicToolBar.h"

class FileToolBar : public BasicToolBar {
public:
    FileToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "FileToolBar"; }
};
