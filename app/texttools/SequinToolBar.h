// The Sequin bar; its tools will work through the bar's path console and
// workspace.
#pragma once
#include "outlinewin/BasicToolBar.h"
#include <memory>

class VorPathUserConsole;
class DesignWinPathWorkspace;

class SequinToolBar : public BasicToolBar {
public:
    SequinToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    ~SequinToolBar() override;
    const char* getClassName() const override { return "SequinToolBar"; }

private:
    std::unique_ptr<VorPathUserConsole> console_;
    std::unique_ptr<DesignWinPathWorkspace> workspace_;
};
