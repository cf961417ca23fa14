// The rows of the main window's key, machine and context command families.
#include "mainwin/MainCommandTable.h"

std::span<const MainCommandRow> keyCommandRows() { return {}; }
std::span<const MainCommandRow> machineCommandRows() { return {}; }
std::span<const MainCommandRow> contextCommandRows() { return {}; }
