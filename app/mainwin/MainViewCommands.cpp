// The rows of the main window's view command family.
#include "mainwin/MainCommandTable.h"

std::span<const MainCommandRow> viewCommandRows() { return {}; }
