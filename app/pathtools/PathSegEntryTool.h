// The outline-window tool that hosts one shape-entry object: it hands the
// object the window's events and paints, and when the object's shape is
// complete turns the groups of paths it delivers into one undoable command
// that creates one path segment per group, with the stitch type the object's
// conversion option picks and the object's settings copied in.
#pragma once
#include "outlinewin/DozWinTool.h"
#include "pathtools/SimplePathEntryToolBase.h"
#include <memory>

class PConversionOption;
class StitchClientFactory;
class StitchClientPostProcessFactory;

class PathSegEntryTool : public DozWinTool {
public:
    // None of the pointers is owned. The shape-entry object is made with
    // the factory (with the option) and reset. The stitch-client factory and
    // the fallback stitch type serve every shape whose conversion option
    // names no registered stitch type.
    PathSegEntryTool(PathUserConsole* console, PathUserWorkspace* workspace, StitchClientFactory* clientFactory,
                     SimplePathEntryFactoryBase* shapeFactory, StitchClientPostProcessFactory* postProcess,
                     int fallbackStitchType, int option);
    ~PathSegEntryTool() override;
    PathSegEntryTool(const PathSegEntryTool&) = delete;
    PathSegEntryTool& operator=(const PathSegEntryTool&) = delete;

    // The command creating the finished shape's segments (owned by the
    // caller); null without window, design, object or paths, or when a
    // segment cannot be made (the entry is then dropped whole).
    PCommand* makeCommand(PEvent& event) override;
    // What the object answers, over a window with a design; else 0.
    int processEvent(PEvent& event, int& produce) override;
    // The object draws over the window's view; 0 without either.
    int paintEvent(GContext& gc) override;
    // Reason 0 resets the object.
    void cleanup(int reason) override;
    // The object's answer (0 without one); the active outline window shows
    // its stitch-client markers while the tool is active.
    int beforeActivation() override;
    void afterActivation() override;
    // The window does not matter to the tool.
    void setActiveWindow(PWindowObject*) override {}
    void setRightClickMode(int mode) override;
    // Busy while a shape is being dragged: Escape is then the shape's.
    int isToolBusy() override;
    void getSettingList(PList<PSetting*>& list) override;
    void getAllSettingList(PList<PSetting*>& list) override;

    // The stitch type a conversion option makes (9, artwork, for an option
    // without one).
    static int stitchTypeForOption(const PConversionOption& option);

    SimplePathEntryToolBase* getShape() const { return shape_.get(); }
    PathUserConsole* getConsole() const { return console_; }
    PathUserWorkspace* getWorkspace() const { return workspace_; }
    StitchClientFactory* getClientFactory() const { return clientFactory_; }
    SimplePathEntryFactoryBase* getShapeFactory() const { return shapeFactory_; }
    int getFallbackStitchType() const { return fallbackType_; }

private:
    PathUserConsole* console_;
    PathUserWorkspace* workspace_;
    StitchClientFactory* clientFactory_;
    SimplePathEntryFactoryBase* shapeFactory_;
    StitchClientPostProcessFactory* postProcess_;
    std::unique_ptr<SimplePathEntryToolBase> shape_;
    int fallbackType_;
};
