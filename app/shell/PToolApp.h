// The bottom of the application object: it keeps the current tool and the
// tools before it, activates tools, and is the per-event tool hook of every
// tool window.
#pragma once
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"

class PFrame;

class PToolApp : public IToolApp, public IConsoleApp {
public:
    PToolApp() = default;
    ~PToolApp() override = default;

    int isToolApp() override { return 1; }
    int logCommand(PToolWin* window, PCommand* command) override;
    int dispatchToolEvent(PEvent& e) override;
    int interceptsEvent(PEvent& e) override;
    PTool* getCurrentTool() override { return current_; }
    void setCurrentTool(PTool*& tool) override;
    PTool* getPreviousTool() override { return previous_; }
    PTool* getPreviousSequenceHead() override { return previousHead_; }
    PTool* getSequenceHead() override { return head_; }
    void forgetTool(PTool* tool) override;
    PTool* getDefaultTool() override { return default_; }
    int getNextToolMode() override { return 0; }
    void setDefaultTool(PTool* tool) override { default_ = tool; }

    // The main frame's active design window, or null.
    PWindowObject* getActiveChild();

protected:
    // The activation protocol itself; subclasses that override
    // setCurrentTool still fall back through this one.
    void activateTool(PTool*& tool, int depth = 0);
    // Hooks into the main window, which the later layers of the application
    // provide: the nudge timer and the settings ribbon.
    virtual void stopNudgeTimer() {}
    virtual void clearRibbon() {}

private:
    PTool* current_ = nullptr;
    PTool* previous_ = nullptr;
    PTool* previousHead_ = nullptr;
    PTool* head_ = nullptr;
    PTool* default_ = nullptr;
};
