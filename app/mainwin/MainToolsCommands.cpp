// The rows of the main window's tools command family.
#include "mainwin/MainCommandTable.h"

std::span<const MainCommandRow> toolsCommandRows() { return {}; }
