// What the tool bars put on their shape buttons: a punch tool that embeds
// one shape-entry host and hands it every tool operation. A wrapper is never
// recorded as the active punch tool and does not fill the ribbon itself:
// its shape does what the shape needs.
#pragma once
#include "pathtools/PathSegEntryTool.h"
#include "pathtools/PunchTool.h"

class PathSegEntryWrapper : public PunchTool {
public:
    PathSegEntryWrapper(PathUserConsole* console, PathUserWorkspace* workspace, StitchClientFactory* clientFactory,
                        SimplePathEntryFactoryBase* shapeFactory, StitchClientPostProcessFactory* postProcess,
                        int fallbackStitchType, int option);

    PCommand* makeCommand(PEvent& event) override { return tool_.makeCommand(event); }
    int processEvent(PEvent& event, int& produce) override { return tool_.processEvent(event, produce); }
    int paintEvent(GContext& gc) override { return tool_.paintEvent(gc); }
    void cleanup(int reason) override { tool_.cleanup(reason); }
    int beforeActivation() override { return tool_.beforeActivation(); }
    void afterActivation() override { tool_.afterActivation(); }
    void setRightClickMode(int mode) override { tool_.setRightClickMode(mode); }
    int isToolBusy() override { return tool_.isToolBusy(); }
    void getSettingList(PList<PSetting*>& list) override { tool_.getSettingList(list); }
    void getAllSettingList(PList<PSetting*>& list) override { tool_.getAllSettingList(list); }
    // A new window drops any shape under way.
    void setActiveWindow(PWindowObject* w) override;

    PathSegEntryTool& getEntryTool() { return tool_; }
    PathUserConsole* getConsole() const { return console_; }
    PathUserWorkspace* getWorkspace() const { return workspace_; }

private:
    PathUserConsole* console_;
    PathUserWorkspace* workspace_;
    PathSegEntryTool tool_;
};
