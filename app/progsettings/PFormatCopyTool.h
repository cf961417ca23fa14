// The settings painter's copy tool: it copies the settings of the selected
// segments.
#pragma once
#include "progsettings/PFormatTool.h"

class PFormatCopyTool : public PFormatTool {
public:
    explicit PFormatCopyTool(PWindowObject* mainWindow) : PFormatTool(mainWindow) {}
};
