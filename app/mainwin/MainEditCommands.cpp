// The rows of the main window's edit and segment command families.
#include "mainwin/MainCommandTable.h"

std::span<const MainCommandRow> editCommandRows() { return {}; }
std::span<const MainCommandRow> segmentCommandRows() { return {}; }
