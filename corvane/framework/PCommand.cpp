/*
 * Defines PCommand's destructor out of line, with only the default destruction.
 */
#include "corvane/PCommand.h"

PCommand::~PCommand() = default;
