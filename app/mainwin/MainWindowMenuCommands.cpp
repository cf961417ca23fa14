// The rows of the main window's image, window and help command families.
#include "mainwin/MainCommandTable.h"

std::span<const MainCommandRow> imageCommandRows() { return {}; }
std::span<const MainCommandRow> windowCommandRows() { return {}; }
std::span<const MainCommandRow> helpCommandRows() { return {}; }
