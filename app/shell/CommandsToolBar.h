// The Command bar: insert trim at end, and end lock.
#pragma once
#include "outlinewin/ListedToolBar.h"

class CommandsToolBar : public ListedToolBar {
public:
    CommandsToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    // Removes the setting list the bar registered.
    ~CommandsToolBar() override;
    const char* getClassName() const override { return "CommandsToolBar"; }
    // The command tool of the command; the trim tool's settings are
    // registered under the command tool type.
    PTool* makeTool(int commandId, PString& tipText) override;
};
