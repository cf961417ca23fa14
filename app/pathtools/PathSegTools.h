// The path-segment tools that tool bars and the entry/exit tool chains make:
// the entry tool that creates segments of one stitch type, and the tools that
// set a segment's entry and exit points, fill angle, angle lines, slice lines
// and waves. The workspace adapter lends the tools a window's paths.
#pragma once
#include "pathtools/PunchTool.h"
#include "tamsic/tamsic.h"

class StitchClientFactory;
class StitchClientPostProcessFactory;
class VorPathUserConsole;
class PWindow;

// The path workspace over a window: where path tools find the window's paths
// and selection.
class DesignWinPathWorkspace {
public:
    explicit DesignWinPathWorkspace(PWindow* parent) : parent_(parent) {}
    DesignWinPathWorkspace(const DesignWinPathWorkspace&) = delete;
    DesignWinPathWorkspace& operator=(const DesignWinPathWorkspace&) = delete;
    virtual ~DesignWinPathWorkspace() = default;
    PWindow* getParentWindow() const { return parent_; }

private:
    PWindow* parent_;  // not owned
};

// Creates path segments whose stitch clients the factory makes.
class PathSegTool : public PunchTool {
public:
    // The console and workspace are lent by the creating tool bar; the
    // factories are the program's static objects.
    PathSegTool(VorPathUserConsole* console, DesignWinPathWorkspace* workspace, StitchClientFactory* factory,
                int factoryArg, StitchClientPostProcessFactory* postProcess, int postProcessArg, int rightClick,
                int arg8, int arg9, int arg10);
    PCommand* makeCommand(PEvent&) override { return nullptr; }

    void setToolType(toolType type) override { type_ = type; }
    int getToolType(toolType& type) override;
    void getAllSettingList(PList<PSetting*>& list) override;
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

// The common part of the tools that edit one point or line of an existing
// segment: whether they regenerate stitches when done, and the right-click
// mode they pass to the picks.
class PathSegEditTool : public PTool {
public:
    PathSegEditTool(int generate, int rightClick) : generate_(generate), rightClick_(rightClick) {}
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int getGenerateOnBeadEdit() override { return generate_; }
    void setGenerateOnBeadEdit(int on) override { generate_ = on; }
    void setRightClickMode(int mode) override { rightClick_ = mode; }
    int getRightClickMode() const { return rightClick_; }

private:
    int generate_;
    int rightClick_;
};

// The set-entry and set-exit tools: (check that the segment's start and stop
// can be set before activating, regenerate when the point is set, a value of
// their common base).
class PathSegSetPointTool : public PathSegEditTool {
public:
    PathSegSetPointTool(int checkStartStop, int regenerate, int baseValue)
        : PathSegEditTool(regenerate, baseValue), checkStartStop_(checkStartStop) {}
    int getCheckStartStop() const { return checkStartStop_; }
    int getRegenerate() { return getGenerateOnBeadEdit(); }

private:
    int checkStartStop_;
};

class PathSegSetEntryTool : public PathSegSetPointTool {
public:
    using PathSegSetPointTool::PathSegSetPointTool;
};

class PathSegSetExitTool : public PathSegSetPointTool {
public:
    using PathSegSetPointTool::PathSegSetPointTool;
};

class PathSegSetFillAngleTool : public PathSegEditTool {
public:
    PathSegSetFillAngleTool(int mode, int regenerate, int rightClick)
        : PathSegEditTool(regenerate, rightClick), mode_(mode) {}
    int getMode() const { return mode_; }

private:
    int mode_;
};

class PathSegAddAngleLinesTool : public PathSegEditTool {
public:
    PathSegAddAngleLinesTool(int autoEntryExit, int mode, int generate, int rightClick)
        : PathSegEditTool(generate, rightClick), autoEntryExit_(autoEntryExit), mode_(mode) {}
    int getAutoEntryExit() const { return autoEntryExit_; }
    int getMode() const { return mode_; }

private:
    int autoEntryExit_;
    int mode_;
};

class PathSegAddSliceLinesTool : public PathSegAddAngleLinesTool {
public:
    using PathSegAddAngleLinesTool::PathSegAddAngleLinesTool;
};

class PathSegSetWaveTool : public PathSegEditTool {
public:
    PathSegSetWaveTool(VorPathUserConsole* console, DesignWinPathWorkspace* workspace, int mode, int rightClick)
        : PathSegEditTool(0, rightClick), console_(console), workspace_(workspace), mode_(mode) {}
    VorPathUserConsole* getConsole() const { return console_; }
    DesignWinPathWorkspace* getWorkspace() const { return workspace_; }
    int getMode() const { return mode_; }

private:
    VorPathUserConsole* console_;
    DesignWinPathWorkspace* workspace_;
    int mode_;
};
