#include "corvane/PCommand.h"
#include "corvane/PToolWin.h"

PCommand::~PCommand() = default;

PBaseCmd::PBaseCmd(IDesignWin* window) : PCommand(window) {}

PBaseCmd& PBaseCmd::operator=(const PBaseCmd& o) {
    if (this != &o) PCommand::operator=(o);
    return *this;
}

PBaseCmd::~PBaseCmd() = default;
