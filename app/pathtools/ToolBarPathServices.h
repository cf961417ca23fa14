// What a tool bar lends to the path tools it makes: the console and the path
// workspace over the bar's parent window. The bar holds them for its life, so
// they outlive its tools.
#pragma once
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/VorPathUserConsole.h"

struct ToolBarPathServices {
    explicit ToolBarPathServices(PWindow* parent) : console(parent), workspace(parent) {}

    VorPathUserConsole console;
    DesignWinPathWorkspace workspace;
};
