// The Path Edit bar. Its path-edit tools come with their own tool work; the
// bar already builds the set-entry and set-exit tools and the entry and exit
// tool chains that the application's registry hands out.
#pragma once
#include "outlinewin/BasicToolBar.h"
#include "pathtools/ToolBarPathServices.h"
#include <memory>

class AdvanceEntryExitTools;

class PathEditToolBar : public BasicToolBar {
public:
    PathEditToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    // Takes the bar's tools out of the registry before they go.
    ~PathEditToolBar() override;
    const char* getClassName() const override { return "PathEditToolBar"; }
    // After the buttons: the set-entry and set-exit tools, then the entry and
    // exit tool chains.
    int setupWindow() override;
    PTool* getEntryTool() const { return entryTool_.get(); }
    PTool* getExitTool() const { return exitTool_.get(); }
    AdvanceEntryExitTools* getChains() const { return chains_.get(); }

private:
    // Declared first, so that the tools it is lent to go before it.
    ToolBarPathServices paths_;
    std::unique_ptr<AdvanceEntryExitTools> chains_;
    std::unique_ptr<PTool> entryTool_;
    std::unique_ptr<PTool> exitTool_;
};
