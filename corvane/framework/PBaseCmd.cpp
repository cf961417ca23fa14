/*
 * Forwards construction and assignment to PCommand, leaving an object assigned to itself
 * untouched.
 */
#include "corvane/PBaseCmd.h"
#include "corvane/PToolWin.h"

PBaseCmd::PBaseCmd(IDesignWin* window) : PCommand(window) {}

PBaseCmd& PBaseCmd::operator=(const PBaseCmd& o) {
    if (this != &o) PCommand::operator=(o);
    return *this;
}

PBaseCmd::~PBaseCmd() = default;
