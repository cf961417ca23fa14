// The Path Edit bar: the select tool (the application's default tool, which
// ends every tool sequence), the lasso, the envelope and the outline delete tool behind
// their buttons, with the vertex, angle-line, slice-line, split and curved
// slice tools.
// The bar also builds the set-entry and set-exit tools and the entry and
// exit tool chains that the application's registry hands out.
#pragma once
#include "outlinewin/ListedToolBar.h"
#include "pathtools/ToolBarPathServices.h"
#include <memory>

class AdvanceEntryExitTools;

class PathEditToolBar : public ListedToolBar {
public:
    PathEditToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    // Takes the bar's tools out of the registry before they go.
    ~PathEditToolBar() override;
    const char* getClassName() const override { return "PathEditToolBar"; }
    // After the buttons: the set-entry and set-exit tools, then the entry and
    // exit tool chains.
    int setupWindow() override;
    // The tool behind a button: 156 the select tool in outline mode (made
    // the default tool), 157 the lasso with the workstation's right-click
    // setting (back to the default tool when done), 433 the envelope tool
    // (which the registry hands out), 151 the outline delete
    // tool; null for the others and without a tool application.
    PTool* makeTool(int commandId, PString& tipText) override;
    // As every bar; besides, while the outline window inserts new segments
    // before the end of its design, Delete Outline (151) is greyed with the
    // reason 1003 + 1005.
    void updateForWindow(IDesignWin* window) override;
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
