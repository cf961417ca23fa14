// The tool that sets a segment's wave line; it works through the console and
// workspace its tool bar lends it.
#pragma once
#include "pathtools/PathSegEditTool.h"

class VorPathUserConsole;
class DesignWinPathWorkspace;

class PathSegSetWaveTool : public PathSegEditTool {
public:
    // The console and workspace are not owned.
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
