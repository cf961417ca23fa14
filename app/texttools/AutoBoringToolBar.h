// The Auto Boring bar; its tools will work through the bar's path console
// and workspace.
#pragma once
#include "outlinewin/BasicToolBar.h"
#include <memory>

class VorPathUserConsole;
class DesignWinPathWorkspace;

class AutoBoringToolBar : public BasicToolBar {
public:
    AutoBoringToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    ~AutoBoringToolBar() override;
    const char* getClassName() const override { return "AutoBoringToolBar"; }

private:
    std::unique_ptr<VorPathUserConsole> console_;
    std::unique_ptr<DesignWinPathWorkspace> workspace_;
};
