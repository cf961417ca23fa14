// The path entry tool: it creates path segments of one stitch type, whose
// stitch clients the tool's factory makes.
#pragma once
#include "pathtools/PunchTool.h"
#include "tamsic/tamsic.h"

class StitchClientFactory;
class StitchClientPostProcessFactory;
class VorPathUserConsole;
class DesignWinPathWorkspace;

class PathSegTool : public PunchTool {
public:
    // The console and workspace are lent by the creating tool bar; the
    // factories are the program's static objects. None is owned.
    PathSegTool(VorPathUserConsole* console, DesignWinPathWorkspace* workspace, StitchClientFactory* factory,
                int factoryArg, StitchClientPostProcessFactory* postProcess, int postProcessArg, int rightClick,
                int arg8, int arg9, int arg10);
    // Null until the tool's entry work builds commands.
    PCommand* makeCommand(PEvent&) override { return nullptr; }

    // The stitch type of the segments the tool creates.
    void setToolType(toolType type) override { type_ = type; }
    int getToolType(toolType& type) override;
    // The settings the new segments take, the segment colour first.
    void getAllSettingList(PList<PSetting*>& list) override;
    // Whether a right click places a curve point.
    void setRightClickMode(int mode) override { rightClick_ = mode; }

    VorPathUserConsole* getConsole() const { return console_; }
    DesignWinPathWorkspace* getWorkspace() const { return workspace_; }
    StitchClientFactory* getFactory() const { return factory_; }
    StitchClientPostProcessFactory* getPostProcessFactory() const { return postProcess_; }
    int getRightClickMode() const { return rightClick_; }
    // The other constructor values, in their order: after the factory, after
    // the post-process factory, and the last three.
    int getFactoryArg() const { return factoryArg_; }
    int getPostProcessArg() const { return postProcessArg_; }
    int getArg(int i) const { return i == 0 ? arg8_ : i == 1 ? arg9_ : arg10_; }

private:
    VorPathUserConsole* console_;
    DesignWinPathWorkspace* workspace_;
    StitchClientFactory* factory_;
    StitchClientPostProcessFactory* postProcess_;
    int factoryArg_, postProcessArg_, rightClick_, arg8_, arg9_, arg10_;
    toolType type_ = -1;
    PSetBag settings_;
};
