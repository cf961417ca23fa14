// The settings painter: copying the settings of the selected segments and
// pasting them onto other selected segments.
#pragma once
#include "corvane/PTool.h"

class PWindowObject;

class PFormatCopyTool : public PTool {
public:
    explicit PFormatCopyTool(PWindowObject* mainWindow) : mainWindow_(mainWindow) {}
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    PWindowObject* getMainWindow() const { return mainWindow_; }

private:
    PWindowObject* mainWindow_;  // not owned
};

class PFormatPasteTool : public PTool {
public:
    explicit PFormatPasteTool(PWindowObject* mainWindow) : mainWindow_(mainWindow) {}
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    PWindowObject* getMainWindow() const { return mainWindow_; }

private:
    PWindowObject* mainWindow_;  // not owned
};
