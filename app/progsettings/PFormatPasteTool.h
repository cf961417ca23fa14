// The settings painter's paste tool: it pastes the copied settings onto the
// selected segments.
#pragma once
#include "progsettings/PFormatTool.h"

class PFormatPasteTool : public PFormatTool {
public:
    explicit PFormatPasteTool(PWindowObject* mainWindow) : PFormatTool(mainWindow) {}
};
