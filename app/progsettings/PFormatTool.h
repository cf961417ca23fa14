// The common part of the settings painter's copy and paste tools: both work
// on the selected segments of the main window's active design.
#pragma once
#include "corvane/PTool.h"

class PWindowObject;

class PFormatTool : public PTool {
public:
    // Null until the settings-painter work builds commands.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    PWindowObject* getMainWindow() const { return mainWindow_; }

protected:
    explicit PFormatTool(PWindowObject* mainWindow) : mainWindow_(mainWindow) {}

private:
    PWindowObject* mainWindow_;  // not owned
};
