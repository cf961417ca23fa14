// The rows of the main window's file command family.
#include "mainwin/MainCommandTable.h"

std::span<const MainCommandRow> fileCommandRows() { return {}; }
