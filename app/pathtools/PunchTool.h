// The base of the tools that enter new outlines and turn them into path
// segments (the path-segment entry tool, the shape-entry wrapper, the sequin
// entry tools): an outline-window tool that records itself as the
// process-wide active punch tool while it is active, fills the settings
// ribbon with its settings, carries a tool type and an effect, and returns
// to a listed sequence head when its sequence ends.
#pragma once
#include "besko/PHandle.h"
#include "outlinewin/DozWinTool.h"
#include "tamsic/tamsic.h"

class PunchTool : public DozWinTool {
public:
    PunchTool();
    ~PunchTool() override;

    // No command and no event used: entry tools replace both.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int processEvent(PEvent&, int&) override { return 0; }
    // Shows the tool's settings, records the tool as the active punch tool
    // and answers 1: a punch tool never refuses (even without a window).
    int beforeActivation() override;
    // No punch tool is active any more; the settings ribbon and status line
    // 2 are cleared.
    void afterActivation() override;
    PTool* getNextSequenceTool(IToolApp* app) override;
    PTool* getInternalNextSequenceTool(IToolApp* app) override;
    void setActiveWindow(PWindowObject* w) override { PTool::setActiveWindow(w); }
    int hasCurrentEffect() override { return 1; }
    void setCurrentEffect(PHandle<PFEffect>& effect) override;
    int getCurrentEffect(PHandle<PFEffect>& effect) override;
    void setToolType(toolType type) override { toolType_ = type; }
    int getToolType(toolType& type) override {
        type = toolType_;
        return 0;
    }

    // Fills the main window's settings ribbon with the tool's settings for
    // the active outline window.
    virtual void showToolSettings();
    // The tools to go back to when one of them headed the previous sequence.
    virtual void setNextTools(const PList<PTool*>& tools);
    // Discards what is being entered (the window closes); nothing here.
    virtual void abandonEntry() {}

    void setReturnTools(const PList<PTool*>& tools) { setNextTools(tools); }
    const PList<PTool*>& getReturnTools() const { return nextTools_; }

private:
    PList<PTool*> nextTools_;
    toolType toolType_ = 0;
    PHandle<PFEffect> effect_;
};

// The process-wide record of the active punch tool (not owned).
int hasActivePunchTool();
PunchTool* getActivePunchTool();
void setActivePunchTool(PunchTool* tool);
