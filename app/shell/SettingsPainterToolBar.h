// The Settings Painter bar: copying the settings of selected segments and
// pasting them onto others.
#pragma once
#include "outlinewin/ListedToolBar.h"

class SettingsPainterToolBar : public ListedToolBar {
public:
    SettingsPainterToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "SettingsPainterToolBar"; }
    // The copy or the paste tool, over the application's main window.
    PTool* makeTool(int commandId, PString& tipText) override;
};
